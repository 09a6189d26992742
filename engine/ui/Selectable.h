#pragma once

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// Colours laid over a control's target graphic in each state.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls the player presses: the interactable flag, the pointer state and the tint of the
// target graphic (the graphic on the same object unless another is given).
class Selectable : public UIBehaviour {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g);
    bool tintTransition = true;
    ColorBlock colors;

    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateVisual();

private:
    Handle<Graphic> target_;
    bool targetSet_ = false;
    bool interactable_ = true;
    bool inside_ = false;
    bool down_ = false;
};

// A push button: its click listeners run when a press is released over it, while it is interactable.
class Button : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace engine::ui
