#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <string_view>

namespace engine::ui {

// A label: rich text (see LayoutText for the tags) in its rectangle, wrapped to its width and aligned in it.
// The text is shaped once and kept until the text, a setting, the width or the measurer changes.
// Text typed by a player (a planet name, a sign board) goes in with setPlainText, or in a label whose richText
// is off: it is then shown exactly as typed and never read as markup.
// A label catches no pointer by default, so a click on a button's caption reaches the button; a label that
// answers clicks itself (its links) turns raycastTarget on.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // Turns rich text off and shows the text exactly as written.
    void setPlainText(std::string_view text);

    float fontSize() const { return settings_.size; }
    // Sizes of 0 or less, or not a number, are refused (the size stays).
    void setFontSize(float size);
    FontHandle font() const { return settings_.font; }
    void setFont(FontHandle font);
    FontStyle fontStyle() const { return settings_.style; }
    void setFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor anchor);
    bool richText() const { return settings_.richText; }
    void setRichText(bool value);
    bool wordWrap() const { return settings_.wordWrap; }
    void setWordWrap(bool value);

    // The text shaped for the rectangle's current width.
    const TextLayout& layout();
    // Times the text has been shaped (tests).
    uint32_t shapeCount() const { return shapes_; }

    float preferredWidth() override;
    float preferredHeight(float width) override;

    // The index of the link under a screen point (render pixels), or -1.
    int32_t FindIntersectingLink(Vector2 screen);
    // The id of a link of the current text; empty outside the list.
    std::string linkId(int32_t index);
    // The id of the link under a screen point; empty when none.
    std::string LinkIdAt(Vector2 screen);

    // Where a caret before the visible character at this byte of layout().text stands, in the rectangle's
    // space: x, the line's bottom, width 0 and the line's height.
    Rect CaretRect(size_t byteIndex);
    // A point of layout space (y down from the text's top left) in the rectangle's space, and back.
    Vector2 LayoutToLocal(Vector2 p);
    Vector2 LocalToLayout(Vector2 local);

    void Populate(UIDrawContext& ctx) override;

    // What every label measures with: the renderer's text engine once a canvas has drawn with one, a
    // fixed-pitch measurer before; one set here is kept over the renderer's (null gives the choice back).
    // A change of measurer reshapes every label.
    static TextMeasurer& Measurer();
    static void SetMeasurer(TextMeasurer* measurer);
    static void UseRendererMeasurer(TextMeasurer* measurer);

private:
    struct Cache {
        TextLayout layout;
        uint64_t version = 0;
        float width = -1.0f;
        uint32_t generation = 0;
        bool valid = false;
        uint64_t used = 0;
    };
    // The layout at that width (0: no wrap width), from one of the two cached shapes when it matches.
    const TextLayout& Shape(float width);
    float BoxWidth();
    float TopOf(const TextLayout& layout);

    std::string text_;
    TextSettings settings_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    uint64_t version_ = 1;
    Cache cache_[2];
    uint64_t clock_ = 0;
    uint32_t shapes_ = 0;
};

} // namespace engine::ui
