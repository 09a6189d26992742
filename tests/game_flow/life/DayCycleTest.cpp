/*
 * Plays days of the game and checks what each one does to food, ascension, planets, inhabitants,
 * logs and hints. A day has two halves: updateDayRelatedThings for the player's side, and
 * UpdateSimulation for asteroids and factions. Most tests call one half directly on a prepared
 * stock and day number, and the last one lets the clock reach the boundary and run both. Services
 * replaced by local recorders are set back to null before those locals end.
 */
#include "tests/game_flow/life/FlowFixture.h"
#include "world/ScreenServices.h"
#include "world/ArtificialStructure.h"
#include "world/ViewServices.h"

using lifetest::FlowTest;
using RT = Constants::RESOURCE_TYPES;

namespace {
// Keeps both forms of the call in one list. A budget of -1 marks the form that takes only a day.
struct RecordingTimer : SimulationTimerService {
    std::vector<std::pair<int32_t, int32_t>> shown;
    void updateDay(int32_t day) override { shown.emplace_back(day, -1); }
    void updateDay(int32_t left, int32_t budget) override { shown.emplace_back(left, budget); }
};
struct RecordingHud : ScreenUIService {
    std::vector<Constants::TUTO_TYPES> hints;
    void DisplayTuto(Constants::TUTO_TYPES hint) override { hints.push_back(hint); }
};
// Supplies the planet that the tutorial looks at, while reporting the view itself as inactive.
struct ShownPlanet : PlanetViewService {
    Planet* planet = nullptr;
    bool isActive() const override { return false; }
    Planet* myPlanet() const override { return planet; }
};
} // namespace

class DayCycleTest : public FlowTest {
protected:
    // Adds a colonised planet with four slots and the given number of bears, who live there
    // without being placed on a slot. Zero residents gives a planet that a day can drop.
    Planet* colonise(int residents) {
        Planet* planet = barePlanet(4);
        game->addAColonizedPlanet(planet);
        for (int i = 0; i < residents; ++i) planet->addAResident(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR), true);
        return planet;
    }
    // Sets the stock outright, so what earlier days left over does not matter.
    void setFood(int32_t amount) { game->allResources->getResource(RT::FOOD)->setQuantity(amount); }
};

TEST_F(DayCycleTest, TheDayEatsTheNeedOfEveryPlanetAfterEachComparedItWithTheWholeStock) {
    // Two planets of two inhabitants eating 3 each: each needs 6 of a stock of 10, so neither starves.
    Planet* a = colonise(2);
    Planet* b = colonise(2);
    setFood(10);
    manager->updateDayRelatedThings();
    // The day counter starts at 0, so one call makes it day 1.
    EXPECT_EQ(game->nbDaysElapsed, 1);
    EXPECT_FALSE(a->starvation);
    EXPECT_FALSE(b->starvation);
    EXPECT_EQ(game->allResources->NbFood(), 0) << "12 eaten from 10, clamped at 0";
    // Each housed inhabitant brings 2 ascension; without housing none.
    EXPECT_EQ(game->allResources->getResourceQuantity(RT::ASCENSION), 0);
    // Houses the two inhabitants of a and none of b, so the next day brings 2 x 2 = 4 ascension.
    a->nbHumanCapacity = 2;
    setFood(100);
    manager->updateDayRelatedThings();
    EXPECT_EQ(game->allResources->getResourceQuantity(RT::ASCENSION), 4);
    // The four inhabitants eat 3 each: 100 - 12 = 88. The period getters below give the same 12
    // and 4.
    EXPECT_EQ(game->allResources->NbFood(), 88);
    EXPECT_EQ(manager->getNbFoodEatenByPeriod(), 12);
    EXPECT_EQ(manager->getAscentionByPeriod(), 4);
    EXPECT_EQ(manager->getNbCiv(), 4);
}

TEST_F(DayCycleTest, OneEmptyPlanetLeavesADayTheLastInListOrder) {
    engine::LogCapture log;
    Planet* first = colonise(0);
    Planet* inhabited = colonise(1);
    Planet* last = colonise(0);
    setFood(100);
    manager->updateDayRelatedThings();
    // first is empty too, but only the last empty planet in the list leaves on this day.
    EXPECT_EQ(game->colonizedPlanets, (std::vector<Planet*>{first, inhabited}));
    const std::vector<std::string> lines = log.texts();
    // The line appears twice on a day when the list loses a single planet.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "decolonize"), 2);
    manager->updateDayRelatedThings();
    // The second day drops first. One inhabitant is still alive, so the game goes on.
    EXPECT_EQ(game->colonizedPlanets, (std::vector<Planet*>{inhabited}));
    EXPECT_FALSE(last->isColonized);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_GAME_OVER), 0);
}

TEST_F(DayCycleTest, TheLastInhabitantDyingEndsTheGameAndItsPlanetIsStillDropped) {
    // With no base chance of survival, starvation is certain to kill, and the test does not depend
    // on luck.
    for (auto& row : holder.animalsSo->listOfAnimalStruct) row.survivalBase = 0;
    Planet* planet = colonise(1);
    setFood(0);
    manager->updateDayRelatedThings();
    EXPECT_TRUE(planet->listOfCiv.empty());
    EXPECT_EQ(game->nbCiv, 0);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED), 1);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_GAME_OVER), 1);
    // The end of the game must not cut the day short: the planet that has just become empty is
    // still removed from the list.
    EXPECT_TRUE(game->colonizedPlanets.empty());
}

TEST_F(DayCycleTest, WithoutAColonisedPlanetTheDayStillCountsAndNobodyLoses) {
    setFood(5);
    manager->updateDayRelatedThings();
    EXPECT_EQ(game->nbDaysElapsed, 1);
    EXPECT_EQ(game->allResources->NbFood(), 5);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_GAME_OVER), 0);
}

// At the end of a day the samples of the current day move to those of the last one, index by
// index. The trend then compares the present stock with yesterday's sample for the same second.
TEST_F(DayCycleTest, TodaysFoodSamplesBecomeYesterdaysAndGiveTheTrend) {
    auto& stock = *game->allResources;
    ASSERT_EQ(stock.foodCurrentTurnPerSeconds.size(), 20u);
    for (int i = 0; i < 20; ++i) stock.foodCurrentTurnPerSeconds[i] = 100 + i;
    manager->updateDayRelatedThings();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(stock.foodLastTurnPerSeconds[i], 100 + i);
    // Second 0 of the day: yesterday 100.
    game->time = 4000;
    setFood(80);
    // 80 now against 100 yesterday gives -20.
    EXPECT_FLOAT_EQ(manager->getFoodVariabilty(), -20.0f);
    // With nothing in stock yesterday there is no base to compare with, and the result is 0.
    stock.foodLastTurnPerSeconds[0] = 0;
    EXPECT_FLOAT_EQ(manager->getFoodVariabilty(), 0.0f);
}

TEST_F(DayCycleTest, TheSamplerWritesTheSecondOfTheDayOnlyWhileTheGameRuns) {
    auto& samples = game->allResources->foodCurrentTurnPerSeconds;
    setFood(42);
    // A day is 200 ticks and holds 20 samples, so one sample covers 10 ticks: 235 - 200 = 35,
    // which falls in sample 3.
    game->time = 235;  // second 3 of the day
    // Both the game state and the control state must allow sampling. A pause or a popup stops it,
    // while fast forward and an open encyclopedia do not.
    struct Case {
        GameManager::GAME_STATE state;
        ControleManager::CONTROL_STATE control;
        bool written;
    } cases[] = {{GameManager::GAME_STATE::PAUSE, ControleManager::CONTROL_STATE::NORMAL, false},
                 {GameManager::GAME_STATE::PLAY, ControleManager::CONTROL_STATE::DURING_POPUP, false},
                 {GameManager::GAME_STATE::FAST_FORWARD, ControleManager::CONTROL_STATE::NORMAL, true},
                 {GameManager::GAME_STATE::PLAY, ControleManager::CONTROL_STATE::ENCYCLOPEDIA, true}};
    ControleManager controls;
    ControleManager::Instance = &controls;
    for (const Case& c : cases) {
        // A value the sampler would not write here, so an untouched sample can be told from a
        // stock of 42.
        samples[3] = -1;
        manager->gameState = c.state;
        controls.controlState = c.control;
        manager->updateFoodHistory();
        EXPECT_EQ(samples[3], c.written ? 42 : -1) << static_cast<int>(c.state) << "/" << static_cast<int>(c.control);
    }
    ControleManager::Instance = nullptr;
}

TEST_F(DayCycleTest, EveryTenthDayWritesOneEventLogLine) {
    colonise(3);
    setFood(1000);
    game->allResources->getResource(RT::EXPLOSIVE)->setQuantity(4);
    game->allResources->getResource(RT::PROB)->setQuantity(12);
    // The first call makes it day 29, the second day 30 and the third day 31. Only the second may
    // add to the log.
    game->nbDaysElapsed = 28;
    manager->updateDayRelatedThings();
    EXPECT_TRUE(SaveServices::Get().GameEventsLog().empty()) << "day 29";
    manager->updateDayRelatedThings();
    // The line starts with the day. The 3 matches the residents, the 4 the explosives and the 12
    // the PROB stock set above.
    EXPECT_EQ(SaveServices::Get().GameEventsLog(), "30;PLAYER_BEAR;_POP|CANON|MISSILE|LASER_3|4|0|12\r\n");
    manager->updateDayRelatedThings();
    EXPECT_EQ(SaveServices::Get().GameEventsLog(), "30;PLAYER_BEAR;_POP|CANON|MISSILE|LASER_3|4|0|12\r\n");
}

TEST_F(DayCycleTest, TheDayCounterCountsUpOrDown) {
    RecordingTimer timer;
    SimulationTimerService::instance = &timer;
    manager->UpdateDaysDisplay();
    game->gameMode = GameInfo::GameModeType::TIME_ATTACK;
    game->initDays = 60;
    manager->UpdateDaysDisplay();
    game->nbDaysElapsed = 39;
    manager->updateDayRelatedThings();
    SimulationTimerService::instance = nullptr;
    // Counting up shows elapsed days plus one: 0 gives 1. Time attack shows what is left of the
    // budget: 60 - 0 = 60, then 60 - 40 = 20 once the day has moved from 39 to 40.
    EXPECT_EQ(timer.shown, (std::vector<std::pair<int32_t, int32_t>>{{1, -1}, {60, 60}, {20, 60}}));
}

TEST_F(DayCycleTest, TutorialHintsOnTheirDays) {
    scenario->isTutorial = true;
    RecordingHud hud;
    ShownPlanet view;
    manager->screenUI = &hud;
    PlanetViewService::Instance = &view;
    view.planet = colonise(2);
    setFood(1000);
    // placedOnBuilding puts a resident to work first. On day 1 the hint about assigning one
    // appears only while nobody is placed.
    struct Case {
        int32_t day;
        int placedOnBuilding;
        Constants::TUTO_TYPES hint;
    } cases[] = {
        {1, 0, Constants::TUTO_TYPES::AFFECT_CIV}, {1, 1, Constants::TUTO_TYPES::NONE},
        {2, 0, Constants::TUTO_TYPES::NONE},       {3, 0, Constants::TUTO_TYPES::BUILD},
        {5, 0, Constants::TUTO_TYPES::SURVIVE},    {7, 0, Constants::TUTO_TYPES::ACCELERATE},
        {8, 0, Constants::TUTO_TYPES::NONE},
    };
    for (const Case& c : cases) {
        hud.hints.clear();
        Planet* planet = view.planet;
        if (c.placedOnBuilding) {
            Slot* slot = planet->slots[0].get();
            // The slot takes over the structure, and the resident can then be placed on it. The
            // placement stays for the rows that follow.
            slot->addStructure(std::make_unique<ArtificialStructure>(lookups.getStructure(Constants::STRUCTURE_NAMES::HOUSE, 1), slot));
            planet->addACiv(slot, planet->listOfCiv[0]);
        }
        // One less than the wanted day, because the update counts the day before it chooses a
        // hint.
        game->nbDaysElapsed = c.day - 1;
        manager->updateDayRelatedThings();
        if (c.hint == Constants::TUTO_TYPES::NONE)
            EXPECT_TRUE(hud.hints.empty()) << "day " << c.day;
        else
            EXPECT_EQ(hud.hints, std::vector<Constants::TUTO_TYPES>{c.hint}) << "day " << c.day;
    }
    PlanetViewService::Instance = nullptr;
    manager->screenUI = nullptr;
}

TEST_F(DayCycleTest, TheEndOfADayAddsAnAsteroidAndLetsTheFactionsAct) {
    InterestPointManager* points = engine::GameObject::Create("Points")->AddComponent<InterestPointManager>();
    // The component sets its instance once the engine has run a frame, and the simulation looks
    // for it there.
    frames(1);
    ASSERT_EQ(InterestPointManager::Instance, points);
    game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
    game->currentSolarSystem->distanceMax = 2.0f;
    manager->UpdateSimulation();
    EXPECT_EQ(game->currentSolarSystem->interestPoints.size(), 1u);
    EXPECT_TRUE(SaveServices::Get().GameAdvancementLog().empty()) << "no colonised planet: no faction acts";
    colonise(1);
    // The log line starts with this number, and it exists only now that a colonised planet lets
    // the factions act.
    game->nbDaysElapsed = 4;
    manager->UpdateSimulation();
    EXPECT_EQ(game->currentSolarSystem->interestPoints.size(), 2u);
    EXPECT_TRUE(SaveServices::Get().GameAdvancementLog().starts_with("4;"));
}

TEST_F(DayCycleTest, TheClockRunsBothHalvesOfTheDayAtItsBoundary) {
    InterestPointManager* points = engine::GameObject::Create("Points")->AddComponent<InterestPointManager>();
    (void)points;
    game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
    game->currentSolarSystem->distanceMax = 2.0f;
    colonise(1);
    setFood(100);
    manager->gameState = GameManager::GAME_STATE::PLAY;
    // The last tick before the boundary: one more makes 200, which ends the day.
    game->time = 199;
    manager->AddTime();
    // The player's half at once, the system's at the end of the frame.
    EXPECT_EQ(game->nbDaysElapsed, 1);
    // One inhabitant eats 3 of the 100.
    EXPECT_EQ(game->allResources->NbFood(), 97);
    EXPECT_TRUE(game->currentSolarSystem->interestPoints.empty());
    // The second half is put off to the end of the frame, so the asteroid is missing before this
    // and present after it.
    frames(1);
    EXPECT_EQ(game->currentSolarSystem->interestPoints.size(), 1u);
}
