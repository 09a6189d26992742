#pragma once

#include "engine/audio/AudioDriver.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Audio through SDL2_mixer: one mixer channel per voice, clips decoded whole (WAV or OGG), pitch applied by
// playing a resampled copy of the clip made once per pitch step and kept.
class SdlAudioDriver : public AudioDriver {
public:
    static constexpr int kVoices = 18;
    // Resampled copies are dropped, least recently used first, beyond this many bytes.
    static constexpr size_t kPitchCacheBytes = 48u << 20;

    // Opens the default device, or SDL's dummy driver when no device opens (sounds then run silently on
    // time). Never null: with no mixer at all, the null driver.
    static std::unique_ptr<AudioDriver> Open();
    ~SdlAudioDriver() override;

    bool hasDevice() const override { return hasDevice_; }
    AudioClipId loadClip(const std::string& path) override;
    void freeClip(AudioClipId clip) override;
    float clipSeconds(AudioClipId clip) const override;

    int voiceCount() const override { return kVoices; }
    void play(int voice, AudioClipId clip, float volume, float pitch, bool loop) override;
    void setVolume(int voice, float volume) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void stop(int voice) override;
    bool isVoiceBusy(int voice) const override;

    size_t pitchCacheBytes() const { return cacheBytes_; }
    size_t pitchCacheEntries() const { return variants_.size(); }

private:
    SdlAudioDriver(bool hasDevice, int frequency, Uint16 format, int channels);
    struct Variant {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    Mix_Chunk* chunkFor(AudioClipId clip, float pitch);
    void trimCache();
    bool valid(int voice) const { return voice >= 0 && voice < kVoices; }

    bool hasDevice_;
    int frequency_;
    Uint16 format_;
    int channels_;
    bool warnedFormat_ = false;
    std::vector<Mix_Chunk*> clips_;
    std::map<std::pair<AudioClipId, int>, Variant> variants_;
    size_t cacheBytes_ = 0;
    uint64_t uses_ = 0;
};

} // namespace engine
