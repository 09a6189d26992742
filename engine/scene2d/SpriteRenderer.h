#pragma once

#include "engine/Color.h"
#include "engine/scene2d/Renderer2D.h"
#include "engine/scene2d/SpriteLibrary.h"

#include <string_view>

namespace engine {

// Draws one picture at its object: tinted (alpha included), flipped, or painted as a silhouette through its
// material. Its size is the picture's own (pixels / pixels per unit) unless a size is given, times the
// object's scale.
class SpriteRenderer : public Renderer2D {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view spriteName) : sprite(SpriteLibrary::Find(spriteName)) {}

    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaterial material;
    // World units before the object's scale; (0, 0) takes the picture's own size.
    Vector2 size{0.0f, 0.0f};
    // 0..1 of the picture, y up; the centre by default.
    Vector2 pivot{0.5f, 0.5f};

    void setSprite(std::string_view name) { sprite = SpriteLibrary::Find(name); }
    void setSprite(Sprite s) { sprite = s; }
    // Size in world units before the object's scale.
    Vector2 localSize() const;

    Rect bounds() const override;
    void Submit(DrawList& list, Renderer* renderer) override;
};

} // namespace engine
