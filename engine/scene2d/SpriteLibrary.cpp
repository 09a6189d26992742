/*
 * Maps picture names to small ids and makes their textures on demand. LoadManifest and Register
 * fill in entries, Find looks a name up or adds a missing one, and Texture loads, builds or
 * substitutes the picture the first time the current renderer is asked for it. They share one
 * Library, whose textures belong to one renderer at a time; that renderer is known by its address,
 * so ForgetTextures must run before the address can be reused.
 */
#include "engine/scene2d/SpriteLibrary.h"

#include "engine/Debug.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>

namespace engine {

namespace {

enum class Builtin : uint8_t { None, White, Particle };

struct Entry {
    std::string name;
    std::string path;
    // In pixels; stays zero until the texture is loaded when the manifest gives none.
    Vector2 size;
    std::array<float, 4> slice{0, 0, 0, 0};
    Builtin builtin = Builtin::None;
    bool missing = true;      // no picture behind the name (yet)
    bool reported = false;    // the miss has been written to the log
    bool loadTried = false;   // a texture was asked of the bound renderer
    TextureHandle texture;
};

constexpr Vector2 kPlaceholderSize{64.0f, 64.0f};

// A Sprite's id is an index into entries, which grow but do not shrink or change order until
// Clear, so ids stay valid.
struct Library {
    std::vector<Entry> entries;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, int32_t, std::less<>> byName;
    Renderer* bound = nullptr;
    TextureHandle placeholder;
    int32_t reported = 0;
    // Path returns a reference, so its empty answer needs a string that outlives the call.
    std::string empty;

    Library() { addBuiltins(); }

    void addBuiltins() {
        add(SpriteLibrary::kWhite, {}, {4.0f, 4.0f}, Builtin::White);
        add(SpriteLibrary::kParticle, {}, {32.0f, 32.0f}, Builtin::Particle);
        const int32_t p = add(SpriteLibrary::kPlaceholder, {}, kPlaceholderSize, Builtin::None);
        // Drawing the placeholder on purpose is not a miss to log.
        entries[static_cast<size_t>(p)].reported = true;
    }

    // Overwrites the entry of a known name under its old id, so a Sprite found before the manifest
    // was read shows the real picture afterwards. The reported flag stays, which keeps a name to
    // one log line.
    int32_t add(std::string_view name, std::string path, Vector2 size, Builtin builtin) {
        auto it = byName.find(name);
        int32_t id;
        if (it == byName.end()) {
            id = static_cast<int32_t>(entries.size());
            entries.emplace_back().name = std::string(name);
            byName.emplace(std::string(name), id);
        } else {
            id = it->second;
        }
        // Taken only after emplace_back, which may move the entries.
        Entry& e = entries[static_cast<size_t>(id)];
        e.path = std::move(path);
        e.size = size;
        e.builtin = builtin;
        e.missing = builtin == Builtin::None && e.path.empty();
        e.loadTried = false;
        e.texture = {};
        return id;
    }

    Entry* get(Sprite s) {
        return s.id >= 0 && static_cast<size_t>(s.id) < entries.size() ? &entries[static_cast<size_t>(s.id)] : nullptr;
    }

    void report(Entry& e, const std::string& why) {
        if (e.reported) return;
        e.reported = true;
        ++reported;
        Debug::LogError(why);
    }
};

Library& lib() {
    static Library l;
    return l;
}

// A checkered magenta square: nobody mistakes it for real art.
TextureHandle makePlaceholder(Renderer& r) {
    constexpr int n = 16;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            // Squares of 4 pixels: x = 5, y = 0 gives 1 + 0, odd, so dark.
            bool on = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = on ? 255 : 40;
            p[1] = 0;
            p[2] = on ? 255 : 40;
            p[3] = 255;
        }
    return r.createTexture(n, n, px);
}

TextureHandle makeBuiltin(Renderer& r, Builtin kind) {
    if (kind == Builtin::White) {
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        return r.createTexture(4, 4, px);
    }
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped into -1..1: x = 0 gives 0.5 / 16 - 1 = -0.96875.
            float dx = (static_cast<float>(x) + 0.5f) / (n * 0.5f) - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / (n * 0.5f) - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // Alpha goes with the square of the distance left to the rim: 63 at d = 0.5, and 0
            // from the rim outwards.
            p[3] = d < 1.0f ? static_cast<uint8_t>(255.0f * (1.0f - d) * (1.0f - d)) : 0;
        }
    return r.createTexture(n, n, px);
}

} // namespace

float SpriteLibrary::pixelsPerUnit_ = SpriteLibrary::kDefaultPixelsPerUnit;

bool SpriteLibrary::LoadManifest(const std::string& manifestPath, const std::string& contentRoot) {
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot read the art manifest \"" + manifestPath + "\"");
        return false;
    }
    // With exceptions off, bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("images") || !doc["images"].is_object()) {
        Debug::LogError("The art manifest \"" + manifestPath + "\" has no \"images\" object");
        return false;
    }
    std::string root = contentRoot;
    if (!root.empty() && root.back() != '/') root += '/';
    for (const auto& [name, info] : doc["images"].items()) {
        if (!info.is_object() || !info.contains("path") || !info["path"].is_string()) {
            Debug::LogError("The art manifest \"" + manifestPath + "\" gives no path for \"" + name + "\"");
            // One bad entry does not stop the others, and the result is still true.
            continue;
        }
        const std::string rel = info["path"].get<std::string>();
        Vector2 size{0.0f, 0.0f};
        if (info.contains("size") && info["size"].is_array() && info["size"].size() == 2 &&
            info["size"][0].is_number() && info["size"][1].is_number())
            size = {info["size"][0].get<float>(), info["size"][1].get<float>()};
        std::array<float, 4> slice{0, 0, 0, 0};
        if (info.contains("slice") && info["slice"].is_array() && info["slice"].size() == 4)
            for (size_t i = 0; i < 4; ++i)
                if (info["slice"][i].is_number()) slice[i] = info["slice"][i].get<float>();
        Register(name, root + rel, size, slice);
    }
    return true;
}

Sprite SpriteLibrary::Register(std::string_view name, std::string path, Vector2 pixelSize,
                               std::array<float, 4> slice) {
    Library& l = lib();
    int32_t id = l.add(name, std::move(path), pixelSize, Builtin::None);
    l.entries[static_cast<size_t>(id)].slice = slice;
    return Sprite{id};
}

Sprite SpriteLibrary::Find(std::string_view name) {
    Library& l = lib();
    if (auto it = l.byName.find(name); it != l.byName.end()) return Sprite{it->second};
    // The name gets an entry at once, so the caller has a usable id, later lookups stay quiet and
    // a later Register can fill it in.
    int32_t id = l.add(name, {}, kPlaceholderSize, Builtin::None);
    l.report(l.entries[static_cast<size_t>(id)],
             "Missing picture \"" + std::string(name) + "\": drawn as a placeholder");
    return Sprite{id};
}

bool SpriteLibrary::Contains(std::string_view name) {
    Library& l = lib();
    auto it = l.byName.find(name);
    // An entry that Find made for an unknown name does not count; a file counts until loading it
    // fails.
    return it != l.byName.end() && !l.entries[static_cast<size_t>(it->second)].missing;
}

bool SpriteLibrary::IsMissing(Sprite s) {
    Entry* e = lib().get(s);
    return e && e->missing;
}

std::string_view SpriteLibrary::Name(Sprite s) {
    Entry* e = lib().get(s);
    return e ? std::string_view(e->name) : std::string_view{};
}

const std::string& SpriteLibrary::Path(Sprite s) {
    Entry* e = lib().get(s);
    return e ? e->path : lib().empty;
}

Vector2 SpriteLibrary::PixelSize(Sprite s) {
    Entry* e = lib().get(s);
    if (!e) return {};
    if (e->missing) return kPlaceholderSize;
    return e->size;
}

std::array<float, 4> SpriteLibrary::Slice(Sprite s) {
    Entry* e = lib().get(s);
    return e ? e->slice : std::array<float, 4>{0, 0, 0, 0};
}

// At 32 pixels per unit, 64 pixels are 2 units.
Vector2 SpriteLibrary::WorldSize(Sprite s) { return PixelSize(s) / pixelsPerUnit_; }

void SpriteLibrary::setPixelsPerUnit(float ppu) {
    // WorldSize divides by this value; the negated test catches NaN as well.
    if (!(ppu > 0.0f) || std::isinf(ppu)) {
        Debug::LogError("SpriteLibrary: pixels per unit must be positive");
        return;
    }
    pixelsPerUnit_ = ppu;
}

TextureHandle SpriteLibrary::Texture(Sprite s, Renderer& renderer) {
    Library& l = lib();
    Entry* e = l.get(s);
    if (!e) return {};
    // Handles made by another renderer mean nothing to this one, so all are dropped first.
    if (l.bound != &renderer) {
        ForgetTextures();
        l.bound = &renderer;
    }
    if (!e->loadTried) {
        // Set before the attempt, so a failed load is not repeated each frame.
        e->loadTried = true;
        if (e->builtin != Builtin::None) {
            e->texture = makeBuiltin(renderer, e->builtin);
        } else if (!e->missing) {
            e->texture = renderer.loadTexture(e->path);
            if (!e->texture) {
                // ForgetTextures leaves this set, so the file is not tried again until the name is
                // registered anew.
                e->missing = true;
                e->size = kPlaceholderSize;
                l.report(*e, "Picture \"" + e->name + "\" could not be loaded from \"" + e->path +
                                 "\": drawn as a placeholder");
            } else if (e->size.x <= 0.0f || e->size.y <= 0.0f) {
                // No usable size was registered, so the picture's own is taken.
                e->size = renderer.textureSize(e->texture);
            }
        } else {
            l.report(*e, "Missing picture \"" + e->name + "\": drawn as a placeholder");
        }
    }
    if (e->texture) return e->texture;
    if (!l.placeholder) l.placeholder = makePlaceholder(renderer);
    return l.placeholder;
}

// Drops the handles without calling the renderer, so it does not matter whether that still exists.
// Sizes and known misses stay.
void SpriteLibrary::ForgetTextures() {
    Library& l = lib();
    for (Entry& e : l.entries) {
        e.loadTried = false;
        e.texture = {};
    }
    l.placeholder = {};
    l.bound = nullptr;
}

// Sprites handed out earlier no longer hold: their ids may be out of range or name another
// picture. The built-ins go back in first and get the same ids as before.
void SpriteLibrary::Clear() {
    Library& l = lib();
    l.entries.clear();
    l.byName.clear();
    l.bound = nullptr;
    l.placeholder = {};
    l.reported = 0;
    l.addBuiltins();
    pixelsPerUnit_ = kDefaultPixelsPerUnit;
}

int32_t SpriteLibrary::count() { return static_cast<int32_t>(lib().entries.size()); }

int32_t SpriteLibrary::reportedMissing() { return lib().reported; }

} // namespace engine
