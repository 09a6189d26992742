/*
 * Turns drags, wheel notches and calls from code into one number, offset_, the distance the
 * content has moved up from its top position. Drags, the wheel and LateUpdate's glide go through
 * SetOffset, which clamps and raises onValueChanged, but the content itself moves only when
 * PlaceContent applies the offset during layout. PlaceContent also measures range_, so a position
 * asked for earlier waits in pending_.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/dispatch/EventSystem.h"
#include "engine/dispatch/Input.h"
#include "engine/input/Keys.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoopScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ScrollRect::~ScrollRect() {
    // Another scroll view may have claimed the same content since, so the back pointer is cleared
    // only while it still names this one.
    if (RectTransform* c = content_.get(); c && c->scrollOwner_ == this) c->scrollOwner_ = nullptr;
}

void ScrollRect::Claim() {
    if (RectTransform* c = content_.get()) c->scrollOwner_ = this;
}

void ScrollRect::setContent(RectTransform* content) {
    if (RectTransform* old = content_.get(); old && old != content && old->scrollOwner_ == this)
        old->scrollOwner_ = nullptr;
    content_ = content;
    Claim();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject() ? RectOf(*gameObject()) : nullptr;
}

void ScrollRect::setViewport(RectTransform* viewport) {
    viewport_ = viewport;
    if (viewport && !viewport->gameObject()->GetComponent<RectMask>()) viewport->gameObject()->AddComponent<RectMask>();
}

void ScrollRect::Awake() {
    RectTransform* v = viewport();
    if (v && !v->gameObject()->GetComponent<RectMask>()) v->gameObject()->AddComponent<RectMask>();
}

void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    Claim();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
    UIBehaviour::OnDisable();
}

float ScrollRect::verticalNormalizedPosition() const {
    // A waiting position is reported as if already applied, so code reads back what it set.
    // Content that fits the viewport counts as at the top.
    if (pending_) return *pending_;
    if (range_ <= 0.0f) return 1.0f;
    return std::clamp(1.0f - offset_ / range_, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    if (std::isnan(value)) return;
    const float before = verticalNormalizedPosition();
    setVerticalNormalizedPositionWithoutNotify(value);
    if (verticalNormalizedPosition() != before) onValueChanged.Invoke({0.0f, verticalNormalizedPosition()});
}

void ScrollRect::setVerticalNormalizedPositionWithoutNotify(float value) {
    if (std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    velocity_ = 0.0f;
    if (!content_ || range_ <= 0.0f) {
        pending_ = value; // placed once the sizes are known
        return;
    }
    pending_.reset();
    offset_ = (1.0f - value) * range_;
}

void ScrollRect::SetOffset(float offset, bool notify) {
    const float before = verticalNormalizedPosition();
    pending_.reset();
    offset_ = std::clamp(offset, 0.0f, range_);
    if (notify && verticalNormalizedPosition() != before) onValueChanged.Invoke({0.0f, verticalNormalizedPosition()});
}

void ScrollRect::PlaceContent(RectTransform& content, const Rect& view) {
    const float contentHeight = content.rect_.height;
    range_ = std::max(0.0f, contentHeight - view.height);
    // While the content fits the viewport the request keeps waiting; it is applied at the first
    // layout with something to scroll.
    if (pending_ && range_ > 0.0f) {
        offset_ = (1.0f - *pending_) * range_;
        pending_.reset();
    }
    offset_ = std::clamp(offset_, 0.0f, range_);
    if (!vertical) return;
    const float top = content.reference_.y + content.anchored_.y + content.rect_.yMax();
    // top is where the content's upper edge stands now, so adding the difference puts that edge
    // offset_ above the viewport's: with the viewport's edge at 0, an offset of 30 and top at 10,
    // the content moves up 20.
    content.anchored_.y += view.yMax() + offset_ - top;
}

float ScrollRect::LocalY(Vector2 screen) const {
    RectTransform* v = viewport();
    Vector2 local;
    if (!v || !v->ScreenPointToLocal(screen, local)) return 0.0f;
    return local.y;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !vertical || !isActiveAndEnabled()) return;
    // Must come before the readings below, since layout can apply a pending position or clamp
    // offset_.
    if (Canvas* c = canvas()) c->UpdateLayout();
    dragging_ = true;
    velocity_ = 0.0f;
    // From where the press was, so the content stays under the finger past the drag threshold.
    dragStartY_ = LocalY(e.pressPosition);
    lastDragY_ = LocalY(e.position);
    dragStartOffset_ = offset_;
    lastDragTime_ = Time::unscaledTimeAsDouble();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const float y = LocalY(e.position);
    // Measured from the drag's start, not added step by step, so going past an end leaves no drift
    // when the pointer comes back.
    SetOffset(dragStartOffset_ + (y - dragStartY_), true);
    const double now = Time::unscaledTimeAsDouble();
    const float dt = static_cast<float>(now - lastDragTime_);
    if (dt > 1e-4f) {
        const float v = (y - lastDragY_) / dt;
        // Smooths the speed: a 0.02 s step takes a fifth of the new reading, and a step of 0.1 s
        // or more replaces the old speed.
        velocity_ = std::lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
    }
    lastDragY_ = y;
    lastDragTime_ = now;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = 0.0f;
}

void ScrollRect::Scroll(float notches) {
    if (!vertical || std::isnan(notches)) return;
    velocity_ = 0.0f;
    SetOffset(offset_ - notches * scrollSensitivity, true);
}

float WheelNotchesFor(Transform* view) {
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel == 0.0f) return 0.0f;
    GameObject* over = EventSystem::hovered(EventSystem::kMouse);
    if (!over || !over->transform()->IsChildOf(view)) return 0.0f;
    // The walk ends before view itself, whose own scroll component must not count as a nested one.
    for (Transform* t = over->transform(); t && t != view; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go->GetComponent<ScrollRect>() || go->GetComponent<LoopVerticalScrollRect>()) return 0.0f;
    }
    return wheel;
}

void ScrollRect::Update() {
    if (const float wheel = WheelNotchesFor(transform()); wheel != 0.0f) Scroll(wheel);
}

void ScrollRect::LateUpdate() {
    if (dragging_ || velocity_ == 0.0f) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    // The power of dt makes the decay independent of the frame rate: at 0.135, a speed of 1000
    // drops to about 367 after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
    const float before = offset_;
    SetOffset(offset_ + velocity_ * dt, true);
    if (offset_ == before) velocity_ = 0.0f; // stopped by an end
}

} // namespace engine::ui
