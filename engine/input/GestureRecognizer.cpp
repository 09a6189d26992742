/*
 * Keeps the set of pointers that are down and turns their movement into queued pan and pinch
 * steps. A pan follows the mean position of the active pointers and a pinch the distance between
 * the two that came down first, so one move can produce both. When a pointer joins or leaves a set
 * that goes on, new reference values are taken so that the jump of the mean is not reported as
 * motion. Events must come in order, and the queue grows until clearEvents.
 */
#include "engine/input/GestureRecognizer.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kMinSpread = 1.0f; // pixels; two fingers closer than this give no usable scale
}

PanPinchRecognizer::PanPinchRecognizer() : PanPinchRecognizer(Settings{}) {}

PanPinchRecognizer::PanPinchRecognizer(const Settings& settings) : settings_(settings) {
    // Goes through the setter so that a dpi of 1 or less, or NaN, becomes 96 here as well.
    setDotsPerInch(settings.dotsPerInch);
    events_.reserve(64);
}

// Centimetres to pixels: the default 0.5 cm at 96 dpi gives 0.5 * 96 / 2.54, about 18.9 pixels.
float PanPinchRecognizer::panMinTravelPixels() const {
    return settings_.panMinTravelCm * settings_.dotsPerInch / 2.54f;
}

int PanPinchRecognizer::activePointers() const {
    int n = 0;
    for (const Tracked& t : tracked_) n += t.active ? 1 : 0;
    return n;
}

PanPinchRecognizer::Tracked* PanPinchRecognizer::find(int32_t id) {
    for (Tracked& t : tracked_) {
        if (t.active && t.id == id) return &t;
    }
    return nullptr;
}

void PanPinchRecognizer::centroid(float& x, float& y) const {
    float sx = 0, sy = 0;
    int n = 0;
    for (const Tracked& t : tracked_) {
        if (!t.active) continue;
        sx += t.x;
        sy += t.y;
        ++n;
    }
    x = n ? sx / static_cast<float>(n) : 0.0f;
    y = n ? sy / static_cast<float>(n) : 0.0f;
}

// Finds the two active pointers with the lowest order in one pass. Orders 5, 3, 4 give a = 5, then
// a = 3 and b = 5, then b = 4. With fewer than two pointers it returns false and b stays null.
bool PanPinchRecognizer::pinchPair(const Tracked*& a, const Tracked*& b) const {
    a = b = nullptr;
    for (const Tracked& t : tracked_) {
        if (!t.active) continue;
        if (!a || t.order < a->order) {
            b = a;
            a = &t;
        } else if (!b || t.order < b->order) {
            b = &t;
        }
    }
    return a && b;
}

// The 0 returned without a pair lies below kMinSpread, so no scale is ever computed from it.
float PanPinchRecognizer::pairDistance() const {
    const Tracked *a, *b;
    if (!pinchPair(a, b)) return 0.0f;
    return std::hypot(a->x - b->x, a->y - b->y);
}

// The centre is the mean of the pointers still active, so an end event has to be emitted before
// they are marked inactive.
void PanPinchRecognizer::emit(GestureEvent::Type type, float dx, float dy, float scale) {
    GestureEvent g;
    g.type = type;
    g.dx = dx;
    g.dy = dy;
    g.scaleChange = scale;
    centroid(g.centerX, g.centerY);
    events_.push_back(g);
}

// Called around a change of the pointer set, so that the centroid's jump is not taken as movement.
void PanPinchRecognizer::rebase() {
    float cx, cy;
    centroid(cx, cy);
    startX_ = lastX_ = cx;
    startY_ = lastY_ = cy;
    lastSpread_ = pairDistance();
}

// A second down of a tracked id is ignored. So is a finger that finds no free slot, and its later
// moves and up then fail in find() and do nothing.
void PanPinchRecognizer::pointerDown(const InputEvent& p) {
    if (find(p.pointerId)) return;
    Tracked* slot = nullptr;
    for (Tracked& t : tracked_) {
        if (!t.active) {
            slot = &t;
            break;
        }
    }
    if (!slot) return;
    bool hadPointers = activePointers() > 0;
    *slot = {true, p.pointerId, nextOrder_++, p.position.x, p.position.y};
    if (!hadPointers) {
        rebase();
        return;
    }
    // Keep the pan's progress towards its threshold across the change.
    float pendX = lastX_ - startX_, pendY = lastY_ - startY_;
    rebase();
    startX_ -= pendX;
    startY_ -= pendY;
}

void PanPinchRecognizer::pointerMove(const InputEvent& p) {
    Tracked* t = find(p.pointerId);
    if (!t) return;
    t->x = p.position.x;
    t->y = p.position.y;

    if (activePointers() >= 2) {
        float spread = pairDistance();
        if (lastSpread_ >= kMinSpread && spread >= kMinSpread && spread != lastSpread_) {
            // Relative to the previous spread, not to the start of the pinch: 100 to 120 to 150
            // pixels gives 0.2 and then 0.25, and 1.2 * 1.25 is the whole factor of 1.5.
            float change = spread / lastSpread_ - 1.0f;
            if (!pinching_) {
                pinching_ = true;
                emit(GestureEvent::Type::PinchBegan);
            }
            emit(GestureEvent::Type::PinchChanged, 0, 0, change);
        }
        // Stored even when it is too small to use. A spread going from 0.5 to 40 makes no step,
        // but the next one from 40 to 50 gives 0.25.
        lastSpread_ = spread;
    }

    float cx, cy;
    centroid(cx, cy);
    if (!panning_) {
        float tx = cx - startX_, ty = cy - startY_;
        // The mean has to travel this far, not one finger: with two fingers down, one moving 30
        // pixels shifts the mean by 15, which is short of the default 18.9.
        if (std::hypot(tx, ty) >= panMinTravelPixels()) {
            panning_ = true;
            emit(GestureEvent::Type::PanBegan);
            emit(GestureEvent::Type::PanChanged, cx - lastX_, cy - lastY_);
            lastX_ = cx;
            lastY_ = cy;
        }
        // Before the pan begins, lastX_ stays where the pointers started, so the first step carries it all.
        return;
    }
    if (cx != lastX_ || cy != lastY_) {
        emit(GestureEvent::Type::PanChanged, cx - lastX_, cy - lastY_);
        lastX_ = cx;
        lastY_ = cy;
    }
}

void PanPinchRecognizer::pointerUp(const InputEvent& p) {
    Tracked* t = find(p.pointerId);
    if (!t) return;
    // The release point counts for the centre of the end event, but the last bit of travel makes
    // no PanChanged.
    t->x = p.position.x;
    t->y = p.position.y;
    int before = activePointers();
    // Going from three fingers to two keeps the pinch alive; rebase() below then measures the
    // spread of the pair that remains.
    if (before == 2 && pinching_) {
        pinching_ = false;
        emit(GestureEvent::Type::PinchEnded);
    }
    if (before == 1) {
        t->active = false;
        if (panning_) {
            panning_ = false;
            // Built by hand because no pointer is active any more and emit() would report a centre
            // of (0, 0).
            events_.push_back({GestureEvent::Type::PanEnded, 0, 0, 0, p.position.x, p.position.y});
        }
        return;
    }
    float pendX = lastX_ - startX_, pendY = lastY_ - startY_;
    t->active = false;
    rebase();
    startX_ -= pendX;
    startY_ -= pendY;
}

void PanPinchRecognizer::handle(const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::PointerDown:
        pointerDown(event);
        break;
    case InputEvent::Type::PointerMove:
        pointerMove(event);
        break;
    case InputEvent::Type::PointerUp:
        pointerUp(event);
        break;
    case InputEvent::Type::FocusLost:
        // The ups of held pointers may not arrive after the focus is gone, so they are forgotten;
        // their later moves are ignored until a new down.
        reset();
        break;
    case InputEvent::Type::Wheel: {
        // A wheel turn during a two-finger pinch would mix two scales; the fingers win.
        if (event.delta.y == 0.0f || pinching_) break;
        // One wheel event makes a complete pinch of three events around the mouse position and
        // leaves pinching_ untouched. Two notches at the default step give a scaleChange of 0.2.
        GestureEvent g;
        g.centerX = event.position.x;
        g.centerY = event.position.y;
        g.type = GestureEvent::Type::PinchBegan;
        events_.push_back(g);
        g.type = GestureEvent::Type::PinchChanged;
        g.scaleChange = event.delta.y * settings_.wheelScaleStep;
        events_.push_back(g);
        g.type = GestureEvent::Type::PinchEnded;
        g.scaleChange = 0.0f;
        events_.push_back(g);
        break;
    }
    default:
        break;
    }
}

void PanPinchRecognizer::reset() {
    // The end events come before the pointers are dropped, since emit() needs them for the centre.
    // The start and last positions may stay stale: the next first pointer sets them again.
    if (pinching_) emit(GestureEvent::Type::PinchEnded);
    if (panning_) emit(GestureEvent::Type::PanEnded);
    pinching_ = panning_ = false;
    for (Tracked& t : tracked_) t.active = false;
    lastSpread_ = 0;
}

} // namespace engine
