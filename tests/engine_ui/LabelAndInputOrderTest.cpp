#include "UiTestSupport.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineChart.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using uitest::CanvasTest;

namespace {

struct LabelTest : CanvasTest {
    int width() const override { return 800; }
    int height() const override { return 600; }
};

// Counts what the labels ask of the measurer.
struct CountingMeasurer : FixedTextMeasurer {
    int advances = 0;
    float advance(std::string_view utf8, FontHandle font, FontStyle style, float size) override {
        ++advances;
        return FixedTextMeasurer::advance(utf8, font, style, size);
    }
};

// A world object that answers clicks on its collider.
struct WorldTarget : Component {
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

} // namespace

TEST_F(LabelTest, ALabelIsShapedOnceAndAgainOnlyWhenItsTextSizeOrWidthChanges) {
    CountingMeasurer counting;
    Text::SetMeasurer(&counting);
    GameObject* row = node("Row", canvas, {0, 0}, {200, 100});
    auto* text = row->AddComponent<Text>();
    text->setText("<link=ENCYCLOPEDIA-RESOURCES-WOOD>12</link> wood and <b>stone</b>");
    frames(10);
    const uint32_t shaped = text->shapeCount();
    const int measured = counting.advances;
    EXPECT_EQ(shaped, 1u);
    EXPECT_GT(measured, 0);
    frames(30);
    text->setText(text->text()); // the same text is no change
    text->setColor(Color::red()); // nor is a colour: fades and tints cost no shaping
    text->setAlpha(0.5f);
    frames(5);
    EXPECT_EQ(text->shapeCount(), shaped);
    EXPECT_EQ(counting.advances, measured);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { text->setText("13 wood"); }},
        {"size", [&] { text->setFontSize(30); }},
        {"width", [&] { RectOf(*row)->setSizeDelta({250, 100}); }},
        {"rich text off", [&] { text->setRichText(false); }},
        {"style", [&] { text->setFontStyle(FontStyle::Italic); }},
    };
    uint32_t expected = shaped;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        frames(3);
        EXPECT_EQ(text->shapeCount(), ++expected);
    }
    // The label draws its runs in its colour, tagged runs in theirs, all at its alpha.
    text->setRichText(true);
    text->setText("a<color=#00FF00>b</color>");
    frames(1);
    std::vector<Color> colours;
    for (const DrawCommand& c : backend->drawList().commands())
        if (c.kind == DrawKind::Text) colours.push_back(c.tint);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], Color(1, 0, 0, 0.5f));
    EXPECT_EQ(colours[1], Color(0, 1, 0, 0.5f));
}

TEST_F(LabelTest, TheLinkUnderAPointOnScreenIsFoundThroughTheLabelsPlacement) {
    GameObject* row = node("Price", canvas, {0, 0}, {200, 50});
    auto* text = row->AddComponent<Text>();
    text->setFontSize(20);
    text->setAlignment(TextAnchor::MiddleCenter);
    text->setText("<link=ENCYCLOPEDIA-RESOURCES-WOOD>12</link> <link=ENCYCLOPEDIA-RESOURCES-IRON>7</link>");
    frames(1);
    // "12 7" is 40 wide at size 20, centred in 200 (from 380 on screen) and in the middle of 50 in height.
    const float y = 300;
    EXPECT_EQ(text->LinkIdAt({385, y}), "ENCYCLOPEDIA-RESOURCES-WOOD");
    EXPECT_EQ(text->LinkIdAt({415, y}), "ENCYCLOPEDIA-RESOURCES-IRON");
    EXPECT_EQ(text->LinkIdAt({405, y}), "");  // the blank between them
    EXPECT_EQ(text->LinkIdAt({300, y}), "");  // beside the text
    EXPECT_EQ(text->LinkIdAt({385, 320}), ""); // above the line
    EXPECT_EQ(text->FindIntersectingLink({385, y}), 0);
    EXPECT_EQ(text->linkId(5), "");
    // The panel moved or scaled: the hit test follows.
    row->transform()->setLocalScale({2, 2, 1});
    frames(1);
    EXPECT_EQ(text->LinkIdAt({400 - 35, y}), "ENCYCLOPEDIA-RESOURCES-WOOD");
}

TEST_F(LabelTest, UIAboveTheWorldGetsThePointerFirstAndAModalBackdropBlocksWhatIsUnder) {
    // A world object under the middle of the screen.
    auto* camObject = GameObject::Create("Main Camera");
    camObject->transform()->setPosition({0, 0, -10});
    camObject->AddComponent<scene2d::Camera>();
    GameObject* planet = GameObject::Create("PlanetView");
    planet->AddComponent<BoxCollider2D>()->setSize({4, 4});
    auto* world = planet->AddComponent<WorldTarget>();
    GameObject* worldOnly = GameObject::Create("Far");
    worldOnly->transform()->setPosition({-5, 3, 0});
    worldOnly->AddComponent<BoxCollider2D>();
    auto* far = worldOnly->AddComponent<WorldTarget>();

    GameObject* buttonObject = node("Close", canvas, {0, 0}, {100, 40});
    buttonObject->AddComponent<Image>();
    int closes = 0;
    buttonObject->AddComponent<Button>()->onClick.AddListener([&] { ++closes; });
    frames(2);
    click("Close");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(world->clicks, 0);
    // Where no UI is, the world answers.
    clickAt(scene2d::Camera::main()->WorldToScreenPoint({-5, 3, 0}).xy());
    EXPECT_EQ(far->clicks, 1);

    // A window opens over everything with a backdrop: neither the button nor the world below get the click,
    // even though the backdrop itself answers nothing.
    GameObject* backdrop = node("Backdrop", canvas, {0, 0}, {0, 0});
    RectOf(*backdrop)->Stretch();
    backdrop->AddComponent<Image>()->setColor({0, 0, 0, 0.5f});
    GameObject* window = node("Window", canvas, {0, 100}, {300, 100});
    window->AddComponent<Image>();
    frames(1);
    click("Close");
    clickAt(scene2d::Camera::main()->WorldToScreenPoint({-5, 3, 0}).xy());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(far->clicks, 1);
    EXPECT_EQ(world->clicks, 0);
    UIHit hit;
    ASSERT_TRUE(Canvas::Raycast(centreOf("Window"), hit));
    EXPECT_EQ(hit.gameObject, window);
    // A backdrop that lets the pointer through (a closing window) no longer blocks.
    backdrop->GetComponent<Image>()->setRaycastTarget(false);
    click("Close");
    EXPECT_EQ(closes, 2);
    // A canvas sorted later lies above an earlier one where they overlap.
    GameObject* top = makeCanvas("Top");
    top->GetComponent<Canvas>()->setSortingOrder(5);
    GameObject* cover = node("Cover", top, {0, 0}, {100, 40});
    cover->AddComponent<Image>();
    ASSERT_TRUE(Canvas::Raycast(centreOf("Close"), hit));
    EXPECT_EQ(hit.gameObject, cover);
}

TEST_F(LabelTest, AChartDrawsItsShownSeriesAgainstItsAxesAndLabels) {
    GameObject* go = node("History", canvas, {0, 0}, {400, 300});
    auto* chart = go->AddComponent<LineChart>();
    chart->xMax = 32;
    chart->yMax = 120;
    auto& population = chart->AddSeries("Population", {0.3f, 0.8f, 0.3f, 1});
    population.points = {{0, 10}, {10, 40}, {20, 80}, {31, 120}};
    auto& level = chart->AddSeries("level", {0.9f, 0.6f, 0.2f, 1});
    level.points = {{0, 1}, {31, 5}};
    chart->AddSeries("Planet", Color::blue()).points = {{0, 1}};
    frames(1);
    const auto count = [&](DrawKind kind) {
        int n = 0;
        for (const DrawCommand& c : backend->drawList().commands()) n += c.kind == kind ? 1 : 0;
        return n;
    };
    // Lines: 4 grid lines, the axes, two series (a single point draws nothing) and three legend swatches.
    EXPECT_EQ(count(DrawKind::Line), 4 + 1 + 2 + 3);
    // Texts: 5 + 5 axis labels and three legends.
    EXPECT_EQ(count(DrawKind::Text), 13);
    // The last point of the population sits at the top right corner of the plot.
    const Rect plot = chart->plotRect();
    const Vector2 top = chart->ValueToLocal({32, 120});
    EXPECT_NEAR(top.x, plot.xMax(), 1e-3f);
    EXPECT_NEAR(top.y, plot.yMax(), 1e-3f);
    EXPECT_EQ(LineChart::FormatLabel(8.0f), "8");
    EXPECT_EQ(LineChart::FormatLabel(7.25f), "7.2");
    EXPECT_EQ(LineChart::FormatLabel(-0.0f), "0");
    // A series switched off draws nothing and leaves the legend; every series off and a y maximum of 0 is fine.
    chart->SetSeriesVisible(1, false);
    frames(1);
    EXPECT_EQ(count(DrawKind::Line), 4 + 1 + 1 + 2);
    for (size_t i = 0; i < chart->series().size(); ++i) chart->SetSeriesVisible(i, false);
    chart->yMax = 0;
    frames(1);
    EXPECT_EQ(count(DrawKind::Text), 10);
    EXPECT_TRUE(std::isfinite(chart->ValueToLocal({5, 5}).y));
    ASSERT_NE(chart->FindSeries("Planet"), nullptr);
    EXPECT_EQ(chart->FindSeries("Research"), nullptr);
}
