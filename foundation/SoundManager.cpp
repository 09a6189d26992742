/*
 * Loads a table of effects and music clips from a JSON manifest and plays them through one audio
 * output. Effects look up their table row, take a source from a small pool and start at once or
 * after a delay. Music calls only choose the clip, the loop flag and a fade mode; Update then
 * moves the volume towards its target frame by frame and stops the track when it reaches zero.
 * Awake has to claim the singleton first, because Start, Update and OnDestroy do nothing on an
 * instance that did not register.
 */
#include "foundation/SoundManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/audio/NullAudioDriver.h"
#include "engine/platform/TextResources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using SOUND_ID = SoundManager::SOUND_ID;
using RT = Constants::RESOURCE_TYPES;

constexpr size_t kSoundCount = static_cast<size_t>(SoundManager::SOUND_ID_MEMBER_COUNT);

// A ramp step within this of its target lands on it, so float steps of 0.01 end exactly where they aim.
constexpr float kLandTolerance = 1e-4f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// While it lives the shared generator runs the sound's own sequence; the game's sequence is put back after, so
// replays and seeded runs draw the same numbers whether or not a sound played.
class OwnDraws {
public:
    // The game's state is saved in the initializer list, before the body installs the sound's own;
    // the other way round the game's sequence would be lost.
    explicit OwnDraws(engine::Random::State& own) : own_(own), game_(engine::Random::state()) {
        engine::Random::setState(own_);
    }
    ~OwnDraws() {
        // The advanced state is written back before the game's returns, otherwise each scope would
        // draw the same numbers again.
        own_ = engine::Random::state();
        engine::Random::setState(game_);
    }
    // A copy would restore the game's state a second time and undo draws made in between.
    OwnDraws(const OwnDraws&) = delete;
    OwnDraws& operator=(const OwnDraws&) = delete;

private:
    engine::Random::State& own_;
    engine::Random::State game_;
};

} // namespace

SoundManager::SoundManager(std::string manifestPath) : manifestPath_(std::move(manifestPath)) {}

SoundManager::~SoundManager() = default;

std::string SoundManager::DefaultManifestPath() { return (engine::TextResources::Root() / "audio" / "manifest.json").string(); }

// Looked up on each call, so an output set in `audio` takes over from the silent one at the next
// call. Source ids kept in listOfAudioSource belong to the output that created them.
engine::Audio& SoundManager::output() const {
    if (audio) return *audio;
    if (!ownAudio_) ownAudio_ = std::make_unique<engine::Audio>(std::make_unique<engine::NullAudioDriver>());
    return *ownAudio_;
}

void SoundManager::Awake() {
    // A duplicate leaves here with registered_ still false, which keeps its later callbacks from
    // touching the shared instance or the output.
    if (!engine::ClaimPersistentInstance(this, Instance)) return;
    registered_ = true;
    musicLoop_ = true;
    fadeMode = FADE_MODE::NONE;
    musicSourceVolume_ = musicVolume;
    LoadManifest(manifestPath_.empty() ? DefaultManifestPath() : manifestPath_);
}

void SoundManager::Start() {
    if (!registered_) return;
    // Without a hook the switch keeps its current value.
    if (profileMusicOn) musicActive = profileMusicOn();
    if (profileSoundOn) soundActive = profileSoundOn();
}

void SoundManager::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    stopSource();
    for (engine::SoundSourceId s : listOfAudioSource) output().destroySource(s);
    listOfAudioSource.clear();
    // Cleared only when it still points here, so another instance's registration survives.
    if (Instance == this) Instance = nullptr;
}

bool SoundManager::LoadManifest(const std::string& manifestPath) {
    // The table is rebuilt before the file is opened. After a failed read every id still has a
    // named row without a clip, and indexing by SOUND_ID stays valid.
    soundElements.assign(kSoundCount, SOUND_ELEMENTS{});
    for (size_t i = 0; i < kSoundCount; ++i) {
        soundElements[i].soundId = static_cast<SOUND_ID>(i);
        soundElements[i].Name = Constants::getName(static_cast<SOUND_ID>(i));
    }
    std::ifstream in(manifestPath, std::ios::binary);
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches together with a file that did not open.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogError("Cannot read the audio manifest \"" + manifestPath + "\": the game plays no sound");
        return false;
    }
    const std::filesystem::path root = engine::TextResources::Root();
    const std::string where = "The audio manifest \"" + manifestPath + "\"";
    // File names are resolved against the content root, not against the manifest's own folder. An
    // entry without a usable "file" yields kNoClip.
    auto clipOf = [&](const nlohmann::json& e) -> engine::AudioClipId {
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) return engine::kNoClip;
        return output().loadClip((root / e["file"].get<std::string>()).string());
    };
    auto number = [](const nlohmann::json& e, const char* key, float fallback) {
        return e.contains(key) && e[key].is_number() ? e[key].get<float>() : fallback;
    };

    std::vector<bool> filled(kSoundCount, false);
    if (doc.contains("sfx") && doc["sfx"].is_array()) {
        for (const nlohmann::json& e : doc["sfx"]) {
            const std::string name = e.is_object() && e.contains("soundId") && e["soundId"].is_string()
                                         ? e["soundId"].get<std::string>()
                                         : std::string();
            const std::optional<SOUND_ID> id = Constants::tryParse<SOUND_ID>(name);
            if (!id) {
                engine::Debug::LogError(where + " names an unknown sound \"" + name + "\"");
                continue;
            }
            // The enum value is the index, so a repeated soundId overwrites the earlier row.
            SOUND_ELEMENTS& s = soundElements[static_cast<size_t>(*id)];
            s.audioClip = clipOf(e);
            s.pitchMin = number(e, "pitchMin", 1.0f);
            // Falls back to pitchMin, so an entry that gives only a pitchMin of 0.8 plays at a
            // fixed 0.8 and needs no random draw.
            s.pitchMax = number(e, "pitchMax", s.pitchMin);
            s.volume = number(e, "volume", 1.0f);
            s.priority = number(e, "priority", 0.0f);
            // Marks that an entry exists, whether or not its clip was found; the report below is
            // about missing entries.
            filled[static_cast<size_t>(*id)] = true;
        }
    }
    for (size_t i = 0; i < kSoundCount; ++i)
        if (!filled[i]) engine::Debug::LogError(where + " has no sound for " + soundElements[i].Name);

    const nlohmann::json music = doc.contains("music") && doc["music"].is_object() ? doc["music"] : nlohmann::json::object();
    auto role = [&](const char* key, engine::AudioClipId& clip) {
        clip = music.contains(key) ? clipOf(music[key]) : engine::kNoClip;
        if (!music.contains(key)) engine::Debug::LogError(where + " has no " + key);
    };
    role("musicMenuClip", musicMenuClip);
    role("musicMapClip", musicMapClip);
    role("musicWarClip", musicWarClip);
    role("musicArrival", musicArrival);
    musicInGameClip.clear();
    if (music.contains("musicInGameClip") && music["musicInGameClip"].is_array()) {
        // Entries without a clip are dropped, so a random pick cannot land on kNoClip.
        for (const nlohmann::json& e : music["musicInGameClip"])
            if (engine::AudioClipId c = clipOf(e); c != engine::kNoClip) musicInGameClip.push_back(c);
    }
    if (musicInGameClip.empty()) engine::Debug::LogError(where + " has no musicInGameClip");
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Effects

engine::SoundSourceId SoundManager::freeSource() {
    engine::Audio& a = output();
    // An idle source is reused before a new one is created, so the pool grows only as far as the
    // most effects that have overlapped, up to AUDIO_SOURCE_MAX.
    for (engine::SoundSourceId s : listOfAudioSource)
        if (!a.isPlaying(s)) return s;
    if (static_cast<int32_t>(listOfAudioSource.size()) < AUDIO_SOURCE_MAX) {
        listOfAudioSource.push_back(a.createSource());
        return listOfAudioSource.back();
    }
    // Every source plays: the first one is cut off.
    a.stop(listOfAudioSource.front());
    return listOfAudioSource.front();
}

void SoundManager::playSound(SOUND_ID id) {
    const size_t i = static_cast<size_t>(id);
    if (i >= soundElements.size()) return;
    const SOUND_ELEMENTS& e = soundElements[i];
    float pitch = e.pitchMax;
    // Equal bounds skip the draw and leave draws_ where it was. The soundActive test is made in
    // the overload that takes a pitch.
    if (e.pitchMin != e.pitchMax) {
        OwnDraws own(draws_);
        pitch = engine::Random::Range(e.pitchMin, e.pitchMax);
    }
    playSound(id, pitch);
}

void SoundManager::playSound(SOUND_ID id, float pitch) {
    if (!soundActive) return;
    const size_t i = static_cast<size_t>(id);
    // Also covers calls made before the manifest is loaded, when the table is empty.
    if (i >= soundElements.size()) return;
    const SOUND_ELEMENTS& e = soundElements[i];
    engine::Audio& a = output();
    const engine::SoundSourceId s = freeSource();
    // A pooled source still carries the settings of its last effect, so clip, pitch and volume are
    // all set before it plays.
    a.setClip(s, e.audioClip);
    a.setPitch(s, pitch);
    a.setVolume(s, e.volume);
    a.play(s);
}

engine::Coroutine SoundManager::playLater(SOUND_ID id, float delay, float pitch) {
    co_await engine::WaitForSeconds{delay};
    // The sound switch is read when the wait ends, so an effect queued while sound was on stays
    // silent if it is turned off meanwhile.
    playSound(id, pitch);
}

void SoundManager::playSoundDelay(SOUND_ID id, float delay) { playSoundDelay(id, delay, 1.0f); }

void SoundManager::playSoundDelay(SOUND_ID id, float delay, float pitch) { StartCoroutine(playLater(id, delay, pitch)); }

// Types with a fixed effect are answered by the switch without the resource table; the rest are
// decided by their physical state.
SoundManager::SOUND_ID SoundManager::soundForResource(const Resource& r) {
    switch (r.PrimaryType()) {
        case RT::WOOD: return SOUND_ID::EXTRACT_WOOD;
        case RT::IRON:
        case RT::GOLD:
        case RT::NETHERIUM: return SOUND_ID::EXTRACT_SOLID;
        case RT::DIAMOND:
        case RT::RUBY:
        case RT::EMERALD: return SOUND_ID::EXTRACT_DIAMOND;
        case RT::COAL:
        case RT::SAND:
        case RT::FERTILIZER: return SOUND_ID::EXTRACT_SAND;
        case RT::COMPUTER:
        case RT::MISSILE:
        case RT::TECH: return SOUND_ID::EXTRACT_TECHNO;
        case RT::SCIENCE_UNIT:
        case RT::ASCENSION: return SOUND_ID::EXTRACT_ABSTRACT;
        case RT::FOOD: return SOUND_ID::EXTRACT_FOOD;
        default: break;
    }
    // A type without a row in the resource table has no known state: it gets the default sound.
    try {
        if (r.State() == Constants::RESOURCE_STATES::LIQUID) return SOUND_ID::EXTRACT_LIQUID;
    } catch (const std::exception&) {
    }
    return SOUND_ID::EXTRACT_DEFAULT;
}

void SoundManager::playSoundForResource(const Resource& r) { playSoundForResource(r, 0.0f); }

void SoundManager::playSoundForResource(const Resource& r, float delay) {
    float pitch = 1.0f;
    {
        // The scope ends before anything is played, so the game's generator is back in place by
        // then.
        OwnDraws own(draws_);
        pitch = engine::Random::Range(0.7f, 1.0f);
    }
    const SOUND_ID id = soundForResource(r);
    // A delay of 0 or less plays within this call instead of starting a coroutine.
    if (delay <= 0.0f)
        playSound(id, pitch);
    else
        playSoundDelay(id, delay, pitch);
}

void SoundManager::playSoundChangePage() {
    int32_t k = 8;
    {
        OwnDraws own(draws_);
        // The upper bound is exclusive, as in randomGameTrack, so k runs from 8 to 16 and the
        // pitch from 1.0 to 1.5 in steps of 1/16.
        k = engine::Random::Range(8, 17);
    }
    playSound(SOUND_ID::CHANGE_PAGE, 0.5f + static_cast<float>(k) / 16.0f);
}

void SoundManager::setSoundActive(bool on) { soundActive = on; }

// ---------------------------------------------------------------------------------------------------------
// Music

bool SoundManager::isMusicPlaying() const {
    const engine::Audio& a = output();
    // The output's clip is compared as well, so a track that something else started on the same
    // output does not count as this manager's.
    return musicClip_ != engine::kNoClip && a.isMusicPlaying() && a.musicClip() == musicClip_;
}

void SoundManager::setMusicSourceVolume(float v) {
    musicSourceVolume_ = Clamp01(v);
    output().setMusicVolume(musicSourceVolume_, 0.0f);
}

void SoundManager::playSource() {
    if (musicClip_ == engine::kNoClip) return;
    engine::Audio& a = output();
    a.setMusicVolume(musicSourceVolume_, 0.0f);
    // A paused track goes on from where it stopped, but only while the output still holds the same
    // clip; otherwise the chosen clip is started anew.
    if (musicPaused_ && a.musicClip() == musicClip_)
        a.resumeMusic();
    else
        a.playMusic(musicClip_, musicLoop_, 0.0f);
    musicPaused_ = false;
}

// musicClip_ is kept, so a later resumeMusic starts the same track again.
void SoundManager::stopSource() {
    output().stopMusic();
    musicPaused_ = false;
}

bool SoundManager::isTitleScene() const { return engine::SceneManager::GetActiveScene().name == "TitleScene"; }

void SoundManager::playMenuMusic() {
    // Compares the chosen clip, not whether it is heard, so a repeated call does not restart the
    // menu track.
    if (musicClip_ == musicMenuClip) return;
    stopSource();
    musicClip_ = musicMenuClip;
    musicLoop_ = true;
    resumeMusic();
}

void SoundManager::startGame() {
    if (isTitleScene()) return;
    // Takes effect the next time a track is started; one already playing is not touched here.
    musicLoop_ = false;
    if (musicClip_ == musicMenuClip) {
        stopSource();
        // With no in-game tracks the menu clip stays chosen and is started again without looping.
        if (!musicInGameClip.empty()) musicClip_ = randomGameTrack();
        resumeMusic();
    }
}

void SoundManager::playRandomGameMusic() {
    // Does nothing while a track plays, so repeated calls move on to a new one only after the last
    // has ended.
    if (isMusicPlaying() || musicInGameClip.empty()) return;
    stopSource();
    musicClip_ = randomGameTrack();
    musicLoop_ = false;
    resumeMusic();
}

engine::AudioClipId SoundManager::randomGameTrack() {
    OwnDraws own(draws_);
    return musicInGameClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(musicInGameClip.size())))];
}

void SoundManager::playMapMusic() { playMusic(musicMapClip, true); }

void SoundManager::playWarMusic() { playMusic(musicWarClip, true); }

void SoundManager::playArrivalMusic() { playMusic(musicArrival, false); }

void SoundManager::playMusic(engine::AudioClipId clip, bool loop) {
    // The choice is recorded even with music switched off, and setMusicActive(true) then starts
    // it. Asking for the clip already chosen keeps its loop flag and, if it is playing, its
    // position.
    if (musicClip_ != clip) {
        stopSource();
        musicClip_ = clip;
        musicLoop_ = loop;
    }
    if (!isMusicPlaying()) resumeMusic();
}

void SoundManager::resumeMusic() {
    if (musicActive && !isMusicPlaying()) playSource();
    // Set even when nothing was started, which also cancels a fade to zero still under way on a
    // playing track.
    fadeMode = FADE_MODE::FADE_TO_DEFAULT;
}

void SoundManager::setMusicActive(bool on) {
    musicActive = on;
    if (on)
        resumeMusic();
    else
        pauseMusic();
}

void SoundManager::pauseMusic() {
    // Without this test a stopped track would be marked as paused, and playSource might try to
    // resume it.
    if (!isMusicPlaying()) return;
    output().pauseMusic();
    musicPaused_ = true;
}

void SoundManager::stopMusic(bool fade) {
    // A fade only sets the mode; Update stops the track once the volume has reached 0.
    if (fade)
        fadeMode = FADE_MODE::FADE_TO_ZERO;
    else
        stopSource();
}

// Moves only the target. Update lowers a volume above its target in any mode, so going from 0.5 to
// 0.1 takes about 40 frames with no fade mode set.
void SoundManager::changeVolumeDuringMap() { musicVolume = mapMusicVolume; }

void SoundManager::changeToDefaultVolume() {
    musicVolume = defaultMusicVolume;
    // Rising needs this mode, unlike falling: Update raises the volume only under FADE_TO_DEFAULT.
    fadeMode = FADE_MODE::FADE_TO_DEFAULT;
}

void SoundManager::Update() {
    if (!registered_) return;
    // One step a frame, whatever the game speed.
    float v = musicSourceVolume_;
    if (fadeMode == FADE_MODE::FADE_TO_DEFAULT && v < musicVolume) {
        v += volumeStep;
        // Both an overshoot and a near miss land on the target, so the volume does not swing
        // around it.
        if (v > musicVolume || musicVolume - v < kLandTolerance) v = musicVolume;
    } else if ((fadeMode == FADE_MODE::FADE_TO_ZERO && v > 0.0f) || v > musicVolume) {
        // Reached by a fade to zero or by a volume above its target; the floor is 0 for the first
        // and musicVolume for the second.
        const float floor = fadeMode == FADE_MODE::FADE_TO_ZERO ? 0.0f : musicVolume;
        v -= volumeStep;
        if (v < floor || v - floor < kLandTolerance) v = floor;
    } else {
        // The target is reached, so the mode is cleared and a later rise has to be asked for
        // again.
        fadeMode = FADE_MODE::NONE;
    }
    if (v != musicSourceVolume_) setMusicSourceVolume(v);
    // Tested after the ramp, so a track restarted at volume 0 is first raised to 0.01 and not
    // stopped at once.
    if (musicSourceVolume_ == 0.0f && isMusicPlaying()) stopSource();
    // Runs on unscaled time, so the output keeps advancing when the game is slowed or paused
    // through its time scale.
    output().update(engine::Time::unscaledDeltaTime());
}
