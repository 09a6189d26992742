#pragma once

#include "engine/InputEvent.h"
#include "engine/input/Keys.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

struct GestureEvent {
    enum class Type : uint8_t { PanBegan, PanChanged, PanEnded, PinchBegan, PinchChanged, PinchEnded };
    Type type = Type::PanChanged;
    float dx = 0.0f, dy = 0.0f;    // pan movement in render pixels (y up) since the previous pan event
    float scaleChange = 0.0f;      // pinch: relative change of the finger spread (0.2 = 20 % wider)
    float centerX = 0.0f, centerY = 0.0f;
};

// Turns the pointer stream into pan and pinch gestures: one pointer (or the centre of several) pans once
// it has travelled the minimum distance; two fingers pinch; the mouse wheel pinches on a desktop.
class PanPinchRecognizer {
public:
    struct Settings {
        float panMinTravelCm = 0.5f;
        float dotsPerInch = 96.0f;
        float wheelScaleStep = 0.1f; // scale change of one wheel notch
    };

    PanPinchRecognizer();
    explicit PanPinchRecognizer(const Settings& settings);

    void setDotsPerInch(float dpi) { settings_.dotsPerInch = dpi > 1.0f ? dpi : 96.0f; }
    const Settings& settings() const { return settings_; }
    float panMinTravelPixels() const;

    // Feed every input event in order; the gestures found are queued until clearEvents.
    void handle(const InputEvent& event);
    std::span<const GestureEvent> events() const { return events_; }
    void clearEvents() { events_.clear(); }

    bool isPanning() const { return panning_; }
    bool isPinching() const { return pinching_; }
    int activePointers() const;
    // Drops every tracked pointer, ending the gestures under way.
    void reset();

private:
    struct Tracked {
        bool active = false;
        int32_t id = 0;
        uint32_t order = 0;
        float x = 0, y = 0;
    };

    Tracked* find(int32_t id);
    void centroid(float& x, float& y) const;
    bool pinchPair(const Tracked*& a, const Tracked*& b) const;
    float pairDistance() const;
    void rebase();
    void emit(GestureEvent::Type type, float dx = 0, float dy = 0, float scale = 0);
    void pointerDown(const InputEvent& p);
    void pointerMove(const InputEvent& p);
    void pointerUp(const InputEvent& p);

    Settings settings_;
    std::array<Tracked, PointerIdMap::kMaxFingers + 1> tracked_{};
    uint32_t nextOrder_ = 0;
    std::vector<GestureEvent> events_;
    bool panning_ = false;
    bool pinching_ = false;
    float startX_ = 0, startY_ = 0; // centroid when the pointer set last changed
    float lastX_ = 0, lastY_ = 0;   // centroid at the last pan event
    float lastSpread_ = 0;
};

} // namespace engine
