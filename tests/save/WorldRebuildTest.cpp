// A running game into a sheet and back: the rebuilt world is the saved one, relinked, with its totals recomputed.
#include "tests/save/SaveTestSupport.h"

#include <algorithm>

#include "tests/save/SheetSamples.h"
#include "world/AllResources.h"

using namespace savetest;
using SN = Constants::STRUCTURE_NAMES;

namespace {

// The game flow, recorded: what a half-built faction must not set off.
class RecordingFlow : public FlowServices {
public:
    int saves = 0;
    int events = 0;
    void Save() override { ++saves; }
    // With false, a caller that asks first would skip AddEvent, and a count of 0 would prove
    // nothing.
    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE, Planet*, Resource*, Constants::CIV_TYPES, bool,
                  const std::vector<std::string>&) override {
        ++events;
    }
};

} // namespace

// Tests here take a sheet from a running game or build one, often change it, drop the game manager
// and rebuild. Reading the result back with sheetOfGame or bytesOfGame closes the circle.
class WorldRebuildTest : public SaveTest {
protected:
    // Rebuilds a sheet as a load does.
    GameInfo& rebuild(const GameSheet& sheet) {
        // The manager gets its own copy, so the test's sheet, and pointers into it, stay good for
        // comparing after the load.
        manager->actualGameSheet = std::make_unique<GameSheet>(sheet);
        manager->loadActualGameSheet();
        return *GameInfo::instance;
    }
};

// Saved, rebuilt and saved again, a game gives the same sheet; only the faction list takes the planets' order.
TEST_F(WorldRebuildTest, APlayedGameSavedAndRebuiltSavesTheSameBytes) {
    startGame(11);
    playDays(3);
    const std::string first = bytesOfGame();
    // Decoded from the written bytes instead of taken from the game, so whatever the format does
    // to a value has already happened before the comparison.
    const GameSheet sheet = *game_sheet_codec::Decode(first).sheet;
    removeGameManager();
    GameInfo& rebuilt = rebuild(sheet);
    EXPECT_EQ(rebuilt.time, sheet.time);
    // The simulation clock restarts level with the saved time.
    EXPECT_EQ(rebuilt.timeSim, rebuilt.time);
    const std::string second = bytesOfGame();
    const GameSheet again = *game_sheet_codec::Decode(second).sheet;
    // The planets' totals are recomputed from their structures; everything else is as saved.
    GameSheet expected = sheet;
    // Bounded by both lists to stay in range; a differing planet count is still caught by the full
    // comparison below.
    for (std::size_t i = 0; i < expected.planets.size() && i < again.planets.size(); ++i) {
        PlanetData& p = expected.planets[i];
        const PlanetData& q = again.planets[i];
        // These six totals are taken from the second sheet, which leaves their values out of the
        // comparison.
        p.nbHumanCapacity = q.nbHumanCapacity;
        p.nbEnergie = q.nbEnergie;
        p.nbEnergieCapacity = q.nbEnergieCapacity;
        p.nbPollution = q.nbPollution;
        p.maxShieldValue = q.maxShieldValue;
        p.shieldValue = q.shieldValue;
    }
    expectSameSheet(factionsInSpeciesOrder(again), factionsInSpeciesOrder(expected));
    // The second save already has the recomputed totals and the planets' faction order, so another
    // round must give exactly the same bytes.
    rebuild(*game_sheet_codec::Decode(second).sheet);
    EXPECT_TRUE(sameBytes(bytesOfGame(), second));
    EXPECT_TRUE(log.contains("update  scalin() False"));
}

TEST_F(WorldRebuildTest, BackLinksTheInhabitantsAndTheColonisedListAreMadeAgain) {
    startGame(12);
    playDays(1);
    const GameSheet sheet = sheetOfGame();
    removeGameManager();
    GameInfo& game = rebuild(sheet);
    std::vector<Planet*> colonised;
    std::size_t civs = 0;
    for (const auto& planet : game.currentSolarSystem->planets) {
        // Collected in planet order, which the game's own list must match as well as its content.
        if (planet->isColonized) colonised.push_back(planet.get());
        EXPECT_EQ(planet->slots.size(), static_cast<std::size_t>(planet->size));
        // An inhabitant is either free or placed on a slot. With 2 free and 3 placed, the planet
        // must own 5; a lost or doubled one breaks the sum.
        std::size_t onPlanet = planet->listOfFreeCiv.size();
        for (const auto& slot : planet->slots) {
            EXPECT_EQ(slot->parentPlanet, planet.get());
            if (slot->structure) {
                EXPECT_EQ(slot->structure->parentSlot, slot.get());
            }
            for (Civ* civ : slot->listOfAffectedCiv) {
                EXPECT_EQ(civ->parentSlot, slot.get());
                // Being placed on a slot doesn't take an inhabitant off the planet's full list.
                EXPECT_NE(std::find(planet->listOfCiv.begin(), planet->listOfCiv.end(), civ), planet->listOfCiv.end());
            }
            onPlanet += slot->listOfAffectedCiv.size();
        }
        EXPECT_EQ(planet->ownedCivs.size(), onPlanet);
        civs += onPlanet;
    }
    EXPECT_EQ(game.colonizedPlanets, colonised);
    // Without a colonised planet and at least one inhabitant, the loops above could pass having
    // checked nothing.
    EXPECT_FALSE(colonised.empty());
    EXPECT_GT(civs, 0u);
    EXPECT_EQ(game.gameover, false);
}

TEST_F(WorldRebuildTest, PlanetsOfOneFactionShareOneFactionWithTheFirstPlanetsValues) {
    startGame(13);
    GameSheet sheet = sheetOfGame();
    // Two planets of one species with different stored copies, and a faction that owns no planet.
    std::vector<PlanetData*> free;
    // The pointers stay valid because the planet list is never resized below; only the faction
    // list grows.
    for (PlanetData& p : sheet.planets)
        if (!p.isColonized && !p.hasFaction) free.push_back(&p);
    ASSERT_GE(free.size(), 2u);
    // A species that owns no planet yet.
    Constants::CIV_TYPES species = Constants::CIV_TYPES::CRODODILE;
    for (int32_t c = 0; c < Constants::NUMBER_OF_CIV_TYPE; ++c) {
        // The starting value is replaced on the first round. The loop stops at the first species
        // that is not the player's and that no planet has.
        species = static_cast<Constants::CIV_TYPES>(c);
        if (species == sheet.playerFaction) continue;
        if (std::none_of(sheet.planets.begin(), sheet.planets.end(),
                         [&](const PlanetData& p) { return p.faction && p.faction->civType == species; }))
            break;
    }
    FactionData lion;
    lion.civType = species;
    lion.xp = 111;
    lion.level = 2;
    free[0]->hasFaction = true;
    free[0]->faction = lion;
    // The second planet's copy differs only in xp, 999 against 111, so the rebuilt value tells
    // which copy was used.
    lion.xp = 999;
    free[1]->hasFaction = true;
    free[1]->faction = lion;
    FactionData orphan;
    // Takes the next species and wraps round, so 15 gives 0. The assertion below makes sure no
    // planet has it.
    orphan.civType = static_cast<Constants::CIV_TYPES>((static_cast<int32_t>(species) + 1) % 16);
    for (const PlanetData& p : sheet.planets) ASSERT_FALSE(p.faction && p.faction->civType == orphan.civType);
    sheet.factions.push_back(orphan);
    // Counts the distinct species found on planets: the two edited planets add one together, the
    // orphan adds none.
    const std::size_t withPlanets = [&] {
        std::vector<Constants::CIV_TYPES> species;
        for (const PlanetData& p : sheet.planets)
            if (p.faction && std::find(species.begin(), species.end(), p.faction->civType) == species.end())
                species.push_back(p.faction->civType);
        return species.size();
    }();
    removeGameManager();

    GameInfo& game = rebuild(sheet);
    SolarSystem& system = *game.currentSolarSystem;
    EXPECT_EQ(system.factions.size(), withPlanets);
    Planet* a = nullptr;
    Planet* b = nullptr;
    for (std::size_t i = 0; i < sheet.planets.size(); ++i) {
        // Finds each edited planet's position by address in the test's sheet; the rebuilt planets
        // keep the same order.
        if (&sheet.planets[i] == free[0]) a = system.planets[i].get();
        if (&sheet.planets[i] == free[1]) b = system.planets[i].get();
    }
    ASSERT_TRUE(a && b);
    ASSERT_NE(a->faction, nullptr);
    // Compares pointers: one shared object, not two with equal values.
    EXPECT_EQ(a->faction, b->faction);
    EXPECT_EQ(a->faction->xp, 111);
    // The shared faction lists its planets in the sheet's order.
    EXPECT_EQ(a->faction->listOfPlanets, (std::vector<Planet*>{a, b}));
    for (const auto& f : system.factions) EXPECT_NE(f->civType, orphan.civType);
    // Every faction of the list is the one its planets point at.
    for (const auto& planet : system.planets) {
        if (!planet->hasFaction) continue;
        EXPECT_TRUE(std::any_of(system.factions.begin(), system.factions.end(),
                                [&](const auto& f) { return f.get() == planet->faction; }));
    }
}

// An ally restored from its save is an ally already: no free research, no event, no decision.
TEST_F(WorldRebuildTest, ARestoredFactionRunsNoSatisfactionRules) {
    startGame(14);
    GameSheet sheet = sheetOfGame();
    PlanetData* owned = nullptr;
    for (PlanetData& p : sheet.planets)
        if (p.faction) owned = &p;
    ASSERT_NE(owned, nullptr);
    // High enough for getRelationship to answer ALLY, so a rule that rewards reaching that level
    // would have its chance to fire.
    owned->faction->satisfaction = 45;
    const std::vector<int16_t> researches = sheet.researchAcquired;
    removeGameManager();
    RecordingFlow flow;
    FlowServices::Set(&flow);
    // Drawing a random number changes the generator's state, so an equal word before and after
    // shows that the rebuild made no decision by chance.
    const uint32_t before = engine::Random::state().x;
    GameInfo& game = rebuild(sheet);
    // Taken out right after the rebuild, because the recorder is a local object and the service
    // pointer must not outlive it.
    FlowServices::Set(nullptr);
    Faction* faction = nullptr;
    // The rebuilt faction is a new object, so it is looked up by species.
    for (const auto& planet : game.currentSolarSystem->planets)
        if (planet->faction && planet->faction->civType == owned->faction->civType) faction = planet->faction;
    ASSERT_NE(faction, nullptr);
    EXPECT_EQ(faction->satisfaction, 45);
    EXPECT_EQ(faction->getRelationship(), Faction::RELATIONSHIP::ALLY);
    EXPECT_EQ(game.researchAcquired, researches);
    EXPECT_EQ(flow.events, 0);
    EXPECT_EQ(engine::Random::state().x, before) << "a decision would have drawn";
}

TEST_F(WorldRebuildTest, KindsMarkersInterestPointsAndHistoryComeBack) {
    startGame(15);
    GameInfo& started = *GameInfo::instance;
    // The sheet stores whole numbers and cuts the fraction: 12.7 becomes 12 and 3.9 becomes 3. The
    // rebuilt history therefore holds 12.0 and 3.0.
    started.populationByCycle = {{12.7f, 3.9f}};
    GameSheet sheet = sheetOfGame();
    EXPECT_EQ(sheet.populationByCycle, (std::vector<IntPair>{{12, 3}}));
    PlanetData& planet = sheet.planets.back();
    planet.planetMarkers = {true, true};
    // Existing slots are changed in place, since a slot count that differs from the planet's size
    // makes a sheet unreadable.
    SlotData& slot = planet.slots[0];
    slot.structureName = SN::NAT_ANIMAL_ALPHA;
    StructData animal;
    animal.structureName = SN::NAT_ANIMAL_ALPHA;
    animal.level = 1;
    animal.isAlpha = true;
    animal.listOfExternalResources = {Resource(Constants::RESOURCE_TYPES::FOOD, 30)};
    slot.structure = animal;
    SlotData& bare = planet.slots[1];
    // Name and structure are cleared together, so the slot describes one state: empty.
    bare.structureName = SN::NONE;
    bare.structure.reset();
    InterestPointData debris;
    debris.asteroidType = Constants::ASTEROID_TYPES::PLANET;
    debris.resourceFromPlanet = Resource(Constants::RESOURCE_TYPES::GOLD, 4);
    InterestPointData ice;
    ice.asteroidType = Constants::ASTEROID_TYPES::ICE;
    sheet.interestPoints = {debris, ice};
    removeGameManager();

    GameInfo& game = rebuild(sheet);
    Planet& rebuilt = *game.currentSolarSystem->planets.back();
    EXPECT_EQ(rebuilt.planetMarkers, (std::vector<bool>{true, true}));
    // The kind stored in the sheet must select the class that is built, not just fill in a name.
    auto* alpha = dynamic_cast<AnimalsStructure*>(rebuilt.slots[0]->structure.get());
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->IsAlpha);
    EXPECT_EQ(alpha->structureName, SN::NAT_ANIMAL_ALPHA);
    EXPECT_FALSE(rebuilt.slots[1]->hasStructure());
    EXPECT_EQ(rebuilt.slots[1]->structure, nullptr);
    const auto& points = game.currentSolarSystem->interestPoints;
    ASSERT_EQ(points.size(), 2u);
    ASSERT_NE(points[0]->resourceFromPlanet, nullptr);
    EXPECT_EQ(points[0]->resourceFromPlanet->quantity, 4);
    EXPECT_EQ(points[1]->resourceFromPlanet, nullptr);
    ASSERT_EQ(game.populationByCycle.size(), 1u);
    EXPECT_EQ(game.populationByCycle[0].x, 12.0f);
    EXPECT_EQ(game.populationByCycle[0].y, 3.0f);
    // Only a PLANET point is written with its resource.
    game.currentSolarSystem->interestPoints[1]->resourceFromPlanet = Resource::make(Constants::RESOURCE_TYPES::ICE, 1);
    EXPECT_FALSE(sheetOfGame().interestPoints[1].resourceFromPlanet);
}

TEST_F(WorldRebuildTest, ASheetMarkedOverBuildsAnEmptyGameAndStillWritesTheProfile) {
    GameSheet blank;
    blank.Init(1);
    // An unlikely version set beforehand, so 1.02 below can only have been put there by the
    // rebuild.
    PlayerInfo::Instance().version = 0.5f;
    GameInfo& game = rebuild(blank);
    EXPECT_TRUE(game.gameover);
    EXPECT_TRUE(game.currentSolarSystem->planets.empty());
    EXPECT_TRUE(game.currentSolarSystem->factions.empty());
    EXPECT_EQ(game.initDays, 300) << "the constructor's defaults";
    EXPECT_EQ(PlayerInfo::Instance().version, 1.02f);
    EXPECT_TRUE(std::filesystem::exists(folder->path() / "Save" / "SavedGalaxy.txt"));
}

TEST_F(WorldRebuildTest, TheRebuildEmptiesThePendingBalancingTexts) {
    // Both texts get content first; otherwise finding them empty would show nothing.
    manager->appendGameEventsLog("3;PLAYER_BEAR;_LEVEL_2\r\n");
    manager->appendGameAdvancementLog("3;");
    GameSheet blank;
    blank.Init(0);
    rebuild(blank);
    EXPECT_EQ(manager->GameEventsLog(), "");
    EXPECT_EQ(manager->GameAdvancementLog(), "");
}

// Without the world's scenario hook the rebuilt game still finds its scenario row, so its victory checks run.
TEST_F(WorldRebuildTest, TheScenarioRowIsFoundWithoutTheWorldsHook) {
    startGame(16, Constants::SCENARIO_NAME::TUTORIAL);
    const GameSheet sheet = sheetOfGame();
    removeGameManager();
    // The hook is static and shared by the whole test program. It is put back right after the
    // rebuild, before an assertion that could leave the test early.
    const auto hook = GameInfo::scenarioLookup;
    GameInfo::scenarioLookup = nullptr;
    GameInfo& game = rebuild(sheet);
    GameInfo::scenarioLookup = hook;
    ASSERT_NE(game.currentVictoryScenario, nullptr);
    EXPECT_EQ(game.currentVictoryScenario->name, Constants::SCENARIO_NAME::TUTORIAL);
}

TEST_F(WorldRebuildTest, AGameContinuedAfterItsEndScreenKeepsTheMarkWhenResumed) {
    startGame(13);
    playDays(1);
    GameInfo::instance->endScreenShown = true;
    // Goes through the written bytes, so the mark has to survive both halves: the first check
    // covers the format, the last one the rebuild.
    const GameSheet sheet = *game_sheet_codec::Decode(bytesOfGame()).sheet;
    EXPECT_TRUE(sheet.endScreenShown);
    removeGameManager();
    EXPECT_TRUE(rebuild(sheet).endScreenShown);
}
