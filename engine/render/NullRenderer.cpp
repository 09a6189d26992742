/*
 * Takes a draw list through sorting, geometry and clipping and counts the results, but displays
 * nothing. Textures are kept as records of size and path, with no pixels stored. Each render call
 * rebuilds the geometry and replaces the statistics, carrying over just the frame count.
 */
#include "engine/render/NullRenderer.h"

#include "engine/Debug.h"

namespace engine {

NullRenderer::NullRenderer(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}

void NullRenderer::setOutputSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

TextureHandle NullRenderer::add(int width, int height, const std::string& path) {
    textures_.push_back({true, width, height, path});
    // The id is the slot index plus one, so the first texture gets 1. Slots are appended and not
    // reused, so an old handle does not come to name a different texture.
    return TextureHandle{static_cast<uint32_t>(textures_.size())};
}

TextureHandle NullRenderer::loadTexture(const std::string& path) {
    // Loading the same path again returns the same handle without counting its users, so one
    // release ends it for all of them. A failed load is not remembered, and a later call tries the
    // file again.
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    int w = 0, h = 0;
    if (!ReadImageSize(path, w, h)) {
        Debug::LogError("Cannot load image \"" + path + "\"");
        return {};
    }
    TextureHandle t = add(w, h, path);
    byPath_.emplace(path, t);
    return t;
}

TextureHandle NullRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba) {
    // Four bytes per pixel: a 2 by 3 texture needs 24. The sign tests come first because a
    // negative size would turn into a huge size_t.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Debug::LogError("createTexture: the pixels do not match the size");
        return {};
    }
    return add(width, height, {});
}

TextureHandle NullRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("createRenderTarget: empty size");
        return {};
    }
    return add(width, height, {});
}

void NullRenderer::releaseTexture(TextureHandle t) {
    if (!t || t.id > textures_.size()) return;
    Texture& tex = textures_[t.id - 1];
    // The path must leave the map before the record is reset, because the reset wipes the path. A
    // second release then finds an empty path and changes nothing.
    if (!tex.path.empty()) byPath_.erase(tex.path);
    tex = Texture{};
}

Vector2 NullRenderer::textureSize(TextureHandle t) const {
    if (!t || t.id > textures_.size() || !textures_[t.id - 1].live) return {};
    const Texture& tex = textures_[t.id - 1];
    return {static_cast<float>(tex.width), static_cast<float>(tex.height)};
}

size_t NullRenderer::liveTextures() const {
    size_t n = 0;
    for (const Texture& t : textures_) n += t.live ? 1 : 0;
    return n;
}

void NullRenderer::render(DrawList& list) {
    // Needed before sorted() is read, which otherwise holds the order from an earlier sort or
    // nothing.
    list.sort();
    geometry_.clear();
    RenderStats s;
    s.frames = stats_.frames + 1;
    s.commands = static_cast<uint32_t>(list.size());
    s.passes = static_cast<uint32_t>(list.passes().size());

    const DrawCommand* previous = nullptr;
    for (uint32_t index : list.sorted()) {
        const DrawCommand& c = list.commands()[index];
        const DrawPass& pass = list.passes()[c.pass];
        int w = width_, h = height_;
        if (pass.target) {
            Vector2 size = textureSize(pass.target);
            w = static_cast<int>(size.x);
            h = static_cast<int>(size.y);
        }
        // Works on a copy because the viewport depends on the output being drawn to, while the
        // recorded pass stays unchanged.
        Camera camera = pass.camera;
        camera.setViewport(w, h);
        const Affine2 toDevice = Geometry::ToDevice(c.space, camera, h);
        // These marks must be taken before the command adds its triangles, so that clip leaves
        // earlier commands alone.
        const size_t firstVertex = geometry_.vertices.size(), firstIndex = geometry_.indices.size();
        switch (c.kind) {
        case DrawKind::Quad:
            ++s.quads;
            geometry_.quad(toDevice, c.transform, c.size, c.pivot, c.uv, c.flipX, c.flipY, c.tint);
            break;
        case DrawKind::Fill:
            ++s.fills;
            geometry_.fill(toDevice, c, c.tint);
            break;
        case DrawKind::Line:
            ++s.lines;
            geometry_.line(toDevice, list.points(c), c.loop);
            break;
        case DrawKind::Text: {
            ++s.texts;
            std::string_view text = list.text(c);
            // A text run is stood in for by a single quad as wide as its advance and one line
            // high.
            Vector2 box{measurer_.advance(text, c.font, c.fontStyle, c.textSize),
                        measurer_.lineHeight(c.font, c.fontStyle, c.textSize)};
            geometry_.quad(toDevice, c.transform, box, c.pivot, {0, 0, 1, 1}, false, false, c.tint);
            break;
        }
        }
        if (const Rect* clip = list.clip(c)) geometry_.clip(Geometry::ClipToDevice(*clip, h), firstVertex, firstIndex);
        const bool lineKind = c.kind == DrawKind::Line;
        // Neighbouring commands share a draw call while pass, blend, texture and look match and
        // both or neither are lines; each text run counts as its own. Three quads with one
        // texture, a line and another such quad make three calls. A change of clip does not split
        // a batch, because clipping has already been done in the geometry.
        if (!previous || previous->pass != c.pass || previous->blend != c.blend ||
            (previous->kind == DrawKind::Line) != lineKind || previous->texture != c.texture ||
            previous->look != c.look || c.kind == DrawKind::Text) {
            ++s.drawCalls;
        }
        previous = &c;
    }
    s.vertices = static_cast<uint32_t>(geometry_.vertices.size());
    stats_ = s;
}

} // namespace engine
