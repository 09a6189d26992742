/*
 * Runs tweens: timed changes of a property, or of a value passed to functions, advanced by a frame
 * hook. The Tweens factories take a TweenCore from the Manager's pool and return a Tween, a handle
 * that checks a generation number. Manager::Update moves the playing top-level cores with Goto,
 * which starts a core once its delay has passed, lets Apply compute the value and Write store it,
 * and then runs callbacks. A sequence is a core too, whose Apply moves child cores through
 * SeqGoto. Killing sets a flag; Compact later returns the core to the pool.
 */
#include "engine/tween/Tween.h"

#include "engine/Debug.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/SafeCall.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

// Selects how Read and Write reach the value, and so which type the target is cast to. Generic
// goes through get and set, Value has only set because its start is given, and Sequence has no
// value of its own.
enum class TweenProp : uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    SpriteColor,
    CameraSize,
    CameraBackground,
    Generic,
    Value,
    Sequence,
};

// Decides what TweenCore::end means: for To the final value, for Punch the size of the swing
// around the start, for ByOwnFrame an offset that Startup turns into a final value.
enum class TweenMode : uint8_t { To, Punch, ByOwnFrame };

// Holds either a child tween or a callback; a null child marks a callback. Items stay in the order
// they were added, not sorted by position.
struct SequenceItem {
    // Seconds from the start of a loop of the sequence, its own delay not included.
    double at = 0.0;
    TweenCore* child = nullptr;
    std::function<void()> callback;
};

// The whole state of one tween or sequence. Cores are pooled: release() resets the fields to these
// defaults, so a new field needs a default that suits an unused core.
struct TweenCore {
    // Raised by release(), which makes handles to the earlier tween stale.
    uint32_t generation = 1;
    bool inUse = false;
    // Set once a sequence has adopted this core. From then on the sequence moves and releases it,
    // and Manager::Update passes it over.
    TweenCore* parent = nullptr;

    TweenProp prop = TweenProp::Value;
    TweenMode mode = TweenMode::To;
    // Bit i stands for component i, so 0x5 writes x and z and leaves y alone.
    uint8_t mask = 0xF; // components written
    int32_t n = 1;      // components of the value
    bool hasTarget = false;
    Handle<Object> target;
    Handle<GameObject> owner;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;

    // start and change are fixed in Startup and drive the interpolation. end holds what the
    // factory was given until Startup or From rewrites it, and fromValue is used only after From.
    float start[4]{}, end[4]{}, change[4]{}, fromValue[4]{};
    int32_t vibrato = 10;
    float elasticity = 1.0f;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams;
    RotateMode rotateMode = RotateMode::Fast;
    bool relative = false, isFrom = false, speedBased = false, unscaled = false, autoKill = true;

    // For a speed-based tween, duration holds units per second until Startup replaces it with
    // seconds.
    double delay = 0.0, duration = 0.0;
    // Negative means endless; SetLoops turns 0 into 1.
    int32_t loops = 1;
    LoopType loopType = LoopType::Restart;

    double elapsed = 0.0; // since the start, delay included
    int32_t completedLoops = 0;
    // started is set when the delay has passed, not when the tween is made, and stays set until
    // the core is released, even across Restart.
    bool started = false, playing = true, backwards = false, complete = false, killed = false;

    std::function<void()> onComplete, onStepComplete;

    // Sequences.
    std::vector<SequenceItem> items;
    double lastPlaced = 0.0;
    double seqPos = -1.0; // -1: before the start
    // The loop that seqPos belongs to, so Apply can tell how many loop ends a step has crossed.
    int32_t seqLoop = 0;

    // A sequence's length grows in seqDurationValue as items are added; its plain duration stays
    // 0.
    double loopDuration() const { return prop == TweenProp::Sequence ? seqDurationValue : duration; }
    double seqDurationValue = 0.0;
    bool endless() const { return loops < 0; }
    // Delay plus every loop; infinite for endless loops.
    double fullDuration() const {
        // A delay of 0.5 and two loops of 1 second give 2.5.
        return endless() ? std::numeric_limits<double>::infinity() : delay + loopDuration() * loops;
    }
};

} // namespace detail

using detail::TweenCore;
using detail::TweenMode;
using detail::TweenProp;

// Connects cores and handles for the code in this file. make() copies the core's current
// generation into the handle; core() goes through live(), so it gives null for a tween that was
// killed or recycled.
struct TweenAccess {
    static Tween make(TweenCore* c) {
        Tween t;
        t.core_ = c;
        t.generation_ = c->generation;
        return t;
    }
    static TweenCore* core(const Tween& t) { return t.live(); }
};

namespace {

// Limits the work of one step after a long frame or with very short loops: it bounds both the step
// callbacks of one Goto and the sequence loops that one Apply plays through.
constexpr int32_t kMaxCallbacksPerStep = 1000;

// Owns the cores. storage only grows, and each core has its own allocation, so the raw pointers in
// handles, active and freeList keep pointing at a core when the vectors reallocate. A core is
// taken from freeList, listed in active, and goes back through release().
struct Manager {
    std::vector<std::unique_ptr<TweenCore>> storage;
    std::vector<TweenCore*> freeList;
    std::vector<TweenCore*> active;
    int32_t hook = -1;
    // Above zero while Update walks active; compacting then would shift entries under its index.
    int32_t updating = 0;

    Manager() {
        storage.reserve(256);
        freeList.reserve(256);
        active.reserve(256);
    }

    TweenCore* acquire() {
        // The hook is added with the first tween, so a program that makes none has no per-frame
        // work here.
        if (hook < 0) hook = FrameHooks::Add(FrameHooks::Phase::Update, [this] { Update(); });
        TweenCore* c;
        if (!freeList.empty()) {
            c = freeList.back();
            freeList.pop_back();
        } else {
            storage.push_back(std::make_unique<TweenCore>());
            c = storage.back().get();
        }
        c->inUse = true;
        // The default ease is copied now; changing it later does not affect tweens already made.
        c->ease = Tweens::defaultEase;
        active.push_back(c);
        return c;
    }

    void release(TweenCore* c) {
        for (detail::SequenceItem& item : c->items)
            if (item.child) release(item.child);
        // Kept aside because the reset below would put the generation back to 1, and an old handle
        // could then match a new tween.
        const uint32_t generation = c->generation + 1;
        std::vector<detail::SequenceItem> items = std::move(c->items);
        // Destroys the callbacks, and whatever they captured, while the vector keeps its capacity.
        items.clear();
        *c = TweenCore{};
        c->items = std::move(items); // keeps its storage for the next sequence
        c->generation = generation;
        freeList.push_back(c);
    }

    void Update();
    void Compact() {
        size_t out = 0;
        for (TweenCore* c : active) {
            // Owned by a sequence now, or already given back with the sequence that owned it.
            if (c->parent || !c->inUse) continue;
            // The one place where a killed top-level core is given back. Releasing a sequence also
            // releases its children, which then fail the inUse test above if they come later in
            // the list.
            if (c->killed) {
                release(c);
                continue;
            }
            active[out++] = c;
        }
        active.resize(out);
    }
};

Manager& manager() {
    static Manager m;
    return m;
}

// An empty function is skipped, so optional callbacks can be passed without a test. The second
// function supplies a label for SafeInvoke.
void Call(const std::function<void()>& fn) {
    if (fn) SafeInvoke(fn, [] { return std::string("a tween callback"); });
}

Object* TargetOf(const TweenCore& c) { return c.target.get(); }

// Reads the current value of the tweened property.
void Read(TweenCore& c, float* v) {
    // The casts below trust prop and do not test for null, so callers check first that a bound
    // target still exists. Components the property lacks are left as they were in v.
    Object* o = TargetOf(c);
    auto put3 = [v](Vector3 p) {
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
    };
    auto put4 = [v](const engine::Color& k) {
        v[0] = k.r;
        v[1] = k.g;
        v[2] = k.b;
        v[3] = k.a;
    };
    switch (c.prop) {
        case TweenProp::Position: put3(static_cast<Transform*>(o)->position()); break;
        case TweenProp::LocalPosition: put3(static_cast<Transform*>(o)->localPosition()); break;
        case TweenProp::Scale: put3(static_cast<Transform*>(o)->localScale()); break;
        case TweenProp::Rotation: put3(static_cast<Transform*>(o)->eulerAngles()); break;
        case TweenProp::LocalRotation: put3(static_cast<Transform*>(o)->localEulerAngles()); break;
        case TweenProp::SpriteColor: put4(static_cast<SpriteRenderer*>(o)->color); break;
        case TweenProp::CameraSize: v[0] = static_cast<scene2d::Camera*>(o)->orthographicSize; break;
        case TweenProp::CameraBackground: put4(static_cast<scene2d::Camera*>(o)->backgroundColor); break;
        case TweenProp::Generic:
            if (c.get) c.get(v);
            break;
        case TweenProp::Value:
        case TweenProp::Sequence: break;
    }
}

// Writes the components of the mask, keeping the others as they are now.
void Write(TweenCore& c, const float* value) {
    // Code run by a callback may have destroyed the target since the step began.
    if (c.hasTarget && !TargetOf(c)) return;
    float v[4];
    // Merging with the present value lets tweens of different components share one target: MoveX
    // writes x with the y that a running MoveY has just set. Value is excluded because it has
    // nothing to read.
    if (c.mask != 0xF && c.prop != TweenProp::Value) {
        Read(c, v);
        for (int i = 0; i < 4; ++i)
            if (c.mask & (1u << i)) v[i] = value[i];
    } else {
        for (int i = 0; i < 4; ++i) v[i] = value[i];
    }
    Object* o = TargetOf(c);
    const Vector3 p{v[0], v[1], v[2]};
    const engine::Color k{v[0], v[1], v[2], v[3]};
    switch (c.prop) {
        case TweenProp::Position: static_cast<Transform*>(o)->setPosition(p); break;
        case TweenProp::LocalPosition: static_cast<Transform*>(o)->setLocalPosition(p); break;
        case TweenProp::Scale: static_cast<Transform*>(o)->setLocalScale(p); break;
        case TweenProp::Rotation: static_cast<Transform*>(o)->setEulerAngles(p); break;
        case TweenProp::LocalRotation: static_cast<Transform*>(o)->setLocalEulerAngles(p); break;
        case TweenProp::SpriteColor: static_cast<SpriteRenderer*>(o)->color = k; break;
        case TweenProp::CameraSize: static_cast<scene2d::Camera*>(o)->orthographicSize = v[0]; break;
        case TweenProp::CameraBackground: static_cast<scene2d::Camera*>(o)->backgroundColor = k; break;
        case TweenProp::Generic:
        case TweenProp::Value:
            if (c.set) c.set(v);
            break;
        case TweenProp::Sequence: break;
    }
}

bool IsAngle(TweenProp p) { return p == TweenProp::Rotation || p == TweenProp::LocalRotation; }

// Fixes the start, end and change of a tween, once, when its delay has passed. Reading the start
// this late means the tween begins from where the property is then, not from where it was when the
// tween was made.
void Startup(TweenCore& c) {
    c.started = true;
    if (c.prop == TweenProp::Sequence) return;
    if (c.hasTarget && !TargetOf(c)) return;
    if (c.prop != TweenProp::Value) Read(c, c.start);
    // A punch needs no change: Apply adds a multiple of end to start. Relative and speed-based
    // settings therefore have no effect on it.
    if (c.mode == TweenMode::Punch) return;
    if (c.isFrom) {
        // From has already put the arrival value in end, so only the start just read is replaced.
        std::copy(c.fromValue, c.fromValue + 4, c.start);
    } else if (c.mode == TweenMode::ByOwnFrame && c.prop == TweenProp::Position) {
        // The offset is turned by the target's rotation at this moment: after a quarter turn about
        // z, an offset of (1, 0, 0) moves it along y. Later turning does not bend the path.
        const Vector3 d = static_cast<Transform*>(TargetOf(c))->rotation() * Vector3{c.end[0], c.end[1], c.end[2]};
        c.end[0] = c.start[0] + d.x;
        c.end[1] = c.start[1] + d.y;
        c.end[2] = c.start[2] + d.z;
    } else if (c.relative || c.mode == TweenMode::ByOwnFrame) {
        // The offset becomes an absolute end: a start of 5 and a relative 2 end at 7. RotateBy
        // comes through here too, so its Euler angles are added to the local ones.
        for (int i = 0; i < 4; ++i) c.end[i] += c.start[i];
    }
    // Only absolute Fast rotations take the shorter way: from 350 to 10 degrees the change is +20,
    // not -340. Offsets are kept whole, so RotateBy with 720 makes two full turns.
    const bool shortWay =
        IsAngle(c.prop) && c.rotateMode == RotateMode::Fast && !c.relative && c.mode != TweenMode::ByOwnFrame;
    for (int i = 0; i < 4; ++i)
        c.change[i] = shortWay ? Mathf::DeltaAngle(c.start[i], c.end[i]) : c.end[i] - c.start[i];
    // Turns speed into time using the distance over the written components: a change of (3, 4) at
    // speed 10 takes 0.5 seconds. A speed of 0 gives duration 0, which finishes at once.
    if (c.speedBased) {
        float sq = 0.0f;
        for (int i = 0; i < c.n; ++i)
            if (c.mask & (1u << i)) sq += c.change[i] * c.change[i];
        const double speed = c.duration;
        c.duration = speed > 0.0 ? std::sqrt(sq) / speed : 0.0;
    }
}

// The punch curve: a swing towards the punch that dies out over the tween.
float PunchCurve(float e, int32_t vibrato, float elasticity) {
    // Both ends are exactly 0, so a punch leaves the property at its start value.
    if (e <= 0.0f || e >= 1.0f) return 0.0f;
    // vibrato counts half swings, and elasticity scales those that go against the punch. With
    // vibrato 2 and elasticity 0.5, e = 0.25 gives 0.75, and e = 0.75 gives 0.25 * -0.5 = -0.125.
    const float s = std::sin(Mathf::PI * static_cast<float>(std::max(vibrato, 1)) * e);
    return (1.0f - e) * (s >= 0.0f ? s : s * Mathf::Clamp01(elasticity));
}

// Declared ahead because the two recurse: SeqGoto moves children with Goto, and Goto reaches
// SeqGoto for a nested sequence.
void Goto(TweenCore& c, double t);

// Moves a sequence's play head from one position to another, running what lies between; a rewind for the next
// loop runs no callbacks.
void SeqGoto(TweenCore& s, double from, double to, bool silent = false) {
    if (to >= from) {
        for (detail::SequenceItem& item : s.items) {
            // A callback or a child's setter may have killed the sequence, so this is tested
            // before each item.
            if (s.killed) return;
            if (!item.child) {
                // The range excludes from and includes to. A callback at 1.0 runs on the step from
                // 0.9 to 1.0 and not again on the step from 1.0 to 1.1.
                if (from < item.at && item.at <= to) Call(item.callback);
                continue;
            }
            TweenCore& child = *item.child;
            if (child.killed || to < item.at) continue;
            // Held at the child's own end, so a long step still lands it on its final value.
            const double local = std::min(to - item.at, child.fullDuration());
            // A child that was already finished before this step is not written again, which
            // leaves its property free for later items.
            if (from - item.at >= child.fullDuration() && child.complete) continue;
            Goto(child, local);
        }
    } else {
        // Going back visits items in reverse, so when two children drive the same property the
        // earlier one writes last and its value stands.
        for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
            if (s.killed) return;
            detail::SequenceItem& item = *it;
            if (!item.child) {
                // The mirror of the forward range: a callback at the old position runs, one at the
                // new position does not.
                if (!silent && to < item.at && item.at <= from) Call(item.callback);
                continue;
            }
            TweenCore& child = *item.child;
            // A child the head had not reached, or that never started, has nothing to undo.
            if (child.killed || from < item.at || !child.started) continue;
            // Positions before the child's beginning put it back at its time 0.
            Goto(child, std::max(to - item.at, 0.0));
        }
    }
}

// Shows the state at fraction frac of the zero-based loop. A plain tween is computed directly from
// these two, while a sequence must travel there from seqPos so that the items on the way take
// effect.
void Apply(TweenCore& c, int32_t loop, float frac) {
    const bool reversed = c.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (c.prop == TweenProp::Sequence) {
        const double d = c.seqDurationValue;
        // Position on the sequence's timeline. With d = 2 and Yoyo, a quarter into loop 1 is (1 -
        // 0.25) * 2 = 1.5, on the way back.
        auto posOf = [&](int32_t k, double f) { return c.loopType == LoopType::Yoyo && k % 2 == 1 ? (1.0 - f) * d : f * d; };
        int32_t guard = 0;
        // Each loop finished within this step is first played to its end, so callbacks near the
        // end are not lost when a frame crosses the boundary.
        while (c.seqLoop < loop && guard++ < kMaxCallbacksPerStep) {
            const double endPos = posOf(c.seqLoop, 1.0);
            SeqGoto(c, c.seqPos, endPos);
            c.seqPos = endPos;
            ++c.seqLoop;
            // The head returns to before the start, so items at position 0 run again in the next
            // loop. A Yoyo loop instead begins where the last one ended.
            if (c.loopType != LoopType::Yoyo) {
                SeqGoto(c, c.seqPos, -1.0, true);
                c.seqPos = -1.0;
            }
        }
        // Loops beyond the limit above are skipped, not carried over to the next step.
        c.seqLoop = loop;
        const double p = posOf(loop, frac);
        SeqGoto(c, c.seqPos, p);
        c.seqPos = p;
        return;
    }
    if (c.hasTarget && !TargetOf(c)) return;
    // On the way back the same curve is run in reverse, so an ease that starts slowly also arrives
    // slowly at the start.
    const float e = Evaluate(c.ease, reversed ? 1.0f - frac : frac, c.easeParams);
    float v[4];
    if (c.mode == TweenMode::Punch) {
        const float k = PunchCurve(e, c.vibrato, c.elasticity);
        for (int i = 0; i < 4; ++i) v[i] = c.start[i] + c.end[i] * k;
    } else {
        // Each finished Incremental loop adds the whole change: from 0 by 10, halfway through loop
        // 2 on a linear ease, the value is 10 * (0.5 + 2) = 25.
        const float steps = c.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        for (int i = 0; i < 4; ++i) v[i] = c.start[i] + c.change[i] * (e + steps);
        // The ends are exact, whatever the curve's rounding.
        if (!reversed && frac >= 1.0f && steps == 0.0f && c.mode != TweenMode::Punch)
            for (int i = 0; i < 4; ++i) v[i] = c.start[i] + c.change[i];
    }
    Write(c, v);
}

// Puts a tween at time t, delay included, in either direction. The value is written first, then
// step callbacks run, then the completion callback. Update, sequences, completion and Restart all
// move tweens through here.
void Goto(TweenCore& c, double t) {
    if (t < 0.0) t = 0.0;
    c.elapsed = t;
    if (t < c.delay) {
        // Moved back into the delay after it had started, the tween shows its start value again.
        if (c.started && c.prop != TweenProp::Sequence) Apply(c, 0, 0.0f);
        if (c.started && c.prop == TweenProp::Sequence) {
            SeqGoto(c, c.seqPos, -1.0);
            c.seqPos = -1.0;
            c.seqLoop = 0;
        }
        c.completedLoops = 0;
        c.complete = false;
        return;
    }
    // Startup must come before loopDuration(), because it may replace a speed by the real
    // duration.
    if (!c.started) Startup(c);
    const double loopDur = c.loopDuration();
    const double local = t - c.delay;
    const int32_t loops = c.endless() ? INT32_MAX : c.loops;
    int32_t k;
    float frac;
    bool done;
    // A zero-length tween finishes at once, even an endless one, which also avoids dividing by
    // zero below.
    if (loopDur <= 0.0) {
        done = true;
        k = c.endless() ? 0 : loops - 1;
        frac = 1.0f;
    } else if (!c.endless() && local >= loopDur * loops) {
        done = true;
        k = loops - 1;
        frac = 1.0f;
    } else {
        // With loops of 2 seconds and local = 5, q is 2 and frac is (5 - 4) / 2 = 0.5.
        const double q = std::floor(local / loopDur);
        // Limited before the cast, as an endless tween with a tiny duration could pass the range
        // of int32_t.
        k = q >= static_cast<double>(INT32_MAX - 1) ? INT32_MAX - 1 : static_cast<int32_t>(q);
        frac = static_cast<float>((local - static_cast<double>(k) * loopDur) / loopDur);
        done = false;
    }
    Apply(c, k, frac);
    // A setter or a sequence callback may have killed the tween during Apply; its own callbacks
    // are then left out.
    if (c.killed) return;
    const int32_t nowCompleted = done ? (c.endless() ? 1 : loops) : k;
    if (nowCompleted > c.completedLoops) {
        // A step that crosses three loop ends calls back three times, up to the limit.
        const int32_t calls = std::min(nowCompleted - c.completedLoops, kMaxCallbacksPerStep);
        // Stored before the calls, so a callback that asks for CompletedLoops gets the new count.
        c.completedLoops = nowCompleted;
        for (int32_t i = 0; i < calls && !c.killed; ++i) Call(c.onStepComplete);
    } else {
        // Moving back lowers the count without callbacks, and those loops report again when
        // replayed.
        c.completedLoops = nowCompleted;
    }
    if (done && !c.complete) {
        // Set before the call, so a callback that calls Complete on the same tween does not run
        // onComplete a second time.
        c.complete = true;
        Call(c.onComplete);
    } else if (!done) {
        c.complete = false;
    }
}

void CompleteNow(TweenCore& c) {
    // An endless tween has no end to go to, so it keeps its position.
    if (c.endless()) return;
    Goto(c, c.fullDuration());
}

void Manager::Update() {
    ++updating;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Callbacks may add tweens to active during the loop. Indexing survives a reallocation, and
    // the fixed count leaves new tweens for the next update.
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = active[i];
        if (c->killed || c->parent) continue;
        if (c->hasTarget && !TargetOf(*c)) {
            c->killed = true; // its target is gone: no callbacks
            continue;
        }
        // A finished tween that was not killed rests here until Restart or PlayBackwards moves it
        // again.
        if (!c->playing || (c->complete && !c->backwards)) continue;
        const double dt = c->unscaled ? unscaled : scaled;
        if (c->backwards) {
            const double t = c->elapsed - dt;
            Goto(*c, t);
            // Running backwards stops at time 0, after the delay has been played back as well. It
            // does not complete or kill the tween.
            if (t <= 0.0) c->playing = false;
            continue;
        }
        Goto(*c, c->elapsed + dt);
        // Tested after the callbacks: if onComplete restarted the tween, complete is false again
        // and it lives on.
        if (c->complete && c->autoKill) c->killed = true;
    }
    --updating;
    if (updating == 0) Compact();
}

TweenCore* MakeCore(TweenProp prop, Object* target, int32_t n, float duration) {
    TweenCore* c = manager().acquire();
    c->prop = prop;
    c->n = n;
    // One bit for each component: n = 3 gives 0x7. Factories for a single axis or for alpha narrow
    // it afterwards.
    c->mask = static_cast<uint8_t>((1u << n) - 1u);
    // Negative and non-finite durations become 0, so such a tween finishes on its first step.
    c->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
    if (target) {
        c->hasTarget = true;
        c->target = target;
        // The owning game object is remembered so that Tweens::Kill and IsTweening, given that
        // object, also find tweens on its components.
        if (auto* comp = dynamic_cast<Component*>(target))
            c->owner = comp->gameObject();
        else
            c->owner = dynamic_cast<GameObject*>(target);
    }
    return c;
}

Tween Refused(const char* what) {
    Debug::LogError(std::string("Tween refused: ") + what);
    return {};
}

void Set3(float* d, Vector3 v) {
    d[0] = v.x;
    d[1] = v.y;
    d[2] = v.z;
}

void Set4(float* d, const engine::Color& k) {
    d[0] = k.r;
    d[1] = k.g;
    d[2] = k.b;
    d[3] = k.a;
}

// Components of `to` outside the mask are placeholders and are not written.
Tween TransformTween(TweenProp prop, Transform* target, Vector3 to, uint8_t mask, float duration) {
    if (!target) return Refused("no transform");
    TweenCore* c = MakeCore(prop, target, 3, duration);
    c->mask = mask;
    Set3(c->end, to);
    return TweenAccess::make(c);
}

Tween PunchTween(TweenProp prop, Transform* target, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
    if (!target) return Refused("no transform");
    TweenCore* c = MakeCore(prop, target, 3, duration);
    c->mode = TweenMode::Punch;
    // For a punch, end holds the offset at full swing, not a place to arrive at.
    Set3(c->end, punch);
    c->vibrato = std::max(vibrato, 1);
    c->elasticity = Mathf::Clamp01(elasticity);
    return TweenAccess::make(c);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Tween

TweenCore* Tween::live() const {
    // A handle may outlive its tween. If it was made at generation 5, releasing the core raises
    // that to 6 and the handle stays dead even after the core is reused. A killed core counts as
    // dead before it is released.
    return core_ && core_->inUse && core_->generation == generation_ && !core_->killed ? core_ : nullptr;
}

bool Tween::IsActive() const { return live() != nullptr; }

bool Tween::IsPlaying() const {
    TweenCore* c = live();
    // True during the delay as well; false at the end unless the tween is running backwards.
    return c && c->playing && !(c->complete && !c->backwards);
}

bool Tween::IsComplete() const {
    TweenCore* c = live();
    return c && c->complete;
}

namespace {
// Settings that shape the start are refused once it has started.
TweenCore* Editable(TweenCore* c, const char* what) {
    if (!c) return nullptr;
    if (c->started) {
        Debug::LogWarning(std::string("Tween: ") + what + " ignored on a tween that has started");
        return nullptr;
    }
    return c;
}
} // namespace

Tween& Tween::SetDelay(float seconds) {
    // Negative and non-finite delays become 0.
    if (TweenCore* c = Editable(live(), "SetDelay")) c->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Allowed after the start, since Apply evaluates the ease afresh on each step; the value may
    // jump if it changes midway.
    if (TweenCore* c = live()) {
        c->ease = ease;
        c->easeParams = {overshootOrAmplitude, period};
    }
    return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    if (TweenCore* c = Editable(live(), "SetLoops")) {
        c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* c = live()) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = Editable(live(), "SetRelative")) c->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenCore* c = Editable(live(), "SetSpeedBased")) c->speedBased = speedBased;
    return *this;
}

// Swaps the direction: the value given to the factory becomes the start, and the current value the
// end. With x at 5, MoveX to 0 followed by From jumps to 0 and moves back to 5; with `relative`, a
// value of 2 starts at 7.
Tween& Tween::From(bool relative) {
    TweenCore* c = Editable(live(), "From");
    // A second From is ignored, as it would swap the ends again.
    if (!c || c->isFrom) return *this;
    if (c->prop == TweenProp::Sequence || c->mode != TweenMode::To || c->prop == TweenProp::Value) {
        Debug::LogWarning("Tween: From is only for tweens to a value");
        return *this;
    }
    if (c->hasTarget && !TargetOf(*c)) return *this;
    float current[4]{};
    Read(*c, current);
    for (int i = 0; i < 4; ++i) {
        c->fromValue[i] = relative || c->relative ? current[i] + c->end[i] : c->end[i];
        c->end[i] = current[i];
    }
    // The offset is already in fromValue. Clearing this also lets a Fast rotation take the shorter
    // way in Startup.
    c->relative = false;
    c->isFrom = true;
    // Written now, so the property holds the start value during the delay too.
    Write(*c, c->fromValue);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenCore* c = live()) {
        // The other kinds cast their target to the type of their property, so it must not be
        // replaced by another object.
        if (c->prop != TweenProp::Generic && c->prop != TweenProp::Value && c->prop != TweenProp::Sequence) {
            Debug::LogWarning("Tween: SetTarget only applies to value tweens and sequences");
            return *this;
        }
        // With a target, the tween is killed without callbacks once that object is gone, and it
        // can be found by Tweens::Kill; null removes both ties.
        c->hasTarget = target != nullptr;
        c->target = target;
        c->owner = nullptr;
        if (auto* comp = dynamic_cast<Component*>(target))
            c->owner = comp->gameObject();
        else
            c->owner = dynamic_cast<GameObject*>(target);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    // With false, a finished tween keeps its core and can be restarted, but stays in the active
    // list until something kills it.
    if (TweenCore* c = live()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = live()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* c = live()) c->onStepComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* c = live();
    if (!c) return;
    // Completing comes first, so the final value is written and the callbacks run while the handle
    // is still alive.
    if (complete) CompleteNow(*c);
    c->killed = true;
}

void Tween::Complete() {
    TweenCore* c = live();
    if (!c) return;
    CompleteNow(*c);
    if (c->complete && c->autoKill) c->killed = true;
}

void Tween::Pause() {
    // Manager::Update acts on this flag; SeqGoto does not look at it, so pausing a child does not
    // hold it back inside its sequence.
    if (TweenCore* c = live()) c->playing = false;
}

void Tween::Play() {
    if (TweenCore* c = live()) {
        c->playing = true;
        c->backwards = false;
    }
}

void Tween::PlayBackwards() {
    if (TweenCore* c = live()) {
        c->playing = true;
        c->backwards = true;
    }
}

void Tween::Restart() {
    TweenCore* c = live();
    if (!c) return;
    // Puts the property back at its start value. The resets below matter for a tween still in its
    // delay, which skips this, and the delay runs again in full.
    if (c->started) Goto(*c, 0.0);
    c->elapsed = 0.0;
    c->completedLoops = 0;
    c->complete = false;
    c->playing = true;
    c->backwards = false;
}

float Tween::Duration(bool includeLoops) const {
    TweenCore* c = live();
    if (!c) return 0.0f;
    if (!includeLoops) return static_cast<float>(c->loopDuration());
    // The delay is not part of this length, as in Elapsed().
    return c->endless() ? Mathf::Infinity : static_cast<float>(c->loopDuration() * c->loops);
}

float Tween::Elapsed() const {
    TweenCore* c = live();
    return c ? static_cast<float>(std::max(0.0, c->elapsed - c->delay)) : 0.0f;
}

int32_t Tween::CompletedLoops() const {
    TweenCore* c = live();
    return c ? c->completedLoops : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Sequence

namespace {

TweenCore* SequenceCore(TweenCore* c) {
    if (!c) return nullptr;
    // Refusing changes after the start also keeps items from growing while SeqGoto walks it.
    if (c->started) {
        Debug::LogWarning("Sequence: changed after it started; ignored");
        return nullptr;
    }
    return c;
}

// Makes the child part of the sequence at the given position. Its length is taken here once, so
// its delay and loops should be set before it is added.
bool Adopt(TweenCore* seq, TweenCore* child, double at) {
    if (!child) {
        Debug::LogWarning("Sequence: the tween to add is not running");
        return false;
    }
    if (child == seq || child->parent || child->started) {
        Debug::LogWarning("Sequence: a tween that has started or belongs to a sequence cannot be added");
        return false;
    }
    if (child->endless()) {
        // An endless child would make the sequence's own duration infinite, so nothing could be
        // appended after it.
        Debug::LogWarning("Sequence: a tween that loops forever plays its loop once inside a sequence");
        child->loops = 1;
    }
    // From here on the sequence alone moves and releases the child; Compact drops it from the
    // active list.
    child->parent = seq;
    child->autoKill = false;
    seq->items.push_back({at, child, {}});
    seq->lastPlaced = at;
    // The sequence only gets longer when the child sticks out: 1 second placed at 1.5 in a
    // 2-second sequence makes it 2.5.
    seq->seqDurationValue = std::max(seq->seqDurationValue, at + child->fullDuration());
    return true;
}

double Position(float at) { return std::isfinite(at) && at > 0.0f ? at : 0.0; }

} // namespace

Sequence& Sequence::Append(Tween tween) {
    if (TweenCore* c = SequenceCore(live())) Adopt(c, TweenAccess::core(tween), c->seqDurationValue);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenCore* c = SequenceCore(live())) {
        // Starts together with the tween added last. Intervals and callbacks appended since then
        // do not move this position.
        const double at = c->lastPlaced;
        Adopt(c, TweenAccess::core(tween), at);
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    if (TweenCore* c = SequenceCore(live())) Adopt(c, TweenAccess::core(tween), Position(atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No item is stored; the longer duration alone puts the next Append later and holds the end of
    // the loop back.
    if (TweenCore* c = SequenceCore(live())) c->seqDurationValue += Position(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* c = SequenceCore(live())) {
        const double d = Position(seconds);
        for (detail::SequenceItem& item : c->items) item.at += d;
        // Shifted along with the items, so a following Join still lines up with the last tween.
        c->lastPlaced += d;
        c->seqDurationValue += d;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Placed at the current end without adding length, so a tween appended next begins at the same
    // position.
    if (TweenCore* c = SequenceCore(live())) c->items.push_back({c->seqDurationValue, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (TweenCore* c = SequenceCore(live())) {
        const double at = Position(atPosition);
        c->items.push_back({at, nullptr, std::move(callback)});
        // Without this, a position past the end would not be reached by the play head.
        c->seqDurationValue = std::max(c->seqDurationValue, at);
    }
    return *this;
}

// ---------------------------------------------------------------------------------------------------------
// Tweens

Tween Tweens::Move(Transform* t, Vector3 to, float d) { return TransformTween(TweenProp::Position, t, to, 0x7, d); }
Tween Tweens::MoveX(Transform* t, float to, float d) { return TransformTween(TweenProp::Position, t, {to, 0, 0}, 0x1, d); }
Tween Tweens::MoveY(Transform* t, float to, float d) { return TransformTween(TweenProp::Position, t, {0, to, 0}, 0x2, d); }
Tween Tweens::LocalMove(Transform* t, Vector3 to, float d) {
    return TransformTween(TweenProp::LocalPosition, t, to, 0x7, d);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float d) {
    return TransformTween(TweenProp::LocalPosition, t, {to, 0, 0}, 0x1, d);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float d) {
    return TransformTween(TweenProp::LocalPosition, t, {0, to, 0}, 0x2, d);
}

Tween Tweens::MoveBy(Transform* t, Vector3 by, float d) {
    Tween tw = TransformTween(TweenProp::Position, t, by, 0x7, d);
    // The core is null when the tween was refused for lack of a transform.
    if (TweenCore* c = TweenAccess::core(tw)) c->mode = TweenMode::ByOwnFrame;
    return tw;
}

Tween Tweens::Scale(Transform* t, Vector3 to, float d) { return TransformTween(TweenProp::Scale, t, to, 0x7, d); }
// The mask leaves z as it is.
Tween Tweens::Scale(Transform* t, Vector2 to, float d) { return TransformTween(TweenProp::Scale, t, to, 0x3, d); }
Tween Tweens::Scale(Transform* t, float uniform, float d) {
    return TransformTween(TweenProp::Scale, t, {uniform, uniform, uniform}, 0x7, d);
}
Tween Tweens::ScaleX(Transform* t, float to, float d) { return TransformTween(TweenProp::Scale, t, {to, 0, 0}, 0x1, d); }
Tween Tweens::ScaleY(Transform* t, float to, float d) { return TransformTween(TweenProp::Scale, t, {0, to, 0}, 0x2, d); }

Tween Tweens::Rotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    Tween tw = TransformTween(TweenProp::Rotation, t, to, 0x7, d);
    if (TweenCore* c = TweenAccess::core(tw)) c->rotateMode = mode;
    return tw;
}

Tween Tweens::LocalRotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    Tween tw = TransformTween(TweenProp::LocalRotation, t, to, 0x7, d);
    if (TweenCore* c = TweenAccess::core(tw)) c->rotateMode = mode;
    return tw;
}

Tween Tweens::RotateBy(Transform* t, Vector3 by, float d) {
    Tween tw = TransformTween(TweenProp::LocalRotation, t, by, 0x7, d);
    if (TweenCore* c = TweenAccess::core(tw)) c->mode = TweenMode::ByOwnFrame;
    return tw;
}

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
    return PunchTween(TweenProp::LocalPosition, t, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform* t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
    return PunchTween(TweenProp::Scale, t, punch, d, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform* t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
    return PunchTween(TweenProp::LocalRotation, t, punch, d, vibrato, elasticity);
}

Tween Tweens::Color(SpriteRenderer* target, engine::Color to, float d) {
    if (!target) return Refused("no sprite renderer");
    TweenCore* c = MakeCore(TweenProp::SpriteColor, target, 4, d);
    Set4(c->end, to);
    return TweenAccess::make(c);
}

Tween Tweens::Fade(SpriteRenderer* target, float alpha, float d) {
    if (!target) return Refused("no sprite renderer");
    // n stays 4 although only alpha is written, because the speed-based distance in Startup counts
    // components below n.
    TweenCore* c = MakeCore(TweenProp::SpriteColor, target, 4, d);
    c->mask = 0x8;
    c->end[3] = alpha;
    return TweenAccess::make(c);
}

Tween Tweens::OrthoSize(scene2d::Camera* target, float to, float d) {
    if (!target) return Refused("no camera");
    TweenCore* c = MakeCore(TweenProp::CameraSize, target, 1, d);
    c->end[0] = to;
    return TweenAccess::make(c);
}

Tween Tweens::BackgroundColor(scene2d::Camera* target, engine::Color to, float d) {
    if (!target) return Refused("no camera");
    TweenCore* c = MakeCore(TweenProp::CameraBackground, target, 4, d);
    Set4(c->end, to);
    return TweenAccess::make(c);
}

// The start is given, so nothing is read. With no target, the tween runs until it ends or is
// killed, unless SetTarget ties it to an object.
Tween Tweens::Value(float from, float to, float d, std::function<void(float)> onUpdate) {
    TweenCore* c = MakeCore(TweenProp::Value, nullptr, 1, d);
    c->start[0] = from;
    c->end[0] = to;
    c->set = [fn = std::move(onUpdate)](const float* v) {
        if (fn) fn(v[0]);
    };
    return TweenAccess::make(c);
}

// The getter is called when the tween starts or From is used, not here. Objects captured by the
// two functions are not watched; SetTarget makes the tween stop with one.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    if (!getter || !setter) return Refused("a getter and a setter are needed");
    TweenCore* c = MakeCore(TweenProp::Generic, nullptr, 1, d);
    c->end[0] = to;
    c->get = [g = std::move(getter)](float* v) { v[0] = g(); };
    c->set = [s = std::move(setter)](const float* v) { s(v[0]); };
    return TweenAccess::make(c);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float d) {
    if (!getter || !setter) return Refused("a getter and a setter are needed");
    TweenCore* c = MakeCore(TweenProp::Generic, nullptr, 2, d);
    c->end[0] = to.x;
    c->end[1] = to.y;
    c->get = [g = std::move(getter)](float* v) {
        const Vector2 p = g();
        v[0] = p.x;
        v[1] = p.y;
    };
    c->set = [s = std::move(setter)](const float* v) { s({v[0], v[1]}); };
    return TweenAccess::make(c);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float d) {
    if (!getter || !setter) return Refused("a getter and a setter are needed");
    TweenCore* c = MakeCore(TweenProp::Generic, nullptr, 3, d);
    Set3(c->end, to);
    c->get = [g = std::move(getter)](float* v) { Set3(v, g()); };
    c->set = [s = std::move(setter)](const float* v) { s({v[0], v[1], v[2]}); };
    return TweenAccess::make(c);
}

Tween Tweens::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter, engine::Color to,
                 float d) {
    if (!getter || !setter) return Refused("a getter and a setter are needed");
    TweenCore* c = MakeCore(TweenProp::Generic, nullptr, 4, d);
    Set4(c->end, to);
    c->get = [g = std::move(getter)](float* v) { Set4(v, g()); };
    c->set = [s = std::move(setter)](const float* v) { s({v[0], v[1], v[2], v[3]}); };
    return TweenAccess::make(c);
}

Sequence Tweens::MakeSequence() {
    // The duration field stays 0, and an empty sequence completes on its first update.
    TweenCore* c = MakeCore(TweenProp::Sequence, nullptr, 0, 0.0f);
    c->mask = 0;
    c->ease = Ease::Linear;
    Sequence s;
    static_cast<Tween&>(s) = TweenAccess::make(c);
    return s;
}

namespace {
bool Matches(const TweenCore& c, const Object* target) {
    // Children are left out: a tween inside a sequence ends with that sequence, which is found
    // only through a target of its own.
    if (!c.hasTarget || c.killed || c.parent) return false;
    const Object* t = c.target.get();
    return t && (t == target || c.owner.get() == target);
}
} // namespace

int32_t Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Manager& m = manager();
    int32_t killed = 0;
    // Completion callbacks may add tweens; those made during the loop are not killed.
    const size_t n = m.active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = m.active[i];
        if (!Matches(*c, target)) continue;
        if (complete) CompleteNow(*c);
        c->killed = true;
        ++killed;
    }
    return killed;
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    for (TweenCore* c : manager().active)
        if (Matches(*c, target)) return true;
    return false;
}

void Tweens::KillAll() {
    Manager& m = manager();
    for (TweenCore* c : m.active) c->killed = true;
    // No completion or callbacks here. During an update the cores are only marked, and Update
    // compacts when it is done.
    if (m.updating == 0) m.Compact();
}

int32_t Tweens::activeCount() {
    int32_t n = 0;
    for (TweenCore* c : manager().active)
        if (!c->killed && !c->parent) ++n;
    return n;
}

// Cores made so far, in use or free; the number does not go down.
int32_t Tweens::pooledCount() { return static_cast<int32_t>(manager().storage.size()); }

} // namespace engine
