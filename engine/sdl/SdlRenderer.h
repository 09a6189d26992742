#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlText.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws DrawLists with an SDL_Renderer (a window's, or a software one on a surface) and holds the
// textures: PNG files, SVG files rasterised at the size they are drawn (again, larger, when that grows),
// generated images, render targets, the alpha masks that silhouettes use and the rendered text.
class SdlRenderer : public Renderer {
public:
    // SVG art is never rasterised beyond this many pixels on a side.
    static constexpr int kMaxRasterSize = 4096;
    // Rendered text not drawn for this many frames is let go.
    static constexpr uint32_t kTextKeepFrames = 300;

    // Does not take ownership of the SDL_Renderer, which must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureHandle loadTexture(const std::string& path) override;
    TextureHandle createTexture(int width, int height, std::span<const uint8_t> rgba) override;
    TextureHandle createRenderTarget(int width, int height) override;
    void releaseTexture(TextureHandle texture) override;
    Vector2 textureSize(TextureHandle texture) const override;
    TextMeasurer& textMeasurer() override { return text_; }
    int outputWidth() const override;
    int outputHeight() const override;
    void render(DrawList& list) override;
    RenderStats stats() const override { return stats_; }

    SdlText& text() { return text_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The pixel size an SVG texture is rasterised at now (its document size until drawn larger).
    Vector2 rasterSize(TextureHandle texture) const;
    size_t cachedTextCount() const;

private:
    struct Texture;
    struct TextCache;
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint32_t lastFrame = 0;
    };

    Texture* get(TextureHandle t);
    const Texture* get(TextureHandle t) const;
    TextureHandle add(std::unique_ptr<Texture> t);
    SDL_Texture* upload(SDL_Surface* surface);
    // The pixels behind a texture, for its mask: decoded again from the file or kept from creation.
    SDL_Surface* sourceSurface(const Texture& t);
    SDL_Texture* maskOf(Texture& t);
    // Re-rasterises an SVG when it is drawn larger than its raster; true when the texture was replaced.
    bool ensureRaster(Texture& t, float neededWidth, float neededHeight);
    bool rasterise(Texture& t, int width, int height);
    const TextEntry* textTexture(std::string_view utf8, FontHandle font, FontStyle style, int pixelSize);
    void evictText();

    void drawCommand(const DrawList& list, const DrawCommand& c, const Affine2& toDevice, int targetWidth,
                     int targetHeight);
    void flush();
    void setBatch(SDL_Texture* texture, BlendMode blend);

    SDL_Renderer* renderer_;
    SdlText text_;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::unordered_map<std::string, TextureHandle> byPath_;
    std::unique_ptr<TextCache> textCache_;
    Geometry geometry_;
    RenderStats stats_;
    uint32_t frame_ = 0;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_ARGB8888;

    // The batch being built: triangles sharing a texture and blend mode go out in one call; clips are cut
    // into the triangles, so they do not break batches.
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchOpen_ = false;
};

} // namespace engine
