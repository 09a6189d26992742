#include "UiTestSupport.h"

#include "engine/scene2d/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiTest;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct LayoutTest : UiTest {
    int width() const override { return 800; }
    int height() const override { return 600; }
};

} // namespace

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceARectangleInItsParent) {
    GameObject* canvas = makeCanvas();
    // A 400 x 300 panel in the middle of the 800 x 600 screen (canvas units are pixels here).
    GameObject* panel = node("Panel", canvas, {0, 0}, {400, 300});
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect screen;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {210, 380, 100, 50}},
        {"bottom right, pivot there", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {555, 155, 40, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {210, 170, 380, 260}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {200, 390, 400, 60}},
        {"half the width", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {200, 150, 200, 300}},
    };
    GameObject* child = node("Child", panel, {0, 0}, {10, 10});
    RectTransform* rt = RectOf(*child);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchored);
        frames(1);
        ExpectRect(rt->screenRect(), c.screen);
    }
    // Offsets read and write the corners.
    rt->Stretch({10, 20}, {30, 40});
    frames(1);
    ExpectRect(rt->screenRect(), {210, 170, 360, 240});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
}

TEST_F(LayoutTest, TheScreenCanvasScalesWithTheScreenHeight) {
    GameObject* canvasObject = makeCanvas("Canvas", 0.0f); // follows the screen
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 600.0f * 0.65f / 947.0f);
    EXPECT_FLOAT_EQ(Canvas::ReferenceScale(947.0f), 0.65f);
    // A 200-unit square anchored at the top right keeps its place and proportions on any screen.
    GameObject* box = node("Box", canvasObject, {-20, -20}, {200, 200}, {1, 1}, {1, 1});
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{540, 960}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        backend->renderer().setOutputSize(w, h);
        frames(1);
        const float s = h * 0.65f / 947.0f;
        ExpectRect(RectOf(*box)->screenRect(), {w - 220 * s, h - 220 * s, 200 * s, 200 * s});
    }
    // Anything on a screen canvas has its place in render pixels as its world position, both ways.
    GameObject* floating = node("Floating", canvasObject, {0, 0}, {10, 10});
    floating->transform()->setPosition({300, 200, 0});
    frames(1);
    EXPECT_NEAR(RectOf(*floating)->screenRect().center().x, 300, 0.01f);
    EXPECT_NEAR(RectOf(*floating)->screenRect().center().y, 200, 0.01f);
    EXPECT_NEAR(box->transform()->position().x, RectOf(*box)->screenRect().xMax(), 0.01f);
    // A pinned factor stays; not a number or zero is refused.
    canvas->setScaleFactor(2.0f);
    canvas->setScaleFactor(std::nanf(""));
    canvas->setScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheRectangleAndAnchorsFollowTheParent) {
    GameObject* canvas = makeCanvas();
    GameObject* panel = node("Panel", canvas, {0, 0}, {400, 300});
    GameObject* badge = node("Badge", panel, {-10, -10}, {20, 20}, {1, 1}, {1, 1});
    frames(1);
    ExpectRect(RectOf(*badge)->screenRect(), {570, 420, 20, 20});
    // A tween moves the local position: the rectangle goes with it, relative to where it stood.
    Vector3 p = badge->transform()->localPosition();
    badge->transform()->setLocalPosition({p.x - 100, p.y, p.z});
    frames(1);
    ExpectRect(RectOf(*badge)->screenRect(), {470, 420, 20, 20});
    EXPECT_EQ(RectOf(*badge)->anchoredPosition(), Vector2(-110, -10));
    // Setting the local position to 0 centres it on its parent's pivot (a window opening in the middle).
    badge->transform()->setLocalPosition({0, 0, 0});
    frames(1);
    ExpectRect(RectOf(*badge)->screenRect(), {380, 280, 20, 20});
    // The parent grows: a corner-anchored child keeps its distance to that corner.
    RectOf(*badge)->setAnchoredPosition({-10, -10});
    RectOf(*panel)->setSizeDelta({600, 300});
    frames(1);
    ExpectRect(RectOf(*badge)->screenRect(), {670, 420, 20, 20});
}

TEST_F(LayoutTest, AVerticalGroupStacksRowsByTheirPreferredHeights) {
    GameObject* canvas = makeCanvas();
    GameObject* list = node("List", canvas, {0, 0}, {300, 400});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->setPadding(10);
    group->spacing = 5;
    const float heights[] = {40, 64, 200};
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = node("Row" + std::to_string(i), list, {0, 0}, {10, 10});
        row->AddComponent<LayoutElement>()->setPreferredHeight(heights[i]);
        rows.push_back(row);
    }
    // A hidden row takes no room; a row that ignores layout is left where it is.
    GameObject* hidden = node("Hidden", list, {0, 0}, {10, 10});
    hidden->AddComponent<LayoutElement>()->setPreferredHeight(500);
    hidden->SetActive(false);
    GameObject* free = node("Free", list, {0, 0}, {30, 30});
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    frames(1);
    // The list's top is at 500; rows start 10 below it, full inner width 280.
    ExpectRect(RectOf(*rows[0])->screenRect(), {260, 450, 280, 40});
    ExpectRect(RectOf(*rows[1])->screenRect(), {260, 381, 280, 64});
    ExpectRect(RectOf(*rows[2])->screenRect(), {260, 176, 280, 200});
    ExpectRect(RectOf(*free)->screenRect(), {385, 285, 30, 30});
    // A row expanding (an encyclopedia entry) pushes the ones below it down.
    rows[0]->GetComponent<LayoutElement>()->setPreferredHeight(100);
    frames(1);
    EXPECT_NEAR(RectOf(*rows[1])->screenRect().yMax(), 500 - 10 - 100 - 5, 0.01f);
    // Its preferred height is the sum, which a size fitter gives the list itself.
    EXPECT_FLOAT_EQ(GetPreferredSize(*RectOf(*list), 1), 10 + 100 + 5 + 64 + 5 + 200 + 10);
    list->AddComponent<ContentSizeFitter>();
    frames(1);
    EXPECT_FLOAT_EQ(RectOf(*list)->rect().height, 394.0f);
}

TEST_F(LayoutTest, AHorizontalGroupSharesExtraRoomWithFlexibleChildrenAndAlignsTheRest) {
    GameObject* canvas = makeCanvas();
    GameObject* bar = node("Bar", canvas, {0, 0}, {400, 50});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlHeight = false;
    GameObject* a = node("A", bar, {0, 0}, {50, 20});
    a->AddComponent<LayoutElement>()->preferredWidth = 50;
    GameObject* b = node("B", bar, {0, 0}, {50, 20});
    auto* eb = b->AddComponent<LayoutElement>();
    eb->preferredWidth = 50;
    eb->flexibleWidth = 1;
    frames(1);
    ExpectRect(RectOf(*a)->screenRect(), {200, 305, 50, 20}); // top left, own height kept
    ExpectRect(RectOf(*b)->screenRect(), {260, 305, 340, 20}); // the rest of the room
    eb->flexibleWidth = -1;
    group->childAlignment = TextAnchor::MiddleCenter;
    frames(1);
    ExpectRect(RectOf(*a)->screenRect(), {345, 290, 50, 20}); // (400 - 110) / 2 from the left
}

TEST_F(LayoutTest, AGridPlacesCellsInRowsAndTakesANewCellSize) {
    GameObject* canvas = makeCanvas();
    GameObject* grid = node("Grid", canvas, {0, 0}, {500, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->setCellSize({100, 50});
    g->spacing = {10, 10};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(node("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    frames(1);
    // Four columns fit in 500 (4 x 100 + 3 x 10 = 430).
    ExpectRect(RectOf(*cells[0])->screenRect(), {150, 450, 100, 50});
    ExpectRect(RectOf(*cells[3])->screenRect(), {480, 450, 100, 50});
    ExpectRect(RectOf(*cells[4])->screenRect(), {150, 390, 100, 50});
    // The research screen's fix: five cells a row on a narrow screen.
    g->setCellSize({92, 92});
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    frames(1);
    ExpectRect(RectOf(*cells[4])->screenRect(), {150 + 4 * 102, 408, 92, 92});
    ExpectRect(RectOf(*cells[5])->screenRect(), {150, 306, 92, 92});
    EXPECT_FLOAT_EQ(GetPreferredSize(*RectOf(*grid), 1), 2 * 92 + 10);
    g->setCellSize({-3, std::nanf("")});
    EXPECT_EQ(g->cellSize(), Vector2(0, 0));
}

TEST_F(LayoutTest, ALabelInAGroupTakesTheHeightOfItsWrappedText) {
    GameObject* canvas = makeCanvas();
    GameObject* list = node("List", canvas, {0, 0}, {100, 400});
    list->AddComponent<VerticalLayoutGroup>();
    GameObject* label = node("Label", list, {0, 0}, {10, 10});
    auto* text = label->AddComponent<Text>();
    text->setFontSize(10);
    text->setText("one two three four five six"); // 5 units a character: 100 holds twenty
    frames(1);
    EXPECT_FLOAT_EQ(RectOf(*label)->rect().height, 2 * 12.5f);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 27 * 5.0f);
}

TEST_F(LayoutTest, AWorldCanvasIsSeenThroughTheCameraAndDrawsWithTheSprites) {
    auto* camObject = GameObject::Create("Main Camera");
    camObject->transform()->setPosition({0, 0, -10});
    camObject->AddComponent<scene2d::Camera>()->orthographicSize = 5.0f; // 60 pixels a unit on 800 x 600
    GameObject* slot = GameObject::Create("Slot");
    slot->transform()->setPosition({2, 1, 0});
    GameObject* canvasObject = CreateUIObject("SlotCanvas", slot->transform());
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setSortingLayerName("Planet");
    canvas->setSortingOrder(7);
    RectOf(*canvasObject)->setSizeDelta({200, 100});
    canvasObject->transform()->setLocalScale({0.01f, 0.01f, 1});
    GameObject* gauge = node("Gauge", canvasObject, {0, 0}, {100, 100});
    gauge->AddComponent<Image>();
    frames(1);
    // 100 canvas units = 1 world unit = 60 pixels, around the slot at (400 + 120, 300 + 60).
    ExpectRect(RectOf(*gauge)->screenRect(), {490, 330, 60, 60});
    bool found = false;
    for (const DrawCommand& c : backend->drawList().commands()) {
        if (c.kind != DrawKind::Quad || c.space != Space::World) continue;
        EXPECT_EQ(c.layer, SortingLayer::Planet);
        EXPECT_EQ(c.order, 7);
        found = true;
    }
    EXPECT_TRUE(found);
    // Its graphics catch the pointer where they show.
    UIHit hit;
    EXPECT_TRUE(Canvas::Raycast({520, 360}, hit));
    EXPECT_EQ(hit.gameObject, gauge);
    EXPECT_FALSE(Canvas::Raycast({400, 300}, hit));
}

TEST_F(LayoutTest, TheTreeDumpShowsNamesVisibilityScreenRectanglesAndTexts) {
    GameObject* canvasObject = makeCanvas("HUD");
    GameObject* panel = node("Panel", canvasObject, {0, 0}, {200, 100});
    GameObject* title = node("Title", panel, {0, 0}, {180, 30});
    title->AddComponent<Text>()->setText("Day \"3\"\n<b>ok</b>");
    GameObject* closed = node("Closed", canvasObject, {0, 0}, {50, 50});
    node("Inside", closed, {0, 0}, {10, 10});
    closed->SetActive(false);
    EXPECT_EQ(canvasObject->GetComponent<Canvas>()->DumpTree(),
              "HUD visible=1 rect=(0,0,800,600)\n"
              "  Panel visible=1 rect=(300,250,200,100)\n"
              "    Title visible=1 rect=(310,285,180,30) text=\"Day \\\"3\\\"\\n<b>ok</b>\"\n"
              "  Closed visible=0\n"
              "    Inside visible=0\n");
    // What is hidden draws nothing and catches nothing; shown again, it does both.
    GameObject* inside = uitest::FindNamed(closed, "Inside");
    inside->AddComponent<Image>();
    frames(1);
    for (const DrawCommand& c : backend->drawList().commands()) EXPECT_NE(c.kind, DrawKind::Quad);
    UIHit hit;
    EXPECT_FALSE(Canvas::Raycast({400, 300}, hit));
    closed->SetActive(true);
    frames(1);
    ASSERT_TRUE(Canvas::Raycast({400, 300}, hit));
    EXPECT_EQ(hit.gameObject, inside);
    // A disabled canvas hides its whole tree.
    canvasObject->GetComponent<Canvas>()->setEnabled(false);
    frames(1);
    EXPECT_TRUE(backend->drawList().empty());
    EXPECT_FALSE(Canvas::Raycast({400, 300}, hit));
}
