#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Reads one codepoint at `pos` and moves past it; malformed bytes read as U+FFFD, one byte at a time.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// East Asian wide characters and emoji: they take a full em in a fixed-pitch layout.
bool IsWideCodepoint(char32_t cp);
// Codepoints that shape the character before them (joiners, variation selectors, combining marks,
// skin tones) and so belong to its run.
bool IsAttachingCodepoint(char32_t cp);

// Measures text for layout: a rich-text layout wraps words and places inline sprites with these numbers.
// Sizes are in any unit per em (world units or pixels); results are in the same unit.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Distance between two baselines.
    virtual float lineHeight(FontHandle font, FontStyle style, float size) = 0;
    // From the top of a line to its baseline.
    virtual float ascent(FontHandle font, FontStyle style, float size) = 0;
    // Width of the string on one line.
    virtual float advance(std::string_view utf8, FontHandle font, FontStyle style, float size) = 0;
};

// A fixed-pitch measurer for headless runs and tests: half an em per character, a full em for wide ones
// (bold adds a tenth), lines of 1.25 em with the baseline at 1 em. Same numbers on every machine.
class FixedTextMeasurer : public TextMeasurer {
public:
    float lineHeight(FontHandle font, FontStyle style, float size) override;
    float ascent(FontHandle font, FontStyle style, float size) override;
    float advance(std::string_view utf8, FontHandle font, FontStyle style, float size) override;
};

// Which fonts of a chain have which glyphs.
class GlyphCoverage {
public:
    virtual ~GlyphCoverage() = default;
    virtual int fontCount() const = 0;
    virtual bool hasGlyph(int font, char32_t cp) const = 0;
};

// A byte range of a string drawn with one font of the chain.
struct FontRun {
    uint32_t begin = 0, end = 0;
    int font = 0;
    constexpr bool operator==(const FontRun&) const = default;
};

// Splits a string into runs, each codepoint going to the first font of the chain that has it. Attaching
// codepoints stay with the character before them, a space stays in the run it follows when that font has
// it, and a codepoint no font has goes to the current run (or the first font), which draws its missing-glyph box.
void SplitFontRuns(std::string_view utf8, const GlyphCoverage& coverage, std::vector<FontRun>& out);

} // namespace engine
