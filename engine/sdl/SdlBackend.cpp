/*
 * Connects the engine to an SDL window: it opens the window and renderer, turns SDL events into
 * engine input, and draws and presents frames. Init has to succeed before anything can be drawn;
 * until then RenderFrame and Present do nothing. PollEvents passes each SDL event through
 * translate, which converts positions from window units with y down to render pixels with y up. In
 * a frame, RenderFrame lets the draw callback fill list_ and renders it, and Present then shows
 * the result. A quit request only sets a flag.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/Debug.h"
#include "engine/render/Text.h"
#include "engine/sdl/SdlKeys.h"

namespace engine {

SdlBackend::SdlBackend(SdlBackendSettings settings) : settings_(std::move(settings)) {}

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init() {
    // Video is started here only if it is not already running; startedVideo_ records that, so
    // Shutdown does not stop a subsystem someone else started.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Debug::LogError(std::string("SDL video cannot start: ") + SDL_GetError());
            return false;
        }
        startedVideo_ = true;
    }
    // A mouse is not a finger; fingers arrive as touch events and their mouse copies are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less falls back to 1280 or 720, each on its own.
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings_.width > 0 ? settings_.width : 1280, settings_.height > 0 ? settings_.height : 720,
                               flags);
    if (!window_) {
        Debug::LogError(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    const Uint32 vsync = settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!sdl_) {
        Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        // Software drawing is slower but keeps the program usable without a suitable graphics
        // driver; Init fails only if this does too.
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!sdl_) {
        Debug::LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    // Now() counts its seconds from this reading.
    start_ = SDL_GetPerformanceCounter();
    return true;
}

// Tears down in reverse order of creation: renderer_ goes while the SDL renderer it was given
// still exists, and that goes before its window. Handles are checked and cleared, so calling this
// twice, or after an Init that failed halfway, is fine.
void SdlBackend::Shutdown() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    startedVideo_ = false;
}

double SdlBackend::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::PollEvents(InputQueue& queue) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, queue);
}

Vector2 SdlBackend::scaleToRender() const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    // With no window, no renderer or a zero size there is no usable ratio, so the scale is 1 and a
    // division by zero is avoided.
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {1.0f, 1.0f};
    // On a high-DPI display the output has more pixels than the window has units: 2560 pixels over
    // 1280 units gives 2.
    return {static_cast<float>(ow) / static_cast<float>(ww), static_cast<float>(oh) / static_cast<float>(wh)};
}

Vector2 SdlBackend::toRenderPixels(float windowX, float windowY) const {
    const Vector2 s = scaleToRender();
    const float height = renderer_ ? static_cast<float>(renderer_->outputHeight()) : 0.0f;
    // Flips y to point up: at scale 2 with an output 1440 pixels high, window y 100 becomes 1440 -
    // 200 = 1240.
    return {windowX * s.x, height - windowY * s.y};
}

void SdlBackend::pushResize(InputQueue& queue) {
    InputEvent r;
    r.type = InputEvent::Type::WindowResized;
    // A resize event carries its width in key and its height in modifiers, both in render pixels
    // rather than window units.
    r.key = renderer_ ? renderer_->outputWidth() : 0;
    r.modifiers = renderer_ ? renderer_->outputHeight() : 0;
    r.timestamp = Now();
    queue.Push(r);
}

void SdlBackend::translate(const SDL_Event& e, InputQueue& queue) {
    InputEvent out;
    out.timestamp = Now();
    const auto mouseButton = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? kPrimaryButton : b == SDL_BUTTON_RIGHT ? kSecondaryButton : b == SDL_BUTTON_MIDDLE ? kMiddleButton : -1;
    };
    const float outW = renderer_ ? static_cast<float>(renderer_->outputWidth()) : 0.0f;
    const float outH = renderer_ ? static_cast<float>(renderer_->outputHeight()) : 0.0f;

    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            return;
        // SDL sends this for size changes made by the user and by the program alike, while
        // SDL_WINDOWEVENT_RESIZED would leave out the program's own.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            pushResize(queue);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            fingers_.clear(); // their lifts may never arrive
            out.type = InputEvent::Type::FocusLost;
            queue.Push(out);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = InputEvent::Type::FocusGained;
            queue.Push(out);
            return;
        default:
            return;
        }
    case SDL_APP_WILLENTERBACKGROUND:
        out.type = InputEvent::Type::EnteringBackground;
        queue.Push(out);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        out.type = InputEvent::Type::EnteredForeground;
        queue.Push(out);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches come as finger events; SDL's mouse copies of them would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const int button = mouseButton(e.button.button);
        // Buttons other than left, right and middle map to -1 and are dropped.
        if (button < 0) return;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        out.pointerId = kMousePointerId;
        out.button = button;
        out.position = toRenderPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        queue.Push(out);
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vector2 s = scaleToRender();
        out.type = InputEvent::Type::PointerMove;
        out.pointerId = kMousePointerId;
        out.position = toRenderPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // A movement needs the scale and the y flip but not the height offset: 3 units down at
        // scale 2 is a delta y of -6.
        out.delta = {static_cast<float>(e.motion.xrel) * s.x, -static_cast<float>(e.motion.yrel) * s.y};
        queue.Push(out);
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // With reversed ("natural") scrolling SDL reports the opposite sign, so multiplying by -1
        // gives the same meaning on every system.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        int mx = 0, my = 0;
        // The pointer position is asked from SDL's mouse state, in window units, and converted as
        // for the other mouse events.
        SDL_GetMouseState(&mx, &my);
        out.type = InputEvent::Type::Wheel;
        out.pointerId = kMousePointerId;
        out.position = toRenderPixels(static_cast<float>(mx), static_cast<float>(my));
        // Wheel deltas are scroll amounts, not distances, so they are not scaled to render pixels.
        // The precise values keep the fractions that smooth wheels and touchpads send.
        out.delta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
        queue.Push(out);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int32_t id = e.type == SDL_FINGERDOWN ? fingers_.press(e.tfinger.fingerId)
                     : e.type == SDL_FINGERUP ? fingers_.release(e.tfinger.fingerId)
                                              : fingers_.find(e.tfinger.fingerId);
        if (id < 0) return; // an eleventh finger, or one that went down before we had focus
        out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                   : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                            : InputEvent::Type::PointerMove;
        out.pointerId = id;
        out.button = kPrimaryButton;
        // SDL gives finger positions as fractions of the window measured from the top left, so
        // they are multiplied by the output size without scaleToRender: y 0.25 on an output 1000
        // pixels high becomes 750.
        out.position = {e.tfinger.x * outW, (1.0f - e.tfinger.y) * outH};
        out.delta = {e.tfinger.dx * outW, -e.tfinger.dy * outH};
        queue.Push(out);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // F11 is kept for full screen, so neither its press nor its release reaches the queue.
        // Repeats are ignored, or holding the key would switch back and forth.
        if (e.key.keysym.sym == SDLK_F11) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
            return;
        }
        out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        out.key = static_cast<int32_t>(KeyFromSdl(e.key.keysym.sym));
        out.modifiers = ModifiersFromSdl(e.key.keysym.mod) | (e.key.repeat ? KeyModRepeat : 0);
        queue.Push(out);
        return;
    }
    case SDL_TEXTINPUT: {
        std::string_view text(e.text.text);
        out.type = InputEvent::Type::Text;
        // One SDL text event can hold several characters. DecodeUtf8 moves i past the one it
        // reads, and each is pushed as its own event with the same timestamp.
        for (size_t i = 0; i < text.size();) {
            out.character = DecodeUtf8(text, i);
            queue.Push(out);
        }
        return;
    }
    default:
        return;
    }
}

void SdlBackend::RenderFrame() {
    if (!renderer_) return;
    list_.clear();
    // The viewport is set from the current output size every frame, before the callback runs, so
    // drawing follows a resize even if nobody handles the resize event.
    Camera camera = list_.camera();
    camera.setViewport(renderer_->outputWidth(), renderer_->outputHeight());
    list_.setCamera(camera);
    // Without a callback the cleared list is still rendered.
    if (draw_) draw_(list_);
    renderer_->render(list_);
}

void SdlBackend::Present() {
    if (sdl_) SDL_RenderPresent(sdl_);
}

bool SdlBackend::isFullscreen() const {
    // Either kind of full screen counts, so toggling leaves both.
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlBackend::toggleFullscreen() {
    if (!window_) return;
    // Desktop full screen covers the display at its current resolution instead of changing the
    // video mode.
    if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Debug::LogWarning(std::string("Cannot change to or from full screen: ") + SDL_GetError());
    }
}

float SdlBackend::dotsPerInch() const {
    float dpi = 0.0f;
    // Only the diagonal value is requested. A failed query or a value of 1 or less is treated as
    // unknown, and 96 is returned instead.
    if (window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 1.0f) {
        return dpi;
    }
    return 96.0f;
}

} // namespace engine
