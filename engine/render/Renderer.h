#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Text.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct RenderStats {
    uint32_t frames = 0;
    // Of the last frame:
    uint32_t commands = 0, quads = 0, fills = 0, lines = 0, texts = 0;
    uint32_t passes = 0, drawCalls = 0, vertices = 0;
};

// Draws a frame's DrawList and holds the textures it refers to.
class Renderer {
public:
    virtual ~Renderer() = default;

    // A PNG or SVG file; the same path gives the same handle. None, and an error in the log, when unreadable.
    virtual TextureHandle loadTexture(const std::string& path) = 0;
    // From 8-bit RGBA pixels, rows from the top; none when the size and the pixels disagree.
    virtual TextureHandle createTexture(int width, int height, std::span<const uint8_t> rgba) = 0;
    // A texture that passes can draw into (DrawList::beginTarget) and quads can then show.
    virtual TextureHandle createRenderTarget(int width, int height) = 0;
    virtual void releaseTexture(TextureHandle texture) = 0;
    // The image's own size in pixels (an SVG's document size); 0 x 0 for none.
    virtual Vector2 textureSize(TextureHandle texture) const = 0;

    virtual TextMeasurer& textMeasurer() = 0;

    // The drawable's size in pixels (larger than the window on a high-DPI screen).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    // Sorts and draws the list: render targets first, each cleared to its camera's clear colour, then the
    // screen, cleared to the screen camera's. Each pass's camera takes the size of what it draws into.
    virtual void render(DrawList& list) = 0;

    virtual RenderStats stats() const = 0;
};

// Reads an image file's size without decoding it: PNG from its header, SVG from the root element's
// width and height (or its viewBox). False when the file cannot be read or is neither.
bool ReadImageSize(const std::string& path, int& width, int& height);

} // namespace engine
