/*
 * Checks how a planet is made: temperature from the distance to the sun, a table row chosen by
 * that temperature, then wind, grounds, tags and slots from the row. The first planet has further
 * rules: a scenario type, forbidden types, repeated tries until a forest grows, and a landing slot
 * for the ship. Other tests cover buried resources, the ring of slots and map positions. Some
 * tests use planets made by createNewPlanet in the fixture's own system, others use bare planets
 * in the game's current system, where each slot is known beforehand.
 */
#include <cmath>

#include "foundation/content/ResourcesRepartitionDataBase.h"
#include "tests/world/life/LifeFixture.h"
#include "world/ArtificialStructure.h"

using lifetest::LifeTest;
using Ground = Constants::GROUND_TYPE;
using Tag = Constants::PLANET_TAGS;

class PlanetCreationTest : public LifeTest {
protected:
    // Separate from the game's current system. Planets made by create keep a pointer to it but
    // belong to the caller.
    SolarSystem system;

    // A planet of the test's system made by createNewPlanet.
    std::unique_ptr<Planet> create(float distance, bool first = false) {
        auto planet = std::make_unique<Planet>();
        // Set before the call, because the temperature needs the system's modifier.
        planet->solarSystem = &system;
        planet->createNewPlanet(distance, 24, first, false);
        return planet;
    }
};

TEST_F(PlanetCreationTest, TemperatureFollowsTheSunDistanceAndTheSun) {
    // The value is 288 / distance plus the modifier of the sun. A red giant at distance 2 gives
    // 144 + 25 = 169. A red dwarf at distance 10 gives 28.8 - 50, which is raised to 0, and
    // distance 0 ends at the upper limit of 1000000 instead of dividing by zero.
    struct Case {
        float distance;
        Constants::SUN_TYPES sun;
        int32_t kelvin;
    } cases[] = {
        {1.0f, Constants::SUN_TYPES::YELLOW_DWARF, 288}, {4.0f, Constants::SUN_TYPES::YELLOW_DWARF, 72},
        {1.0f, Constants::SUN_TYPES::RED_DWARF, 238},    {1.0f, Constants::SUN_TYPES::GIANT_BLUE, 338},
        {2.0f, Constants::SUN_TYPES::GIANT_RED, 169},    {10.0f, Constants::SUN_TYPES::RED_DWARF, 0},
        {0.0f, Constants::SUN_TYPES::YELLOW_DWARF, 1000000},
    };
    for (const Case& c : cases) {
        Planet planet;
        planet.solarSystem = &system;
        system.temperatureModificator = SolarSystem::getTemperatureModificator(c.sun);
        planet.sunDistance = c.distance;
        EXPECT_EQ(planet.calculateTemperature(), c.kelvin) << c.distance << " AU, sun " << static_cast<int>(c.sun);
        // The calculation also leaves its result on the planet, where this getter finds it.
        EXPECT_EQ(planet.Temperature(), c.kelvin);
    }
    // Closer than 288 / (t + 0.1) is hotter than t.
    Planet planet;
    planet.solarSystem = &system;
    system.temperatureModificator = 0.0f;
    // For t = 300 the limit is 288 / 300.1, about 0.9597. A step of 0.01 closer gives about 303,
    // clearly above 300.
    planet.sunDistance = 288.0f / (300.0f + 0.1f) - 0.01f;
    EXPECT_GT(planet.getIdealTemperature(), 300);
}

TEST_F(PlanetCreationTest, TheTemperateBandOfEachSun) {
    // The modifier moves the temperature in the divisor. A yellow dwarf has modifier 0 and uses
    // 181.9 and 362.9, giving a band from about 0.79 to 1.58. A blue giant adds 50 degrees, so
    // 181.9 becomes 131.9 and the band reaches further out; a red dwarf takes 50 away, so 362.9
    // becomes 412.9.
    EXPECT_FLOAT_EQ(Planet::getMaxDistanceForAthmosphere(Constants::SUN_TYPES::YELLOW_DWARF), 288.0f / 181.9f);
    EXPECT_FLOAT_EQ(Planet::getMinDistanceForAthmosphere(Constants::SUN_TYPES::YELLOW_DWARF), 288.0f / 362.9f);
    EXPECT_FLOAT_EQ(Planet::getMaxDistanceForAthmosphere(Constants::SUN_TYPES::GIANT_BLUE), 288.0f / 131.9f);
    EXPECT_FLOAT_EQ(Planet::getMinDistanceForAthmosphere(Constants::SUN_TYPES::RED_DWARF), 288.0f / 412.9f);
}

TEST_F(PlanetCreationTest, TemperatureTextsInTheThreeUnits) {
    ContentLinks::localise = [](std::string_view key) { return std::string(" ") + std::string(key); };
    // Fractions are cut towards zero after the conversion. 288 K is 14.85 C and gives 14; in
    // Fahrenheit it is 58.73 and gives 58, while converting the already cut 14 would give 57. In
    // the same way 72 K is -201.15 C and -330.07 F.
    struct Case {
        int32_t kelvin;
        Constants::TEMPERATURE_MODE mode;
        std::string text;
    } cases[] = {
        {288, Constants::TEMPERATURE_MODE::CELSIUS, "14 celsius_short"},
        {288, Constants::TEMPERATURE_MODE::FAHRENHEIT, "58 fahrenheit_short"},
        {288, Constants::TEMPERATURE_MODE::KELVIN, "288 kelvin_short"},
        {72, Constants::TEMPERATURE_MODE::CELSIUS, "-201 celsius_short"},
        {72, Constants::TEMPERATURE_MODE::FAHRENHEIT, "-330 fahrenheit_short"},
    };
    for (const Case& c : cases) {
        Planet planet;
        planet.temperature = c.kelvin;
        EXPECT_EQ(planet.getTemperature(c.mode), c.text);
    }
}

TEST_F(PlanetCreationTest, PlanetTypeWindAndAtmosphereComeFromTheTypeOfItsTemperature) {
    // At distance 1 the planet has 288 K, inside the temperate range of 200 to 400.
    auto temperate = create(1.0f);
    EXPECT_EQ(temperate->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::TEMPERATE);
    EXPECT_EQ(temperate->graphicalPreset, Constants::PLANET_GRAPHICAL_PRESET::TEMPERATE);
    EXPECT_EQ(temperate->PlanetCycle(), Constants::PLANET_CYCLE::WATER);
    EXPECT_GE(temperate->NbClouds(), 1);
    EXPECT_LE(temperate->NbClouds(), 4);
    EXPECT_FALSE(temperate->hasTag(Tag::DEAD));
    EXPECT_EQ(temperate->Period(), 20);
    EXPECT_EQ(temperate->Life(), 240);
    EXPECT_EQ(temperate->slots.size(), 24u);

    // At distance 4 it has 72 K, which falls in the frozen row: no atmosphere, no wind and ice as
    // the only ground.
    auto frozen = create(4.0f);
    EXPECT_EQ(frozen->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::FROZEN);
    EXPECT_EQ(frozen->PlanetCycle(), Constants::PLANET_CYCLE::NONE);
    EXPECT_EQ(frozen->NbClouds(), 0);
    EXPECT_TRUE(frozen->hasTag(Tag::DEAD));
    EXPECT_EQ(frozen->WindSpeed(), 0);
    for (const auto& slot : frozen->slots) EXPECT_EQ(slot->Ground_type(), Ground::ICE);
}

TEST_F(PlanetCreationTest, WindIsDrawnAroundTheTypesWindAndAboveFiftyIsWindy) {
    // The temperate row blows 40 (20..59), the hot one 100 (50..149).
    int32_t low = 1000, high = -1, windy = 0, calm = 0;
    // The draw covers half the row's wind up to one and a half times it, the upper end excluded.
    // That is 40 possible values from 20 to 59, and 300 planets are enough to meet both ends with
    // this seed.
    for (int i = 0; i < 300; ++i) {
        auto planet = create(1.0f);
        low = std::min(low, planet->WindSpeed());
        high = std::max(high, planet->WindSpeed());
        (planet->WindSpeed() > 50 ? windy : calm)++;
        EXPECT_EQ(planet->hasTag(Tag::WINDY), planet->WindSpeed() > 50);
    }
    EXPECT_EQ(low, 20);
    EXPECT_EQ(high, 59);
    EXPECT_GT(windy, 0);
    EXPECT_GT(calm, 0);
    // 288 / 0.3 is about 960 K, well inside the hot row.
    auto hot = create(0.3f);
    EXPECT_EQ(hot->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::BURNED);
    EXPECT_GE(hot->WindSpeed(), 50);
    EXPECT_LT(hot->WindSpeed(), 150);
}

TEST_F(PlanetCreationTest, CommonGroundsMakeLongRunsAndRareOnesShortRuns) {
    // Weights 90 / 10: the first slot is fertile nine times in ten; after fertile the ground changes with a
    // chance of 3 in 100 growing by half each slot, after iron with 23 in 100.
    int32_t firstFertile = 0, fertileSlots = 0, changes = 0;
    const int planets = 400;
    for (int i = 0; i < planets; ++i) {
        auto planet = create(1.0f);
        firstFertile += planet->slots[0]->Ground_type() == Ground::FERTILE;
        for (std::size_t s = 0; s < planet->slots.size(); ++s) {
            fertileSlots += planet->slots[s]->Ground_type() == Ground::FERTILE;
            // Slot 0 is skipped because it has no earlier slot in the list; the seam between the
            // last slot and slot 0 is not counted, which leaves 23 pairs per planet.
            if (s > 0) changes += planet->slots[s]->Ground_type() != planet->slots[s - 1]->Ground_type();
            EXPECT_TRUE(planet->slots[s]->Ground_type() == Ground::FERTILE ||
                        planet->slots[s]->Ground_type() == Ground::IRON);
        }
    }
    // With 400 planets the standard deviation is 0.015, so the tolerance is a little over three of
    // them.
    EXPECT_NEAR(firstFertile / double(planets), 0.9, 0.05);
    EXPECT_GT(fertileSlots / double(planets * 24), 0.8);
    // Far fewer changes than independent draws would give (about 4 per planet).
    EXPECT_LT(changes / double(planets), 2.5);
}

TEST_F(PlanetCreationTest, AScenarioPlanetTypeIsForTheFirstPlanetOnly) {
    scenario->startingPlanetMatriceType = Constants::PLANET_MATRICE_TYPE::FROZEN;
    // The distance alone would make this planet temperate, so a frozen one can only come from the
    // scenario.
    auto first = create(1.0f, true);
    EXPECT_EQ(first->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::FROZEN);
    auto other = create(1.0f, false);
    EXPECT_EQ(other->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::TEMPERATE);
}

TEST_F(PlanetCreationTest, FirstPlanetForbiddenTypesAreLeftOutOfTheFirstPlanetsDraw) {
    auto& types = holder.planetMatriceSo->listOfPLanetMatriceStruct;
    // A copy and not a reference, since the push_back below may move the rows in memory.
    auto second = types[1];
    second.name = "Temperate forbidden";
    second.miniPlanetGraph = Constants::PLANET_MATRICE_TYPE::TROPICAL;
    // The copy has the same range and weight as the temperate row, so without this flag it would
    // win about half the draws, and 40 temperate planets in a row would be next to impossible.
    second.firstPlanetForbidden = true;
    types.push_back(second);
    for (int i = 0; i < 40; ++i) {
        auto first = create(1.0f, true);
        EXPECT_EQ(first->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::TEMPERATE);
    }
    DeferredFree::Flush();
}

TEST_F(PlanetCreationTest, AFirstPlanetThatNeverGrowsAForestIsMadeABoundedNumberOfTimes) {
    engine::LogCapture log;
    // Natural features never grow with the fixture's tables, so no try can succeed and the limit
    // is what ends the search.
    auto first = create(1.0f, true);
    EXPECT_TRUE(log.contains("No forest on the first planet after 64 tries; it is kept as made"));
    EXPECT_EQ(first->slots.size(), 24u);
    EXPECT_TRUE(first->isColonized);
    ASSERT_EQ(game->colonizedPlanets.size(), 1u);
    // With no forest to land beside, the ship ends on slot 0.
    EXPECT_EQ(game->starshipSlotIndex, 0);
    DeferredFree::Flush();
}

TEST_F(PlanetCreationTest, AFirstPlanetWithoutAtmosphereIsKeptAndItsShipAvoidsVolcanicGround) {
    // Row 0 is the one chosen at distance 4. Its ice share is cleared first so that volcanic
    // ground is the only choice left.
    holder.planetMatriceSo->listOfPLanetMatriceStruct[0].percentPerGroundType.fill(0);
    holder.planetMatriceSo->listOfPLanetMatriceStruct[0].percentPerGroundType[static_cast<std::size_t>(Ground::VOLCANIC)] = 100;
    engine::LogCapture log;
    // A value other than 0, so the 0 expected below has to be written by the creation.
    game->starshipSlotIndex = 7;
    auto first = create(4.0f, true);
    // A planet without atmosphere is accepted on the first try; the forest rule does not apply to
    // it.
    EXPECT_FALSE(log.contains("No forest on the first planet after 64 tries; it is kept as made"));
    EXPECT_TRUE(first->hasTag(Tag::DEAD));
    // Every slot is volcanic: the ship takes slot 0.
    EXPECT_EQ(game->starshipSlotIndex, 0);
}

TEST_F(PlanetCreationTest, ARowWithoutGroundWeightGivesNoGroundInsteadOfFailing) {
    // With a total weight of 0 there is nothing to draw from. The slots must still be created,
    // with the ground left at NONE.
    for (auto& row : holder.planetMatriceSo->listOfPLanetMatriceStruct) row.percentPerGroundType.fill(0);
    auto planet = create(1.0f);
    ASSERT_EQ(planet->slots.size(), 24u);
    for (const auto& slot : planet->slots) EXPECT_EQ(slot->Ground_type(), Ground::NONE);
}

TEST_F(PlanetCreationTest, ATemperatureNoRowCoversFallsBackToTheFirstRow) {
    // The rows now leave a gap from 251 to 499, and 288 K lies in it. Row 0 is used although its
    // own range ends at 199, and an error is logged.
    holder.planetMatriceSo->listOfPLanetMatriceStruct[1].maxTemperature = 250;
    holder.planetMatriceSo->listOfPLanetMatriceStruct[2].minTemperature = 500;
    engine::LogCapture log;
    auto planet = create(1.0f);
    EXPECT_EQ(planet->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::FROZEN);
    EXPECT_FALSE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(PlanetCreationTest, WithoutContentThePlanetIsStillMade) {
    // The period comes from the constants table and so drops to 0, while the temperature needs no
    // table and is still 288.
    ContentTableManager::Instance = nullptr;
    auto planet = create(1.0f);
    EXPECT_EQ(planet->slots.size(), 24u);
    EXPECT_EQ(planet->Period(), 0);
    EXPECT_EQ(planet->Temperature(), 288);
}

TEST_F(PlanetCreationTest, BuriedResourcesAreTheBiomesThenDrawsWeightedByTheSlotAndItsNeighbours) {
    Planet* planet = barePlanet(3);
    Slot* slot = planet->slots[1].get();
    // Adds up the weights of the slot and both neighbours for each type. The sum is the exclusive
    // upper limit for the drawn quantities checked below.
    std::vector<int32_t> weight(Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES);
    for (int32_t t = 0; t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++t)
        for (Slot* s : {slot, planet->getSlotLeft(slot), planet->getSlotRight(slot)})
            weight[t] += planet->getResourceWeightFromSlot(s, static_cast<Constants::RESOURCE_TYPES>(t));
    int32_t woodLow = 100, woodHigh = -1;
    for (int i = 0; i < 200; ++i) {
        ResourceList found = planet->getRandomResource(slot);
        // Stops the test here if the two biome entries are missing, because the lines below read
        // both by index.
        ASSERT_GE(found.size(), 2u);
        EXPECT_EQ(found[0]->primaryType, Constants::RESOURCE_TYPES::WOOD);
        EXPECT_EQ(found[1]->primaryType, Constants::RESOURCE_TYPES::WATER);
        // A quantity of 1 draws in [0, 1): the entry is kept at 0.
        EXPECT_EQ(found[1]->quantity, 0);
        woodLow = std::min(woodLow, found[0]->quantity);
        woodHigh = std::max(woodHigh, found[0]->quantity);
        std::vector<bool> seen(Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES, false);
        // The biome's wood and water take the first two places and must not be drawn again, so the
        // weighted draws start at index 2.
        for (std::size_t k = 2; k < found.size(); ++k) {
            const int32_t t = static_cast<int32_t>(found[k]->primaryType);
            EXPECT_NE(found[k]->primaryType, Constants::RESOURCE_TYPES::WOOD);
            EXPECT_NE(found[k]->primaryType, Constants::RESOURCE_TYPES::WATER);
            EXPECT_FALSE(seen[t]) << "each type once";
            seen[t] = true;
            // A weighted draw that comes to 0 is left out, unlike a biome entry, which stays in
            // the list at 0.
            EXPECT_GT(found[k]->quantity, 0);
            EXPECT_LT(found[k]->quantity, weight[t]);
        }
    }
    // Half of the biome's 10 up to 9; 200 repetitions reach both ends.
    EXPECT_EQ(woodLow, 5);
    EXPECT_EQ(woodHigh, 9);
}

TEST_F(PlanetCreationTest, ANaturalFeatureWeighsByItsOwnNameAndABuildingLikeBareGround) {
    Planet* planet = barePlanet(3);
    Slot* slot = planet->slots[0].get();
    const auto wood = Constants::RESOURCE_TYPES::WOOD;
    const int32_t bare = planet->getResourceWeightFromSlot(slot, wood);
    EXPECT_EQ(bare, ResourcesRepartitionDataBase::Instance().getWeightForResource(Constants::STRUCTURE_NAMES::NONE, wood));
    slot->addStructure(std::make_unique<ArtificialStructure>(lookups.getStructure(Constants::STRUCTURE_NAMES::HOUSE, 1), slot));
    // An artificial structure does not change the weight, so a slot with a house still counts as
    // having no structure.
    EXPECT_EQ(planet->getResourceWeightFromSlot(slot, wood), bare);
    slot->addNaturalStructure(Constants::STRUCTURE_NAMES::NAT_MOUNTAIN, false);
    // The mountain has taken the place of the house, so the slot now weighs under the mountain's
    // name.
    ASSERT_EQ(slot->StructureName(), Constants::STRUCTURE_NAMES::NAT_MOUNTAIN);
    EXPECT_EQ(planet->getResourceWeightFromSlot(slot, Constants::RESOURCE_TYPES::STONE),
              ResourcesRepartitionDataBase::Instance().getWeightForResource(Constants::STRUCTURE_NAMES::NAT_MOUNTAIN,
                                                                            Constants::RESOURCE_TYPES::STONE));
    // A missing slot weighs nothing, so a sum over neighbours can include a null one.
    EXPECT_EQ(planet->getResourceWeightFromSlot(nullptr, wood), 0);
}

TEST_F(PlanetCreationTest, TheRingWrapsAtBothEnds) {
    Planet* planet = barePlanet(24);
    // The left neighbour of slot 0 is slot 23 and the right neighbour of 23 is slot 0; a null slot
    // has a null neighbour.
    EXPECT_EQ(planet->getSlotLeft(planet->slots[0].get()), planet->slots[23].get());
    EXPECT_EQ(planet->getSlotRight(planet->slots[23].get()), planet->slots[0].get());
    EXPECT_EQ(planet->getSlotLeft(planet->slots[5].get()), planet->slots[4].get());
    EXPECT_EQ(planet->getSlotRight(planet->slots[5].get()), planet->slots[6].get());
    EXPECT_EQ(planet->getSlotLeft(nullptr), nullptr);
}

TEST_F(PlanetCreationTest, InitDrawsEverySlotAndMarksThePlanet) {
    Planet* planet = barePlanet(24);
    planet->init();
    EXPECT_TRUE(planet->IsInitialised());
    // Every slot here is fertile, and that biome always contributes wood and water, hence at least
    // two entries.
    for (const auto& slot : planet->slots) EXPECT_GE(slot->listOfMinableRessources.size(), 2u);
}

TEST_F(PlanetCreationTest, TheTutorialDrawsNothingForACapsule) {
    scenario->isTutorial = true;
    Planet* planet = barePlanet(24);
    // Bare fertile slots draw the same numbers for their resources whatever the capsule, so the draws of a
    // tutorial planet are those of the slots alone.
    engine::Random::InitState(99);
    // Measures the generator state after the slots' draws alone. Starting again from the same
    // seed, init must end in the same state, which shows that it drew nothing more.
    for (const auto& slot : planet->slots) planet->getRandomResource(slot.get());
    const engine::Random::State slotsOnly = engine::Random::state();
    engine::Random::InitState(99);
    planet->init();
    const engine::Random::State afterInit = engine::Random::state();
    EXPECT_EQ(afterInit.x, slotsOnly.x);
    EXPECT_EQ(afterInit.w, slotsOnly.w);

    scenario->isTutorial = false;
    engine::Random::InitState(99);
    // The same planet is initialised again from the same seed. Outside the tutorial more numbers
    // are drawn, so the state ends up different.
    planet->init();
    EXPECT_NE(engine::Random::state().w, slotsOnly.w);
}

TEST_F(PlanetCreationTest, AnglesAndMapPositions) {
    // Angles are measured from the upward direction and are positive towards the right. The length
    // has no influence, straight down gives +180 and not -180, and the zero vector gives 0.
    struct Case {
        engine::Vector2 a;
        float degrees;
    } cases[] = {{{0, 1}, 0.0f}, {{1, 0}, 90.0f}, {{-1, 0}, -90.0f}, {{0, -2}, 180.0f}, {{0, 0}, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Planet::AngleBetweenVector2(c.a, {0, 1}), c.degrees, 1e-3f) << c.a.x << "," << c.a.y;

    Planet planet;
    planet.sunDistance = 2.0f;
    // The position is a fraction of a full turn, starting at the top and going clockwise. A
    // quarter turn at distance 2 lands at x = 2 x 30 = 60, and a fraction of 0 at y = 60.
    planet.positionInSolarSystem = 0.25f;
    engine::Vector3 p = planet.getPositionInSolarSystem();
    EXPECT_NEAR(p.x, 60.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    planet.positionInSolarSystem = 0.0f;
    p = planet.getPositionInSolarSystem();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 60.0f, 1e-3f);
}

// Runs the creation tests' setup and then changes the tables so that forests do grow and volcanic
// ground is common, which brings the search for a landing slot into play.
class FirstPlanetShipSlotTest : public PlanetCreationTest {
protected:
    void SetUp() override {
        PlanetCreationTest::SetUp();
        // Forests grow on a third of the fertile slots; half the ground is volcanic.
        for (auto& row : holder.naturalStructureSo->listOfStuctures)
            if (row.structureName == Constants::STRUCTURE_NAMES::NAT_FOREST)
                row.percentagePerGroundType[static_cast<std::size_t>(Ground::FERTILE)] = 333;
        // The base setup has already prepared the structure data, so the changed forest row needs
        // a second pass.
        lookups.initStructuresData();
        auto& temperate = holder.planetMatriceSo->listOfPLanetMatriceStruct[1];
        // The row still holds 90 fertile and 10 iron from the fixture, so it is emptied before the
        // even split is written.
        temperate.percentPerGroundType.fill(0);
        temperate.percentPerGroundType[static_cast<std::size_t>(Ground::FERTILE)] = 50;
        temperate.percentPerGroundType[static_cast<std::size_t>(Ground::VOLCANIC)] = 50;
    }
};

TEST_F(FirstPlanetShipSlotTest, TheShipLandsBeforeTheFirstForestFromSlotOneThatFollowsSafeGround) {
    engine::LogCapture log;
    int skippedVolcanic = 0;
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        // Each round starts from its own seed, so a failure can be repeated with the seed in its
        // message alone.
        engine::Random::InitState(seed);
        // Marks the index as not set, so a value from the round before cannot pass for a new
        // result.
        game->starshipSlotIndex = -1;
        auto first = create(1.0f, true);
        ASSERT_TRUE(first->hasAthmosphere());
        // Made again until a forest stands on slot 1 or later.
        int32_t expected = -1;
        bool forest = false;
        // Repeats the landing rule independently of the planet's code. It starts at 1 because a
        // forest on slot 0 has no earlier slot for the ship. With forests on 3 and 9, volcanic
        // ground on 2 and fertile ground on 8, the first is skipped and the ship belongs on slot
        // 8.
        for (int32_t i = 1; i < 24; ++i) {
            if (first->slots[i]->StructureName() != Constants::STRUCTURE_NAMES::NAT_FOREST) continue;
            forest = true;
            if (first->slots[i - 1]->Ground_type() == Ground::VOLCANIC) {
                ++skippedVolcanic;
                continue;
            }
            expected = i - 1;
            break;
        }
        ASSERT_TRUE(forest) << "seed " << seed;
        if (expected >= 0) {
            // The ship takes the slot just before the chosen forest, and that slot must be left
            // without a structure.
            EXPECT_EQ(game->starshipSlotIndex, expected) << "seed " << seed;
            EXPECT_FALSE(first->slots[expected]->hasStructure()) << "the ship slot is cleared";
        } else {
            // Every forest follows volcanic ground: the ship takes the first safe slot.
            ASSERT_GE(game->starshipSlotIndex, 0);
            EXPECT_NE(first->slots[game->starshipSlotIndex]->Ground_type(), Ground::VOLCANIC);
        }
        EXPECT_TRUE(first->isColonized);
        // Releases what this round has queued before the next seed starts.
        DeferredFree::Flush();
    }
    // Without this check the test could pass on seeds that never reach the volcanic rule.
    EXPECT_GT(skippedVolcanic, 0) << "some forests followed volcanic ground";
    EXPECT_FALSE(log.contains("No forest on the first planet after 64 tries; it is kept as made"));
}
