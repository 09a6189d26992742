/*
 * Shares a driver's fixed set of voices between game sounds and music. The last two voices belong
 * to the music tracks, and the others go to sources on demand: a source holds one only from play
 * until its sound ends, is stopped or is displaced. voiceOwner_ and Source::voice record that link
 * from both ends and must change together. Music alternates between two tracks so that one can
 * fade out while the other fades in, and current_ names the one new music goes to. update moves
 * the driver on, then takes back finished voices, then steps the fades.
 */
#include "engine/audio/Audio.h"

#include "engine/Debug.h"

#include <algorithm>

namespace engine {

namespace {
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
} // namespace

Audio::Audio(std::unique_ptr<AudioDriver> driver) : driver_(std::move(driver)) {
    // With 18 driver voices, effects get 0 to 15 and music 16 and 17; with 10, effects get 0 to 7
    // and music 8 and 9.
    int effectVoices = std::clamp(driver_->voiceCount() - 2, 0, kMaxPlayingSources);
    voiceOwner_.assign(static_cast<size_t>(effectVoices), kNoSource);
    music_[0].voice = driver_->voiceCount() - 2;
    music_[1].voice = driver_->voiceCount() - 1;
}

Audio::~Audio() {
    // Voices stop first, so that none is still playing a clip when it is freed.
    for (int v = 0; v < driver_->voiceCount(); ++v) driver_->stop(v);
    for (auto& [path, clip] : clipsByPath_) driver_->freeClip(clip);
}

AudioClipId Audio::loadClip(const std::string& path) {
    if (auto it = clipsByPath_.find(path); it != clipsByPath_.end()) return it->second;
    AudioClipId clip = driver_->loadClip(path);
    // Failures are not remembered, so a later call with the same path asks the driver again.
    if (clip != kNoClip) clipsByPath_.emplace(path, clip);
    return clip;
}

float Audio::clipSeconds(AudioClipId clip) const { return driver_->clipSeconds(clip); }

// Gives null for an id that is out of range or destroyed, which turns the public calls into no-ops
// or default answers. The pointer leads into sources_, so it must not be kept across createSource,
// which may move the elements.
Audio::Source* Audio::get(SoundSourceId id) {
    if (id < 0 || static_cast<size_t>(id) >= sources_.size() || !sources_[static_cast<size_t>(id)].live) return nullptr;
    return &sources_[static_cast<size_t>(id)];
}

const Audio::Source* Audio::get(SoundSourceId id) const { return const_cast<Audio*>(this)->get(id); }

SoundSourceId Audio::createSource() {
    SoundSourceId id;
    if (!freeIds_.empty()) {
        // Destroyed ids are reused, last one first, so callers must drop an id once destroyed: it
        // may later name another source.
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<SoundSourceId>(sources_.size());
        sources_.emplace_back();
    }
    sources_[static_cast<size_t>(id)] = Source{};
    sources_[static_cast<size_t>(id)].live = true;
    return id;
}

void Audio::destroySource(SoundSourceId id) {
    Source* s = get(id);
    if (!s) return;
    // The voice goes back before the slot is marked dead, so voiceOwner_ does not keep pointing to
    // a destroyed source.
    release(*s);
    s->live = false;
    freeIds_.push_back(id);
}

void Audio::setClip(SoundSourceId id, AudioClipId clip) {
    if (Source* s = get(id)) s->clip = clip;
}
AudioClipId Audio::clip(SoundSourceId id) const {
    const Source* s = get(id);
    return s ? s->clip : kNoClip;
}

void Audio::setVolume(SoundSourceId id, float volume) {
    Source* s = get(id);
    if (!s) return;
    s->volume = clamp01(volume);
    if (s->voice >= 0) driver_->setVolume(s->voice, s->volume);
}
float Audio::volume(SoundSourceId id) const {
    const Source* s = get(id);
    return s ? s->volume : 0.0f;
}

void Audio::setPitch(SoundSourceId id, float pitch) {
    if (Source* s = get(id)) s->pitch = pitch > 0.0f ? pitch : s->pitch;
}
float Audio::pitch(SoundSourceId id) const {
    const Source* s = get(id);
    return s ? s->pitch : 1.0f;
}

void Audio::setLoop(SoundSourceId id, bool loop) {
    if (Source* s = get(id)) s->loop = loop;
}
bool Audio::loop(SoundSourceId id) const {
    const Source* s = get(id);
    return s && s->loop;
}

// A finished sound gives its voice back.
void Audio::refresh(Source& s) {
    if (s.voice >= 0 && !driver_->isVoiceBusy(s.voice)) {
        voiceOwner_[static_cast<size_t>(s.voice)] = kNoSource;
        s.voice = -1;
        s.paused = false;
    }
}

void Audio::release(Source& s) {
    if (s.voice < 0) return;
    driver_->stop(s.voice);
    voiceOwner_[static_cast<size_t>(s.voice)] = kNoSource;
    s.voice = -1;
    s.paused = false;
}

// Finds a voice for play to claim, or -1 when the driver leaves none for effects; marking it as
// owned is left to the caller. The first pass also collects sounds that ended since the last
// update, so the second runs only when each voice has an owner with a sound, paused ones included.
int Audio::freeVoice() {
    for (size_t v = 0; v < voiceOwner_.size(); ++v) {
        if (voiceOwner_[v] == kNoSource) return static_cast<int>(v);
        Source& owner = sources_[static_cast<size_t>(voiceOwner_[v])];
        refresh(owner);
        if (owner.voice < 0) return static_cast<int>(v);
    }
    // Every voice is busy: cut the sound that started longest ago.
    int oldest = -1;
    uint64_t oldestStart = UINT64_MAX;
    for (size_t v = 0; v < voiceOwner_.size(); ++v) {
        const Source& owner = sources_[static_cast<size_t>(voiceOwner_[v])];
        // serial_ grows with each play, so the lowest value is the oldest start: among 7, 4 and 9,
        // the voice of 4 is taken.
        if (owner.started < oldestStart) {
            oldestStart = owner.started;
            oldest = static_cast<int>(v);
        }
    }
    if (oldest >= 0) release(sources_[static_cast<size_t>(voiceOwner_[static_cast<size_t>(oldest)])]);
    return oldest;
}

void Audio::play(SoundSourceId id) {
    Source* s = get(id);
    if (!s) return;
    if (s->clip == kNoClip) {
        release(*s);
        return;
    }
    // Drops a voice whose sound has ended. If one is still held it is reused and restarted, so a
    // source does not occupy two voices.
    refresh(*s);
    int voice = s->voice >= 0 ? s->voice : freeVoice();
    if (voice < 0) return;
    s->voice = voice;
    s->paused = false;
    s->started = ++serial_;
    voiceOwner_[static_cast<size_t>(voice)] = id;
    driver_->play(voice, s->clip, s->volume, s->pitch, s->loop);
}

void Audio::pause(SoundSourceId id) {
    Source* s = get(id);
    if (!s) return;
    // Without this, a sound that ended since the last update would be marked as paused.
    refresh(*s);
    if (s->voice >= 0 && !s->paused) {
        driver_->pause(s->voice);
        s->paused = true;
    }
}

void Audio::unpause(SoundSourceId id) {
    Source* s = get(id);
    if (!s) return;
    refresh(*s);
    if (s->voice >= 0 && s->paused) {
        driver_->resume(s->voice);
        s->paused = false;
    }
}

void Audio::stop(SoundSourceId id) {
    if (Source* s = get(id)) release(*s);
}

bool Audio::isPlaying(SoundSourceId id) const {
    const Source* s = get(id);
    // The driver is asked because s->voice stays set for a sound that ended since the last update.
    return s && s->voice >= 0 && !s->paused && driver_->isVoiceBusy(s->voice);
}

bool Audio::isPaused(SoundSourceId id) const {
    const Source* s = get(id);
    return s && s->voice >= 0 && s->paused && driver_->isVoiceBusy(s->voice);
}

int Audio::playingSources() const {
    int n = 0;
    for (SoundSourceId owner : voiceOwner_) n += (owner != kNoSource && isPlaying(owner)) ? 1 : 0;
    return n;
}

void Audio::startTrack(Track& t, AudioClipId clip, bool loop, float from) {
    t.clip = clip;
    t.loop = loop;
    t.paused = false;
    t.level = clamp01(from);
    t.from = t.to = t.level;
    t.elapsed = t.duration = 0.0f;
    t.stopWhenSilent = false;
    if (t.voice >= 0) driver_->play(t.voice, clip, t.level, 1.0f, loop);
}

void Audio::fadeTrack(Track& t, float to, float seconds, bool stopWhenSilent) {
    // Starting from the present level lets a new fade replace a running one without a jump in
    // volume.
    t.from = t.level;
    t.to = clamp01(to);
    t.elapsed = 0.0f;
    t.duration = seconds > 0.0f ? seconds : 0.0f;
    t.stopWhenSilent = stopWhenSilent;
    // A step of 0 s applies the target at once. On a paused track stepTrack returns early, so the
    // change waits for the first update after resuming.
    if (t.duration == 0.0f) stepTrack(t, 0.0f);
}

void Audio::stopTrack(Track& t) {
    if (t.voice >= 0) driver_->stop(t.voice);
    t.clip = kNoClip;
    t.paused = false;
    t.level = t.from = t.to = 0.0f;
    t.elapsed = t.duration = 0.0f;
    t.stopWhenSilent = false;
}

void Audio::stepTrack(Track& t, float dt) {
    if (t.clip == kNoClip || t.paused) return;
    if (t.elapsed < t.duration) {
        t.elapsed += dt;
        if (t.elapsed >= t.duration) {
            t.level = t.to; // land exactly on the target, whatever the rounding of the steps
        } else {
            // From 1 to 0 over 2 s, at 0.5 s: 1 + (0 - 1) * 0.25 = 0.75.
            t.level = t.from + (t.to - t.from) * (t.elapsed / t.duration);
        }
    } else {
        t.level = t.to;
    }
    if (t.voice >= 0) driver_->setVolume(t.voice, t.level);
    // The exact comparison with 0 works because a finished fade copies its target into level.
    if (t.stopWhenSilent && !t.fading() && t.level == 0.0f) stopTrack(t);
}

void Audio::playMusic(AudioClipId clip, bool loop, float fadeInSeconds) {
    stopTrack(music_[1 - current_]);
    stopTrack(music_[current_]);
    if (clip == kNoClip) return;
    Track& t = music_[current_];
    startTrack(t, clip, loop, fadeInSeconds > 0.0f ? 0.0f : musicTarget_);
    fadeTrack(t, musicTarget_, fadeInSeconds, false);
}

void Audio::crossFadeMusic(AudioClipId clip, bool loop, float seconds) {
    Track& old = music_[current_];
    // A paused or ended track has nothing audible to fade, so it is replaced outright and only the
    // new clip fades in.
    if (old.clip == kNoClip || !isMusicPlaying()) {
        playMusic(clip, loop, seconds);
        return;
    }
    // There are only two tracks, so one still fading out from an earlier cross-fade is cut here to
    // make room.
    stopTrack(music_[1 - current_]);
    fadeTrack(old, 0.0f, seconds, true);
    current_ = 1 - current_;
    if (clip == kNoClip) return;
    Track& t = music_[current_];
    startTrack(t, clip, loop, 0.0f);
    fadeTrack(t, musicTarget_, seconds, false);
}

void Audio::fadeOutMusic(float seconds) {
    for (Track& t : music_) {
        if (t.clip != kNoClip) fadeTrack(t, 0.0f, seconds, true);
    }
}

void Audio::setMusicVolume(float volume, float seconds) {
    musicTarget_ = clamp01(volume);
    Track& t = music_[current_];
    // A track on its way out keeps its fade; the new volume then applies to the next music
    // started.
    if (t.clip != kNoClip && !t.stopWhenSilent) fadeTrack(t, musicTarget_, seconds, false);
}

void Audio::pauseMusic() {
    for (Track& t : music_) {
        if (t.clip != kNoClip && !t.paused) {
            driver_->pause(t.voice);
            t.paused = true;
        }
    }
}

void Audio::resumeMusic() {
    for (Track& t : music_) {
        if (t.clip != kNoClip && t.paused) {
            driver_->resume(t.voice);
            t.paused = false;
        }
    }
}

void Audio::stopMusic() {
    stopTrack(music_[0]);
    stopTrack(music_[1]);
}

bool Audio::isMusicPlaying() const {
    const Track& t = music_[current_];
    return t.clip != kNoClip && !t.paused && t.voice >= 0 && driver_->isVoiceBusy(t.voice);
}

bool Audio::isMusicFading() const { return music_[0].fading() || music_[1].fading(); }

void Audio::update(float dt) {
    driver_->advance(dt);
    for (SoundSourceId owner : voiceOwner_) {
        if (owner != kNoSource) refresh(sources_[static_cast<size_t>(owner)]);
    }
    for (Track& t : music_) {
        // A track that ended on its own (no loop) is forgotten.
        if (t.clip != kNoClip && !t.paused && t.voice >= 0 && !driver_->isVoiceBusy(t.voice)) {
            stopTrack(t);
            continue;
        }
        stepTrack(t, dt);
    }
}

} // namespace engine
