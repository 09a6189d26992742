#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A renderer with no output: it keeps texture handles and sizes, builds the frame's triangles and counts
// what it was asked to draw, so headless runs and tests exercise the whole draw path.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 1280, int height = 720);

    TextureHandle loadTexture(const std::string& path) override;
    TextureHandle createTexture(int width, int height, std::span<const uint8_t> rgba) override;
    TextureHandle createRenderTarget(int width, int height) override;
    void releaseTexture(TextureHandle texture) override;
    Vector2 textureSize(TextureHandle texture) const override;
    TextMeasurer& textMeasurer() override { return measurer_; }
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void setOutputSize(int width, int height);
    void render(DrawList& list) override;
    RenderStats stats() const override { return stats_; }

    size_t liveTextures() const;
    const Geometry& lastGeometry() const { return geometry_; }

private:
    struct Texture {
        bool live = false;
        int width = 0, height = 0;
        std::string path;
    };
    TextureHandle add(int width, int height, const std::string& path);

    int width_, height_;
    std::vector<Texture> textures_;
    std::unordered_map<std::string, TextureHandle> byPath_;
    FixedTextMeasurer measurer_;
    Geometry geometry_;
    RenderStats stats_;
};

} // namespace engine
