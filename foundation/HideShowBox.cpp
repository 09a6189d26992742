/*
 * Switches a target object or its toggle, resolving the handles on each call; a null target makes
 * every method do nothing.
 */
#include "foundation/HideShowBox.h"

#include "engine/GameObject.h"

void HideShowBox::hideGameObject(bool active) {
    if (engine::GameObject* target = whatToHide.get()) target->SetActive(active);
}

void HideShowBox::onlyHide() {
    engine::GameObject* target = whatToHide.get();
    if (target && target->activeSelf()) target->SetActive(false);
}

void HideShowBox::onlyTriggerAToggle() {
    engine::GameObject* target = whatToHide.get();
    engine::ui::Toggle* t = toggle.get();
    // The target itself is not deactivated here.
    if (target && target->activeSelf() && t) t->setIsOn(false);
}
