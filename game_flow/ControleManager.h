#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "engine/input/GestureRecognizer.h"
#include "world/ControlStates.h"

class SlotViewService;
class CivViewService;
class SlotSeletectHelperService;

// What the input controller reads of the platform each frame: the keys, the primary pointer, the point ray test
// and the recognised pan and pinch gestures (a pan needs 0.5 cm of travel). The game scene registers one; while
// none exists nothing is held, released or hit.
class ControlInputService {
public:
    // The object a point ray test hit: its name ("Slot", "PlanetView", ...) and, for a slot, its slot view.
    struct RayHit {
        std::string objectName;
        SlotViewService* slotView = nullptr;
    };

    virtual ~ControlInputService() = default;
    static inline ControlInputService* Instance = nullptr;

    virtual bool isSpaceHeld() const { return false; }
    virtual bool primaryReleasedThisFrame() const { return false; }
    // The pointer in screen coordinates (z 0).
    virtual engine::Vector3 pointerOnScreen() const { return {}; }
    // The pointer turned into a world point at the controller's depth.
    virtual engine::Vector3 pointerInWorld() const { return {}; }
    virtual RayHit raycastPoint(float /*x*/, float /*y*/) const { return {}; }
    // The gestures recognised since the previous frame.
    virtual std::span<const engine::GestureEvent> gestures() const { return {}; }
};

// The scene's input controller: one control state that says what the player is doing, read by nearly every input
// handler; the drag and drop of inhabitants, the landing slot choice, the popup and build-menu modes and the map's
// pan and pinch. Instance is set when the scene starts.
//
// Not a component: Start registers its own per-frame hooks (Update after the components' Update, LateUpdate after
// every LateUpdate), which the destructor removes, and its two delayed returns run from them on scaled time.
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
    ControleManager(const ControleManager&) = delete;
    ControleManager& operator=(const ControleManager&) = delete;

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

    // The gesture handlers (map pan and pinch); Update feeds them from the input service.
    void OnPanRecognized();
    void OnPinchStep(float scaleChange);
    void OnPinchCompleted();

private:
    // A call waiting for some scaled seconds, or for the next frame.
    struct Pending {
        float secondsLeft = 0.0f;
        int32_t frameQueued = 0;
        std::function<void()> call;
    };
    void after(float seconds, std::function<void()> call);
    void runDueCalls();

    std::vector<Pending> pending_;
    int32_t updateHook_ = 0;
    int32_t lateUpdateHook_ = 0;
};
