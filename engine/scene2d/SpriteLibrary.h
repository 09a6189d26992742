#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/RenderTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Renderer;

// A picture by its logical art name, as a small index into the sprite library: cheap to copy and compare. The
// default value is no sprite (nothing is drawn).
struct Sprite {
    int32_t id = -1;
    explicit constexpr operator bool() const { return id >= 0; }
    constexpr bool operator==(const Sprite&) const = default;
};

// How a sprite is painted: as drawn, or as a white or one-colour silhouette, alpha-blended or added.
struct SpriteMaterial {
    Look look = Look::Normal;
    Color silhouetteColor = Color::white();
    BlendMode blend = BlendMode::Alpha;
    constexpr bool operator==(const SpriteMaterial&) const = default;
};

// Every picture the game names: logical name -> file (from the art manifest), intended size in pixels and
// 9-slice insets. Textures are loaded from the renderer the first time a picture is drawn. A name with no
// picture, or a file that cannot be read, is drawn as a visible checkered placeholder and reported once.
class SpriteLibrary {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;
    // Pictures the engine makes itself (no file): plain white, and a soft round dot for particles.
    static constexpr std::string_view kWhite = "builtin/white";
    static constexpr std::string_view kParticle = "builtin/particle";
    // The checkered placeholder itself, for slots that were meant to hold a picture and have none (the miss is
    // reported where it is found, not again when this is drawn).
    static constexpr std::string_view kPlaceholder = "builtin/placeholder";
    static Sprite Placeholder() { return Find(kPlaceholder); }

    // Reads the "images" of an art manifest; paths in it are relative to contentRoot. False (and an error
    // naming the file) when the manifest cannot be read; entries already known keep their ids.
    static bool LoadManifest(const std::string& manifestPath, const std::string& contentRoot);
    // Adds or replaces a picture by name.
    static Sprite Register(std::string_view name, std::string path, Vector2 pixelSize,
                           std::array<float, 4> slice = {0, 0, 0, 0});

    // The sprite of that name; an unknown name gets an entry of its own that draws as the placeholder.
    static Sprite Find(std::string_view name);
    static bool Contains(std::string_view name);
    // No picture behind it (an unknown name, or a file that could not be read).
    static bool IsMissing(Sprite sprite);
    static std::string_view Name(Sprite sprite);
    static const std::string& Path(Sprite sprite);
    // Intended size in pixels (the placeholder's for a missing picture); zero for no sprite.
    static Vector2 PixelSize(Sprite sprite);
    // 9-slice insets [left, top, right, bottom] in the picture's pixels.
    static std::array<float, 4> Slice(Sprite sprite);
    // Size in world units: pixel size / pixels per unit.
    static Vector2 WorldSize(Sprite sprite);
    static float pixelsPerUnit() { return pixelsPerUnit_; }
    static void setPixelsPerUnit(float ppu);

    // The texture to draw the sprite with on this renderer: loaded at first use; the placeholder for a missing
    // picture (reported once per name). No texture for no sprite.
    static TextureHandle Texture(Sprite sprite, Renderer& renderer);
    // The renderer is going away: forget every texture taken from it (they load again on the next one).
    static void ForgetTextures();
    // Forgets every picture (tests).
    static void Clear();
    static int32_t count();
    // How many missing pictures have been reported.
    static int32_t reportedMissing();

private:
    static float pixelsPerUnit_;
};

} // namespace engine
