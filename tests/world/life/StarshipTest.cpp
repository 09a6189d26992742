/*
 * Follows a ship on a planet's slot through loading and unloading cargo, launching and landing
 * passengers. Launch moves the slot's inhabitants from the planet's lists into listOfAstroCiv, and
 * unloadAstroCiv makes those aboard residents of the planet. The tests therefore check the ship,
 * the planet and the game's population count together. Which events are posted matters too:
 * boarding must not look like a death, and a greeting depends on the planet's state.
 */
#include "tests/world/life/LifeFixture.h"
#include "world/StarshipStructure.h"

using lifetest::LifeTest;
using RT = Constants::RESOURCE_TYPES;

class StarshipTest : public LifeTest {
protected:
    Planet* planet = nullptr;
    StarshipStructure* ship = nullptr;
    // The base set-up comes first because barePlanet belongs to that fixture. The slot receives
    // the ship as a unique_ptr, so the ship member is a plain pointer that must not be deleted
    // here.
    void SetUp() override {
        LifeTest::SetUp();
        planet = barePlanet(4);
        Slot* slot = planet->slots[1].get();
        ship = static_cast<StarshipStructure*>(slot->addStructure(
            std::make_unique<StarshipStructure>(lookups.getStructure(Constants::STRUCTURE_NAMES::SHIP, 1), slot)));
    }
};

TEST_F(StarshipTest, SettingTheCargoOfATypeTwiceKeepsOneEntryWithTheLastQuantity) {
    const Resource first(RT::OIL, 30), second(RT::OIL, 12), iron(RT::IRON, 4);
    ship->addResource(&first);
    ship->addResource(&iron);
    // The second OIL record replaces the quantity instead of adding to it, giving 12 and not 42,
    // and the entry keeps its place at the front of the list.
    ship->addResource(&second);
    ship->addResource(nullptr);
    ASSERT_EQ(ship->listOfResources.size(), 2u);
    EXPECT_EQ(ship->listOfResources[0]->primaryType, RT::OIL);
    EXPECT_EQ(ship->listOfResources[0]->quantity, 12);
    // A copy: the caller's record is not the cargo.
    EXPECT_EQ(first.quantity, 30);
}

TEST_F(StarshipTest, UnloadingEmptiesTheOldCargoRecordsAndStartsANewList) {
    const Resource oil(RT::OIL, 30), iron(RT::IRON, 4);
    ship->addResource(&oil);
    ship->addResource(&iron);
    // This copies the list but shares its records, so the zeroed quantities can still be seen
    // after the ship has dropped its own entries.
    ResourceList old = ship->listOfResources;
    ship->unloadCargo(*game->allResources);
    EXPECT_EQ(game->allResources->getResourceQuantity(RT::OIL), 30);
    EXPECT_EQ(game->allResources->getResourceQuantity(RT::IRON), 4);
    EXPECT_TRUE(ship->listOfResources.empty());
    for (const auto& entry : old) EXPECT_EQ(entry->quantity, 0);
}

TEST_F(StarshipTest, ALaunchBoardsTheSlotsInhabitantsAfterThoseAboardWithoutALoss) {
    Civ* worker = planet->addAResident(std::make_unique<Civ>(Constants::CIV_TYPES::LION), true);
    Civ* idle = planet->addAResident(std::make_unique<Civ>(Constants::CIV_TYPES::OWL), true);
    Civ* elsewhere = planet->addAResident(std::make_unique<Civ>(Constants::CIV_TYPES::PIG), true);
    // Two of the three residents stand on the ship's slot. The third is left unplaced to show that
    // a launch takes nobody else from the planet.
    planet->addACiv(ship->parentSlot, worker);
    planet->addACiv(ship->parentSlot, idle);
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR));
    const int32_t population = game->nbCiv;
    ship->Launch();
    ASSERT_EQ(ship->listOfAstroCiv.size(), 3u);
    EXPECT_EQ(ship->listOfAstroCiv[0]->civType, Constants::CIV_TYPES::BEAR);
    // Comparing addresses shows that the same objects changed owner; a copy made on boarding would
    // leave pointers held elsewhere stale.
    EXPECT_EQ(ship->listOfAstroCiv[1].get(), worker);
    EXPECT_EQ(ship->listOfAstroCiv[2].get(), idle);
    EXPECT_EQ(game->nbCiv, population);
    // Three residents less the two who boarded. The bear was put straight into the ship and was
    // never a resident.
    EXPECT_EQ(planet->NbHuman(), 1);
    ASSERT_EQ(planet->listOfCiv.size(), 1u);
    EXPECT_EQ(planet->listOfCiv[0], elsewhere);
    EXPECT_TRUE(ship->parentSlot->listOfAffectedCiv.empty());
    EXPECT_EQ(worker->parentSlot, nullptr);
    // The passengers are the ship's, not freed with the frame.
    DeferredFree::Flush();
    EXPECT_EQ(ship->listOfAstroCiv[1]->civType, Constants::CIV_TYPES::LION);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED), 0);
}

TEST_F(StarshipTest, ALaunchWithAnEmptySlotFliesWithThoseAboard) {
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR));
    ship->Launch();
    EXPECT_EQ(ship->listOfAstroCiv.size(), 1u);
    EXPECT_EQ(planet->NbHuman(), 0);
}

TEST_F(StarshipTest, PassengersLandingOnAnotherPlanetAreNotCountedAndNotWelcomed) {
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR));
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::OWL));
    // Read before the landing, because unloading also adds the ship's own human capacity to the
    // planet.
    const int32_t capacity = planet->NbHumanCapacity();
    ship->unloadAstroCiv();
    EXPECT_TRUE(ship->listOfAstroCiv.empty());
    EXPECT_EQ(planet->NbHuman(), 2);
    // The planet is not marked as the first one, so its two new residents leave the game's
    // population at 0.
    EXPECT_EQ(game->nbCiv, 0);
    EXPECT_EQ(planet->NbHumanCapacity(), capacity + ship->getHumanCapacity());
    EXPECT_EQ(planet->listOfCivTypesAvailables,
              (std::vector<Constants::CIV_TYPES>{Constants::CIV_TYPES::BEAR, Constants::CIV_TYPES::OWL}));
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_HELLO), 0);
}

TEST_F(StarshipTest, TheFirstPlanetCountsItsFirstResidentsAndWelcomesThem) {
    planet->isFirstPlanet = true;
    // The ship itself counts as a building of the planet, so it has to be inactive for the
    // greeting to be posted.
    ship->Activate(false);
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR));
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR));
    ship->unloadAstroCiv();
    // Both passengers are counted, yet the landing as a whole posts one greeting.
    EXPECT_EQ(game->nbCiv, 2);
    ASSERT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_HELLO), 1);
    for (const auto& e : flow.events)
        if (e.kind == EventFeed::EVENT_TYPE::EVENT_HELLO) {
            EXPECT_EQ(e.planet, planet);
            EXPECT_EQ(e.civ, game->playerFaction);
            EXPECT_TRUE(e.alert);
        }
    // A planet that already has an active building says no hello.
    flow.events.clear();
    ship->Activate(true);
    ship->addACiv(std::make_unique<Civ>(Constants::CIV_TYPES::BEAR));
    ship->unloadAstroCiv();
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_HELLO), 0);
}

TEST_F(StarshipTest, TheShipsReachGrowsWithItsLevelAndItAddsNoScore) {
    EXPECT_FLOAT_EQ(ship->Range(), 0.6f);
    ship->setLevel(3);
    // The reach is 0.6 per level, so level 3 gives 3 * 0.6 = 1.8.
    EXPECT_FLOAT_EQ(ship->Range(), 1.8f);
    EXPECT_EQ(ship->getScoreValue(), 0);
    BoardSignStructure board;
    EXPECT_TRUE(board.IsActive());
    EXPECT_TRUE(board.EditFieldText().empty());
}
