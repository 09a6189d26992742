#include "UiTestSupport.h"

#include "engine/Prefab.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoopScrollRect.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;
using uitest::FindNamed;
using uitest::CanvasTest;

namespace {

struct ListsTest : CanvasTest {
    int width() const override { return 800; }
    int height() const override { return 600; }

    // A 300 x 200 view over a column of `rows` buttons 50 high.
    ScrollRect* scrollView(int rows, std::vector<int>* clicked = nullptr) {
        GameObject* view = node("View", canvas, {0, 0}, {300, 200});
        view->AddComponent<Image>()->setColor({0.1f, 0.1f, 0.1f, 1});
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* content = node("Content", view, {0, 0}, {0, 0}, {0.5f, 1}, {0.5f, 1});
        RectOf(*content)->setAnchors({0, 1}, {1, 1});
        content->AddComponent<VerticalLayoutGroup>();
        content->AddComponent<ContentSizeFitter>();
        for (int i = 0; i < rows; ++i) {
            GameObject* row = node("Row" + std::to_string(i), content, {0, 0}, {0, 0});
            row->AddComponent<LayoutElement>()->setPreferredHeight(50);
            row->AddComponent<Image>();
            auto* b = row->AddComponent<Button>();
            if (clicked) b->onClick.AddListener([clicked, i] { clicked->push_back(i); });
        }
        scroll->setContent(RectOf(*content));
        return scroll;
    }
};

struct Numbered : Component, ILoopScrollCell {
    std::vector<int32_t> told;
    void ScrollCellIndex(int32_t index) override {
        told.push_back(index);
        gameObject()->name = "Cell " + std::to_string(index + 1);
    }
};

} // namespace

TEST_F(ListsTest, AScrollViewMovesItsContentByTheNormalisedPositionAndClipsIt) {
    std::vector<Vector2> seen;
    ScrollRect* scroll = scrollView(10);
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v); });
    frames(1);
    // 500 of content in a 200 view: 300 to scroll. At first the top shows.
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 300.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(RectOf(*FindNamed(canvas, "Row0"))->screenRect().yMax(), 400.0f, 0.01f);
    scroll->setVerticalNormalizedPosition(0.0f); // the bottom
    frames(1);
    EXPECT_NEAR(RectOf(*FindNamed(canvas, "Row9"))->screenRect().y, 200.0f, 0.01f);
    EXPECT_EQ(seen.size(), 1u);
    scroll->setVerticalNormalizedPosition(0.0f);
    scroll->setVerticalNormalizedPositionWithoutNotify(0.5f);
    scroll->setVerticalNormalizedPosition(std::nanf(""));
    EXPECT_EQ(seen.size(), 1u);
    frames(1);
    EXPECT_NEAR(RectOf(*FindNamed(canvas, "Row0"))->screenRect().yMax(), 550.0f, 0.01f);
    // What lies outside the view is cut away for drawing and for the pointer.
    int clipped = 0;
    for (const DrawCommand& c : backend->drawList().commands()) clipped += backend->drawList().clip(c) ? 1 : 0;
    EXPECT_EQ(clipped, 10);
    const Rect* clip = backend->drawList().clip(backend->drawList().commands()[1]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(*clip, Rect(250, 200, 300, 200));
    UIHit hit;
    EXPECT_FALSE(Canvas::Raycast({400, 420}, hit)); // above the view, where Row0 stands hidden
    ASSERT_TRUE(Canvas::Raycast({400, 390}, hit));
    EXPECT_EQ(hit.gameObject->name, "Row3");
    // A position asked for before anything is laid out waits for the sizes.
    ScrollRect* other = scrollView(4);
    other->gameObject()->name = "Other";
    other->setVerticalNormalizedPosition(0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(other->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ListsTest, DraggingARowScrollsTheViewInsteadOfClickingTheRow) {
    std::vector<int> clicked;
    ScrollRect* scroll = scrollView(10, &clicked);
    scroll->inertia = false;
    frames(1);
    // The content follows the finger from where it went down.
    drag("Row1", {0, 100});
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 300.0f, 1e-4f);
    // Dragging past the end stops there.
    drag("Row3", {0, 900});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    click("Row8");
    EXPECT_EQ(clicked, std::vector<int>{8});
    // With inertia a flick glides on after the release, in real time, and comes to rest.
    scroll->inertia = true;
    scroll->setVerticalNormalizedPosition(1.0f);
    drag("Row0", {0, 40}, 2);
    const float released = scroll->verticalNormalizedPosition();
    frames(4);
    EXPECT_LT(scroll->verticalNormalizedPosition(), released);
    frames(400);
    EXPECT_EQ(scroll->velocity(), 0.0f);
}

TEST_F(ListsTest, ADropDownListsFortyRichTextOptionsInAScrollingListAndChoosesOne) {
    GameObject* go = node("Recipes", canvas, {0, 150}, {240, 40});
    go->AddComponent<Image>();
    auto* dd = go->AddComponent<Dropdown>();
    GameObject* caption = node("Caption", go, {0, 0}, {240, 40});
    dd->setCaptionText(caption->AddComponent<Text>());
    std::vector<Dropdown::OptionData> options;
    for (int i = 0; i < 40; ++i)
        options.push_back({"<color=#FF0000>Recipe " + std::to_string(i) + "</color>", {}});
    dd->AddOptions(options);
    std::vector<int32_t> seen;
    dd->onValueChanged.AddListener([&](int32_t v) { seen.push_back(v); });
    EXPECT_EQ(caption->GetComponent<Text>()->text(), "<color=#FF0000>Recipe 0</color>");

    dd->setValue(0);
    dd->setValue(-5); // kept within the options: still 0
    dd->setValue(99);
    EXPECT_EQ(dd->value(), 39);
    EXPECT_EQ(seen, std::vector<int32_t>{39});
    dd->setValueWithoutNotify(30);
    EXPECT_EQ(seen.size(), 1u);

    click("Recipes");
    ASSERT_TRUE(dd->IsExpanded());
    GameObject* list = dd->listObject();
    // The list is six rows high, scrolled so the chosen option shows.
    EXPECT_NEAR(RectOf(*list)->rect().height, 6 * 48.0f, 0.01f);
    auto* scroll = list->GetComponent<ScrollRect>();
    frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 30 * 48.0f / (40 * 48.0f - 6 * 48.0f), 0.01f);
    GameObject* item = FindNamed(list, "Item 31: Recipe 31");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FindNamed(item, "Item Label")->GetComponent<Text>()->text(), "<color=#FF0000>Recipe 31</color>");
    click("Item 31: Recipe 31");
    EXPECT_EQ(dd->value(), 31);
    EXPECT_EQ(seen, (std::vector<int32_t>{39, 31}));
    frames(1);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(FindNamed(canvas, "Dropdown List"), nullptr);
    // A click beside the open list closes it and changes nothing.
    click("Recipes");
    ASSERT_TRUE(dd->IsExpanded());
    clickAt({20, 20});
    frames(1);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 31);
    // Choosing again what is chosen says nothing; emptying the list goes back to 0 quietly.
    dd->setValue(31);
    dd->ClearOptions();
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(caption->GetComponent<Text>()->text(), "");
}

TEST_F(ListsTest, ADropDownListenerMaySendTheChoiceBackAndTheLastWordHolds) {
    GameObject* go = node("Recipe", canvas, {0, 0}, {240, 40});
    go->AddComponent<Image>();
    auto* dd = go->AddComponent<Dropdown>();
    dd->AddOptions(std::vector<std::string>{"open", "<color=#FF0000>locked (lvl 3)</color>", "open too"});
    std::vector<int32_t> seen;
    int32_t previous = 0;
    // A locked choice is refused by going back to the previous one, from inside the listener.
    dd->onValueChanged.AddListener([&](int32_t v) {
        seen.push_back(v);
        if (v == 1) {
            dd->setValue(previous);
        } else {
            previous = v;
        }
    });
    dd->setValue(1);
    EXPECT_EQ(dd->value(), 0);
    dd->setValue(2);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 2}));
}

TEST_F(ListsTest, ADropDownWithPictureOptionsShowsThePictureInItsCaption) {
    Sprite wood = SpriteLibrary::Register("resource/WOOD", "none.png", {64, 64});
    GameObject* go = node("Give", canvas, {0, -250}, {120, 40});
    go->AddComponent<Image>();
    auto* dd = go->AddComponent<Dropdown>();
    GameObject* pic = node("Caption Image", go, {0, 0}, {32, 32});
    dd->setCaptionImage(pic->AddComponent<Image>());
    dd->AddOptions(std::vector<Dropdown::OptionData>{{"", wood}, {"", {}}});
    EXPECT_EQ(pic->GetComponent<Image>()->sprite(), wood);
    dd->setValue(1);
    EXPECT_FALSE(pic->GetComponent<Image>()->enabled());
    // Near the bottom of the screen the list opens upwards, inside the canvas.
    dd->Show();
    frames(1);
    const Rect r = RectOf(*dd->listObject())->screenRect();
    EXPECT_GE(r.y, 0.0f);
    EXPECT_GE(r.y, RectOf(*go)->screenRect().yMax() - 0.01f);
    ASSERT_NE(FindNamed(dd->listObject(), "Item Image"), nullptr);
}

TEST_F(ListsTest, ALoopingListRecyclesAFewCellsAndTellsEachItsPositionBothWays) {
    GameObject* column = node("Missions", canvas, {0, 0}, {100, 200});
    auto* loop = column->AddComponent<LoopVerticalScrollRect>();
    loop->cellHeight = 50;
    int built = 0;
    loop->cellPrefab = Prefab("Cell", [&built](GameObject& root) {
        ++built;
        EnsureRect(root);
        root.AddComponent<Image>();
        root.AddComponent<Numbered>();
    });
    loop->RefillCells(0);
    frames(1);
    // Four cells in view and one more to scroll into.
    EXPECT_EQ(built, 5);
    std::vector<int32_t> shown;
    for (GameObject* c : loop->cells()) shown.push_back(loop->cellIndex(c));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    ASSERT_NE(FindNamed(column, "Cell 1"), nullptr);
    // Scrolling back past the start keeps going into negative positions, with the same cells.
    loop->setScrollOffset(-120);
    frames(1);
    EXPECT_EQ(built, 5);
    EXPECT_EQ(loop->firstVisibleIndex(), -3);
    shown.clear();
    for (GameObject* c : loop->cells()) shown.push_back(loop->cellIndex(c));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int32_t>{-3, -2, -1, 0, 1}));
    ASSERT_NE(FindNamed(column, "Cell -2"), nullptr);
    // Position -3 (named "Cell -2") stands 30 above the top of the view: offset -120 + 3 x 50.
    EXPECT_NEAR(RectOf(*FindNamed(column, "Cell -2"))->screenRect().yMax(), 400 + 30, 0.01f);
    // A cell is told again only when its position changes, or when the list asks them all.
    Numbered* first = FindNamed(column, "Cell 1")->GetComponent<Numbered>();
    const size_t before = first->told.size();
    frames(2);
    EXPECT_EQ(first->told.size(), before);
    loop->RefreshCells();
    EXPECT_EQ(first->told.size(), before + 1);
    // A finite list stops at its ends and hides what lies beyond.
    loop->totalCount = 6;
    loop->setScrollOffset(-500);
    EXPECT_FLOAT_EQ(loop->scrollOffset(), 0.0f);
    loop->setScrollOffset(10000);
    EXPECT_FLOAT_EQ(loop->scrollOffset(), 6 * 50 - 200);
    frames(1);
    int active = 0;
    for (GameObject* c : loop->cells()) active += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 4);
    // Dragging scrolls it too.
    loop->inertia = false;
    loop->setScrollOffset(0);
    drag("Missions", {0, 60});
    EXPECT_NEAR(loop->scrollOffset(), 60.0f, 1e-3f);
}
