/*
 * Checks what the game controller does when a planet is removed or a faction gives one up: the
 * announcements, the event feed, the map, the log and the buildings left behind. The fixture runs
 * a real GameManager in a headless application and plugs recorders into the static service
 * pointers. A test calls the controller, runs frames where there is a delay, then reads the
 * recorders. Where chance decides the outcome, most tests pick a seed whose first draws follow the
 * wanted path, which ties them to the order in which the controller draws.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Time.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/StructureSO.h"
#include "game_flow/GameManager.h"
#include "tests/game_flow/factions/TaskFlowFixture.h"
#include "world/ArtificialStructure.h"
#include "world/DelegatesAndEvents.h"
#include "world/StarshipStructure.h"

using namespace taskflow;

namespace {

using S = Constants::STRUCTURE_NAMES;
using Ground = Constants::GROUND_TYPE;

// A feature or building of a given name, as the slot rules see it.
struct Feature : Structure {
    // The type derives straight from Structure, so the casts in built and nameOn pass over it even
    // when its name is HOUSE.
    S name;
    Constants::STRUCTURE_TYPES kind;
    explicit Feature(S n, Constants::STRUCTURE_TYPES k = Constants::STRUCTURE_TYPES::NATURE) : name(n), kind(k) {}
    S getName() const override { return name; }
    Constants::STRUCTURE_TYPES getStructureType() const override { return kind; }
};

// Counts how often a planet's marker is set up again, which is how a test sees that the planet was
// redrawn.
struct MiniPlanet : MiniPlanetService {
    int inits = 0;
    void init(SolarSystemViewService*, Planet*, bool, bool) override { ++inits; }
};

struct MapView : SolarSystemViewService {
    // A marker is made the first time it is looked up, so one the controller did not ask for reads
    // as zero inits. A std::map keeps its elements in place, so a pointer handed out earlier
    // survives later insertions.
    std::map<Planet*, MiniPlanet> markers;
    // Holds the numbers in call order; comparing the whole vector therefore also rules out an
    // extra update.
    std::vector<int32_t> counts;
    MiniPlanetService* getMiniPlanet(Planet* p) override { return &markers[p]; }
    void UpdateMiniPlanetDisplay(int32_t n) override { counts.push_back(n); }
};

struct MapPanel : SolarSystemUIService {
    int normalModes = 0;
    void displayNormalMode() override { ++normalModes; }
};

// The single template proves that the faction's name replaces {0}. Other keys come back unchanged,
// so a looked-up text can still be recognised by its key.
std::string texts(std::string_view key) {
    if (key == "faction_killed") return "{0} is no more.";
    return std::string(key);
}

// A headless game scene with its controller, a structure table of every building at levels 1 to 3, the map and
// its panel.
class PlanetLossTest : public TaskFlowTest {
protected:
    std::unique_ptr<engine::Application> app;
    GameManager* controller = nullptr;
    StructureSO structures;
    GoogleSheetDatabase lookups;
    MapView map;
    MapPanel panel;

    void SetUp() override {
        TaskFlowTest::SetUp();
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(0.02f));
        controller = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The base fixture has already registered the bridge. Registering it again once the
        // controller exists keeps the recording bridge current, whatever the creation of the
        // controller did.
        FlowServices::Set(&bridge);
        // A frame of zero length runs the scene without advancing game time. The map and panel
        // recorders are plugged in further down, so nothing from this frame reaches their counts.
        app->RunFrame(0.0f);
        game().gameover = false;

        // Names 0 to STRUCTURE_NAMES_MEMBER_COUNT - 2 get three rows, one per level; the last
        // index gets none.
        for (int32_t n = 0; n < Constants::STRUCTURE_NAMES_MEMBER_COUNT - 1; ++n)
            for (int32_t level = 1; level <= 3; ++level) {
                StructureSO::ArtificialStructureStruct row;
                row.structureName = static_cast<S>(n);
                row.level = level;
                structures.listOfStuctures.push_back(row);
            }
        GoogleSheetDatabase::instance = &lookups;
        GoogleSheetDatabase::structureSO = &structures;
        // Has to follow the filling of the rows and the setting of structureSO. A test that edits
        // the rows afterwards calls it again.
        lookups.initStructuresData();
        SolarSystemViewService::Instance = &map;
        SolarSystemUIService::Instance = &panel;
        ContentLinks::localise = &texts;
    }
    void TearDown() override {
        // The static pointers refer to members of this fixture, so they are cleared before those
        // members go and the next test cannot reach them.
        ContentLinks::localise = nullptr;
        SolarSystemViewService::Instance = nullptr;
        SolarSystemUIService::Instance = nullptr;
        GoogleSheetDatabase::instance = nullptr;
        GoogleSheetDatabase::structureSO = nullptr;
        // The application, with the controller in its scene, ends while the world still exists;
        // the base TearDown then frees the world.
        app.reset();
        TaskFlowTest::TearDown();
    }
    // Runs frames of 0.25 s of game time.
    void wait(float seconds) {
        // A quarter is exact in binary, so the count of frames does not drift: 2.5 s is 10 frames
        // and 1 s is 4. A length that is no multiple of 0.25 is rounded up to the next frame.
        for (float t = 0.0f; t < seconds; t += 0.25f) app->RunFrame(0.25f);
    }
    Planet* planetWithSlots(int n, Ground ground = Ground::FERTILE) {
        Planet* p = world->addPlanet(3.0f, PlanetType::TEMPERATE, n);
        for (auto& s : p->slots) s->ground_type = ground;
        // With the WATER cycle the house draws give HOUSE; the table test switches to NONE to get
        // LUNAR_HOUSE instead.
        p->planetCycle = Constants::PLANET_CYCLE::WATER;
        return p;
    }
    static void put(Slot& slot, S name, Constants::STRUCTURE_TYPES kind = Constants::STRUCTURE_TYPES::NATURE) {
        slot.addStructure(std::make_unique<Feature>(name, kind));
    }
    static int built(const Planet& p) {
        // Casting the null pointer of an empty slot yields null, so empty slots add 0 without a
        // separate check.
        int n = 0;
        for (const auto& s : p.slots) n += dynamic_cast<const ArtificialStructure*>(s->structure.get()) != nullptr;
        return n;
    }
    static S nameOn(const Slot& s) {
        const auto* a = dynamic_cast<const ArtificialStructure*>(s.structure.get());
        // NONE stands for an empty slot as well as for a slot that holds a Feature.
        return a ? a->getName() : S::NONE;
    }
};

// Brackets the delay instead of measuring it: nothing is announced after 2.5 s, and exactly one
// announcement is there after 3.5 s.
TEST_F(PlanetLossTest, AFactionThatLosesItsLastPlanetIsAnnouncedThreeSecondsLater) {
    Faction* f = faction();
    // The fixture's faction() gives one planet, so the front of the list is also the last one the
    // faction has.
    Planet* last = f->listOfPlanets.front();
    // Taken before the removal, because the map has to be told the number that remains, one less
    // than this.
    const std::size_t planets = world->system->planets.size();
    controller->RemovePlanet(last);
    EXPECT_TRUE(f->listOfPlanets.empty());
    EXPECT_EQ(world->system->indexOf(last), -1);
    EXPECT_EQ(map.counts, std::vector<int32_t>{static_cast<int32_t>(planets - 1)});
    EXPECT_NE(SaveServices::Get().GameEventsLog().find(";FACTION_5_NORMAL;_PLANETDESTROY_FROZEN\r\n"), std::string::npos);

    wait(2.5f);
    EXPECT_TRUE(dialog.abandons.empty());
    wait(1.0f);
    EXPECT_EQ(dialog.abandons, (std::vector<std::pair<std::string, bool>>{{"FACTION_5 is no more.", false}}));
    EXPECT_EQ(world->system->factions.size(), 1u) << "the faction stays until the player confirms";
}

TEST_F(PlanetLossTest, AFactionWithPlanetsLeftOrAlreadyGoneIsNotAnnounced) {
    Faction* kept = faction();
    // With a second planet the removal leaves one behind, so there is no end to announce.
    kept->addAPlanet(world->addPlanet(4.0f));
    controller->RemovePlanet(kept->listOfPlanets.front());
    EXPECT_EQ(kept->listOfPlanets.size(), 1u);

    Faction* gone = faction(Ai::NORMAL, Civ_::BEAR);
    controller->RemovePlanet(gone->listOfPlanets.front());
    // The faction lost its only planet just above. It is now removed and the deferred frees are
    // flushed before the delay has run out, so an announcement still waiting must cope with a
    // faction that no longer exists.
    world->system->RemoveFaction(gone);
    DeferredFree::Flush();

    // Longer than the three seconds, so a pending announcement would have shown up by now.
    wait(4.0f);
    EXPECT_TRUE(dialog.abandons.empty());
}

TEST_F(PlanetLossTest, ConfirmingTheEndOfAFactionRemovesItOnceAndRedrawsItsPlanets) {
    Faction* f = faction();
    Planet* second = world->addPlanet(4.0f);
    f->addAPlanet(second);
    Planet* first = f->listOfPlanets.front();
    controller->AbandonFaction(f);
    EXPECT_FALSE(first->hasFaction);
    EXPECT_FALSE(second->hasFaction);
    // Exactly one set-up per marker: both planets are redrawn, and neither is redrawn twice.
    EXPECT_EQ(map.markers[first].inits, 1);
    EXPECT_EQ(map.markers[second].inits, 1);
    EXPECT_TRUE(world->system->factions.empty());
    EXPECT_EQ(bridge.count(EventFeed::EVENT_TYPE::EVENT_FACTION_DESTROYED), 1);
    EXPECT_EQ(panel.normalModes, 1);

    // A second confirmation (the dialog shown twice) finds the faction gone and does nothing.
    controller->AbandonFaction(f);
    controller->killFaction(f);
    EXPECT_EQ(bridge.count(EventFeed::EVENT_TYPE::EVENT_FACTION_DESTROYED), 1);
    EXPECT_EQ(panel.normalModes, 1);
    // Ending the faction through the confirmation must not raise the question again.
    EXPECT_TRUE(dialog.abandons.empty());

    // Leaving fight mode returns the panel to normal by itself, on top of the one return that the
    // confirmation caused.
    controller->quitFightMode();
    EXPECT_EQ(panel.normalModes, 2);
}

TEST_F(PlanetLossTest, ThePlayersLastPlanetTakesItsStructuresWithItAndEndsTheGame) {
    // Three slots are built by hand and the middle one stays empty, so the destroy event is
    // expected for slots 0 and 2, in slot order, and not for slot 1.
    Planet* home = world->addColonised(1.0f);
    for (int16_t i = 0; i < 3; ++i) {
        auto slot = std::make_unique<Slot>();
        slot->indexInPlanet = i;
        slot->parentPlanet = home;
        home->slots.push_back(std::move(slot));
    }
    put(*home->slots[0], S::HOUSE, Constants::STRUCTURE_TYPES::HABITATION);
    put(*home->slots[2], S::NAT_FOREST);
    std::vector<Structure*> destroyed;
    Subscription s = DelegatesAndEvents::onDestroyStructure.Add([&](Structure* d) { destroyed.push_back(d); });
    const std::size_t history = game().nbPlanetByCycle.size();

    controller->RemovePlanet(home);
    // The removed planet and its structures are still read here. No frame or flush has run since
    // the removal, and the test relies on the planet outliving the call.
    EXPECT_EQ(destroyed, (std::vector<Structure*>{home->slots[0]->structure.get(), home->slots[2]->structure.get()}));
    EXPECT_TRUE(game().colonizedPlanets.empty());
    EXPECT_GT(game().nbPlanetByCycle.size(), history);
    EXPECT_EQ(bridge.count(EventFeed::EVENT_TYPE::EVENT_GAME_OVER), 1);
    EXPECT_EQ(world->system->indexOf(home), -1);
    // The home planet was the only one in this world, so the map is told that 0 remain.
    EXPECT_EQ(map.counts, std::vector<int32_t>{0});
}

// The budget is level / 2 + 2 in whole numbers: level 5 gives 2 + 2 = 4. With 24 free slots the
// draws could go well past that, so the limit is what holds the count down.
TEST_F(PlanetLossTest, AGrownFactionLeavesAtMostItsBudgetOfBuildingsOnEmptySlots) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        Faction* f = faction(Ai::AGRESSIVE, Civ_::MOLE);
        f->level = 5;
        Planet* p = planetWithSlots(24);
        f->addAPlanet(p);
        controller->PlanetAbandonByFaction(f, p);
        EXPECT_LE(built(*p), 4) << seed;
        // A placed building costs exactly one from the budget, so with 3 built, 1 must be left.
        EXPECT_EQ(controller->maxBuildingLeft, 4 - built(*p));
        EXPECT_FALSE(p->hasFaction);
        EXPECT_EQ(std::find(f->listOfPlanets.begin(), f->listOfPlanets.end(), p), f->listOfPlanets.end())
            << "the faction's own list lets the planet go too";
        // What stays is the frozen planet that faction() gave it.
        EXPECT_EQ(f->listOfPlanets.size(), 1u);
    }
}

// The capsule appears both as NATURE and as WONDER and goes in both cases. HOUSE shows that a
// structure which is no natural feature stays where it is.
TEST_F(PlanetLossTest, AbandonedFeaturesGoExceptForestsWaterFoodRuinsAndVolcanoes) {
    struct Case {
        S name;
        Constants::STRUCTURE_TYPES kind;
        bool kept;
    } cases[] = {
        {S::NAT_FOREST, Constants::STRUCTURE_TYPES::NATURE, true},
        {S::NAT_WATER, Constants::STRUCTURE_TYPES::NATURE, true},
        {S::NAT_FOOD, Constants::STRUCTURE_TYPES::NATURE, true},
        {S::NAT_RUIN, Constants::STRUCTURE_TYPES::NATURE, true},
        {S::NAT_VOLCANO, Constants::STRUCTURE_TYPES::NATURE, true},
        {S::NAT_ANIMALS, Constants::STRUCTURE_TYPES::NATURE, false},
        {S::NAT_MONOLITH, Constants::STRUCTURE_TYPES::NATURE, false},
        {S::NAT_CAPSULE, Constants::STRUCTURE_TYPES::NATURE, false},
        {S::NAT_CAPSULE, Constants::STRUCTURE_TYPES::WONDER, false},
        {S::HOUSE, Constants::STRUCTURE_TYPES::HABITATION, true},
    };
    for (const Case& c : cases) {
        Faction* f = faction();
        Planet* p = planetWithSlots(1);
        f->addAPlanet(p);
        put(*p->slots[0], c.name, c.kind);
        // Kept means the very same object. A new structure of the same name would have another
        // address and fail the comparison.
        Structure* before = p->slots[0]->structure.get();
        // The slot that loses its feature then loses the coin flip: it stays empty.
        seedWhere([] { return engine::Random::Range(0, 2) != 0; });
        controller->PlanetAbandonByFaction(f, p);
        EXPECT_EQ(p->slots[0]->structure.get() == before, c.kept) << Constants::getName(c.name);
        if (!c.kept) {
            EXPECT_FALSE(p->slots[0]->structure);
        }
    }
}

// The rows sit on the edges of the bands of the draw: 0 to 9 weapons, 10 to 19 AI type, 20 to 49
// economy, 50 to 74 species, 75 to 99 houses. A weapon needs a power above 10, so 11 leaves a
// LASER while 10 in all three leaves nothing.
TEST_F(PlanetLossTest, TheTraceOnASlotComesFromTheFactionsWeaponsAiTypeEconomySpeciesOrHouses) {
    struct Case {
        // A c of -1 means that the row does not constrain a second draw.
        int32_t r, c;  // the building draw and, for 20..49, the second draw
        Ai ai;
        Civ_ species;
        int32_t lasers, missiles, canon, military, techno, maxPopBasis;
        bool atmosphere;
        S expected;
        int32_t level;
    } cases[] = {
        {5, -1, Ai::NORMAL, Civ_::PIG, 11, 0, 0, 0, 0, 0, true, S::LASER, 1},
        {5, -1, Ai::NORMAL, Civ_::PIG, 10, 11, 0, 0, 0, 0, true, S::MISSILE, 1},
        {9, -1, Ai::NORMAL, Civ_::PIG, 0, 0, 11, 0, 0, 0, true, S::CANON, 1},
        {0, -1, Ai::NORMAL, Civ_::PIG, 10, 10, 10, 0, 0, 0, true, S::NONE, 0},
        {10, -1, Ai::AGRESSIVE, Civ_::PIG, 0, 0, 0, 0, 0, 0, true, S::FOUNDRY, 1},
        {15, -1, Ai::MERCHANT, Civ_::PIG, 0, 0, 0, 0, 0, 0, true, S::PRESS, 1},
        {19, -1, Ai::TECHNO, Civ_::PIG, 0, 0, 0, 0, 0, 0, true, S::RESEARCH_CENTER, 1},
        {12, -1, Ai::ECOLO, Civ_::PIG, 0, 0, 0, 0, 0, 0, true, S::BASIC_FARM, 1},
        {12, -1, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 0, 0, 0, true, S::NONE, 0},
        {20, 3, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 5, 1, 0, true, S::BASIC_MINE, 1},
        {49, 2, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 5, 1, 0, true, S::FOUNDRY, 1},
        {30, 4, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 1, 1, 0, true, S::WELL, 1},
        {30, 0, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 1, 5, 0, true, S::ASSEMBLAGE, 1},
        {50, -1, Ai::NORMAL, Civ_::CHICKEN, 0, 0, 0, 0, 0, 0, true, S::BASIC_FARM, 2},
        {60, -1, Ai::NORMAL, Civ_::BEAR, 0, 0, 0, 0, 0, 0, true, S::CANON, 1},
        {74, -1, Ai::NORMAL, Civ_::PENGUIN, 0, 0, 0, 0, 0, 0, true, S::ALCHEMY_ALTAR, 1},
        {70, -1, Ai::NORMAL, Civ_::BEAVER, 0, 0, 0, 0, 0, 0, true, S::NONE, 0},
        {75, -1, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 0, 0, 0, false, S::LUNAR_HOUSE, 1},
        {80, -1, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 0, 0, 0, true, S::HOUSE, 2},    // 50 from the type + 0
        {99, -1, Ai::NORMAL, Civ_::PIG, 0, 0, 0, 0, 0, 60, true, S::HOUSE, 3},   // 110
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        Faction* f = faction(c.ai, c.species);
        f->laserPower = c.lasers;
        f->missilePower = c.missiles;
        f->canonPower = c.canon;
        f->military = c.military;
        f->techno = c.techno;
        f->maxPopBasis = c.maxPopBasis;
        f->listOfPlanets.clear();  // the faction's other planet would count in its maximum population
        Planet* p = planetWithSlots(1);
        if (!c.atmosphere) p->planetCycle = Constants::PLANET_CYCLE::NONE;
        f->addAPlanet(p);
        f->addAPlanet(world->addPlanet(9.0f, PlanetType::FROZEN));
        // The predicate repeats the draws in the controller's order: a coin flip of 0 to use the
        // slot, the building draw r, then c where the row gives one. An added or reordered draw in
        // the controller makes these rows fail.
        seedWhere([&] {
            if (engine::Random::Range(0, 2) != 0 || engine::Random::Range(0, 100) != c.r) return false;
            return c.c < 0 || engine::Random::Range(0, 5) == c.c;
        });
        controller->PlanetAbandonByFaction(f, p);
        EXPECT_EQ(nameOn(*p->slots[0]), c.expected);
        if (c.expected != S::NONE) {
            EXPECT_EQ(dynamic_cast<ArtificialStructure*>(p->slots[0]->structure.get())->Level(), c.level);
            // The budget at level 1 with one building spent: 1 / 2 is 0 in whole numbers, plus 2,
            // minus 1, leaves 1.
            EXPECT_EQ(controller->maxBuildingLeft, 1 / 2 + 2 - 1);
        } else {
            EXPECT_EQ(controller->maxBuildingLeft, 2) << "nothing placed, nothing spent";
        }
    }
}

TEST_F(PlanetLossTest, ACheckedBuildingIsNotPlacedOnAForbiddenGroundAndCostsNoBudget) {
    for (auto& row : structures.listOfStuctures)
        if (row.structureName == S::HOUSE) row.listOfforbiddenGroundType = {Ground::SWAMP};
    // Run again so that the lookups take in the forbidden ground just written to the rows.
    lookups.initStructuresData();
    struct Case {
        Ground ground;
        bool placed;
    } cases[] = {{Ground::SWAMP, false}, {Ground::FERTILE, true}};
    for (const Case& c : cases) {
        Faction* f = faction();
        Planet* p = planetWithSlots(1, c.ground);
        f->addAPlanet(p);
        // A draw of 90 falls among the houses, so both cases ask for the same building and differ
        // in the ground alone.
        seedWhere([] { return engine::Random::Range(0, 2) == 0 && engine::Random::Range(0, 100) == 90; });
        controller->PlanetAbandonByFaction(f, p);
        EXPECT_EQ(nameOn(*p->slots[0]) == S::HOUSE, c.placed) << Constants::getName(c.ground);
        EXPECT_EQ(controller->maxBuildingLeft, c.placed ? 1 : 2);
    }
}

TEST_F(PlanetLossTest, VolcanicSlotsGetNothingAndAPlanetOfAnotherOwnerIsLeftAlone) {
    Faction* f = faction();
    Planet* p = planetWithSlots(6, Ground::VOLCANIC);
    f->addAPlanet(p);
    // No seed is chosen here, because the rule must hold whatever the six slots draw.
    controller->PlanetAbandonByFaction(f, p);
    EXPECT_EQ(built(*p), 0);

    Faction* owner = faction(Ai::NORMAL, Civ_::BEAR);
    Planet* q = planetWithSlots(6);
    owner->addAPlanet(q);
    // A marker value that no budget in these tests reaches. If the call went ahead it would set
    // the budget anew, so finding 99 afterwards shows that it stopped at the ownership check.
    controller->maxBuildingLeft = 99;
    controller->PlanetAbandonByFaction(f, q);
    EXPECT_EQ(q->faction, owner);
    EXPECT_EQ(controller->maxBuildingLeft, 99);
    // Neither null argument has a result to compare; the calls just have to return.
    controller->PlanetAbandonByFaction(nullptr, q);
    controller->PlanetAbandonByFaction(f, nullptr);
}

// The ship stands in a slot of a colonised planet and has its destination set directly. The second
// planet shows that the answer depends on the destination and not just on there being a ship.
TEST_F(PlanetLossTest, APlanetAShipOfThePlayerIsFlyingToIsKnown) {
    Planet* home = world->addColonised(1.0f);
    auto slot = std::make_unique<Slot>();
    slot->parentPlanet = home;
    home->slots.push_back(std::move(slot));
    Planet* target = world->addPlanet(5.0f);
    Planet* elsewhere = world->addPlanet(6.0f);
    StructureSO::ArtificialStructureStruct row;
    row.structureName = S::SHIP;
    row.level = 1;
    auto ship = std::make_unique<StarshipStructure>(row, home->slots[0].get());
    ship->destinationPlanet = target;
    // The slot takes ownership of the ship, so the local pointer is empty from here on.
    home->slots[0]->addStructure(std::move(ship));
    EXPECT_TRUE(controller->AStarshipHasThisDestination(target));
    EXPECT_FALSE(controller->AStarshipHasThisDestination(elsewhere));
}

} // namespace
