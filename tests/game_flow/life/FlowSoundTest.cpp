// The game flow's music and clicks: a game's start music, the day's chance of a new track, the arrival music of
// a ship that lands with no planet view, and the click of the controller's scene controls.
#include <functional>

#include "engine/Random.h"
#include "tests/game_flow/life/FlowFixture.h"
#include "tests/support/SoundRecorder.h"
#include "world/StarshipStructure.h"
#include "world/ViewServices.h"

using lifetest::FlowTest;
using SOUND_ID = SoundManager::SOUND_ID;

namespace {

// Counts the landings it is handed and plays nothing, so any music recorded beside it would have
// to come from the controller.
struct LandingView : PlanetViewService {
    int landings = 0;
    void LandAShip(StarshipStructure*, int32_t) override { ++landings; }
};

// Compares the four words of the generator's state. Equal states yield the same numbers from then
// on, which lets a test prove that a call drew exactly as many numbers as expected.
bool same(const engine::Random::State& a, const engine::Random::State& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

class FlowSoundTest : public FlowTest {
protected:
    // Held by pointer so that a test can drop it halfway and go on with no sound manager.
    std::unique_ptr<soundtest::SoundRecorder> sound;
    ScenarioManager choices;

    void SetUp() override {
        FlowTest::SetUp();
        sound = std::make_unique<soundtest::SoundRecorder>();
        ScenarioManager::Instance = &choices;
    }
    // A test's LandingView is a local of its body and is already gone here, so the view pointer is
    // cleared before the base class destroys the application. The recorder goes last, after the
    // objects that may still use its sound manager.
    void TearDown() override {
        if (ScenarioManager::Instance == &choices) ScenarioManager::Instance = nullptr;
        PlanetViewService::Instance = nullptr;
        FlowTest::TearDown();
        sound.reset();
    }
    // Leaves the starting ship waiting in the controller, not yet landed: the caller still has to
    // call LandStartingShipIfNeeded. The species is set before InitFirstPlanet because that call
    // reads it, and slot 5 lies within the planet's 24 slots.
    Planet* firstPlanet() {
        Planet* first = barePlanet(24);
        first->isFirstPlanet = true;
        game->addAColonizedPlanet(first);
        game->starshipSlotIndex = 5;
        choices.firstCivType = Constants::CIV_TYPES::BEAR;
        manager->InitFirstPlanet(first);
        return first;
    }
};

// The fixture's own controller started before the recorder existed, so a second one is added here.
// The record is cleared after the title music, and the single entry left is the track started by
// the new controller's first frame.
TEST_F(FlowSoundTest, TheGameSceneStartsAnInGameTrackInPlaceOfTheTitleMusic) {
    sound->manager->playMenuMusic();
    sound->clear();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    frames(1);
    const auto music = sound->music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(sound->isInGameTrack(music[0].clip));
    EXPECT_FALSE(music[0].loop);
    EXPECT_FALSE(sound->manager->isMenuMusicPlayed());
}

// Foretells each day's draw by making it first and then rewinding the generator, so the controller
// draws the same number. The state afterwards must match too, which shows that the day took one
// number and no more.
TEST_F(FlowSoundTest, EachDayHasOneChanceInNineOfANewTrackWhenNonePlays) {
    // The fixed seed gives the same hundred days in each run. About eleven zeros are to be
    // expected at one in nine, so the final check for at least one does not hang on luck.
    engine::Random::InitState(2024);
    int zeros = 0;
    for (int day = 0; day < 100; ++day) {
        // The end of the day draws exactly one number here (no asteroids, no factions), sound or no sound.
        const engine::Random::State before = engine::Random::state();
        const bool zero = engine::Random::Range(0, 9) == 0;
        const engine::Random::State after = engine::Random::state();
        engine::Random::setState(before);
        zeros += zero;
        // The music of an earlier day must be stopped first, since a playing track would suppress
        // the new one even on a zero.
        sound->manager->stopMusic(false);
        sound->clear();
        manager->UpdateSimulation();
        EXPECT_TRUE(same(engine::Random::state(), after)) << "day " << day;
        const auto music = sound->music();
        ASSERT_EQ(music.size(), zero ? 1u : 0u) << "day " << day;
        if (zero) {
            EXPECT_TRUE(sound->isInGameTrack(music[0].clip));
            EXPECT_FALSE(music[0].loop);
        }
    }
    EXPECT_GT(zeros, 0);

    // A track that plays is left alone, whatever the draw; without a sound manager the draw is made all the same.
    sound->manager->playMapMusic();
    for (int day = 0; day < 30; ++day) manager->UpdateSimulation();
    EXPECT_TRUE(sound->manager->isMapMusicPlayed());
    EXPECT_TRUE(sound->manager->isMusicPlaying());
    sound.reset();
    const engine::Random::State before = engine::Random::state();
    engine::Random::Range(0, 9);
    const engine::Random::State after = engine::Random::state();
    engine::Random::setState(before);
    manager->UpdateSimulation();
    EXPECT_TRUE(same(engine::Random::state(), after));
}

// The record is cleared between preparing the ship and landing it, so the one entry belongs to the
// touchdown.
TEST_F(FlowSoundTest, AShipThatTouchesDownWithNoViewBringsTheArrivalMusic) {
    Planet* first = firstPlanet();
    sound->clear();
    ASSERT_TRUE(manager->LandStartingShipIfNeeded(first));
    const auto music = sound->music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, sound->manager->musicArrival);
    EXPECT_FALSE(music[0].loop);
}

TEST_F(FlowSoundTest, APlanetViewPlaysTheArrivalMusicOfItsOwnLanding) {
    LandingView view;
    PlanetViewService::Instance = &view;
    Planet* first = firstPlanet();
    sound->clear();
    ASSERT_TRUE(manager->LandStartingShipIfNeeded(first));
    EXPECT_EQ(view.landings, 1);
    EXPECT_TRUE(sound->music().empty());
}

TEST_F(FlowSoundTest, TheSceneControlsClickOnlyWhileTheControllerIsActive) {
    const struct Case {
        const char* name;
        std::function<void()> control;
    } cases[] = {
        {"ship removal", [&] { manager->setneedDestroyrocket(true); }},
        {"ascension mode", [&] { manager->setAscensionMode(true); }},
    };
    for (const Case& c : cases) {
        // The previous case left the object inactive, so it is switched on again before the click
        // is expected.
        manager->gameObject()->SetActive(true);
        sound->clear();
        c.control();
        EXPECT_EQ(sound->effects(), std::vector<SOUND_ID>{SOUND_ID::CLICK}) << c.name;
        manager->gameObject()->SetActive(false);
        sound->clear();
        c.control();
        EXPECT_TRUE(sound->effects().empty()) << c.name;
    }
    // The last call for each control was made while inactive, so a silent call leaves its flag
    // set.
    EXPECT_TRUE(choices.mustDestroyFirstShip);
    EXPECT_TRUE(game->scalingAscension);
}
