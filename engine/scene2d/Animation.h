#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/scene2d/SpriteLibrary.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteRenderer;
class Transform;

// Once: plays to the end, keeps the last frame and stops. Loop: starts over. PingPong: back and forth.
// ClampForever: keeps the last frame and goes on playing.
enum class WrapMode : uint8_t { Once, Loop, PingPong, ClampForever };
enum class AnimatedProperty : uint8_t { LocalPosition, LocalEulerAngles, LocalScale, Color, Sprite };

struct VectorKey {
    float time = 0.0f;
    Vector3 value;
};
struct ColorKeyframe {
    float time = 0.0f;
    Color value;
};
struct SpriteKeyframe {
    float time = 0.0f;
    Sprite sprite;
};

// One animated property of the object or of an object below it (a '/'-separated path of child names).
// Vectors and colours are interpolated linearly between keys; sprites switch at their keys.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<VectorKey> vectorKeys;
    std::vector<ColorKeyframe> colorKeys;
    std::vector<SpriteKeyframe> spriteKeys;
};

// Keyframed tracks under a name; its length is that of its longest track unless set longer.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

    std::string name;
    WrapMode wrapMode;
    std::vector<AnimationTrack> tracks;

    float length() const { return length_; }
    void setLength(float seconds);

    // Keys in time order; the tracks are checked for order and the length updated.
    AnimationClip& Vector(AnimatedProperty property, std::vector<VectorKey> keys, std::string path = {});
    AnimationClip& Colors(std::vector<ColorKeyframe> keys, std::string path = {});
    AnimationClip& Sprites(std::vector<SpriteKeyframe> keys, std::string path = {});

private:
    float length_ = 0.0f;
    float minLength_ = 0.0f;
    void Added(AnimationTrack& track);
};

// Plays named clips on its object in scaled game time, at a speed that can be changed while it plays (a
// negative speed plays backwards). With playAutomatically the default clip (the first added) starts whenever
// the component is enabled.
class Animation : public Component {
public:
    float speed = 1.0f;
    bool playAutomatically = true;

    // Adds a clip under its name, replacing one of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    int32_t clipCount() const { return static_cast<int32_t>(clips_.size()); }
    // The default clip; false (logged) for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    // Stops where it is (the object keeps its current pose) and rewinds.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    const AnimationClip* current() const { return current_.get(); }
    // Seconds into the current clip.
    float time() const { return time_; }
    void setTime(float seconds);
    // Applies the current clip at the current time.
    void Sample();

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Binding {
        Handle<Transform> transform;
        Handle<SpriteRenderer> sprite;
    };
    void Bind();
    void Apply(float clipTime);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    std::vector<Binding> bindings_;
    float time_ = 0.0f;
    bool playing_ = false;
};

} // namespace engine
