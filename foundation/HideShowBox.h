#pragma once

#include "engine/Component.h"
#include "engine/ui/Toggle.h"

// Shows or hides a target object from controls of the scene.
class HideShowBox : public engine::Component {
public:
    engine::Handle<engine::GameObject> whatToHide;
    engine::Handle<engine::ui::Toggle> toggle;

    // Sets the target's active state to the argument.
    void hideGameObject(bool active);
    // Deactivates the target when it is active.
    void onlyHide();
    // When the target is active and a toggle is set, switches the toggle off.
    void onlyTriggerAToggle();
};
