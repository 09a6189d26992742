// Control state machine and inhabitant drag and drop. Stubs: neutral results, no side effects.
#include "game_flow/ControleManager.h"

ControleManager::~ControleManager() {
    if (Instance == this) Instance = nullptr;
}
void ControleManager::Start() { Instance = this; }
void ControleManager::Update() {}
void ControleManager::LateUpdate() {}
bool ControleManager::SelectSlot(SlotViewService*) { return false; }
void ControleManager::DeSelectSlot(float) {}
void ControleManager::displaySelectedSlotHelper(SlotViewService*) {}
void ControleManager::SelectCivView(CivViewService*) {}
void ControleManager::DragFromSlotView(SlotViewService*) {}
void ControleManager::OverSlotDuringCivDrag(SlotViewService*) {}
void ControleManager::DropCiv() {}
void ControleManager::GetOut(CivViewService*) {}
bool ControleManager::IsOnTitleScene() const { return false; }
bool ControleManager::planetCanRotate() const { return true; }
void ControleManager::hideFocusMenu() {}
bool ControleManager::displayPopup(bool, bool) { return false; }
void ControleManager::hidePopup() {}
void ControleManager::displayEncyclopedia() {}
void ControleManager::hideEncyclopedia() {}
bool ControleManager::displayBuildMenu() { return false; }
void ControleManager::hideBuildMenu() {}
void ControleManager::MustLandAShip() {}
void ControleManager::launchShip() {}
void ControleManager::ShipLanded() {}
void ControleManager::SelectDestination() {}
void ControleManager::DestinationSelected() {}
void ControleManager::ReturnToNormalAfterDeselect() {}
