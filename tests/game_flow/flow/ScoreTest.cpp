/*
 * Checks how inhabitants and structures change the score of the game and of a planet. Events go
 * through the hub, the world's bridge or straight to the score manager, which adds or takes the
 * same amount on both totals. When the planet is on screen, the points of a structure also appear
 * on its slot view. The fixture keeps one planet on screen and one off it, so a test can tell
 * which of them was credited.
 */
#include "tests/game_flow/flow/FlowFakes.h"

using flowtest::FlowTest;
using flowtest::TestStructure;

// home is the planet on screen, with a view for each of its four slots, and other is off screen.
class ScoreTest : public FlowTest {
protected:
    // Held by pointer so that a test can destroy the manager while the rest of the fixture lives
    // on.
    std::unique_ptr<ScoreManager> score;
    Planet* home = nullptr;
    Planet* other = nullptr;
    // planetView keeps pointers into this array.
    flowtest::SlotView homeSlots[4];

    void SetUp() override {
        FlowTest::SetUp();
        score = std::make_unique<ScoreManager>();
        score->Start();
        home = addPlanet(4);
        other = addPlanet(4);
        planetView.planet = home;
        planetView.active = true;
        for (int i = 0; i < 4; ++i) {
            homeSlots[i].slot = home->slots[i].get();
            planetView.slots.push_back(&homeSlots[i]);
        }
    }
    void TearDown() override {
        // The manager leaves the hub when destroyed, so it goes before the base fixture takes down
        // what it uses.
        score.reset();
        FlowTest::TearDown();
    }
    // Puts a finished structure into a slot. Tests change its flags afterwards, before raising an
    // event.
    TestStructure* building(Planet* p, int slot, int32_t value, bool active) {
        auto* s = putStructure(p->slots[slot].get());
        s->score = value;
        s->active = active;
        s->isConstruct = true;
        return s;
    }
};

TEST_F(ScoreTest, AnInhabitantIsWorthAHundredOnItsSlotsPlanet) {
    // home is on screen, yet the slot decides: other gets the 100.
    Civ* worker = addCiv(other, other->slots[1].get());
    DelegatesAndEvents::NewCivCreated(worker);
    EXPECT_EQ(game->score, 100);
    EXPECT_EQ(other->score, 100);
    EXPECT_EQ(home->score, 0);
    score->CivRemoved(worker);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(other->score, 0);
}

TEST_F(ScoreTest, AnInhabitantWithoutASlotCountsForThePlanetOnScreen) {
    Civ* free = addCiv(other);
    DelegatesAndEvents::NewCivCreated(free);
    EXPECT_EQ(home->score, 100);
    EXPECT_EQ(other->score, 0);
    // Removed through the world, which reaches the score through the bridge.
    FlowServices::Get().CivRemoved(free);
    EXPECT_EQ(home->score, 0);
    EXPECT_EQ(game->score, 0);
}

TEST_F(ScoreTest, SwitchingAStructureOffAndOnTakesAndGivesBackItsValue) {
    TestStructure* mill = building(home, 2, 40, true);
    DelegatesAndEvents::NewStructureActivated(mill);
    EXPECT_EQ(game->score, 40);
    EXPECT_EQ(home->score, 40);
    // The same event announces both directions, so the flag has to change before it is raised. The
    // handler reads it and takes 40 back.
    mill->active = false;
    DelegatesAndEvents::NewStructureActivated(mill);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(home->score, 0);
    EXPECT_EQ(homeSlots[2].points, (std::vector<int32_t>{40, -40}));

    // Off screen the model changes alone.
    TestStructure* away = building(other, 0, 25, true);
    DelegatesAndEvents::NewStructureActivated(away);
    EXPECT_EQ(other->score, 25);
    // Slot 2 of home keeps its two entries from above, and no view gains one from the structure on
    // other.
    for (auto& s : homeSlots) EXPECT_EQ(s.points.size(), s.slot == home->slots[2].get() ? 2u : 0u);
}

TEST_F(ScoreTest, AStructureWorthNothingChangesNothingAndShowsNoPoints) {
    TestStructure* ship = building(home, 0, 0, true);
    DelegatesAndEvents::NewStructureActivated(ship);
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(homeSlots[0].points.empty());
}

// From 100, an active and finished structure worth 30 leaves 70. One that is switched off or
// unfinished takes nothing.
TEST_F(ScoreTest, ADestroyedStructureTakesItsValueOnlyWhileActiveAndBuilt) {
    struct Case {
        const char* name;
        bool built, active;
        int32_t change;
    } cases[] = {{"active", true, true, -30}, {"switched off", true, false, 0}, {"unfinished", false, true, 0}};
    for (const Case& c : cases) {
        game->score = 100;
        home->score = 100;
        TestStructure* s = building(home, 1, 30, c.active);
        // building() marks the structure as finished, so the row's value has to be set after it.
        s->isConstruct = c.built;
        DelegatesAndEvents::NewStructureDestroyed(s);
        EXPECT_EQ(game->score, 100 + c.change) << c.name;
        EXPECT_EQ(home->score, 100 + c.change) << c.name;
    }
}

TEST_F(ScoreTest, ADestroyedStructureWithoutASlotIsOnlyLogged) {
    engine::LogCapture log;
    TestStructure orphan;
    orphan.isConstruct = true;
    orphan.score = 10;
    game->score = 50;
    // Called directly with a structure that has no slot and so no planet to charge. The score
    // stays at 50.
    score->OnStructureDestroyed(&orphan);
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"EEEEH c'est pas normal, on devrait avoir un parent pour le slot "});
}

TEST_F(ScoreTest, AScoreChangeChecksTheScoreVictory) {
    auto scenario = std::make_shared<Scenario>();
    scenario->victoryOption = Constants::VICTORY_OPTION::SCORE;
    scenario->thresholdPointsValue = 200;
    game->setCurrentVictoryScenario(scenario);
    ScenarioManager scenarios;
    score->UpdateScore(150, home);
    EXPECT_EQ(bridge.count(EventFeed::EVENT_TYPE::EVENT_VICTORY), 0);
    // A change of 0 leaves 150, still below 200. The next 50 reaches exactly 200, which is enough
    // to win.
    score->UpdateScore(0, home);
    score->UpdateScore(50, home);
    EXPECT_EQ(bridge.count(EventFeed::EVENT_TYPE::EVENT_VICTORY), 1);
    EXPECT_EQ(game->bestScoreOfThisGame, 200);
}

TEST_F(ScoreTest, TheManagerLeavesTheHubWhenItGoes) {
    // With the manager gone, the event below must find no listener and leave the score at 0
    // instead of 100.
    score.reset();
    Civ* c = addCiv(home, home->slots[0].get());
    DelegatesAndEvents::NewCivCreated(c);
    EXPECT_EQ(game->score, 0);
}
