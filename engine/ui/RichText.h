#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Text.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/UITypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A label's own look, which the markup's tags change for parts of the text.
struct TextSettings {
    FontHandle font;
    FontStyle style = FontStyle::Regular;
    float size = 24.0f; // units per em
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    // False: the text is shown exactly as written; no tag is read (text typed by a player).
    bool richText = true;
    bool wordWrap = true;
    constexpr bool operator==(const TextSettings&) const = default;
};

// Layout coordinates: x to the right and y downwards from the top left of the text box.

// Characters of one style on one line; [begin, end) indexes TextLayout::text.
struct TextRun {
    uint32_t begin = 0, end = 0;
    float x = 0.0f, top = 0.0f; // top left of the run's box (its advance x its line height)
    float width = 0.0f;
    float size = 0.0f;
    FontStyle style = FontStyle::Regular;
    // A <color> tag's colour; without one the run takes the label's colour when drawn. Either way the
    // label's alpha applies, so a fading label fades all of its text.
    Color color;
    bool hasColor = false;
    int32_t link = -1; // index in TextLayout::links
    int32_t line = 0;
};

// An inline picture of a sprite sheet, one em high.
struct TextSprite {
    Sprite sprite;
    float x = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    int32_t link = -1;
    int32_t line = 0;
};

struct TextLine {
    float top = 0.0f, height = 0.0f, baseline = 0.0f;
    float x = 0.0f, width = 0.0f; // after alignment, trailing blanks left out
};

// One <link=ID> ... </link> of the text: its rectangles, one per line it covers.
struct TextLink {
    std::string id;
    uint32_t firstRect = 0, rectCount = 0;
};

// The shaped result of a text: what a label draws and hit-tests.
struct TextLayout {
    std::string text; // the visible characters, tags removed
    std::vector<TextRun> runs;
    std::vector<TextSprite> sprites;
    std::vector<TextLine> lines;
    std::vector<TextLink> links;
    std::vector<Rect> linkRects; // x, y = top left (y down), width, height
    float width = 0.0f;          // of the widest line
    float height = 0.0f;         // of every line together

    void clear();
    // The link under a point of layout space, or -1.
    int32_t FindLink(Vector2 point) const;
};

// Shapes a text. boxWidth is the width to wrap at and to align lines within; 0, a negative width or infinity
// mean one line per paragraph, aligned within the widest. Tags (when settings.richText):
//   <b> <i> <size=N> <size=N%> <color=#RRGGBB> <color=#RRGGBBAA> <align=left|center|right> <link=ID>
//   <sprite="sheet" index=N> <br> <noparse>...</noparse>, each closed by </name>; tags nest.
// A tag that cannot be read is shown as typed. Lines break at "\n" and <br>, and wrap between words, and
// between the characters of Chinese and Japanese text; a word wider than the box is cut between characters.
void LayoutText(std::string_view source, const TextSettings& settings, float boxWidth, TextMeasurer& measurer,
                TextLayout& out);

// Text from a player, made safe to put inside markup: it shows exactly as typed.
std::string EscapeRichText(std::string_view plain);

// The visible characters of a marked-up text (sprites left out), for logs and dumps.
std::string StripRichText(std::string_view source);

} // namespace engine::ui
