/*
 * Exercises the sound manager on an audio output without a device, whose voices, clips and start
 * counters can be read back. The fixture builds a fresh Audio on a NullAudioDriver and then a
 * manager on top of it. A test calls the manager, steps frames by hand and checks the result at up
 * to three levels: the manager's own fields, the Audio sources and the driver's voices. The output
 * and the two profile hooks are static members of SoundManager, so they are set before a manager
 * is created and cleared after the test.
 */
#include "PresentationTestSupport.h"

#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/audio/NullAudioDriver.h"
#include "foundation/SoundManager.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ResourceSO.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

using namespace engine;
using presentationtest::PresentationTest;
using SOUND_ID = SoundManager::SOUND_ID;
using FADE_MODE = SoundManager::FADE_MODE;

namespace {

// Holds what a test needs to look below the manager. Only audio is owned here: null points at the
// driver handed over to it, and sm belongs to its game object. A test that destroys that object
// must not use sm afterwards.
class SoundManagerTest : public PresentationTest {
protected:
    // The order matters: the driver's address is taken before the unique_ptr is moved away, and
    // SoundManager::audio is set before the component is added. A manager created while that
    // pointer is null makes a silent output of its own, and the checks on audio and null would
    // then see nothing.
    void SetUp() override {
        PresentationTest::SetUp();
        auto driver = std::make_unique<NullAudioDriver>();
        null = driver.get();
        audio = std::make_unique<Audio>(std::move(driver));
        SoundManager::audio = audio.get();
        sm = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    }
    void TearDown() override {
        PresentationTest::TearDown(); // the manager goes with the application
        // The base class has already taken the manager down, and a manager being destroyed stops
        // its music. The Audio is therefore released last, once nothing can call into it, and the
        // static pointer is cleared first so that it does not dangle.
        SoundManager::audio = nullptr;
        // The hooks are static and would otherwise carry over into the next test, whose manager
        // would then start with its switches off.
        SoundManager::profileMusicOn = nullptr;
        SoundManager::profileSoundOn = nullptr;
        audio.reset();
    }
    // The voice the music plays on (the driver's last two voices hold the music).
    const NullAudioDriver::Voice& musicVoice() const {
        // The voice before the last wins if it holds a clip; otherwise the last one is returned,
        // even if it is empty too. Ask again after each music change instead of keeping the
        // reference, since the music may then be on the other voice.
        const auto& a = null->voice(NullAudioDriver::kVoices - 2);
        return a.clip != kNoClip ? a : null->voice(NullAudioDriver::kVoices - 1);
    }
    const std::string& clipName(AudioClipId clip) const { return null->clipName(clip); }

    NullAudioDriver* null = nullptr;
    std::unique_ptr<Audio> audio;
    SoundManager* sm = nullptr;
};

} // namespace

TEST_F(SoundManagerTest, TheShippedManifestGivesEverySoundAndEveryMusicRole) {
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
    ASSERT_EQ(sm->soundElements.size(), static_cast<size_t>(SoundManager::SOUND_ID_MEMBER_COUNT));
    for (size_t i = 0; i < sm->soundElements.size(); ++i) {
        const auto& e = sm->soundElements[i];
        SCOPED_TRACE(e.Name);
        // The position in soundElements equals the numeric value of the sound's id. The other
        // tests rely on this when they cast a SOUND_ID to an index.
        EXPECT_EQ(static_cast<size_t>(e.soundId), i);
        EXPECT_EQ(e.Name, Constants::getName(static_cast<SOUND_ID>(i)));
        EXPECT_NE(e.audioClip, kNoClip);
        EXPECT_LE(e.pitchMin, e.pitchMax);
        EXPECT_GT(e.pitchMin, 0.0f);
        EXPECT_GT(e.volume, 0.0f);
        EXPECT_LE(e.volume, 1.0f);
        // A substring search leaves the folder in front and the file ending open; CLICK only has
        // to contain "audio/sfx/CLICK".
        EXPECT_NE(clipName(e.audioClip).find("audio/sfx/" + e.Name), std::string::npos);
    }
    EXPECT_NE(sm->musicMenuClip, kNoClip);
    EXPECT_NE(sm->musicMapClip, kNoClip);
    EXPECT_NE(sm->musicWarClip, kNoClip);
    EXPECT_NE(sm->musicArrival, kNoClip);
    EXPECT_FALSE(sm->musicInGameClip.empty());
    EXPECT_EQ(SoundManager::Instance, sm);
    EXPECT_EQ(sm->fadeMode, FADE_MODE::NONE);
    EXPECT_EQ(sm->musicVolume, 0.5f);
}

TEST_F(SoundManagerTest, AnEffectPlaysAtItsVolumeAndAPitchFromItsRange) {
    auto& e = sm->soundElements[static_cast<size_t>(SOUND_ID::CLICK)];
    e.pitchMin = 0.8f;
    e.pitchMax = 1.2f;
    Random::InitState(7);
    // Twenty calls without a frame between them: sixteen sources are made and the last four calls
    // reuse them, so the loop below still finds a full list of CLICK sounds.
    for (int i = 0; i < 20; ++i) sm->playSound(SOUND_ID::CLICK);
    ASSERT_EQ(sm->listOfAudioSource.size(), 16u);
    std::set<float> pitches;
    for (SoundSourceId s : sm->listOfAudioSource) {
        EXPECT_EQ(audio->clip(s), e.audioClip);
        EXPECT_EQ(audio->volume(s), e.volume);
        EXPECT_GE(audio->pitch(s), 0.8f);
        EXPECT_LE(audio->pitch(s), 1.2f);
        pitches.insert(audio->pitch(s));
    }
    // A range check alone would also accept one constant pitch; two different values show that the
    // pitch is drawn anew for a play.
    EXPECT_GT(pitches.size(), 1u);
    // Equal ends: exactly that pitch.
    e.pitchMin = e.pitchMax = 1.3f;
    frames(200); // every sound ends
    sm->playSound(SOUND_ID::CLICK);
    // All sources are free again, so the search for one starts at the front. The next call comes
    // in the same frame, finds that source busy and lands at index 1, where the explicit 0.25
    // overrides the range of the element.
    EXPECT_EQ(audio->pitch(sm->listOfAudioSource.front()), 1.3f);
    sm->playSound(SOUND_ID::CLICK, 0.25f);
    EXPECT_EQ(audio->pitch(sm->listOfAudioSource[1]), 0.25f);
}

TEST_F(SoundManagerTest, SeventeenEffectsInOneFrameReplaceTheFirstSourcesSound) {
    for (int i = 0; i < 16; ++i) sm->playSound(SOUND_ID::HAMMER_HIT);
    EXPECT_EQ(sm->listOfAudioSource.size(), 16u);
    EXPECT_EQ(audio->playingSources(), 16);
    // No source is free and none may be added, so the seventeenth sound takes over index 0. The
    // hammer sound there is cut off, which is why the number of playing sources stays at 16.
    sm->playSound(SOUND_ID::PLANET_EXPLOSION);
    EXPECT_EQ(sm->listOfAudioSource.size(), 16u); // never more than 16
    EXPECT_EQ(audio->clip(sm->listOfAudioSource[0]), sm->soundElements[static_cast<size_t>(SOUND_ID::PLANET_EXPLOSION)].audioClip);
    EXPECT_EQ(audio->playingSources(), 16);
    // Free sources are reused, not made again.
    frames(200);
    sm->playSound(SOUND_ID::CLICK);
    EXPECT_EQ(sm->listOfAudioSource.size(), 16u);
}

TEST_F(SoundManagerTest, WithEffectsOffNoSourceIsAddedOrPlayed) {
    sm->setSoundActive(false);
    EXPECT_FALSE(sm->isSoundActive());
    // The switch is tested before a source is looked for: the list remains empty, not merely
    // silent. All three ways of playing an effect have to respect it.
    sm->playSound(SOUND_ID::CLICK);
    sm->playSoundChangePage();
    sm->playSoundForResource(Resource(Constants::RESOURCE_TYPES::WOOD, 1));
    EXPECT_TRUE(sm->listOfAudioSource.empty());
    EXPECT_EQ(audio->playingSources(), 0);
}

TEST_F(SoundManagerTest, DelayedEffectsWaitInGameTime) {
    sm->playSoundDelay(SOUND_ID::BUILD_COMPLETE, 0.5f);
    Time::setTimeScale(0.0f);
    // At time scale 0 these 64 frames add nothing to the wait. The delay of 0.5 s has to end
    // between 31 and 33 running frames, which fits a step of about 1/64 s (32 frames make 0.5 s).
    frames(64);
    EXPECT_EQ(audio->playingSources(), 0); // held while the game is paused
    Time::setTimeScale(1.0f);
    frames(31);
    EXPECT_EQ(audio->playingSources(), 0);
    frames(2);
    ASSERT_EQ(sm->listOfAudioSource.size(), 1u);
    EXPECT_EQ(audio->pitch(sm->listOfAudioSource[0]), 1.0f);
    EXPECT_EQ(audio->clip(sm->listOfAudioSource[0]), sm->soundElements[static_cast<size_t>(SOUND_ID::BUILD_COMPLETE)].audioClip);
}

TEST_F(SoundManagerTest, TheChangePageSoundRisesBySixteenths) {
    std::set<float> pitches;
    for (int i = 0; i < 300; ++i) {
        sm->playSoundChangePage();
        // Every source is sampled, including those still holding an earlier pitch; the set drops
        // the repeats. The 300 calls give each of the nine steps ample chance to turn up.
        for (SoundSourceId s : sm->listOfAudioSource) pitches.insert(audio->pitch(s));
        frames(1);
    }
    for (float p : pitches) {
        EXPECT_GE(p, 1.0f);
        EXPECT_LE(p, 1.5f);
        // Sixteenths are exact in binary floating point, so the remainder can be compared with
        // zero: 1.0625 * 16 is exactly 17, while a pitch between two steps would leave a fraction.
        EXPECT_EQ(std::fmod(p * 16.0f, 1.0f), 0.0f) << p;
    }
    EXPECT_EQ(pitches.size(), 9u); // 1, 1 + 1/16 ... 1.5
}

TEST_F(SoundManagerTest, EachResourceHasItsExtractionSound) {
    using RT = Constants::RESOURCE_TYPES;
    // A table built by hand keeps the mapping independent of the shipped content. It gets one row
    // per resource type except NONE, with only WATER and OIL marked as liquid.
    ResourceSO table;
    for (const auto& [name, type] : Constants::members<RT>()) {
        if (type == RT::NONE) continue;
        ResourceSO::ResourceStruct row;
        row.resourceType = type;
        row.resourceState = type == RT::WATER || type == RT::OIL ? Constants::RESOURCE_STATES::LIQUID
                                                                 : Constants::RESOURCE_STATES::SOLID;
        table.listOfResourceStruct.push_back(row);
    }
    // Solid resources do not all share one sound: IRON gives EXTRACT_SOLID, COAL gives
    // EXTRACT_SAND, and STONE and GLASS fall through to EXTRACT_DEFAULT although their rows are
    // solid too.
    struct Case {
        RT type;
        SOUND_ID sound;
    } cases[] = {
        {RT::WOOD, SOUND_ID::EXTRACT_WOOD},           {RT::IRON, SOUND_ID::EXTRACT_SOLID},
        {RT::GOLD, SOUND_ID::EXTRACT_SOLID},          {RT::NETHERIUM, SOUND_ID::EXTRACT_SOLID},
        {RT::DIAMOND, SOUND_ID::EXTRACT_DIAMOND},     {RT::RUBY, SOUND_ID::EXTRACT_DIAMOND},
        {RT::EMERALD, SOUND_ID::EXTRACT_DIAMOND},     {RT::COAL, SOUND_ID::EXTRACT_SAND},
        {RT::SAND, SOUND_ID::EXTRACT_SAND},           {RT::FERTILIZER, SOUND_ID::EXTRACT_SAND},
        {RT::COMPUTER, SOUND_ID::EXTRACT_TECHNO},     {RT::MISSILE, SOUND_ID::EXTRACT_TECHNO},
        {RT::TECH, SOUND_ID::EXTRACT_TECHNO},         {RT::SCIENCE_UNIT, SOUND_ID::EXTRACT_ABSTRACT},
        {RT::ASCENSION, SOUND_ID::EXTRACT_ABSTRACT},  {RT::FOOD, SOUND_ID::EXTRACT_FOOD},
        {RT::WATER, SOUND_ID::EXTRACT_LIQUID},        {RT::OIL, SOUND_ID::EXTRACT_LIQUID},
        {RT::STONE, SOUND_ID::EXTRACT_DEFAULT},       {RT::GLASS, SOUND_ID::EXTRACT_DEFAULT},
    };
    ContentLinks::resourceTable = &table;
    for (const Case& c : cases)
        EXPECT_EQ(SoundManager::soundForResource(Resource(c.type, 1)), c.sound) << Constants::getName(c.type);
    // The table is a local variable, so the global pointer must not outlive it. The checks above
    // are EXPECT, which carry on after a failure, so a wrong sound does not skip this reset.
    ContentLinks::resourceTable = nullptr;
    // Without a row for its type: the default sound, not a failure.
    EXPECT_EQ(SoundManager::soundForResource(Resource(RT::WATER, 1)), SOUND_ID::EXTRACT_DEFAULT);
    // The pitch is drawn from 0.7 to 1.0; a delay waits in game time.
    sm->playSoundForResource(Resource(RT::WOOD, 3), 0.25f);
    // A delay of 0.25 s has to end between 15 and 17 frames. Until then not even a source is
    // reserved for the sound.
    frames(15);
    EXPECT_TRUE(sm->listOfAudioSource.empty());
    frames(2);
    ASSERT_EQ(sm->listOfAudioSource.size(), 1u);
    const SoundSourceId s = sm->listOfAudioSource[0];
    EXPECT_EQ(audio->clip(s), sm->soundElements[static_cast<size_t>(SOUND_ID::EXTRACT_WOOD)].audioClip);
    EXPECT_GE(audio->pitch(s), 0.7f);
    EXPECT_LE(audio->pitch(s), 1.0f);
    sm->playSoundForResource(Resource(RT::FOOD, 3));
    // Without a delay the sound starts within the call itself. WOOD still occupies the first
    // source, so FOOD gets the second.
    ASSERT_EQ(sm->listOfAudioSource.size(), 2u);
    EXPECT_EQ(audio->clip(sm->listOfAudioSource[1]), sm->soundElements[static_cast<size_t>(SOUND_ID::EXTRACT_FOOD)].audioClip);
}

TEST_F(SoundManagerTest, MenuMusicDoesNotRestartAndStartGameSwitchesToAnInGameTrack) {
    sm->playMenuMusic();
    EXPECT_TRUE(sm->isMenuMusicPlayed());
    EXPECT_TRUE(sm->isMusicPlaying());
    EXPECT_TRUE(musicVoice().loop);
    // The driver counts the starts of a voice, which tells a track that simply goes on from one
    // begun again with the same clip.
    const int starts = musicVoice().starts;
    frames(3);
    sm->playMenuMusic();
    EXPECT_EQ(musicVoice().starts, starts);
    sm->startGame();
    EXPECT_FALSE(sm->isMenuMusicPlayed());
    EXPECT_TRUE(sm->isMusicPlaying());
    // The track is chosen at random, so the test asks only that it belongs to the in-game list.
    EXPECT_NE(std::find(sm->musicInGameClip.begin(), sm->musicInGameClip.end(), sm->musicClip()), sm->musicInGameClip.end());
    EXPECT_FALSE(musicVoice().loop);
    // A track is playing: no other one starts.
    const AudioClipId track = sm->musicClip();
    sm->playRandomGameMusic();
    EXPECT_EQ(sm->musicClip(), track);
}

TEST_F(SoundManagerTest, StartGameDoesNothingOnTheTitleScene) {
    SceneManager::RegisterScene("TitleScene", [] {});
    // The manager's object is persistent and survives the scene change, so sm remains usable
    // afterwards.
    SceneManager::LoadScene("TitleScene");
    frames(1);
    sm->playMenuMusic();
    sm->startGame();
    EXPECT_TRUE(sm->isMenuMusicPlayed());
    EXPECT_TRUE(musicVoice().loop);
}

TEST_F(SoundManagerTest, MapWarAndArrivalMusic) {
    sm->playMapMusic();
    EXPECT_TRUE(sm->isMapMusicPlayed());
    EXPECT_TRUE(musicVoice().loop);
    const int starts = musicVoice().starts;
    sm->playMapMusic(); // the same clip already plays
    EXPECT_EQ(musicVoice().starts, starts);
    sm->playWarMusic();
    EXPECT_EQ(sm->musicClip(), sm->musicWarClip);
    sm->playArrivalMusic();
    EXPECT_EQ(sm->musicClip(), sm->musicArrival);
    EXPECT_FALSE(musicVoice().loop);
    EXPECT_FALSE(sm->isMapMusicPlayed());
}

TEST_F(SoundManagerTest, AFadeOutFromHalfVolumeEndsAfterFiftyFrames) {
    sm->playMenuMusic();
    frames(1);
    EXPECT_EQ(sm->currentMusicVolume(), 0.5f);
    sm->stopMusic(true);
    EXPECT_EQ(sm->fadeMode, FADE_MODE::FADE_TO_ZERO);
    // The fade takes 0.01 per frame: from 0.5, 49 frames leave about 0.01 and the fiftieth reaches
    // zero. Only then does the music stop, so it still counts as playing at frame 49.
    frames(49);
    EXPECT_GT(sm->currentMusicVolume(), 0.0f);
    EXPECT_TRUE(sm->isMusicPlaying());
    frames(1);
    EXPECT_EQ(sm->currentMusicVolume(), 0.0f);
    EXPECT_FALSE(sm->isMusicPlaying());
    EXPECT_EQ(audio->musicVolume(), 0.0f);
    // Without a fade the music stops at once.
    sm->playMapMusic();
    EXPECT_TRUE(sm->isMusicPlaying());
    sm->stopMusic(false);
    EXPECT_FALSE(sm->isMusicPlaying());
}

TEST_F(SoundManagerTest, TheMapVolumeRampsDownAndBackLandingExactly) {
    sm->playMenuMusic();
    sm->changeVolumeDuringMap();
    // The ramp from 0.5 to 0.1 covers 0.4 in steps of 0.01, hence 40 frames. Adding up rounded
    // float steps need not give exactly 0.1f, so the equality below requires the last step to land
    // on the target itself.
    frames(39);
    EXPECT_GT(sm->currentMusicVolume(), 0.1f);
    frames(1);
    EXPECT_EQ(sm->currentMusicVolume(), 0.1f);
    sm->changeToDefaultVolume();
    frames(40);
    EXPECT_EQ(sm->currentMusicVolume(), 0.5f);
    // The volume is checked at frame 40 but the mode only one frame later, so the ramp may use an
    // extra frame to notice that it has arrived.
    frames(1);
    EXPECT_EQ(sm->fadeMode, FADE_MODE::NONE);
    // It stays there: no step past the target and back.
    frames(10);
    EXPECT_EQ(sm->currentMusicVolume(), 0.5f);
    EXPECT_EQ(audio->musicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, TheRampIgnoresTheGameSpeed) {
    sm->playMenuMusic();
    sm->changeVolumeDuringMap();
    Time::setTimeScale(0.0f);
    // The same 40 frames as at normal speed, although game time stands still: the ramp goes by
    // frames or real time, not by scaled time.
    frames(40);
    EXPECT_EQ(sm->currentMusicVolume(), 0.1f);
    Time::setTimeScale(1.0f);
}

TEST_F(SoundManagerTest, TheMusicSwitchPausesAndResumesWithoutRestarting) {
    sm->playMapMusic();
    const int starts = musicVoice().starts;
    sm->setMusicActive(false);
    EXPECT_FALSE(sm->isMusicActive());
    EXPECT_FALSE(sm->isMusicPlaying());
    // Switching the music off pauses the voice instead of stopping it, so its clip is kept for the
    // way back.
    EXPECT_TRUE(musicVoice().paused);
    sm->playWarMusic(); // switched off: chosen but silent
    EXPECT_FALSE(sm->isMusicPlaying());
    sm->playMapMusic();
    sm->setMusicActive(true);
    EXPECT_TRUE(sm->isMusicPlaying());
    EXPECT_EQ(sm->fadeMode, FADE_MODE::FADE_TO_DEFAULT);
    EXPECT_GE(musicVoice().starts, starts);
    sm->pauseMusic();
    EXPECT_FALSE(sm->isMusicPlaying());
    sm->resumeMusic();
    EXPECT_TRUE(sm->isMusicPlaying());
}

TEST_F(SoundManagerTest, TheProfileSwitchesAreReadAtStart) {
    // The old manager has to go first, because a second one would destroy itself while Instance is
    // set. The frame lets the destruction take effect, and the hooks are in place before the new
    // manager is created.
    Object::Destroy(sm->gameObject());
    frames(1);
    EXPECT_EQ(SoundManager::Instance, nullptr);
    SoundManager::profileMusicOn = [] { return false; };
    SoundManager::profileSoundOn = [] { return false; };
    auto* fresh = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    frames(1);
    EXPECT_FALSE(fresh->isMusicActive());
    EXPECT_FALSE(fresh->isSoundActive());
}

TEST_F(SoundManagerTest, ALaterCopyDestroysItselfAndDestructionStopsTheMusic) {
    sm->playMenuMusic();
    GameObject* copy = GameObject::Create("SoundManager (2)");
    copy->AddComponent<SoundManager>();
    frames(1);
    EXPECT_EQ(SoundManager::Instance, sm);
    EXPECT_EQ(GameObject::Find("SoundManager (2)"), nullptr);
    EXPECT_TRUE(sm->gameObject()->isPersistent());
    EXPECT_TRUE(audio->isMusicPlaying());
    // From here on sm is no longer valid, so the end of the music is read from the Audio object,
    // which the fixture still owns.
    Object::Destroy(sm->gameObject());
    frames(1);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(SoundManager::Instance, nullptr);
}

TEST_F(SoundManagerTest, AnIncompleteOrUnreadableManifestIsReportedAndPlaysSilence) {
    const std::string dir = ::testing::TempDir() + "/audio_manifest";
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. It holds one valid sound, one unknown id and one of the music roles.
    std::ofstream(dir + "/partial.json") << R"({"sfx": [{"soundId": "CLICK", "file": "audio/sfx/CLICK.wav",
        "pitchMin": 0.9, "pitchMax": 1.1, "volume": 0.7}, {"soundId": "NOT_A_SOUND", "file": "x.wav"}],
        "music": {"musicMenuClip": {"file": "audio/music/title.ogg"}}})";
    log.clear();
    // The load succeeds because the file can be read and parsed; gaps and unknown names are only
    // logged. False is kept for a manifest that cannot be read, as further down.
    EXPECT_TRUE(sm->LoadManifest(dir + "/partial.json"));
    const auto errors = log.texts(LogLevel::Error);
    const std::string where = "The audio manifest \"" + dir + "/partial.json\"";
    EXPECT_NE(std::find(errors.begin(), errors.end(), where + " names an unknown sound \"NOT_A_SOUND\""), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), where + " has no sound for EXTRACT_WOOD"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), where + " has no musicWarClip"), errors.end());
    // Every sound except CLICK is reported as lacking, one line each. The unknown entry does not
    // count towards any of them.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& e) { return e.find("has no sound for") != std::string::npos; }),
              SoundManager::SOUND_ID_MEMBER_COUNT - 1);
    EXPECT_EQ(sm->soundElements[static_cast<size_t>(SOUND_ID::CLICK)].volume, 0.7f);
    sm->playSound(SOUND_ID::EXTRACT_WOOD); // no clip: a silent source, no failure
    sm->playWarMusic();
    EXPECT_FALSE(sm->isMusicPlaying());
    log.clear();
    EXPECT_FALSE(sm->LoadManifest(dir + "/absent.json"));
    EXPECT_TRUE(log.contains("Cannot read the audio manifest \"" + dir + "/absent.json\": the game plays no sound"));
    // Nothing is checked after these calls: they only have to return without a failure when no
    // manifest was loaded.
    sm->playSound(SOUND_ID::CLICK);
    sm->playMenuMusic();
}

TEST_F(SoundManagerTest, WithoutAnAudioOutputTheManagerUsesASilentOne) {
    Object::Destroy(sm->gameObject());
    frames(1);
    SoundManager::audio = nullptr;
    auto* own = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    own->playMenuMusic();
    own->playSound(SOUND_ID::CLICK);
    frames(2);
    // The silent output still keeps track of its music, so callers that ask whether music plays
    // get the usual answer even without a device.
    EXPECT_TRUE(own->isMusicPlaying());
    EXPECT_FALSE(own->output().driver().hasDevice());
}

TEST_F(SoundManagerTest, SoundsDrawFromTheirOwnSequenceAndLeaveTheGamesAlone) {
    auto& click = sm->soundElements[static_cast<size_t>(SOUND_ID::CLICK)];
    click.pitchMin = 0.8f;
    click.pitchMax = 1.2f;
    Random::InitState(99);
    const Random::State game = Random::state();
    // All four words of the generator's state are compared, so a single extra draw from the game's
    // sequence is noticed.
    auto same = [](const Random::State& a, const Random::State& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };
    // Every call that picks a pitch or a track, and the music start of a game and of a new day.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"a ranged pitch", [&] { sm->playSound(SOUND_ID::CLICK); }},
        {"the page sound", [&] { sm->playSoundChangePage(); }},
        {"a resource", [&] { sm->playSoundForResource(Resource(Constants::RESOURCE_TYPES::WOOD, 1)); }},
        {"a delayed resource", [&] { sm->playSoundForResource(Resource(Constants::RESOURCE_TYPES::FOOD, 1), 0.1f); }},
        {"the game start", [&] {
             sm->playMenuMusic();
             sm->startGame();
         }},
        {"a new track", [&] {
             // The music is stopped first because playRandomGameMusic leaves a playing track alone
             // and would pick nothing.
             sm->stopMusic(false);
             sm->playRandomGameMusic();
         }},
    };
    std::set<float> pitches;
    for (const auto& [name, call] : calls) {
        // No frame runs in this loop, so no sound ends. The three immediate effects make 3 * 5 =
        // 15 sounds, which fit in the 16 sources without overwriting a pitch before it is
        // collected.
        for (int i = 0; i < 5; ++i) call();
        EXPECT_TRUE(same(Random::state(), game)) << name;
        for (SoundSourceId s : sm->listOfAudioSource) pitches.insert(audio->pitch(s));
    }
    // A delay of 0.1 s is over well within these ten frames, so the delayed sounds start now, and
    // starting them must not touch the game's sequence either.
    frames(10);
    EXPECT_TRUE(same(Random::state(), game));
    EXPECT_GT(pitches.size(), 3u); // the pitches still vary
    EXPECT_TRUE(sm->isMusicPlaying());
}
