/*
 * Builds a small game world where faction rules run on known numbers, and catches what they ask of
 * the rest of the game. Tables fills the content rows, FactionWorld points the global content
 * pointers at them and makes a game with one solar system, and FactionFlow keeps calls made
 * through FlowServices in vectors and counters. FactionTest joins them: the world is made before
 * the flow is installed, and the flow is taken out before the world goes. Content pointers, logs,
 * random generator and debug flag are global, so setup or teardown resets them.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/FactionActionSO.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "foundation/content/ResourceSO.h"
#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/Task.h"

namespace factiontest {

using Action = Constants::FACTION_ACTIONS;
using Ai = Constants::FACTION_IA_TYPE;
using Civ_ = Constants::CIV_TYPES;
using Res = Constants::RESOURCE_TYPES;
using PlanetType = Constants::PLANET_MATRICE_TYPE;

// A few table rows for the faction rules: every species with the same plain statistics, every action at cost 10,
// three planet types and a resource table whose score value rises with the type.
struct Tables {
    ContentTableManager holder;

    // Rows are pushed in the order of their enum values, which is what lets species() and action()
    // use the value as an index. A row skipped or inserted here would shift the lookups after it.
    Tables() {
        auto& species = holder.animalsSo->listOfAnimalStruct;
        for (int32_t i = 0; i < Constants::NUMBER_OF_CIV_TYPE; ++i) {
            AnimalsSO::AnimalStruct row;
            row.civType = static_cast<Civ_>(i);
            row.name = Constants::getName(row.civType);
            // Expected results in the tests are worked out from these statistics. At level 2, for
            // instance, techno 2 gives 4 and military 3 gives 6, so a change here means
            // recomputing them.
            row.food = 2;
            row.techno = 2;
            row.military = 3;
            row.contact = 3;
            row.ascensionSpeed = 1;
            row.hostility = 50;
            row.susceptibility = 3;
            row.prefResoures = {Resource::make(Res::WOOD, 1)};
            species.push_back(row);
        }

        auto& actions = holder.factionActionSo->listOfFactionAction;
        for (int32_t i = 0; i < Constants::FACTION_ACTIONS_MEMBER_COUNT; ++i) {
            const auto a = static_cast<Action>(i);
            const bool military = a == Action::ADD_MILITARY_PER_CYCLE || a == Action::ADD_MILITARY_GAP ||
                                  a == Action::MISSILE || a == Action::NEVER_GIVE_UP || a == Action::LASER ||
                                  a == Action::AGGRESSIVITY || a == Action::COLONIZE;
            FactionActionSO::FactionAction row;
            row.name = a;
            row.action_type =
                military ? Constants::FACTION_ACTIONS_TYPES::MILITARY : Constants::FACTION_ACTIONS_TYPES::TECHNOLOGIC;
            // A faction holding 4 techno and 6 military after its first level step cannot pay 10,
            // which keeps purchases out of the level tests.
            row.cost = 10;
            // True except for the six actions named here: the per-cycle and gap gains, COLONIZE
            // and INCREASE_SHIELD_MAX.
            row.nonConsummable = !(a == Action::ADD_MILITARY_PER_CYCLE || a == Action::ADD_TECHNO_PER_CYCLE ||
                                   a == Action::ADD_MILITARY_GAP || a == Action::ADD_TECHNO_GAP ||
                                   a == Action::COLONIZE || a == Action::INCREASE_SHIELD_MAX);
            actions.push_back(row);
        }

        auto& types = holder.planetMatriceSo->listOfPLanetMatriceStruct;
        auto type = [&](PlanetType t, Constants::PLANET_GRAPHICAL_PRESET look, float grow, float techno, float military,
                        std::array<Res, 4> main) {
            PlanetMatriceSO::PlanetMatriceStruct row;
            row.name = Constants::getName(t);
            row.miniPlanetGraph = t;
            row.graphicalPreset = look;
            // The maximum population adds 100 times this bonus for a planet, so a TEMPERATE one at
            // 0.5 brings 50 and a FROZEN one at 0 brings nothing.
            row.growBonus = grow;
            row.technoBonus = techno;
            row.militaryBonus = military;
            row.mainResourcesType = main;
            types.push_back(row);
        };
        type(PlanetType::TEMPERATE, Constants::PLANET_GRAPHICAL_PRESET::TEMPERATE, 0.5f, 0.1f, 0.0f,
             {Res::WOOD, Res::STONE, Res::WATER, Res::FOOD});
        type(PlanetType::FROZEN, Constants::PLANET_GRAPHICAL_PRESET::COLD_DEAD, 0.0f, 0.2f, 0.2f,
             {Res::ICE, Res::STONE, Res::IRON, Res::RARE_GAS});
        type(PlanetType::VOLCANIC, Constants::PLANET_GRAPHICAL_PRESET::HOT_DEAD, 0.0f, 0.0f, 0.6f,
             {Res::COAL, Res::IRON, Res::GOLD, Res::DIAMOND});
        type(PlanetType::TROPICAL, Constants::PLANET_GRAPHICAL_PRESET::HOT, 0.4f, 0.3f, 0.0f,
             {Res::WOOD, Res::FOOD, Res::WATER, Res::CLAY});

        auto& resources = holder.resourceSo->listOfResourceStruct;
        for (int32_t i = 0; i < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++i) {
            ResourceSO::ResourceStruct row;
            row.resourceType = static_cast<Res>(i);
            // Scores climb in steps of 10 from 10 for the first type, so two different types have
            // different scores.
            row.scoreValue = 10 * (i + 1);
            row.resourceState = Constants::RESOURCE_STATES::SOLID;
            if (row.resourceType == Res::ASCENSION || row.resourceType == Res::SCIENCE_UNIT ||
                row.resourceType == Res::FOOD)
                row.resourceState = Constants::RESOURCE_STATES::ABSTRACT;
            if (row.resourceType == Res::WATER || row.resourceType == Res::OIL) row.resourceState = Constants::RESOURCE_STATES::LIQUID;
            resources.push_back(row);
        }
        // Equal to the score of the last row, since that row has i + 1 equal to the number of
        // types. It must follow if the formula above changes.
        holder.resourceSo->maxScoreValue = 10 * Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES;
    }

    // Hands back the live row, so a test can alter a statistic before running a rule. The change
    // lasts as long as this Tables object, and a value outside the table is not checked.
    AnimalsSO::AnimalStruct& species(Civ_ c) { return holder.animalsSo->listOfAnimalStruct[static_cast<size_t>(c)]; }
    FactionActionSO::FactionAction& action(Action a) {
        return holder.factionActionSo->listOfFactionAction[static_cast<size_t>(a)];
    }
};

// Finds a seed whose first draws are the ones a test needs, then seeds the generator with it. `draws` makes the
// draws the rule is expected to make, in its order, and says whether they came out as wanted.
inline uint32_t seedWhere(const std::function<bool()>& draws) {
    // Seeds are tried upwards from 1, so the same predicate picks the same seed on every run. If
    // none fits, the failure is recorded but the test goes on with the generator wherever the last
    // attempt left it.
    for (uint32_t seed = 1; seed < 200000; ++seed) {
        engine::Random::InitState(seed);
        if (draws()) {
            // Trying the draws has used them up, so the generator is rewound for the rule under
            // test to meet the same values. No other draw may come between this call and that
            // rule.
            engine::Random::InitState(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
}

// A game with a solar system and the fixture tables in the content holder.
class FactionWorld {
public:
    // Declared before the game so that it is destroyed after it, because the global pointers lead
    // into these tables.
    Tables tables;
    std::unique_ptr<GameInfo> game;
    // Borrowed from the game, which owns the system; it dangles once the game is reset.
    SolarSystem* system = nullptr;

    // The content pointers are set before the GameInfo is built, so the tables are already in
    // place during its construction. Both logs are emptied because they outlive a world and tests
    // compare their whole text.
    FactionWorld() {
        ContentTableManager::Instance = &tables.holder;
        ContentLinks::resourceTable = tables.holder.resourceSo;
        ContentLinks::localise = nullptr;
        PlayerInfo::setInstance(nullptr);
        game = std::make_unique<GameInfo>();
        game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
        system = game->CurrentSolarSystem();
        // The creation test expects this species as the single entry in a new faction's
        // civFriends.
        game->playerFaction = Civ_::CHICKEN;
        SaveServices::Get().GameEventsLog().clear();
        SaveServices::Get().GameAdvancementLog().clear();
        engine::Random::InitState(1);
    }
    // The game goes first and the deferred frees are flushed next, while the tables are still
    // installed and alive. Anything queued during the teardown is thus released before the
    // pointers are cleared.
    ~FactionWorld() {
        game.reset();
        DeferredFree::Flush();
        PlayerInfo::setInstance(nullptr);
        // A world made to replace this one has already put its own tables in place.
        if (ContentTableManager::Instance == &tables.holder) ContentTableManager::Instance = nullptr;
        if (ContentLinks::resourceTable == tables.holder.resourceSo) ContentLinks::resourceTable = nullptr;
        SaveServices::Get().GameEventsLog().clear();
        SaveServices::Get().GameAdvancementLog().clear();
    }

    // A planet on the sun's vertical at `sunDistance`, so distances between planets are differences of these.
    Planet* addPlanet(float sunDistance, PlanetType type = PlanetType::TEMPERATE, int32_t slots = 0) {
        auto planet = std::make_unique<Planet>();
        planet->sunDistance = sunDistance;
        // All planets share the same angle, so planets at 1.0 and 3.0 lie 2.0 apart.
        planet->positionInSolarSystem = 0.0f;
        planet->miniPlanetGraphType = type;
        planet->life = 240;
        planet->initLife = 240;
        planet->range = 1.0f;
        for (int16_t i = 0; i < slots; ++i) {
            auto slot = std::make_unique<Slot>();
            slot->indexInPlanet = i;
            // A plain back pointer. It stays good when the planet is moved into the system below,
            // because only the unique_ptr moves and not the object.
            slot->parentPlanet = planet.get();
            slot->ground_type = Constants::GROUND_TYPE::FERTILE;
            planet->slots.push_back(std::move(slot));
        }
        // Taken before the move, which leaves the local pointer empty. The system owns the planet
        // from then on.
        Planet* raw = planet.get();
        system->planets.push_back(std::move(planet));
        return raw;
    }

    Planet* addColonised(float sunDistance, PlanetType type = PlanetType::TEMPERATE) {
        Planet* p = addPlanet(sunDistance, type);
        p->isColonized = true;
        // This list holds a second, plain pointer to a planet that the system owns.
        game->colonizedPlanets.push_back(p);
        return p;
    }

    // A faction of the system, made field by field (not by the creation draws), at level 1 with no stocks.
    Faction* addFaction(Civ_ species, Ai ai = Ai::NORMAL) {
        auto f = std::make_shared<Faction>();
        f->civType = species;
        f->TypeAI = ai;
        f->level = 1;
        f->actionLevel = 1;
        f->population = 2;
        // The system's share keeps the faction alive after the local one ends, so the returned
        // plain pointer is valid while the system keeps it.
        system->factions.push_back(f);
        return f.get();
    }
};

// Records what the faction rules ask of the game flow.
class FactionFlow : public FlowServices {
public:
    // One posted event, reduced to what the tests read; the resource and the species passed to
    // AddEvent are dropped.
    struct Posted {
        EventFeed::EVENT_TYPE kind;
        Planet* planet;
        bool alert;
        std::vector<std::string> parameters;
    };
    std::vector<Posted> events;
    std::vector<Faction*> proposals;
    std::vector<std::pair<Faction*, Planet*>> abandoned;
    std::vector<Faction*> tasksRemoved;
    std::vector<Constants::CIV_TYPES> surrendered;
    std::vector<Planet*> shipDestinations;
    // The fields down to taskForFaction are answers a test sets in advance, not records. State and
    // randomResource below work the same way.
    bool taskWaiting = false;
    bool taskForFaction = false;
    int questUpdates = 0;
    int allyChecks = 0;
    ControlStates::CONTROL_STATE state = ControlStates::CONTROL_STATE::NORMAL;
    Res randomResource = Res::GOLD;

    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Resource*, Constants::CIV_TYPES, bool alert,
                  const std::vector<std::string>& parameters) override {
        events.push_back({kind, planet, alert, parameters});
    }
    bool hasTaskManager() const override { return true; }
    bool hasATaskToDisplayed() const override { return taskWaiting; }
    // Gives the same answer whichever faction is asked about.
    bool hasATaskForThisFaction(Faction*) const override { return taskForFaction; }
    void generateCommerceTaskFromFaction(Faction* f) override { proposals.push_back(f); }
    void removeAllTaskForThisFaction(Faction* f) override { tasksRemoved.push_back(f); }
    void UpdateQuest() override { ++questUpdates; }
    // Keeps the asked quantity but ignores the other arguments and returns the type the test
    // chose. The choice takes nothing from the random generator, so a seeded sequence is not
    // shifted by it.
    ResourcePtr getRandomResource(int32_t q, Constants::RESOURCE_TYPES, int32_t) override {
        return Resource::make(randomResource, q);
    }
    bool AStarshipHasThisDestination(Planet* p) const override {
        return std::find(shipDestinations.begin(), shipDestinations.end(), p) != shipDestinations.end();
    }
    // Notes the request and changes neither faction nor planet, so a test sees that the rule
    // asked, not the effects of the real handover.
    void PlanetAbandonByFaction(Faction* f, Planet* p) override { abandoned.push_back({f, p}); }
    void MakeFactionSurrender(Constants::CIV_TYPES c, int32_t) override { surrendered.push_back(c); }
    void CheckAlly() override { ++allyChecks; }
    std::vector<Task*> aborted, reclaimed;
    void AbordTask(Task* t) override { aborted.push_back(t); }
    void ReclaimTask(Task* t) override { reclaimed.push_back(t); }
    ControlStates::CONTROL_STATE controlState() const override { return state; }

    int count(EventFeed::EVENT_TYPE kind) const {
        int n = 0;
        // The comparison counts as 1 or 0, so the sum is the number of matching events since the
        // list was last cleared.
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
};

// A world, a recording flow and the debug journal on, for each test.
class FactionTest : public ::testing::Test {
protected:
    std::unique_ptr<FactionWorld> world;
    // Belongs to the fixture object, which GoogleTest makes anew for each test, so its records
    // start empty.
    FactionFlow flow;

    // A derived fixture that overrides this must call it first, since the world does not exist
    // before.
    void SetUp() override {
        world = std::make_unique<FactionWorld>();
        FlowServices::Set(&flow);
        Constants::IS_DEBUG = true;
    }
    // The flow is uninstalled before the world is destroyed, so the teardown cannot post into it.
    // Setting the debug flag to false also covers tests that changed it themselves.
    void TearDown() override {
        Constants::IS_DEBUG = false;
        FlowServices::Set(nullptr);
        world.reset();
    }
    GameInfo& game() { return *world->game; }
    std::string events() const { return SaveServices::Get().GameEventsLog(); }
};

} // namespace factiontest
