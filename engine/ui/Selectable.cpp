/*
 * Keeps three flags (interactable, pointer inside, pressed), from which UpdateVisual picks one
 * tint for the target graphic. Pointer events and setInteractable change the flags and then
 * refresh the tint; Button adds a click event on top.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/input/Keys.h"

namespace engine::ui {

void Selectable::setInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // inside_ is kept, so a control enabled again under the pointer goes back to its highlight,
    // but the old press does not return.
    if (!value) down_ = false;
    UpdateVisual();
}

void Selectable::setTargetGraphic(Graphic* g) {
    if (Graphic* old = target_.get(); old && old != g) old->setStateTint(Color::white());
    target_ = g;
    targetSet_ = true;
    UpdateVisual();
}

void Selectable::Awake() {
    // targetSet_ keeps a target that was explicitly set to null from being replaced by the
    // object's own graphic.
    if (!targetSet_ && !target_) target_ = GetComponent<Graphic>();
    UpdateVisual();
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    UpdateVisual();
}

void Selectable::OnDisable() {
    inside_ = down_ = false;
    UpdateVisual();
    UIBehaviour::OnDisable();
}

// The first matching state wins: disabled beats pressed, and pressed beats highlighted.
void Selectable::UpdateVisual() {
    Graphic* g = target_.get();
    if (!g || !tintTransition) return;
    if (!interactable_) {
        g->setStateTint(colors.disabled);
    } else if (down_) {
        g->setStateTint(colors.pressed);
    } else if (inside_) {
        g->setStateTint(colors.highlighted);
    } else {
        g->setStateTint(colors.normal);
    }
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    inside_ = false;
    UpdateVisual();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    down_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button != kPrimaryButton) return;
    down_ = false;
    UpdateVisual();
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine::ui
