/*
 * Checks what a DrawList records and the order in which it is drawn. Quads, lines, fills and texts
 * become commands that remember their pass and clip; sort() then yields indices into them by pass,
 * layer, order and submission. Tests tag quads with made-up texture ids to follow them through the
 * sort. The last test records a whole frame repeatedly and counts allocations in the list and the
 * NullRenderer.
 */
#include "tests/support/AllocationCounter.h"

#include "engine/Debug.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The layer orders are shared by the whole program, so a test that changes them has to put them
// back or later tests would sort differently.
struct LayersReset : ::testing::Test {
    void TearDown() override { SortingLayers::resetOrders(); }
};

// Submits one quad per entry, tagging each with its texture id, and returns the ids in drawing order.
std::vector<uint32_t> drawOrder(DrawList& list) {
    list.sort();
    std::vector<uint32_t> ids;
    // sorted() holds positions in commands(), which itself stays in submission order.
    for (uint32_t i : list.sorted()) ids.push_back(list.commands()[i].texture.id);
    return ids;
}

void quadTagged(DrawList& list, uint32_t tag, SortingLayer layer, int16_t order) {
    QuadDesc q;
    q.texture = TextureHandle{tag};
    list.quad(q, {layer, order, Space::World});
}

} // namespace

// The layer outranks the order, so 100 on Default is drawn before -32768 on Planet. Tags 2 and 6
// tie on both and keep their submission order. The two extremes of int16_t show that the sort key
// does not overflow.
TEST_F(LayersReset, CommandsSortByLayerThenOrderThenSubmission) {
    DrawList list;
    quadTagged(list, 1, SortingLayer::UI, 0);
    quadTagged(list, 2, SortingLayer::Planet, 5);
    quadTagged(list, 3, SortingLayer::Planet, -3);
    quadTagged(list, 4, SortingLayer::Default, 100);
    quadTagged(list, 5, SortingLayer::FX, 0);
    quadTagged(list, 6, SortingLayer::Planet, 5);
    quadTagged(list, 7, SortingLayer::Planet, -32768);
    quadTagged(list, 8, SortingLayer::Planet, 32767);
    EXPECT_EQ(drawOrder(list), (std::vector<uint32_t>{4, 7, 3, 2, 6, 8, 5, 1}));
}

TEST_F(LayersReset, TheLayerOrderIsSettable) {
    SortingLayers::setOrder(SortingLayer::UI, -10); // UI under everything
    SortingLayers::setOrder(SortingLayer::FX, 1);   // ties with Planet: the layer's own value breaks it
    DrawList list;
    // FX is submitted before Planet, so the tie cannot be settled by submission order without
    // failing the check.
    quadTagged(list, 1, SortingLayer::FX, 0);
    quadTagged(list, 2, SortingLayer::UI, 0);
    quadTagged(list, 3, SortingLayer::Planet, 0);
    quadTagged(list, 4, SortingLayer::Default, 0);
    EXPECT_EQ(drawOrder(list), (std::vector<uint32_t>{2, 4, 3, 1}));
    EXPECT_EQ(SortingLayers::order(SortingLayer::UI), -10);
    SortingLayers::resetOrders();
    // The same commands sort differently after the reset, so layer orders are looked up while
    // sorting and not stored when a quad is recorded.
    EXPECT_EQ(drawOrder(list), (std::vector<uint32_t>{4, 3, 1, 2}));
}

TEST_F(LayersReset, LayerNamesAreTheProjectsAndAnUnknownNameFallsBackWithAWarning) {
    EXPECT_EQ(SortingLayers::fromName("UI"), SortingLayer::UI);
    EXPECT_EQ(SortingLayers::fromName("Planet"), SortingLayer::Planet);
    EXPECT_EQ(SortingLayers::fromName("FX"), SortingLayer::FX);
    EXPECT_EQ(SortingLayers::fromName("Default"), SortingLayer::Default);
    EXPECT_EQ(SortingLayers::name(SortingLayer::Planet), "Planet");
    LogCapture log;
    // Names are matched with regard to case, so ui is not UI.
    EXPECT_EQ(SortingLayers::fromName("ui"), SortingLayer::Default);
    EXPECT_EQ(log.texts(LogLevel::Warning), std::vector<std::string>{"Unknown sorting layer \"ui\", drawing on Default"});
}

// The screen is pass 0 but is drawn last, as it may show what the targets hold. The nested target
// is drawn after the one around it, and ending it resumes that outer pass: tag 4 joins tag 2 there
// and sorts ahead of it by layer.
TEST(DrawList, RenderTargetsDrawBeforeTheScreenInTheOrderTheyBegan) {
    DrawList list;
    Camera targetCam;
    quadTagged(list, 1, SortingLayer::Default, 0); // screen
    list.beginTarget(TextureHandle{90}, targetCam);
    quadTagged(list, 2, SortingLayer::UI, 0);
    list.beginTarget(TextureHandle{91}, targetCam); // nested
    quadTagged(list, 3, SortingLayer::Default, 0);
    list.endTarget();
    quadTagged(list, 4, SortingLayer::Default, 0); // back in the first target
    list.endTarget();
    quadTagged(list, 5, SortingLayer::Default, -1); // screen
    EXPECT_EQ(drawOrder(list), (std::vector<uint32_t>{4, 2, 3, 5, 1}));
    ASSERT_EQ(list.passes().size(), 3u);
    EXPECT_EQ(list.passes()[1].target.id, 90u);
    EXPECT_EQ(list.passes()[2].target.id, 91u);
}

TEST(DrawList, UnbalancedTargetsAndClipsAreReportedAndDoNoHarm) {
    DrawList list;
    LogCapture log;
    list.endTarget();
    list.popClip();
    // A target without a texture opens no pass, so the quad lands on the screen. Its endTarget
    // still has a partner, which is why only three messages are expected.
    list.beginTarget(TextureHandle{}, Camera{});
    quadTagged(list, 1, SortingLayer::Default, 0);
    list.endTarget();
    EXPECT_EQ(list.commands()[0].pass, 0);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"DrawList: endTarget without a matching beginTarget",
                                                     "DrawList: popClip without a matching pushClip",
                                                     "DrawList: beginTarget without a target texture"}));
}

TEST(DrawList, TooManyTargetsGoToTheEnclosingPass) {
    DrawList list;
    LogCapture log;
    // Starts at 1 because the screen uses up one pass. Ending a target does not free its pass, so
    // the limit is on targets per frame, not on nesting.
    for (int i = 1; i < DrawList::kMaxPasses; ++i) {
        list.beginTarget(TextureHandle{static_cast<uint32_t>(100 + i)}, Camera{});
        list.endTarget();
    }
    list.beginTarget(TextureHandle{999}, Camera{});
    quadTagged(list, 1, SortingLayer::Default, 0);
    // Closes the refused target, which still has to be paired.
    list.endTarget();
    EXPECT_EQ(list.commands()[0].pass, 0);
    EXPECT_TRUE(log.contains("DrawList: too many render targets in one frame"));
}

TEST(DrawList, ClipsNestByIntersectionAndDoNotReachIntoATarget) {
    DrawList list;
    quadTagged(list, 1, SortingLayer::Default, 0);
    list.pushClip({0, 0, 100, 100});
    quadTagged(list, 2, SortingLayer::Default, 0);
    // Reaches above and to the right of the first clip. The overlap runs from 50 to 100 in x and
    // from 0 to 80 in y, hence {50, 0, 50, 80}.
    list.pushClip({50, -20, 100, 100});
    quadTagged(list, 3, SortingLayer::Default, 0);
    list.beginTarget(TextureHandle{7}, Camera{});
    quadTagged(list, 4, SortingLayer::Default, 0);
    list.pushClip({1, 2, 3, 4}); // left open: it ends with the target
    list.endTarget();
    // Removes the second clip, not the one left open inside the target, so the next quad is back
    // under the first.
    list.popClip();
    quadTagged(list, 5, SortingLayer::Default, 0);
    list.popClip();
    quadTagged(list, 6, SortingLayer::Default, 0);
    EXPECT_EQ(list.clipDepth(), 0);

    // A null result means the command is not clipped.
    auto clipOf = [&](size_t i) { return list.clip(list.commands()[i]); };
    EXPECT_EQ(clipOf(0), nullptr);
    ASSERT_NE(clipOf(1), nullptr);
    EXPECT_EQ(*clipOf(1), (Rect{0, 0, 100, 100}));
    ASSERT_NE(clipOf(2), nullptr);
    EXPECT_EQ(*clipOf(2), (Rect{50, 0, 50, 80}));
    EXPECT_EQ(clipOf(3), nullptr);
    EXPECT_EQ(*clipOf(4), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(clipOf(5), nullptr);
}

// The blend follows distance, not point number. The middle point is 1 of 4 units along, so its
// width is 0.1 + 0.25 * 0.4 = 0.2; counting points would give 0.3.
TEST(DrawList, StartToEndWidthsAndColoursRunAlongTheLength) {
    DrawList list;
    const Vector2 pts[] = {{0, 0}, {1, 0}, {4, 0}};
    LineDesc line;
    line.points = pts;
    line.startWidth = 0.1f;
    line.endWidth = 0.5f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0};
    list.line(line);
    auto points = list.points(list.commands()[0]);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[1].width, 0.2f); // a quarter of the way
    EXPECT_FLOAT_EQ(points[1].color.r, 0.75f);
    EXPECT_FLOAT_EQ(points[1].color.a, 0.75f);
    EXPECT_FLOAT_EQ(points[2].width, 0.5f);
}

TEST(DrawList, PerPointValuesWinAndLocalPointsGoThroughTheTransform) {
    DrawList list;
    const Vector2 pts[] = {{0, 0}, {1, 0}};
    const float widths[] = {0.3f, 0.7f};
    const Color colors[] = {Color::red(), Color::green()};
    LineDesc line;
    line.points = pts;
    line.widths = widths;
    line.colors = colors;
    line.useWorldSpace = false;
    // The point (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 22).
    line.transform = Affine2::TRS({10, 20}, 90.0f, {2, 2});
    list.line(line);
    auto points = list.points(list.commands()[0]);
    EXPECT_FLOAT_EQ(points[0].width, 0.3f);
    EXPECT_EQ(points[1].color, Color::green());
    EXPECT_NEAR(points[1].position.x, 10.0f, 1e-5f);
    EXPECT_NEAR(points[1].position.y, 22.0f, 1e-5f);
}

// A line of one point and an empty text record no command at all. Non-ASCII text comes back byte
// for byte.
TEST(DrawList, ALineNeedsTwoPointsAndTextNeedsCharacters) {
    DrawList list;
    const Vector2 one[] = {{0, 0}};
    LineDesc line;
    line.points = one;
    list.line(line);
    list.text(TextDesc{});
    EXPECT_TRUE(list.empty());
    TextDesc t;
    t.utf8 = "Привет";
    list.text(t);
    EXPECT_EQ(list.text(list.commands()[0]), "Привет");
}

TEST(DrawList, FillAmountsAreClamped) {
    DrawList list;
    FillDesc f;
    f.amount = 1.5f;
    list.fill(f);
    f.amount = -1.0f;
    list.fill(f);
    EXPECT_FLOAT_EQ(list.commands()[0].fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(list.commands()[1].fillAmount, 0.0f);
}

// A frame like the game's: sprites on three layers, a gauge, lines, text, a clip and a target.
static void recordFrame(DrawList& list, int frame) {
    list.clear();
    Camera cam;
    cam.setViewport(1280, 720);
    list.setCamera(cam);
    for (int i = 0; i < 300; ++i) {
        QuadDesc q;
        q.texture = TextureHandle{static_cast<uint32_t>(1 + i % 3)};
        // The angle changes with the frame number, so the content differs while the counts stay
        // the same.
        q.transform = Affine2::TRS({static_cast<float>(i % 20), static_cast<float>(i / 20)}, float(frame + i), {1, 1});
        list.quad(q, {static_cast<SortingLayer>(i % 4), static_cast<int16_t>(i % 7), Space::World});
    }
    FillDesc gauge;
    gauge.method = FillMethod::Radial360;
    gauge.amount = static_cast<float>(frame % 10) / 10.0f;
    list.fill(gauge, {SortingLayer::UI, 0, Space::Screen});
    static const Vector2 pts[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    for (int i = 0; i < 20; ++i) {
        LineDesc l;
        l.points = pts;
        list.line(l, {SortingLayer::FX});
    }
    list.pushClip({0, 0, 200, 100});
    TextDesc t;
    // Both strings have the same length, and the warm-up frames use both, so text storage has no
    // reason to grow later.
    t.utf8 = frame % 2 ? "Day 12" : "Day 13";
    list.text(t, {SortingLayer::UI, 1, Space::Screen});
    list.popClip();
    list.beginTarget(TextureHandle{50}, cam);
    // Goes to the target, making 301 quads and, with the screen, two passes.
    list.quad(QuadDesc{});
    list.endTarget();
}

TEST(DrawList, ASteadyFrameAllocatesNothingInTheListOrTheNullRenderer) {
    DrawList list;
    NullRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) { // warm-up: buffers reach their size
        recordFrame(list, frame);
        renderer.render(list);
    }
    // Opened only after the warm-up. No check runs inside the loop, because an allocation by the
    // test library would be counted too.
    AllocationCounter counter;
    for (int frame = 3; frame < 30; ++frame) {
        recordFrame(list, frame);
        renderer.render(list);
    }
    EXPECT_EQ(counter.count(), 0u);
    // These are the numbers of one frame, although 30 were rendered, so the renderer starts its
    // counts afresh each time.
    EXPECT_EQ(renderer.stats().quads, 301u);
    EXPECT_EQ(renderer.stats().lines, 20u);
    EXPECT_EQ(renderer.stats().passes, 2u);
}
