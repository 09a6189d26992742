/*
 * Checks the state of one game: experience and levels, the day budget, score, colonies, the draw
 * of species and the replacement of the current game. Constructing a GameInfo makes it the current
 * instance, so most tests simply build one on the stack. Effects that leave the game, such as feed
 * events and achievements, are read from the fixture's flow, and stock changes from the game's own
 * resources.
 */
#include <gtest/gtest.h>

#include <limits>

#include "WorldFixture.h"
#include "world/DelegatesAndEvents.h"
#include "world/Planet.h"

using RT = Constants::RESOURCE_TYPES;
using EV = EventFeed::EVENT_TYPE;

class GameInfoTest : public WorldTest {};

// Entry k is 500 times 2 to the power k. Entry 22 is 2097152000; doubling it gives 4194304000,
// past the 32-bit limit of 2147483647, so the later entries hold that limit. An index past the end
// reads as the limit too, and a negative one as the first entry.
TEST_F(GameInfoTest, ExperienceTableDoublesAndSaturatesPastEntry22) {
    GameInfo game;
    EXPECT_EQ(game.xpForLevel[0], 500);
    EXPECT_EQ(game.xpForLevel[10], 512000);
    EXPECT_EQ(game.xpForLevel[21], 1048576000);
    EXPECT_EQ(game.xpForLevel[22], 2097152000);
    for (int k = 23; k < 30; ++k) EXPECT_EQ(game.xpForLevel[k], std::numeric_limits<int32_t>::max()) << k;
    for (int k = 1; k <= 22; ++k) EXPECT_EQ(game.xpForLevel[k], 2 * game.xpForLevel[k - 1]) << k;
    EXPECT_EQ(game.xpEntry(30), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(game.xpEntry(-1), 500);
}

TEST_F(GameInfoTest, LevelsFromExperience) {
    GameInfo game;
    struct Case {
        // The level is 1 plus the number of entries at or below the experience, while the update
        // value counts the entries strictly below it. At 500 that gives 2 and 0, at 501 it gives 2
        // and 1. At the 32-bit limit no entry is larger, so the level search finds nothing and
        // returns -1, while the update value stops at 23.
        int32_t xp, level, update;
    } cases[] = {{0, 1, 0},          {499, 1, 0},          {500, 2, 0},          {501, 2, 1},
                 {1000, 3, 1},       {1001, 3, 2},         {2000, 4, 2},         {2097151999, 23, 22},
                 {2097152000, 24, 22}, {2097152001, 24, 23}, {std::numeric_limits<int32_t>::max(), -1, 23}};
    for (const Case& c : cases) {
        EXPECT_EQ(game.calculateAscensionLevel(c.xp), c.level) << c.xp;
        EXPECT_EQ(game.getAscensionLevelForUpdate(c.xp), c.update) << c.xp;
    }
    EXPECT_EQ(game.getMaxXpForLevel(0), 0);
    // A level's upper bound is the entry at level - 1 and its lower bound the entry at level - 2:
    // level 3 starts at entry 1, which is 1000. Level 1 has no entry below it and starts at 0.
    EXPECT_EQ(game.getMaxXpForLevel(1), 500);
    EXPECT_EQ(game.getMaxXpForLevel(40), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(game.getMinXpForLevel(1), 0);
    EXPECT_EQ(game.getMinXpForLevel(3), 1000);
}

TEST_F(GameInfoTest, ConstructionAndTheDayBudget) {
    GameInfo game;
    EXPECT_EQ(GameInfo::instance, &game);
    EXPECT_TRUE(game.gameover);
    EXPECT_EQ(game.initDays, 300);
    EXPECT_EQ(game.listOfCivTypesAvailableForFaction.size(), 16u);
    EXPECT_EQ(game.researchAcquired.size(), 36u);
    struct Case {
        // A cycle of zero or less means no limit: the budget becomes 9999999 days and the mode
        // FREE. A positive cycle is itself the budget.
        int32_t cycle, days;
        GameInfo::GameModeType mode;
    } cases[] = {{0, 9999999, GameInfo::GameModeType::FREE}, {-3, 9999999, GameInfo::GameModeType::FREE},
                 {45, 45, GameInfo::GameModeType::TIME_ATTACK}};
    for (const Case& c : cases) {
        auto scenario = std::make_shared<Scenario>();
        scenario->cycle = c.cycle;
        scenario->startingCivilisationLevel = 2;
        scenario->name = Constants::SCENARIO_NAME::RAPID;
        // The same game is started again for each case, so every start must replace the budget and
        // mode of the one before.
        game.StartNewGame(scenario);
        EXPECT_EQ(game.initDays, c.days);
        EXPECT_EQ(game.gameMode, c.mode);
        EXPECT_FALSE(game.gameover);
        EXPECT_EQ(game.ascensionLevel, 2);
        EXPECT_EQ(game.currentScenarioName, Constants::SCENARIO_NAME::RAPID);
        EXPECT_NE(game.CurrentSolarSystem(), nullptr);
    }
}

TEST_F(GameInfoTest, ScoreAnnouncesOnePassedThousandAndNeverLowersTheBest) {
    GameInfo game;
    auto scenario = std::make_shared<Scenario>();
    // The goal lies far above the scores used here.
    scenario->AddPointsVictoryOption(100000);
    game.setCurrentVictoryScenario(scenario);
    game.AddScore(900);
    EXPECT_EQ(flow.count(EV::EVENT_SCORE), 0);
    game.AddScore(2500);
    // From 900 to 3400 the score passes 1000, 2000 and 3000, yet one event is raised; the last
    // thousand announced is kept as 3.
    EXPECT_EQ(flow.count(EV::EVENT_SCORE), 1);
    EXPECT_EQ(game.oldScoreForNotification, 3);
    game.AddScore(-3000);
    EXPECT_EQ(game.score, 400);
    // Losing 3000 lowers the score to 400, but the best score and the profile's record stay at
    // 3400.
    EXPECT_EQ(game.bestScoreOfThisGame, 3400);
    EXPECT_EQ(PlayerInfo::Instance().getScenarioScore(game.currentScenarioName), 3400);
}

TEST_F(GameInfoTest, BuyingALevelCostsItsEntryAndGrantsScience) {
    GameInfo game;
    auto scenario = std::make_shared<Scenario>();
    scenario->AddDominationVictoryOption(11);
    game.setCurrentVictoryScenario(scenario);
    AllResources& stock = *game.allResources;
    // ASCENSION starts discovered, so this is exactly 499, one short of the first entry.
    stock.addPrimaryResource(static_cast<int32_t>(RT::ASCENSION), 499);
    EXPECT_FALSE(game.BuyAscensionLevel(stock));
    stock.addPrimaryResource(static_cast<int32_t>(RT::ASCENSION), 1);
    EXPECT_TRUE(game.BuyAscensionLevel(stock));
    EXPECT_EQ(game.ascensionLevel, 2);
    EXPECT_EQ(stock.getResourceQuantity(RT::ASCENSION), 75);  // the SCIENCE_UNIT discovery
    // The purchase empties the 500 ASCENSION and grants this science; as a first gain it brings
    // the 75 back.
    EXPECT_EQ(stock.getResourceQuantity(RT::SCIENCE_UNIT), 500);
    EXPECT_EQ(game.getAscensionPrice()->Quantity(), 1000);
    EXPECT_GE(flow.dominationChecks, 1);
    game.ascensionLevel = 8;
    game.UpgradeAscentionLevel();
    // Counted since the start of the test; the upgrade after this one must add nothing.
    EXPECT_EQ(flow.count(EV::EVENT_DOMINATION), 2);
    game.UpgradeAscentionLevel();
    EXPECT_EQ(flow.count(EV::EVENT_DOMINATION), 2);
}

TEST_F(GameInfoTest, ColonisingAndLosingPlanets) {
    GameInfo game;
    Planet first;
    first.isFirstPlanet = true;
    Planet second;
    int colonised = 0;
    Subscription sub = DelegatesAndEvents::onPlanetColonised.Add([&](Planet* p) {
        // The event comes before the flag is set, so handlers still see the planet as not
        // colonised.
        EXPECT_FALSE(p->isColonized);
        ++colonised;
    });
    game.addAColonizedPlanet(&first);
    // Adding a planet twice raises no second event and makes no second entry.
    game.addAColonizedPlanet(&first);
    game.addAColonizedPlanet(&second);
    EXPECT_EQ(colonised, 2);
    EXPECT_EQ(game.colonizedPlanets.size(), 2u);
    ASSERT_EQ(flow.achievements.size(), 3u);  // two ALL_PLANETS_TYPE reports, one colonisation
    // The first planet brings no colonisation report, so the count is 1 although two planets are
    // held.
    EXPECT_EQ(flow.achievements.back(), std::make_pair(Constants::ACHIEVEMENTS::COLONIZE_ONE_PLANET, 1));
    game.RemoveAColonizedPlanet(&second);
    // Losing a planet that is already lost changes nothing.
    game.RemoveAColonizedPlanet(&second);
    EXPECT_FALSE(second.isColonized);
    EXPECT_EQ(game.colonizedPlanets.size(), 1u);
    EXPECT_EQ(game.nbPlanetByCycle.size(), 3u);
}

TEST_F(GameInfoTest, CapsuleSpeciesLeaveOutThePlayersAndThePlanets) {
    GameInfo game;
    Planet planet;
    // The planet holds every species but PENGUIN, which makes the random draw predictable. With
    // PENGUIN as the player's own nothing is left and the answer is NONE; with another species,
    // PENGUIN is the only choice.
    for (int i = 0; i < 15; ++i) planet.listOfCivTypesAvailables.push_back(static_cast<Constants::CIV_TYPES>(i));
    game.addAColonizedPlanet(&planet);
    game.playerFaction = Constants::CIV_TYPES::PENGUIN;
    EXPECT_EQ(game.getRandomAvailableCivTypeForCapsule(), Constants::CIV_TYPES::NONE);
    game.playerFaction = Constants::CIV_TYPES::CRODODILE;
    EXPECT_EQ(game.getRandomAvailableCivTypeForCapsule(), Constants::CIV_TYPES::PENGUIN);
}

TEST_F(GameInfoTest, SpeciesPoolForFactions) {
    GameInfo game;
    game.removeACivTypeAvailableForFaction(Constants::CIV_TYPES::LION);
    std::vector<Constants::CIV_TYPES> drawn;
    // Each draw takes a species out of the pool: 16 less LION leaves 15, so the sixteenth draw
    // finds none.
    for (int i = 0; i < 15; ++i) drawn.push_back(game.getRandomAvailableCivTypeForFaction());
    EXPECT_EQ(game.getRandomAvailableCivTypeForFaction(), Constants::CIV_TYPES::NONE);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Constants::CIV_TYPES::LION), 0);
}

TEST_F(GameInfoTest, OwnedGameStatesAreReplacedAtTheEndOfTheFrame) {
    GameInfo& a = GameInfo::New();
    GameInfo& b = GameInfo::New();
    EXPECT_EQ(GameInfo::instance, &b);
    EXPECT_NE(&a, &b);
    // The replaced state is only retired here, not freed, so the first reference is still valid
    // until the flush.
    EXPECT_EQ(DeferredFree::PendingCount(), 1u);
    DeferredFree::Flush();
    EXPECT_EQ(GameInfo::instance, &b);
    GameInfo::ResetOwned();
    EXPECT_EQ(GameInfo::instance, nullptr);
}
