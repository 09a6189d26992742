/*
 * Measures and renders UTF-8 strings that may need several font faces. A font handle picks a chain
 * and a style picks its faces; split cuts the text into runs by face, and advance and render both
 * walk those runs. Font files are read once into files_, and each face and size is opened once
 * into open_. Measuring happens at kReferenceSize and is scaled, while render opens scalable faces
 * at the pixel size asked. runs_ and runText_ are shared scratch buffers, overwritten by later
 * calls.
 */
#include "engine/sdl/SdlText.h"

#include "engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr const char* kNotoDir = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjkDir = "/usr/share/fonts/opentype/noto/";

// Straight-alpha "over" of one ARGB8888 surface onto another at (x, y), clipped to the destination.
void compositeOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const uint32_t sp = s[sx];
            const uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            const uint32_t dp = d[dx];
            const uint32_t da = dp >> 24;
            // An opaque source, or an empty destination, needs no mixing. Fully transparent source
            // pixels were skipped above.
            if (sa == 255 || da == 0) {
                d[dx] = sp;
                continue;
            }
            // out = s + d (1 - sa), in premultiplied terms, back to straight alpha.
            const uint32_t keep = da * (255 - sa) / 255;
            // oa is at least 1 because sa is, so the division below is defined. With sa 128 over
            // an opaque pixel keep is 127 and oa 255; white over black gives 255 * 128 / 255 =
            // 128.
            const uint32_t oa = sa + keep;
            auto channel = [&](int shift) {
                uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * keep) / oa) << shift;
            };
            d[dx] = oa << 24 | channel(16) | channel(8) | channel(0);
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

// Face in the high half, size in the low: face 3 at size 48 is 0x300000030. Size 0 stands for a
// colour bitmap face.
uint64_t openKey(int face, int size) { return static_cast<uint64_t>(face) << 32 | static_cast<uint32_t>(size); }
} // namespace

FontChain FontChain::Noto(CjkForms forms) {
    const std::string latin = kNotoDir;
    const std::string cjk = kNotoCjkDir;
    // Face 0 of the CJK collections is Japanese, face 2 simplified Chinese.
    const int cjkFace = forms == CjkForms::Japanese ? 0 : 2;
    const FontFace emoji{latin + "NotoColorEmoji.ttf", 0, true};
    FontChain c;
    // Order matters: the first face is the primary that line height and ascent are taken from.
    // Italic styles use the same CJK files as the upright ones.
    c.styles[static_cast<int>(FontStyle::Regular)] = {
        {latin + "NotoSans-Regular.ttf", 0, false}, {cjk + "NotoSansCJK-Regular.ttc", cjkFace, false}, emoji};
    c.styles[static_cast<int>(FontStyle::Bold)] = {
        {latin + "NotoSans-Bold.ttf", 0, false}, {cjk + "NotoSansCJK-Bold.ttc", cjkFace, false}, emoji};
    c.styles[static_cast<int>(FontStyle::Italic)] = {
        {latin + "NotoSans-Italic.ttf", 0, false}, {cjk + "NotoSansCJK-Regular.ttc", cjkFace, false}, emoji};
    c.styles[static_cast<int>(FontStyle::BoldItalic)] = {
        {latin + "NotoSans-BoldItalic.ttf", 0, false}, {cjk + "NotoSansCJK-Bold.ttc", cjkFace, false}, emoji};
    return c;
}

// One font file, shared by its faces. The bytes must outlive every font opened from them, as
// SDL_ttf goes on reading from memory.
struct SdlText::FileData {
    std::string path;
    std::vector<uint8_t> bytes;
    bool tried = false;
    bool failed = false;
};

struct SdlText::Face {
    FontFace desc;
    int file = 0;
};

// Glyph coverage of one style's faces, read from the faces at the reference size.
class SdlText::Coverage : public GlyphCoverage {
public:
    // Keeps references to both arguments, so it must not outlive them; split uses one for a single
    // call.
    Coverage(SdlText& text, const std::vector<int>& faces) : text_(text), faces_(faces) {}
    int fontCount() const override { return static_cast<int>(faces_.size()); }
    bool hasGlyph(int font, char32_t cp) const override {
        const int face = faces_[static_cast<size_t>(font)];
        // The emoji face also has ASCII digits, '#', '*' and space for keycaps; plain text never wants them.
        if (text_.faces_[static_cast<size_t>(face)]->desc.colorBitmap && cp < 0x80) return false;
        TTF_Font* f = text_.font(face, kReferenceSize);
        return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
    }

private:
    SdlText& text_;
    const std::vector<int>& faces_;
};

SdlText::SdlText() {
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    // The first chain gets id 0, which facesOf also uses for unknown handles. ok_ then records
    // whether its regular primary face opens.
    addChain(FontChain::Noto());
    const auto& regular = facesOf(FontHandle{}, FontStyle::Regular);
    ok_ = !regular.empty() && font(regular[0], kReferenceSize) != nullptr;
    runs_.reserve(16);
    runText_.reserve(256);
}

SdlText::~SdlText() {
    // Fonts are closed before SDL_ttf quits and before files_ frees the bytes they read from.
    for (auto& [key, f] : open_) TTF_CloseFont(f);
    open_.clear();
    if (ttfStarted_) TTF_Quit();
}

// Returns the index of an equal face or adds one. Entries are not removed, so indices kept in
// chains and in the keys of open_ stay valid. Two faces of one collection share its file entry and
// a single read.
int SdlText::faceIndexFor(const FontFace& f) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        const FontFace& d = faces_[i]->desc;
        if (d.path == f.path && d.faceIndex == f.faceIndex && d.colorBitmap == f.colorBitmap) return static_cast<int>(i);
    }
    int file = -1;
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i]->path == f.path) file = static_cast<int>(i);
    }
    if (file < 0) {
        files_.push_back(std::make_unique<FileData>());
        files_.back()->path = f.path;
        file = static_cast<int>(files_.size()) - 1;
    }
    faces_.push_back(std::make_unique<Face>(Face{f, file}));
    return static_cast<int>(faces_.size()) - 1;
}

FontHandle SdlText::addChain(const FontChain& chain) {
    chains_.emplace_back();
    FontHandle h{static_cast<uint16_t>(chains_.size() - 1)};
    setChain(h, chain);
    return h;
}

void SdlText::setChain(FontHandle font, const FontChain& chain) {
    if (font.id >= chains_.size()) return;
    Chain& c = chains_[font.id];
    for (int s = 0; s < kFontStyleCount; ++s) {
        c.faces[static_cast<size_t>(s)].clear();
        for (const FontFace& f : chain.styles[static_cast<size_t>(s)]) c.faces[static_cast<size_t>(s)].push_back(faceIndexFor(f));
    }
}

const std::vector<int>& SdlText::facesOf(FontHandle font, FontStyle style) const {
    const Chain& c = chains_[font.id < chains_.size() ? font.id : 0];
    const auto& faces = c.faces[static_cast<size_t>(style)];
    // A chain without that style falls back to its regular faces.
    return faces.empty() ? c.faces[static_cast<size_t>(FontStyle::Regular)] : faces;
}

TTF_Font* SdlText::font(int face, int pixelSize) {
    const Face& f = *faces_[static_cast<size_t>(face)];
    // A colour-bitmap face has one strike whatever size is asked; one opening serves every size.
    const int size = f.desc.colorBitmap ? 0 : std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = openKey(face, size);
    // A null entry is a remembered failure and is returned as such.
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    FileData& file = *files_[static_cast<size_t>(f.file)];
    // tried is set before reading, so a file is read once whether or not that succeeds, and a
    // short read counts as a failure.
    if (!file.tried) {
        file.tried = true;
        SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb");
        Sint64 length = rw ? SDL_RWsize(rw) : -1;
        if (length > 0) {
            file.bytes.resize(static_cast<size_t>(length));
            file.failed = SDL_RWread(rw, file.bytes.data(), 1, file.bytes.size()) != file.bytes.size();
        } else {
            file.failed = true;
        }
        if (rw) SDL_RWclose(rw);
        if (file.failed) {
            file.bytes.clear();
            Debug::LogError("Cannot read font \"" + file.path + "\"");
        }
    }
    TTF_Font* opened = nullptr;
    if (!file.failed) {
        SDL_RWops* mem = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        // The 1 gives the stream to SDL_ttf, which closes it with the font; the bytes themselves
        // stay in file.
        opened = TTF_OpenFontIndexRW(mem, 1, size ? size : 109, f.desc.faceIndex);
        if (!opened) Debug::LogError("Cannot open font \"" + file.path + "\": " + TTF_GetError());
    }
    // A failure is remembered too, so a missing font costs one log line, not one per frame.
    open_.emplace(key, opened);
    return opened;
}

void SdlText::split(std::string_view utf8, const std::vector<int>& faces) {
    // runs_ is overwritten here, so callers must finish with it before splitting again.
    Coverage coverage(*this, faces);
    SplitFontRuns(utf8, coverage, runs_);
}

// Measured at kReferenceSize and scaled, so half that size gives half the height instead of a
// separately rounded metric. Without a usable font, size 16 gives 20.
float SdlText::lineHeight(FontHandle fontHandle, FontStyle style, float size) {
    const auto& faces = facesOf(fontHandle, style);
    TTF_Font* primary = faces.empty() ? nullptr : font(faces[0], kReferenceSize);
    if (!primary) return size * 1.25f;
    return static_cast<float>(TTF_FontLineSkip(primary)) * size / kReferenceSize;
}

float SdlText::ascent(FontHandle fontHandle, FontStyle style, float size) {
    const auto& faces = facesOf(fontHandle, style);
    TTF_Font* primary = faces.empty() ? nullptr : font(faces[0], kReferenceSize);
    if (!primary) return size;
    return static_cast<float>(TTF_FontAscent(primary)) * size / kReferenceSize;
}

namespace {
// The run's text without the attaching characters its face lacks (SDL_ttf would draw them as boxes).
void runText(std::string_view utf8, const FontRun& run, TTF_Font* f, std::string& out) {
    out.clear();
    std::string_view part = utf8.substr(run.begin, run.end - run.begin);
    for (size_t i = 0; i < part.size();) {
        size_t start = i;
        char32_t cp = DecodeUtf8(part, i);
        // i has moved past the character already, so skipping it cannot stall the loop.
        if (IsAttachingCodepoint(cp) && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) continue;
        if (cp == 0xFFFD) {
            out += "\xEF\xBF\xBD"; // malformed bytes become the replacement character, valid for SDL_ttf
            continue;
        }
        out.append(part.substr(start, i - start));
    }
}
} // namespace

float SdlText::advance(std::string_view utf8, FontHandle fontHandle, FontStyle style, float size) {
    if (utf8.empty()) return 0.0f;
    const auto& faces = facesOf(fontHandle, style);
    TTF_Font* primary = faces.empty() ? nullptr : font(faces[0], kReferenceSize);
    if (!primary) return FixedTextMeasurer().advance(utf8, fontHandle, style, size);
    split(utf8, faces);
    float width = 0.0f;
    for (const FontRun& run : runs_) {
        const int face = faces[static_cast<size_t>(run.font)];
        TTF_Font* f = font(face, kReferenceSize);
        if (!f) continue;
        runText(utf8, run, f, runText_);
        int w = 0, h = 0;
        if (runText_.empty() || TTF_SizeUTF8(f, runText_.c_str(), &w, &h) != 0) continue;
        // A colour bitmap face comes in one size and is scaled to the primary's height, as render
        // does, so that measured and drawn widths stay in step: heights 64 and 128 turn a 136
        // pixel run into 68.
        float scale = faces_[static_cast<size_t>(face)]->desc.colorBitmap
                          ? static_cast<float>(TTF_FontHeight(primary)) / static_cast<float>(TTF_FontHeight(f))
                          : 1.0f;
        width += static_cast<float>(w) * scale;
    }
    return width * size / kReferenceSize;
}

// Returns a new ARGB8888 surface that the caller frees, or nullptr when the text is empty, no
// primary font opens or nothing has width. Text is drawn white so that the vertex colour can tint
// it.
SDL_Surface* SdlText::render(std::string_view utf8, FontHandle fontHandle, FontStyle style, int pixelSize) {
    if (utf8.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto& faces = facesOf(fontHandle, style);
    TTF_Font* primary = faces.empty() ? nullptr : font(faces[0], pixelSize);
    if (!primary) return nullptr;
    split(utf8, faces);

    struct Piece {
        SDL_Surface* surface;
        int x, y;
    };
    // At most a handful of runs in a label; a fixed array keeps rendering free of allocations here.
    constexpr size_t kMaxPieces = 64;
    Piece pieces[kMaxPieces];
    size_t count = 0;
    const int primaryAscent = TTF_FontAscent(primary);
    // The primary face alone sets the height, so a label does not change height with the scripts
    // in it.
    const int height = std::max(TTF_FontLineSkip(primary), TTF_FontHeight(primary));
    int pen = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (const FontRun& run : runs_) {
        // Runs past the 64th piece are left out.
        if (count == kMaxPieces) break;
        const int face = faces[static_cast<size_t>(run.font)];
        const bool bitmap = faces_[static_cast<size_t>(face)]->desc.colorBitmap;
        TTF_Font* f = font(face, pixelSize);
        if (!f) continue;
        runText(utf8, run, f, runText_);
        int w = 0, h = 0;
        if (runText_.empty() || TTF_SizeUTF8(f, runText_.c_str(), &w, &h) != 0) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, runText_.c_str(), white);
        if (!s) continue;
        int ascentHere = TTF_FontAscent(f);
        if (bitmap) {
            // The emoji strike is 128 pixels tall; bring it to this line's height.
            const float scale = static_cast<float>(TTF_FontHeight(primary)) / static_cast<float>(TTF_FontHeight(f));
            const int sw = std::max(1, static_cast<int>(std::lround(s->w * scale)));
            const int sh = std::max(1, static_cast<int>(std::lround(s->h * scale)));
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
            if (scaled) {
                SDL_SoftStretchLinear(s, nullptr, scaled, nullptr);
                SDL_FreeSurface(s);
                s = scaled;
            }
            w = static_cast<int>(std::lround(w * scale));
            // Advance and ascent follow the scaled picture, or the pen and baseline would be those
            // of the full strike.
            ascentHere = static_cast<int>(std::lround(ascentHere * scale));
        }
        // Baselines are lined up: ascent 30 beside a primary ascent of 40 starts 10 pixels down. A
        // taller face gets a negative y, and compositeOver cuts off the rows above the surface.
        pieces[count++] = {s, pen, primaryAscent - ascentHere};
        pen += w;
    }
    SDL_Surface* out = nullptr;
    if (pen > 0 && count > 0) {
        // As wide as the summed advances; pixels that overhang the last one are clipped.
        out = SDL_CreateRGBSurfaceWithFormat(0, pen, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) {
            // Starts fully transparent, so the first piece over a pixel is copied unmixed.
            SDL_FillRect(out, nullptr, 0);
            for (size_t i = 0; i < count; ++i) compositeOver(pieces[i].surface, out, pieces[i].x, pieces[i].y);
        }
    }
    // The pieces are freed even when no output surface could be made.
    for (size_t i = 0; i < count; ++i) SDL_FreeSurface(pieces[i].surface);
    return out;
}

} // namespace engine
