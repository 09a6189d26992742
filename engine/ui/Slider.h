#pragma once

#include "engine/EnumNames.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or dragging along
// the slider. Any change of the value, from the player or from code, raises onValueChanged, but only when the
// value really changes; setValueWithoutNotify changes it quietly. Changing the range keeps the value inside it.
class Slider : public Selectable {
public:
#define ENGINE_UI_SLIDER_DIRECTIONS(X) X(LeftToRight, 0) X(RightToLeft, 1) X(BottomToTop, 2) X(TopToBottom, 3)
    enum class Direction : uint8_t { ENGINE_UI_SLIDER_DIRECTIONS(ENGINE_ENUM_MEMBER) };
    static constexpr std::array<std::string_view, 0 ENGINE_UI_SLIDER_DIRECTIONS(ENGINE_ENUM_COUNT)> DirectionNames{
        ENGINE_UI_SLIDER_DIRECTIONS(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_SLIDER_DIRECTIONS

    float value() const { return value_; }
    // Not a number is refused; the value stays.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool value);
    // 0 at the minimum, 1 at the maximum (0 when both are equal).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    // The fill stretches from the start of the track to the value; the handle stands at the value.
    void setFillRect(RectTransform* rt);
    void setHandleRect(RectTransform* rt);
    RectTransform* fillRect() const { return fill_.get(); }
    RectTransform* handleRect() const { return handle_.get(); }

    UIEvent<float> onValueChanged;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fill_, handle_;
};

} // namespace engine::ui
