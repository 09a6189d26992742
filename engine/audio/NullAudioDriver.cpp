/*
 * Imitates an audio device by bookkeeping alone. A clip is a name and a length, and playing one
 * sets a countdown on a voice that advance runs down; at zero the voice is idle again, so without
 * advance no sound ends by itself. Resetting a voice carries its starts counter over, so the count
 * covers the driver's whole life. Clip lengths come from the chunk headers of WAV files, without
 * decoding samples.
 */
#include "engine/audio/NullAudioDriver.h"

#include "engine/Debug.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

float WavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return -1.0f;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return -1.0f;
    uint32_t byteRate = 0;
    // Walk the chunks; sizes come from the file, so each one is checked against what is left.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return -1.0f;
        uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1.0f;
            byteRate = le32(fmt + 8);
            // Chunks are padded to an even length that the size field leaves out, so a size of 17
            // skips 1 + 1 bytes after the 16 just read.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The byte rate must be known by now, so a file whose data chunk comes before its fmt
            // chunk is rejected.
            if (byteRate == 0) return -1.0f;
            std::streamoff here = in.tellg();
            in.seekg(0, std::ios::end);
            std::streamoff left = in.tellg() - here;
            // A cut-off file may claim more than it holds, so the smaller count wins: 88200
            // claimed, 44100 left and 44100 bytes per second give 1 s.
            uint64_t bytes = std::min<uint64_t>(size, left > 0 ? static_cast<uint64_t>(left) : 0);
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (!in) return -1.0f;
    }
    return -1.0f;
}

AudioClipId NullAudioDriver::loadClip(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Audio: cannot open \"" + path + "\"");
        return kNoClip;
    }
    float seconds = WavSeconds(path);
    // A file that opens but is not a readable WAV, such as an OGG, still gets a clip, with the
    // default length.
    return addClip(path, seconds >= 0.0f ? seconds : kDefaultClipSeconds);
}

AudioClipId NullAudioDriver::addClip(const std::string& name, float seconds) {
    clips_.push_back({name, seconds > 0.0f ? seconds : 0.0f, true});
    // An id is the index plus one, which keeps 0 for kNoClip. freeClip only marks the entry, so
    // ids are not reused.
    return static_cast<AudioClipId>(clips_.size());
}

void NullAudioDriver::freeClip(AudioClipId clip) {
    if (clip == kNoClip || clip > clips_.size()) return;
    for (Voice& v : voices_) {
        if (v.clip == clip) v = Voice{.starts = v.starts};
    }
    clips_[clip - 1].live = false;
}

float NullAudioDriver::clipSeconds(AudioClipId clip) const {
    if (clip == kNoClip || clip > clips_.size() || !clips_[clip - 1].live) return 0.0f;
    return clips_[clip - 1].seconds;
}

const std::string& NullAudioDriver::clipName(AudioClipId clip) const {
    static const std::string none;
    if (clip == kNoClip || clip > clips_.size()) return none;
    return clips_[clip - 1].name;
}

void NullAudioDriver::play(int voice, AudioClipId clip, float volume, float pitch, bool loop) {
    if (!valid(voice)) return;
    Voice& v = voices_[voice];
    float seconds = clipSeconds(clip);
    // Unknown, freed and empty clips leave the voice idle and do not count as a start.
    if (seconds <= 0.0f) {
        v = Voice{.starts = v.starts};
        return;
    }
    v.clip = clip;
    v.volume = volume;
    v.pitch = pitch > 0.0f ? pitch : 1.0f;
    v.loop = loop;
    v.paused = false;
    // A 3 s clip at pitch 1.5 lasts 2 s.
    v.remaining = seconds / v.pitch;
    ++v.starts;
}

void NullAudioDriver::setVolume(int voice, float volume) {
    if (valid(voice)) voices_[voice].volume = volume;
}
void NullAudioDriver::pause(int voice) {
    if (valid(voice) && voices_[voice].clip != kNoClip) voices_[voice].paused = true;
}
void NullAudioDriver::resume(int voice) {
    if (valid(voice)) voices_[voice].paused = false;
}
void NullAudioDriver::stop(int voice) {
    if (valid(voice)) voices_[voice] = Voice{.starts = voices_[voice].starts};
}
bool NullAudioDriver::isVoiceBusy(int voice) const { return valid(voice) && voices_[voice].clip != kNoClip; }

void NullAudioDriver::advance(float dt) {
    for (Voice& v : voices_) {
        if (v.clip == kNoClip || v.paused || v.loop) continue;
        v.remaining -= dt;
        if (v.remaining <= 0.0f) v = Voice{.starts = v.starts};
    }
}

} // namespace engine
