#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

class Object;
class Transform;
class SpriteRenderer;
namespace scene2d {
class Camera;
}

namespace detail {
struct TweenCore;
}

// Restart: each loop starts over. Yoyo: every other loop runs backwards. Incremental: each loop starts where
// the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
// Fast turns the short way to the target angles; FastBeyond360 turns by the full difference. Turns "by" an
// amount always turn by all of it.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

// A handle to a running tween: settings chain from it, and every call on a finished, killed or empty handle does
// nothing, so a handle may be kept after its tween is gone. Settings take effect only before the tween starts
// (after its delay), except the callbacks, Pause/Play and Kill.
class Tween {
public:
    Tween() = default;

    // Not killed and not yet finished (a finished tween that is kept alive stays active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshootOrAmplitude = std::numeric_limits<float>::quiet_NaN(),
                   float period = std::numeric_limits<float>::quiet_NaN());
    // loops < 0 repeats forever; 0 counts as 1.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    // True follows real time: it runs while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is taken as an amount added to the start value ("by" instead of "to").
    Tween& SetRelative(bool relative = true);
    // The duration given was a speed in units per second; the duration comes from the distance at the start.
    Tween& SetSpeedBased(bool speedBased = true);
    // Swaps the ends: the target jumps to the given value at once and tweens back to where it was. relative
    // makes the given value an offset from where it was.
    Tween& From(bool relative = false);
    // The object that Tweens::Kill and destruction match; tweens made on a component already have it.
    Tween& SetTarget(Object* target);
    // False keeps the tween after it completes, so that it can be played backwards or restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> callback);
    // At the end of each loop, the last one included (before OnComplete).
    Tween& OnStepComplete(std::function<void()> callback);

    // complete = true first jumps to the end (with its callbacks; a tween that loops forever just stops).
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Runs back towards the start and pauses there.
    void PlayBackwards();
    // Back to the start values and plays again (delay included).
    void Restart();

    // Seconds of one loop, or of all of them (delay not counted; infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start, the delay not counted.
    float Elapsed() const;
    int32_t CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return core_ == o.core_ && generation_ == o.generation_; }

protected:
    friend struct TweenAccess;
    detail::TweenCore* live() const;
    detail::TweenCore* core_ = nullptr;
    uint32_t generation_ = 0;
};

// Tweens and callbacks on one timeline. Append places after everything so far, Join at the start of the last
// one placed, Insert at a time. Pieces are taken over by the sequence (they no longer run on their own) and
// must not have started; a sequence is built before it starts.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atPosition, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    friend class Tweens;
};

// Makes tweens. They run in the frame's Update phase (after the components' Update), in scaled time unless set
// otherwise, and a tween whose target is destroyed stops without its callbacks. The direct tweens use
// defaultEase (out-quadratic) unless told otherwise. Warm tweens reuse pooled storage: making and running them
// allocates nothing once the pool has grown to the game's needs (callbacks beyond a small capture excepted).
class Tweens {
public:
    static inline Ease defaultEase = Ease::OutQuad;

    // World position.
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    // By an amount along the object's own axes (its rotation at the start).
    static Tween MoveBy(Transform* target, Vector3 by, float duration);
    // Local scale: all three axes, x and y only, or one axis.
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, Vector2 to, float duration);
    static Tween Scale(Transform* target, float uniform, float duration);
    static Tween ScaleX(Transform* target, float to, float duration);
    static Tween ScaleY(Transform* target, float to, float duration);
    // World or local euler angles in degrees.
    static Tween Rotate(Transform* target, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* target, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
    // Turns by angles about the object's own axes (full turns kept).
    static Tween RotateBy(Transform* target, Vector3 by, float duration);
    // A shake towards punch and back that dies out: vibrato swings (at least 1); elasticity 0..1 is how far it
    // swings past the start. It ends exactly where it started.
    static Tween PunchPosition(Transform* target, Vector3 punch, float duration, int32_t vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* target, Vector3 punch, float duration, int32_t vibrato = 10,
                            float elasticity = 1.0f);
    // Local euler angles.
    static Tween PunchRotation(Transform* target, Vector3 punch, float duration, int32_t vibrato = 10,
                               float elasticity = 1.0f);
    static Tween Color(SpriteRenderer* target, engine::Color to, float duration);
    static Tween Fade(SpriteRenderer* target, float alpha, float duration);
    static Tween OrthoSize(scene2d::Camera* target, float to, float duration);
    static Tween BackgroundColor(scene2d::Camera* target, engine::Color to, float duration);
    // A number from one value to another, handed to onUpdate at each step (first at the start).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Any value through a getter and a setter; give it a target with SetTarget to have it killed with it.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                    float duration);
    static Tween To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    engine::Color to, float duration);
    static Sequence MakeSequence();

    // Kills every running tween of the target: tweens made on it, and when it is a GameObject, tweens made on
    // its components. Returns how many.
    static int32_t Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static void KillAll();
    // Tweens running on their own (pieces of sequences not counted).
    static int32_t activeCount();
    // Tween records made so far (running or free for reuse).
    static int32_t pooledCount();
};

} // namespace engine
