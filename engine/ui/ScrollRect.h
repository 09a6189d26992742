#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

#include <optional>

namespace engine::ui {

// A vertical scroll view: its content (a child of the viewport, usually sized by a ContentSizeFitter) moves
// up and down inside the viewport, which clips it. Dragged by the pointer (with inertia in real time, so it
// glides while the game is paused) or the wheel, or set from code through the normalised position: 1 shows
// the top of the content, 0 its bottom.
class ScrollRect : public UIBehaviour {
public:
    ~ScrollRect() override;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content);
    // The clipping rectangle the content moves in: this object unless another is given.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport);

    bool vertical = true;
    bool inertia = true;
    // Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 40.0f;

    // Raises onValueChanged when the position changes; not a number is refused.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    void setVerticalNormalizedPositionWithoutNotify(float value);
    // How far the content can move (content height minus viewport height, at least 0), as last laid out.
    float scrollRange() const { return range_; }
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }
    // Wheel notches, positive away from the user (towards the top of the content).
    void Scroll(float notches);

    UIEvent<Vector2> onValueChanged;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    friend class Canvas;
    // Called by the canvas when it lays the content out: moves it to the scroll position.
    void PlaceContent(RectTransform& content, const Rect& viewportRect);
    void SetOffset(float offset, bool notify);
    float LocalY(Vector2 screen) const;
    void Claim();

    Handle<RectTransform> content_, viewport_;
    float offset_ = 0.0f; // how far the content's top stands above the viewport's top
    float range_ = 0.0f;
    std::optional<float> pending_; // a normalised position asked before the sizes were known
    bool dragging_ = false;
    float dragStartY_ = 0.0f, dragStartOffset_ = 0.0f, lastDragY_ = 0.0f;
    double lastDragTime_ = 0.0;
    float velocity_ = 0.0f;
};

// The wheel's notches this frame for the scroll view on `view`: none unless the mouse is over it and no scroll
// view nested inside it is under the mouse first (the wheel scrolls the innermost one).
float WheelNotchesFor(Transform* view);

} // namespace engine::ui
