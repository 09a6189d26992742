/*
 * Checks the text helpers from bytes to fonts: decoding UTF-8, classing codepoints, measuring with
 * fixed widths and splitting a string into runs by font. SplitFontRuns asks a GlyphCoverage which
 * font has a character; here a fake chain of three fonts answers by codepoint range. The expected
 * widths and runs follow from those simple rules, so no real font is needed.
 */
#include "engine/render/Text.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytesOneAtATime) {
    // A malformed sequence gives one U+FFFD per byte, since the decoder steps a single byte and
    // tries again. That way the valid letter after a bad byte survives. Literals such as "\x80"
    // "a" are split because the hex escape would otherwise swallow the letter.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> codepoints;
    } cases[] = {
        {"ascii", "Ab", {U'A', U'b'}},
        {"cyrillic", "Жё", {0x416, 0x451}},
        {"cjk", "日本", {0x65E5, 0x672C}},
        {"emoji", "\xF0\x9F\x9A\x80", {0x1F680}},
        {"lone continuation", "\x80" "a", {0xFFFD, U'a'}},
        {"cut short", "\xE6\x97", {0xFFFD, 0xFFFD}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"bad second byte", "\xE6" "A", {0xFFFD, U'A'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own: DecodeUtf8 advances i through the reference, and must
        // do so by at least one byte or the loop would not end.
        for (size_t i = 0; i < c.bytes.size();) got.push_back(DecodeUtf8(c.bytes, i));
        EXPECT_EQ(got, c.codepoints) << c.name;
    }
}

TEST(FixedTextMeasurer, HalfAnEmPerCharacterAndAFullEmForWideOnes) {
    FixedTextMeasurer m;
    FontHandle f;
    EXPECT_FLOAT_EQ(m.advance("Hello", f, FontStyle::Regular, 20), 50.0f);
    EXPECT_FLOAT_EQ(m.advance("日本語", f, FontStyle::Regular, 20), 60.0f);
    // Two Cyrillic letters and a space at 5 each plus an emoji at 10 make 25.
    EXPECT_FLOAT_EQ(m.advance("Да 🚀", f, FontStyle::Regular, 10), 25.0f);
    EXPECT_FLOAT_EQ(m.advance("\xE2\x9D\xA4\xEF\xB8\x8F", f, FontStyle::Regular, 10), 5.0f); // the selector adds nothing
    // Bold is a tenth wider: 2 * 5 * 1.1 = 11.
    EXPECT_FLOAT_EQ(m.advance("ab", f, FontStyle::Bold, 10), 11.0f);
    // The line height is 1.25 times the size, while the ascent below equals the size.
    EXPECT_FLOAT_EQ(m.lineHeight(f, FontStyle::Regular, 16), 20.0f);
    EXPECT_FLOAT_EQ(m.ascent(f, FontStyle::Italic, 16), 16.0f);
    EXPECT_FLOAT_EQ(m.advance("", f, FontStyle::Regular, 16), 0.0f);
}

namespace {
// Font 0 has Latin and Cyrillic and spaces, font 1 has CJK and spaces, font 2 has emoji and '#'.
struct FakeChain : GlyphCoverage {
    int fontCount() const override { return 3; }
    bool hasGlyph(int font, char32_t cp) const override {
        switch (font) {
        case 0: return cp < 0x500;
        case 1: return (cp >= 0x3000 && cp <= 0x9FFF) || cp == U' ';
        case 2: return cp >= 0x1F000 || cp == 0xFE0F || cp == 0x200D || cp == U'#';
        }
        return false;
    }
};

// Writes a run as "font:text" so that a mismatch reads plainly. Runs hold byte offsets into s, not
// character counts.
std::vector<std::string> split(std::string_view s) {
    FakeChain chain;
    std::vector<FontRun> runs;
    SplitFontRuns(s, chain, runs);
    std::vector<std::string> out;
    for (const FontRun& r : runs) out.push_back(std::to_string(r.font) + ":" + std::string(s.substr(r.begin, r.end - r.begin)));
    return out;
}
} // namespace

TEST(SplitFontRuns, EachCharacterGoesToTheFirstFontThatHasIt) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split("Hi Привет"), (V{"0:Hi Привет"}));
    // The space after the CJK text stays in font 1, which has it, although font 0 comes earlier in
    // the chain. Switching back for it would cut the text into more runs.
    EXPECT_EQ(split("Day 日本 ok"), (V{"0:Day ", "1:日本 ", "0:ok"}));
    EXPECT_EQ(split("go 🚀!"), (V{"0:go ", "2:🚀", "0:!"}));
    EXPECT_EQ(split("#1"), (V{"0:#1"})); // '#' is in the first font, so the emoji font never gets it
    EXPECT_EQ(split(""), (V{}));
}

TEST(SplitFontRuns, JoinersAndSelectorsStayWithTheirCharacterAndUnknownsStayInTheRun) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split("a\xE2\x9D\xA4\xEF\xB8\x8F"), (V{"0:a\xE2\x9D\xA4\xEF\xB8\x8F"})); // U+2764 is in no font
    // The zero-width joiner must stay between the two emoji in one run, or they could not be
    // shaped into a single glyph.
    EXPECT_EQ(split("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x9A\x80"), (V{"2:\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x9A\x80"}));
    // The combining accent U+0301 attaches to the e before it.
    EXPECT_EQ(split("e\xCC\x81t"), (V{"0:e\xCC\x81t"}));
    EXPECT_EQ(split("\xEF\xBF\xBF"), (V{"0:\xEF\xBF\xBF"})); // nothing has U+FFFF: the first font's box
}

TEST(Codepoints, WideAndAttachingClasses) {
    for (char32_t cp : {0x4E00u, 0x3042u, 0xAC00u, 0x1F680u, 0xFF21u}) EXPECT_TRUE(IsWideCodepoint(cp)) << std::hex << static_cast<uint32_t>(cp);
    // The heart U+2764 is not wide, which is why it measures half an em above.
    for (char32_t cp : {0x41u, 0x416u, 0x3B1u, 0x2764u}) EXPECT_FALSE(IsWideCodepoint(cp)) << std::hex << static_cast<uint32_t>(cp);
    // U+1F3FB is a skin tone modifier: it lies among the emoji but belongs to the character before
    // it.
    for (char32_t cp : {0x200Du, 0xFE0Fu, 0x301u, 0x1F3FBu}) EXPECT_TRUE(IsAttachingCodepoint(cp)) << std::hex << static_cast<uint32_t>(cp);
    EXPECT_FALSE(IsAttachingCodepoint(U'a'));
}
