#pragma once

#include "engine/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// A texture the renderer holds: a loaded PNG or SVG, a generated image or a render target. 0 is none.
struct TextureHandle {
    uint32_t id = 0;
    explicit constexpr operator bool() const { return id != 0; }
    constexpr bool operator==(const TextureHandle&) const = default;
};

// A font chain the text engine holds; 0 is the default chain (the Noto families).
struct FontHandle {
    uint16_t id = 0;
    constexpr bool operator==(const FontHandle&) const = default;
};

enum class FontStyle : uint8_t { Regular, Bold, Italic, BoldItalic };
inline constexpr int kFontStyleCount = 4;

#define ENGINE_SORTING_LAYERS(X) X(Default, 0) X(Planet, 1) X(FX, 2) X(UI, 3)
enum class SortingLayer : uint8_t { ENGINE_SORTING_LAYERS(ENGINE_ENUM_MEMBER) };
inline constexpr std::array<std::string_view, 0 ENGINE_SORTING_LAYERS(ENGINE_ENUM_COUNT)> SortingLayerNames{
    ENGINE_SORTING_LAYERS(ENGINE_ENUM_NAME)};
inline constexpr int kSortingLayerCount = static_cast<int>(SortingLayerNames.size());

// The project's sorting-layer order: a layer with a higher order draws over one with a lower order.
// Defaults: Default 0, Planet 1, FX 2, UI 3.
class SortingLayers {
public:
    static int order(SortingLayer layer);
    static void setOrder(SortingLayer layer, int order);
    static void resetOrders();
    static std::string_view name(SortingLayer layer);
    // The layer of that name ("UI", "Planet", "FX", "Default"); an unknown name logs a warning and gives Default.
    static SortingLayer fromName(std::string_view name);
    // 0..kSortingLayerCount-1 by order (ties by layer value), for sort keys.
    static int rank(SortingLayer layer);

private:
    static void rebuildRanks();
    static std::array<int, kSortingLayerCount> orders_;
    static std::array<uint8_t, kSortingLayerCount> ranks_;
};

// How a sprite is coloured: as drawn, as a white silhouette (a hit flash) or as a silhouette of one colour.
enum class Look : uint8_t { Normal, WhiteSilhouette, ColorSilhouette };

enum class BlendMode : uint8_t { Alpha, Additive };

// World: units of the camera's world. Screen: render pixels, origin bottom left, y up.
enum class Space : uint8_t { World, Screen };

// Gauges: Horizontal grows from the left (origin 0) or right (1); Vertical from the bottom (0) or top (1);
// Radial360 sweeps from the top (0), right (1), bottom (2) or left (3), clockwise unless told otherwise.
// Ring gauges and pies are both Radial360 fills of their image.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

} // namespace engine
