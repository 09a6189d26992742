/*
 * Checks a solar system from generation to later changes: planet orbits and names, decoration,
 * travel prices, factions and the artificial planet. Generation reads its planet count and spacing
 * from the scenario, so each test sets these before creating the system. Map positions divided by
 * 30 give astronomic distances, the unit behind distances and decoration bounds. Random results
 * are checked by range or pattern, not by exact value. Removed factions stay in memory until
 * deferred frees are flushed.
 */
#include <chrono>

#include "tests/world/life/LifeFixture.h"
#include "world/Faction.h"
#include "world/InterestPoint.h"

using lifetest::LifeTest;

class SolarSystemTest : public LifeTest {
protected:
    SolarSystem* system = nullptr;
    void SetUp() override {
        LifeTest::SetUp();
        scenario->startingNbPlanet = 8;
        scenario->startingPlanetSunDistance = 1.0f;
        scenario->startingPlanetsDistanceBase = 0.5f;
        // The game takes ownership; the fixture keeps a plain pointer that is good for as long as
        // this stays the current system. The base set-up has to run first.
        game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
        system = game->currentSolarSystem.get();
    }
    // The current year by the system clock, in UTC. Generated names contain the year, so the
    // expected text is computed and not fixed.
    static int32_t year() {
        const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        return static_cast<int32_t>(std::chrono::year_month_day(today).year());
    }
};

TEST_F(SolarSystemTest, GenerationLaysOutPlanetsPointsAndDecoration) {
    scenario->startingSunType = Constants::SUN_TYPES::GIANT_RED;
    system->Create();
    EXPECT_EQ(system->Name(), "tmp");
    EXPECT_EQ(system->SunType(), Constants::SUN_TYPES::GIANT_RED);
    EXPECT_FLOAT_EQ(system->TemperatureModificator(), 25.0f);
    ASSERT_EQ(system->planets.size(), 8u);
    // The orbit position is a whole number of fortieths, so multiplying by 40 must give an
    // integer.
    EXPECT_FLOAT_EQ(system->planets[0]->positionInSolarSystem * 40.0f,
                    std::round(system->planets[0]->positionInSolarSystem * 40.0f));
    std::vector<float> orbits;
    // Starts at 1: the first planet takes no part in the comparison.
    for (std::size_t i = 1; i < system->planets.size(); ++i) orbits.push_back(system->planets[i]->positionInSolarSystem);
    // std::unique only finds equal neighbours, so the positions must be sorted first.
    std::sort(orbits.begin(), orbits.end());
    EXPECT_EQ(std::unique(orbits.begin(), orbits.end()), orbits.end()) << "each planet has its own orbit position";
    // Planet i > 0 stands at 0.5 i + 0.3 + d, d in [0, 0.1].
    EXPECT_GE(system->DistanceMax(), 0.5f * 7 + 0.3f);
    // For the last of eight planets, i = 7, this means between 3.8 and 3.9; the small extra
    // absorbs float rounding.
    EXPECT_LE(system->DistanceMax(), 0.5f * 7 + 0.4f + 1e-5f);
    EXPECT_GE(system->interestPoints.size(), 5u);
    EXPECT_LE(system->interestPoints.size(), 14u);
    // Both products are cut separately: a maximum distance of 3.85 gives 38 + 3 = 41 elements.
    EXPECT_EQ(system->solarSystemElement.size(),
              static_cast<std::size_t>(system->DistanceMax() * 10.0f) + static_cast<std::size_t>(system->DistanceMax()));
    EXPECT_GE(system->ColorIndex(), 0);
    EXPECT_LE(system->ColorIndex(), 2);
    EXPECT_TRUE(system->factions.empty());
}

TEST_F(SolarSystemTest, OnePlanetKeepsItsBaseNameAndTheStartingDistance) {
    // Gives every base name key the same text. Suffix keys begin with the same prefix, so they are
    // excluded and come back unchanged.
    ContentLinks::localise = [](std::string_view key) {
        return key.starts_with("PLANET_NAME_") && !key.starts_with("PLANET_NAME_SUFFIX") ? std::string("Gaia") : std::string(key);
    };
    scenario->startingNbPlanet = 1;
    scenario->startingPlanetSunDistance = 1.3f;
    system->Create();
    ASSERT_EQ(system->planets.size(), 1u);
    EXPECT_EQ(system->planets[0]->Name(), "Gaia");
    // With no second planet to push it outwards, the maximum distance is the starting distance
    // itself.
    EXPECT_FLOAT_EQ(system->DistanceMax(), 1.3f);
}

TEST_F(SolarSystemTest, PlanetsSharingABaseNameAllGetASuffix) {
    // Every base name key reads "Gaia": all eight planets form one group.
    ContentLinks::localise = [](std::string_view key) {
        return key.starts_with("PLANET_NAME_") && !key.starts_with("PLANET_NAME_SUFFIX") ? std::string("Gaia") : std::string(key);
    };
    system->Create();
    ASSERT_EQ(system->planets.size(), 8u);
    const std::string first = system->planets[0]->Name();
    ASSERT_TRUE(first.starts_with("Gaia PLANET_NAME_SUFFIX_")) << first;
    // Drops the five characters of "Gaia " in front and the closing digit, leaving the suffix
    // family that the first five planets share with digits 1 to 5.
    const std::string family = first.substr(5, first.size() - 5 - 1);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(system->planets[j]->Name(), "Gaia " + family + std::to_string(j + 1));
    // The sixth and later: year + 1000, a random letter and the letter at j - 4.
    const std::string year = std::to_string(SolarSystemTest::year() + 1000);
    const std::string alphabet = "ABCDEFGHJKLMNOPQRSTUVWXY";
    for (int j = 5; j < 8; ++j) {
        const std::string name = system->planets[j]->Name();
        // No space follows "Gaia" here: name, year and two letters run together, unlike the first
        // five names.
        ASSERT_EQ(name.size(), 4 + year.size() + 2) << name;
        EXPECT_EQ(name.substr(0, 4 + year.size()), "Gaia" + year);
        EXPECT_NE(alphabet.find(name[name.size() - 2]), std::string::npos);
        EXPECT_EQ(name.back(), alphabet[static_cast<std::size_t>(j - 4)]);
    }
    EXPECT_EQ(system->planets[5]->Name().back(), 'B');
}

TEST_F(SolarSystemTest, TheTwentyNinthPlanetOfAGroupIsNumbered) {
    ContentLinks::localise = [](std::string_view key) {
        return key.starts_with("PLANET_NAME_") && !key.starts_with("PLANET_NAME_SUFFIX") ? std::string("Gaia") : std::string(key);
    };
    scenario->startingNbPlanet = 30;
    scenario->startingPlanetsDistanceBase = 0.1f;
    system->Create();
    ASSERT_EQ(system->planets.size(), 30u);
    const std::string year = std::to_string(SolarSystemTest::year() + 1000);
    // Planet 27 takes index 27 - 4 = 23, the last letter. From planet 28 on the alphabet is used
    // up, so Y stays and a counter from 0 is appended.
    EXPECT_EQ(system->planets[27]->Name().back(), 'Y');
    EXPECT_TRUE(system->planets[28]->Name().ends_with("Y0")) << system->planets[28]->Name();
    EXPECT_TRUE(system->planets[29]->Name().ends_with("Y1")) << system->planets[29]->Name();
}

TEST_F(SolarSystemTest, AScenarioAskingForMorePlanetsThanOrbitsGetsOnePerOrbit) {
    scenario->startingNbPlanet = 55;
    scenario->startingPlanetsDistanceBase = 0.1f;
    system->Create();
    // 55 planets are asked for but there are 40 orbit positions; the surplus is left out without
    // an error.
    EXPECT_EQ(system->planets.size(), 40u);
}

TEST_F(SolarSystemTest, DecorationCountsFollowTheSystemsSize) {
    struct Case {
        float dmax;
        // Ten stars and one nebula per unit of distance, both cut down: 2.55 gives 25 and 2, and
        // 0.9 gives 9 and none.
        std::size_t stars, nebulae;
    } cases[] = {{0.9f, 9, 0}, {4.0f, 40, 4}, {0.0f, 0, 0}, {2.55f, 25, 2}};
    for (const Case& c : cases) {
        // The same system is used for each row, so the exact counts below also require that a call
        // replaces the earlier elements.
        system->createSolarSystemBackgroundElements(c.dmax);
        std::size_t stars = 0, nebulae = 0;
        const float R = c.dmax * 30.0f;
        for (const auto& e : system->solarSystemElement) {
            const int kind = static_cast<int>(e.elementType);
            // The bound holds for each axis on its own, so elements fill a square and not a
            // circle.
            EXPECT_LE(std::abs(e.position.x), R + 1e-3f);
            EXPECT_LE(std::abs(e.position.y), R + 1e-3f);
            // Kinds 0 to 6 are stars, which are not rotated; 7 to 10 are nebulae with an angle
            // from 0 to 359.
            if (kind <= 6) {
                ++stars;
                EXPECT_EQ(e.rotation, 0.0f);
            } else {
                ++nebulae;
                EXPECT_LE(kind, 10);
                EXPECT_GE(e.rotation, 0.0f);
                EXPECT_LE(e.rotation, 359.0f);
            }
        }
        EXPECT_EQ(stars, c.stars) << c.dmax;
        EXPECT_EQ(nebulae, c.nebulae) << c.dmax;
    }
}

TEST_F(SolarSystemTest, TravelPriceByDistanceShipLevelAndResearch) {
    // TRAVEL_COST_PER_CIV 100, TRAVEL_COST_BASE 50.
    struct Case {
        float distance;
        int32_t level;
        Constants::RESOURCE_TYPES type;
        // The cost is 100 times the distance plus 50. Levels 0 and 1 pay it in oil, cut to a whole
        // number: 25.5 + 50 gives 75. Levels 2 and 3 pay one uranium per full hundred, so 150
        // costs 1 and 300 costs 3, with a minimum of 1 for a cost of 99.
        int32_t quantity;
    } cases[] = {
        {1.0f, 1, Constants::RESOURCE_TYPES::OIL, 150},     {1.0f, 2, Constants::RESOURCE_TYPES::URANIUM, 1},
        {0.49f, 2, Constants::RESOURCE_TYPES::URANIUM, 1},  {2.5f, 3, Constants::RESOURCE_TYPES::URANIUM, 3},
        {0.0f, 0, Constants::RESOURCE_TYPES::OIL, 50},      {0.255f, 1, Constants::RESOURCE_TYPES::OIL, 75},
    };
    for (const Case& c : cases) {
        ResourcePtr price = SolarSystem::getPriceForTravelToPlanet(c.distance, c.level);
        ASSERT_TRUE(price);
        EXPECT_EQ(price->primaryType, c.type) << c.distance << " level " << c.level;
        EXPECT_EQ(price->quantity, c.quantity) << c.distance << " level " << c.level;
    }
    // Cost 99 at level 2 is still one uranium.
    holder.constantsSo->TRAVEL_COST_BASE = 99;
    EXPECT_EQ(SolarSystem::getPriceForTravelToPlanet(0.0f, 2)->quantity, 1);
}

TEST_F(SolarSystemTest, DistancesAreMapUnitsOverThirty) {
    // A 3-4-5 triangle: 30 and 40 give a length of 50 map units, divided by 30.
    EXPECT_FLOAT_EQ(SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement({30, 40, 0}, {0, 0, 0}), 50.0f / 30.0f);
    EXPECT_FLOAT_EQ(SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement({3, 3, 0}, {3, 3, 0}), 0.0f);
    // A sun type outside the known values gives a modifier of 0 and no failure.
    EXPECT_EQ(SolarSystem::getTemperatureModificator(static_cast<Constants::SUN_TYPES>(9)), 0.0f);
}

TEST_F(SolarSystemTest, OneFactionPerSpecies) {
    AnimalsSO::AnimalStruct bear = holder.animalsSo->getAnimalStruct(Constants::CIV_TYPES::BEAR);
    Faction* kept = system->AddAFaction(std::make_shared<Faction>(bear, 0));
    // The species is already present, so the second faction is not added and the caller gets the
    // first one back. Callers should go on with the returned pointer, not their own.
    Faction* again = system->AddAFaction(std::make_shared<Faction>(bear, 1));
    EXPECT_EQ(kept, again);
    EXPECT_EQ(system->factions.size(), 1u);
    EXPECT_EQ(system->AddAFaction(nullptr), nullptr);
}

TEST_F(SolarSystemTest, AFactionGoesOnceAndIsAnnouncedOnce) {
    AnimalsSO::AnimalStruct bear = holder.animalsSo->getAnimalStruct(Constants::CIV_TYPES::BEAR);
    Faction* faction = system->AddAFaction(std::make_shared<Faction>(bear, 0));
    // Watches the faction without owning it, so the handle expires exactly when the last owner
    // lets go.
    std::weak_ptr<Faction> handle = system->factions[0];
    system->RemoveFaction(faction);
    // The pointer is still valid here because freeing is deferred. The second call finds nothing
    // to remove and raises no second event.
    system->RemoveFaction(faction);
    EXPECT_TRUE(system->factions.empty());
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_FACTION_DESTROYED), 1);
    EXPECT_EQ(flow.events[0].planet, nullptr);
    EXPECT_EQ(flow.events[0].civ, Constants::CIV_TYPES::BEAR);
    EXPECT_TRUE(flow.events[0].alert);
    EXPECT_EQ(flow.destructorChecks, 1);
    // Freed only at the end of the frame.
    EXPECT_FALSE(handle.expired());
    DeferredFree::Flush();
    EXPECT_TRUE(handle.expired());
}

TEST_F(SolarSystemTest, AFactionsHomePrefersAnAtmosphereAndNeverTheFirstPlanet) {
    Planet* first = barePlanet(1);
    first->isFirstPlanet = true;
    Planet* dead = barePlanet(1);
    dead->planetCycle = Constants::PLANET_CYCLE::NONE;
    Planet* living = barePlanet(1);
    // Repeated because one call could hit the right planet by chance; the planet with an
    // atmosphere has to win all 20 times.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(system->getAPlanetForFaction(), living);
    living->hasFaction = true;
    // Once the better planet is taken, one without an atmosphere will do.
    EXPECT_EQ(system->getAPlanetForFaction(), dead);
    dead->hasFaction = true;
    // The first planet is still without a faction, yet the answer is null and not that planet.
    // Callers have to handle null.
    EXPECT_EQ(system->getAPlanetForFaction(), nullptr);
}

TEST_F(SolarSystemTest, AFactionWithoutAHomeIsDroppedWithALogLine) {
    scenario->startingFactionIANumber = 2;
    Planet* first = barePlanet(1);
    // The only planet is the first one, so neither of the two factions can find a home.
    first->isFirstPlanet = true;
    // Created before the call so that its log lines are captured; the count below compares the
    // exact text.
    engine::LogCapture log;
    const std::size_t pool = game->listOfCivTypesAvailableForFaction.size();
    system->CreateFactions();
    EXPECT_TRUE(system->factions.empty());
    const auto lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Attention pas de planet pour cette faction"), 2);
    // The species drawn have left the pool all the same.
    EXPECT_EQ(game->listOfCivTypesAvailableForFaction.size(), pool - 2);
}

TEST_F(SolarSystemTest, TheArtificialPlanetIsNamedAndColonised) {
    ContentLinks::localise = [](std::string_view key) {
        return key == "PLANET_TYPE_ARTIFICIAL" ? std::string("Moon Base") : std::string(key);
    };
    Planet* planet = system->CreateArtificialPlanet({0.0f, 60.0f, 0.0f});
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(planet->Name(), "Moon Base");
    // 60 map units from the centre are 60 / 30 = 2.
    EXPECT_FLOAT_EQ(planet->SunDistance(), 2.0f);
    EXPECT_FLOAT_EQ(planet->positionInSolarSystem, 0.0f);
    EXPECT_EQ(planet->miniPlanetGraphType, Constants::PLANET_MATRICE_TYPE::ARTIFICIAL);
    EXPECT_TRUE(planet->isColonized);
    // The new planet goes to the end of the system's list, and the system owns it.
    EXPECT_EQ(system->planets.back().get(), planet);
    ASSERT_EQ(planet->slots.size(), 24u);
    EXPECT_EQ(planet->slots[0]->Ground_type(), Constants::GROUND_TYPE::ARTIFICIAL);
    EXPECT_EQ(planet->slots[0]->StructureName(), Constants::STRUCTURE_NAMES::LUNAR_HOUSE);
}
