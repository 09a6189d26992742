/*
 * Provides the common ground for tests of planets, slots and solar systems: small content tables,
 * a game state and a game flow that records what it is asked. SetUp installs these through global
 * pointers, fills the tables and only then creates the game; TearDown releases the game first and
 * then takes the pointers away again. Many expected numbers in the tests come straight from the
 * rows written here, so changing a row can break tests in other files.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/BiomeSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/LootTableSO.h"
#include "foundation/content/NaturalStructureSO.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "foundation/content/ResourceSO.h"
#include "foundation/content/StructureSO.h"
#include "foundation/content/TagsSO.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/Tuning.h"

namespace lifetest {

// What the planet and solar-system rules ask of the game flow, recorded.
class RecordingFlow : public FlowServices {
public:
    // Keeps the parts of an event that tests compare; the resource and the text arguments are
    // dropped.
    struct Posted {
        EventFeed::EVENT_TYPE kind;
        Planet* planet;
        Constants::CIV_TYPES civ;
        bool alert;
    };
    std::vector<Posted> events;
    // Every score update in call order, including those made without a planet.
    std::vector<std::pair<int32_t, Planet*>> scores;
    std::vector<Planet*> removedPlanets;
    // Both managers are reported absent unless a test switches them on, so code that asks first
    // takes its path without them.
    bool scoreManager = false;
    bool scenarioManager = false;
    int tagChecks = 0;
    int destructorChecks = 0;

    // Events are always accepted, so they are recorded without any preparation by the test.
    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Resource*, Constants::CIV_TYPES civ, bool alert,
                  const std::vector<std::string>&) override {
        events.push_back({kind, planet, civ, alert});
    }
    bool hasScoreManager() const override { return scoreManager; }
    // Besides recording, it forwards the value to the planet, so a planet's own score moves as the
    // rules expect. A null planet is recorded but receives nothing.
    void UpdateScore(int32_t value, Planet* planet) override {
        scores.emplace_back(value, planet);
        if (planet) planet->AddScore(value);
    }
    bool hasScenarioManager() const override { return scenarioManager; }
    void CheckTags() override { ++tagChecks; }
    void checkDestructor() override { ++destructorChecks; }
    // Records the request only: the planet is not taken out of its system here.
    void RemovePlanet(Planet* planet) override { removedPlanets.push_back(planet); }
    int count(EventFeed::EVENT_TYPE kind) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching events.
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
};

inline PlanetMatriceSO::PlanetMatriceStruct planetType(std::string name, int32_t minT, int32_t maxT, bool atmosphere,
                                                       int32_t wind, Constants::GROUND_TYPE ground,
                                                       Constants::PLANET_GRAPHICAL_PRESET preset,
                                                       Constants::PLANET_MATRICE_TYPE type) {
    PlanetMatriceSO::PlanetMatriceStruct row;
    row.name = std::move(name);
    row.weight = 10;
    row.wind = wind;
    row.athmosphere = atmosphere;
    row.minTemperature = minT;
    row.maxTemperature = maxT;
    // The whole ground share goes to one type. A caller that wants a mix must overwrite this entry
    // too, as the temperate row does with 90 and 10.
    row.percentPerGroundType[static_cast<std::size_t>(ground)] = 100;
    row.graphicalPreset = preset;
    row.miniPlanetGraph = type;
    row.mainResourcesType.fill(Constants::RESOURCE_TYPES::IRON);
    return row;
}

// A few table rows held by a content holder of the test's own, a game state, a recording game flow and a seeded
// generator. Natural features never grow (every share is 0), so slots are bare unless a test places something.
class LifeTest : public ::testing::Test {
protected:
    // Declared before the game, so it also outlives it should the members be destroyed without
    // TearDown.
    RecordingFlow flow;
    ContentTableManager holder;
    GoogleSheetDatabase lookups;
    std::unique_ptr<GameInfo> game;
    // Shared with the game, so a test can change the scenario after SetUp and the planet rules see
    // the change.
    ScenarioPtr scenario = std::make_shared<Scenario>();

    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The globals are set before the tables are filled and the game is made, since all tests
        // in the program share them and an earlier test may have left other values.
        PlayerInfo::setInstance(nullptr);
        FlowServices::Set(&flow);
        ContentTableManager::Instance = &holder;
        ContentLinks::resourceTable = holder.resourceSo;
        Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
        // A fixed seed makes every test start from the same sequence, so checks on drawn ranges
        // and frequencies give the same result on each run.
        engine::Random::InitState(1234);
        fillTables();
        game = std::make_unique<GameInfo>();
        scenario->startingSunType = Constants::SUN_TYPES::YELLOW_DWARF;
        scenario->startingPlanetMatriceType = Constants::PLANET_MATRICE_TYPE::NONE;
        scenario->startCivType = Constants::CIV_TYPES::NONE;
        game->setCurrentVictoryScenario(scenario);
        game->playerFaction = Constants::CIV_TYPES::BEAR;
    }
    void TearDown() override {
        // The game goes first and the deferred objects right after it, while the flow and the
        // tables are still installed for any code that runs during the release.
        game.reset();
        DeferredFree::Flush();
        FlowServices::Set(nullptr);
        // Cleared only if it is still this fixture's holder; a test may have put another value
        // there, such as null.
        if (ContentTableManager::Instance == &holder) ContentTableManager::Instance = nullptr;
        if (ContentLinks::resourceTable == holder.resourceSo) ContentLinks::resourceTable = nullptr;
        if (GoogleSheetDatabase::instance == &lookups) GoogleSheetDatabase::instance = nullptr;
        GoogleSheetDatabase::structureSO = nullptr;
        GoogleSheetDatabase::naturalstructureSO = nullptr;
        // A test may have installed a function of its own, which must not reach the next test.
        ContentLinks::localise = nullptr;
        PlayerInfo::setInstance(nullptr);
    }

    void fillTables() {
        holder.constantsSo->PLANET_DEFAULT_TIME_PERIOD = 20;
        holder.constantsSo->TRAVEL_COST_BASE = 50;
        holder.constantsSo->TRAVEL_COST_PER_CIV = 100;
        holder.constantsSo->PLANET_RANGE = 0.2f;

        using G = Constants::GROUND_TYPE;
        using P = Constants::PLANET_GRAPHICAL_PRESET;
        using M = Constants::PLANET_MATRICE_TYPE;
        // Tests address these rows by index: 0 frozen, 1 temperate, 2 hot. Their temperature
        // ranges join without a gap, 0 to 199, 200 to 400 and 401 to 1000000, so 288 finds the
        // temperate row and 72 the frozen one.
        auto& types = holder.planetMatriceSo->listOfPLanetMatriceStruct;
        types.push_back(planetType("Frozen", 0, 199, false, 0, G::ICE, P::COLD_DEAD, M::FROZEN));
        auto temperate = planetType("Temperate", 200, 400, true, 40, G::FERTILE, P::TEMPERATE, M::TEMPERATE);
        temperate.percentPerGroundType[static_cast<std::size_t>(G::FERTILE)] = 90;
        temperate.percentPerGroundType[static_cast<std::size_t>(G::IRON)] = 10;
        types.push_back(temperate);
        types.push_back(planetType("Hot", 401, 1000000, false, 100, G::ROCK, P::HOT_DEAD, M::BURNED));
        auto artificial = planetType("Artificial", 0, 0, false, 0, G::ARTIFICIAL, P::COLD, M::ARTIFICIAL);
        // Replaces the weight of 10 given by planetType. The range of this row, 0 to 0, overlaps
        // the frozen one at 0.
        artificial.weight = 0;
        types.push_back(artificial);

        BiomeSO::BiomeStruct fertile;
        fertile.groundType = G::FERTILE;
        fertile.prefResources = {Constants::RESOURCE_TYPES::WOOD, Constants::RESOURCE_TYPES::WATER};
        // Matches prefResources entry by entry: wood 10 and water 1. A draw runs from half the
        // value up to but not including it, so wood gives 5 to 9 and water gives 0.
        fertile.qtyResources = {10, 1};
        fertile.regenValue = 1;
        holder.biomeSo->listOfBiomeStruct.push_back(fertile);

        auto tag = [this](Constants::PLANET_TAGS t, int32_t score,
                          std::vector<Scenario::StructureThresholdValues> thresholds = {}) {
            TagsSO::TagStruct row;
            row.name = Constants::getName(t);
            row.tagName = t;
            row.score = score;
            row.thresholdStructureValue = std::move(thresholds);
            // The row is named after its tag, and a tag without thresholds gets an empty list.
            holder.tagsSo->listOfTags.push_back(row);
        };
        tag(Constants::PLANET_TAGS::DEAD, 5);
        tag(Constants::PLANET_TAGS::WINDY, 7);
        tag(Constants::PLANET_TAGS::POLLUTED, 10);
        tag(Constants::PLANET_TAGS::TOXIC, 20);
        tag(Constants::PLANET_TAGS::MULTICULTURAL, 30);
        tag(Constants::PLANET_TAGS::AGRICULTURAL, 40,
            {{2, Constants::STRUCTURE_NAMES::BASIC_FARM, 1}, {1, Constants::STRUCTURE_NAMES::WELL, 1}});

        // Every primary type worth 10, the best worth 100.
        for (int32_t t = 0; t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++t)
            holder.resourceSo->listOfResourceStruct.push_back(
                {static_cast<Constants::RESOURCE_TYPES>(t), t == 0 ? 100 : 10, Constants::RESOURCE_STATES::SOLID});
        // Rows are added in the order of the types, which is why a type can serve as index.
        // Worthless coal lets tests reach the case of a zero worth.
        holder.resourceSo->listOfResourceStruct[static_cast<std::size_t>(Constants::RESOURCE_TYPES::COAL)].scoreValue = 0;
        holder.resourceSo->maxScoreValue = 100;

        // Each asteroid kind drops one sure resource of its own.
        auto loot = [this](Constants::LOOT_TABLE_TYPES kind, Constants::RESOURCE_TYPES type) {
            // Equal minimum and maximum and a chance of 100 leave nothing to luck: reclaiming
            // gives exactly 3.
            holder.lootTableSo->listOfLootTableStruct.push_back({kind, {{type, 3, 3, 100.0f}}});
        };
        loot(Constants::LOOT_TABLE_TYPES::ICE_ASTEROID, Constants::RESOURCE_TYPES::ICE);
        loot(Constants::LOOT_TABLE_TYPES::MINERAL_ASTEROID, Constants::RESOURCE_TYPES::RUBY);
        loot(Constants::LOOT_TABLE_TYPES::METAL_ASTEROID, Constants::RESOURCE_TYPES::IRON);

        // One identical row for each civilisation, in enum order, so tests can use any of them.
        for (int32_t s = 0; s < Constants::NUMBER_OF_CIV_TYPE; ++s) {
            AnimalsSO::AnimalStruct row;
            row.civType = static_cast<Constants::CIV_TYPES>(s);
            row.name = Constants::getName(row.civType);
            row.food = 3;
            row.ascensionSpeed = 2;
            row.survivalBase = 50;
            holder.animalsSo->listOfAnimalStruct.push_back(row);
        }

        // The natural features exist but never grow.
        for (auto name : {Constants::STRUCTURE_NAMES::NAT_FOOD, Constants::STRUCTURE_NAMES::NAT_FOREST,
                          Constants::STRUCTURE_NAMES::NAT_WATER, Constants::STRUCTURE_NAMES::NAT_MOUNTAIN,
                          Constants::STRUCTURE_NAMES::NAT_FLYING_SAUCER, Constants::STRUCTURE_NAMES::NAT_MONOLITH,
                          Constants::STRUCTURE_NAMES::NAT_CONTAINER, Constants::STRUCTURE_NAMES::NAT_ANIMALS,
                          Constants::STRUCTURE_NAMES::NAT_ANIMAL_ALPHA, Constants::STRUCTURE_NAMES::NAT_POOP,
                          Constants::STRUCTURE_NAMES::NAT_WEAPONS, Constants::STRUCTURE_NAMES::NAT_RUIN_ARCHEO,
                          Constants::STRUCTURE_NAMES::NAT_ENERGIC_CRISTAL, Constants::STRUCTURE_NAMES::NAT_REDBALL_DISTRIB,
                          Constants::STRUCTURE_NAMES::NAT_VOLCANO, Constants::STRUCTURE_NAMES::NAT_CAPSULE,
                          Constants::STRUCTURE_NAMES::NAT_RUIN}) {
            // The ground percentages keep their defaults, which is what stops growth. A test that
            // wants a feature sets its percentage and calls initStructuresData again.
            NaturalStructureSO::NaturalStructureStruct row;
            row.structureName = name;
            row.qteMin = 10;
            row.qteMax = 20;
            row.levels = {5, 10, 15};
            holder.naturalStructureSo->listOfStuctures.push_back(row);
        }
        for (auto name : {Constants::STRUCTURE_NAMES::HOUSE, Constants::STRUCTURE_NAMES::SHIP,
                          Constants::STRUCTURE_NAMES::LUNAR_HOUSE}) {
            // Level 1 is the one level present for each building, so a lookup has to ask for level
            // 1.
            StructureSO::ArtificialStructureStruct row;
            row.structureName = name;
            row.level = 1;
            row.humanCapacity = 2;
            row.workerMax = 3;
            holder.structureSo->listOfStuctures.push_back(row);
        }
        lookups._structureSO = holder.structureSo;
        lookups._NaturalstructureSO = holder.naturalStructureSo;
        GoogleSheetDatabase::instance = &lookups;
        GoogleSheetDatabase::structureSO = holder.structureSo;
        GoogleSheetDatabase::naturalstructureSO = holder.naturalStructureSo;
        // Comes last because it works from the tables assigned just above; rows changed later need
        // another call.
        lookups.initStructuresData();
    }

    // A planet of the current solar system (the system is made on first use) with bare slots of one ground.
    Planet* barePlanet(int32_t slotCount = 24, Constants::GROUND_TYPE ground = Constants::GROUND_TYPE::FERTILE) {
        // A system that a test has already set is kept, so several bare planets can share one.
        if (!game->currentSolarSystem) game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
        auto planet = std::make_unique<Planet>();
        planet->solarSystem = game->currentSolarSystem.get();
        planet->planetCycle = Constants::PLANET_CYCLE::WATER;
        planet->life = planet->initLife;
        for (int32_t i = 0; i < slotCount; ++i) {
            auto slot = std::make_unique<Slot>();
            // The address stays valid when the planet is handed over below, since moving a
            // unique_ptr does not move the object it owns.
            slot->parentPlanet = planet.get();
            // Must equal the position in the vector; the narrowing to 16 bits limits slotCount to
            // what int16_t can hold.
            slot->indexInPlanet = static_cast<int16_t>(i);
            slot->ground_type = ground;
            planet->slots.push_back(std::move(slot));
        }
        // The system takes ownership. The returned pointer is borrowed and lasts as long as the
        // system keeps the planet.
        return game->currentSolarSystem->addAPlanet(std::move(planet));
    }
};

} // namespace lifetest
