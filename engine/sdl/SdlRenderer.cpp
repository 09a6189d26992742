/*
 * Draws sorted DrawLists through SDL_RenderGeometry and owns the SDL textures this takes. render
 * walks the passes and hands each command to drawCommand, which picks a texture, opens a batch
 * with setBatch and appends triangles to geometry_; flush sends them out when the texture or blend
 * mode changes or the pass ends. Handles index the slots of textures_, while rendered strings sit
 * in a cache that ages by frame_. The open batch holds a bare SDL_Texture pointer, so flush must
 * run before a texture in use is destroyed.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/Debug.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

// flush hands Vertex arrays to SDL by a pointer cast, so a change to either layout must stop the
// build here.
static_assert(sizeof(SDL_Vertex) == sizeof(Vertex));
static_assert(offsetof(SDL_Vertex, color) == offsetof(Vertex, r));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(Vertex, uv));

// One slot of textures_. The source kept depends on kind: path for a file, svg for a document to
// rasterise again, rgba for generated pixels; a target keeps none and so gets no mask.
struct SdlRenderer::Texture {
    enum class Kind { Png, Svg, Generated, Target };
    Kind kind = Kind::Png;
    std::string path;
    SDL_Texture* texture = nullptr;
    SDL_Texture* mask = nullptr;
    bool maskFailed = false;
    int width = 0, height = 0;         // the image's own size
    int rasterWidth = 0, rasterHeight = 0; // the pixels held now
    std::vector<uint8_t> svg;          // the document, to rasterise again at a larger size
    std::vector<uint8_t> rgba;         // generated pixels, for the mask

    ~Texture() {
        if (mask) SDL_DestroyTexture(mask);
        if (texture) SDL_DestroyTexture(texture);
    }
};

namespace {
struct TextKey {
    std::string text;
    uint16_t font;
    FontStyle style;
    int pixelSize;
};
// The same fields as TextKey without owning the string, so that a lookup needs no copy; TextHash
// and TextEq must treat both alike.
struct TextKeyView {
    std::string_view text;
    uint16_t font;
    FontStyle style;
    int pixelSize;
};
struct TextHash {
    using is_transparent = void;
    static size_t hash(std::string_view text, uint16_t font, FontStyle style, int pixelSize) {
        size_t h = std::hash<std::string_view>{}(text);
        // The 16-bit font id shifted by 1 fills bits 1 to 16, the style starts at bit 17 and the
        // pixel size at bit 23, so they do not overlap each other.
        h ^= (static_cast<size_t>(font) << 1) ^ (static_cast<size_t>(style) << 17) ^ (static_cast<size_t>(pixelSize) << 23);
        return h * 0x9E3779B97F4A7C15ull;
    }
    size_t operator()(const TextKey& k) const { return hash(k.text, k.font, k.style, k.pixelSize); }
    size_t operator()(const TextKeyView& k) const { return hash(k.text, k.font, k.style, k.pixelSize); }
};
struct TextEq {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return a.font == b.font && a.style == b.style && a.pixelSize == b.pixelSize &&
               std::string_view(a.text) == std::string_view(b.text);
    }
};
} // namespace

// Rendered text by string, font, style and pixel size; looked up by view so a hit allocates nothing.
struct SdlRenderer::TextCache {
    std::unordered_map<TextKey, TextEntry, TextHash, TextEq> map;
};

namespace {

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// The extension decides first, in any letter case; otherwise an opening svg tag within the first
// 1024 bytes does, so an SVG under another name is still recognised.
bool isSvg(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.size() >= 4) {
        std::string ext = path.substr(path.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".svg") return true;
    }
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 1024));
    return head.find("<svg") != std::string_view::npos;
}

// Reads the whole file or fails: an empty file, an unknown size and a short read all give false,
// and out may then hold partial data.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    bool ok = size > 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    return ok;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textCache_(std::make_unique<TextCache>()) {
    IMG_Init(IMG_INIT_PNG);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            // Takes the first 32-bit format with alpha that the renderer lists; if there is none,
            // textureFormat_ keeps its ARGB8888 default.
            if (SDL_ISPIXELFORMAT_ALPHA(f) && SDL_BITSPERPIXEL(f) == 32) {
                textureFormat_ = f;
                break;
            }
        }
    }
    textures_.reserve(256);
}

SdlRenderer::~SdlRenderer() {
    // TextEntry holds a plain pointer, so its textures are destroyed by hand; those in textures_
    // go with their Texture. Both must happen while the SDL_Renderer still exists.
    for (auto& [key, entry] : textCache_->map) SDL_DestroyTexture(entry.texture);
    textCache_->map.clear();
    textures_.clear();
    IMG_Quit();
}

SdlRenderer::Texture* SdlRenderer::get(TextureHandle t) {
    // Ids count from 1, so id 1 is slot 0. A released slot holds null, which makes a stale handle
    // give nullptr just as an id out of range does.
    if (!t || t.id > textures_.size()) return nullptr;
    return textures_[t.id - 1].get();
}

const SdlRenderer::Texture* SdlRenderer::get(TextureHandle t) const { return const_cast<SdlRenderer*>(this)->get(t); }

TextureHandle SdlRenderer::add(std::unique_ptr<Texture> t) {
    // Slots are appended and never reused, so an old handle cannot come to mean a newer texture.
    textures_.push_back(std::move(t));
    return TextureHandle{static_cast<uint32_t>(textures_.size())};
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface) {
    // Textures in the renderer's own format: the software renderer would otherwise convert (and allocate)
    // on every draw.
    SDL_Surface* converted = nullptr;
    if (surface->format->format != textureFormat_) {
        converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
        if (converted) surface = converted;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (converted) SDL_FreeSurface(converted);
    if (!tex) {
        Debug::LogError(std::string("Cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Replaces the texture of an SVG by a raster of the given size. The new texture is made before the
// old one is touched, so a failure leaves t as it was.
bool SdlRenderer::rasterise(Texture& t, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(t.svg.data(), static_cast<int>(t.svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return false;
    SDL_Texture* tex = upload(s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return false;
    // The batch may still point at the old pixels.
    flush();
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.mask) SDL_DestroyTexture(t.mask);
    t.texture = tex;
    // The mask was made at the old raster size; maskOf builds another on demand, and clearing
    // maskFailed lets it try again.
    t.mask = nullptr;
    t.maskFailed = false;
    t.rasterWidth = w;
    t.rasterHeight = h;
    return true;
}

TextureHandle SdlRenderer::loadTexture(const std::string& path) {
    // A path is decoded once and later calls share its handle. Only successes are stored, so a
    // failed path is read and logged again at the next call.
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    auto t = std::make_unique<Texture>();
    t->path = path;
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        Debug::LogError("Cannot load image \"" + path + "\"");
        return {};
    }
    if (isSvg(path, bytes)) {
        t->kind = Texture::Kind::Svg;
        // Moved before decoding, because rasterise and sourceSurface read the document from here
        // for as long as the texture lives.
        t->svg = std::move(bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(t->svg.data(), static_cast<int>(t->svg.size()));
        SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s || s->w <= 0 || s->h <= 0) {
            if (s) SDL_FreeSurface(s);
            Debug::LogError("Cannot load image \"" + path + "\": " + IMG_GetError());
            return {};
        }
        t->width = s->w;
        t->height = s->h;
        SDL_FreeSurface(s);
        // The first raster is the document's own size; drawing larger asks for more.
        if (!rasterise(*t, t->width, t->height)) {
            Debug::LogError("Cannot load image \"" + path + "\": " + IMG_GetError());
            return {};
        }
    } else {
        // Whatever is not SVG ends here and SDL_image detects the format. The encoded bytes are
        // not kept, so a mask later reads the file at path again.
        t->kind = Texture::Kind::Png;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!s) {
            Debug::LogError("Cannot load image \"" + path + "\": " + IMG_GetError());
            return {};
        }
        t->texture = upload(s);
        t->width = t->rasterWidth = s->w;
        t->height = t->rasterHeight = s->h;
        SDL_FreeSurface(s);
        if (!t->texture) return {};
    }
    TextureHandle h = add(std::move(t));
    byPath_.emplace(path, h);
    return h;
}

TextureHandle SdlRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba) {
    // The product is taken in size_t so large sizes do not overflow int; a 2 by 3 image must bring
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Debug::LogError("createTexture: the pixels do not match the size");
        return {};
    }
    auto t = std::make_unique<Texture>();
    t->kind = Texture::Kind::Generated;
    // The surface below borrows this copy instead of owning pixels, and maskOf needs it later, so
    // it stays with the texture.
    t->rgba.assign(rgba.begin(), rgba.end());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(t->rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    t->texture = upload(s);
    SDL_FreeSurface(s);
    if (!t->texture) return {};
    t->width = t->rasterWidth = width;
    t->height = t->rasterHeight = height;
    return add(std::move(t));
}

TextureHandle SdlRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("createRenderTarget: empty size");
        return {};
    }
    auto t = std::make_unique<Texture>();
    t->kind = Texture::Kind::Target;
    t->texture = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t->texture) {
        Debug::LogError(std::string("Cannot create a render target: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeLinear);
    t->width = t->rasterWidth = width;
    t->height = t->rasterHeight = height;
    return add(std::move(t));
}

void SdlRenderer::releaseTexture(TextureHandle h) {
    Texture* t = get(h);
    if (!t) return;
    // Triangles already batched may use this texture, so they are drawn before it is destroyed.
    // Forgetting the path makes a later loadTexture read the file anew.
    flush();
    if (!t->path.empty()) byPath_.erase(t->path);
    textures_[h.id - 1].reset();
}

Vector2 SdlRenderer::textureSize(TextureHandle h) const {
    const Texture* t = get(h);
    return t ? Vector2{static_cast<float>(t->width), static_cast<float>(t->height)} : Vector2{};
}

size_t SdlRenderer::cachedTextCount() const { return textCache_->map.size(); }

Vector2 SdlRenderer::rasterSize(TextureHandle h) const {
    const Texture* t = get(h);
    return t ? Vector2{static_cast<float>(t->rasterWidth), static_cast<float>(t->rasterHeight)} : Vector2{};
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Returns a new surface that the caller frees, or nullptr for a render target or a failed decode.
// ARGB8888 lets maskOf edit pixels as 32-bit words with alpha in the top byte.
SDL_Surface* SdlRenderer::sourceSurface(const Texture& t) {
    SDL_Surface* s = nullptr;
    switch (t.kind) {
    case Texture::Kind::Png:
        s = IMG_Load(t.path.c_str());
        break;
    case Texture::Kind::Svg: {
        SDL_RWops* rw = SDL_RWFromConstMem(t.svg.data(), static_cast<int>(t.svg.size()));
        s = rw ? IMG_LoadSizedSVG_RW(rw, t.rasterWidth, t.rasterHeight) : nullptr;
        if (rw) SDL_RWclose(rw);
        break;
    }
    case Texture::Kind::Generated:
        s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.rgba.data()), t.width, t.height, 32,
                                               t.width * 4, SDL_PIXELFORMAT_RGBA32);
        break;
    case Texture::Kind::Target:
        break;
    }
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

SDL_Texture* SdlRenderer::maskOf(Texture& t) {
    // Built on first use and then kept. A failure is kept as well, so the decode and the warning
    // are not repeated for each draw.
    if (t.mask || t.maskFailed) return t.mask;
    SDL_Surface* s = sourceSurface(t);
    if (!s) {
        t.maskFailed = true;
        Debug::LogWarning("No silhouette for \"" + (t.path.empty() ? std::string("a render target") : t.path) +
                          "\": drawn as it is");
        return nullptr;
    }
    // Keep the alpha, make every colour white: tinted by the vertex colour this is a solid silhouette.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // For example 0x80336699 becomes 0x80FFFFFF.
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(s);
    t.mask = upload(s);
    SDL_FreeSurface(s);
    t.maskFailed = t.mask == nullptr;
    return t.mask;
}

// The needed sizes are device pixels for the whole image. A 100 by 50 document drawn at 200 by 100
// gets scale 2 * 1.25 = 2.5 and a 250 by 125 raster, which then serves up to that size. Drawing
// smaller keeps the larger raster.
bool SdlRenderer::ensureRaster(Texture& t, float neededWidth, float neededHeight) {
    if (t.kind != Texture::Kind::Svg || t.width <= 0 || t.height <= 0) return false;
    if (neededWidth <= static_cast<float>(t.rasterWidth) + 0.5f && neededHeight <= static_cast<float>(t.rasterHeight) + 0.5f) {
        return false;
    }
    // Grow with some headroom so a slow zoom does not rasterise every frame.
    float scale = std::max(neededWidth / static_cast<float>(t.width), neededHeight / static_cast<float>(t.height)) * 1.25f;
    // The longer side is held to kMaxRasterSize, which keeps the proportions: a 100 by 50 document
    // stops at scale 40.96.
    scale = std::min(scale, static_cast<float>(kMaxRasterSize) / static_cast<float>(std::max(t.width, t.height)));
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(t.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(t.height) * scale)));
    if (w <= t.rasterWidth && h <= t.rasterHeight) return false; // at the cap already
    return rasterise(t, w, h);
}

// Finds or renders a string. The returned pointer survives growth of the map, since unordered_map
// does not move its elements, but not evictText. A failed rendering is not stored and gives
// nullptr.
const SdlRenderer::TextEntry* SdlRenderer::textTexture(std::string_view utf8, FontHandle font, FontStyle style,
                                                       int pixelSize) {
    TextKeyView view{utf8, font.id, style, pixelSize};
    if (auto it = textCache_->map.find(view); it != textCache_->map.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    SDL_Surface* s = text_.render(utf8, font, style, pixelSize);
    if (!s) return nullptr;
    TextEntry entry;
    entry.texture = upload(s);
    entry.width = s->w;
    entry.height = s->h;
    entry.lastFrame = frame_;
    SDL_FreeSurface(s);
    if (!entry.texture) return nullptr;
    auto [it, inserted] = textCache_->map.emplace(TextKey{std::string(utf8), font.id, style, pixelSize}, entry);
    return &it->second;
}

void SdlRenderer::evictText() {
    auto& map = textCache_->map;
    for (auto it = map.begin(); it != map.end();) {
        // render calls this every 60 frames. Text last drawn in frame 10 has age 290 at frame 300
        // and stays; at frame 360 its age is 350 and it goes.
        if (frame_ - it->second.lastFrame > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::flush() {
    // With nothing to draw batchTexture_ is left alone, as it may name a texture that rasterise or
    // releaseTexture has since destroyed.
    if (geometry_.indices.empty()) {
        geometry_.clear();
        return;
    }
    const SDL_BlendMode mode = sdlBlend(batchBlend_);
    // SDL keeps the blend mode on the texture, or on the renderer for untextured triangles, so it
    // is set again for every batch.
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(geometry_.vertices.data()),
                       static_cast<int>(geometry_.vertices.size()), geometry_.indices.data(),
                       static_cast<int>(geometry_.indices.size()));
    ++stats_.drawCalls;
    stats_.vertices += static_cast<uint32_t>(geometry_.vertices.size());
    geometry_.clear();
}

// Must be called before a command adds its triangles, since it may flush geometry_. batchOpen_
// keeps a new pass from matching the texture and blend left over from the last one.
void SdlRenderer::setBatch(SDL_Texture* texture, BlendMode blend) {
    if (batchOpen_ && texture == batchTexture_ && blend == batchBlend_) return;
    flush();
    batchOpen_ = true;
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void SdlRenderer::render(DrawList& list) {
    list.sort();
    ++frame_;
    const uint32_t frames = stats_.frames + 1;
    stats_ = RenderStats{};
    stats_.frames = frames;
    stats_.commands = static_cast<uint32_t>(list.size());
    stats_.passes = static_cast<uint32_t>(list.passes().size());
    geometry_.clear();

    const auto sorted = list.sorted();
    const auto commands = list.commands();
    const auto passes = list.passes();
    size_t cursor = 0;
    // Targets in the order they began, then the screen: the order the sort put them in.
    for (size_t step = 0; step < passes.size(); ++step) {
        // Pass 0 comes last: with three passes the order is 1, 2, 0, so targets are filled before
        // the screen samples them.
        const size_t p = step + 1 < passes.size() ? step + 1 : 0;
        const DrawPass& pass = passes[p];
        SDL_Texture* target = nullptr;
        int w = 0, h = 0;
        bool usable = true;
        if (pass.target) {
            Texture* t = get(pass.target);
            usable = t && t->kind == Texture::Kind::Target && t->texture;
            if (usable) {
                target = t->texture;
                w = t->width;
                h = t->height;
            }
        }
        if (usable) {
            SDL_SetRenderTarget(renderer_, target);
            // The software renderer reports the current target's size as its output: ask once on the screen.
            if (!target) SDL_GetRendererOutputSize(renderer_, &w, &h);
            const Color& cc = pass.camera.clearColor;
            SDL_SetRenderDrawColor(renderer_, ToByte(cc.r), ToByte(cc.g), ToByte(cc.b), ToByte(cc.a));
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderClear(renderer_);
        } else {
            Debug::LogWarning("A render pass draws into a texture that is not a render target; skipped");
        }
        Camera camera = pass.camera;
        camera.setViewport(w, h);
        batchOpen_ = false;
        const Affine2 worldToDevice = Geometry::ToDevice(Space::World, camera, h);
        const Affine2 screenToDevice = Geometry::ToDevice(Space::Screen, camera, h);

        // cursor runs on across passes, relying on the sort to group commands in this same order.
        // Commands of an unusable pass are still stepped over; left in place they would block
        // every pass after it.
        for (; cursor < sorted.size() && commands[sorted[cursor]].pass == p; ++cursor) {
            if (!usable) continue;
            const DrawCommand& c = commands[sorted[cursor]];
            const Affine2& toDevice = c.space == Space::World ? worldToDevice : screenToDevice;
            drawCommand(list, c, toDevice, w, h);
        }
        // Must come before the next SDL_SetRenderTarget, because triangles land in whichever
        // target is current.
        flush();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    batchOpen_ = false;
    if (frame_ % 60 == 0) evictText();
}

// Chooses texture, colour and size, lets setBatch flush if needed, then appends triangles and cuts
// them. The texture must be settled first, because rasterise may flush the batch and replace the
// texture.
void SdlRenderer::drawCommand(const DrawList& list, const DrawCommand& c, const Affine2& toDevice, int targetWidth,
                              int targetHeight) {
    SDL_Texture* texture = nullptr;
    Color color = c.tint;
    Vector2 size = c.size;
    switch (c.kind) {
    case DrawKind::Quad:
    case DrawKind::Fill: {
        if (c.kind == DrawKind::Quad) {
            ++stats_.quads;
        } else {
            ++stats_.fills;
        }
        Texture* t = get(c.texture);
        if (!t && c.texture) return; // a released or unknown texture draws nothing
        if (t) {
            if (t->kind == Texture::Kind::Svg) {
                const Affine2 m = toDevice * c.transform;
                // Device pixels needed for the whole image: 100 pixels showing a quarter of its
                // width (uv.width 0.25) ask for 400. The lower bound on uv avoids a division by
                // zero.
                const float uw = std::max(std::fabs(c.uv.width), 1e-4f), uh = std::max(std::fabs(c.uv.height), 1e-4f);
                ensureRaster(*t, std::hypot(m.a, m.b) * std::fabs(c.size.x) / uw,
                             std::hypot(m.c, m.d) * std::fabs(c.size.y) / uh);
            }
            texture = c.look == Look::Normal ? t->texture : maskOf(*t);
            if (!texture) texture = t->texture;
        }
        // A silhouette is the white mask tinted by its colour; without a mask the sprite shows as it is.
        if (c.look != Look::Normal && (!t || texture != t->texture)) {
            // The tint's alpha still counts, so a fading sprite fades its silhouette: 0.5 * 0.5
            // gives 0.25.
            color = {c.silhouette.r, c.silhouette.g, c.silhouette.b, c.silhouette.a * c.tint.a};
        }
        break;
    }
    case DrawKind::Line:
        ++stats_.lines;
        break;
    case DrawKind::Text: {
        ++stats_.texts;
        const float scale = Geometry::Scale(toDevice * c.transform);
        // Text is rendered at the pixel size it appears at: size 16 under scale 1.5 asks for 24
        // pixels. Beyond kMaxPixelSize the largest rendering is stretched.
        const int px = std::min(static_cast<int>(std::lround(c.textSize * scale)), SdlText::kMaxPixelSize);
        if (px < 1) return; // too small to see
        const TextEntry* e = textTexture(list.text(c), c.font, c.fontStyle, px);
        if (!e) return;
        texture = e->texture;
        // Turns the texture's pixels back into units, as the transform scales them again: 16 / 24
        // makes a 90 pixel wide texture 60 units.
        const float unitsPerPixel = c.textSize / static_cast<float>(px);
        size = {static_cast<float>(e->width) * unitsPerPixel, static_cast<float>(e->height) * unitsPerPixel};
        break;
    }
    }

    setBatch(texture, c.blend);
    // The batch is open now, so what is added after these marks is this command's alone.
    const size_t firstVertex = geometry_.vertices.size(), firstIndex = geometry_.indices.size();
    switch (c.kind) {
    case DrawKind::Quad:
        geometry_.quad(toDevice, c.transform, c.size, c.pivot, c.uv, c.flipX, c.flipY, color);
        break;
    case DrawKind::Fill:
        geometry_.fill(toDevice, c, color);
        break;
    case DrawKind::Line:
        geometry_.line(toDevice, list.points(c), c.loop);
        break;
    case DrawKind::Text:
        geometry_.quad(toDevice, c.transform, size, c.pivot, {0, 0, 1, 1}, false, false, color);
        break;
    }
    // Triangles reaching far past the target are cut to it as well: SDL's software rasteriser allocates
    // a scratch surface as large as each blended triangle, which for a sprite zoomed far past the screen
    // would be gigabytes.
    const Rect target{-2.0f, -2.0f, static_cast<float>(targetWidth) + 4.0f, static_cast<float>(targetHeight) + 4.0f};
    bool outside = false;
    for (size_t v = firstVertex; v < geometry_.vertices.size() && !outside; ++v) {
        const Vector2 p = geometry_.vertices[v].position;
        // Written as a negated inside test, so a NaN coordinate counts as outside too. A target
        // 800 wide allows x from -2 to 802.
        outside = !(p.x >= target.x && p.y >= target.y && p.x <= target.x + target.width && p.y <= target.y + target.height);
    }
    const Rect* clip = list.clip(c);
    if (clip || outside) {
        // A clip larger than the target is cut down to it too. The two marks leave the earlier
        // commands of the batch uncut.
        const Rect device = clip ? Intersect(Geometry::ClipToDevice(*clip, targetHeight), target) : target;
        geometry_.clip(device, firstVertex, firstIndex);
    }
}

} // namespace engine
