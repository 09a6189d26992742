#pragma once

#include "engine/audio/AudioDriver.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SoundSourceId = int32_t;
inline constexpr SoundSourceId kNoSource = -1;

// The game's audio: sound sources (clip, volume, pitch, loop) of which at most 16 play at once, and one
// music track that can fade in, fade out and cross-fade into another. update() runs once a frame.
class Audio {
public:
    static constexpr int kMaxPlayingSources = 16;

    explicit Audio(std::unique_ptr<AudioDriver> driver);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioDriver& driver() { return *driver_; }

    // Loads once per path; later calls return the same clip.
    AudioClipId loadClip(const std::string& path);
    float clipSeconds(AudioClipId clip) const;

    SoundSourceId createSource();
    void destroySource(SoundSourceId source);
    void setClip(SoundSourceId source, AudioClipId clip);
    AudioClipId clip(SoundSourceId source) const;
    // Clamped to 0..1; applies at once to a playing sound.
    void setVolume(SoundSourceId source, float volume);
    float volume(SoundSourceId source) const;
    // Playback speed (1 = as recorded); a playing sound keeps its pitch until it is played again.
    void setPitch(SoundSourceId source, float pitch);
    float pitch(SoundSourceId source) const;
    void setLoop(SoundSourceId source, bool loop);
    bool loop(SoundSourceId source) const;

    // Plays from the start. With 16 sounds playing, the one started longest ago is cut off.
    void play(SoundSourceId source);
    void pause(SoundSourceId source);
    void unpause(SoundSourceId source);
    void stop(SoundSourceId source);
    bool isPlaying(SoundSourceId source) const; // false when paused or stopped
    bool isPaused(SoundSourceId source) const;
    int playingSources() const;

    // Music. A fade of 0 s is immediate; every fade ends exactly on its target volume.
    void playMusic(AudioClipId clip, bool loop, float fadeInSeconds = 0.0f);
    void crossFadeMusic(AudioClipId clip, bool loop, float seconds);
    void fadeOutMusic(float seconds); // stops the track once silent
    void setMusicVolume(float volume, float seconds = 0.0f);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    AudioClipId musicClip() const { return music_[current_].clip; }
    bool isMusicPlaying() const;
    float musicVolume() const { return music_[current_].level; }
    // The volume the music settles on when no fade-out is asked for.
    float musicTargetVolume() const { return musicTarget_; }
    bool isMusicFading() const;

    // Advances fades and notices finished sounds; dt in unscaled seconds.
    void update(float dt);

private:
    struct Source {
        bool live = false;
        AudioClipId clip = kNoClip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        int voice = -1;
        uint64_t started = 0;
    };
    struct Track {
        AudioClipId clip = kNoClip;
        int voice = -1;
        bool loop = false;
        bool paused = false;
        float level = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool stopWhenSilent = false;
        bool fading() const { return elapsed < duration; }
    };

    Source* get(SoundSourceId id);
    const Source* get(SoundSourceId id) const;
    void refresh(Source& s);
    void release(Source& s);
    int freeVoice();
    void startTrack(Track& t, AudioClipId clip, bool loop, float from);
    void fadeTrack(Track& t, float to, float seconds, bool stopWhenSilent);
    void stopTrack(Track& t);
    void stepTrack(Track& t, float dt);

    std::unique_ptr<AudioDriver> driver_;
    std::unordered_map<std::string, AudioClipId> clipsByPath_;
    std::vector<Source> sources_;
    std::vector<SoundSourceId> freeIds_;
    std::vector<SoundSourceId> voiceOwner_; // effect voice -> source
    uint64_t serial_ = 0;
    Track music_[2];
    int current_ = 0;
    float musicTarget_ = 1.0f;
};

} // namespace engine
