/*
 * Draws series of points as lines over a grid, with labelled axes and a legend. Populate takes
 * from plotRect the area left once labels and legend have their margins, and ValueToLocal maps
 * chart values into that same area, so lines, grid and labels line up. Label places each text by a
 * point and a pivot. The margins and the offsets used while drawing are both multiples of
 * labelSize, so they have to be changed together.
 */
#include "engine/ui/LineChart.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::ui {

// The reference points into series_ and may dangle once another series is added or removed; find
// the series again after that. The legend is copied from the name before the name is moved away.
LineChart::Series& LineChart::AddSeries(std::string name, Color color) {
    Series s;
    s.legend = name;
    s.name = std::move(name);
    s.color = color;
    series_.push_back(std::move(s));
    return series_.back();
}

// With duplicate names the earliest one added wins.
LineChart::Series* LineChart::FindSeries(std::string_view name) {
    for (Series& s : series_)
        if (s.name == name) return &s;
    return nullptr;
}

void LineChart::SetSeriesVisible(size_t index, bool visible) {
    if (index < series_.size()) series_[index].visible = visible;
}

std::string LineChart::FormatLabel(float value) {
    if (!std::isfinite(value)) return "-";
    char buf[32];
    const float rounded = std::round(value);
    // The tolerance grows with the value, so rounding noise does not add a decimal: 4.9999 reads
    // "5" and 2.5 stays "2.5". At 1234.5 the tolerance is about 1.23, so it reads "1235"; beyond
    // 500 in size, values always read as whole numbers.
    if (std::fabs(value - rounded) < 1e-3f * std::max(1.0f, std::fabs(value))) {
        // A small negative such as -0.0004 rounds to negative zero, which would print as "-0".
        std::snprintf(buf, sizeof buf, "%.0f", rounded == 0.0f ? 0.0f : rounded);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", value);
    }
    return buf;
}

Rect LineChart::plotRect() {
    const Rect r = rectTransform()->rect();
    TextMeasurer& m = Text::Measurer();
    const float line = m.lineHeight(font, FontStyle::Regular, labelSize);
    float labelWidth = 0.0f;
    for (int32_t i = 0; i < std::max(yLabelCount, 0); ++i) {
        // A single label sits at the minimum, which also avoids dividing by zero.
        const float t = yLabelCount > 1 ? static_cast<float>(i) / static_cast<float>(yLabelCount - 1) : 0.0f;
        labelWidth = std::max(labelWidth, m.advance(FormatLabel(yMin + (yMax - yMin) * t), font, FontStyle::Regular, labelSize));
    }
    // The widest y label sets the left margin. Populate ends those labels 0.3 of labelSize left of
    // the plot, which leaves 0.2 spare at the rectangle's edge.
    const float left = labelWidth + labelSize * 0.5f;
    const float bottom = xLabelCount > 0 ? line + labelSize * 0.25f : 0.0f;
    const float top = showLegend ? line + labelSize * 0.5f : labelSize * 0.5f;
    const float right = labelSize;
    // A rectangle smaller than its margins gives a size of 0, never a negative one; Populate then
    // draws nothing, labels and legend included.
    return {r.x + left, r.y + bottom, std::max(0.0f, r.width - left - right), std::max(0.0f, r.height - bottom - top)};
}

// Values outside the axes are not clamped and land outside the plot. With x from 0 to 10, 5 falls
// on the middle of the plot and 12 a fifth of its width past the right edge.
Vector2 LineChart::ValueToLocal(Vector2 v) {
    const Rect p = plotRect();
    const float xs = xMax > xMin ? xMax - xMin : 1.0f;
    const float ys = yMax > yMin ? yMax - yMin : 1.0f;
    return {p.x + (v.x - xMin) / xs * p.width, p.y + (v.y - yMin) / ys * p.height};
}

void LineChart::Label(UIDrawContext& ctx, std::string_view text, Vector2 at, Vector2 pivot, const Color& c) {
    TextMeasurer& m = Text::Measurer();
    const float w = m.advance(text, font, FontStyle::Regular, labelSize);
    const float h = m.lineHeight(font, FontStyle::Regular, labelSize);
    TextDesc td;
    td.utf8 = text;
    td.font = font;
    td.size = labelSize;
    td.color = c;
    td.pivot = {0.0f, 1.0f};
    // Moves from the pivot to the text's top left corner. For text 40 wide and 20 high with pivot
    // (1, 0.5), that corner is 40 left of the point and 10 above it.
    td.transform = ctx.matrix * Affine2::Translation({at.x - w * pivot.x, at.y + h * (1.0f - pivot.y)});
    ctx.list.text(td, ctx.order);
}

void LineChart::Populate(UIDrawContext& ctx) {
    const Rect plot = plotRect();
    if (plot.width <= 0.0f || plot.height <= 0.0f) return;
    // Only the alpha of the graphic's own colour counts here, since series, labels and axes bring
    // their own colours.
    const Color tint = stateTint() * Color(1.0f, 1.0f, 1.0f, color().a);
    const float px = ctx.scale; // line widths are in drawing-space units

    LineDesc line;
    line.useWorldSpace = false;
    line.transform = ctx.matrix;
    // Grid lines and labels.
    for (int32_t i = 0; i < std::max(yLabelCount, 0); ++i) {
        const float t = yLabelCount > 1 ? static_cast<float>(i) / static_cast<float>(yLabelCount - 1) : 0.0f;
        const float y = plot.y + plot.height * t;
        const Vector2 pts[2] = {{plot.x, y}, {plot.xMax(), y}};
        line.points = pts;
        line.startWidth = line.endWidth = std::max(1.0f, axisWidth * 0.5f) * px;
        line.startColor = line.endColor = gridColor * tint;
        // The lowest grid line would lie under the x axis, so only its label is drawn.
        if (i > 0) ctx.list.line(line, ctx.order);
        Label(ctx, FormatLabel(yMin + (yMax - yMin) * t), {plot.x - labelSize * 0.3f, y}, {1.0f, 0.5f}, labelColor * tint);
    }
    for (int32_t i = 0; i < std::max(xLabelCount, 0); ++i) {
        const float t = xLabelCount > 1 ? static_cast<float>(i) / static_cast<float>(xLabelCount - 1) : 0.0f;
        Label(ctx, FormatLabel(xMin + (xMax - xMin) * t), {plot.x + plot.width * t, plot.y - labelSize * 0.2f},
              {0.5f, 1.0f}, labelColor * tint);
    }
    // The axes.
    const Vector2 axes[3] = {{plot.x, plot.yMax()}, {plot.x, plot.y}, {plot.xMax(), plot.y}};
    line.points = axes;
    line.startWidth = line.endWidth = axisWidth * px;
    line.startColor = line.endColor = axisColor * tint;
    ctx.list.line(line, ctx.order);

    // The series, cut at the plot area.
    const Vector2 c0 = rectTransform()->localToScreen().apply(plot.min());
    const Vector2 c1 = rectTransform()->localToScreen().apply(plot.max());
    ctx.list.pushClip(Rect::MinMaxRect(std::min(c0.x, c1.x), std::min(c0.y, c1.y), std::max(c0.x, c1.x), std::max(c0.y, c1.y)));
    for (const Series& s : series_) {
        if (!s.visible || s.points.size() < 2) continue;
        scratch_.clear();
        // A point that is not finite is dropped and its neighbours are joined directly, so it
        // leaves no gap in the line.
        for (const Vector2& p : s.points)
            if (std::isfinite(p.x) && std::isfinite(p.y)) scratch_.push_back(ValueToLocal(p));
        if (scratch_.size() < 2) continue;
        line.points = scratch_;
        line.startWidth = line.endWidth = s.width * px;
        line.startColor = line.endColor = s.color * tint;
        ctx.list.line(line, ctx.order);
    }
    // The legend lies above the plot area and would be cut away if the clip were still in force.
    ctx.list.popClip();

    // The legend, along the top: a swatch and the name of each series shown.
    if (!showLegend) return;
    TextMeasurer& m = Text::Measurer();
    const Rect r = rectTransform()->rect();
    float x = plot.x;
    const float y = r.yMax() - labelSize * 0.7f;
    for (const Series& s : series_) {
        // A visible series with fewer than two points draws no line but is still listed.
        if (!s.visible) continue;
        const Vector2 swatch[2] = {{x, y}, {x + labelSize, y}};
        line.points = swatch;
        // Thin series get a thicker swatch so that their colour can be made out.
        line.startWidth = line.endWidth = std::max(s.width, labelSize * 0.3f) * px;
        line.startColor = line.endColor = s.color * tint;
        ctx.list.line(line, ctx.order);
        // With labelSize 18, the swatch is 18 long, the text starts 25.2 from the swatch's start,
        // and the next swatch follows 18 after the text.
        x += labelSize * 1.4f;
        Label(ctx, s.legend, {x, y}, {0.0f, 0.5f}, labelColor * tint);
        x += m.advance(s.legend, font, FontStyle::Regular, labelSize) + labelSize;
    }
}

} // namespace engine::ui
