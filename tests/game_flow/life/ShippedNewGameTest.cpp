// Every scenario of the shipped content, started headless as the game scene starts it: the system is made, the
// first planet colonised, the starting ship lands by the model's own touchdown, and a few days are played.
#include <map>
#include <set>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/Structure.h"
#include "world/Tuning.h"
#include "tests/support/ShippedGame.h"

#include <gtest/gtest.h>

namespace {

// Game seconds per frame, used both to open the content and to run it, so frame counts convert
// directly into game time.
constexpr float kStep = 0.02f;

// Runs on the shipped tables instead of hand-made ones, so the expected values are taken from each
// scenario and species and not written down here.
class ShippedNewGameTest : public ::testing::Test {
protected:
    gametest::ShippedContent content;
    // These two are references into the content object and so see the application and the tables
    // once open has filled them in. They have to stay declared after it.
    std::unique_ptr<engine::Application>& app = content.app;
    ContentTableManager*& holder = content.holder;
    GameManager* manager = nullptr;
    ScenarioManager choices;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The player's profile is dropped before and after the test, so nothing it holds carries
        // over from one test to another.
        PlayerInfo::setInstance(nullptr);
        ASSERT_TRUE(content.open(kStep));
        ScenarioManager::Instance = &choices;
    }
    // The ScenarioManager pointer refers to a member of this fixture, so it is withdrawn while
    // that member still exists and before the content closes.
    void TearDown() override {
        if (ScenarioManager::Instance == &choices) ScenarioManager::Instance = nullptr;
        content.close();
        PlayerInfo::setInstance(nullptr);
    }
};

// Plays the scenarios one after another in the same application. The choices, the game and the
// controller outlive a round, so each round begins by replacing or resetting them.
TEST_F(ShippedNewGameTest, EveryScenarioStartsWithItsCrewLandedAndItsStock) {
    const auto& scenarios = holder->scenarioSo->listOfScenarioStruct;
    ASSERT_FALSE(scenarios.empty());
    uint32_t seed = 7;
    for (const ScenarioPtr& scenario : scenarios) {
        const std::string name = Constants::getName(scenario->name);
        SCOPED_TRACE(name);
        // Each scenario gets its own fixed seed, 7 for the first, 8 for the next and so on, which
        // makes a failure repeatable.
        engine::Random::InitState(seed++);
        // The new-game screens choose a species where the scenario leaves the choice open.
        choices.firstCivType =
            scenario->startCivType != Constants::CIV_TYPES::NONE ? scenario->startCivType : Constants::CIV_TYPES::PANDA;
        // The choices are shared by the rounds, so the second species and the ship's removal are
        // switched off again here. A removal request would take away the ship that is looked for
        // below.
        choices.secondCivType = Constants::CIV_TYPES::NONE;
        choices.mustDestroyFirstShip = false;

        GameInfo& game = GameInfo::New();
        game.StartNewGame(scenario);
        // A new scene: a fresh controller for the new game.
        if (manager) engine::Object::Destroy(manager->gameObject());
        // The new controller is created after the game has its scenario, because the frame that
        // follows lets it start and make the solar system from that game.
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        app->RunFrame(kStep);

        SolarSystem* system = game.CurrentSolarSystem();
        ASSERT_NE(system, nullptr);
        ASSERT_EQ(system->planets.size(), static_cast<std::size_t>(scenario->startingNbPlanet));
        EXPECT_GE(system->interestPoints.size(), 5u);
        EXPECT_LE(system->interestPoints.size(), 14u + 1u);
        // A set keeps one copy of equal names, so a size below the number of planets means that
        // two share a name.
        std::set<std::string> names;
        for (const auto& planet : system->planets) {
            EXPECT_FALSE(planet->Name().empty());
            names.insert(planet->Name());
            EXPECT_EQ(planet->slots.size(), 24u);
            EXPECT_GT(planet->Period(), 0);
        }
        EXPECT_EQ(names.size(), system->planets.size()) << "planet names are unique";
        ASSERT_EQ(game.colonizedPlanets.size(), 1u);
        Planet* first = game.colonizedPlanets.front();
        EXPECT_TRUE(first->isFirstPlanet);
        EXPECT_EQ(first, system->planets.front().get());
        if (scenario->startingPlanetMatriceType != Constants::PLANET_MATRICE_TYPE::NONE) {
            EXPECT_EQ(first->miniPlanetGraphType, scenario->startingPlanetMatriceType);
        }

        // What the crew and the scenario bring.
        std::map<Constants::RESOURCE_TYPES, int64_t> brought;
        // Quantities are summed by type because a resource may be in both lists: 100 wood from the
        // scenario and 20 from the species would have to appear as at least 120. The loadout is
        // added once, although two inhabitants fly.
        for (const ResourcePtr& r : scenario->startingResourcesList) brought[r->primaryType] += r->quantity;
        for (const ResourcePtr& r : holder->animalsSo->getAnimalStruct(choices.firstCivType).loadoutResoures)
            brought[r->primaryType] += r->quantity;

        // The order matters: the controller's state is reset, then InitFirstPlanet prepares the
        // ship, and showing the planet sets off the landing. With no planet view the touchdown is
        // finished when zoomOnAPlanet returns, so the checks can follow without running a frame.
        manager->StartNewGame();
        manager->InitFirstPlanet(first);
        ASSERT_NE(manager->starshipStructure, nullptr);
        manager->zoomOnAPlanet(nullptr, first);

        EXPECT_EQ(manager->starshipStructure, nullptr) << "the ship touched down";
        Slot* shipSlot = first->slotAt(game.starshipSlotIndex);
        ASSERT_NE(shipSlot, nullptr);
        EXPECT_EQ(shipSlot->StructureName(), Constants::STRUCTURE_NAMES::SHIP);
        EXPECT_NE(shipSlot->Ground_type(), Constants::GROUND_TYPE::VOLCANIC);
        // The single chosen species makes up the whole crew of two, and both the planet's list and
        // the game's count must have received it.
        EXPECT_EQ(first->listOfCiv.size(), 2u);
        EXPECT_EQ(game.nbCiv, 2);
        EXPECT_EQ(game.playerFaction, choices.firstCivType);
        EXPECT_GE(first->NbHumanCapacity(), 0);
        for (const auto& [type, quantity] : brought)
            EXPECT_GE(game.allResources->getResourceQuantity(type), quantity) << Constants::getName(type);
        // The scenario's number is an upper limit, so fewer factions are accepted, but none may
        // have the player's species.
        EXPECT_LE(system->factions.size(), static_cast<std::size_t>(scenario->startingFactionIANumber));
        for (const auto& faction : system->factions) EXPECT_NE(faction->civType, game.playerFaction);

        // Two days of play without a view.
        app->RunFrames(6 * manager->PeriodTime() * 2 + 6, kStep);
        // The run lasts six frames per unit of the day's length, for two days, plus six to spare:
        // a length of 20 would give 246 frames. The count is checked as a minimum because of those
        // extra frames.
        EXPECT_GE(game.nbDaysElapsed, 2);
    }
}

} // namespace
