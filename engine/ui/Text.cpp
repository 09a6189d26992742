/*
 * Shapes a label's text on demand and draws it. Setters that change the look raise version_, and
 * Shape lays the text out again only when the version, the width or the measurer differs from its
 * cached entries. Sizes, link hits, the caret and Populate all read that shaped layout, with TopOf
 * placing it vertically in the box and flipping between downward layout y and upward local y.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

namespace {

FixedTextMeasurer& FixedMeasurer() {
    static FixedTextMeasurer m;
    return m;
}

// Neither pointer is owned, so a measurer must stay alive until it is replaced or cleared here.
// The pinned one wins over the renderer's.
TextMeasurer* g_pinned = nullptr;
TextMeasurer* g_renderer = nullptr;
uint32_t g_generation = 1;

TextMeasurer* Current() { return g_pinned ? g_pinned : g_renderer; }

} // namespace

TextMeasurer& Text::Measurer() {
    TextMeasurer* m = Current();
    return m ? *m : FixedMeasurer();
}

void Text::SetMeasurer(TextMeasurer* measurer) {
    TextMeasurer* before = Current();
    g_pinned = measurer;
    if (Current() != before) ++g_generation;
}

void Text::UseRendererMeasurer(TextMeasurer* measurer) {
    TextMeasurer* before = Current();
    g_renderer = measurer;
    // Shape compares the generation, so this one step outdates the cached layouts of all labels. A
    // renderer measurer set behind a pinned one changes nothing.
    if (Current() != before) ++g_generation;
}

Text::Text() { setRaycastTarget(false); }

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    ++version_;
}

void Text::setPlainText(std::string_view text) {
    setRichText(false);
    setText(text);
}

void Text::setFontSize(float size) {
    // The negated test also refuses NaN, which fails every ordering comparison.
    if (!(size > 0.0f) || !std::isfinite(size) || size == settings_.size) return;
    settings_.size = size;
    ++version_;
}

void Text::setFont(FontHandle font) {
    if (font == settings_.font) return;
    settings_.font = font;
    ++version_;
}

void Text::setFontStyle(FontStyle style) {
    if (style == settings_.style) return;
    settings_.style = style;
    ++version_;
}

void Text::setAlignment(TextAnchor anchor) {
    if (anchor == alignment_) return;
    alignment_ = anchor;
    settings_.alignment = HorizontalOf(anchor);
    ++version_;
}

void Text::setRichText(bool value) {
    if (value == settings_.richText) return;
    settings_.richText = value;
    ++version_;
}

void Text::setWordWrap(bool value) {
    if (value == settings_.wordWrap) return;
    settings_.wordWrap = value;
    ++version_;
}

const TextLayout& Text::Shape(float width) {
    // Zero means no wrapping to LayoutText. Folding NaN into it also matters for the cache, since
    // NaN never equals itself and would miss each time.
    if (!std::isfinite(width) || width < 0.0f) width = 0.0f;
    ++clock_;
    for (Cache& c : cache_) {
        if (c.valid && c.version == version_ && c.width == width && c.generation == g_generation) {
            c.used = clock_;
            return c.layout;
        }
    }
    // Replaces the less recently used entry, so the unwrapped shape for preferredWidth and the
    // shape at box width can both stay cached. The returned reference points into the entry: it
    // survives one further miss, but a second may overwrite it.
    Cache& slot = cache_[0].used <= cache_[1].used ? cache_[0] : cache_[1];
    LayoutText(text_, settings_, width, Measurer(), slot.layout);
    slot.version = version_;
    slot.width = width;
    slot.generation = g_generation;
    slot.valid = true;
    slot.used = clock_;
    ++shapes_;
    return slot.layout;
}

float Text::BoxWidth() {
    RectTransform* rt = rectTransform();
    if (!rt) return 0.0f;
    // Until the transform is laid out, its sizeDelta stands in for the real width.
    return rt->laidOut() ? rt->rect().width : rt->sizeDelta().x;
}

const TextLayout& Text::layout() { return Shape(BoxWidth()); }

float Text::preferredWidth() { return Shape(0.0f).width; }

float Text::preferredHeight(float width) { return Shape(width).height; }

float Text::TopOf(const TextLayout& layout) {
    const Rect r = rectTransform()->rect();
    // The spare height may be negative: a text 60 high in a box 40 high, with a factor of 0.5,
    // starts 10 above the box.
    return r.yMax() - (r.height - layout.height) * VerticalFactor(alignment_);
}

Vector2 Text::LayoutToLocal(Vector2 p) {
    const TextLayout& l = layout();
    return {rectTransform()->rect().x + p.x, TopOf(l) - p.y};
}

Vector2 Text::LocalToLayout(Vector2 local) {
    const TextLayout& l = layout();
    return {local.x - rectTransform()->rect().x, TopOf(l) - local.y};
}

int32_t Text::FindIntersectingLink(Vector2 screen) {
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) return -1;
    return layout().FindLink(LocalToLayout(local));
}

std::string Text::linkId(int32_t index) {
    const TextLayout& l = layout();
    if (index < 0 || static_cast<size_t>(index) >= l.links.size()) return {};
    return l.links[static_cast<size_t>(index)].id;
}

std::string Text::LinkIdAt(Vector2 screen) { return linkId(FindIntersectingLink(screen)); }

Rect Text::CaretRect(size_t byteIndex) {
    const TextLayout& l = layout();
    float x = 0.0f;
    int32_t line = 0;
    bool found = false;
    for (const TextRun& r : l.runs) {
        // byteIndex counts bytes of the visible text, without tags. The end counts as inside, so a
        // caret can stand after a run's last character; where two runs touch, the earlier one
        // takes it.
        if (byteIndex >= r.begin && byteIndex <= r.end) {
            x = r.x + Measurer().advance(std::string_view(l.text).substr(r.begin, byteIndex - r.begin), settings_.font,
                                         r.style, r.size);
            line = r.line;
            found = true;
            break;
        }
    }
    if (!found && !l.runs.empty() && byteIndex > l.runs.back().end) {
        x = l.runs.back().x + l.runs.back().width;
        line = l.runs.back().line;
    } else if (!found && !l.lines.empty()) {
        x = l.lines.front().x;
    }
    const float top = l.lines.empty() ? 0.0f : l.lines[static_cast<size_t>(line)].top;
    const float height = l.lines.empty() ? settings_.size : l.lines[static_cast<size_t>(line)].height;
    // Layout y runs down, so top + height is the line's lower edge, which becomes the y of the
    // returned rectangle.
    const Vector2 local = LayoutToLocal({x, top + height});
    return {local.x, local.y, 0.0f, height};
}

void Text::Populate(UIDrawContext& ctx) {
    const TextLayout& l = layout();
    if (l.runs.empty() && l.sprites.empty()) return;
    const Rect r = rectTransform()->rect();
    const float top = TopOf(l);
    const Color base = drawColor();
    const Color tint = stateTint();
    TextDesc td;
    td.font = settings_.font;
    td.pivot = {0.0f, 1.0f};
    const std::string_view all = l.text;
    for (const TextRun& run : l.runs) {
        td.utf8 = all.substr(run.begin, run.end - run.begin);
        td.style = run.style;
        td.size = run.size;
        // A tag's colour replaces the label's, but the alphas multiply: 0.8 under a label at 0.5
        // gives 0.4 before the state tint.
        td.color = run.hasColor ? Color(run.color.r, run.color.g, run.color.b, run.color.a * color().a) * tint : base;
        td.transform = ctx.matrix * Affine2::Translation({r.x + run.x, top - run.top});
        ctx.list.text(td, ctx.order);
    }
    QuadDesc q;
    q.pivot = {0.0f, 1.0f};
    // Pictures keep their own colours and take only the label's alpha and the state tint.
    q.tint = Color(1.0f, 1.0f, 1.0f, color().a) * tint;
    for (const TextSprite& s : l.sprites) {
        q.texture = ctx.renderer ? SpriteLibrary::Texture(s.sprite, *ctx.renderer) : TextureHandle{};
        q.size = {s.width, s.height};
        q.transform = ctx.matrix * Affine2::Translation({r.x + s.x, top - s.top});
        ctx.list.quad(q, ctx.order);
    }
}

} // namespace engine::ui
