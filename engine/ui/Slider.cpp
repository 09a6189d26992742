/*
 * Holds a value, mirrors it into its fill and handle, and lets the pointer set it. Value changes
 * go through Set, which clamps, drops unchanged values, updates the visuals and then raises the
 * event if asked. Visuals and pointer both work on the normalized fraction, mirrored as 1 - t for
 * the reversed directions. The range setters push the current value through Set again, so they can
 * raise the event too.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/input/Keys.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamped(float v) const {
    // std::clamp needs ordered bounds, and the range may run backwards: with min 10 and max 0, 12
    // becomes 10.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = Clamped(v);
    // Compared after clamping, so setting 5 on a 0 to 1 slider already at 1 raises nothing.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::setValue(float v) { Set(v, true); }

void Slider::setValueWithoutNotify(float v) { Set(v, false); }

void Slider::setMinValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
    // Set returns early when the value stays the same, yet its fraction may have moved: with a
    // minimum of 0, value 5 goes from 0.5 to 0.25 when the maximum grows from 10 to 20.
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    if (value == whole_) return;
    whole_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fill_.get()) {
        Image* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->setFillAmount(t);
        } else {
            Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
            float& lo = axis == 0 ? min.x : min.y;
            float& hi = axis == 0 ? max.x : max.y;
            if (reverse) {
                // At 0.25 from top to bottom the fill spans 0.75 to 1, the upper quarter.
                lo = 1.0f - t;
            } else {
                hi = t;
            }
            fill->setAnchors(min, max);
        }
    }
    if (RectTransform* handle = handle_.get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        // Both anchors meet at this point along the axis and span the full track across it.
        const float at = reverse ? 1.0f - t : t;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->setAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the fill's parent (or the handle's), else the slider itself.
    RectTransform* track = rectTransform();
    if (RectTransform* f = fill_.get(); f && f->transform()->parent()) {
        if (RectTransform* p = RectOf(*f->transform()->parent()->gameObject())) track = p;
    } else if (RectTransform* h = handle_.get(); h && h->transform()->parent()) {
        if (RectTransform* p = RectOf(*h->transform()->parent()->gameObject())) track = p;
    }
    // The track's rectangle must be current before the pointer is measured against it.
    if (Canvas* c = canvas()) c->UpdateLayout();
    Vector2 local;
    if (!track->ScreenPointToLocal(screen, local)) return;
    const Rect r = track->rect();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    // On a track from -100 to 100, a pointer at 50 gives 0.75, or 0.25 after the right-to-left
    // flip. A pointer past an end is clamped by setNormalizedValue.
    float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    SetFromPointer(e.position);
}

} // namespace engine::ui
