/*
 * Follows a new game from the choice of species to a ship standing on the first planet.
 * InitFirstPlanet builds the crew, stock, research and player faction and leaves the ship with the
 * controller; LandStartingShipIfNeeded then passes it to the planet view or, without one, touches
 * it down at once. StarshipTouchdown puts the ship in its slot and turns its crew into residents,
 * so the planet stays empty until then. The tests steer this through the shared ScenarioManager,
 * the scenario and the game, which must be filled in before InitFirstPlanet runs.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataFolder.h"
#include "tests/game_flow/life/FlowFixture.h"
#include "world/StarshipStructure.h"
#include "world/ViewServices.h"

using lifetest::FlowTest;
using Species = Constants::CIV_TYPES;
using RT = Constants::RESOURCE_TYPES;

namespace {
// Records which ship goes to which slot and does nothing else, so the test itself has to call the
// touchdown that ends a landing.
struct LandingView : PlanetViewService {
    std::vector<std::pair<StarshipStructure*, int32_t>> landings;
    void LandAShip(StarshipStructure* ship, int32_t slot) override { landings.emplace_back(ship, slot); }
};
} // namespace

// Gives the bear, the owl and the scenario different stocks, so a total tells who contributed: 100
// wood from the scenario, 20 from the bear and 1 from the owl, with stone brought by the owl
// alone.
class GameStartTest : public FlowTest {
protected:
    ScenarioManager choices;
    Planet* first = nullptr;

    // The first planet is registered as colonized and the landing slot fixed before a test begins,
    // but InitFirstPlanet is left to the tests because they still have to choose the species.
    void SetUp() override {
        FlowTest::SetUp();
        ScenarioManager::Instance = &choices;
        auto& bear = holder.animalsSo->listOfAnimalStruct[static_cast<std::size_t>(Species::BEAR)];
        bear.loadoutResoures = {Resource::make(RT::WOOD, 20)};
        bear.researchTypes = {Constants::RESEARCH_TYPES::AGRICULTURE, Constants::RESEARCH_TYPES::NONE};
        auto& owl = holder.animalsSo->listOfAnimalStruct[static_cast<std::size_t>(Species::OWL)];
        owl.loadoutResoures = {Resource::make(RT::STONE, 7), Resource::make(RT::WOOD, 1)};
        owl.researchTypes = {Constants::RESEARCH_TYPES::GEOLOGY, Constants::RESEARCH_TYPES::ASTRONOMY};
        scenario->startingResourcesList = {Resource::make(RT::WOOD, 100), Resource::make(RT::FOOD, 50)};
        first = barePlanet(24);
        first->isFirstPlanet = true;
        game->addAColonizedPlanet(first);
        game->starshipSlotIndex = 5;
        // A time other than zero makes the reset by InitFirstPlanet visible.
        game->time = 77;
    }
    void TearDown() override {
        if (ScenarioManager::Instance == &choices) ScenarioManager::Instance = nullptr;
        FlowTest::TearDown();
    }
    // Reads the crew aboard in boarding order. It may be called only between InitFirstPlanet and
    // the touchdown, because the controller's ship pointer is null afterwards.
    std::vector<Species> crew() const {
        std::vector<Species> species;
        for (const auto& civ : manager->starshipStructure->listOfAstroCiv) species.push_back(civ->civType);
        return species;
    }
    int32_t stock(RT type) const { return game->allResources->getResourceQuantity(type); }
};

// A single chosen species is doubled to make up the crew of two, with a log message about the
// shortage. Its loadout is still added once: 100 + 20 = 120 wood, where counting it per inhabitant
// would give 140.
TEST_F(GameStartTest, OneSpeciesFlies2InhabitantsWithItsLoadoutOnce) {
    engine::LogCapture log;
    choices.firstCivType = Species::BEAR;
    manager->InitFirstPlanet(first);
    EXPECT_EQ(game->time, 0u);
    ASSERT_NE(manager->starshipStructure, nullptr);
    EXPECT_TRUE(manager->starshipStructure->IsConstruct());
    EXPECT_EQ(manager->starshipStructure->getName(), Constants::STRUCTURE_NAMES::SHIP);
    EXPECT_EQ(crew(), (std::vector<Species>{Species::BEAR, Species::BEAR}));
    EXPECT_TRUE(log.contains("less than 2"));
    EXPECT_EQ(game->playerFaction, Species::BEAR);
    EXPECT_EQ(stock(RT::WOOD), 120);
    EXPECT_EQ(stock(RT::FOOD), 50);
    EXPECT_TRUE(game->hasAcquiredResearch(Constants::RESEARCH_TYPES::AGRICULTURE));
    EXPECT_EQ(first->listOfCivTypesAvailables, std::vector<Species>{Species::BEAR});
    const auto& pool = game->listOfCivTypesAvailableForFaction;
    // The player's species leaves the pool that other factions draw from, and it is the only one
    // to leave, hence the size of one less than the number of species.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), Species::BEAR), 0);
    EXPECT_EQ(pool.size(), static_cast<std::size_t>(Constants::NUMBER_OF_CIV_TYPE - 1));
    EXPECT_EQ(game->colonizedPlanets, std::vector<Planet*>{first});
    EXPECT_EQ(first->NbHuman(), 0) << "nobody lives there before the touchdown";
}

// With two species chosen, each sends one inhabitant and adds its own loadout and research. The
// flag for a needed second species changes only the pool here: when false the owl alone is
// withheld and the bear stays available, when true both are.
TEST_F(GameStartTest, TwoSpeciesFlyOneEachAndTheLastIsThePlayers) {
    struct Case {
        bool needASecond;
        std::vector<Species> withheld;
    } cases[] = {{false, {Species::OWL}}, {true, {Species::OWL, Species::BEAR}}};
    for (const Case& c : cases) {
        // Both cases run on the same game, so the pool and the stock are made anew. Without this
        // the second pass would find the bear already withheld and 242 wood instead of 121.
        game->initCivTypeAvailableForFaction();
        game->allResources = std::make_unique<AllResources>();
        choices.firstCivType = Species::BEAR;
        choices.secondCivType = Species::OWL;
        choices.needASecondCypType = c.needASecond;
        manager->InitFirstPlanet(first);
        EXPECT_EQ(crew(), (std::vector<Species>{Species::BEAR, Species::OWL}));
        EXPECT_EQ(game->playerFaction, Species::OWL);
        EXPECT_EQ(stock(RT::WOOD), 100 + 20 + 1);
        EXPECT_EQ(stock(RT::STONE), 7);
        EXPECT_TRUE(game->hasAcquiredResearch(Constants::RESEARCH_TYPES::GEOLOGY));
        EXPECT_TRUE(game->hasAcquiredResearch(Constants::RESEARCH_TYPES::ASTRONOMY));
        const auto& pool = game->listOfCivTypesAvailableForFaction;
        for (Species s : {Species::BEAR, Species::OWL}) {
            const bool gone = std::find(c.withheld.begin(), c.withheld.end(), s) != c.withheld.end();
            EXPECT_EQ(std::count(pool.begin(), pool.end(), s), gone ? 0 : 1) << Constants::getName(s);
        }
    }
}

// Walks down the fallbacks: with no species chosen the scenario's own is used, and with neither
// that nor a ScenarioManager the game's current player faction flies. The faction is set to the
// bear before the second call because the owl flew in the first.
TEST_F(GameStartTest, WithNoSpeciesChosenTheScenariosSpeciesFlies) {
    scenario->startCivType = Species::OWL;
    manager->InitFirstPlanet(first);
    EXPECT_EQ(crew(), (std::vector<Species>{Species::OWL, Species::OWL}));
    ScenarioManager::Instance = nullptr;
    scenario->startCivType = Species::NONE;
    game->playerFaction = Species::BEAR;
    manager->InitFirstPlanet(first);
    EXPECT_EQ(crew(), (std::vector<Species>{Species::BEAR, Species::BEAR}));
}

TEST_F(GameStartTest, WithoutAViewTheStartingShipTouchesDownAtOnce) {
    choices.firstCivType = Species::BEAR;
    manager->InitFirstPlanet(first);
    StarshipStructure* ship = manager->starshipStructure;
    // Oil appears in neither the scenario's list nor a loadout, so the 9 units found in the stock
    // later can only be the ship's cargo, unloaded at touchdown.
    const Resource fuel(RT::OIL, 9);
    ship->addResource(&fuel);
    EXPECT_TRUE(manager->LandStartingShipIfNeeded(first));
    EXPECT_EQ(manager->starshipStructure, nullptr);
    // The controller has given up both its pointer and its ownership: the slot now holds the very
    // same ship object.
    EXPECT_EQ(manager->ownedStarship, nullptr);
    Slot* slot = first->slots[5].get();
    EXPECT_EQ(slot->getStructure(), ship);
    EXPECT_EQ(ship->parentSlot, slot);
    EXPECT_TRUE(ship->IsActive());
    EXPECT_EQ(first->NbHuman(), 2);
    EXPECT_EQ(game->nbCiv, 2);
    EXPECT_EQ(first->NbHumanCapacity(), ship->getHumanCapacity());
    // The crew was moved and not copied, so the two inhabitants are counted on the planet and no
    // longer aboard.
    EXPECT_TRUE(ship->listOfAstroCiv.empty());
    EXPECT_EQ(stock(RT::OIL), 9);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_HELLO), 1);
    // Once landed, showing the planet again lands nothing.
    EXPECT_FALSE(manager->LandStartingShipIfNeeded(first));
}

// With a view present the controller only hands over the ship and the slot number, and still
// returns true. Residents appear after the explicit StarshipTouchdown, as they would once the
// view's landing has ended.
TEST_F(GameStartTest, AViewLandsTheShipItselfAndCallsTheTouchdownAtTheEnd) {
    LandingView view;
    PlanetViewService::Instance = &view;
    choices.firstCivType = Species::BEAR;
    manager->InitFirstPlanet(first);
    StarshipStructure* ship = manager->starshipStructure;
    EXPECT_TRUE(manager->LandStartingShipIfNeeded(first));
    ASSERT_EQ(view.landings.size(), 1u);
    EXPECT_EQ(view.landings[0], std::make_pair(ship, 5));
    EXPECT_EQ(first->NbHuman(), 0);
    EXPECT_TRUE(manager->StarshipTouchdown(ship, first->slots[5].get()));
    // The view is a local of this test and TearDown does not clear the pointer, so it has to be
    // dropped before the body ends.
    PlanetViewService::Instance = nullptr;
    EXPECT_EQ(first->NbHuman(), 2);
}

// The house stands on slot 0 while the ship is bound for slot 5, so it is a building anywhere on
// the planet that stops the landing and not just a taken landing slot. A refusal leaves the ship
// with the controller.
TEST_F(GameStartTest, NoLandingOnAnotherPlanetOrOneWithABuilding) {
    choices.firstCivType = Species::BEAR;
    manager->InitFirstPlanet(first);
    Planet* other = barePlanet(24);
    EXPECT_FALSE(manager->LandStartingShipIfNeeded(other));
    Slot* slot = first->slots[0].get();
    auto* house = static_cast<ArtificialStructure*>(
        slot->addStructure(std::make_unique<ArtificialStructure>(lookups.getStructure(Constants::STRUCTURE_NAMES::HOUSE, 1), slot)));
    house->Activate(true);
    EXPECT_FALSE(manager->LandStartingShipIfNeeded(first));
    EXPECT_NE(manager->starshipStructure, nullptr);
}

// Brackets the delay with fixed steps of 0.02 s: after 140 frames (2.8 s) the ship still stands,
// after 160 (3.2 s) it is gone. The removal also clears the request flag, and the residents
// outlive the ship they came in.
TEST_F(GameStartTest, AScenarioCanHaveTheLandedShipRemovedThreeSecondsLater) {
    choices.firstCivType = Species::BEAR;
    choices.mustDestroyFirstShip = true;
    manager->InitFirstPlanet(first);
    ASSERT_TRUE(manager->LandStartingShipIfNeeded(first));
    frames(140);  // 2.8 s
    EXPECT_TRUE(first->slots[5]->hasStructure());
    EXPECT_TRUE(choices.mustDestroyFirstShip);
    frames(20);
    EXPECT_FALSE(first->slots[5]->hasStructure());
    EXPECT_FALSE(choices.mustDestroyFirstShip);
    EXPECT_EQ(first->NbHuman(), 2) << "the crew stays";
}

// Here the departure slot owns the ship and the controller merely points to it, so the touchdown
// has to take it out of that slot. The mountain on the landing slot gives way to the ship, the
// destination is cleared and the target becomes colonized.
TEST_F(GameStartTest, AShipStillOnItsDepartureSlotLandsOnAnotherPlanet) {
    Planet* home = barePlanet(4);
    Planet* target = barePlanet(4);
    Slot* departure = home->slots[2].get();
    auto* ship = static_cast<StarshipStructure*>(departure->addStructure(
        std::make_unique<StarshipStructure>(lookups.getStructure(Constants::STRUCTURE_NAMES::SHIP, 1), departure)));
    ship->addACiv(std::make_unique<Civ>(Species::LION));
    ship->setDestinationPlanet(target);
    manager->starshipStructure = ship;
    Slot* landing = target->slots[3].get();
    landing->addNaturalStructure(Constants::STRUCTURE_NAMES::NAT_MOUNTAIN, false);
    ASSERT_TRUE(landing->hasStructure());
    ASSERT_TRUE(manager->StarshipTouchdown(ship, landing));
    EXPECT_FALSE(departure->hasStructure());
    EXPECT_EQ(landing->getStructure(), ship);
    EXPECT_EQ(ship->DestinationPlanet(), nullptr);
    EXPECT_EQ(manager->starshipStructure, nullptr);
    EXPECT_TRUE(target->isColonized);
    EXPECT_EQ(target->NbHuman(), 1);
    EXPECT_EQ(game->nbCiv, 0) << "only the first planet's residents count";
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_HELLO), 0);
}

// A touchdown moves ownership, so it needs a slot or the controller to take the ship from. The
// local ship has neither and is refused with a log message; a null ship is refused as well, and
// the target slot stays empty in both cases.
TEST_F(GameStartTest, AShipNoOneHoldsCannotTouchDown) {
    engine::LogCapture log;
    StarshipStructure loose;
    EXPECT_FALSE(manager->StarshipTouchdown(&loose, first->slots[0].get()));
    EXPECT_FALSE(manager->StarshipTouchdown(nullptr, first->slots[0].get()));
    EXPECT_TRUE(log.contains("A ship that no one holds cannot touch down"));
    EXPECT_FALSE(first->slots[0]->hasStructure());
}

// Each control writes to a different owner: the ship removal to the ScenarioManager, the ascension
// mode to the game. StartNewGame then leaves the victory condition at zero and the production
// table empty.
TEST_F(GameStartTest, TheSceneControlsSetTheirFlags) {
    engine::LogCapture log;
    manager->setneedDestroyrocket(true);
    EXPECT_TRUE(choices.mustDestroyFirstShip);
    manager->setAscensionMode(true);
    EXPECT_TRUE(game->scalingAscension);
    EXPECT_TRUE(log.contains("iscaled  + True"));
    manager->StartNewGame();
    EXPECT_EQ(static_cast<int32_t>(manager->victoryConditionReached), 0);
    EXPECT_TRUE(manager->DictionnaryOfStructuresByProductionTime().empty());
}

// The data folder has to be set before InitFirstPlanet, which writes the record. The process id in
// the folder's name keeps test processes running side by side out of each other's log.
TEST_F(GameStartTest, ANewGameIsRecordedInTheLocalAnalytics) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("terramund_life_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::DataFolder::Set(folder));
    scenario->name = Constants::SCENARIO_NAME::CLASSIC;
    choices.firstCivType = Species::OWL;
    manager->InitFirstPlanet(first);
    // The folder is released before the log is read and deleted, so nothing later writes into a
    // removed directory.
    engine::DataFolder::Clear();
    std::ifstream file(folder / "analytics.log");
    std::string line;
    std::getline(file, line);
    // Only the end of the line is compared, since what stands before the first tab is not fixed by
    // this test.
    EXPECT_TRUE(line.ends_with("\tNew Game\tAnimaux=OWL\tScenario=CLASSIC")) << line;
    std::filesystem::remove_all(folder);
}
