#pragma once

#include <cstdint>
#include <string>

namespace engine {

using AudioClipId = uint32_t;
inline constexpr AudioClipId kNoClip = 0;

// What a platform mixer offers the engine: loaded clips and a fixed set of voices that play them.
class AudioDriver {
public:
    virtual ~AudioDriver() = default;

    // False when no device opened and the driver only pretends to play.
    virtual bool hasDevice() const = 0;

    // WAV or OGG; kNoClip (and an error in the log) when the file cannot be read.
    virtual AudioClipId loadClip(const std::string& path) = 0;
    virtual void freeClip(AudioClipId clip) = 0;
    virtual float clipSeconds(AudioClipId clip) const = 0;

    virtual int voiceCount() const = 0;
    // Starts the clip on the voice from its beginning, cutting whatever the voice played.
    virtual void play(int voice, AudioClipId clip, float volume, float pitch, bool loop) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void stop(int voice) = 0;
    // True while the voice has a sound, paused or not.
    virtual bool isVoiceBusy(int voice) const = 0;

    // Advances a simulated clock; real devices play on their own.
    virtual void advance(float dt) { (void)dt; }
};

} // namespace engine
