/*
 * Plays a game to its end on the headless fixture and checks what the player is told, shown and
 * left with. A win or a loss first posts an event through the bridge while the game runs on. The
 * matching display call then stops the clock, hands score, days and rank to the HUD double,
 * updates the profile and writes the save slot. Later tests cover continuing, leaving for the
 * title scene, and the completed and rank S counts behind the achievements. The announcing call
 * has to come before the display call wherever a won day is expected, because the day is noted on
 * announcement.
 */
#include "tests/game_flow/flow/FlowFakes.h"

#include "engine/SceneManager.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"

using flowtest::FlowTest;
using GS = GameManager::GAME_STATE;
using E = EventFeed::EVENT_TYPE;
using V = Constants::VICTORY_OPTION;
using SN = Constants::SCENARIO_NAME;
using Rank = Constants::RANK;

// Starts from a running mission with base 100, best score 1234, three inhabitants and one
// colonised planet. Tests change single values from there, such as nbCiv set to 0 for a lost game.
class EndTest : public FlowTest {
protected:
    // Shared with the game, so a test can change the mode after SetUp and the flow sees it without
    // the scenario being set again.
    ScenarioPtr scenario = std::make_shared<Scenario>();
    Planet* home = nullptr;

    void SetUp() override {
        // Must run first: it creates the game and the manager that the lines below write to.
        FlowTest::SetUp();
        scenario->name = SN::MISSION_EXPLORER;
        scenario->modeType = false;
        scenario->rankTurnBase = 100;
        game->setCurrentVictoryScenario(scenario);
        game->playerFaction = Constants::CIV_TYPES::CHICKEN;
        game->bestScoreOfThisGame = 1234;
        game->nbCiv = 3;
        home = addPlanet(2);
    }

    // The day has to be set before Victory, which copies it into dayObjectiveReached; the end
    // screen then shows that day.
    void winOn(int32_t day) {
        game->nbDaysElapsed = day;
        manager->Victory(V::COLONIZER);
    }
};

// With base 100 the ranks change at 60, 70, 80 and 100 days, and each limit belongs to the worse
// rank: 59 is still S, 60 is A, 99 is C and 100 is D.
TEST_F(EndTest, TheRankOfAWonMissionFollowsItsDays) {
    struct Case {
        int32_t day;
        Rank rank;
    } cases[] = {{1, Rank::S},  {40, Rank::S}, {59, Rank::S}, {60, Rank::A}, {69, Rank::A}, {70, Rank::B},
                 {75, Rank::B}, {79, Rank::B}, {80, Rank::C}, {99, Rank::C}, {100, Rank::D}, {140, Rank::D}};
    for (const Case& c : cases) {
        // Each pass must look like a game not yet ended. With endScreenShown left true, Victory
        // would ignore the next day, and without the clear the HUD would hold more than one end
        // screen.
        game->gameover = false;
        game->endScreenShown = false;
        game->dayObjectiveReached = -1;
        hud.endScreens.clear();
        winOn(c.day);
        manager->DisplayVictory(false);
        ASSERT_EQ(hud.endScreens.size(), 1u);
        EXPECT_EQ(hud.endScreens[0].days, c.day);
        EXPECT_EQ(hud.endScreens[0].rank, c.rank) << c.day;
    }
}

// Covers the two steps of a win. Victory only announces and notes the day, and DisplayVictory ends
// the game, so meeting the goal on day 40 and again on day 45 records 45.
TEST_F(EndTest, AVictoryIsAnnouncedThenTheEndScreenRecordsItAndSaves) {
    engine::LogCapture log;
    game->nbDaysElapsed = 40;
    // A slot other than the default 0 shows that the write goes to the slot in play.
    saves.slot = 1;
    manager->Victory(V::COLONIZER);
    ASSERT_EQ(bridge.count(E::EVENT_VICTORY), 1);
    const auto& posted = bridge.events.back();
    EXPECT_EQ(posted.planet, home);
    EXPECT_EQ(posted.civ, Constants::CIV_TYPES::CHICKEN);
    EXPECT_TRUE(posted.alert);
    EXPECT_EQ(posted.parameters, std::vector<std::string>{""});
    EXPECT_EQ(manager->victoryConditionReached, V::COLONIZER);
    EXPECT_EQ(game->dayObjectiveReached, 40);
    // The clock keeps running while the banner waits.
    EXPECT_EQ(manager->gameState, GS::PLAY);

    // Met again before the player acts: announced again, and the later day counts.
    winOn(45);
    EXPECT_EQ(bridge.count(E::EVENT_VICTORY), 2);
    manager->DisplayVictory(false);
    EXPECT_EQ(manager->gameState, GS::GAMEOVER);
    // The clock is stopped only by the end screen, not by the announcement.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_EQ(hud.endScreens.size(), 1u);
    EXPECT_EQ(hud.endScreens[0].score, 1234);
    EXPECT_EQ(hud.endScreens[0].days, 45);
    EXPECT_EQ(hud.endScreens[0].rank, Rank::S);
    EXPECT_EQ(hud.endScreens[0].option, V::COLONIZER);
    EXPECT_FALSE(hud.endScreens[0].allDead);
    EXPECT_TRUE(log.contains(" first one"));

    const PlayerInfo& profile = PlayerInfo::Instance();
    EXPECT_EQ(profile.getScenarioScore(SN::MISSION_EXPLORER), 1234);
    EXPECT_EQ(profile.getScenarioTurn(SN::MISSION_EXPLORER), 45);
    EXPECT_EQ(profile.getAchievementValue(static_cast<int32_t>(Constants::ACHIEVEMENTS::ONE_CHALLENGE)), 1);
    EXPECT_TRUE(game->gameover);
    EXPECT_EQ(saves.slotWrites, std::vector<int32_t>{1});
}

// A loss has no day of victory, so the screen gets -1 days and rank D, even though 12 days were
// played. The profile keeps score 0 and turn -1, yet the game is still saved as over.
TEST_F(EndTest, TheLastInhabitantLostEndsAMissionWithoutARecord) {
    engine::LogCapture log;
    game->nbDaysElapsed = 12;
    // No inhabitants left is what makes the end screen report allDead; the won game above has
    // three and reports false.
    game->nbCiv = 0;
    manager->GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_CIV);
    ASSERT_EQ(bridge.count(E::EVENT_GAME_OVER), 1);
    EXPECT_EQ(bridge.events.back().planet, home);
    EXPECT_TRUE(bridge.events.back().alert);
    // Announced again on a later day until the end screen is shown.
    manager->GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_CIV);
    EXPECT_EQ(bridge.count(E::EVENT_GAME_OVER), 2);

    manager->DisplayGameOver();
    ASSERT_EQ(hud.endScreens.size(), 1u);
    EXPECT_EQ(hud.endScreens[0].days, -1);
    EXPECT_EQ(hud.endScreens[0].rank, Rank::D);
    EXPECT_TRUE(hud.endScreens[0].allDead);
    EXPECT_TRUE(log.contains(" turn  -1"));
    EXPECT_EQ(PlayerInfo::Instance().getScenarioScore(SN::MISSION_EXPLORER), 0);
    EXPECT_EQ(PlayerInfo::Instance().getScenarioTurn(SN::MISSION_EXPLORER), -1);
    EXPECT_TRUE(game->gameover);
    EXPECT_EQ(saves.slotWrites, std::vector<int32_t>{0});

    // After the end screen nothing more is announced.
    manager->GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_CIV);
    manager->Victory(V::SCORE);
    // Both events are the earlier defeats; neither call after the end screen added one.
    EXPECT_EQ(bridge.events.size(), 2u);
}

// Giving up shows an end screen at once, with no announcement needed. With modeType true the 30
// days played count and give S, as 30 is below 60; with false the result is that of a loss, -1
// days and rank D.
TEST_F(EndTest, GivingUpATimedModeRecordsTheDaysPlayed) {
    engine::LogCapture log;
    scenario->modeType = true;
    scenario->rankTurnBase = 100;
    game->nbDaysElapsed = 30;
    struct Case {
        bool mode;
        int32_t shownDays;
        const char* line;
    } cases[] = {{true, 30, " second output"}, {false, -1, " turn  -1"}};
    for (const Case& c : cases) {
        // A new profile for each pass, so the 30 turns recorded by the first cannot be read back
        // in the second, which expects -1.
        PlayerInfo::setInstance(nullptr);
        hud.endScreens.clear();
        scenario->modeType = c.mode;
        game->gameover = false;
        game->endScreenShown = false;
        manager->GiveUp();
        EXPECT_EQ(hud.pausePopupHides > 0, true);
        ASSERT_EQ(hud.endScreens.size(), 1u);
        EXPECT_EQ(hud.endScreens[0].days, c.shownDays) << c.mode;
        EXPECT_EQ(hud.endScreens[0].rank, c.mode ? Rank::S : Rank::D) << c.mode;
        EXPECT_TRUE(log.contains(c.line)) << c.mode;
        EXPECT_EQ(PlayerInfo::Instance().getScenarioTurn(SN::MISSION_EXPLORER), c.mode ? 30 : -1) << c.mode;
    }
}

TEST_F(EndTest, AVictoryWithoutAColonisedPlanetIsAnnouncedWithoutAPlanet) {
    // Empties only the list of colonised planets. Victory then has no planet to attach to its
    // event, and checkNoMorePlanet sees a defeat.
    game->colonizedPlanets.clear();
    manager->Victory(V::SCORE);
    manager->checkNoMorePlanet();
    ASSERT_EQ(bridge.events.size(), 2u);
    EXPECT_EQ(bridge.events[0].kind, E::EVENT_VICTORY);
    EXPECT_EQ(bridge.events[0].planet, nullptr);
    EXPECT_EQ(bridge.events[1].kind, E::EVENT_GAME_OVER);
    EXPECT_EQ(bridge.events[1].planet, nullptr);
}

TEST_F(EndTest, APlanetLostWhileOthersRemainIsNoDefeat) {
    // The planet added in SetUp is still colonised, so the check must post nothing.
    manager->checkNoMorePlanet();
    EXPECT_TRUE(bridge.events.empty());
}

// Continuing clears gameover but not the fact that the end was shown. The later win on day 30 and
// the loss therefore post nothing, and the day of victory stays 20.
TEST_F(EndTest, AGameContinuedAfterAVictoryStaysResumableAndAnnouncesNothingMore) {
    winOn(20);
    manager->DisplayVictory(false);
    ASSERT_TRUE(game->gameover);
    manager->Continue();
    EXPECT_EQ(manager->gameState, GS::PLAY);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Saved as a game in progress, not as a finished one.
    EXPECT_FALSE(game->gameover);
    EXPECT_TRUE(game->GameHasStarted());

    size_t before = bridge.events.size();
    winOn(30);
    manager->GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_CIV);
    EXPECT_EQ(bridge.events.size(), before);
    EXPECT_EQ(game->dayObjectiveReached, 20);
}

// The counterpart of the test above: with no inhabitants left, Continue must not turn the save
// back into a game in progress.
TEST_F(EndTest, ALostGameStaysOverWhenTheEndScreenIsLeft) {
    game->nbCiv = 0;
    manager->DisplayGameOver();
    manager->Continue();
    EXPECT_TRUE(game->gameover);
}

TEST_F(EndTest, GoingBackToTheTitleSavesFirst) {
    ScenarioManager scenarios;
    // The title scene must be registered by name before restart asks for it; an empty builder is
    // enough.
    engine::SceneManager::RegisterScene("TitleScene", [] {});
    game->nbDaysElapsed = 5;
    manager->restart();
    EXPECT_EQ(saves.slotWrites, std::vector<int32_t>{0});
    EXPECT_TRUE(scenarios.comeFromGame);
    // The scene changes on the next frame, not inside restart, so the save and comeFromGame are
    // checked before it.
    frames(1);
    EXPECT_EQ(GameManager::Instance, nullptr);
    // The manager went away with its scene, so the fixture's pointer must not be used again.
    manager = nullptr;
}

// Adds a scenario table to the end-of-game setup, so that profile records can be counted per pack
// and by rank.
class ScenarioCountTest : public EndTest {
protected:
    ContentTableManager* content = nullptr;

    ScenarioPtr row(SN name, Constants::PACKID pack, bool mode, int32_t base) {
        auto s = std::make_shared<Scenario>();
        s->name = name;
        s->packId = pack;
        s->modeType = mode;
        s->rankTurnBase = base;
        return s;
    }
    void SetUp() override {
        EndTest::SetUp();
        content = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
        // Three science missions and one war mission, with S limits at 60 percent of the base: 30,
        // 48, 60 and 60 days. No row belongs to PRODUCTION, which gives the count of an empty
        // group.
        content->scenarioSo->listOfScenarioStruct = {
            row(SN::BUILDER, Constants::PACKID::FREE, true, 0),
            row(SN::MISSION_PLANET_SCIENCE, Constants::PACKID::SCIENCE, false, 50),
            row(SN::MISSION_RESEARCH, Constants::PACKID::SCIENCE, false, 80),
            row(SN::MISSION_WONDER, Constants::PACKID::SCIENCE, false, 100),
            row(SN::MISSION_TOTAL_WAR, Constants::PACKID::WAR, false, 100),
        };
    }
    void record(SN name, int32_t score, int32_t days) {
        PlayerInfo::Instance().UpdateHighscore(score, days, Constants::CIV_TYPES::CHICKEN, name);
    }
};

// Completion ignores the rank: the research mission at 48 days counts for SCIENCE but not for S,
// leaving two S ranks, 29 below 30 and 59 below 60.
TEST_F(ScenarioCountTest, CompletedScenariosAreCountedPerGroupAndRankSOverMissions) {
    EXPECT_EQ(manager->getNbScenarioCompleted(Constants::PACKID::SCIENCE), 0);
    record(SN::MISSION_PLANET_SCIENCE, 10, 29); // S below 30
    record(SN::MISSION_RESEARCH, 10, 48);       // S below 48: not S
    record(SN::MISSION_TOTAL_WAR, 10, 59);      // S
    EXPECT_EQ(manager->getNbScenarioCompleted(Constants::PACKID::SCIENCE), 2);
    EXPECT_EQ(manager->getNbScenarioCompleted(Constants::PACKID::WAR), 1);
    EXPECT_EQ(manager->getNbScenarioCompleted(Constants::PACKID::PRODUCTION), 0);
    EXPECT_EQ(manager->getNbScenarioRankS(), 2);
}

// Two science missions are already recorded, and the third is won here. A count of 3 is reached
// only if the win enters the profile before the groups are counted. All three are S: 20 below 30,
// 20 below 48 and 30 below 60.
TEST_F(ScenarioCountTest, AWonMissionReportsTheGroupCountsToTheAchievements) {
    record(SN::MISSION_PLANET_SCIENCE, 10, 20);
    record(SN::MISSION_RESEARCH, 10, 20);
    scenario->name = SN::MISSION_WONDER;
    game->setCurrentVictoryScenario(scenario);
    winOn(30);
    manager->DisplayVictory(false);
    const PlayerInfo& profile = PlayerInfo::Instance();
    using A = Constants::ACHIEVEMENTS;
    EXPECT_EQ(profile.getAchievementValue(static_cast<int32_t>(A::ALL_CHALLENGES_SCIENCE)), 3);
    EXPECT_EQ(profile.getAchievementValue(static_cast<int32_t>(A::RANK_S)), 3);
    EXPECT_TRUE(AchievementManager::Instance().getAchievement(static_cast<int32_t>(A::ALL_CHALLENGES_SCIENCE)).isAchieved());
}
