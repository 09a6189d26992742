#pragma once

#include "world/ControlStates.h"

class SlotViewService;
class CivViewService;
class SlotSeletectHelperService;

// The scene's input controller: one control state that says what the player is doing, read by nearly every input
// handler; the drag and drop of inhabitants, the landing slot choice, the popup and build-menu modes and the map's
// pan and pinch. Instance is set when the scene starts.
class ControleManager {
public:
    using CONTROL_STATE = ControlStates::CONTROL_STATE;

    static inline ControleManager* Instance = nullptr;
    // The research screen, reached through this controller by the research buttons.
    void* researchUI = nullptr;
    SlotViewService* selectedSlotView = nullptr;
    CivViewService* selectedCivView = nullptr;
    SlotSeletectHelperService* selectedSlotHelperView = nullptr;
    CONTROL_STATE controlState = CONTROL_STATE::NORMAL;
    CONTROL_STATE oldState = CONTROL_STATE::NORMAL;
    bool isZooming = false;

    ControleManager() = default;
    ~ControleManager();

    CONTROL_STATE ControlState() const { return controlState; }
    void setControlState(CONTROL_STATE value) { controlState = value; }
    CONTROL_STATE OldState() const { return oldState; }
    SlotViewService* SelectedSlotView() const { return selectedSlotView; }
    void setSelectedSlotView(SlotViewService* value) { selectedSlotView = value; }
    CivViewService* SelectedCivView() const { return selectedCivView; }

    void Start();
    void Update();
    void LateUpdate();

    bool SelectSlot(SlotViewService* slotView);
    void DeSelectSlot(float delay);
    void DeSelectDirect() { selectedSlotView = nullptr; }
    void displaySelectedSlotHelper(SlotViewService* slotView);
    void SelectCivView(CivViewService* civView);
    void DragFromSlotView(SlotViewService* slotView);
    void OverSlotDuringCivDrag(SlotViewService* slotView);
    void DropCiv();
    void GetOut(CivViewService* civView);
    void SelectCiv(void* /*button*/) {}
    void Release(void* /*button*/) {}
    bool IsOnTitleScene() const;
    bool planetCanRotate() const;
    void hideFocusMenu();
    bool displayPopup(bool showBackdrop, bool stopTime);
    void hidePopup();
    void displayEncyclopedia();
    void hideEncyclopedia();
    bool displayBuildMenu();
    void hideBuildMenu();
    void MustLandAShip();
    void launchShip();
    void ShipLanded();
    void SelectDestination();
    void DestinationSelected();
    // The delayed return to NORMAL after DeSelectSlot, checked when it fires.
    void ReturnToNormalAfterDeselect();
};
