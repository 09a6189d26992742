/*
 * Feeds hand-made input events to the key helpers, the finger id map and the pan and pinch
 * recognizer, and checks what they report. The recognizer is stateful: handle() updates the
 * pointers it tracks and appends to events(), which keeps growing until clearEvents(). Tests
 * therefore clear the queue between stages to see what one step added. Distances are in pixels,
 * while the pan threshold is a physical length converted through the screen density.
 */
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Keys.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

InputEvent pointer(InputEvent::Type type, int32_t id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = {x, y};
    return e;
}
InputEvent down(int32_t id, float x, float y) { return pointer(InputEvent::Type::PointerDown, id, x, y); }
InputEvent move(int32_t id, float x, float y) { return pointer(InputEvent::Type::PointerMove, id, x, y); }
InputEvent up(int32_t id, float x, float y) { return pointer(InputEvent::Type::PointerUp, id, x, y); }

// Keeps the order of the queue, so comparing the result also checks that a gesture begins before
// it changes and ends last.
std::vector<GestureEvent::Type> types(const PanPinchRecognizer& r) {
    std::vector<GestureEvent::Type> out;
    for (const GestureEvent& g : r.events()) out.push_back(g.type);
    return out;
}

using T = GestureEvent::Type;

} // namespace

TEST(Keys, NamesRoundTripForEveryKeyAndUnknownNamesGiveUnknown) {
    // Two keys sharing a name would break the round trip for at least one of them, so this also
    // guards the name table against duplicates.
    for (size_t i = 0; i < KeyCodeNames.size(); ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::F11), "F11");
    // Names must match exactly; the trailing space is not trimmed.
    EXPECT_EQ(KeyFromName("Escape "), KeyCode::Unknown);
    // A value beyond the name table must give the fallback name and not index past the end.
    EXPECT_EQ(KeyName(static_cast<KeyCode>(9999)), "Unknown");
}

TEST(Keys, EscapeAndTheAppBackButtonAreTheBackKeyButNotTheirRepeats) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = static_cast<int32_t>(KeyCode::Escape);
    EXPECT_TRUE(IsBackKeyDown(e));
    e.key = static_cast<int32_t>(KeyCode::AppBack);
    EXPECT_TRUE(IsBackKeyDown(e));
    // Holding the key down sends further KeyDown events with this modifier. Counting them would go
    // back several times for one press.
    e.modifiers = KeyModRepeat;
    EXPECT_FALSE(IsBackKeyDown(e));
    e.modifiers = 0;
    e.type = InputEvent::Type::KeyUp;
    EXPECT_FALSE(IsBackKeyDown(e));
    e.type = InputEvent::Type::KeyDown;
    e.key = static_cast<int32_t>(KeyCode::Backspace);
    EXPECT_FALSE(IsBackKeyDown(e));
}

TEST(PointerIdMap, FingersTakeTheSmallestFreeIdFromOneAndGiveItBack) {
    PointerIdMap ids;
    EXPECT_EQ(ids.press(1000), 1);
    EXPECT_EQ(ids.press(77), 2);
    EXPECT_EQ(ids.press(1000), 1); // a finger already down keeps its id
    EXPECT_EQ(ids.release(1000), 1);
    EXPECT_EQ(ids.find(1000), -1);
    // Id 1 was freed while id 2 is still held, so the next finger gets 1 and not 3.
    EXPECT_EQ(ids.press(5), 1);
    EXPECT_EQ(ids.find(77), 2);
    // Releasing a finger that was not pressed gives -1 and leaves the count as it was.
    EXPECT_EQ(ids.release(12345), -1);
    EXPECT_EQ(ids.count(), 2);
}

TEST(PointerIdMap, AnEleventhFingerIsRefused) {
    PointerIdMap ids;
    for (int i = 0; i < PointerIdMap::kMaxFingers; ++i) EXPECT_EQ(ids.press(100 + i), i + 1);
    // With every id taken the map returns -1 and does not take an id away from a finger that is
    // still down.
    EXPECT_EQ(ids.press(999), -1);
    ids.clear();
    EXPECT_EQ(ids.count(), 0);
    EXPECT_EQ(ids.press(999), 1);
}

TEST(PanPinch, PanStartsOnlyAfterHalfACentimetreAndKeepsTheTravelSoFar) {
    PanPinchRecognizer r; // 96 dpi: 0.5 cm is 18.9 pixels
    EXPECT_NEAR(r.panMinTravelPixels(), 18.9f, 0.01f);
    r.handle(down(kMousePointerId, 100, 100));
    r.handle(move(kMousePointerId, 110, 100));
    EXPECT_TRUE(r.events().empty());
    EXPECT_FALSE(r.isPanning());
    r.handle(move(kMousePointerId, 120, 100));
    ASSERT_EQ(types(r), (std::vector<T>{T::PanBegan, T::PanChanged}));
    // The first change carries the travel since the press, 120 - 100 = 20, and not just the 10 of
    // the last move, so the content catches up with the pointer.
    EXPECT_FLOAT_EQ(r.events()[1].dx, 20.0f);
    r.clearEvents();
    // Once panning, there is no threshold any more and a change is the distance from the previous
    // move.
    r.handle(move(kMousePointerId, 125, 97));
    ASSERT_EQ(types(r), (std::vector<T>{T::PanChanged}));
    EXPECT_FLOAT_EQ(r.events()[0].dx, 5.0f);
    EXPECT_FLOAT_EQ(r.events()[0].dy, -3.0f);
    r.clearEvents();
    // The release is at the last known position, so no further change comes before the end.
    r.handle(up(kMousePointerId, 125, 97));
    EXPECT_EQ(types(r), (std::vector<T>{T::PanEnded}));
    EXPECT_FALSE(r.isPanning());
}

TEST(PanPinch, TheThresholdFollowsTheScreenDensity) {
    PanPinchRecognizer r;
    r.setDotsPerInch(254.0f); // 100 dots per cm
    r.handle(down(1, 0, 0));
    r.handle(move(1, 40, 0));
    EXPECT_TRUE(r.events().empty());
    // The threshold is 0.5 cm * 100 = 50 pixels, and travel equal to it is enough.
    r.handle(move(1, 50, 0));
    EXPECT_EQ(types(r), (std::vector<T>{T::PanBegan, T::PanChanged}));
    r.setDotsPerInch(0.0f); // a platform that reports nothing falls back to 96
    EXPECT_NEAR(r.panMinTravelPixels(), 18.9f, 0.01f);
}

TEST(PanPinch, AMouseMovingWithNoButtonDownIsNoGesture) {
    PanPinchRecognizer r;
    // A mouse reports moves without a press. They must not create a tracked pointer, or the
    // 300-pixel jump would start a pan.
    r.handle(move(kMousePointerId, 0, 0));
    r.handle(move(kMousePointerId, 300, 300));
    r.handle(up(kMousePointerId, 300, 300));
    EXPECT_TRUE(r.events().empty());
}

TEST(PanPinch, TwoFingersPinchByTheRatioOfTheirSpread) {
    PanPinchRecognizer r;
    r.setDotsPerInch(2540.0f); // a pan threshold of 500 px keeps the pan out of this test
    r.handle(down(1, 100, 100));
    r.handle(down(2, 200, 100)); // spread 100
    EXPECT_TRUE(r.events().empty());
    // The change is the ratio to the previous spread minus one: 120 / 100 - 1 = 0.2.
    r.handle(move(2, 220, 100)); // spread 120
    ASSERT_EQ(types(r), (std::vector<T>{T::PinchBegan, T::PinchChanged}));
    EXPECT_NEAR(r.events()[1].scaleChange, 0.2f, 1e-6f);
    EXPECT_TRUE(r.isPinching());
    r.clearEvents();
    // Measured from the last spread of 120 and not from the 100 at the start: 60 / 120 - 1 = -0.5.
    r.handle(move(1, 160, 100)); // spread 120 -> 60
    ASSERT_EQ(types(r), (std::vector<T>{T::PinchChanged}));
    EXPECT_NEAR(r.events()[0].scaleChange, -0.5f, 1e-6f);
    r.clearEvents();
    r.handle(up(2, 220, 100));
    EXPECT_EQ(types(r), (std::vector<T>{T::PinchEnded}));
    EXPECT_FALSE(r.isPinching());
}

TEST(PanPinch, ASecondFingerLandingDoesNotMakeThePanJump) {
    PanPinchRecognizer r;
    r.handle(down(1, 100, 100));
    r.handle(move(1, 130, 100)); // pan began, carried 30
    r.clearEvents();
    r.handle(down(2, 500, 500)); // the centre jumps to (315, 300): not a movement
    EXPECT_TRUE(r.events().empty());
    r.handle(move(1, 140, 100));
    // One finger moved 10 px: the centre moved 5 px; the spread changed too.
    float dx = 0;
    // Pinch events share the queue, so the pan distance is summed over the matching events instead
    // of read from a fixed index.
    for (const GestureEvent& g : r.events()) {
        if (g.type == T::PanChanged) dx += g.dx;
    }
    EXPECT_FLOAT_EQ(dx, 5.0f);
    r.clearEvents();
    // Lifting finger 2 moves the centre from x 320 back to 140. Without a new reference point, the
    // sum below would hold that -180 besides the 10 of the real move.
    r.handle(up(2, 500, 500));
    r.handle(move(1, 150, 100));
    dx = 0;
    for (const GestureEvent& g : r.events()) {
        if (g.type == T::PanChanged) dx += g.dx;
    }
    EXPECT_FLOAT_EQ(dx, 10.0f);
}

TEST(PanPinch, TheWheelIsAWholePinchPerNotch) {
    PanPinchRecognizer r;
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    // Two notches towards zooming out, at 0.1 of scale per notch. The wheel has no release, so
    // begin, change and end come from one event.
    wheel.delta = {0.0f, -2.0f};
    wheel.position = {640, 360};
    r.handle(wheel);
    ASSERT_EQ(types(r), (std::vector<T>{T::PinchBegan, T::PinchChanged, T::PinchEnded}));
    EXPECT_FLOAT_EQ(r.events()[1].scaleChange, -0.2f);
    EXPECT_FLOAT_EQ(r.events()[1].centerX, 640.0f);
    EXPECT_FALSE(r.isPinching());
    r.clearEvents();
    wheel.delta = {3.0f, 0.0f}; // sideways scrolling is no zoom
    r.handle(wheel);
    EXPECT_TRUE(r.events().empty());
}

TEST(PanPinch, LosingFocusEndsTheGesturesUnderWay) {
    PanPinchRecognizer r;
    r.handle(down(1, 0, 0));
    r.handle(down(2, 100, 0));
    // The fingers' moves carry their centre 25 and then 30 pixels, past the 18.9 of the pan
    // threshold, while their spread changes; both gestures are then under way.
    r.handle(move(2, 150, 0));
    r.handle(move(1, 60, 0));
    ASSERT_TRUE(r.isPinching());
    ASSERT_TRUE(r.isPanning());
    r.clearEvents();
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    r.handle(lost);
    // The order is fixed: the pinch ends before the pan.
    EXPECT_EQ(types(r), (std::vector<T>{T::PinchEnded, T::PanEnded}));
    EXPECT_EQ(r.activePointers(), 0);
    r.clearEvents();
    r.handle(up(1, 60, 0)); // the release that follows is of a pointer no longer tracked
    EXPECT_TRUE(r.events().empty());
}
