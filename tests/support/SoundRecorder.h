#pragma once

// A sound manager on the silent driver that notes every effect and every music track it starts, so that rule
// tests can check which sound played, at which pitch, and which music began. Make it after the test's
// Application (it adds the manager's object to the scene) and drop it after the Application is gone, or
// before: it then destroys the manager itself.

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDriver.h"
#include "foundation/SoundManager.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Sounds print by name in test failures.
inline void PrintTo(SoundManager::SOUND_ID id, std::ostream* os) { *os << Constants::getName(id); }

namespace soundtest {

class SoundRecorder {
public:
    struct Start {
        engine::AudioClipId clip = engine::kNoClip;
        float pitch = 1.0f;
        bool loop = false;
    };

    SoundRecorder() {
        auto driver = std::make_unique<RecordingDriver>();
        driver_ = driver.get();
        audio_ = std::make_unique<engine::Audio>(std::move(driver));
        SoundManager::audio = audio_.get();
        manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        handle_ = manager;
        driver_->starts.clear(); // nothing played while waking
    }
    ~SoundRecorder() {
        if (SoundManager* alive = handle_.get()) engine::Object::DestroyImmediate(alive->gameObject());
        SoundManager::audio = nullptr;
    }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // The effects started, in order.
    std::vector<SoundManager::SOUND_ID> effects() const {
        std::vector<SoundManager::SOUND_ID> out;
        for (const Start& s : driver_->starts)
            if (const SoundManager::SOUND_ID* id = effectOf(s.clip)) out.push_back(*id);
        return out;
    }
    int count(SoundManager::SOUND_ID id) const {
        const std::vector<SoundManager::SOUND_ID> all = effects();
        return static_cast<int>(std::count(all.begin(), all.end(), id));
    }
    // The pitches at which an effect started, in order.
    std::vector<float> pitches(SoundManager::SOUND_ID id) const {
        std::vector<float> out;
        for (const Start& s : driver_->starts)
            if (const SoundManager::SOUND_ID* e = effectOf(s.clip); e && *e == id) out.push_back(s.pitch);
        return out;
    }
    // The music tracks started (not resumed), in order.
    std::vector<Start> music() const {
        std::vector<Start> out;
        for (const Start& s : driver_->starts)
            if (!effectOf(s.clip)) out.push_back(s);
        return out;
    }
    bool isInGameTrack(engine::AudioClipId clip) const {
        const auto& tracks = manager->musicInGameClip;
        return clip != engine::kNoClip && std::find(tracks.begin(), tracks.end(), clip) != tracks.end();
    }
    void clear() { driver_->starts.clear(); }

    SoundManager* manager = nullptr;

private:
    struct RecordingDriver : engine::NullAudioDriver {
        std::vector<Start> starts;
        void play(int voice, engine::AudioClipId clip, float volume, float pitch, bool loop) override {
            starts.push_back({clip, pitch, loop});
            NullAudioDriver::play(voice, clip, volume, pitch, loop);
        }
    };

    const SoundManager::SOUND_ID* effectOf(engine::AudioClipId clip) const {
        for (const SoundManager::SOUND_ELEMENTS& e : manager->soundElements)
            if (e.audioClip == clip && clip != engine::kNoClip) return &e.soundId;
        return nullptr;
    }

    RecordingDriver* driver_ = nullptr;
    std::unique_ptr<engine::Audio> audio_;
    engine::Handle<SoundManager> handle_;
};

} // namespace soundtest
