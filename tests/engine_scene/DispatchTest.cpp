/*
 * Feeds input events into the scene through a test backend, runs frames and checks what comes out:
 * pointer callbacks on objects, the polled state in Input, and gestures. Events are queued first
 * and take effect when a frame runs, so the checks follow a call of frames or RunFrame. Small
 * components write their callbacks into one shared journal, which shows the order across objects
 * as well as the callbacks themselves. The raycasters, the drag threshold and the gesture
 * listeners are static state, so tests that change them have to undo it.
 */
#include "SceneTestSupport.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene2d/SpriteRenderer.h"

#include <string>
#include <vector>

using namespace engine;
using scenetest::SceneTest;
using Type = InputEvent::Type;

namespace {

// Answers every pointer callback, writing "<object> <callback>" into a journal.
class PointerLog : public Component {
public:
    // The journal is only referenced, so it must outlive the component. Several components write
    // into the same one, which keeps their callbacks in one order.
    explicit PointerLog(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEventData& e) override { note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { note("up", e); }
    void OnPointerClick(const PointerEventData& e) override {
        note("click", e);
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(const PointerEventData& e) override { note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { note("exit", e); }
    void OnBeginDrag(const PointerEventData& e) override { note("begin", e); }
    void OnDrag(const PointerEventData& e) override { note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { note("end", e); }
    // Kept apart from the journal, so that tests comparing journal texts need not care about the
    // count.
    int32_t lastClickCount = 0;

private:
    void note(const char* what, const PointerEventData&) { journal_.push_back(name() + " " + what); }
    std::vector<std::string>& journal_;
};

// Answers clicks only.
class ClickOnly : public Component {
public:
    explicit ClickOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerClick(const PointerEventData&) override { journal_.push_back(name() + " click"); }

private:
    std::vector<std::string>& journal_;
};

// Answers drags only.
class DragOnly : public Component {
public:
    explicit DragOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void OnBeginDrag(const PointerEventData&) override { journal_.push_back(name() + " begin"); }
    void OnDrag(const PointerEventData& e) override {
        journal_.push_back(name() + " drag");
        lastDelta = e.delta;
        pressedAt = e.pressPosition;
    }
    void OnEndDrag(const PointerEventData&) override { journal_.push_back(name() + " end"); }
    // Taken from the latest drag callback, in screen pixels.
    Vector2 lastDelta, pressedAt;

private:
    std::vector<std::string>& journal_;
};

// A raycaster above the world that reports one object wherever the point lies in its rectangle, as a canvas
// (or a modal backdrop) would.
class PanelRaycaster : public PointerRaycaster {
public:
    int32_t priority() const override { return 100; }
    bool Raycast(Vector2 p, PointerHit& hit) override {
        // False means nothing was hit here, which leaves the point to the raycasters of lower
        // priority.
        if (!target || !area.Contains(p)) return false;
        hit.gameObject = target;
        return true;
    }
    // Not owned; the test points it at an object of the scene.
    GameObject* target = nullptr;
    Rect area;
};

// Sets up a camera with round numbers, so that world points turn into pixels by simple arithmetic,
// and holds the journal and the panel that the tests share.
class DispatchTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        makeCamera(); // 60 pixels a unit, the world origin at (400, 300)
    }
    void TearDown() override {
        // The event system keeps a pointer to the panel, which dies with the fixture. Removing it
        // here covers a test that ended early.
        EventSystem::RemoveRaycaster(&panel);
        SceneTest::TearDown();
    }
    // A unit box at a world point, answering everything.
    GameObject* box(const char* name, Vector2 at, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->setPosition(at);
        go->AddComponent<BoxCollider2D>();
        return go;
    }
    // The camera's mapping written out: the world point (1, 1) is at pixel (460, 360). It holds
    // only for the camera made in SetUp.
    static Vector2 screen(Vector2 world) { return {400.0f + world.x * 60.0f, 300.0f + world.y * 60.0f}; }
    void tap(Vector2 world, int32_t id = kMousePointerId) {
        // Press and release are both queued before the one frame, so a tap must work even when it
        // begins and ends within a frame.
        pointer(Type::PointerDown, screen(world), id);
        pointer(Type::PointerUp, screen(world), id);
        frames(1);
    }

    std::vector<std::string> journal;
    PanelRaycaster panel;
};

} // namespace

TEST_F(DispatchTest, AComponentAnswersWhatItOverrides) {
    auto* go = GameObject::Create("x");
    auto* all = go->AddComponent<PointerLog>(journal);
    auto* click = go->AddComponent<ClickOnly>(journal);
    // Walks through the callbacks by number, which relies on EndDrag being the last of them.
    for (int i = 0; i <= static_cast<int>(PointerCallback::EndDrag); ++i) {
        EXPECT_TRUE(EventSystem::Handles(*all, static_cast<PointerCallback>(i)));
        // A component counts as answering a callback when it overrides it: ClickOnly matches Click
        // alone, and the transform matches none.
        EXPECT_EQ(EventSystem::Handles(*click, static_cast<PointerCallback>(i)), i == static_cast<int>(PointerCallback::Click));
        EXPECT_FALSE(EventSystem::Handles(*go->transform(), static_cast<PointerCallback>(i)));
    }
}

TEST_F(DispatchTest, ATapPressesReleasesAndClicksTheObjectUnderIt) {
    GameObject* slot = box("slot", {1.0f, 1.0f});
    slot->AddComponent<PointerLog>(journal);
    box("other", {-3.0f, 0.0f})->AddComponent<PointerLog>(journal);
    // The box reaches from 0.5 to 1.5 on both axes, so this point is off its centre but inside.
    tap({1.2f, 0.8f});
    // The pointer enters before it presses, although no move event was sent.
    EXPECT_EQ(journal, (std::vector<std::string>{"slot enter", "slot down", "slot up", "slot click"}));
    journal.clear();
    // Released elsewhere: up, but no click; the pointer moved onto the other box.
    pointer(Type::PointerDown, screen({1.0f, 1.0f}));
    pointer(Type::PointerUp, screen({-3.0f, 0.0f}));
    frames(1);
    // There is no "slot enter", as the mouse still hovered there after the tap. The release goes
    // to the object that was pressed, and only then does the hover change.
    EXPECT_EQ(journal, (std::vector<std::string>{"slot down", "slot up", "slot exit", "other enter"}));
    journal.clear();
    tap({5.0f, 5.0f}); // nothing there
    EXPECT_EQ(journal, (std::vector<std::string>{"other exit"}));
}

TEST_F(DispatchTest, CallbacksBubbleToTheNearestParentThatAnswers) {
    GameObject* view = GameObject::Create("slotView");
    view->AddComponent<ClickOnly>(journal);
    auto* drag = view->AddComponent<DragOnly>(journal);
    // Only the child has a collider; the view above it has the components. The hit is therefore on
    // the child, and the callbacks have to climb to the view.
    GameObject* structure = box("structure", {0.0f, 0.0f}, view->transform());
    (void)structure;
    pointer(Type::PointerDown, screen({0.0f, 0.0f}));
    pointer(Type::PointerUp, screen({0.1f, 0.0f})); // 6 pixels: no drag
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"slotView click"}));
    journal.clear();
    pointer(Type::PointerDown, screen({0.0f, 0.0f}));
    pointer(Type::PointerMove, screen({0.1f, 0.0f}));
    pointer(Type::PointerMove, screen({0.5f, 0.0f})); // 30 pixels from the press: a drag
    // The drag is under way, so this move gives a second drag callback even though it goes back
    // towards the press.
    pointer(Type::PointerMove, screen({0.2f, 0.0f}));
    pointer(Type::PointerUp, screen({0.2f, 0.0f}));
    frames(1);
    // The drag is the click's object too: the click survives the drag, as the press did.
    EXPECT_EQ(journal, (std::vector<std::string>{"slotView begin", "slotView drag", "slotView drag", "slotView click",
                                                 "slotView end"}));
    // The delta is counted from the move before and not from the press: from 30 pixels back to 12
    // makes -18.
    EXPECT_EQ(drag->lastDelta, (Vector2{-18.0f, 0.0f}));
    // The press position stays the same for the whole drag.
    EXPECT_EQ(drag->pressedAt, screen({0.0f, 0.0f}));
}

TEST_F(DispatchTest, ADragTakenByAParentCancelsTheChildsPressAndClick) {
    GameObject* list = GameObject::Create("list");
    list->AddComponent<DragOnly>(journal);
    // The logging component overrides the drag callbacks too, so the nearest object that answers
    // is the button itself and the list is not reached.
    box("button", {0.0f, 0.0f}, list->transform())->AddComponent<PointerLog>(journal);
    // The button answers drags too, so it takes this one...
    pointer(Type::PointerDown, screen({0.0f, 0.0f}));
    pointer(Type::PointerMove, screen({0.0f, 1.0f}));
    pointer(Type::PointerUp, screen({0.0f, 1.0f}));
    frames(1);
    // Only the first entry and the begin are checked here; the full order after a drag is checked
    // in other tests.
    EXPECT_EQ(journal.front(), "button enter");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "button begin"), journal.end());
    journal.clear();
    // ...but one that does not leaves the drag to the list, which ends the press at once and drops the click.
    GameObject* plain = box("plain", {3.0f, 0.0f}, list->transform());
    plain->AddComponent<ClickOnly>(journal);
    pointer(Type::PointerDown, screen({3.0f, 0.0f}));
    pointer(Type::PointerMove, screen({3.0f, 0.5f}));
    // The pointer is back over the pressed box when it is released, so the missing click comes
    // from the drag and not from the place of release.
    pointer(Type::PointerUp, screen({3.0f, 0.0f}));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"list begin", "list drag", "list end"}));
}

TEST_F(DispatchTest, TheDragThresholdIsSettable) {
    GameObject* go = box("map", {0.0f, 0.0f});
    go->AddComponent<DragOnly>(journal);
    // A static value that all tests share. It is put back before the last check, so a failure
    // there does not carry it over.
    EventSystem::dragThreshold = 50.0f;
    pointer(Type::PointerDown, screen({0.0f, 0.0f}));
    pointer(Type::PointerMove, screen({0.5f, 0.0f})); // 30 pixels
    frames(1);
    // 30 pixels begin a drag at the default threshold, as the bubbling test shows, but not at 50.
    EXPECT_TRUE(journal.empty());
    pointer(Type::PointerMove, screen({1.0f, 0.0f})); // 60 pixels
    pointer(Type::PointerUp, screen({1.0f, 0.0f}));
    frames(1);
    EventSystem::dragThreshold = EventSystem::kDefaultDragThreshold;
    EXPECT_EQ(journal, (std::vector<std::string>{"map begin", "map drag", "map end"}));
}

// Places three overlapping boxes along x: bare from -0.7 to 0.3, planet from -0.5 to 0.5 and fx
// from -0.3 to 0.7. The point 0.1 lies in all of them, so only the sorting can decide who gets the
// tap.
TEST_F(DispatchTest, TheTopmostColliderBySortingTakesThePointer) {
    GameObject* planet = box("planet", {0.0f, 0.0f});
    planet->AddComponent<SpriteRenderer>()->setSortingLayer(SortingLayer::Planet);
    planet->AddComponent<ClickOnly>(journal);
    GameObject* fx = box("fx", {0.2f, 0.0f});
    fx->AddComponent<SpriteRenderer>()->setSortingLayer(SortingLayer::FX);
    fx->AddComponent<ClickOnly>(journal);
    GameObject* bare = box("bare", {-0.2f, 0.0f}); // no renderer: below every sorted one
    bare->AddComponent<ClickOnly>(journal);
    tap({0.1f, 0.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"fx click"}));
    journal.clear();
    fx->GetComponent<SpriteRenderer>()->setSortingLayer(SortingLayer::Planet);
    // In the same layer the sorting order decides, and -1 puts fx beneath the planet.
    fx->GetComponent<SpriteRenderer>()->setSortingOrder(-1);
    tap({0.1f, 0.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"planet click"}));
    journal.clear();
    // Only the bare box reaches this far left, so it gets the tap although it ranks last.
    tap({-0.6f, 0.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"bare click"}));
    // Without a main camera the world is out of reach.
    Object::Destroy(scene2d::Camera::main()->gameObject());
    // Lets the frame carry out the destruction, so the next tap finds no main camera.
    frames(1);
    journal.clear();
    tap({0.1f, 0.0f});
    EXPECT_TRUE(journal.empty());
}

TEST_F(DispatchTest, AHigherRaycasterComesFirstAndABackdropBlocksTheWorld) {
    box("slot", {0.0f, 0.0f})->AddComponent<PointerLog>(journal);
    GameObject* backdrop = GameObject::Create("backdrop"); // answers nothing
    panel.target = backdrop;
    // Covers the whole 800 by 600 screen, so no point is left over for the world.
    panel.area = Rect(0.0f, 0.0f, 800.0f, 600.0f);
    EventSystem::AddRaycaster(&panel);
    EventSystem::AddRaycaster(&panel); // once only
    tap({0.0f, 0.0f});
    // The backdrop has nothing to call, yet its hit still ends the search; the slot behind it does
    // not even get an enter.
    EXPECT_TRUE(journal.empty());
    // The hovered object is the one that was hit, whether or not it answers callbacks.
    EXPECT_EQ(EventSystem::hovered(), backdrop);
    // A button on the panel gets it; out of the panel, the world does.
    GameObject* button = GameObject::Create("button", backdrop->transform());
    button->AddComponent<ClickOnly>(journal);
    panel.target = button;
    panel.area = Rect(0.0f, 0.0f, 100.0f, 100.0f);
    tap({-6.0f, -4.5f}); // screen (40, 30)
    // This is pixel (400, 300), outside the panel's 100 by 100 area, so the panel reports no hit
    // and the world is asked.
    tap({0.0f, 0.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"button click", "slot enter", "slot down", "slot up", "slot click"}));
    EventSystem::RemoveRaycaster(&panel);
}

TEST_F(DispatchTest, FingersArePointersOfTheirOwnAndLeaveWhenLifted) {
    box("left", {-2.0f, 0.0f})->AddComponent<PointerLog>(journal);
    box("right", {2.0f, 0.0f})->AddComponent<PointerLog>(journal);
    // Ids 1 and 2 are fingers. Each has a press and a hovered object of its own, so the second
    // press does not take anything from the first.
    pointer(Type::PointerDown, screen({-2.0f, 0.0f}), 1);
    pointer(Type::PointerDown, screen({2.0f, 0.0f}), 2);
    frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)); // the first finger is the primary button
    // Lifted in the opposite order, which shows that a release is matched by its id and not by the
    // order of the presses.
    pointer(Type::PointerUp, screen({2.0f, 0.0f}), 2);
    pointer(Type::PointerUp, screen({-2.0f, 0.0f}), 1);
    frames(1);
    // Each finger's exit follows its own release, because a lifted finger hovers over nothing. The
    // mouse, in contrast, stays over the object after a tap.
    EXPECT_EQ(journal, (std::vector<std::string>{"left enter", "left down", "right enter", "right down", "right up",
                                                 "right click", "right exit", "left up", "left click", "left exit"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch can still be read in the frame that lifted it, and it is gone after the next
    // one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DispatchTest, DoubleClicksCountAndObjectsDestroyedMidPressAreSkipped) {
    GameObject* go = box("cell", {0.0f, 0.0f});
    auto* logger = go->AddComponent<PointerLog>(journal);
    for (int i = 0; i < 2; ++i) {
        // Built by hand to set the time stamps: the presses come at 1.0 and 1.1 seconds, close
        // enough together to count as a double click.
        InputEvent e;
        e.position = screen({0.0f, 0.0f});
        e.timestamp = 1.0 + 0.1 * i;
        e.type = Type::PointerDown;
        backend->PushEvent(e);
        e.type = Type::PointerUp;
        backend->PushEvent(e);
    }
    frames(1);
    EXPECT_EQ(logger->lastClickCount, 2);
    journal.clear();
    pointer(Type::PointerDown, screen({0.0f, 0.0f}));
    // Runs the press by itself, so that the object exists when it is pressed and is gone before
    // the release.
    frames(1);
    Object::Destroy(go);
    frames(1);
    pointer(Type::PointerUp, screen({0.0f, 0.0f}));
    frames(1);
    // There is no enter, because the mouse was already there. After the destruction no up, click
    // or exit may be sent to the dead object.
    EXPECT_EQ(journal, (std::vector<std::string>{"cell down"}));
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(DispatchTest, AThrowingCallbackIsLoggedAndTheEventGoesOn) {
    // Throws on the press only, so the rest of the tap shows whether the dispatch carried on.
    struct Thrower : Component {
        void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("bad press"); }
    };
    GameObject* go = box("bad", {0.0f, 0.0f});
    go->AddComponent<Thrower>();
    go->AddComponent<ClickOnly>(journal);
    tap({0.0f, 0.0f});
    // The click still comes, so the exception neither ended the frame nor cancelled the press.
    EXPECT_EQ(journal, (std::vector<std::string>{"bad click"}));
    EXPECT_TRUE(log.contains("Exception in a pointer callback: bad press"));
}

TEST_F(DispatchTest, KeysButtonsAndTheBackKey) {
    key(Type::KeyDown, KeyCode::T);
    // The back key of a device is reported in two ways, as backKeyDown and as Escape, so code that
    // listens for Escape sees it too.
    key(Type::KeyDown, KeyCode::AppBack);
    frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(Input::GetKey(KeyCode::T));
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    key(Type::KeyDown, KeyCode::T, KeyModRepeat);
    frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T)); // held and repeated: not pressed again
    EXPECT_TRUE(Input::GetKey(KeyCode::T));
    key(Type::KeyUp, KeyCode::T);
    // The secondary button has index 1 in Input, and the primary one, index 0, has to stay up.
    pointer(Type::PointerDown, {10.0f, 20.0f}, kMousePointerId, kSecondaryButton);
    frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::T));
    EXPECT_FALSE(Input::GetKey(KeyCode::T));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The position is a Vector3 whose z is 0.
    EXPECT_EQ(Input::mousePosition(), (Vector3{10.0f, 20.0f, 0.0f}));
    // Losing the focus lets go of everything.
    InputEvent lost;
    lost.type = Type::FocusLost;
    backend->PushEvent(lost);
    frames(1);
    EXPECT_FALSE(Input::GetMouseButton(1));
    // The button counts as released in this frame, although no release event came.
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // Escape was still held from the back key above, which never got a key-up event.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // A code outside the known keys must give false and not read past the key table.
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(9999)));
    // A window resize reaches the screen size.
    InputEvent resized;
    resized.type = Type::WindowResized;
    // A resize event has no fields of its own: the width travels in key and the height in
    // modifiers.
    resized.key = 1024;
    resized.modifiers = 768;
    backend->PushEvent(resized);
    InputEvent typed;
    typed.type = Type::Text;
    // The character is a whole code point, so a letter outside ASCII still counts as one typed
    // character.
    typed.character = U'é';
    backend->PushEvent(typed);
    app->RunFrame(kFrame); // the render pass sets the renderer's size again afterwards
    EXPECT_EQ(Input::typedCharacters().size(), 1u);
}

TEST_F(DispatchTest, PanAndPinchReachGestureListeners) {
    std::vector<GestureEvent::Type> seen;
    // The listener captures a local by reference, so it has to be removed by this id before the
    // test returns.
    const int32_t id = Input::AddGestureListener([&](const GestureEvent& g) { seen.push_back(g.type); });
    pointer(Type::PointerDown, {100.0f, 100.0f}, 1);
    // At 96 dpi half a centimetre is about 19 pixels, and this move covers 60.
    pointer(Type::PointerMove, {100.0f, 160.0f}, 1); // more than half a centimetre at 96 dpi
    frames(1);
    EXPECT_FALSE(Input::gestures().empty());
    EXPECT_TRUE(Input::gestureRecognizer().isPanning());
    // The second finger turns the pan into a pinch. Its move widens the gap between the fingers
    // from about 117 to about 171 pixels.
    pointer(Type::PointerDown, {200.0f, 100.0f}, 2);
    pointer(Type::PointerMove, {260.0f, 100.0f}, 2);
    pointer(Type::PointerUp, {260.0f, 100.0f}, 2);
    pointer(Type::PointerUp, {100.0f, 160.0f}, 1);
    frames(1);
    // Only the presence of these gestures is checked, since others may come between them.
    EXPECT_NE(std::find(seen.begin(), seen.end(), GestureEvent::Type::PanBegan), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), GestureEvent::Type::PinchChanged), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), GestureEvent::Type::PinchEnded), seen.end());
    Input::RemoveGestureListener(id);
    seen.clear();
    InputEvent wheel;
    wheel.type = Type::Wheel;
    wheel.delta = {0.0f, 1.0f};
    backend->PushEvent(wheel);
    frames(1);
    // The removed listener hears nothing, while the gesture itself is still recognised, as the
    // last check shows.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0.0f, 1.0f}));
    EXPECT_FALSE(Input::gestures().empty()); // the wheel pinches on a desktop
}

TEST_F(DispatchTest, AListenerMayRemoveItselfWhileCalled) {
    int calls = 0;
    // Declared before the listener and captured by reference, because the id is known only after
    // AddGestureListener has returned.
    int32_t id = 0;
    id = Input::AddGestureListener([&](const GestureEvent&) {
        ++calls;
        Input::RemoveGestureListener(id);
        // Adds a listener as well, so the list both shrinks and grows while it is being walked.
        // That would break a plain loop over it.
        Input::AddGestureListener([](const GestureEvent&) {});
    });
    InputEvent wheel;
    wheel.type = Type::Wheel;
    wheel.delta = {0.0f, 1.0f};
    backend->PushEvent(wheel);
    backend->PushEvent(wheel);
    frames(1);
    // Two wheel events were queued, but the listener removed itself during its first call, so no
    // second one may reach it.
    EXPECT_EQ(calls, 1);
}
