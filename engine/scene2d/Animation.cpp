/*
 * Builds keyframed clips and plays them on a scene object. The clip's builder methods append a
 * track and pass it to Added(), which puts the keys in time order and extends the length; sampling
 * relies on that order. Play() picks a clip, Bind() resolves each track's path to handles, and
 * Apply() writes sampled values through them, pairing bindings with tracks by index. Update() then
 * advances the time, which may run past the clip's length, and Sample() folds it back by wrap
 * mode.
 */
#include "engine/scene2d/Animation.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene2d/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {

template <class Key>
bool Ordered(const std::vector<Key>& keys) {
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time) return false;
    return true;
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// Linear between the two keys around t; the end keys hold outside them.
template <class Key, class Lerp>
auto SampleKeys(const std::vector<Key>& keys, float t, Lerp lerp) -> std::decay_t<decltype(keys[0].value)> {
    // Needs at least one key, which Apply() checks before calling.
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The strict comparison makes keys that share a time act as a step: past the first key, a
        // t equal to that time takes the last of them. Between keys at 1 and 3, t = 1.5 gives the
        // fraction 0.25.
        if (t < keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return lerp(keys[i - 1].value, keys[i].value, span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

} // namespace

AnimationClip::AnimationClip(std::string clipName, WrapMode mode) : name(std::move(clipName)), wrapMode(mode) {}

// A non-finite or non-positive value counts as no minimum. The length only grows here: setting 1
// on a clip of length 2 leaves 2.
void AnimationClip::setLength(float seconds) {
    minLength_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    length_ = std::max(length_, minLength_);
}

void AnimationClip::Added(AnimationTrack& track) {
    const bool ordered = Ordered(track.vectorKeys) && Ordered(track.colorKeys) && Ordered(track.spriteKeys);
    if (!ordered) {
        Debug::LogWarning("AnimationClip \"" + name + "\": keys out of time order were sorted");
        auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
        // Stable, so keys with equal times keep the sequence they were given in, which decides the
        // two sides of a step.
        std::stable_sort(track.vectorKeys.begin(), track.vectorKeys.end(), byTime);
        std::stable_sort(track.colorKeys.begin(), track.colorKeys.end(), byTime);
        std::stable_sort(track.spriteKeys.begin(), track.spriteKeys.end(), byTime);
    }
    // LastTime() reads the last key, which is the latest only once the keys are in order.
    length_ = std::max({length_, minLength_, LastTime(track.vectorKeys), LastTime(track.colorKeys),
                        LastTime(track.spriteKeys)});
}

AnimationClip& AnimationClip::Vector(AnimatedProperty property, std::vector<VectorKey> keys, std::string path) {
    // Refused before a track is appended, so the clip stays as it was and chained calls can go on.
    if (property == AnimatedProperty::Color || property == AnimatedProperty::Sprite) {
        Debug::LogError("AnimationClip \"" + name + "\": colours and sprites take their own keys");
        return *this;
    }
    AnimationTrack& t = tracks.emplace_back();
    t.path = std::move(path);
    t.property = property;
    t.vectorKeys = std::move(keys);
    Added(t);
    return *this;
}

AnimationClip& AnimationClip::Colors(std::vector<ColorKeyframe> keys, std::string path) {
    AnimationTrack& t = tracks.emplace_back();
    t.path = std::move(path);
    t.property = AnimatedProperty::Color;
    t.colorKeys = std::move(keys);
    Added(t);
    return *this;
}

AnimationClip& AnimationClip::Sprites(std::vector<SpriteKeyframe> keys, std::string path) {
    AnimationTrack& t = tracks.emplace_back();
    t.path = std::move(path);
    t.property = AnimatedProperty::Sprite;
    t.spriteKeys = std::move(keys);
    Added(t);
    return *this;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& c : clips_)
        if (c->name == clip->name) {
            // Compared before c is overwritten, while it still holds the old clip. time_ is left
            // alone, so a playing clip carries on from the same moment in its replacement.
            if (current_ == c) current_ = clip;
            // Replaced in place, so the first clip keeps its position and Play() without a name
            // still finds it there.
            c = std::move(clip);
            // The new clip's tracks may differ in number, order or path, and the old bindings
            // belong to the old tracks.
            if (playing_) Bind();
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

bool Animation::Play() {
    if (clips_.empty()) {
        Debug::LogWarning("Animation on \"" + this->name() + "\": no clip to play");
        return false;
    }
    return Play(clips_.front()->name);
}

bool Animation::Play(std::string_view clipName) {
    for (const auto& c : clips_) {
        if (c->name != clipName) continue;
        current_ = c;
        // Playing backwards starts from the end. Playing the current clip again restarts it.
        time_ = speed < 0.0f ? c->length() : 0.0f;
        playing_ = true;
        Bind();
        // Poses the object at once rather than at the next Update().
        Apply(time_);
        return true;
    }
    Debug::LogWarning("Animation on \"" + this->name() + "\": no clip named \"" + std::string(clipName) + "\"");
    return false;
}

// current_ stays set, so a later Sample() poses the object for time 0 of the same clip.
void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view clipName) const { return playing_ && current_ && current_->name == clipName; }

// Times outside the clip are accepted, since Sample() wraps or clamps them.
void Animation::setTime(float seconds) { time_ = std::isfinite(seconds) ? seconds : 0.0f; }

void Animation::Sample() {
    if (!current_) return;
    if (bindings_.size() != current_->tracks.size()) Bind();
    const float len = current_->length();
    float t = time_;
    // With length 2, a time of 2.5 samples at 0.5 for Loop, 1.5 for PingPong and 2 for the others.
    switch (current_->wrapMode) {
        case WrapMode::Loop: t = Mathf::Repeat(t, len); break;
        case WrapMode::PingPong: t = Mathf::PingPong(t, len); break;
        default: t = Mathf::Clamp(t, 0.0f, len); break;
    }
    Apply(t);
}

// Starts the default clip from its beginning, even if another clip was playing before. The check
// for clips avoids the warning Play() would log.
void Animation::OnEnable() {
    if (playAutomatically && !clips_.empty()) Play();
}

void Animation::Update() {
    if (!playing_ || !current_) return;
    time_ += Time::deltaTime() * speed;
    const float len = current_->length();
    // A Once clip ends only in its direction of travel: time 0 is an end at speed -1 but not at
    // speed 1. A step of zero, from zero speed or a zero delta time, does not end it.
    if (current_->wrapMode == WrapMode::Once && (time_ >= len || time_ <= 0.0f) && Time::deltaTime() * speed != 0.0f) {
        const bool ended = speed >= 0.0f ? time_ >= len : time_ <= 0.0f;
        if (ended) {
            // Drops the overshoot, so time() reads exactly the end that was reached.
            time_ = speed >= 0.0f ? len : 0.0f;
            Apply(time_);
            playing_ = false;
            return;
        }
    }
    Sample();
}

void Animation::Bind() {
    bindings_.clear();
    if (!current_ || !transform()) return;
    for (const AnimationTrack& track : current_->tracks) {
        // Added before the lookup, so a track whose object is not found still takes a slot and the
        // later bindings keep their tracks' indices.
        Binding& b = bindings_.emplace_back();
        // Paths are looked up only here, so an object that appears at a path later is not picked
        // up until the next Bind().
        Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!t) {
            Debug::LogWarning("Animation \"" + current_->name + "\" on \"" + this->name() + "\": no object at \"" +
                              track.path + "\"");
            continue;
        }
        b.transform = t;
        if (track.property == AnimatedProperty::Color || track.property == AnimatedProperty::Sprite)
            b.sprite = t->gameObject()->GetComponent<SpriteRenderer>();
    }
}

void Animation::Apply(float t) {
    if (!current_) return;
    // Bind() leaves no bindings when there is no transform, so the counts can differ.
    const size_t n = std::min(bindings_.size(), current_->tracks.size());
    for (size_t i = 0; i < n; ++i) {
        const AnimationTrack& track = current_->tracks[i];
        const Binding& b = bindings_[i];
        Transform* tr = b.transform.get();
        // Empty for a track whose path led nowhere; the other tracks still apply.
        if (!tr) continue;
        switch (track.property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalEulerAngles:
            case AnimatedProperty::LocalScale: {
                if (track.vectorKeys.empty()) break;
                const Vector3 v = SampleKeys(track.vectorKeys, t, [](Vector3 a, Vector3 c, float f) {
                    return Vector3::LerpUnclamped(a, c, f);
                });
                if (track.property == AnimatedProperty::LocalPosition) tr->setLocalPosition(v);
                else if (track.property == AnimatedProperty::LocalEulerAngles) tr->setLocalEulerAngles(v);
                else tr->setLocalScale(v);
                break;
            }
            case AnimatedProperty::Color:
                if (SpriteRenderer* sr = b.sprite.get(); sr && !track.colorKeys.empty())
                    sr->color = SampleKeys(track.colorKeys, t, [](const Color& a, const Color& c, float f) {
                        return Color::Lerp(a, c, f);
                    });
                break;
            case AnimatedProperty::Sprite:
                if (SpriteRenderer* sr = b.sprite.get(); sr && !track.spriteKeys.empty()) {
                    // The last key at or before t wins, and the first sprite holds before its own
                    // time. Keys at 0, 0.5 and 1 show the second sprite at 0.7.
                    Sprite s = track.spriteKeys.front().sprite;
                    for (const SpriteKeyframe& k : track.spriteKeys)
                        if (k.time <= t) s = k.sprite;
                    sr->sprite = s;
                }
                break;
        }
    }
}

} // namespace engine
