/*
 * Drives the game clock through a headless application and checks when the manager adds a tick to
 * the game state and when ticks add up to a day. The fixture sets the day length before the
 * manager starts, since the period is taken from it then. Tests mostly set a time or state by
 * hand, run a counted number of frames and read the game state back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Time.h"
#include "game_flow/ControleManager.h"
#include "game_flow/GameManager.h"
#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/PlayerInfo.h"
#include "world/Tuning.h"

namespace {
constexpr float kStep = 0.02f;
}

// A headless game scene: one frame is one fixed step of 0.02 s at time scale 1.
class ClockTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<GameInfo> game;
    GameManager* manager = nullptr;

    void SetUp() override {
        PlayerInfo::setInstance(nullptr);
        Tuning::PLANET_DEFAULT_TIME_PERIOD = 20;
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(kStep));
        engine::Time::setFixedDeltaTime(kStep);
        game = std::make_unique<GameInfo>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // A frame of zero length starts the manager without using up any of the six steps to the
        // first tick; PLAY is set after it, so startup cannot replace it.
        app->RunFrame(0.0f);
        manager->gameState = GameManager::GAME_STATE::PLAY;
    }
    void TearDown() override {
        // The application goes first, so the manager is gone before the game state it ticks.
        app.reset();
        game.reset();
        DeferredFree::Flush();
        FlowServices::Set(nullptr);
        Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
    }
    void frames(int n) { app->RunFrames(n, kStep); }
};

TEST_F(ClockTest, SetUpTakesTheDayLengthAndBecomesTheInstance) {
    EXPECT_EQ(GameManager::Instance, manager);
    EXPECT_EQ(manager->PeriodTime(), 200);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Five steps make 0.1 s and give no tick; the sixth, at 0.12 s, does, and the next tick again
// takes six.
TEST_F(ClockTest, ATickComesEverySixthFixedStep) {
    frames(5);
    EXPECT_EQ(game->time, 0u);
    frames(1);
    EXPECT_EQ(game->time, 1u);
    frames(6);
    EXPECT_EQ(game->time, 2u);
}

TEST_F(ClockTest, TheGateRefusesTicksOutsidePlayButStillEmptiesTheAccumulator) {
    struct Case {
        GameManager::GAME_STATE state;
        bool ticks;
    } cases[] = {{GameManager::GAME_STATE::PAUSE, false},
                 {GameManager::GAME_STATE::MENU, false},
                 {GameManager::GAME_STATE::GAMEOVER, false},
                 {GameManager::GAME_STATE::FAST_FORWARD, true},
                 {GameManager::GAME_STATE::PLAY, true}};
    for (const Case& c : cases) {
        game->time = 0;
        manager->timeIncrease = 0.0f;
        manager->gameState = c.state;
        frames(6);
        EXPECT_EQ(game->time, c.ticks ? 1u : 0u) << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(manager->timeIncrease, 0.0f);
    }
}

TEST_F(ClockTest, APopupOrTheEncyclopediaStopsTheClockWithoutCatchingUp) {
    ControleManager controls;
    controls.Start();
    for (auto state : {ControleManager::CONTROL_STATE::DURING_POPUP, ControleManager::CONTROL_STATE::ENCYCLOPEDIA}) {
        game->time = 10;
        controls.controlState = state;
        // Sixty frames would be ten ticks, yet the next six give just one, 10 to 11: blocked time
        // is dropped.
        frames(60);
        EXPECT_EQ(game->time, 10u);
        controls.controlState = ControleManager::CONTROL_STATE::NORMAL;
        frames(6);
        EXPECT_EQ(game->time, 11u);
    }
}

TEST_F(ClockTest, TheDayBoundaryAt200) {
    game->time = 199;
    manager->timeIncrease = 0.0f;
    frames(6);
    EXPECT_EQ(game->time, 200u);
    EXPECT_EQ(game->nbDaysElapsed, 1);
    frames(6 * 199);
    EXPECT_EQ(game->nbDaysElapsed, 1);
    frames(6);
    EXPECT_EQ(game->time, 400u);
    EXPECT_EQ(game->nbDaysElapsed, 2);
}

// At 450 with no day counted, two are due (450 / 200), but a tick adds at most one: 451 gives day
// 1, 452 day 2, and the third waits for 600.
TEST_F(ClockTest, DaysCatchUpOneATickFrom450) {
    game->time = 450;
    frames(6);
    EXPECT_EQ(game->nbDaysElapsed, 1);
    frames(6);
    EXPECT_EQ(game->nbDaysElapsed, 2);
    frames(6 * 147);
    EXPECT_EQ(game->time, 599u);
    EXPECT_EQ(game->nbDaysElapsed, 2);
    frames(6);
    EXPECT_EQ(game->nbDaysElapsed, 3);
}

TEST_F(ClockTest, TheClockWrapsAtTheTopOfItsRange) {
    game->time = 4294967295u;
    // This is 4294967295 / 200 rounded down, so no day is owed when the time wraps.
    game->nbDaysElapsed = 21474836;
    frames(6);
    EXPECT_EQ(game->time, 0u);
}

TEST_F(ClockTest, NoDayLengthMeansNoDayBoundary) {
    manager->periodTime = 0;
    game->time = 1000;
    frames(6);
    EXPECT_EQ(game->time, 1001u);
    EXPECT_EQ(game->nbDaysElapsed, 0);
}

TEST_F(ClockTest, NoGameStateMeansNoTick) {
    game.reset();
    frames(6);
    EXPECT_EQ(manager->getGameTime(), 0u);
}

// 1200 / 6 = 200 ticks, one period: 24 s of stepped time for a day length of 20.
TEST_F(ClockTest, TwelveHundredFixedStepsMakeOneDay) {
    frames(1200);
    EXPECT_EQ(game->time, 200u);
    EXPECT_EQ(game->nbDaysElapsed, 1);
}
