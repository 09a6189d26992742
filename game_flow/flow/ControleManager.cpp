// Control state machine and inhabitant drag and drop.
#include "game_flow/ControleManager.h"

#include <algorithm>
#include <utility>

#include "engine/FrameHooks.h"
#include "engine/Time.h"
#include "foundation/SoundManager.h"
#include "game_flow/GameManager.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/MenuServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/StarshipStructure.h"
#include "world/Structure.h"
#include "world/ViewServices.h"

namespace {
using State = ControleManager::CONTROL_STATE;

// Prefers the view set on the game manager and falls back to the service's own instance. Both can
// be missing, so callers test the result for null.
PlanetViewService* planetView() {
    if (GameManager* game = GameManager::Instance; game && game->planetView) return game->planetView;
    return PlanetViewService::Instance;
}

void showHomeButton(bool value) {
    if (SlotMenuService* menu = SlotMenuService::Instance) menu->displayHomeMenuButton(value);
}

void redrawFreeCivButton() {
    if (SlotMenuService* menu = SlotMenuService::Instance) menu->UpdateCivView(true);
}

// ReinitRotation also puts the game speed back to 1.
void resetPlanetSpin() {
    if (PlanetViewService* view = planetView()) view->ReinitRotation();
}

// Answers false when there is no screen manager, so a caller that demands a certain screen refuses
// on the title scene.
bool onScreen(Constants::SCREEN_TYPES screen) {
    return ScreenManagerService::Instance && ScreenManagerService::Instance->currentScreen() == screen;
}
} // namespace

// The hooks capture this object and would call into freed memory if they stayed registered. An id
// of 0 means the hook was not added.
ControleManager::~ControleManager() {
    if (updateHook_ != 0) engine::FrameHooks::Remove(updateHook_);
    if (lateUpdateHook_ != 0) engine::FrameHooks::Remove(lateUpdateHook_);
    if (Instance == this) Instance = nullptr;
}

// Can be called again: a hook is added only while its id is 0, so Update and LateUpdate do not run
// twice in a frame.
void ControleManager::Start() {
    Instance = this;
    if (selectedSlotHelperView) selectedSlotHelperView->show(false);
    if (updateHook_ == 0) updateHook_ = engine::FrameHooks::Add(engine::FrameHooks::Phase::Update, [this] { Update(); });
    if (lateUpdateHook_ == 0)
        lateUpdateHook_ = engine::FrameHooks::Add(engine::FrameHooks::Phase::LateUpdate, [this] { LateUpdate(); });
}

// Queues a call for runDueCalls. The frame number is stored with it, so that even a delay of 0
// waits for a later frame.
void ControleManager::after(float seconds, std::function<void()> call) {
    pending_.push_back({seconds, engine::Time::frameCount(), std::move(call)});
}

void ControleManager::runDueCalls() {
    if (pending_.empty()) return;
    const int32_t frame = engine::Time::frameCount();
    const float elapsed = engine::Time::deltaTime();
    // Due calls are collected first and run after the loop. A call may itself use after(), and
    // growing pending_ during the walk would invalidate the iterator.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Nothing waited for runs in the frame that queued it.
        if (it->frameQueued == frame) {
            ++it;
            continue;
        }
        // A call queued in frame 10 with 0.5 seconds, at 0.25 seconds a frame, drops to 0.25 in
        // frame 11 and runs in frame 12.
        it->secondsLeft -= elapsed;
        if (it->secondsLeft <= 0.0f) {
            due.push_back(std::move(it->call));
            // erase returns the entry after the removed one, so the iterator is not advanced here.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls that fall due in the same frame run in the order they were queued.
    for (auto& call : due) call();
}

// Handles the gestures of the frame first and the delayed calls after them. The delayed calls run
// even when there is no input service.
void ControleManager::Update() {
    if (ControlInputService* input = ControlInputService::Instance) {
        if (input->isSpaceHeld())
            if (PlanetViewService* view = planetView()) view->SpeedUp();
        for (const engine::GestureEvent& gesture : input->gestures()) {
            using Type = engine::GestureEvent::Type;
            switch (gesture.type) {
            case Type::PanBegan:
            case Type::PanChanged: OnPanRecognized(); break;
            case Type::PinchBegan:
            case Type::PinchChanged: OnPinchStep(gesture.scaleChange); break;
            case Type::PinchEnded: OnPinchCompleted(); break;
            case Type::PanEnded: break;
            }
        }
    }
    runDueCalls();
}

void ControleManager::OnPanRecognized() {
    // A pan on the map ends the zoom flag at once, without waiting for the pinch to report its
    // end.
    if (onScreen(Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN)) isZooming = false;
}

void ControleManager::OnPinchStep(float scaleChange) {
    // Pinching acts on the solar system map alone; a step without any change does not mark the
    // view as zooming.
    if (scaleChange == 0.0f || !onScreen(Constants::SCREEN_TYPES::SOLAR_SYSTEM_SCREEN)) return;
    isZooming = true;
    if (MainCameraService* camera = MainCameraService::Instance) {
        camera->setState(MainCameraService::STATE::NORMAL);
        // A positive change lowers the zoom value: a step of 0.2 takes 16 to 14. The clamp holds
        // it between 4 and 100.
        camera->setZoomValue(std::clamp(camera->zoomValue() - 10.0f * scaleChange, 4.0f, 100.0f));
    }
}

// There is no screen check here, so the flag is cleared even if the screen changed in the middle
// of the pinch.
void ControleManager::OnPinchCompleted() { isZooming = false; }

// Carries the inhabitant under the pointer for as long as SelectCivView's DRAG_CIV state lasts,
// and ends the drag through DropCiv when the button is released.
void ControleManager::LateUpdate() {
    if (controlState != State::DRAG_CIV || !selectedCivView) return;
    ControlInputService* input = ControlInputService::Instance;
    if (!input) return;
    engine::Vector3 point = input->pointerInWorld();
    selectedCivView->detachFromParent();
    // The pointer gives x and y only; the depth is fixed while the inhabitant is carried.
    selectedCivView->setPosition({point.x, point.y, 3.0f});
    ControlInputService::RayHit hit = input->raycastPoint(point.x, point.y);
    // A slot under the pointer becomes the drop target and the planet body clears it. Over
    // anything else the last target stays selected.
    if (hit.objectName == "Slot" && hit.slotView) {
        OverSlotDuringCivDrag(hit.slotView);
    } else if (hit.objectName == "PlanetView") {
        if (selectedSlotView) selectedSlotView->unselect();
        if (SlotMenuService* menu = SlotMenuService::Instance) menu->CivDragOnCenter();
        selectedSlotView = nullptr;
    }
    // Tested last, so that DropCiv works with the slot found under the pointer in this same frame.
    if (input->primaryReleasedThisFrame()) DropCiv();
}

// Returns true only when the slot has become the focused one. While a ship waits to land, a tap is
// taken as a landing order instead and the answer is false.
bool ControleManager::SelectSlot(SlotViewService* slotView) {
    if (controlState == State::DURING_TRANSITION || controlState == State::DURING_POPUP) return false;
    if (!onScreen(Constants::SCREEN_TYPES::PLANET_SCREEN)) return false;
    if (controlState == State::MUST_LAND_A_SHIP) {
        StarshipStructure* ship = GameManager::Instance ? GameManager::Instance->starshipStructure : nullptr;
        Slot* slot = slotView ? slotView->slotModel() : nullptr;
        // The ship can land only on a slot of its destination planet. Any other tap leaves the
        // state at MUST_LAND_A_SHIP, so the player can choose again.
        if (ship && slot && slot->parentPlanet && ship->destinationPlanet == slot->parentPlanet) {
            if (PlanetViewService* view = planetView()) view->LandAShip(ship, slot->indexInPlanet);
            // This state makes further taps return early at the top until ShipLanded or another
            // change of state.
            controlState = State::DURING_TRANSITION;
        }
        return false;
    }
    selectedSlotView = slotView;
    controlState = State::SLOT_FOCUS;
    return true;
}

// The selection is cleared at once, but the control state changes only after the delay, through
// the queue that Update works off.
void ControleManager::DeSelectSlot(float delay) {
    selectedSlotView = nullptr;
    showHomeButton(true);
    after(delay, [this] { ReturnToNormalAfterDeselect(); });
}

void ControleManager::ReturnToNormalAfterDeselect() {
    // A drag or a launch may have begun during the delay. Resetting the state then would cut it
    // short.
    if (controlState != State::DRAG_CIV && controlState != State::LAUNCH_SHIP) controlState = State::NORMAL;
}

void ControleManager::displaySelectedSlotHelper(SlotViewService* slotView) {
    if (!selectedSlotHelperView) return;
    selectedSlotHelperView->changeToWhiteColor();
    selectedSlotHelperView->show(true);
    selectedSlotHelperView->placeOn(slotView);
}

// May refuse the lift without telling the caller, so DragFromSlotView checks controlState and
// selectedCivView afterwards.
void ControleManager::SelectCivView(CivViewService* civView) {
    if (!civView || IsOnTitleScene() || controlState == State::ENCYCLOPEDIA) return;
    if (GameManager::Instance && GameManager::Instance->gameState == GameManager::GAME_STATE::PAUSE) return;
    selectedCivView = civView;
    controlState = State::DRAG_CIV;
    redrawFreeCivButton();
    civView->Select();
    // The task is cleared before UpdateTaskDisplay, so the display is refreshed for an inhabitant
    // without work.
    if (Civ* civ = civView->civ()) civ->setTask(Constants::CIV_TASK::NONE);
    civView->UpdateTaskDisplay();
}

// Decides whether a drag that starts on a slot lifts an inhabitant or is passed to the planet
// view. The choice depends on whether the pointer is farther from the planet's centre than the
// structure is.
void ControleManager::DragFromSlotView(SlotViewService* slotView) {
    if (!slotView) return;
    if (controlState != State::NORMAL && controlState != State::SLOT_FOCUS) return;
    // Without a screen manager this test lets the drag through, and the title scene check further
    // down then keeps inhabitants from being lifted.
    if (ScreenManagerService::Instance && !onScreen(Constants::SCREEN_TYPES::PLANET_SCREEN)) return;
    PlanetViewService* view = planetView();
    Slot* slot = slotView->slotModel();
    if (!slot || slot->listOfAffectedCiv.empty()) {
        if (view) view->DragSlotView(slotView);
        return;
    }
    engine::Vector3 centre = view ? view->centreOnScreen() : engine::Vector3{};
    engine::Vector3 pointer{0.0f, 0.0f, 0.0f};
    if (ControlInputService* input = ControlInputService::Instance) pointer = input->pointerOnScreen();
    // Depth is removed from the pointer and the structure alike, so comparing their distances to
    // the centre depends only on their place on the screen.
    pointer.z = 0.0f;
    engine::Vector3 structure = slotView->structurePositionOnScreen();
    structure.z = 0.0f;
    // With the structure 50 away from the centre, a pointer at 60 counts as pulling outwards and
    // lifts; a pointer at 40 does not.
    const float p = (pointer - centre).magnitude();
    const float s = (structure - centre).magnitude();
    if (controlState == State::SLOT_FOCUS) {
        // On a focused slot an inward drag does nothing at all, and the menu stays open. In the
        // normal state the same drag reaches DragSlotView below.
        if (p < s) return;
        if (SlotMenuService* menu = SlotMenuService::Instance) menu->hideMenu();
    }
    if (p >= s && !(view && view->duringDragPlanet()) && !IsOnTitleScene()) {
        Civ* civ = slot->listOfAffectedCiv.back();
        CivViewService* civView = view ? view->getCivView(civ) : nullptr;
        SelectCivView(civView);
        // Only an inhabitant that is really being carried leaves its slot; a refused lift leaves it at work.
        if (civView && controlState == State::DRAG_CIV && selectedCivView == civView && slotView->hasStructure())
            slot->removeACiv(civ);
        return;
    }
    // Reached by an inward drag, by a planet drag already under way and on the title scene.
    if (view) view->DragSlotView(slotView);
}

// Called in each frame that the pointer is over a slot during a drag.
void ControleManager::OverSlotDuringCivDrag(SlotViewService* slotView) {
    if (!slotView) return;
    // The click sounds only when the target changes; without this test it would repeat every frame
    // while the pointer rests on one slot.
    if (slotView != selectedSlotView) {
        if (selectedSlotView) selectedSlotView->unselect();
        if (SoundManager* sound = SoundManager::Instance) sound->playSound(SoundManager::SOUND_ID::CLICK);
    }
    selectedSlotView = slotView;
    slotView->select();
    if (selectedCivView) {
        selectedCivView->takeRotationOf(slotView);
        selectedCivView->Display(true);
    }
    if (selectedSlotHelperView) {
        // The marker takes its colour from the slot here, while displaySelectedSlotHelper uses
        // white.
        selectedSlotHelperView->changeColor(slotView->slotModel());
        selectedSlotHelperView->show(true);
        selectedSlotHelperView->placeOn(slotView);
    }
}

namespace {
// A slot takes a dropped inhabitant when the player sees it and it is free, has room for a worker, or holds a
// building still under construction (which takes any number of builders).
bool acceptsInhabitant(const Slot* slot) {
    // Both tests on the slot come before getStructure, whose result is used without a null test
    // once hasStructure has answered true.
    if (!slot || !slot->isVisibleByPlayer) return false;
    if (!slot->hasStructure()) return true;
    const Structure* structure = slot->getStructure();
    if (structure->hasRoomForNewWorker()) return true;
    // The cast limits the exception for unfinished buildings to ArtificialStructure; any other
    // structure without room refuses.
    return dynamic_cast<const ArtificialStructure*>(structure) != nullptr && !structure->IsConstruct();
}
} // namespace

// The state returns to NORMAL whether or not the drop succeeds, which also stops LateUpdate from
// moving the inhabitant.
void ControleManager::DropCiv() {
    controlState = State::NORMAL;
    if (selectedSlotHelperView) selectedSlotHelperView->show(false);
    // Needs a target, a carried view and a slot that accepts. On refusal selectedCivView is not
    // cleared.
    if (selectedSlotView && selectedCivView && acceptsInhabitant(selectedSlotView->slotModel())) {
        selectedSlotView->addACiv(selectedCivView, false);
        selectedSlotView->unselect();
        selectedCivView = nullptr;
    }
    redrawFreeCivButton();
    showHomeButton(true);
}

// Takes an inhabitant out through the info panel. The view passed in is matched to the planet
// view's own view of the same inhabitant, which is moved to the same position and becomes the
// selected one.
void ControleManager::GetOut(CivViewService* civView) {
    if (!civView) return;
    PlanetViewService* view = planetView();
    Civ* civ = civView->civ();
    CivViewService* own = view && civ ? view->getCivView(civ) : nullptr;
    selectedCivView = own;
    if (own) {
        own->setPosition(civView->position());
        own->detachFromParent();
    }
    if (civ) civ->setTask(Constants::CIV_TASK::NONE);
    if (own) own->UpdateTaskDisplay();
    if (ScreenUIService* hud = ScreenUIService::Instance)
        if (InfoUIService* info = hud->infoUI()) info->RemoveACiv(civView);
    // The drop waits for a later frame. The home button hidden just below comes back when DropCiv
    // runs.
    after(0.0f, [this] { DropCiv(); });
    showHomeButton(false);
}

bool ControleManager::IsOnTitleScene() const { return ScreenManagerService::Instance == nullptr; }

bool ControleManager::planetCanRotate() const {
    return controlState != State::DRAG_CIV && controlState != State::MUST_LAND_A_SHIP;
}

void ControleManager::hideFocusMenu() {
    // DRAG_CIV must survive the closing of the menu; otherwise LateUpdate would stop carrying the
    // inhabitant and would not drop it on release.
    if (controlState == State::DRAG_CIV) return;
    controlState = State::NORMAL;
    showHomeButton(true);
}

// Returns false when a popup is already open. The backdrop, rotation and volume are still updated
// in that case, but stopTime is ignored.
bool ControleManager::displayPopup(bool showBackdrop, bool stopTime) {
    if (PopupBackgroundImageService* backdrop = PopupBackgroundImageService::instance)
        backdrop->setMustBeDisplayed(showBackdrop);
    // Has to come before the time scale is set to 0, since resetting the rotation puts the game
    // speed back to 1.
    resetPlanetSpin();
    if (SoundManager* sound = SoundManager::Instance) sound->changeVolumeDuringMap();
    if (controlState == State::DURING_POPUP) return false;
    if (stopTime) engine::Time::setTimeScale(0.0f);
    controlState = State::DURING_POPUP;
    return true;
}

void ControleManager::hidePopup() {
    if (PopupBackgroundImageService* backdrop = PopupBackgroundImageService::instance)
        backdrop->setMustBeDisplayed(false);
    if (SoundManager* sound = SoundManager::Instance) {
        SolarSystemViewService* map = GameManager::Instance && GameManager::Instance->solarSystemView
                                          ? GameManager::Instance->solarSystemView
                                          : SolarSystemViewService::Instance;
        // A missing map is treated like an active one and gets the map volume.
        if (!map || map->isActive())
            sound->changeVolumeDuringMap();
        else
            sound->changeToDefaultVolume();
    }
    controlState = State::NORMAL;
    engine::Time::setTimeScale(1.0f);
}

void ControleManager::displayEncyclopedia() {
    // The state is remembered only on the first opening. A second call would otherwise store
    // ENCYCLOPEDIA itself, and hideEncyclopedia could not leave it.
    if (controlState != State::ENCYCLOPEDIA) oldState = controlState;
    controlState = State::ENCYCLOPEDIA;
    engine::Time::setTimeScale(0.0f);
}

void ControleManager::hideEncyclopedia() {
    controlState = oldState;
    engine::Time::setTimeScale(1.0f);
}

bool ControleManager::displayBuildMenu() {
    resetPlanetSpin();
    // A repeated call resets the rotation but leaves the interface alone; false tells the caller
    // that the menu was already open.
    if (controlState == State::BUILD_MENU) return false;
    if (UIManagerService* ui = UIManagerService::Instance) {
        ui->setBottomUIActive(false);
        ui->setCommonUIActive(false);
    }
    controlState = State::BUILD_MENU;
    return true;
}

void ControleManager::hideBuildMenu() {
    resetPlanetSpin();
    controlState = State::NORMAL;
    if (UIManagerService* ui = UIManagerService::Instance) {
        ui->setBottomUIActive(true);
        ui->setCommonUIActive(true);
    }
}

// From here on SelectSlot reads a tap as the choice of a landing place.
void ControleManager::MustLandAShip() { controlState = State::MUST_LAND_A_SHIP; }

void ControleManager::launchShip() {
    resetPlanetSpin();
    // GameManager::Save does not write the game slot while this state lasts.
    controlState = State::LAUNCH_SHIP;
}

void ControleManager::ShipLanded() {
    controlState = State::NORMAL;
    showHomeButton(true);
}

void ControleManager::SelectDestination() { controlState = State::SELECT_DESTINATION; }

// Goes back to the focused slot rather than to NORMAL, so the focus rules of DragFromSlotView
// apply again.
void ControleManager::DestinationSelected() { controlState = State::SLOT_FOCUS; }
