#include "UiTestSupport.h"

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <stdexcept>

using namespace engine;
using namespace engine::ui;
using uitest::CanvasTest;

namespace {

struct ControlsTest : CanvasTest {
    Button* button(std::string name, Vector2 at, Vector2 size = {120, 40}) {
        GameObject* go = node(std::move(name), canvas, at, size);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
};

} // namespace

TEST_F(ControlsTest, AButtonClickRunsItsListenersOnlyWhileInteractable) {
    Button* b = button("Build", {0, 0});
    // Its label catches nothing: the click reaches the button through it.
    GameObject* label = node("Label", b->gameObject(), {0, 0}, {120, 40});
    label->AddComponent<Text>()->setText("Build");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    click("Label");
    EXPECT_EQ(clicks, 1);
    b->setInteractable(false);
    click("Build");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->targetGraphic()->stateTint(), b->colors.disabled);
    b->setInteractable(true);
    // Listeners are replaced at run time; one that throws is logged and the others still run.
    int other = 0;
    b->onClick.SetListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { ++other; });
    click("Build");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(log.texts(LogLevel::Error).empty());
    // A listener may remove itself while the click runs.
    int once = 0, id = 0;
    b->onClick.RemoveAllListeners();
    id = b->onClick.AddListener([&] {
        ++once;
        b->onClick.RemoveListener(id);
    });
    click("Build");
    click("Build");
    EXPECT_EQ(once, 1);
}

TEST_F(ControlsTest, APressDraggedOffTheButtonIsNoClick) {
    Button* b = button("Buy", {0, 0});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    const Vector2 c = centreOf("Buy");
    event(InputEvent::Type::PointerMove, c);
    event(InputEvent::Type::PointerDown, c);
    frames(1);
    EXPECT_TRUE(b->isPointerDown());
    EXPECT_EQ(b->targetGraphic()->stateTint(), b->colors.pressed);
    event(InputEvent::Type::PointerMove, c + Vector2{300, 0});
    event(InputEvent::Type::PointerUp, c + Vector2{300, 0});
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPointerInside());
}

TEST_F(ControlsTest, TogglesRaiseTheirEventOnlyOnARealChangeAndAGroupKeepsOneOn) {
    GameObject* groupObject = node("Modes", canvas, {0, 0}, {400, 100});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::vector<bool>> seen(3);
    for (int i = 0; i < 3; ++i) {
        GameObject* go = node("Mode" + std::to_string(i), groupObject, {-120.0f + 120.0f * i, 0}, {100, 40});
        go->AddComponent<Image>();
        auto* t = go->AddComponent<Toggle>();
        GameObject* tick = node("Tick", go, {0, 0}, {20, 20});
        t->setGraphic(tick->AddComponent<Image>());
        t->setIsOnWithoutNotify(i == 0);
        t->setGroup(group);
        t->onValueChanged.AddListener([&seen, i](bool on) { seen[static_cast<size_t>(i)].push_back(on); });
        toggles.push_back(t);
    }
    frames(1);
    EXPECT_FALSE(toggles[1]->graphic()->enabled());
    click("Mode1");
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[1]->graphic()->enabled());
    EXPECT_EQ(seen[0], std::vector<bool>{false});
    EXPECT_EQ(seen[1], std::vector<bool>{true});
    // The one on stays on when clicked again, and setting the same state says nothing.
    click("Mode1");
    toggles[1]->setIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(seen[1], std::vector<bool>{true});
    // Without notifying: the state changes, no listener hears of it.
    toggles[2]->setIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(seen[1], std::vector<bool>{true});
    EXPECT_TRUE(seen[2].empty());
    group->allowSwitchOff = true;
    click("Mode2");
    EXPECT_FALSE(group->AnyTogglesOn());
    // Outside a group a check box flips both ways.
    toggles[0]->setGroup(nullptr);
    click("Mode0");
    click("Mode0");
    EXPECT_EQ(seen[0], (std::vector<bool>{false, true, false}));
}

TEST_F(ControlsTest, ASliderSetFromCodeRaisesItsEventAndKeepsWithinItsRange) {
    GameObject* go = node("Quantity", canvas, {0, 0}, {200, 20});
    go->AddComponent<Image>();
    auto* s = go->AddComponent<Slider>();
    GameObject* fillArea = node("Fill Area", go, {0, 0}, {200, 20});
    RectOf(*fillArea)->Stretch();
    GameObject* fill = node("Fill", fillArea, {0, 0}, {0, 0});
    fill->AddComponent<Image>();
    s->setFillRect(RectOf(*fill));
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    s->setMaxValue(50);
    EXPECT_TRUE(seen.empty()); // the value 0 was inside the new range
    s->setValue(20);
    s->setValue(20);
    EXPECT_EQ(seen, std::vector<float>{20});
    s->setValue(80); // clamped to the maximum
    EXPECT_FLOAT_EQ(s->value(), 50);
    s->setMaxValue(30); // the value follows the range, and says so
    EXPECT_EQ(seen, (std::vector<float>{20, 50, 30}));
    s->setValueWithoutNotify(10);
    s->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(seen.size(), 3u);
    s->setMinValue(-50);
    s->setWholeNumbers(true);
    s->setValue(12.6f);
    EXPECT_FLOAT_EQ(s->value(), 13);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 63.0f / 80.0f);
    frames(1);
    EXPECT_NEAR(RectOf(*fill)->rect().width, 200 * 63.0f / 80.0f, 0.01f);
    // A press on the track sets the value under it; dragging follows.
    seen.clear();
    const Rect r = RectOf(*go)->screenRect();
    event(InputEvent::Type::PointerMove, {r.x + 50, r.center().y});
    event(InputEvent::Type::PointerDown, {r.x + 50, r.center().y}); // a quarter along: -30
    frames(1);
    for (int x = 60; x <= 150; x += 30) {
        event(InputEvent::Type::PointerMove, {r.x + static_cast<float>(x), r.center().y});
        frames(1);
    }
    event(InputEvent::Type::PointerUp, {r.x + 150, r.center().y});
    frames(1);
    EXPECT_FLOAT_EQ(seen.front(), -30);
    EXPECT_FLOAT_EQ(s->value(), 10); // three quarters along
    // Equal ends give a normalised value of 0, not a division by zero.
    s->setMinValue(30);
    s->setMaxValue(30);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.0f);
}

TEST_F(ControlsTest, EventTriggerEntriesHearTheirPointerEventsAndCanBeAddedAtRunTime) {
    GameObject* gauge = node("Gauge", canvas, {0, 0}, {100, 100});
    gauge->AddComponent<Image>();
    auto* trigger = gauge->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    using T = EventTrigger::EventTriggerType;
    for (T type : {T::PointerDown, T::PointerUp, T::PointerEnter, T::PointerExit, T::Drag})
        trigger->AddListener(type, [&seen, type](const PointerEventData&) {
            seen.emplace_back(EventTrigger::EventTriggerTypeNames[static_cast<size_t>(type)]);
        });
    // A control on a child finds the nearest trigger up the tree, as the hold button does.
    GameObject* inner = node("Inner", gauge, {0, 0}, {50, 50});
    inner->AddComponent<Image>()->setRaycastTarget(false);
    EventTrigger* nearest = inner->GetComponentInParent<EventTrigger>();
    ASSERT_EQ(nearest, trigger);
    nearest->AddListener(T::PointerExit, [&](const PointerEventData&) { seen.push_back("added exit"); });

    drag("Gauge", {0, 30}, 3);
    event(InputEvent::Type::PointerMove, {5, 5});
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"PointerEnter", "PointerDown", "Drag", "Drag", "Drag", "PointerUp",
                                              "PointerExit", "added exit"}));
}

TEST_F(ControlsTest, ImagesClampTheirFillAndDrawSlicedFramesInNinePieces) {
    Sprite frame = SpriteLibrary::Register("ui/panel", TERRAMUND_CONTENT_DIR "/art/ui/panel.svg", {96, 96}, {28, 28, 28, 28});
    GameObject* go = node("Panel", canvas, {0, 0}, {300, 200});
    auto* img = go->AddComponent<Image>();
    img->setSprite(frame);
    img->type = Image::Type::Sliced;
    frames(1);
    std::vector<DrawCommand> quads;
    for (const DrawCommand& c : backend->drawList().commands())
        if (c.kind == DrawKind::Quad) quads.push_back(c);
    ASSERT_EQ(quads.size(), 9u);
    // Corners keep the picture's 28 pixels and its uv, reaching one pixel (and one texel's worth of uv)
    // under the next piece so no seam shows; the middle stretches.
    EXPECT_EQ(quads[0].size, Vector2(29, 29));
    EXPECT_NEAR(quads[0].uv.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quads[0].uv.width, 29.0f / 96.0f, 1e-6f);
    EXPECT_NEAR(quads[0].uv.y, 67.0f / 96.0f, 1e-6f);
    EXPECT_NEAR(quads[4].size.x, 300 - 56 + 1, 1e-3f);
    EXPECT_NEAR(quads[4].size.y, 200 - 56 + 1, 1e-3f);
    EXPECT_EQ(quads[8].size, Vector2(28, 28)); // the top right corner is last: nothing to reach under
    // A frame smaller than its borders shrinks them together.
    RectOf(*go)->setSizeDelta({28, 200});
    frames(1);
    for (const DrawCommand& c : backend->drawList().commands()) {
        if (c.kind == DrawKind::Quad) {
            EXPECT_LE(c.size.x, 15.0f + 1e-3f);
        }
    }

    const struct {
        float in, out;
    } fills[] = {{0.25f, 0.25f}, {-1, 0}, {7, 1}, {std::nanf(""), 0}, {INFINITY, 1}};
    for (const auto& f : fills) {
        img->setFillAmount(f.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), f.out);
    }
    img->type = Image::Type::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->setFillAmount(0.6f);
    frames(1);
    ASSERT_EQ(backend->drawList().size(), 1u);
    EXPECT_EQ(backend->drawList().commands()[0].kind, DrawKind::Fill);
    EXPECT_FLOAT_EQ(backend->drawList().commands()[0].fillAmount, 0.6f);
    img->setFillAmount(0);
    frames(1);
    EXPECT_TRUE(backend->drawList().empty());
}

TEST_F(ControlsTest, SubscriptionsHeldWhileEnabledAreDroppedOnDisableAndTakenAgainOnEnable) {
    struct Panel : UIBehaviour {};
    GameObject* go = node("Prices", canvas, {0, 0}, {10, 10});
    auto* panel = go->AddComponent<Panel>();
    UIEvent<int> stockChanged;
    int heard = 0;
    // A token that unsubscribes when it goes, as the game's event hub gives.
    struct Token {
        UIEvent<int>* event;
        int32_t id;
        ~Token() {
            if (event) event->RemoveListener(id);
        }
        Token(UIEvent<int>* e, int32_t i) : event(e), id(i) {}
        Token(Token&& o) noexcept : event(o.event), id(o.id) { o.event = nullptr; }
    };
    panel->SubscribeWhileEnabled([&] { return Token(&stockChanged, stockChanged.AddListener([&](int) { ++heard; })); });
    stockChanged.Invoke(1);
    go->SetActive(false);
    stockChanged.Invoke(2);
    panel->transform()->gameObject()->SetActive(true);
    stockChanged.Invoke(3);
    panel->setEnabled(false);
    stockChanged.Invoke(4);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(stockChanged.listenerCount(), 0u);
}
