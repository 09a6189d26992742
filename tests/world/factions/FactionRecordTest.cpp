/*
 * Checks the rules of a single faction: creation bonuses, relationship, population limit, logs,
 * weapon restocking, and the daily and level steps. Most tests set the faction's fields directly,
 * run one method, then compare its fields, the calls recorded by the flow and the global logs.
 * Where a rule draws random numbers, a test replays the draws from the same seed, looks for a seed
 * that gives the wanted ones, or accepts a range. Expected values rest on the fixture tables, so
 * changing a row there changes results here.
 */
#include <gtest/gtest.h>

#include "tests/world/factions/FactionFixture.h"

using namespace factiontest;

namespace {

using Rel = Faction::RELATIONSHIP;

// Adds nothing to the base fixture; it gives these tests their own suite name.
class FactionRecordTest : public FactionTest {};

// LION shows the values without a bonus: population 2, canon 20, techno 2 and nothing else. The
// other rows differ from it by their bonus, such as 5 more population for PIG (7) or 100 more
// canon for RHINO (120).
TEST_F(FactionRecordTest, CreationGivesEachSpeciesItsBonus) {
    struct Case {
        Civ_ species;
        int32_t population, canon, missiles, lasers, xp, techno, maxPopBasis;
    } cases[] = {
        {Civ_::CRODODILE, 5, 20, 0, 0, 0, 2, 0}, {Civ_::CHICKEN, 4, 20, 0, 0, 0, 2, 0},
        {Civ_::BEAR, 2, 20, 15, 0, 0, 2, 0},     {Civ_::ELEPHANT, 2, 20, 15, 0, 0, 2, 0},
        {Civ_::FENNEC, 2, 20, 0, 0, 400, 2, 0},  {Civ_::KOALA, 2, 20, 0, 0, 400, 2, 0},
        {Civ_::PIG, 7, 20, 0, 0, 0, 2, 0},       {Civ_::UNICORN, 7, 20, 0, 0, 0, 2, 0},
        {Civ_::MONKEY, 2, 20, 0, 0, 0, 22, 0},   {Civ_::MOLE, 5, 20, 0, 0, 200, 2, 0},
        {Civ_::BEAVER, 5, 20, 0, 0, 200, 2, 0},  {Civ_::PANDA, 2, 25, 0, 0, 200, 2, 0},
        {Civ_::LION, 2, 20, 0, 0, 0, 2, 0},      {Civ_::RHINO, 2, 120, 0, 0, 0, 2, 0},
        {Civ_::OWL, 2, 20, 0, 0, 200, 2, 3},     {Civ_::PENGUIN, 2, 20, 0, 5, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Constants::getName(c.species));
        // The two draws are made here first to predict the result, then the seed is set again so
        // that the constructor meets the same ones. Their order matters: AI type first, then
        // whether a resource is wanted, which fails on one value in four.
        engine::Random::InitState(7);
        const auto expectedAi = static_cast<Ai>(engine::Random::Range(0, 5));
        const bool wants = engine::Random::Range(0, 4) != 0;
        engine::Random::InitState(7);

        Faction f(world->tables.species(c.species), 4);
        EXPECT_EQ(f.civType, c.species);
        EXPECT_EQ(f.population, c.population);
        EXPECT_EQ(f.canonPower, c.canon);
        EXPECT_EQ(f.missilePower, c.missiles);
        EXPECT_EQ(f.laserPower, c.lasers);
        EXPECT_EQ(f.xp, c.xp);
        EXPECT_EQ(f.techno, c.techno);
        EXPECT_EQ(f.military, 3);
        EXPECT_EQ(f.maxPopBasis, c.maxPopBasis);
        EXPECT_EQ(f.level, 1);
        EXPECT_EQ(f.actionLevel, 1);
        EXPECT_EQ(f.satisfaction, 0);
        EXPECT_FALSE(f.hasEncounterPlayer);
        EXPECT_EQ(f.factionIndex, 4);
        EXPECT_EQ(f.civFriends, std::vector<Civ_>{Civ_::CHICKEN});
        // Runs parallel to civFriends, one marker for its one entry.
        EXPECT_EQ(f.civMarkers, std::vector<bool>{false});
        EXPECT_TRUE(f.hatedMarkers.empty());
        EXPECT_TRUE(f.listOfPlanets.empty());
        EXPECT_EQ(f.TypeAI, expectedAi);
        // The wanted type comes from the flow's getRandomResource, so it is GOLD unless the draw
        // said no wish.
        EXPECT_EQ(f.wantedResourceType, wants ? flow.randomResource : Res::NONE);
    }
}

// The cases sit on both sides of each limit: ALLY from 40, FRIEND from 10, and WORST_ENEMY at -40
// or below. For AGRESSIVE that last limit is -25, so -30 is a NEIGHBOR for ECOLO but an enemy for
// AGRESSIVE.
TEST_F(FactionRecordTest, RelationshipFollowsTheSatisfactionAndAggressiveFactionsHateSooner) {
    struct Case {
        int32_t satisfaction;
        Ai ai;
        Rel expected;
    } cases[] = {
        {50, Ai::NORMAL, Rel::ALLY},         {40, Ai::MERCHANT, Rel::ALLY},        {39, Ai::NORMAL, Rel::FRIEND},
        {10, Ai::TECHNO, Rel::FRIEND},       {9, Ai::NORMAL, Rel::NEIGHBOR},       {-30, Ai::ECOLO, Rel::NEIGHBOR},
        {-39, Ai::NORMAL, Rel::NEIGHBOR},    {-40, Ai::NORMAL, Rel::WORST_ENEMY},  {-40, Ai::AGRESSIVE, Rel::WORST_ENEMY},
        {-24, Ai::AGRESSIVE, Rel::NEIGHBOR}, {-25, Ai::AGRESSIVE, Rel::WORST_ENEMY}, {-30, Ai::AGRESSIVE, Rel::WORST_ENEMY},
        {40, Ai::AGRESSIVE, Rel::ALLY},      {-50, Ai::MERCHANT, Rel::WORST_ENEMY},
    };
    Faction* f = world->addFaction(Civ_::PIG);
    for (const Case& c : cases) {
        // Written straight to the field, which avoids the clamp and the ally check of
        // setSatisfaction.
        f->satisfaction = c.satisfaction;
        f->TypeAI = c.ai;
        EXPECT_EQ(f->getRelationship(), c.expected) << c.satisfaction << " " << Constants::getName(c.ai);
    }
}

TEST_F(FactionRecordTest, SatisfactionIsClampedAndEveryChangeChecksTheAllyVictory) {
    Faction* f = world->addFaction(Civ_::PIG);
    f->setSatisfaction(80);
    EXPECT_EQ(f->satisfaction, 50);
    f->setSatisfaction(-70);
    EXPECT_EQ(f->satisfaction, -50);
    // One check per call, made even though both values were cut back to the limit.
    EXPECT_EQ(flow.allyChecks, 2);
}

TEST_F(FactionRecordTest, BecomingAnAllyAlertsOnceAndGivesTheSpeciesResearch) {
    auto scenario = std::make_shared<Scenario>();
    // With this victory option, becoming an ally also posts an event with the alert flag set.
    scenario->victoryOption = Constants::VICTORY_OPTION::ALLY;
    game().currentVictoryScenario = scenario;
    // NONE in the second place must be skipped: one real research type gives one event, not two.
    world->tables.species(Civ_::OWL).researchTypes = {Constants::RESEARCH_TYPES::CULTURE, Constants::RESEARCH_TYPES::NONE};
    Faction* f = world->addFaction(Civ_::OWL);
    // One below the ally limit and set without the setter, so the call below is the one that
    // crosses 40.
    f->satisfaction = 39;

    f->setSatisfaction(42);
    std::vector<bool> alerts;
    for (const auto& e : flow.events)
        if (e.kind == EventFeed::EVENT_TYPE::EVENT_FACTION_ALLIED) alerts.push_back(e.alert);
    EXPECT_EQ(alerts, (std::vector<bool>{true, false})) << "the victory alert, then one per free research";

    flow.events.clear();
    // Already an ally at 45, so going to 48 crosses no limit and must post nothing, neither alert
    // nor research.
    f->satisfaction = 45;
    f->setSatisfaction(48);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_FACTION_ALLIED), 0);
}

TEST_F(FactionRecordTest, MaximumPopulationComesFromThePlanetTypesTheBasisAndTheLevel) {
    Faction* f = world->addFaction(Civ_::PIG);
    f->maxPopBasis = 3;
    f->level = 5;
    // The level adds nothing here either, because its share is multiplied by the number of
    // planets.
    EXPECT_EQ(f->getMaxPop(), 3) << "no planet: the basis alone";
    f->addAPlanet(world->addPlanet(1.0f, PlanetType::TEMPERATE));
    f->addAPlanet(world->addPlanet(2.0f, PlanetType::TEMPERATE));
    f->addAPlanet(world->addPlanet(3.0f, PlanetType::FROZEN));
    // 100 x (0.5 + 0.5 + 0) + 3 + 3 planets x (5 / 2).
    EXPECT_EQ(f->getMaxPop(), 109);
}

TEST_F(FactionRecordTest, AFactionIsNamedByItsSpeciesNumberAndJournalsOnlyInDebug) {
    Faction* f = world->addFaction(Civ_::BEAR);
    EXPECT_EQ(f->getStringName(), "FACTION_2");
    game().nbDaysElapsed = 12;
    f->addLogDebug("hello");
    // A journal entry is the elapsed day in brackets, the text and a line break.
    EXPECT_EQ(f->log, "(12) hello\n");
    // Turning the flag off must leave the journal as it was, without removing earlier entries.
    // TearDown sets the flag to false in any case.
    Constants::IS_DEBUG = false;
    f->addLogDebug("again");
    EXPECT_EQ(f->log, "(12) hello\n");
}

TEST_F(FactionRecordTest, TheAdvancementLineListsTheValuesInOrder) {
    Faction* f = world->addFaction(Civ_::BEAR, Ai::TECHNO);
    // The values differ from one another so that two swapped columns would show.
    f->level = 3;
    f->xp = 1200;
    f->techno = 7;
    f->military = 8;
    f->canonPower = 9;
    f->missilePower = 10;
    f->laserPower = 11;
    f->satisfaction = -12;
    f->population = 13;
    f->maxPopBasis = 20;
    f->addAPlanet(world->addPlanet(1.0f, PlanetType::FROZEN));
    f->logFactionAdavancement();
    // The 21 is the maximum population and not the basis: 100 x 0 for FROZEN, plus 20, plus 1
    // planet x (3 / 2), which is 1 in whole numbers. The closing 1 is the number of planets.
    EXPECT_EQ(SaveServices::Get().GameAdvancementLog(), "FACTION_2_TECHNO;3;1200;7;8;9;10;11;-12;13;21;1;");
}

// LASER raises lasers, MISSILE raises missiles, and a faction with neither raises its canon. At
// level 1 a canon stock of 10 gains at least 7 but ends at its cap of 15. An AGRESSIVE faction
// gets one missile more with MISSILE, and 5 missiles beside its canon without it.
TEST_F(FactionRecordTest, RestockingFollowsTheBestWeaponAndStopsAtItsCap) {
    struct Case {
        std::vector<Action> actions;
        Ai ai;
        int32_t level, lasers, missiles, canon;
        // Both bounds are inclusive and must keep the same order as the got array below.
        int32_t lo[3], hi[3];  // expected lasers, missiles, canon ranges
    } cases[] = {
        {{Action::LASER}, Ai::NORMAL, 3, 5, 0, 0, {6, 0, 0}, {6, 0, 0}},
        {{Action::LASER}, Ai::NORMAL, 3, 6, 0, 0, {6, 0, 0}, {6, 0, 0}},
        {{Action::MISSILE}, Ai::NORMAL, 2, 0, 0, 0, {0, 3, 0}, {0, 5, 0}},
        {{Action::MISSILE}, Ai::AGRESSIVE, 2, 0, 0, 0, {0, 4, 0}, {0, 6, 0}},
        {{Action::MISSILE}, Ai::NORMAL, 1, 0, 5, 0, {0, 6, 0}, {0, 6, 0}},
        {{}, Ai::NORMAL, 1, 0, 0, 0, {0, 0, 7}, {0, 0, 14}},
        {{}, Ai::NORMAL, 1, 0, 0, 10, {0, 0, 15}, {0, 0, 15}},
        {{}, Ai::AGRESSIVE, 1, 0, 0, 0, {0, 5, 7}, {0, 5, 14}},
        // A stock above the cap (a gift) is kept, not cut back.
        {{}, Ai::NORMAL, 1, 0, 0, 120, {0, 0, 120}, {0, 0, 120}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        // The gains are drawn at random, so twenty seeds are tried against the range. A new
        // faction is made for each seed because the stocks would otherwise add up.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            Faction* f = world->addFaction(Civ_::PIG, c.ai);
            f->listOfActionAcquiered = c.actions;
            f->level = c.level;
            f->laserPower = c.lasers;
            f->missilePower = c.missiles;
            f->canonPower = c.canon;
            f->increaseMilitaryStocks();
            const int32_t got[3] = {f->laserPower, f->missilePower, f->canonPower};
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(got[k], c.lo[k]);
                EXPECT_LE(got[k], c.hi[k]);
            }
        }
    }
}

// A faction with no planet, so that the day has no contact roll, no shields and no candidate planet.
class FactionDayTest : public FactionTest {
protected:
    Faction* f = nullptr;
    // The base call comes first because it creates the world that the faction is added to.
    void SetUp() override {
        FactionTest::SetUp();
        f = world->addFaction(Civ_::PIG);
        // Without a planet the basis is the whole population limit, so 50 leaves room to grow.
        f->maxPopBasis = 50;
        f->population = 1;
    }
};

// Experience rises by the population each day, so 499 with a population of 1 lands exactly on the
// step at 500.
TEST_F(FactionDayTest, ReachingAnExperienceStepLevelsUpOnceAndRunsTheLevelStep) {
    f->xp = 499;
    game().nbDaysElapsed = 1;
    f->updateSimulation();
    EXPECT_EQ(f->xp, 500);
    EXPECT_EQ(f->level, 2);
    EXPECT_EQ(f->actionLevel, 2);
    // The level step at level 2: techno 2 x 2 and military 3 x 2, nothing to buy at 10.
    EXPECT_EQ(f->techno, 4);
    EXPECT_EQ(f->military, 6);

    // From 501 xp the action step is 1, not above 2: no level step until 1000.
    const int32_t techno = f->techno;
    // The level step has grown the population, so it is put back to 1 for the day to add exactly 1
    // xp, giving 501.
    f->population = 1;
    game().nbDaysElapsed = 2;
    f->updateSimulation();
    EXPECT_EQ(f->level, 2);
    EXPECT_EQ(f->techno, techno);

    f->xp = 999;
    f->population = 1;
    game().nbDaysElapsed = 3;
    f->updateSimulation();
    EXPECT_EQ(f->level, 3);
    EXPECT_EQ(f->actionLevel, 3);
    // Level 3 x techno 2 from the species row.
    EXPECT_EQ(f->techno, techno + 6);
}

TEST_F(FactionDayTest, TheTenDayStepRunsOnMultiplesOfTenWithoutALevelUp) {
    struct Case {
        int32_t day;
        int quests;
    } cases[] = {{20, 1}, {21, 0}, {30, 1}, {9, 0}};
    for (const Case& c : cases) {
        // The flow is shared by the cases, so the counter is cleared for each to count its own
        // day.
        flow.questUpdates = 0;
        // The day comes from this field alone, which is why 9 can follow 30.
        game().nbDaysElapsed = c.day;
        f->updateSimulation();
        EXPECT_EQ(flow.questUpdates, c.quests) << c.day;
    }
}

TEST_F(FactionRecordTest, ADayRunsItsStepsInOrder) {
    Faction* f = world->addFaction(Civ_::PIG);
    Planet* home = world->addPlanet(1.0f, PlanetType::FROZEN);
    home->isVisibleByPlayer = true;
    home->maxShieldValue = 100;
    home->shieldValue = 10;
    f->addAPlanet(home);
    f->satisfaction = -3;
    f->maxPopBasis = 5;
    f->population = 1;
    f->hasEncounterPlayer = true;
    // Not a multiple of ten, so the ten-day step stays out of the way.
    game().nbDaysElapsed = 3;

    // Growth, drift, contact, then the decision (no wish to colonise, no new wanted resource).
    seedWhere([] {
        return engine::Random::Range(0, 21) == 0 && engine::Random::Range(0, 5) != 0 &&
               engine::Random::Range(0, 5) < 3 && engine::Random::Range(0, 17) != 0 &&
               engine::Random::Range(0, 11) != 0;
    });
    f->updateSimulation();

    EXPECT_EQ(f->xp, 1) << "experience from the population before it grows";
    EXPECT_EQ(f->population, 2);
    EXPECT_EQ(f->satisfaction, -3);
    EXPECT_EQ(home->shieldValue, 15);
    // Stops the test here if there is no proposal, since the next line reads the first one.
    ASSERT_EQ(flow.proposals.size(), 1u);
    EXPECT_EQ(flow.proposals[0], f);
    EXPECT_EQ(f->log, "(3) Commerce\n");
    // The advancement line is written last, with the day's values.
    EXPECT_EQ(SaveServices::Get().GameAdvancementLog(), "FACTION_5_NORMAL;1;1;0;0;0;0;0;-3;2;5;1;");
}

// A waiting task, a task for this faction, or no visible planet each prevents an offer. When the
// player has not met the faction yet, a successful roll makes contact and sends no offer; the same
// roll after that brings one.
TEST_F(FactionRecordTest, TheContactRollWaitsForOffersAndForAVisiblePlanetAndFirstMakesContact) {
    struct Case {
        bool waiting, forFaction, visible, met;
        bool contact, proposal;
    } cases[] = {
        {false, false, true, false, true, false}, {false, false, true, true, true, true},
        {true, false, true, true, true, false},   {false, true, true, true, true, false},
        {false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        flow.proposals.clear();
        flow.taskWaiting = c.waiting;
        flow.taskForFaction = c.forFaction;
        // A new faction for each case, because contact once made stays on the faction.
        Faction* f = world->addFaction(Civ_::PIG);
        world->tables.species(Civ_::PIG).contact = 5;  // every contact draw passes
        Planet* home = world->addPlanet(1.0f, PlanetType::FROZEN);
        home->isVisibleByPlayer = c.visible;
        f->addAPlanet(home);
        f->hasEncounterPlayer = c.met;
        game().nbDaysElapsed = 3;
        f->updateSimulation();
        EXPECT_EQ(f->hasEncounterPlayer, c.contact || c.met);
        EXPECT_EQ(flow.proposals.size(), c.proposal ? 1u : 0u);
    }
}

// NORMAL gives the plain result at level 2: techno 2 x 2 and military 3 x 2. TECHNO shifts that to
// 7 and 4, AGRESSIVE raises military to 9, and an attack costs 1 techno and 5 satisfaction but
// adds 1 military.
TEST_F(FactionRecordTest, TheLevelStepAppliesTheAiTypeAndTheBlowOfAnAttack) {
    struct Case {
        Ai ai;
        bool attacked;
        int32_t techno, military, satisfaction;
    } cases[] = {
        {Ai::NORMAL, false, 4, 6, 0},
        {Ai::TECHNO, false, 7, 4, 0},
        {Ai::AGRESSIVE, false, 4, 9, 0},
        {Ai::NORMAL, true, 3, 7, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Constants::getName(c.ai));
        Faction* f = world->addFaction(Civ_::PIG, c.ai);
        Planet* home = world->addPlanet(1.0f, PlanetType::TEMPERATE);
        home->wasAttackedByPlayer = c.attacked;
        f->addAPlanet(home);
        f->level = 2;
        f->population = 1;
        f->updateLevel();
        EXPECT_EQ(f->techno, c.techno);
        EXPECT_EQ(f->military, c.military);
        EXPECT_EQ(f->satisfaction, c.satisfaction);
        // g = a draw in 2..4 + (2 + 1) / 2; then g x 0.5 more, within 51.
        EXPECT_GE(f->population, 1 + 3 + 1);
        // The largest case is a draw of 4 plus 1, which is 5, then half of it rounded down, 2, on
        // top of the starting 1. The limit of 51 is 50 from the TEMPERATE planet plus 1 for the
        // level, so it does not cut in.
        EXPECT_LE(f->population, 1 + 5 + 2);
    }
}

TEST_F(FactionRecordTest, TheAttackBlowOnSatisfactionBypassesTheClampAndAZeroFoodDivisorCountsAsNothing) {
    // REDUCE_FOOD takes 1 off the food used as divisor, so a food of 1 becomes 0 and the rule has
    // to skip the division.
    world->tables.species(Civ_::PIG).food = 1;
    Faction* f = world->addFaction(Civ_::PIG);
    f->listOfActionAcquiered = {Action::REDUCE_FOOD};
    Planet* home = world->addPlanet(1.0f, PlanetType::FROZEN);
    home->wasAttackedByPlayer = true;
    f->addAPlanet(home);
    f->satisfaction = -48;
    f->maxPopBasis = 100;
    f->population = 0;
    // The growth draw is the first one the level step makes here, so fixing it at 3 makes the
    // final population exact.
    seedWhere([] { return engine::Random::Range(2, 5) == 3; });
    f->updateLevel();
    // The blow of 5 is taken from the field directly: -48 goes to -53, past the -50 where
    // setSatisfaction would stop.
    EXPECT_EQ(f->satisfaction, -53);
    EXPECT_EQ(f->population, 3) << "the draw alone: the divisor 1 - 1 gives no quotient";
}

} // namespace
