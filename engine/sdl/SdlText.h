#pragma once

#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One face of a font file. A colour-bitmap face (Noto Color Emoji) has a single fixed strike: it is
// rendered at that strike and scaled to the line.
struct FontFace {
    std::string path;
    int faceIndex = 0;
    bool colorBitmap = false;
};

// The faces tried in order for each style; the first face of a style sets the line's metrics.
struct FontChain {
    std::array<std::vector<FontFace>, kFontStyleCount> styles;

    // Which face of Noto Sans CJK to take: its Japanese or its simplified Chinese forms of the shared characters.
    enum class CjkForms { Japanese, SimplifiedChinese };
    // Noto Sans for Latin, Cyrillic and Greek, Noto Sans CJK for Japanese and Chinese, Noto Color Emoji.
    static FontChain Noto(CjkForms forms = CjkForms::Japanese);
};

// Text with SDL2_ttf over font chains: each string is split into runs by the first face that has each
// character, and measured and rendered run by run. Sizes are pixels per em.
class SdlText : public TextMeasurer {
public:
    // Measurements are taken at this size and scaled, so layouts in any unit get the same proportions.
    static constexpr int kReferenceSize = 64;
    static constexpr int kMaxPixelSize = 512;

    SdlText(); // the default chain is FontChain::Noto()
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // False when SDL2_ttf could not start or the default chain's first face cannot be opened.
    bool ok() const { return ok_; }

    FontHandle addChain(const FontChain& chain);
    void setChain(FontHandle font, const FontChain& chain);

    float lineHeight(FontHandle font, FontStyle style, float size) override;
    float ascent(FontHandle font, FontStyle style, float size) override;
    float advance(std::string_view utf8, FontHandle font, FontStyle style, float size) override;

    // The text as white, straight-alpha ARGB8888 pixels on one line (advance x line height) at an integer
    // pixel size; null for empty text or when no face opens. The caller frees the surface.
    SDL_Surface* render(std::string_view utf8, FontHandle font, FontStyle style, int pixelSize);

private:
    struct FileData;
    struct Face;
    struct OpenFont;
    class Coverage;

    struct Chain {
        std::array<std::vector<int>, kFontStyleCount> faces; // indices into faces_
    };

    const std::vector<int>& facesOf(FontHandle font, FontStyle style) const;
    // The face at a pixel size, opened on first use; null when it cannot be opened.
    TTF_Font* font(int face, int pixelSize);
    int faceIndexFor(const FontFace& f);
    // Fills runs_ with the string's runs over one style's faces.
    void split(std::string_view utf8, const std::vector<int>& faces);

    bool ok_ = false;
    bool ttfStarted_ = false;
    std::vector<std::unique_ptr<FileData>> files_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<Chain> chains_;
    std::unordered_map<uint64_t, TTF_Font*> open_;
    std::vector<FontRun> runs_;
    std::string runText_;
};

} // namespace engine
