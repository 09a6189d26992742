#pragma once

#include "engine/EnumNames.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/Graphic.h"

#include <string_view>

namespace engine::ui {

// A picture in a rectangle, by its logical art name: drawn whole, as a 9-slice frame (the sprite's slice insets
// keep their size while the middle stretches), or filled in part as a gauge (horizontal, vertical, or radial
// for rings and pies). With no sprite it is a plain rectangle of its colour.
class Image : public Graphic {
public:
#define ENGINE_UI_IMAGE_TYPES(X) X(Simple, 0) X(Sliced, 1) X(Filled, 2)
    enum class Type : uint8_t { ENGINE_UI_IMAGE_TYPES(ENGINE_ENUM_MEMBER) };
    static constexpr std::array<std::string_view, 0 ENGINE_UI_IMAGE_TYPES(ENGINE_ENUM_COUNT)> TypeNames{
        ENGINE_UI_IMAGE_TYPES(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_IMAGE_TYPES

    Sprite sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = sprite; }
    // The picture of that logical name (an unknown one draws as the library's placeholder).
    void setSprite(std::string_view name) { sprite_ = SpriteLibrary::Find(name); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // See FillMethod: which edge or side the fill starts from.
    uint8_t fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the picture's proportions inside the rectangle (whole and filled pictures).
    bool preserveAspect = false;
    // A sliced frame without its middle.
    bool fillCenter = true;
    // Scales the slice borders (2: twice as wide).
    float sliceScale = 1.0f;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; not a number counts as 0.
    void setFillAmount(float amount);

    // The rectangle takes the picture's own size.
    void SetNativeSize();

    float preferredWidth() override;
    float preferredHeight(float width) override;
    void Populate(UIDrawContext& ctx) override;

private:
    Rect DrawRect(const Rect& r) const;
    void Sliced(UIDrawContext& ctx, TextureHandle texture, const Rect& r);

    Sprite sprite_;
    float fillAmount_ = 1.0f;
};

} // namespace engine::ui
