#pragma once

#include "engine/audio/AudioDriver.h"

#include <string>
#include <vector>

namespace engine {

// A driver with no device: clips have a length and voices finish when their time runs out, so headless
// runs and tests see sounds start and end as they would.
class NullAudioDriver : public AudioDriver {
public:
    static constexpr int kVoices = 18;
    static constexpr float kDefaultClipSeconds = 1.0f;

    bool hasDevice() const override { return false; }
    AudioClipId loadClip(const std::string& path) override;
    // A clip of a given length with no file behind it.
    AudioClipId addClip(const std::string& name, float seconds);
    void freeClip(AudioClipId clip) override;
    float clipSeconds(AudioClipId clip) const override;

    int voiceCount() const override { return kVoices; }
    void play(int voice, AudioClipId clip, float volume, float pitch, bool loop) override;
    void setVolume(int voice, float volume) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void stop(int voice) override;
    bool isVoiceBusy(int voice) const override;
    void advance(float dt) override;

    // What a voice is doing, for tests.
    struct Voice {
        AudioClipId clip = kNoClip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        float remaining = 0.0f;
        int starts = 0;
    };
    const Voice& voice(int index) const { return voices_[static_cast<size_t>(index)]; }
    const std::string& clipName(AudioClipId clip) const;

private:
    struct Clip {
        std::string name;
        float seconds = 0.0f;
        bool live = false;
    };
    bool valid(int voice) const { return voice >= 0 && voice < kVoices; }
    std::vector<Clip> clips_;
    Voice voices_[kVoices];
};

// Length of a PCM WAV file's sound from its header, or a negative value when it cannot be read.
float WavSeconds(const std::string& path);

} // namespace engine
