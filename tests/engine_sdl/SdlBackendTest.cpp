/*
 * Feeds hand-made SDL events straight into the backend's translate and checks what lands in the
 * InputQueue, so no real mouse, finger or keyboard is needed. SDL counts y downwards and reports
 * fingers as fractions of the window, while the queue holds pixels with y up, and the expected
 * numbers follow from that change. One test runs a frame through the draw callback instead, and
 * the last checks the key table alone.
 */
#include "SdlTestEnvironment.h"

#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlKeys.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace sdltest;

namespace {

// Each test gets its own backend and queue. The window is 320 x 200, and the positions expected
// below depend on that size.
struct BackendFixture : ::testing::Test {
    SdlBackend backend{SdlBackendSettings{"test", 320, 200, false, false}};
    InputQueue queue;
    // A fatal failure here makes gtest skip the test body, though TearDown still runs.
    void SetUp() override { ASSERT_TRUE(backend.Init()); }
    void TearDown() override { backend.Shutdown(); }

    // `which` tells a real mouse from the mouse events SDL makes out of touches, which carry
    // SDL_TOUCH_MOUSEID. x and y are window pixels from the top left.
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // x and y are fractions from 0 to 1 of the window, measured from the top left, not pixels.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

} // namespace

TEST_F(BackendFixture, TheWindowDrawsThroughTheCallbackAtTheDrawablesSize) {
    int calls = 0;
    backend.setDrawCallback([&](DrawList& list) {
        ++calls;
        // The camera must already have the output's size when the callback runs, since drawing
        // code may lay things out by it.
        EXPECT_EQ(list.camera().viewportWidth(), backend.renderer().outputWidth());
        EXPECT_EQ(list.camera().viewportHeight(), backend.renderer().outputHeight());
        list.quad(QuadDesc{});
    });
    // The callback runs once over these three calls, and the quad it submits shows up in the
    // renderer's statistics.
    backend.BeginFrame();
    backend.RenderFrame();
    backend.Present();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(backend.renderer().stats().quads, 1u);
    EXPECT_EQ(backend.renderer().outputWidth(), 320);
    EXPECT_GT(backend.Now(), 0.0);
}

TEST_F(BackendFixture, TheMouseIsPointerZeroWithYUpAndItsTouchCopiesAreDropped) {
    backend.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), queue);
    backend.translate(mouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID), queue);
    backend.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT), queue);
    // The extra side button gives no event, so with the touch copy above, five translated events
    // leave three in the queue.
    backend.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_X1), queue);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 0;
    motion.motion.xrel = 20;
    motion.motion.yrel = -20;
    backend.translate(motion, queue);
    ASSERT_EQ(queue.size(), 3u);
    const auto& down = queue.events()[0];
    EXPECT_EQ(down.type, InputEvent::Type::PointerDown);
    EXPECT_EQ(down.pointerId, kMousePointerId);
    EXPECT_EQ(down.button, kPrimaryButton);
    // 20 pixels below the top of a 200 pixel window is 200 - 20 = 180 from the bottom.
    EXPECT_EQ(down.position, (Vector2{10, 180}));
    EXPECT_EQ(queue.events()[1].button, kSecondaryButton);
    EXPECT_EQ(queue.events()[2].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(queue.events()[2].position, (Vector2{30, 200}));
    // Only the sign of y changes in a movement: SDL's -20, which is upwards, becomes +20.
    EXPECT_EQ(queue.events()[2].delta, (Vector2{20, 20}));
}

TEST_F(BackendFixture, EachFingerIsItsOwnPointerFromOne) {
    backend.translate(finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), queue);
    backend.translate(finger(SDL_FINGERDOWN, 777, 0.0f, 1.0f), queue);
    backend.translate(finger(SDL_FINGERMOTION, 501, 0.5f, 0.5f), queue);
    backend.translate(finger(SDL_FINGERUP, 501, 0.5f, 0.5f), queue);
    backend.translate(finger(SDL_FINGERMOTION, 501, 0.6f, 0.5f), queue); // already lifted: dropped
    backend.translate(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f), queue);
    ASSERT_EQ(queue.size(), 5u);
    auto e = queue.events();
    EXPECT_EQ(e[0].pointerId, 1);
    // 0.5 * 320 = 160 across and (1 - 0.25) * 200 = 150 up. The second finger, at fraction 1 down,
    // lands on y 0.
    EXPECT_EQ(e[0].position, (Vector2{160, 150}));
    EXPECT_EQ(e[1].pointerId, 2);
    EXPECT_EQ(e[1].position, (Vector2{0, 0}));
    EXPECT_EQ(e[2].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(e[3].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(e[3].pointerId, 1);
    EXPECT_EQ(e[4].pointerId, 1); // the freed id is taken again
}

// Nine events go in before the close. F11 adds nothing to the queue and the text adds two events,
// which gives the seven checked below.
TEST_F(BackendFixture, KeysTextWheelAndQuit) {
    backend.translate(key(SDL_KEYDOWN, SDLK_ESCAPE), queue);
    backend.translate(key(SDL_KEYDOWN, SDLK_ESCAPE, true), queue);
    backend.translate(key(SDL_KEYUP, SDLK_q), queue);
    backend.translate(key(SDL_KEYDOWN, SDLK_AC_BACK), queue);
    backend.translate(key(SDL_KEYDOWN, SDLK_F11), queue); // full screen: the backend's own
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes of UTF-8 but two characters, so the text must be decoded and split into one
    // event for each character.
    SDL_strlcpy(text.text.text, "Жa", sizeof(text.text.text));
    backend.translate(text, queue);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.5f;
    // A flipped wheel reports the opposite sign, so -1.5 must come out as 1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    backend.translate(wheel, queue);

    auto e = queue.events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_TRUE(IsBackKeyDown(e[0]));
    EXPECT_FALSE(IsBackKeyDown(e[1])); // a repeat
    EXPECT_EQ(e[2].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(e[2].key, static_cast<int32_t>(KeyCode::Q));
    EXPECT_TRUE(IsBackKeyDown(e[3]));
    EXPECT_EQ(e[4].character, U'Ж');
    EXPECT_EQ(e[5].character, U'a');
    EXPECT_EQ(e[6].type, InputEvent::Type::Wheel);
    EXPECT_FLOAT_EQ(e[6].delta.y, 1.5f);

    EXPECT_FALSE(backend.QuitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Closing the window is seen through QuitRequested, which the caller has to poll.
    backend.translate(close, queue);
    EXPECT_TRUE(backend.QuitRequested());
}

TEST_F(BackendFixture, LosingFocusForgetsTheFingersDown) {
    backend.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), queue);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend.translate(lost, queue);
    // The focus loss has dropped finger 1 from the table, so this lift finds no pointer and adds
    // nothing. The queue keeps just the press and the FocusLost event.
    backend.translate(finger(SDL_FINGERUP, 1, 0.5f, 0.5f), queue);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.events()[1].type, InputEvent::Type::FocusLost);
}

TEST_F(BackendFixture, ThePlatformsBackgroundAndForegroundBecomeTheirEventsAndTheOtherStepsAreIgnored) {
    const struct {
        Uint32 sdl;
        bool reported;
        InputEvent::Type type;
    } cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, true, InputEvent::Type::EnteringBackground},
        {SDL_APP_DIDENTERBACKGROUND, false, InputEvent::Type::None},
        {SDL_APP_WILLENTERFOREGROUND, false, InputEvent::Type::None},
        {SDL_APP_DIDENTERFOREGROUND, true, InputEvent::Type::EnteredForeground},
    };
    for (const auto& c : cases) {
        // The queue is shared by all the cases, so it is emptied to make the size check count one
        // event's result.
        queue.Clear();
        SDL_Event e{};
        e.type = c.sdl;
        backend.translate(e, queue);
        ASSERT_EQ(queue.size(), c.reported ? 1u : 0u) << c.sdl;
        if (c.reported) {
            EXPECT_EQ(queue.events()[0].type, c.type) << c.sdl;
        }
    }
    EXPECT_FALSE(backend.QuitRequested());
}

// Letters, digits and function keys are checked at both ends of their ranges. Caps Lock stands for
// keys with no mapping, which come out as Unknown.
TEST(SdlKeys, LettersDigitsFunctionKeysAndTheRest) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_a, KeyCode::A}, {SDLK_z, KeyCode::Z}, {SDLK_0, KeyCode::Num0}, {SDLK_9, KeyCode::Num9},
                 {SDLK_F1, KeyCode::F1}, {SDLK_F12, KeyCode::F12}, {SDLK_RETURN, KeyCode::Enter},
                 {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_CAPSLOCK, KeyCode::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << KeyName(c.key);
}
