/*
 * Turns a string with simple tags into positioned text runs, pictures, lines and link rectangles,
 * using a caller's font measurer. Parser strips the tags and writes plain bytes and link ids to
 * the TextLayout, plus a list of pieces that each carry one style. Layouter then cuts those pieces
 * into fragments and words, places them on lines, and finally computes alignment, heights and link
 * rectangles. Fragments and runs refer to text by byte offset and to pieces by index, so parsing
 * must finish before layout starts and neither list may change afterwards. Escaping and stripping
 * markup share the same tag rules.
 */
#include "engine/ui/RichText.h"

#include "engine/Debug.h"
#include "engine/ui/SpriteSheets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace engine::ui {

// Empties each list together, since runs hold offsets into text and links hold ranges into
// linkRects; clearing just one would leave the others pointing past its end.
void TextLayout::clear() {
    text.clear();
    runs.clear();
    sprites.clear();
    lines.clear();
    links.clear();
    linkRects.clear();
    width = height = 0.0f;
}

// Returns an index into links, or -1 when the point hits none. A link that spans several lines
// owns a consecutive range of linkRects. The right and bottom edges are exclusive, so a point on
// the border between two touching rectangles belongs to one of them. Where rectangles of two links
// overlap, the link opened first wins.
int32_t TextLayout::FindLink(Vector2 p) const {
    for (size_t i = 0; i < links.size(); ++i) {
        const TextLink& l = links[i];
        for (uint32_t r = 0; r < l.rectCount; ++r) {
            const Rect& rect = linkRects[l.firstRect + r];
            if (p.x >= rect.x && p.x < rect.x + rect.width && p.y >= rect.y && p.y < rect.y + rect.height)
                return static_cast<int32_t>(i);
        }
    }
    return -1;
}

namespace {

// Longest distance from the opening to the closing bracket of a tag, so a tag body holds at most
// 255 bytes. Past that the bracket shows as plain text.
constexpr size_t kMaxTagLength = 256;
// Upper limit for sizes set by a size tag; a percentage that overflows to infinity also ends here.
constexpr float kMaxSize = 4096.0f;

// Where Chinese and Japanese text may wrap: between any two characters of these blocks.
bool IsCjkBreakable(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3040 && cp <= 0x30FF) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Closing punctuation and small kana never start a line; opening brackets never end one.
bool NoBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）」』】〕〉》〙〗ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}…‥゛゜";
    return kClosing.find(cp) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〘〖([{";
    return kOpening.find(cp) != std::u32string_view::npos;
}

// U+3000, the ideographic space, also lies inside the CJK ranges above, so callers must test for a
// blank first. A no-break space is not listed and therefore counts as an ordinary character that
// doesn't allow a wrap.
bool IsBlank(char32_t cp) { return cp == U' ' || cp == 0x3000; }

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters pass through untouched.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Trims outside the quotes, then removes one matching pair; blanks inside the quotes stay.
// Mismatched quotes or a lone quote character come back as they are.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        return s.substr(1, s.size() - 2);
    return s;
}

// The whole trimmed string must be a finite number, so "12px", "inf" and an empty string fail. On
// "12px" the 12 has already been written to out, so callers must ignore out when this returns
// false.
bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Combines the open tag counts with the label's own style. Tags can only add to the base: with a
// Bold base and one open italic tag the result is BoldItalic, and closing tags never takes the
// base's bold away.
FontStyle StyleOf(int bold, int italic, FontStyle base) {
    const bool b = bold > 0 || base == FontStyle::Bold || base == FontStyle::BoldItalic;
    const bool i = italic > 0 || base == FontStyle::Italic || base == FontStyle::BoldItalic;
    return b ? (i ? FontStyle::BoldItalic : FontStyle::Bold) : (i ? FontStyle::Italic : FontStyle::Regular);
}

// What the markup reads as: text with a style, inline pictures, tabs and line breaks.
struct Piece {
    enum class Kind : uint8_t { Text, Sprite, Tab, Break } kind = Kind::Text;
    uint32_t begin = 0, end = 0; // in TextLayout::text
    float size = 0.0f;
    FontStyle style = FontStyle::Regular;
    Color color;
    // False while no color tag is open; the color field then holds just the white placeholder from
    // the bottom of the stack, not a choice made by the markup.
    bool hasColor = false;
    // Index into TextLayout::links, or -1 outside a link.
    int32_t link = -1;
    HorizontalAlignment align = HorizontalAlignment::Left;
    Sprite sprite;
};

// The styles in force at the read position. The colour, size and alignment stacks start with one
// entry and keep it, so back() is valid on them; linkStack may be empty. Bold and italic are
// counters because nested tags of the same kind must each be closed.
struct State {
    std::vector<Color> colors; // below the first tag's colour: the label's own (none)
    std::vector<float> sizes;
    std::vector<int32_t> linkStack;
    std::vector<HorizontalAlignment> aligns;
    int bold = 0, italic = 0;
};

class Parser {
public:
    // Seeds the three stacks with the label's own values, which Current and PopKeep rely on.
    Parser(const TextSettings& s, TextLayout& out, std::vector<Piece>& pieces) : s_(s), out_(out), pieces_(pieces) {
        st_.colors.push_back(Color::white());
        st_.sizes.push_back(s.size);
        st_.aligns.push_back(s.alignment);
    }

    // Each pass moves forward, either past a recognised tag or past one character. When Tag
    // refuses, the opening bracket goes through Character like any other text, and reading resumes
    // right after it.
    void Run(std::string_view src) {
        size_t i = 0;
        while (i < src.size()) {
            const char c = src[i];
            if (c == '<' && s_.richText) {
                size_t next = 0;
                if (Tag(src, i, next)) {
                    i = next;
                    continue;
                }
            }
            i = Character(src, i, true);
        }
    }

private:
    // Snapshot of the current style. It has to be taken when the piece starts, because later tags
    // change the stacks.
    Piece Current(Piece::Kind kind) const {
        Piece p;
        p.kind = kind;
        p.size = st_.sizes.back();
        p.style = StyleOf(st_.bold, st_.italic, s_.style);
        p.color = st_.colors.back();
        p.hasColor = st_.colors.size() > 1;
        p.link = st_.linkStack.empty() ? -1 : st_.linkStack.back();
        p.align = st_.aligns.back();
        p.begin = p.end = static_cast<uint32_t>(out_.text.size());
        return p;
    }

    void Push(Piece::Kind kind) {
        pieces_.push_back(Current(kind));
        // The last piece is no longer a text piece, so following text must open a new one;
        // otherwise AppendText would extend the end of this one.
        textOpen_ = false;
    }

    // While textOpen_ is true, the last piece is a text piece whose style is still current, so
    // bytes can simply extend it. The piece is created only when text arrives, so tags with
    // nothing between them leave no empty text pieces.
    void AppendText(std::string_view bytes) {
        if (!textOpen_) {
            pieces_.push_back(Current(Piece::Kind::Text));
            textOpen_ = true;
        }
        out_.text.append(bytes);
        pieces_.back().end = static_cast<uint32_t>(out_.text.size());
    }

    // A style change ends the current text piece.
    void StyleChanged() { textOpen_ = false; }

    // Reads the tag at src[i] ('<'); false when it is not one we know, so it shows as typed.
    bool Tag(std::string_view src, size_t i, size_t& next) {
        const size_t close = src.find('>', i + 1);
        if (close == std::string_view::npos || close - i > kMaxTagLength) return false;
        const std::string_view body = src.substr(i + 1, close - i - 1);
        // An opening bracket or line break inside the body means this is ordinary text, as in "a <
        // b" followed later by a real tag.
        if (body.empty() || body.find('<') != std::string_view::npos || body.find('\n') != std::string_view::npos)
            return false;
        // Set before the tag is recognised; the caller uses it only when the result is true.
        next = close + 1;

        // The name ends at the first equals sign or blank. In "size=20" the rest is "=20" and the
        // value "20"; in "size = 20" the rest starts with a blank, so the size branch doesn't
        // match and the tag shows as typed.
        const size_t nameEnd = std::min(body.find_first_of("= "), body.size());
        const std::string name = Lower(body.substr(0, nameEnd));
        const std::string_view rest = nameEnd < body.size() ? body.substr(nameEnd) : std::string_view{};
        const std::string_view value = !rest.empty() && rest.front() == '=' ? Unquote(rest.substr(1)) : rest;
        const bool bare = Trim(rest).empty();

        if (name == "b" && bare) return ++st_.bold, StyleChanged(), true;
        // A closing tag with nothing open is still swallowed, but the count must not go below
        // zero, or the next opening tag would have no effect.
        if (name == "/b" && bare) return st_.bold > 0 ? (--st_.bold, StyleChanged(), true) : true;
        if (name == "i" && bare) return ++st_.italic, StyleChanged(), true;
        if (name == "/i" && bare) return st_.italic > 0 ? (--st_.italic, StyleChanged(), true) : true;
        if (name == "br" && bare) return Push(Piece::Kind::Break), true;
        if (name == "noparse" && bare) {
            // The end tag is searched for exactly as written in lower case, and it is 10 bytes
            // long. If it is absent, the rest of the source is taken as raw text. Line breaks and
            // tabs in there still act as such; only tags are ignored.
            const size_t end = src.find("</noparse>", next);
            const std::string_view raw = src.substr(next, end == std::string_view::npos ? src.npos : end - next);
            TextOnly(raw);
            next = end == std::string_view::npos ? src.size() : end + 10;
            return true;
        }
        if (name == "/noparse" && bare) return true;
        if (name == "color" && !rest.empty() && rest.front() == '=') {
            // Accepts a hash sign followed by 6 or 8 digits; anything else leaves the whole tag
            // visible as text.
            if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return false;
            auto color = Color::FromHex(value);
            if (!color) return false;
            st_.colors.push_back(*color);
            StyleChanged();
            return true;
        }
        if (name == "/color" && bare) return PopKeep(st_.colors), true;
        if (name == "size" && !rest.empty() && rest.front() == '=') {
            float v = 0.0f;
            std::string_view num = value;
            const bool percent = !num.empty() && num.back() == '%';
            if (percent) num.remove_suffix(1);
            if (!ParseFloat(num, v) || v <= 0.0f) return false;
            // A percentage refers to the label's size, not to the enclosing size tag: with a label
            // size of 20, 150% gives 30 even inside a tag that set 50.
            if (percent) v = s_.size * v / 100.0f;
            st_.sizes.push_back(std::min(v, kMaxSize));
            StyleChanged();
            return true;
        }
        if (name == "/size" && bare) return PopKeep(st_.sizes), true;
        if (name == "align" && !rest.empty() && rest.front() == '=') {
            const std::string v = Lower(value);
            HorizontalAlignment a;
            if (v == "left") {
                a = HorizontalAlignment::Left;
            } else if (v == "center") {
                a = HorizontalAlignment::Center;
            } else if (v == "right") {
                a = HorizontalAlignment::Right;
            } else {
                return false;
            }
            st_.aligns.push_back(a);
            StyleChanged();
            return true;
        }
        if (name == "/align" && bare) return PopKeep(st_.aligns), true;
        if (name == "link" && !rest.empty() && rest.front() == '=') {
            TextLink link;
            link.id = std::string(value);
            // The index is taken before the link is added, so it is the position the new link will
            // get. Each opening tag makes its own entry, even when two share the same id.
            st_.linkStack.push_back(static_cast<int32_t>(out_.links.size()));
            out_.links.push_back(std::move(link));
            StyleChanged();
            return true;
        }
        if (name == "/link" && bare) {
            if (!st_.linkStack.empty()) st_.linkStack.pop_back();
            StyleChanged();
            return true;
        }
        if (name == "sprite") return SpriteTag(rest);
        return false;
    }

    // <sprite="sheet" index=N>: the sheet name may be quoted or not.
    bool SpriteTag(std::string_view rest) {
        std::string_view sheet;
        std::string_view attrs = rest;
        if (!attrs.empty() && attrs.front() == '=') {
            attrs.remove_prefix(1);
            attrs = Trim(attrs);
            if (!attrs.empty() && (attrs.front() == '"' || attrs.front() == '\'')) {
                const size_t q = attrs.find(attrs.front(), 1);
                if (q == std::string_view::npos) return false;
                sheet = attrs.substr(1, q - 1);
                attrs.remove_prefix(q + 1);
            } else {
                const size_t sp = std::min(attrs.find(' '), attrs.size());
                sheet = attrs.substr(0, sp);
                attrs.remove_prefix(sp);
            }
        }
        attrs = Trim(attrs);
        if (attrs.substr(0, 5) != "index") return false;
        attrs.remove_prefix(5);
        attrs = Trim(attrs);
        if (attrs.empty() || attrs.front() != '=') return false;
        int index = 0;
        if (!ParseInt(Unquote(attrs.substr(1)), index)) return false;

        Piece p = Current(Piece::Kind::Sprite);
        p.sprite = SpriteSheets::Get(sheet, index);
        if (!p.sprite) ReportMissing(sheet, index);
        // The piece is added even when the picture wasn't found, so the layout still reserves room
        // for it.
        pieces_.push_back(p);
        textOpen_ = false;
        return true;
    }

    // Logs each pair of sheet and index once per program run, since the same text may be laid out
    // many times. The set is static and so shared by all parsers.
    static void ReportMissing(std::string_view sheet, int index) {
        static std::set<std::string, std::less<>> reported;
        std::string key = std::string(sheet) + "#" + std::to_string(index);
        if (reported.insert(key).second)
            Debug::LogWarning("Rich text: no picture " + std::to_string(index) + " in the sprite sheet \"" +
                              std::string(sheet) + "\"");
    }

    void TextOnly(std::string_view raw) {
        for (size_t i = 0; i < raw.size();) i = Character(raw, i, false);
    }

    // The plain character at src[i]: a line break, a tab, nothing for another control character (a carriage
    // return), else its UTF-8 sequence, a malformed one shown as the replacement character when
    // `replaceMalformed`. Returns where the next character starts.
    size_t Character(std::string_view src, size_t i, bool replaceMalformed) {
        const char c = src[i];
        if (c == '\n') {
            Push(Piece::Kind::Break);
            return i + 1;
        }
        if (c == '\t') {
            Push(Piece::Kind::Tab);
            return i + 1;
        }
        // A dropped control character doesn't close the text piece: its byte never reaches
        // out_.text, so the text on both sides stays contiguous.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return i + 1;
        size_t j = i;
        // DecodeUtf8 moves j past the sequence it read, which gives both the byte count to copy
        // and the return value.
        const char32_t cp = DecodeUtf8(src, j);
        if (replaceMalformed && cp == 0xFFFD && !(j - i == 3 && src.substr(i, 3) == "\xEF\xBF\xBD"))
            AppendText("\xEF\xBF\xBD");
        else
            AppendText(src.substr(i, j - i));
        return j;
    }

    template <class T>
    void PopKeep(std::vector<T>& stack) {
        if (stack.size() > 1) stack.pop_back(); // the label's own value stays at the bottom
        StyleChanged();
    }

    const TextSettings& s_;
    TextLayout& out_;
    std::vector<Piece>& pieces_;
    State st_;
    bool textOpen_ = false;
};

// A measured part of a piece: a word part, a blank stretch, a picture or a tab.
struct Frag {
    uint32_t piece = 0;
    uint32_t begin = 0, end = 0;
    float width = 0.0f;
    enum class Kind : uint8_t { Word, Blank, Sprite, Tab } kind = Kind::Word;
};

// Fragments between two places where a line may wrap; a hard break may follow.
struct Word {
    uint32_t first = 0, count = 0; // fragments
    bool breakAfter = false;       // a line break follows
};

enum class CharClass : uint8_t { None, Blank, Cjk, Other };

// A fragment with its place on a line. x is measured from the line's start before alignment;
// Finish adds the alignment offset.
struct Placed {
    uint32_t frag = 0;
    uint32_t begin = 0, end = 0; // part of the fragment placed (a cut word)
    float x = 0.0f, width = 0.0f;
};

struct LineBuild {
    std::vector<Placed> items;
    float x = 0.0f;
    HorizontalAlignment align = HorizontalAlignment::Left;
    bool hasAlign = false;
    float emptySize = 0.0f; // size of an empty line
    FontStyle emptyStyle = FontStyle::Regular;
    bool wrapped = false; // begun by wrapping, not by a line break
};

class Layouter {
public:
    Layouter(const TextSettings& s, float boxWidth, TextMeasurer& m, TextLayout& out, std::vector<Piece>& pieces)
        : s_(s), m_(m), out_(out), pieces_(pieces) {
        wrap_ = s.wordWrap && boxWidth > 0.0f && std::isfinite(boxWidth);
        // The box width is kept even with word wrap off, because alignment needs it. Zero,
        // negative, infinite or NaN widths become 0, which Finish takes as "no box".
        box_ = boxWidth > 0.0f && std::isfinite(boxWidth) ? boxWidth : 0.0f;
    }

    void Run() {
        Segment();
        Place();
        Finish();
    }

private:
    float Measure(uint32_t piece, uint32_t begin, uint32_t end) {
        // Fragments are measured one at a time, so a line's width is the sum of its parts' widths.
        const Piece& p = pieces_[piece];
        if (end <= begin) return 0.0f;
        return m_.advance(std::string_view(out_.text).substr(begin, end - begin), s_.font, p.style, p.size);
    }

    void AddFrag(uint32_t piece, uint32_t begin, uint32_t end, Frag::Kind kind) {
        Frag f;
        f.piece = piece;
        f.begin = begin;
        f.end = end;
        f.kind = kind;
        if (kind == Frag::Kind::Word || kind == Frag::Kind::Blank) f.width = Measure(piece, begin, end);
        if (kind == Frag::Kind::Sprite) f.width = SpriteWidth(pieces_[piece]);
        frags_.push_back(f);
        // Counting into the last word works because fragments are only ever appended, so a word's
        // fragments stay next to each other from its first index on.
        ++words_.back().count;
    }

    // Scales the picture to the text size in height and keeps its proportions: at size 20, a
    // picture of 64 by 32 pixels becomes 40 wide. Without usable pixel dimensions it is taken as
    // square.
    static float SpriteWidth(const Piece& p) {
        const Vector2 px = SpriteLibrary::PixelSize(p.sprite);
        const float aspect = px.x > 0.0f && px.y > 0.0f ? px.x / px.y : 1.0f;
        return p.size * aspect;
    }

    void NewWord() {
        // A word that is still empty is reused, so callers may ask for a new word freely. An empty
        // word with breakAfter is kept, as it stands for an empty line.
        if (!words_.empty() && words_.back().count == 0 && !words_.back().breakAfter) return;
        Word w;
        w.first = static_cast<uint32_t>(frags_.size());
        words_.push_back(w);
    }

    // Cuts the pieces into words at every place a line may wrap.
    void Segment() {
        words_.clear();
        frags_.clear();
        // AddFrag and the Break case use words_.back(), so one word must exist from the start,
        // even when there are no pieces.
        NewWord();
        CharClass prevClass = CharClass::None;
        char32_t prev = 0;
        const std::string_view text = out_.text;
        for (uint32_t pi = 0; pi < pieces_.size(); ++pi) {
            const Piece& p = pieces_[pi];
            switch (p.kind) {
            case Piece::Kind::Break:
                words_.back().breakAfter = true;
                // Stored in the same order as the words with breakAfter, so Place can match them
                // by counting.
                breakSizes_.push_back({p.size, p.style});
                NewWord();
                prevClass = CharClass::None;
                continue;
            case Piece::Kind::Tab:
                // A tab gets a word of its own, which lets Place recognise it by the word's first
                // fragment.
                NewWord();
                AddFrag(pi, p.begin, p.begin, Frag::Kind::Tab);
                NewWord();
                prevClass = CharClass::Blank;
                continue;
            case Piece::Kind::Sprite:
                // A picture behaves like an ordinary letter: it sticks to a Latin word before it,
                // but may wrap after a blank or after a CJK character that isn't an opening
                // bracket.
                if (prevClass == CharClass::Blank || (prevClass == CharClass::Cjk && !NoBreakAfter(prev))) NewWord();
                AddFrag(pi, p.begin, p.begin, Frag::Kind::Sprite);
                prevClass = CharClass::Other;
                // Any character outside the two no-break lists would do; it lets a CJK character
                // after the picture start a new word.
                prev = U'x';
                continue;
            case Piece::Kind::Text:
                break;
            }
            // Runs of one class inside the piece become fragments; a new word starts where a wrap may fall.
            uint32_t fragStart = p.begin;
            Frag::Kind fragKind = Frag::Kind::Word;
            bool open = false;
            size_t i = p.begin;
            while (i < p.end) {
                const size_t at = i;
                // Cutting the view at p.end keeps the decoder inside this piece, while starting it
                // at 0 keeps the offsets valid for the whole text.
                const char32_t cp = DecodeUtf8(text.substr(0, p.end), i);
                // Skipping here also leaves prevClass and prev alone, so the next wrap decision
                // looks at the base character and not at its mark.
                if (IsAttachingCodepoint(cp) && open) continue; // stays with the character before
                const CharClass cls = IsBlank(cp) ? CharClass::Blank : IsCjkBreakable(cp) ? CharClass::Cjk : CharClass::Other;
                bool wrapBefore = false;
                // Wraps fall after blanks, not before them, so blanks belong to the word they
                // follow. "ab cd" becomes the word "ab" plus its blank, then the word "cd".
                if (prevClass == CharClass::Blank && cls != CharClass::Blank) {
                    wrapBefore = true;
                } else if ((cls == CharClass::Cjk || prevClass == CharClass::Cjk) && prevClass != CharClass::None &&
                           prevClass != CharClass::Blank && cls != CharClass::Blank) {
                    // With a CJK character on either side a wrap is allowed unless punctuation
                    // forbids it: "日本。" splits into "日" and "本。", because the full stop may not
                    // start a line.
                    wrapBefore = !NoBreakBefore(cp) && !NoBreakAfter(prev);
                }
                const Frag::Kind kind = cls == CharClass::Blank ? Frag::Kind::Blank : Frag::Kind::Word;
                // The open fragment must be stored before NewWord below, or it would be counted in
                // the next word. A change from word to blank ends the fragment but not the word.
                if (open && (wrapBefore || kind != fragKind)) {
                    AddFrag(pi, fragStart, static_cast<uint32_t>(at), fragKind);
                    open = false;
                }
                if (wrapBefore) NewWord();
                if (!open) {
                    fragStart = static_cast<uint32_t>(at);
                    fragKind = kind;
                    open = true;
                }
                prevClass = cls;
                prev = cp;
            }
            if (open) AddFrag(pi, fragStart, p.end, fragKind);
        }
    }

    // Next multiple of four blanks strictly to the right. With a blank of 5 the step is 20: x = 13
    // goes to 20, and x = 20 goes to 40. The small term added before floor makes 19.999 count as
    // already on the stop at 20, so rounding can't yield a tab of almost no width. The minimum
    // step prevents a division by zero.
    float TabStop(float x, const Piece& p) {
        const float blank = m_.advance(" ", s_.font, p.style, p.size);
        const float step = std::max(blank * 4.0f, 1e-3f);
        return (std::floor(x / step + 1e-4f) + 1.0f) * step;
    }

    // Width of the word's fragments, with and without its trailing blanks.
    void WordWidth(const Word& w, float& body, float& trailing) const {
        body = trailing = 0.0f;
        float run = 0.0f;
        for (uint32_t k = 0; k < w.count; ++k) {
            const Frag& f = frags_[w.first + k];
            run += f.width;
            if (f.kind != Frag::Kind::Blank) {
                body = run;
                trailing = 0.0f;
            } else {
                trailing += f.width;
            }
        }
    }

    // Fills lines greedily, word by word. Only the width without trailing blanks is tested, so
    // blanks may hang over the edge of the box. With a box of 100, a word of 40 at x = 70 would
    // reach 110 and moves to the next line. The tolerance of 0.001 absorbs rounding from adding up
    // widths.
    void Place() {
        lines_.clear();
        lines_.emplace_back();
        size_t breakIndex = 0;
        for (const Word& w : words_) {
            float body = 0.0f, trailing = 0.0f;
            WordWidth(w, body, trailing);
            LineBuild* line = &lines_.back();
            const bool hasTab = w.count > 0 && frags_[w.first].kind == Frag::Kind::Tab;
            // A tab stays on its line even past the edge; the word after it is the one that wraps.
            if (wrap_ && !line->items.empty() && !hasTab && line->x + body > box_ + 1e-3f) {
                WrapLine();
                // The new line is now the last one, and growing lines_ may have moved the others,
                // so the old pointer must not be used.
                line = &lines_.back();
            }
            // Tested after the wrap above, so a word is cut only when a whole empty line is too
            // short for it.
            if (wrap_ && line->items.empty() && body > box_ + 1e-3f) {
                PlaceCut(w);
            } else {
                for (uint32_t k = 0; k < w.count; ++k) PlaceFrag(w.first + k);
            }
            if (w.breakAfter) {
                const auto [size, style] = breakIndex < breakSizes_.size() ? breakSizes_[breakIndex]
                                                                            : std::pair{s_.size, s_.style};
                ++breakIndex;
                LineBuild& ended = lines_.back();
                // An empty line ended by a break takes the size in force at that break, replacing
                // the one inherited from the break before it.
                if (ended.items.empty()) {
                    ended.emptySize = size;
                    ended.emptyStyle = style;
                }
                // Added even when nothing follows, so text that ends in a line break has an empty
                // last line that counts towards the height.
                lines_.emplace_back();
                lines_.back().emptySize = size;
                lines_.back().emptyStyle = style;
            }
        }
    }

    void PlaceFrag(uint32_t fi) {
        const Frag& f = frags_[fi];
        LineBuild& line = lines_.back();
        const Piece& p = pieces_[f.piece];
        // Blanks that wrapped to the start of a line are dropped.
        if (f.kind == Frag::Kind::Blank && line.items.empty() && line.wrapped) return;
        Placed placed;
        placed.frag = fi;
        placed.begin = f.begin;
        placed.end = f.end;
        placed.x = line.x;
        if (f.kind == Frag::Kind::Tab) {
            const float stop = TabStop(line.x, p);
            placed.width = stop - line.x;
        } else {
            placed.width = f.width;
        }
        // The first item placed decides the alignment of the whole line; an align tag that opens
        // further along takes effect from the next line.
        if (!line.hasAlign) {
            line.align = p.align;
            line.hasAlign = true;
        }
        line.x += placed.width;
        line.items.push_back(placed);
    }

    void WrapLine() {
        lines_.emplace_back();
        lines_.back().wrapped = true;
    }

    // A word wider than the box: as many characters as fit on each line, at least one.
    void PlaceCut(const Word& w) {
        const std::string_view text = out_.text;
        for (uint32_t k = 0; k < w.count; ++k) {
            const uint32_t fi = w.first + k;
            const Frag& f = frags_[fi];
            // Blanks, pictures and tabs can't be cut. A picture that doesn't fit moves to the next
            // line, unless it already is the first item there.
            if (f.kind != Frag::Kind::Word) {
                LineBuild& line = lines_.back();
                if (f.kind == Frag::Kind::Sprite && !line.items.empty() && line.x + f.width > box_ + 1e-3f)
                    WrapLine();
                PlaceFrag(fi);
                continue;
            }
            uint32_t start = f.begin;
            size_t i = f.begin;
            float width = 0.0f;
            // Adds one character with its marks at a time. With a box of 50 and characters 20
            // wide, two fit (40), the third would reach 60, so the first two are placed and the
            // third starts a new line.
            while (i < f.end) {
                size_t j = i;
                DecodeUtf8(text.substr(0, f.end), j);
                while (j < f.end) { // keep attaching marks with their character
                    size_t peek = j;
                    if (!IsAttachingCodepoint(DecodeUtf8(text.substr(0, f.end), peek))) break;
                    j = peek;
                }
                const float cw = Measure(f.piece, static_cast<uint32_t>(i), static_cast<uint32_t>(j));
                // Fetched again on each pass, because WrapLine may reallocate lines_.
                LineBuild& line = lines_.back();
                // The first condition lets a character wider than the box stand alone on an empty
                // line; without it each such character would leave an empty line before it.
                if ((i > start || !line.items.empty()) && line.x + width + cw > box_ + 1e-3f) {
                    if (i > start) PlacePart(fi, start, static_cast<uint32_t>(i), width);
                    WrapLine();
                    start = static_cast<uint32_t>(i);
                    width = 0.0f;
                }
                width += cw;
                i = j;
            }
            // The rest stays on an open line, so the word's next fragment continues right behind
            // it.
            if (f.end > start) PlacePart(fi, start, f.end, width);
        }
    }

    // Places part of a cut fragment, with the width already summed by the caller, and applies the
    // same first-item alignment rule as PlaceFrag.
    void PlacePart(uint32_t fi, uint32_t begin, uint32_t end, float width) {
        LineBuild& line = lines_.back();
        const Piece& p = pieces_[frags_[fi].piece];
        if (!line.hasAlign) {
            line.align = p.align;
            line.hasAlign = true;
        }
        line.items.push_back({fi, begin, end, line.x, width});
        line.x += width;
    }

    void Finish() {
        out_.runs.clear();
        out_.sprites.clear();
        out_.lines.clear();
        out_.linkRects.clear();
        // Line widths without trailing blanks, for alignment.
        std::vector<float> widths(lines_.size(), 0.0f);
        float widest = 0.0f;
        // A separate pass, because without a box the lines are aligned to the widest one, which is
        // known only after all have been measured. Taking the right edge of the last non-blank
        // item includes the blanks between words but not those at the end.
        for (size_t li = 0; li < lines_.size(); ++li) {
            const LineBuild& lb = lines_[li];
            float w = 0.0f;
            for (const Placed& it : lb.items)
                if (frags_[it.frag].kind != Frag::Kind::Blank) w = it.x + it.width;
            widths[li] = w;
            widest = std::max(widest, w);
        }
        const float alignBox = box_ > 0.0f ? box_ : widest;
        float top = 0.0f;
        for (size_t li = 0; li < lines_.size(); ++li) {
            const LineBuild& lb = lines_[li];
            // Metrics: the tallest part of the line; an empty line takes the size in force where it is.
            float ascent = 0.0f, descent = 0.0f;
            // Ascent and descent are maximised separately, so a line mixing fonts can be taller
            // than any single font's line height.
            const auto include = [&](float size, FontStyle style) {
                const float a = m_.ascent(s_.font, style, size);
                const float h = m_.lineHeight(s_.font, style, size);
                ascent = std::max(ascent, a);
                descent = std::max(descent, h - a);
            };
            for (const Placed& it : lb.items) {
                const Piece& p = pieces_[frags_[it.frag].piece];
                if (frags_[it.frag].kind == Frag::Kind::Sprite) {
                    // A picture stands 85% above the baseline and 15% below it: at size 20 that is
                    // 17 and 3. Its top, computed further down, uses the same 0.85, and both must
                    // change together.
                    ascent = std::max(ascent, p.size * 0.85f);
                    descent = std::max(descent, p.size * 0.15f);
                } else {
                    include(p.size, p.style);
                }
            }
            if (lb.items.empty()) include(lb.emptySize > 0.0f ? lb.emptySize : s_.size, lb.emptyStyle);
            const HorizontalAlignment align = lb.hasAlign ? lb.align : s_.alignment;
            float offset = 0.0f;
            // The offset is negative when a line is wider than the box, so centred text then
            // sticks out on both sides.
            if (align == HorizontalAlignment::Center) offset = (alignBox - widths[li]) * 0.5f;
            if (align == HorizontalAlignment::Right) offset = alignBox - widths[li];
            TextLine line;
            line.top = top;
            line.height = ascent + descent;
            line.baseline = top + ascent;
            line.x = offset;
            line.width = widths[li];
            // The line itself is added only after its items, so the current count is already its
            // index.
            const int32_t lineIndex = static_cast<int32_t>(out_.lines.size());
            for (const Placed& it : lb.items) {
                const Frag& f = frags_[it.frag];
                const Piece& p = pieces_[f.piece];
                // A tab draws nothing; its width already shows in the x of the items after it.
                if (f.kind == Frag::Kind::Tab) continue;
                if (f.kind == Frag::Kind::Blank && it.x >= widths[li]) continue; // trailing blanks
                if (f.kind == Frag::Kind::Sprite) {
                    if (!p.sprite) continue; // room is kept for a missing picture, nothing drawn
                    TextSprite s;
                    s.sprite = p.sprite;
                    s.x = offset + it.x;
                    s.width = it.width;
                    s.height = p.size;
                    s.top = line.baseline - p.size * 0.85f;
                    s.link = p.link;
                    s.line = lineIndex;
                    out_.sprites.push_back(s);
                    continue;
                }
                // Uses the run's own ascent, not the line's, so small and large text on one line
                // share a baseline.
                const float runTop = line.baseline - m_.ascent(s_.font, p.style, p.size);
                // Joins the run before when it continues it (same piece, next bytes, same line).
                if (!out_.runs.empty()) {
                    TextRun& last = out_.runs.back();
                    // Segment splits a piece at each possible wrap, so "ab cd" arrives as three
                    // fragments and becomes one run again here. The piece must match as well,
                    // because adjacent pieces have touching byte ranges but may differ in style.
                    if (last.line == lineIndex && last.end == it.begin && lastPiece_ == f.piece) {
                        last.end = it.end;
                        // Computed from positions and not by adding widths, so the run ends
                        // exactly where the new part ends.
                        last.width = offset + it.x + it.width - last.x;
                        continue;
                    }
                }
                TextRun r;
                r.begin = it.begin;
                r.end = it.end;
                r.x = offset + it.x;
                r.top = runTop;
                r.width = it.width;
                r.size = p.size;
                r.style = p.style;
                r.color = p.color;
                r.hasColor = p.hasColor;
                r.link = p.link;
                r.line = lineIndex;
                out_.runs.push_back(r);
                lastPiece_ = f.piece;
            }
            out_.lines.push_back(line);
            top += line.height;
        }
        out_.width = widest;
        out_.height = top;
        // Needs the final runs, pictures and lines, so it has to come last.
        LinkRects();
    }

    // Goes link by link so that each link's rectangles are consecutive, as FindLink expects. A
    // link that shows nothing keeps a count of 0. Gaps between its parts on a line, such as a tab,
    // are covered too. Each link scans all runs and pictures for each line, so the cost grows with
    // the product of these counts.
    void LinkRects() {
        // One rectangle per link and line: from the first to the last of its parts, the line's full height.
        for (size_t k = 0; k < out_.links.size(); ++k) {
            TextLink& link = out_.links[k];
            link.firstRect = static_cast<uint32_t>(out_.linkRects.size());
            link.rectCount = 0;
            for (size_t li = 0; li < out_.lines.size(); ++li) {
                float x0 = 0.0f, x1 = 0.0f;
                bool any = false;
                const auto add = [&](float x, float w) {
                    if (!any) {
                        x0 = x;
                        x1 = x + w;
                        any = true;
                    } else {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x + w);
                    }
                };
                for (const TextRun& r : out_.runs)
                    if (r.link == static_cast<int32_t>(k) && r.line == static_cast<int32_t>(li)) add(r.x, r.width);
                for (const TextSprite& s : out_.sprites)
                    if (s.link == static_cast<int32_t>(k) && s.line == static_cast<int32_t>(li)) add(s.x, s.width);
                if (!any) continue;
                const TextLine& line = out_.lines[li];
                out_.linkRects.push_back({x0, line.top, x1 - x0, line.height});
                ++link.rectCount;
            }
        }
    }

    const TextSettings& s_;
    TextMeasurer& m_;
    TextLayout& out_;
    std::vector<Piece>& pieces_;
    bool wrap_ = false;
    float box_ = 0.0f;
    std::vector<Frag> frags_;
    std::vector<Word> words_;
    // One entry per Break piece, in order of appearance.
    std::vector<std::pair<float, FontStyle>> breakSizes_;
    std::vector<LineBuild> lines_;
    // Piece of the last run added; it means something only once out_.runs has an entry.
    uint32_t lastPiece_ = 0;
};

} // namespace

// Replaces the whole content of out. The source must not be a view of out.text, which is cleared
// before the source is read. Empty input still gives one line, with the height of the label's
// size.
void LayoutText(std::string_view source, const TextSettings& settings, float boxWidth, TextMeasurer& measurer,
                TextLayout& out) {
    out.clear();
    std::vector<Piece> pieces;
    Parser parser(settings, out, pieces);
    parser.Run(source);
    Layouter layouter(settings, boxWidth, measurer, out, pieces);
    layouter.Run();
}

// Makes text show literally when parsed as markup. Only an opening bracket can start a tag, so
// only that character is wrapped in a noparse pair; "a<b" grows from 3 to 22 bytes. The parser
// finds the end tag right behind the single bracket and outputs just the bracket.
std::string EscapeRichText(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '<') {
            out += "<noparse><</noparse>";
        } else {
            out += c;
        }
    }
    return out;
}

// Runs the parser without the layout step, so no measurer is needed. Line breaks and tabs come
// back as characters, a br tag becomes a line break, and pictures vanish. Unrecognised tags stay
// in the result, just as they would show on screen.
std::string StripRichText(std::string_view source) {
    TextLayout layout;
    std::vector<Piece> pieces;
    // Sizes and styles are thrown away here, so of these settings only richText affects the
    // result.
    TextSettings settings;
    Parser parser(settings, layout, pieces);
    parser.Run(source);
    std::string out;
    for (const Piece& p : pieces) {
        if (p.kind == Piece::Kind::Text) out.append(layout.text, p.begin, p.end - p.begin);
        if (p.kind == Piece::Kind::Break) out += '\n';
        if (p.kind == Piece::Kind::Tab) out += '\t';
    }
    return out;
}

} // namespace engine::ui
