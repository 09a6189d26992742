/*
 * Plays decoded clips on SDL_mixer channels, using the voice number as the channel number. Open
 * settles the output format first, because clips are decoded to it and both clip length and
 * resampling depend on it. A play request picks the clip itself or a resampled copy from a shared
 * cache, then restarts the channel. Clips and copies are owned here, and channels using a chunk
 * are stopped before it is freed.
 */
#include "engine/sdl/SdlAudioDriver.h"

#include "engine/Debug.h"
#include "engine/audio/NullAudioDriver.h"
#include "engine/audio/Resample.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool openMixer() { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; }
} // namespace

std::unique_ptr<AudioDriver> SdlAudioDriver::Open() {
    bool device = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openMixer()) {
        Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "); sounds run silently");
        // SDL reads the driver hint when its audio subsystem starts, so the subsystem is closed
        // before the hint is set and started again after it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        device = false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openMixer()) {
            Debug::LogError(std::string("SDL_mixer cannot start: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return std::make_unique<NullAudioDriver>();
        }
    } else if (const char* name = SDL_GetCurrentAudioDriver(); name && std::string_view(name) == "dummy") {
        // The dummy driver can also be chosen from outside, for example through the
        // SDL_AUDIODRIVER environment variable; opening then succeeds although nothing can be
        // heard.
        device = false;
    }
    Mix_Init(MIX_INIT_OGG);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested, so the actual values
    // are read back.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kVoices);
    return std::unique_ptr<AudioDriver>(new SdlAudioDriver(device, frequency, format, channels));
}

SdlAudioDriver::SdlAudioDriver(bool hasDevice, int frequency, Uint16 format, int channels)
    : hasDevice_(hasDevice), frequency_(frequency), format_(format), channels_(channels) {}

SdlAudioDriver::~SdlAudioDriver() {
    // Channels stop first, chunks are freed while the mixer is still open, and the audio subsystem
    // closes last.
    Mix_HaltChannel(-1);
    for (auto& [key, v] : variants_) Mix_FreeChunk(v.chunk);
    for (Mix_Chunk* c : clips_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipId SdlAudioDriver::loadClip(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()); // WAV and OGG alike, decoded to the device's format
    if (!chunk) {
        Debug::LogError("Audio: cannot open \"" + path + "\": " + Mix_GetError());
        return kNoClip;
    }
    clips_.push_back(chunk);
    // The id is the slot index plus one, so the first clip gets 1. Freed slots stay in place as
    // null and are not reused, so an old id cannot come to mean another clip.
    return static_cast<AudioClipId>(clips_.size());
}

void SdlAudioDriver::freeClip(AudioClipId clip) {
    if (clip == kNoClip || clip > clips_.size() || !clips_[clip - 1]) return;
    // Removes the clip's copies at every pitch step. The byte count must drop by the same amount
    // chunkFor added, or trimCache would work from a wrong total.
    for (auto it = variants_.begin(); it != variants_.end();) {
        if (it->first.first == clip) {
            for (int v = 0; v < kVoices; ++v) {
                if (Mix_GetChunk(v) == it->second.chunk) Mix_HaltChannel(v);
            }
            cacheBytes_ -= it->second.samples.size() * sizeof(int16_t);
            Mix_FreeChunk(it->second.chunk);
            it = variants_.erase(it);
        } else {
            ++it;
        }
    }
    for (int v = 0; v < kVoices; ++v) {
        if (Mix_GetChunk(v) == clips_[clip - 1]) Mix_HaltChannel(v);
    }
    Mix_FreeChunk(clips_[clip - 1]);
    clips_[clip - 1] = nullptr;
}

float SdlAudioDriver::clipSeconds(AudioClipId clip) const {
    if (clip == kNoClip || clip > clips_.size() || !clips_[clip - 1] || frequency_ <= 0 || channels_ <= 0) return 0.0f;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    // A frame is one sample for each channel: 176400 bytes of 16-bit stereo are 44100 frames,
    // which last one second at 44100 Hz.
    const double frames = static_cast<double>(clips_[clip - 1]->alen) / (bytesPerSample * channels_);
    return static_cast<float>(frames / frequency_);
}

Mix_Chunk* SdlAudioDriver::chunkFor(AudioClipId clip, float pitch) {
    Mix_Chunk* base = clips_[clip - 1];
    const int step = PitchStep(pitch);
    if (step == kPitchStepsPerUnit) return base;
    // The resampler works on 16-bit samples in native byte order, so with another output format
    // the unchanged clip is played.
    if (format_ != AUDIO_S16SYS) {
        if (!warnedFormat_) Debug::LogWarning("Audio: pitch needs 16-bit output; sounds play at their own pitch");
        warnedFormat_ = true;
        return base;
    }
    auto key = std::make_pair(clip, step);
    if (auto it = variants_.find(key); it != variants_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.chunk;
    }
    Variant v;
    std::span<const int16_t> in(reinterpret_cast<const int16_t*>(base->abuf), base->alen / sizeof(int16_t));
    ResampleS16(in, channels_, PitchOfStep(step), v.samples);
    if (v.samples.empty()) return base;
    // The chunk refers to this sample memory without copying it, so the vector must stay alive and
    // unresized for as long as the chunk is in use.
    v.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(v.samples.data()),
                                static_cast<Uint32>(v.samples.size() * sizeof(int16_t)));
    if (!v.chunk) return base;
    v.lastUse = ++uses_;
    cacheBytes_ += v.samples.size() * sizeof(int16_t);
    Mix_Chunk* chunk = v.chunk;
    variants_.emplace(key, std::move(v)); // the vector's buffer moves with it; the chunk still points at it
    trimCache();
    return chunk;
}

void SdlAudioDriver::trimCache() {
    while (cacheBytes_ > kPitchCacheBytes) {
        auto oldest = variants_.end();
        // Finds the copy with the lowest lastUse that no voice holds. SDL_mixer reports a paused
        // channel as playing, so a paused sound keeps its copy too.
        for (auto it = variants_.begin(); it != variants_.end(); ++it) {
            bool playing = false;
            for (int v = 0; v < kVoices; ++v) playing = playing || (Mix_Playing(v) && Mix_GetChunk(v) == it->second.chunk);
            if (!playing && (oldest == variants_.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
        }
        if (oldest == variants_.end()) return; // everything left is playing
        cacheBytes_ -= oldest->second.samples.size() * sizeof(int16_t);
        Mix_FreeChunk(oldest->second.chunk);
        variants_.erase(oldest);
    }
}

void SdlAudioDriver::play(int voice, AudioClipId clip, float volume, float pitch, bool loop) {
    if (!valid(voice)) return;
    if (clip == kNoClip || clip > clips_.size() || !clips_[clip - 1]) {
        // An unknown or freed clip silences the voice instead of leaving the previous sound
        // running.
        Mix_HaltChannel(voice);
        return;
    }
    // The chunk is chosen before the voice is halted, so a copy this voice is still playing counts
    // as in use if the cache is trimmed.
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    Mix_HaltChannel(voice);
    // Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped.
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void SdlAudioDriver::setVolume(int voice, float volume) {
    if (valid(voice)) Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
void SdlAudioDriver::pause(int voice) {
    if (valid(voice)) Mix_Pause(voice);
}
void SdlAudioDriver::resume(int voice) {
    if (valid(voice)) Mix_Resume(voice);
}
void SdlAudioDriver::stop(int voice) {
    if (valid(voice)) Mix_HaltChannel(voice);
}
// A paused voice still counts as busy, because Mix_Playing does not look at the pause state.
bool SdlAudioDriver::isVoiceBusy(int voice) const { return valid(voice) && Mix_Playing(voice) != 0; }

} // namespace engine
