/*
 * Checks the victory conditions of a scenario: the quantity that must be reached, the event or
 * call that makes the scenario manager look at it, and the option bit that switches it on. A test
 * fills in the scenario, changes the game model, triggers a check, and counts the victory events
 * on the bridge. The scenario is one shared object held by both the fixture and the game, so
 * changes to it take effect without setting it again. Conditions combine as bits, and one that is
 * met is enough.
 */
#include "tests/game_flow/flow/FlowFakes.h"

#include "world/Faction.h"

using flowtest::FlowTest;
using flowtest::TestStructure;
using E = EventFeed::EVENT_TYPE;
using V = Constants::VICTORY_OPTION;
using T = Constants::PLANET_TAGS;
using R = Constants::RESOURCE_TYPES;
using N = Constants::STRUCTURE_NAMES;

// Each test starts with a started scenario manager and one colonised planet of four slots, which
// already counts as 1 for the colonisation threshold.
class VictoryTest : public FlowTest {
protected:
    ScenarioPtr scenario = std::make_shared<Scenario>();
    std::unique_ptr<ScenarioManager> scenarios;
    Planet* home = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        game->setCurrentVictoryScenario(scenario);
        scenarios = std::make_unique<ScenarioManager>();
        scenarios->Start();
        home = addPlanet(4);
    }
    void TearDown() override {
        // Destroyed before the base fixture takes down the game and the bridge it works with.
        scenarios.reset();
        FlowTest::TearDown();
    }
    // Counts events and not a won state, so a condition that wins twice shows as 2.
    int victories() const { return bridge.count(E::EVENT_VICTORY); }
};

// Each row gives three steps: set the threshold, trigger a check just below it, and trigger one at
// it. Each row is played twice, without and with its option bit, so a pass shows that both the bit
// and the quantity are needed.
TEST_F(VictoryTest, EachConditionIsMetAtItsTriggerWhenTheScenarioHasItsBit) {
    // Declared outside the table because the lambdas of several rows capture it by reference.
    auto faction = std::make_shared<Faction>();
    struct Case {
        const char* name;
        V option;
        std::function<void()> setThreshold;
        std::function<void()> belowThenTrigger;
        std::function<void()> reachThenTrigger;
    } cases[] = {
        {"destructor", V::DESTRUCTOR, [] {},
         [&] {
             game->currentSolarSystem->factions = {faction};
             scenarios->checkDestructor();
         },
         [&] {
             game->currentSolarSystem->factions.clear();
             scenarios->checkDestructor();
         }},
        {"domination", V::DOMINATION, [&] { scenario->thresholdDomination = 5; },
         [&] { game->setAscensionLevel(4); }, [&] { game->setAscensionLevel(5); }},
        {"colonizer", V::COLONIZER, [&] { scenario->thresholdColonization = 2; },
         [&] { scenarios->checkColonization(); },
         [&] {
             addPlanet(1);
             scenarios->checkColonization();
         }},
        {"population", V::POPULATION, [&] { scenario->thresholdPopulation = 10; },
         [&] {
             game->nbCiv = 9;
             // The check reads the game's count and not the inhabitant, so a null one is enough as
             // a trigger.
             DelegatesAndEvents::NewCivCreated(nullptr);
         },
         [&] {
             game->nbCiv = 10;
             DelegatesAndEvents::NewCivCreated(nullptr);
         }},
        {"resource", V::RESOURCE,
         [&] { scenario->thresholdResources = {Resource::make(R::WOOD, 50), Resource::make(R::IRON, 20)}; },
         [&] { game->allResources->addPrimaryResource(static_cast<int32_t>(R::WOOD), 60); },
         [&] { game->allResources->addPrimaryResource(static_cast<int32_t>(R::IRON), 20); }},
        {"score", V::SCORE, [&] { scenario->thresholdPointsValue = 500; },
         [&] {
             game->score = 499;
             scenarios->checkScoreVictory();
         },
         [&] {
             game->score = 500;
             scenarios->checkScoreVictory();
         }},
        {"ally", V::ALLY, [&] { scenario->thresholdAlly = 1; },
         [&] {
             faction->satisfaction = 0;
             game->currentSolarSystem->factions = {faction};
             scenarios->CheckAlly();
         },
         [&] {
             // A faction counts as an ally at the top of the satisfaction range.
             faction->satisfaction = Faction::SATISFACTION_MAX;
             scenarios->CheckAlly();
         }},
        {"pinatosaurus", V::PINATOSAURUS, [&] { scenario->thresholdPinatosaurusKilled = 3; },
         [&] {
             game->pinatosaurusKilled = 2;
             scenarios->checkPinatosaurusKilled();
         },
         [&] {
             game->pinatosaurusKilled = 3;
             scenarios->checkPinatosaurusKilled();
         }},
        {"research", V::NB_RESEARCH, [&] { scenario->thresholdNbResearch = 4; },
         [&] {
             game->nbResearchAcquired = 3;
             scenarios->checkNbResearch();
         },
         [&] {
             game->nbResearchAcquired = 4;
             scenarios->checkNbResearch();
         }},
        {"tag", V::TAG, [&] { scenario->thresholdTag = {T::MINING}; },
         [&] { scenarios->CheckTags(); },
         [&] {
             home->planetTag = T::MINING;
             scenarios->CheckTags();
         }},
    };
    for (const Case& c : cases) {
        // Builds a new game around the same scenario, so quantities reached in one half of a row
        // do not carry over into the next. home has to be fetched again, because the planet it
        // pointed to belonged to the old game.
        auto freshGame = [&] {
            game = std::make_unique<GameInfo>();
            game->gameover = false;
            game->currentSolarSystem = std::make_unique<SolarSystem>();
            game->setCurrentVictoryScenario(scenario);
            // Every resource type already met, so a first gain brings no extra change of its own.
            auto& discovered = game->allResources->resourcesDiscovered;
            std::fill(discovered.begin(), discovered.end(), true);
            home = addPlanet(4);
        };
        *scenario = Scenario{};
        c.setThreshold();
        freshGame();
        bridge.events.clear();

        // Without the bit the quantity reached wins nothing.
        scenario->victoryOption = static_cast<V>(0);
        c.reachThenTrigger();
        EXPECT_EQ(victories(), 0) << c.name;

        // With it, only the trigger that reaches the threshold.
        freshGame();
        scenario->victoryOption = c.option;
        c.belowThenTrigger();
        EXPECT_EQ(victories(), 0) << c.name;
        c.reachThenTrigger();
        EXPECT_EQ(victories(), 1) << c.name;
        EXPECT_EQ(manager->victoryConditionReached, c.option) << c.name;
    }
    game->currentSolarSystem->factions.clear();
}

TEST_F(VictoryTest, AScoreOnlyScenarioIsNotWonByItsPopulation) {
    scenario->victoryOption = V::SCORE;
    scenario->thresholdPointsValue = 100000;
    scenario->thresholdPopulation = 2;
    // Far above the threshold of 2, but the population bit is not set, so the number must be
    // ignored.
    game->nbCiv = 50;
    DelegatesAndEvents::NewCivCreated(nullptr);
    EXPECT_EQ(victories(), 0);
}

TEST_F(VictoryTest, EitherOfTwoConditionsWins) {
    // One colonised planet meets the first condition, while three allies are out of reach. The
    // reason recorded for the victory is the condition that was met, not the combination.
    scenario->victoryOption = V::COLONIZER | V::ALLY;
    scenario->thresholdColonization = 1;
    scenario->thresholdAlly = 3;
    scenarios->checkColonization();
    EXPECT_EQ(victories(), 1);
    EXPECT_EQ(manager->victoryConditionReached, V::COLONIZER);
}

// The manager does not remember that it has already won: a change of an unrelated resource wins
// again while both amounts are still in stock.
TEST_F(VictoryTest, EveryResourceChangeWhileTheStockHoldsTheAmountsWinsAgain) {
    scenario->victoryOption = V::RESOURCE;
    scenario->thresholdResources = {Resource::make(R::WOOD, 10), Resource::make(R::STONE, 10)};
    // Every type already met, so a first gain brings no extra change of its own.
    auto& discovered = game->allResources->resourcesDiscovered;
    std::fill(discovered.begin(), discovered.end(), true);
    auto add = [&](R type, int32_t n) { game->allResources->addPrimaryResource(static_cast<int32_t>(type), n); };
    add(R::WOOD, 10);
    add(R::STONE, 10);
    EXPECT_EQ(victories(), 1);
    add(R::FOOD, 1);
    EXPECT_EQ(victories(), 2);
    // Leaves 5 wood of the 10 needed. Neither this change nor the food added after it may win, so
    // the count stays at 2.
    add(R::WOOD, -5);
    add(R::FOOD, 1);
    EXPECT_EQ(victories(), 2);
}

// A test that goes through an empty list and finds nothing missing would succeed, so an empty list
// has to be refused explicitly.
TEST_F(VictoryTest, EmptyRequirementListsAreNeverMet) {
    scenario->victoryOption = V::RESOURCE | V::TAG | V::STRUCTURE;
    game->allResources->addPrimaryResource(static_cast<int32_t>(R::WOOD), 10);
    scenarios->CheckTags();
    EXPECT_FALSE(scenarios->CheckAllStructuresAreBuilt(home));
    EXPECT_EQ(victories(), 0);
}

TEST_F(VictoryTest, StructuresCountOnTheBuiltStructuresPlanetOnlyWhenActiveAndHighEnough) {
    scenario->victoryOption = V::STRUCTURE;
    // Reads as two houses of at least level 3.
    scenario->thresholdStructureValue = {{2, N::HOUSE, 3}};
    // Sets the name on both the structure and its slot, so the two agree whichever of them is
    // read.
    auto house = [&](Planet* p, int slot, int32_t level, bool active) {
        auto* s = putStructure(p->slots[slot].get());
        s->name = N::HOUSE;
        p->slots[slot]->structureName = N::HOUSE;
        s->level = level;
        s->active = active;
        s->isConstruct = true;
        return s;
    };
    Planet* other = addPlanet(4);
    TestStructure* a = house(home, 0, 3, true);
    // A level 4 house on another planet, which would make two if planets were added together.
    house(other, 0, 4, true);
    DelegatesAndEvents::NewStructureBuilt(a);
    EXPECT_EQ(victories(), 0) << "one on each of two planets";

    TestStructure* b = house(home, 1, 4, false);
    DelegatesAndEvents::NewStructureBuilt(b);
    EXPECT_EQ(victories(), 0) << "the second one is switched off";

    // Only the flag changes. Raising the event again now finds levels 3 and 4 active on home,
    // which makes two.
    b->active = true;
    DelegatesAndEvents::NewStructureBuilt(b);
    EXPECT_EQ(victories(), 1);

    house(home, 2, 2, true);
    // The houses on home now have levels 3, 4 and 2. The first requirement is met by two of them,
    // but none reaches level 5, and one unmet entry fails the whole list.
    scenario->thresholdStructureValue = {{2, N::HOUSE, 3}, {1, N::HOUSE, 5}};
    EXPECT_FALSE(scenarios->CheckAllStructuresAreBuilt(home));
}

TEST_F(VictoryTest, TagsHeldByDifferentColonisedPlanetsAreMet) {
    scenario->victoryOption = V::TAG;
    scenario->thresholdTag = {T::MINING, T::SCIENTIFIC};
    Planet* other = addPlanet(1);
    // One of the two tags is held, so the first check fails. The second tag comes from another
    // planet and still completes the list.
    home->planetTag = T::MINING;
    scenarios->CheckTags();
    EXPECT_EQ(victories(), 0);
    other->planetTag = T::SCIENTIFIC;
    scenarios->CheckTags();
    EXPECT_EQ(victories(), 1);

    // A planet that is not colonised does not count, and no colonised planet fails the check.
    game->colonizedPlanets = {home};
    scenarios->CheckTags();
    // With no planets left there is nothing to hold a tag, and the count stays at the 1 reached
    // above.
    game->colonizedPlanets.clear();
    scenarios->CheckTags();
    EXPECT_EQ(victories(), 1);
}

TEST_F(VictoryTest, TheDestructorIsMetWhenTheLastFactionIsRemovedNotWhenItIsAllied) {
    scenario->victoryOption = V::DESTRUCTOR;
    auto faction = std::make_shared<Faction>();
    // A fully satisfied faction is still in the system, so the condition stays unmet until the
    // list is empty.
    faction->satisfaction = Faction::SATISFACTION_MAX;
    game->currentSolarSystem->factions = {faction};
    scenarios->checkDestructor();
    EXPECT_EQ(victories(), 0);
    game->currentSolarSystem->factions.clear();
    scenarios->checkDestructor();
    EXPECT_EQ(victories(), 1);
}

TEST_F(VictoryTest, NoGameOrNoScenarioChecksNothing) {
    scenario->victoryOption = V::SCORE;
    game->currentVictoryScenario.reset();
    scenarios->checkScoreVictory();
    // The instance is put back before the test ends, so the fixture takes down the game it set up.
    // In between, the three checks must cope with having no game.
    GameInfo* current = GameInfo::instance;
    GameInfo::instance = nullptr;
    scenarios->checkScoreVictory();
    scenarios->CheckTags();
    scenarios->checkDestructor();
    GameInfo::instance = current;
    EXPECT_EQ(victories(), 0);
}

TEST_F(VictoryTest, TheFirstScenarioManagerStaysTheInstanceAndALaterOneNeverChecks) {
    // Created and started while the fixture's manager is alive, so it must neither replace the
    // instance nor listen to the hub.
    ScenarioManager later;
    later.Start();
    EXPECT_EQ(ScenarioManager::Instance, scenarios.get());
    scenario->victoryOption = V::POPULATION;
    scenario->thresholdPopulation = 1;
    game->nbCiv = 1;
    DelegatesAndEvents::NewCivCreated(nullptr);
    // A second checking manager would have made this 2.
    EXPECT_EQ(victories(), 1);
}
