/*
 * Decodes UTF-8 and classes codepoints as wide or attaching, then uses this to measure text at a
 * fixed pitch and to split a string into font runs. Both loops pass their byte index to
 * DecodeUtf8, which moves it by at least one byte on every path, so they also end on malformed
 * input.
 */
#include "engine/render/Text.h"

namespace engine {

// pos must be below s.size(), as the lead byte is read unchecked. It gives the count of
// continuation bytes and the top bits, and each continuation adds six bits: E2 82 AC goes 0x2,
// 0x82, 0x20AC.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    int extra;
    char32_t cp;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // pos + extra is the index of the last byte needed, so reaching s.size() means it is missing.
    if (pos + static_cast<size_t>(extra) >= s.size()) { // cut short at the end of the string
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(pos + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD, then 'A'.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the continuation count: C0 80 decodes to 0, below 0x80, and is refused.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsWideCodepoint(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) ||
           (cp >= 0x1F900 && cp <= 0x1F9FF) || (cp >= 0x1F680 && cp <= 0x1F6FF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

bool IsAttachingCodepoint(char32_t cp) {
    return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x0300 && cp <= 0x036F) || cp == 0x20E3 ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

namespace {
float styleFactor(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldItalic ? 1.1f : 1.0f;
}
} // namespace

float FixedTextMeasurer::lineHeight(FontHandle, FontStyle, float size) { return size * 1.25f; }
float FixedTextMeasurer::ascent(FontHandle, FontStyle, float size) { return size; }

// Attaching codepoints add no width. Two narrow characters and a wide one in bold at size 10 give
// (0.5 + 0.5 + 1) * 10 * 1.1 = 22.
float FixedTextMeasurer::advance(std::string_view utf8, FontHandle, FontStyle style, float size) {
    float ems = 0.0f;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = DecodeUtf8(utf8, i);
        if (IsAttachingCodepoint(cp)) continue;
        ems += IsWideCodepoint(cp) ? 1.0f : 0.5f;
    }
    return ems * size * styleFactor(style);
}

void SplitFontRuns(std::string_view utf8, const GlyphCoverage& coverage, std::vector<FontRun>& out) {
    out.clear();
    const int fonts = coverage.fontCount();
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t cp = DecodeUtf8(utf8, i);
        const auto begin = static_cast<uint32_t>(start), end = static_cast<uint32_t>(i);
        // Fetched anew for each codepoint, because push_back can move the runs.
        FontRun* current = out.empty() ? nullptr : &out.back();
        const bool isSpace = cp == U' ' || cp == 0xA0 || cp == 0x3000;
        // Comes before the font search, so an accent or joiner stays in its run even if that font
        // lacks it. At the start of the string there is no run to join, and it is searched for
        // like the rest.
        if (current && (IsAttachingCodepoint(cp) || (isSpace && coverage.hasGlyph(current->font, cp)))) {
            current->end = end;
            continue;
        }
        int font = -1;
        // Searches from the first font each time, so text returns to an earlier font as soon as
        // that one has the glyph.
        for (int f = 0; f < fonts; ++f) {
            if (coverage.hasGlyph(f, cp)) {
                font = f;
                break;
            }
        }
        if (font < 0) font = current ? current->font : 0;
        if (current && current->font == font) {
            current->end = end;
        } else {
            out.push_back({begin, end, font});
        }
    }
}

} // namespace engine
