#pragma once

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "foundation/Constants.h"
#include "foundation/Resource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#define TERRAMUND_SOUND_ID(X)                                                                                  \
    X(EXTRACT_LIQUID, = 0) X(EXTRACT_SOLID, ) X(EXTRACT_WOOD, ) X(EXTRACT_DEFAULT, ) X(CIV_CREATED, )         \
    X(CIV_DEAD, ) X(CIV_AFFECTED, ) X(CIV_AFFECTED_BONUS, ) X(EXTRACT_ABSTRACT, ) X(EXTRACT_DIAMOND, )        \
    X(EXTRACT_SAND, ) X(EXTRACT_TECHNO, ) X(EXTRACT_FOOD, ) X(CHANGE_PAGE, ) X(BUTTON_IN_GAME, ) X(CLICK, )  \
    X(CANON_EXPLOSION, ) X(MISSILE_EXPLOSION, ) X(LASER_EXPLOSION, ) X(PLANET_EXPLOSION, ) X(CANON_SHOT, )    \
    X(MISSILE_SHOT, ) X(LASER_SHOT, ) X(SELECT_GROUND, ) X(BUBBLE_INFO, ) X(BUILD_COMPLETE, )                 \
    X(BUILDING_STRUCTURE, ) X(FACTION_TALK_1, ) X(FACTION_TALK_2, ) X(FACTION_TALK_3, ) X(FACTION_TALK_4, )  \
    X(HIT_PINATOSAURE, ) X(GRAB_LOOT_CRATE, ) X(POP_CRATE, ) X(SHIP_LIFT_OFF, ) X(HAMMER_HIT, )               \
    X(BUILD_PLANET, ) X(RELATIONSHIP_CHANGE, )

#define TERRAMUND_FADE_MODE(X) X(NONE, = 0) X(FADE_TO_ZERO, = 1) X(FADE_TO_DEFAULT, = 2)

// Plays every sound of the game: effects by SOUND_ID on at most 16 sources, a sound for each produced resource,
// and one music track at a time whose volume ramps by a step each frame. A persistent singleton made with the
// title scene; a later copy destroys its own object. It drives the audio output once a frame. Its pitches and
// track choices come from a sequence of its own, so a sound that plays or not never changes the game's draws.
class SoundManager : public engine::Component {
public:
    TERRAMUND_ENUM_DECLARE(SOUND_ID, TERRAMUND_SOUND_ID)
    TERRAMUND_ENUM_DECLARE(FADE_MODE, TERRAMUND_FADE_MODE)

    // One entry of the effect table, at the index of its SOUND_ID.
    struct SOUND_ELEMENTS {
        std::string Name;
        SOUND_ID soundId = SOUND_ID::EXTRACT_LIQUID;
        engine::AudioClipId audioClip = engine::kNoClip;
        float pitchMin = 1.0f;
        float pitchMax = 1.0f;
        float volume = 1.0f;
        float priority = 0.0f;
    };

    static constexpr float defaultMusicVolume = 0.5f;
    static constexpr int32_t AUDIO_SOURCE_MAX = 16;
    // The music volume while the system map or a popup shows.
    static constexpr float mapMusicVolume = 0.1f;
    // One step of the music ramp, each frame.
    static constexpr float volumeStep = 0.01f;

    static inline SoundManager* Instance = nullptr;
    // The game's audio output, set by the application; without one the manager makes a silent one of its own.
    static inline engine::Audio* audio = nullptr;
    // The player's switches as the profile holds them, set by the layer that owns the profile; read at Start.
    static inline bool (*profileMusicOn)() = nullptr;
    static inline bool (*profileSoundOn)() = nullptr;

    // The effect table and the music from the audio manifest (the content folder's "audio/manifest.json"
    // unless another path is given).
    explicit SoundManager(std::string manifestPath = {});
    ~SoundManager() override;

    engine::AudioClipId musicMenuClip = engine::kNoClip;
    std::vector<engine::AudioClipId> musicInGameClip;
    engine::AudioClipId musicMapClip = engine::kNoClip;
    engine::AudioClipId musicWarClip = engine::kNoClip;
    engine::AudioClipId musicArrival = engine::kNoClip;
    float musicVolume = defaultMusicVolume;
    std::vector<engine::SoundSourceId> listOfAudioSource;
    bool musicActive = true;
    bool soundActive = true;
    FADE_MODE fadeMode = FADE_MODE::NONE;
    std::vector<SOUND_ELEMENTS> soundElements;

    // Reads the effect table and the music roles; false (logged, naming the file) when it cannot be read. A
    // SOUND_ID with no entry stays silent and is reported.
    bool LoadManifest(const std::string& manifestPath);

    // Effects.
    void playSound(SOUND_ID id);
    void playSound(SOUND_ID id, float pitch);
    void playSoundDelay(SOUND_ID id, float delay);
    void playSoundDelay(SOUND_ID id, float delay, float pitch);
    void playSoundForResource(const Resource& r);
    void playSoundForResource(const Resource& r, float delay);
    void playSoundChangePage();
    void setSoundActive(bool on);
    bool isSoundActive() const { return soundActive; }
    // The effect of a resource type's extraction (LIQUID and default for types outside the table).
    static SOUND_ID soundForResource(const Resource& r);

    // Music.
    void playMenuMusic();
    void startGame();
    void playRandomGameMusic();
    void playMapMusic();
    void playWarMusic();
    void playArrivalMusic();
    void playMusic(engine::AudioClipId clip, bool loop);
    void resumeMusic();
    void setMusicActive(bool on);
    void pauseMusic();
    void stopMusic(bool fade);
    void changeVolumeDuringMap();
    void changeToDefaultVolume();
    bool isMenuMusicPlayed() const { return musicClip_ == musicMenuClip && musicClip_ != engine::kNoClip; }
    bool isMapMusicPlayed() const { return musicClip_ == musicMapClip && musicClip_ != engine::kNoClip; }
    bool isMusicActive() const { return musicActive; }

    // The music source: its clip, whether it plays, and its volume (0..1).
    engine::AudioClipId musicClip() const { return musicClip_; }
    bool isMusicPlaying() const;
    float currentMusicVolume() const { return musicSourceVolume_; }
    engine::Audio& output() const;
    // The audio manifest of the shipped content.
    static std::string DefaultManifestPath();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Coroutine playLater(SOUND_ID id, float delay, float pitch);
    engine::SoundSourceId freeSource();
    void setMusicSourceVolume(float v);
    void playSource();
    void stopSource();
    bool isTitleScene() const;
    // One of the in-game tracks, drawn uniformly; the list must not be empty.
    engine::AudioClipId randomGameTrack();

    std::string manifestPath_;
    mutable std::unique_ptr<engine::Audio> ownAudio_;
    engine::AudioClipId musicClip_ = engine::kNoClip;
    bool musicLoop_ = true;
    bool musicPaused_ = false;
    float musicSourceVolume_ = defaultMusicVolume;
    bool registered_ = false;
    // The generator's state for the sound's own draws.
    engine::Random::State draws_{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x71374491u};
};

#define TERRAMUND_SOUND_ENUM_ENTRY(name, init) std::pair<std::string_view, E>{#name, E::name},
template <>
struct EnumNameTable<SoundManager::SOUND_ID> {
    using E = SoundManager::SOUND_ID;
    static constexpr std::pair<std::string_view, E> members[] = {TERRAMUND_SOUND_ID(TERRAMUND_SOUND_ENUM_ENTRY)};
};
template <>
struct EnumNameTable<SoundManager::FADE_MODE> {
    using E = SoundManager::FADE_MODE;
    static constexpr std::pair<std::string_view, E> members[] = {TERRAMUND_FADE_MODE(TERRAMUND_SOUND_ENUM_ENTRY)};
};
#undef TERRAMUND_SOUND_ENUM_ENTRY
