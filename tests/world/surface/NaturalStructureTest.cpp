// Natural features: their stores, levels, regeneration, the harvest and the deaths with loot or an inhabitant.
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// Places natural features on slots of the fixture's planet, changes their stores and checks what
// the feature, the slot, the stock and the recorded flow report afterwards. A change goes in
// either through setStore, which swaps the store and has the level worked out again, or through
// harvest, which runs one production step against the game's resources. Several tests assign the
// store directly before a harvest, so the level check happens inside that step. A feature that
// runs out leaves its slot during the call, yet tests go on reading it through the pointer they
// kept, so it must outlive its removal.
class NaturalStructureTest : public SurfaceTest {
protected:
    NaturalStructure* natural(int i, SN name) { return slot(i).addNaturalStructure(name, true); }
    // Calls the production step directly with a chosen quantity, so no ticks have to pass. What is
    // gathered goes into the game's stock, and the returned list holds the records of that one
    // step.
    ResourceList harvest(Structure* s, int32_t quantity) {
        ResourceList made;
        s->ProductionUpdate(made, *game->allResources, quantity);
        return made;
    }
    // Counts matching reports instead of looking for one, so a kill reported twice gives 2 and
    // fails a check for 1. A report of the same achievement with a value other than 1 is left out.
    int chickenKills() const {
        int n = 0;
        for (const auto& [achievement, value] : flow.achievements)
            n += achievement == Constants::ACHIEVEMENTS::KILL_PINATOSAURE_WITH_CHICKEN && value == 1;
        return n;
    }
    // The level check must come after the new store is in place, because it reads the first entry.
    // With that entry at zero the check takes the feature off its slot.
    void setStore(NaturalStructure* s, ResourceList store) {
        s->listOfExternalResources = std::move(store);
        s->checkLevel();
    }
};

// The level is one more than the number of thresholds the quantity has passed, and reaching a
// threshold is not passing it: 150 passes only 50 and gives 2, while 151 passes 50 and 150 and
// gives 3.
TEST_F(NaturalStructureTest, TheLevelFollowsTheFirstEntryAgainstTheThresholds) {
    NaturalStructure* forest = natural(0, SN::NAT_FOREST);  // thresholds 50, 150, 300
    struct Case {
        int32_t quantity, level;
    } cases[] = {{40, 1}, {50, 1}, {51, 2}, {150, 2}, {151, 3}, {300, 3}, {301, 4}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a flag left by the case before cannot hide a missing or
        // needless display update.
        forest->mustUpdateDisplay = false;
        // Read from the feature, not taken from the table, since the first case follows a store
        // that was filled at random. Going from 50 to 51 must ask for a redraw, going from 40 to
        // 50 must not.
        const int32_t before = forest->level;
        setStore(forest, resources({{RT::WOOD, c.quantity}}));
        EXPECT_EQ(forest->getLevel(), c.level) << c.quantity;
        EXPECT_EQ(forest->mustUpdateDisplay, before != c.level) << c.quantity;
    }
    // With no thresholds there is nothing to pass, so even 1000 units stay at level 1.
    forest->arrayOfLevel.clear();
    setStore(forest, resources({{RT::WOOD, 1000}}));
    EXPECT_EQ(forest->getLevel(), 1);
}

TEST_F(NaturalStructureTest, AFirstEntryAtZeroTakesTheFeatureOffWithoutDying) {
    NaturalStructure* forest = natural(0, SN::NAT_FOREST);
    showPlanet();
    setStore(forest, resources({{RT::WOOD, 0}}));
    EXPECT_FALSE(slot(0).hasStructure());
    EXPECT_EQ(forest->getLevel(), 0);
}

// The amount is drawn at random, so ten features are placed on ten slots to give a wrong bound
// several chances to show. The lower bound 100 can be drawn, the upper bound 200 cannot.
TEST_F(NaturalStructureTest, ANewFeatureFillsItsStoreWithinTheRowsRange) {
    for (int i = 0; i < 10; ++i) {
        NaturalStructure* forest = natural(i, SN::NAT_FOREST);
        ASSERT_EQ(forest->listOfExternalResources.size(), 1u);
        EXPECT_EQ(forest->listOfExternalResources[0]->primaryType, RT::WOOD);
        EXPECT_GE(forest->getExternalResourceQty(), 100);
        EXPECT_LT(forest->getExternalResourceQty(), 200);
        EXPECT_TRUE(forest->IsConstruct());
        EXPECT_TRUE(forest->CanRegen());
        EXPECT_EQ(slot(i).bgNaturalStructureType, Constants::SLOT_NATURAL_STRUCTURE_TYPE::FOREST);
    }
}

// Where a ground gives two resources, the row's maximum of 800 is split between them: 600 and 200
// on iron, 400 and 400 on gold, diamond and netherium. The minimum of 60 holds for both entries
// and is not split.
TEST_F(NaturalStructureTest, AMountainsStoreDependsOnItsGround) {
    struct Case {
        Ground ground;
        std::vector<RT> types;
        std::vector<int32_t> bounds;  // exclusive upper bounds, qteMin 60, qteMax 800
    } cases[] = {{Ground::IRON, {RT::STONE, RT::IRON}, {600, 200}},
                 {Ground::GOLD, {RT::STONE, RT::GOLD}, {400, 400}},
                 {Ground::DIAMOND, {RT::STONE, RT::DIAMOND}, {400, 400}},
                 {Ground::NETHERIUM, {RT::STONE, RT::NETHERIUM}, {400, 400}},
                 {Ground::SANDY, {RT::SAND}, {800}},
                 {Ground::SWAMP, {RT::SAND}, {800}},
                 {Ground::ICE, {RT::WATER}, {800}},
                 {Ground::ROCK, {RT::STONE}, {800}}};
    int i = 0;
    for (const Case& c : cases) {
        // The ground has to be set before the mountain is placed, because placing it fills the
        // store. The index moves on only in the next line, so both lines use the same slot.
        slot(i).ground_type = c.ground;
        NaturalStructure* mountain = natural(i++, SN::NAT_MOUNTAIN);
        // Stops the test on a wrong count, since the loop below indexes the store by the expected
        // types.
        ASSERT_EQ(mountain->listOfExternalResources.size(), c.types.size()) << Constants::getName(c.ground);
        for (std::size_t k = 0; k < c.types.size(); ++k) {
            EXPECT_EQ(mountain->listOfExternalResources[k]->primaryType, c.types[k]);
            EXPECT_GE(mountain->listOfExternalResources[k]->quantity, 60);
            EXPECT_LT(mountain->listOfExternalResources[k]->quantity, c.bounds[k]);
        }
    }
}

// The result tells whether the store changed. 197 + 10 would be 207, is capped at 200 and still
// counts as a change; a full store, a regeneration of 0 and a negative one leave the amount alone
// and answer false.
TEST_F(NaturalStructureTest, RegenerationFillsTheFirstEntryUpToItsMaximum) {
    NaturalStructure* forest = natural(0, SN::NAT_FOREST);  // qteMax 200
    struct Case {
        int32_t quantity, regen;
        bool changed;
        int32_t after;
    } cases[] = {{197, 10, true, 200}, {200, 10, false, 200}, {120, 10, true, 130}, {120, 0, false, 120},
                 {120, -5, false, 120}};
    for (const Case& c : cases) {
        setStore(forest, resources({{RT::WOOD, c.quantity}}));
        EXPECT_EQ(forest->regenFirstResource(c.regen), c.changed) << c.quantity << " + " << c.regen;
        EXPECT_EQ(forest->getExternalResourceQty(), c.after);
    }
    // An empty store has no first entry to fill, so the call must answer false and not reach into
    // the list.
    forest->listOfExternalResources.clear();
    EXPECT_FALSE(forest->regenFirstResource(10));
}

// Each entry is halved on its own and rounded down: 7 gives 3 and 10 gives 5. The yield is a
// separate set of records, so asking for it must leave the store at 7.
TEST_F(NaturalStructureTest, DestructionYieldsHalfOfEachEntry) {
    NaturalStructure* mountain = natural(0, SN::NAT_MOUNTAIN);
    mountain->listOfExternalResources = resources({{RT::WOOD, 7}, {RT::IRON, 10}});
    ResourceList yield = mountain->getResourcesWhenDestroyed();
    ASSERT_EQ(yield.size(), 2u);
    EXPECT_EQ(yield[0]->quantity, 3);
    EXPECT_EQ(yield[1]->quantity, 5);
    EXPECT_EQ(mountain->listOfExternalResources[0]->quantity, 7);
}

TEST_F(NaturalStructureTest, TheLastUnitOfAForestEndsItAndStillReachesTheStock) {
    NaturalStructure* forest = natural(0, SN::NAT_FOREST);
    // The forest is placed first because the worker's task follows from what stands on the slot,
    // here CUT.
    Civ* cutter = worker(0);
    EXPECT_EQ(cutter->task, CivTask::CUT);
    // The store holds exactly what the step takes, so this harvest empties it. The two units must
    // be in the stock although the forest leaves its slot in the same call.
    forest->listOfExternalResources = resources({{RT::WOOD, 2}});
    ResourceList made = harvest(forest, 2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(stock(RT::WOOD), 2);
    EXPECT_FALSE(slot(0).hasStructure());
    EXPECT_EQ(cutter->parentSlot, nullptr);
    EXPECT_EQ(planet->getAFreeCiv(), cutter);
    EXPECT_TRUE(PlayerInfo::Instance().IsStructureUnlocked(SN::NAT_FOREST));
    // The forest itself is kept until the frame ends: the schedule may still hold it.
    EXPECT_GE(DeferredFree::PendingCount(), 1u);
    EXPECT_EQ(flow.removed.back(), forest);
}

// The seed is a matter of chance, so the test asks for at least one in up to 600 harvests and not
// for an exact number.
TEST_F(NaturalStructureTest, AForestSometimesDropsSeeds) {
    NaturalStructure* forest = natural(0, SN::NAT_FOREST);
    worker(0);
    int32_t seeds = 0;
    for (int i = 0; i < 600 && slot(0).hasStructure(); ++i) {
        // Refilled before each harvest so the forest does not run out; one unit out of 1000 leaves
        // it standing for the next try.
        forest->listOfExternalResources = resources({{RT::WOOD, 1000}});
        harvest(forest, 1);
        seeds = stock(RT::TREE_SEED);
    }
    EXPECT_GT(seeds, 0);
}

// An entry that runs out is dropped and the next one moves to the front. The feature ends only
// when no entry is left to stand on, so the gold keeps the alpha in place.
TEST_F(NaturalStructureTest, AnAlphaWhoseFoodRunsOutKeepsStandingOnItsGold) {
    NaturalStructure* alpha = natural(0, SN::NAT_ANIMAL_ALPHA);  // qteMin 100, qteMax 400: gold below 100
    ASSERT_EQ(alpha->listOfExternalResources.size(), 2u);
    EXPECT_EQ(alpha->listOfExternalResources[1]->primaryType, RT::GOLD);
    alpha->arrayOfLevel = {50};
    alpha->listOfExternalResources = resources({{RT::FOOD, 1}, {RT::GOLD, 80}});
    // Harvest by weight until the last unit of food has gone, topping the gold up meanwhile.
    for (int i = 0; i < 10000 && alpha->listOfExternalResources.front()->primaryType == RT::FOOD; ++i) {
        // A harvest may take gold instead of food. Putting the gold back to 80 keeps it from
        // running out first and fixes the amount that decides the final level.
        alpha->listOfExternalResources[1]->quantity = 80;
        harvest(alpha, 1);
    }
    EXPECT_TRUE(slot(0).hasStructure());
    EXPECT_EQ(alpha->listOfExternalResources.front()->primaryType, RT::GOLD);
    // The level now follows the gold: 80 is above the single threshold of 50, which gives 2.
    EXPECT_EQ(alpha->getLevel(), 2);
}

// The planet is not shown here, so the loot is added to the stock directly. The food bounds are
// the one unit harvested plus a loot entry of 100 to 200.
TEST_F(NaturalStructureTest, AnAnimalKilledOffScreenLeavesItsLootInTheStock) {
    NaturalStructure* animals = natural(0, SN::NAT_ANIMALS);
    slot(0).listOfMinableRessources = resources({{RT::IRON, 500}});
    Civ* chicken = worker(0, Species::CHICKEN);
    std::vector<Structure*> destroyed;
    // The handler writes to the vector by reference, so the vector is declared first: locals go in
    // reverse order, and the token is gone before the list it fills.
    Subscription token = DelegatesAndEvents::onDestroyStructure.Add([&](Structure* s) { destroyed.push_back(s); });
    animals->listOfExternalResources = resources({{RT::FOOD, 1}});
    flow.removed.clear();
    harvest(animals, 1);
    EXPECT_FALSE(slot(0).hasStructure());
    EXPECT_GE(stock(RT::FOOD), 1 + 100);
    EXPECT_LE(stock(RT::FOOD), 1 + 200);
    EXPECT_GE(stock(RT::FERTILIZER), 100);
    // One to four entries of the slot's own minable resource, each from 1 to 50 x 10 / 10.
    EXPECT_GE(stock(RT::IRON), 1);
    EXPECT_LE(stock(RT::IRON), 4 * 50);
    EXPECT_EQ(game->PinatosaurusKilled(), 1);
    EXPECT_EQ(chickenKills(), 1);
    // Taken off once: the death removes it, the level check does not remove again.
    EXPECT_EQ(destroyed, std::vector<Structure*>{animals});
    EXPECT_EQ(chicken->parentSlot, nullptr);
}

// Showing the planet turns the loot into crates, one for each entry, and the fertilizer stays out
// of the stock at this point. The worker is a bear, so the kill must not count for the chicken
// achievement.
TEST_F(NaturalStructureTest, AnAnimalKilledOnScreenDropsEachLootEntryAsACrate) {
    NaturalStructure* animals = natural(0, SN::NAT_ANIMALS);
    worker(0, Species::BEAR);
    showPlanet();
    animals->listOfExternalResources = resources({{RT::FOOD, 1}});
    harvest(animals, 1);
    // Food and fertilizer; the slot has nothing minable for the extra entries.
    ASSERT_EQ(view.crates.size(), 2u);
    EXPECT_EQ(view.crates[0].second->primaryType, RT::FOOD);
    EXPECT_EQ(view.crates[1].second->primaryType, RT::FERTILIZER);
    EXPECT_EQ(stock(RT::FERTILIZER), 0);
    EXPECT_EQ(chickenKills(), 0);
}

// The worker is the planet's first inhabitant, so the released one is expected at index 1. Its
// species becomes available on the planet and brings its researches along.
TEST_F(NaturalStructureTest, ACapsuleEmptiedOffScreenReleasesItsInhabitant) {
    game->colonizedPlanets.push_back(planet.get());
    NaturalStructure* capsule = slot(0).addCapsule();
    auto* inside = static_cast<CapsuleStructure*>(capsule);
    ASSERT_NE(inside->civType, Species::NONE);
    ASSERT_NE(inside->civType, Species::CHICKEN);  // not the player's species
    // NONE is put in the list on purpose: the release must get past it and still grant GEOLOGY.
    speciesOf(inside->civType).researchTypes = {Research::GEOLOGY, Research::NONE};
    worker(0);
    capsule->listOfExternalResources = resources({{RT::GLASS, 1}});
    harvest(capsule, 1);
    EXPECT_FALSE(slot(0).hasStructure());
    ASSERT_EQ(planet->ListOfCiv().size(), 2u);
    EXPECT_EQ(planet->ListOfCiv()[1]->civType, inside->civType);
    EXPECT_EQ(planet->listOfCivTypesAvailables, std::vector<Species>{inside->civType});
    EXPECT_TRUE(game->hasAcquiredResearch(Research::GEOLOGY));
    EXPECT_EQ(game->NbCiv(), 2);
}

TEST_F(NaturalStructureTest, ACapsuleWithoutASpeciesSaysSoAndReleasesNobody) {
    const auto row = GoogleSheetDatabase::instance->getNaturalStructure(SN::NAT_CAPSULE);
    // Emptied right before the capsule is built, because the check compares the whole list of
    // errors and the constructor itself writes the message.
    log.clear();
    auto capsule = std::make_unique<CapsuleStructure>(&slot(0), row, Species::NONE);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"New Error Capsule NONE"});
    // Taken before the move, after which the unique_ptr is null and the slot owns the capsule.
    CapsuleStructure* placed = capsule.get();
    slot(0).addStructure(std::move(capsule));
    // An empty store ends the feature just as a first entry at zero does. Without a species the
    // capsule must leave the slot and add no inhabitant.
    placed->listOfExternalResources.clear();
    placed->checkLevel();
    EXPECT_FALSE(slot(0).hasStructure());
    EXPECT_TRUE(planet->ListOfCiv().empty());
}

TEST_F(NaturalStructureTest, TheKindsAnswerTheirOwnValues) {
    slot(0).addNaturalStructure(SN::NAT_WATER, true);
    EXPECT_EQ(slot(0).structure->getPolutionReduce(), 1);
    EXPECT_FALSE(slot(0).structure->IsDangerous());
    slot(1).addNaturalStructure(SN::NAT_ANIMALS, true);
    EXPECT_TRUE(slot(1).structure->IsDangerous());
    EXPECT_EQ(slot(1).structure->getNbWorkerMax(), 3);
    EXPECT_EQ(slot(1).structure->getStructureType(), Constants::STRUCTURE_TYPES::NATURE);
}

TEST_F(NaturalStructureTest, ProductionTimeComesFromTheRowAndTheInhabitants) {
    NaturalStructure* forest = natural(0, SN::NAT_FOREST);  // 20 ticks
    forest->UpdateCivDataModifier(false);
    EXPECT_EQ(forest->getProductionTime(), 20u);
    // Set before the worker is created, because an inhabitant keeps the modifier it was made with
    // until the statistics are recomputed. With 0.5 the forest's 20 ticks become 10.
    speciesOf(Species::CHICKEN).prodTimeModifier = 0.5f;
    worker(0);
    EXPECT_EQ(forest->getProductionTime(), 10u);
    // Without an atmosphere the time doubles, from 10 back to 20. Changing the field does not
    // recompute anything, so the update is called by hand.
    planet->planetCycle = Constants::PLANET_CYCLE::NONE;
    forest->UpdateProductionTime();
    EXPECT_EQ(forest->getProductionTime(), 20u);
}

// Only the name is set before InitFromSave, which uses it to find the row and takes the
// thresholds, the regeneration, the maximum and the worker limit from there. No slot or planet is
// needed for that.
TEST_F(NaturalStructureTest, ALoadedFeatureRereadsItsRow) {
    ForestStructure loaded;
    loaded.setStructureName(SN::NAT_FOREST);
    loaded.InitFromSave();
    EXPECT_EQ(loaded.ArrayOfLevel(), (std::vector<int32_t>{50, 150, 300}));
    EXPECT_TRUE(loaded.CanRegen());
    EXPECT_EQ(loaded.getExternalResourceMax(), 200);
    EXPECT_EQ(loaded.getNbWorkerMax(), 3);
}

} // namespace
} // namespace surfacetest
