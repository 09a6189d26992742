// The page sound of a lost colony: heard when the planet on screen is lost while the player does nothing else.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/HeadlessBackend.h"
#include "tests/support/SoundRecorder.h"
#include "tests/world/WorldFixture.h"
#include "world/Planet.h"
#include "world/ViewServices.h"

namespace {

using SOUND_ID = SoundManager::SOUND_ID;
using State = ControlStates::CONTROL_STATE;

// Stands in for the planet view, always active, with the planet on screen chosen by the test.
class ShownPlanet : public PlanetViewService {
public:
    Planet* planet = nullptr;
    bool isActive() const override { return true; }
    Planet* myPlanet() const override { return planet; }
};

// Lets a test set the control state that the game sees, and counts the zooms out to the solar
// system.
class StateFlow : public RecordingFlow {
public:
    State state = State::NORMAL;
    int zooms = 0;
    State controlState() const override { return state; }
    void ZoomAtSolarSystem() override { ++zooms; }
};

class GameInfoSoundTest : public ::testing::Test {
protected:
    StateFlow flow;
    ShownPlanet view;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<soundtest::SoundRecorder> sound;

    void SetUp() override {
        PlayerInfo::setInstance(nullptr);
        FlowServices::Set(&flow);
        // The application comes before the recorder, whose constructor adds the manager's object
        // to the scene.
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>());
        sound = std::make_unique<soundtest::SoundRecorder>();
    }
    void TearDown() override {
        PlanetViewService::Instance = nullptr;
        // The application goes first, while the recorder still owns the audio that the manager
        // plays through.
        app.reset();
        sound.reset();
        FlowServices::Set(nullptr);
        DeferredFree::Flush();
        PlayerInfo::setInstance(nullptr);
    }
};

// The page turns only when both conditions hold: the lost planet is the one on screen and the
// state is NORMAL. Each other case breaks one of them.
TEST_F(GameInfoSoundTest, LosingTheShownPlanetTurnsThePageOnlyInTheNormalState) {
    const struct Case {
        const char* name;
        bool shown;
        State state;
        bool heard;
    } cases[] = {
        {"shown, normal", true, State::NORMAL, true},
        {"shown, in a popup", true, State::DURING_POPUP, false},
        {"shown, dragging an inhabitant", true, State::DRAG_CIV, false},
        {"another planet shown", false, State::NORMAL, false},
    };
    for (const Case& c : cases) {
        // A new game and new planets for each case, so that no colony or loss carries over.
        GameInfo game;
        Planet lost, kept;
        game.addAColonizedPlanet(&kept);
        game.addAColonizedPlanet(&lost);
        view.planet = c.shown ? &lost : &kept;
        PlanetViewService::Instance = &view;
        flow.state = c.state;
        flow.zooms = 0;
        // Drops whatever colonising may have played, so that only the loss is heard.
        sound->clear();
        game.RemoveAColonizedPlanet(&lost);
        const std::vector<float> pitches = sound->pitches(SOUND_ID::CHANGE_PAGE);
        ASSERT_EQ(pitches.size(), c.heard ? 1u : 0u) << c.name;
        // The zoom goes with the sound: both happen or neither does.
        EXPECT_EQ(flow.zooms, c.heard ? 1 : 0) << c.name;
        // The page sound's pitch rises by sixteenths from 1 to 1.5.
        for (float p : pitches) {
            EXPECT_GE(p, 1.0f) << c.name;
            EXPECT_LE(p, 1.5f) << c.name;
            // Multiplying by 16 is exact in binary floating point, so only whole sixteenths
            // survive the cast: 1.3125 gives 21 and passes, while 1.3 gives about 20.8, is cut to
            // 20 and fails.
            EXPECT_EQ(p * 16.0f, static_cast<float>(static_cast<int>(p * 16.0f))) << c.name;
        }
        // A planet that is no longer colonised is left alone.
        sound->clear();
        // The view and the state are unchanged, so in the first case only the planet's lost colony
        // status keeps this silent.
        game.RemoveAColonizedPlanet(&lost);
        EXPECT_TRUE(sound->effects().empty()) << c.name;
    }
}

} // namespace
