/*
 * Builds a self-contained planet surface for each test and records what the rules send out of it.
 * SetUp creates the application, fills the content tables, installs the game flow and then makes
 * the game state and the planet; the helpers edit rows, put buildings and residents on slots and
 * read the stock. The rules reach the fakes through static service pointers: the flow is installed
 * from the start, the planet view when a test calls showPlanet(), which separates on screen from
 * off screen. Because those pointers and several settings are global, TearDown undoes them in a
 * set order.
 */
#pragma once

// A small world for the planet-surface rules: a headless application, a content holder filled with a few rows
// built here, a game state, one planet of 24 slots and fakes of the views that record what they are asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "engine/platform/Config.h"
#include "foundation/Constants.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/NaturalStructureSO.h"
#include "foundation/content/RecipesSO.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ResourceSO.h"
#include "foundation/content/StructureSO.h"
#include "world/AllResources.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/DelegatesAndEvents.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/Slot.h"
#include "world/ViewServices.h"

namespace surfacetest {

using RT = Constants::RESOURCE_TYPES;
using SN = Constants::STRUCTURE_NAMES;
using Ground = Constants::GROUND_TYPE;
using Species = Constants::CIV_TYPES;
using Bubble = Constants::BUBBLE_INFO_STATES;
using Research = Constants::RESEARCH_TYPES;
using CivTask = Constants::CIV_TASK;

// Keeps the entries in the given order and does not merge a type listed twice.
inline ResourceList resources(std::initializer_list<std::pair<RT, int32_t>> entries) {
    ResourceList list;
    for (const auto& [type, quantity] : entries) list.push_back(Resource::make(type, quantity));
    return list;
}

// What the world asks of the game flow, recorded; the game time is the game state's own.
class RecordingFlow : public FlowServices {
public:
    struct Posted {
        EventFeed::EVENT_TYPE kind;
        Planet* planet;
        Constants::CIV_TYPES civ;
        bool alert;
        std::vector<std::string> parameters;
    };
    bool gameManager = true;
    // These lists are logs of calls, not a model of the schedule: a removal does not take the
    // structure out of added, and a structure passed twice is listed twice. The pointers own
    // nothing and can outlast what they point to, so old entries are for comparing, not for
    // reading through.
    std::vector<Structure*> added;
    std::vector<Structure*> removed;
    std::vector<Posted> events;
    std::vector<std::pair<Constants::ACHIEVEMENTS, int32_t>> achievements;
    std::vector<Civ*> civsRemoved;
    int saves = 0;
    int researchChecks = 0;
    ControlStates::CONTROL_STATE state = ControlStates::CONTROL_STATE::NORMAL;
    SlotViewService* selected = nullptr;

    bool hasGameManager() const override { return gameManager; }
    void AddStructureForProduction(Structure* s) override { added.push_back(s); }
    void RemoveStructureForProduction(Structure* s) override { removed.push_back(s); }
    void Save() override { ++saves; }
    ControlStates::CONTROL_STATE controlState() const override { return state; }
    SlotViewService* selectedSlotView() const override { return selected; }
    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Resource*, Constants::CIV_TYPES civ, bool alert,
                  const std::vector<std::string>& parameters) override {
        events.push_back({kind, planet, civ, alert, parameters});
    }
    void checkNbResearch() override { ++researchChecks; }
    void CivRemoved(Civ* civ) override { civsRemoved.push_back(civ); }
    void checkAndReplaceAchievement(Constants::ACHIEVEMENTS a, int32_t v) override { achievements.push_back({a, v}); }

    int count(EventFeed::EVENT_TYPE kind) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    int timesAdded(const Structure* s) const {
        int n = 0;
        for (const Structure* a : added) n += a == s;
        return n;
    }
};

// Views that record what the rules ask of them.
class FakeStructureView : public StructureViewService {
public:
    int constructed = 0;
    int levelRedraws = 0;
    std::vector<Recipe*> recipesShown;
    void construct() override { ++constructed; }
    void updateLevelDisplay(bool) override { ++levelRedraws; }
    void displayRecipe(Recipe* recipe) override { recipesShown.push_back(recipe); }
};

// Carries its own structure view, so the rules get a non-null one whether or not the slot has a
// structure. The slot pointer stays null until showPlanet() sets it.
class FakeSlotView : public SlotViewService {
public:
    Slot* slot = nullptr;
    FakeStructureView structure;
    std::vector<std::pair<Bubble, Constants::RESOURCE_TYPES>> bubbles;
    int buildRedraws = 0;
    int exhausted = 0;
    Slot* slotModel() const override { return slot; }
    StructureViewService* structureView() override { return &structure; }
    void displayBubble(Bubble state, Resource* r) override {
        // A bubble may come without a resource; it is then recorded with NONE so that it still
        // counts.
        bubbles.push_back({state, r ? r->primaryType : RT::NONE});
    }
    void updateBuildStructureView() override { ++buildRedraws; }
    void DisplayNoMoreMinableResources() override { ++exhausted; }
    int count(Bubble state) const {
        int n = 0;
        for (const auto& b : bubbles) n += b.first == state;
        return n;
    }
};

// Stands for a planet on screen. isActive() is fixed at true, so a test goes off screen by leaving
// PlanetViewService::Instance null, not by switching the view off.
class FakePlanetView : public PlanetViewService {
public:
    Planet* planet = nullptr;
    // The size matches the 24 slots of makePlanet(); the same number bounds arrayOfSlots() and the
    // loop in showPlanet(), so they have to change together.
    FakeSlotView slots[24];
    std::vector<std::pair<int32_t, ResourcePtr>> crates;
    int productionPeriods = 0;
    bool isActive() const override { return true; }
    Planet* myPlanet() const override { return planet; }
    SlotViewService* arrayOfSlots(int32_t index) override { return index >= 0 && index < 24 ? &slots[index] : nullptr; }
    // The view takes over the crate and leaves the stock alone, which is how tests tell a crate
    // from a direct gain.
    void AddBonusResourceToCollect(int32_t index, ResourcePtr r) override { crates.push_back({index, std::move(r)}); }
    void updateNewProductionPeriod(int32_t, const ResourceList&) override { ++productionPeriods; }
};

// The world every surface test starts from.
class SurfaceTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Application> app;
    ContentTableManager* content = nullptr;
    std::unique_ptr<GameInfo> game;
    std::unique_ptr<Planet> planet;
    RecordingFlow flow;
    FakePlanetView view;
    engine::LogCapture log;

    // The order matters: the application comes before the content object made in it, the tables
    // are filled before the game and the planet can read them, and the flow is in place before the
    // planet exists.
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Config::Reset();
        // Reports every environment variable as unset, so the settings of the machine running the
        // tests do not change the results.
        engine::Config::SetEnvironment([](const char*) -> const char* { return nullptr; });
        // A fixed seed repeats the same rolls in each run, so the tests that count draws do not
        // pass one time and fail the next.
        engine::Random::InitState(12345);
        PlayerInfo::setInstance(nullptr);
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(0.02f));
        content = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
        fillTables();
        // Called from SetUp and not from a constructor, so the override of a derived fixture is
        // the one that runs.
        installFlow();
        game = std::make_unique<GameInfo>();
        game->playerFaction = Species::CHICKEN;
        planet = makePlanet();
    }

    // The view pointer goes first so that nothing being destroyed reports to it, then the planet
    // and the game. The flow is cleared after the first flush, so that structures freed there
    // still find it. The second flush covers anything that resetting the application may have
    // queued.
    void TearDown() override {
        PlanetViewService::Instance = nullptr;
        planet.reset();
        game.reset();
        DeferredFree::Flush();
        FlowServices::Set(nullptr);
        app.reset();
        DeferredFree::Flush();
        PlayerInfo::setInstance(nullptr);
        // A test may switch this static flag off, and the change would carry over to the next
        // test.
        Constants::FORGE_UPDATE = true;
        engine::Config::Reset();
        engine::Debug::SetEcho(true);
    }

    // The game-flow side; the game-flow tests replace it with the real controller.
    virtual void installFlow() { FlowServices::Set(&flow); }

    // Slots start empty, on FERTILE ground, with an index equal to their place in the list. They
    // come from the default constructor, not from the one that makes the natural draw. A cycle of
    // NONE gives an airless planet.
    std::unique_ptr<Planet> makePlanet(Constants::PLANET_CYCLE cycle = Constants::PLANET_CYCLE::WATER) {
        auto made = std::make_unique<Planet>();
        made->name = "Gaia";
        made->planetCycle = cycle;
        for (int16_t i = 0; i < 24; ++i) {
            auto slot = std::make_unique<Slot>();
            // Handing the unique_ptr to the caller leaves the Planet where it is, so this address
            // stays valid.
            slot->parentPlanet = made.get();
            slot->indexInPlanet = i;
            slot->ground_type = Ground::FERTILE;
            made->slots.push_back(std::move(slot));
        }
        return made;
    }

    Slot& slot(int i) { return *planet->slots[i]; }

    // From here on the rules see the planet as on screen, with each fake slot view tied to the
    // slot of the same index. Some tests call it midway to compare both behaviours.
    void showPlanet() {
        view.planet = planet.get();
        for (int i = 0; i < 24; ++i) view.slots[i].slot = planet->slots[i].get();
        PlanetViewService::Instance = &view;
    }

    // A species row of every species: a fifth off production times on FERTILE ground, sure survival, no
    // critical production, one food a day.
    static AnimalsSO::AnimalStruct speciesRow(Species type) {
        AnimalsSO::AnimalStruct row;
        row.name = Constants::getName(type);
        row.civType = type;
        row.food = 1;
        row.prodTimeModifier = 0.2f;
        row.groundTypePref = Ground::FERTILE;
        row.survivalBase = 100;
        row.ascensionSpeed = 2;
        row.criticalProd = 0.0f;
        return row;
    }

    // Works because fillTables() adds the rows in enum order, one per species. The reference is to
    // the live row, so a change also counts for residents already made, once the rules read the
    // row again.
    AnimalsSO::AnimalStruct& speciesOf(Species type) {
        return content->animalsSo->listOfAnimalStruct[static_cast<int32_t>(type)];
    }

    // Gives the tables a few rows with round numbers that the tests calculate with. Lists filled
    // by appending are cleared first, so the index of a row matches its enum value.
    void fillTables() {
        ConstantsSO& tuning = *content->constantsSo;
        tuning.CONSTRUCTION_TIME_PER_LEVEL = 3;
        tuning.PLANET_DEFAULT_TIME_PERIOD = 20;
        tuning.REGEN_PER_LEVEL = 10;
        tuning.CIV_ASCENTION_PRICE = 100;
        tuning.PLANET_RANGE = 0.25f;
        tuning.PLANET_RANGE_REAL_BASE = 0.6f;

        ResourceSO& values = *content->resourceSo;
        values.listOfResourceStruct.clear();
        // The state set here decides what a mine can dig and on which side of the solid and liquid
        // sums a buried resource falls.
        for (int32_t i = 0; i < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++i) {
            ResourceSO::ResourceStruct row;
            row.resourceType = static_cast<RT>(i);
            row.scoreValue = 10;
            row.resourceState = Constants::RESOURCE_STATES::SOLID;
            if (row.resourceType == RT::WATER || row.resourceType == RT::OIL)
                row.resourceState = Constants::RESOURCE_STATES::LIQUID;
            if (row.resourceType == RT::ASCENSION || row.resourceType == RT::SCIENCE_UNIT)
                row.resourceState = Constants::RESOURCE_STATES::ABSTRACT;
            values.listOfResourceStruct.push_back(row);
        }
        values.maxScoreValue = 50;

        content->animalsSo->listOfAnimalStruct.clear();
        for (int32_t i = 0; i < Constants::NUMBER_OF_CIV_TYPE; ++i)
            content->animalsSo->listOfAnimalStruct.push_back(speciesRow(static_cast<Species>(i)));

        // Rows are looked up by name and level. The press has one for each of three levels; the
        // other buildings exist at level 1.
        content->structureSo->listOfStuctures = {house(), mine(), farm(), press(1), press(2), press(3), consumer(),
                                                 energy(), wonder(SN::WONDER_SAND)};
        content->naturalStructureSo->listOfStuctures = {natural(SN::NAT_FOREST, 100, 200, {50, 150, 300}),
                                                        natural(SN::NAT_MOUNTAIN, 60, 800, {200, 500}),
                                                        natural(SN::NAT_ANIMALS, 100, 200, {}),
                                                        natural(SN::NAT_ANIMAL_ALPHA, 100, 400, {}),
                                                        natural(SN::NAT_RUIN, 10, 20, {}),
                                                        natural(SN::NAT_CAPSULE, 5, 10, {}),
                                                        natural(SN::NAT_WATER, 100, 200, {}),
                                                        natural(SN::NAT_FOOD, 100, 200, {})};
        // Has to come after both structure tables are set and before row() is first used.
        reindex();

        // The two press recipes form a chain: a book takes 4 PAPER, and at 5 WOOD for each PAPER
        // that is 20 WOOD in the end.
        RecipesSO::RecipeStruct paper;
        paper.name = Constants::RECIPE_NAMES::REC_PAPER;
        paper.structureName = SN::PRESS;
        paper.inResources = resources({{RT::WOOD, 5}});
        paper.outResources = resources({{RT::PAPER, 1}});
        RecipesSO::RecipeStruct book;
        book.name = Constants::RECIPE_NAMES::REC_BOOK;
        book.structureName = SN::PRESS;
        book.inResources = resources({{RT::PAPER, 4}});
        book.outResources = resources({{RT::BOOK, 1}});
        RecipesSO::RecipeStruct culture1;
        culture1.name = Constants::RECIPE_NAMES::REC_CULTURE_1;
        culture1.structureName = SN::BASIC_FARM;
        culture1.outResources = resources({{RT::FOOD, 2}});
        culture1.isDefault = true;
        RecipesSO::RecipeStruct culture3;
        culture3.name = Constants::RECIPE_NAMES::REC_CULTURE_3;
        culture3.structureName = SN::BASIC_FARM;
        culture3.inResources = resources({{RT::WATER, 3}, {RT::FERTILIZER, 2}});
        culture3.outResources = resources({{RT::FOOD, 7}});
        content->recipeSo->listOfRecipeStruct = {paper, book, culture1, culture3};
    }

    // The structure lookups follow the rows.
    void reindex() { GoogleSheetDatabase::instance->initStructuresData(); }

    static StructureSO::ArtificialStructureStruct house() {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = SN::HOUSE;
        row.level = 1;
        row.type = Constants::STRUCTURE_TYPES::HABITATION;
        row.humanCapacity = 3;
        row.listOfResourcesPrices = resources({{RT::WOOD, 25}});
        return row;
    }
    static StructureSO::ArtificialStructureStruct mine() {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = SN::BASIC_MINE;
        row.level = 1;
        row.type = Constants::STRUCTURE_TYPES::EXTRACTION;
        row.digResourcesType = Constants::RESOURCE_STATES::SOLID;
        row.quantityProduct = 1;
        row.prodTime = 30;
        row.workerMax = 3;
        row.listOfResourcesPrices = resources({{RT::WOOD, 10}, {RT::STONE, 4}});
        return row;
    }
    static StructureSO::ArtificialStructureStruct farm() {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = SN::BASIC_FARM;
        row.level = 1;
        row.type = Constants::STRUCTURE_TYPES::FOOD;
        row.quantityProduct = 1;
        row.prodTime = 50;
        // Two at most, so a third inhabitant is enough to show what happens past the maximum.
        row.workerMax = 2;
        return row;
    }
    static StructureSO::ArtificialStructureStruct press(int32_t level) {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = SN::PRESS;
        row.level = level;
        row.type = Constants::STRUCTURE_TYPES::TRANSFORMATION;
        row.quantityProduct = 2;
        row.prodTime = 40;
        row.workerMax = 3;
        // The price covers the levels so far and the upgrade price a single step: level 2 costs 20
        // WOOD and 10 STONE, which is the level 1 price plus one upgrade.
        row.listOfResourcesPrices = resources({{RT::WOOD, 10 * level}, {RT::STONE, 5 * level}});
        row.listOfResourcesUpgradePrices = resources({{RT::WOOD, 10}, {RT::STONE, 5}});
        return row;
    }
    // An energy consumer with a shield.
    static StructureSO::ArtificialStructureStruct consumer() {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = SN::SHIELD;
        row.level = 1;
        row.type = Constants::STRUCTURE_TYPES::WAR;
        // The energy row gives 10, enough for one consumer at 6 but not for two at 12.
        row.energieNeeded = 6;
        row.shield = 20;
        row.workerMax = 0;
        return row;
    }
    static StructureSO::ArtificialStructureStruct energy() {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = SN::BASIC_ENERGY;
        row.level = 1;
        row.type = Constants::STRUCTURE_TYPES::ENERGY;
        row.energieProduct = 10;
        return row;
    }
    static StructureSO::ArtificialStructureStruct wonder(SN name) {
        StructureSO::ArtificialStructureStruct row;
        row.structureName = name;
        row.level = 1;
        row.type = Constants::STRUCTURE_TYPES::WONDER;
        return row;
    }
    static NaturalStructureSO::NaturalStructureStruct natural(SN name, int32_t qteMin, int32_t qteMax,
                                                              std::vector<int32_t> levels) {
        NaturalStructureSO::NaturalStructureStruct row;
        row.structureName = name;
        row.canRegen = true;
        row.workerMax = 3;
        row.qteMin = qteMin;
        row.qteMax = qteMax;
        row.prodTime = 20.0f;
        row.levels = std::move(levels);
        return row;
    }

    // Returns a copy, which a test may change without touching the table. Name and level have to
    // match one of the rows.
    StructureSO::ArtificialStructureStruct row(SN name, int32_t level = 1) {
        return GoogleSheetDatabase::instance->getStructure(name, level);
    }

    // A building placed on a slot (not built yet).
    ArtificialStructure* place(int i, SN name, int32_t level = 1) {
        // The slot takes ownership. The returned pointer is for looking, and after a removal it
        // stays usable until the deferred structures are freed.
        auto made = std::make_unique<ArtificialStructure>(row(name, level), &slot(i));
        return static_cast<ArtificialStructure*>(slot(i).addStructure(std::move(made)));
    }
    // A building placed and completed at once.
    ArtificialStructure* build(int i, SN name, int32_t level = 1) {
        // Skips the countdown by calling construct() directly, so inhabitants placed afterwards
        // come to a finished building as workers, not as builders.
        ArtificialStructure* s = place(i, name, level);
        s->construct();
        return s;
    }
    // A new resident of the planet.
    Civ* resident(Species type = Species::CHICKEN) {
        return planet->addAResident(std::make_unique<Civ>(type), true);
    }
    // A resident placed on a slot.
    Civ* worker(int i, Species type = Species::CHICKEN) {
        // Placing goes through the planet and not straight to the slot, so that the slot's list
        // and the planet's free residents stay in step.
        Civ* civ = resident(type);
        planet->addACiv(&slot(i), civ);
        return civ;
    }
    int32_t stock(RT type) const { return game->allResources->getResourceQuantity(type); }
    void give(RT type, int32_t quantity) {
        game->allResources->addPrimaryResource(static_cast<int32_t>(type), quantity);
    }
};

} // namespace surfacetest
