#pragma once

#include "engine/Color.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A line chart: series of (x, y) points drawn in a plot area against axes from their minima to their maxima,
// with labels spread evenly along each axis and a legend of the series shown. Series can be switched off.
// Points beyond the axes are cut at the plot area.
class LineChart : public Graphic {
public:
    struct Series {
        std::string name;   // how code finds it
        std::string legend; // what the legend reads
        Color color = Color::white();
        float width = 3.0f;
        bool visible = true;
        std::vector<Vector2> points;
    };

    std::vector<Series>& series() { return series_; }
    const std::vector<Series>& series() const { return series_; }
    Series& AddSeries(std::string name, Color color);
    // Null when no series has that name.
    Series* FindSeries(std::string_view name);
    void SetSeriesVisible(size_t index, bool visible);

    float xMin = 0.0f, xMax = 10.0f, yMin = 0.0f, yMax = 10.0f;
    int32_t xLabelCount = 5, yLabelCount = 5; // labels from the minimum to the maximum, ends included
    float labelSize = 18.0f;
    Color labelColor{0.85f, 0.88f, 0.95f, 1.0f};
    Color axisColor{0.6f, 0.65f, 0.75f, 1.0f};
    Color gridColor{0.6f, 0.65f, 0.75f, 0.2f};
    float axisWidth = 2.0f;
    bool showLegend = true;
    FontHandle font;

    // The part of the rectangle the series are drawn in (room is left for labels and the legend).
    Rect plotRect();
    // A chart value in the rectangle's space; an axis whose maximum does not exceed its minimum spans 1.
    Vector2 ValueToLocal(Vector2 value);
    // The text of an axis label.
    static std::string FormatLabel(float value);

    void Populate(UIDrawContext& ctx) override;

private:
    void Label(UIDrawContext& ctx, std::string_view text, Vector2 at, Vector2 pivot, const Color& c);
    std::vector<Series> series_;
    std::vector<Vector2> scratch_;
    std::string label_;
};

} // namespace engine::ui
