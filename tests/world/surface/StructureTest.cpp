// The structure base: the worker count and the schedule, the inhabitants' production modifier, the pick from a
// store, the species bonus, the produce record and the placing of a slot's inhabitants.
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

class StructureTest : public SurfaceTest {};

TEST_F(StructureTest, OnlyTheStepFromNoWorkerToExactlyOneSchedules) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    // Placing the mine already scheduled it once, so the record is cleared to count what the
    // worker changes do.
    flow.added.clear();
    mine->setNbAffectedWorker(2);
    EXPECT_EQ(flow.timesAdded(mine), 0);
    mine->setNbAffectedWorker(0);
    mine->setNbAffectedWorker(1);
    EXPECT_EQ(flow.timesAdded(mine), 1);
    mine->setNbAffectedWorker(2);
    EXPECT_EQ(flow.timesAdded(mine), 1);
    // A negative count is stored as 0.
    mine->setNbAffectedWorker(-4);
    EXPECT_EQ(mine->NbAffectedWorker(), 0);
}

TEST_F(StructureTest, AWorkerCountWithoutAGameManagerIsStoredAndLogged) {
    // Set before the mine is placed, so that the placing records no scheduling either and the list
    // can be checked for being empty.
    flow.gameManager = false;
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    log.clear();
    mine->setNbAffectedWorker(1);
    EXPECT_EQ(mine->NbAffectedWorker(), 1);
    EXPECT_TRUE(flow.added.empty());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"GameManager est null "});
}

// The modifiers combine as 1 minus the product of what each inhabitant leaves: 1 - 0.8 x 0.5 =
// 0.6, and 1 - 0.5 x 0.5 = 0.75 after the change. A plain sum would give 0.7 and 1.
TEST_F(StructureTest, TheInhabitantsModifiersCombine) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    mine->UpdateCivDataModifier(false);
    EXPECT_FLOAT_EQ(mine->civProdTimeModifier, 0.0f);
    EXPECT_EQ(mine->getProductionTime(), 30u);
    speciesOf(Species::CHICKEN).prodTimeModifier = 0.2f;
    speciesOf(Species::BEAR).prodTimeModifier = 0.5f;
    worker(0, Species::CHICKEN);
    worker(0, Species::BEAR);
    mine->UpdateCivDataModifier(true);
    EXPECT_NEAR(mine->civProdTimeModifier, 0.6f, 1e-6f);
    speciesOf(Species::CHICKEN).prodTimeModifier = 0.5f;
    // The result is kept in a field, so an edited species row does not show in it until this is
    // called again.
    mine->UpdateCivDataModifier(true);
    EXPECT_FLOAT_EQ(mine->civProdTimeModifier, 0.75f);
    // 30 - 0.75 x 30 = 7.5, truncated.
    EXPECT_EQ(mine->getProductionTime(), 7u);
    // Off the preferred ground the inhabitants change nothing.
    slot(0).ground_type = Ground::ROCK;
    mine->UpdateCivDataModifier(false);
    EXPECT_FLOAT_EQ(mine->civProdTimeModifier, 0.0f);
    EXPECT_EQ(mine->getProductionTime(), 30u);
}

// The asked quantity is handed out in full even when the entry holds less: 5 from a store of 3.
// The entry is then used up and leaves the list.
TEST_F(StructureTest, CollectingTakesTheFullQuantityAndDropsAnEmptiedEntry) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    ResourceList store = resources({{RT::STONE, 3}});
    ResourcePtr got = mine->CollectResources(store, 5);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->primaryType, RT::STONE);
    EXPECT_EQ(got->quantity, 5);
    EXPECT_TRUE(store.empty());
}

TEST_F(StructureTest, CollectingReturnsNothingForNoQuantityOrNothingCollectable) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    // The mine digs solids, so for it a store of water holds nothing to take.
    ResourceList liquid = resources({{RT::WATER, 40}});
    EXPECT_FALSE(mine->CollectResources(liquid, 0));
    EXPECT_FALSE(mine->CollectResources(liquid, 2));
    EXPECT_EQ(liquid.front()->quantity, 40);
    ResourceList empty;
    EXPECT_FALSE(mine->CollectResources(empty, 2));
}

TEST_F(StructureTest, ADigStateWeighsOnlyItsOwnEntries) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    for (int i = 0; i < 20; ++i) {
        // Rebuilt for each round because taking the single IRON empties its entry. If the liquids
        // took part by quantity, iron would come up about once in 2001 draws.
        ResourceList store = resources({{RT::WATER, 1000}, {RT::IRON, 1}, {RT::OIL, 1000}});
        ResourcePtr got = mine->CollectResources(store, 1);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->primaryType, RT::IRON);
    }
    // ALL weighs every entry.
    StructureSO::ArtificialStructureStruct all = row(SN::BASIC_MINE);
    all.digResourcesType = Constants::RESOURCE_STATES::ALL;
    mine->setDefaultStructureData(all);
    bool sawLiquid = false;
    for (int i = 0; i < 20; ++i) {
        ResourceList store = resources({{RT::WATER, 1000}, {RT::IRON, 1}});
        sawLiquid = sawLiquid || mine->CollectResources(store, 1)->primaryType == RT::WATER;
    }
    EXPECT_TRUE(sawLiquid);
}

// The danger roll does not wait for something to be found in the store. With a survival of 0 the
// first attempt kills the hunter, although the empty list could not have given anything.
TEST_F(StructureTest, ADangerousStructureRollsEveryAttemptEvenWithNothingToTake) {
    slot(0).addNaturalStructure(SN::NAT_ANIMALS, true);
    auto* animals = static_cast<NaturalStructure*>(slot(0).structure.get());
    speciesOf(Species::CHICKEN).survivalBase = 0;
    Civ* hunter = worker(0);
    ResourceList empty;
    EXPECT_FALSE(animals->CollectResources(empty, 1));
    EXPECT_EQ(planet->ListOfCiv().size(), 0u);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED), 1);
    EXPECT_EQ(flow.civsRemoved, std::vector<Civ*>{hunter});
}

// Off screen the bonus is added to the result, 2 + 4 = 6. With the planet shown, the result stays
// at 2 and the 4 go to the view as a crate for slot 0.
TEST_F(StructureTest, ACriticalBonusAddsOffScreenAndDropsACrateOnScreen) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    AnimalsSO::AnimalStruct& chicken = speciesOf(Species::CHICKEN);
    chicken.criticalProd = 1.0f;  // always
    chicken.prefResoures = resources({{RT::STONE, 4}});
    worker(0);
    ResourceList store = resources({{RT::STONE, 100}});
    EXPECT_EQ(mine->CollectResources(store, 2)->quantity, 6);

    showPlanet();
    EXPECT_EQ(mine->CollectResources(store, 2)->quantity, 2);
    ASSERT_EQ(view.crates.size(), 1u);
    EXPECT_EQ(view.crates[0].first, 0);
    EXPECT_EQ(view.crates[0].second->primaryType, RT::STONE);
    EXPECT_EQ(view.crates[0].second->quantity, 4);
}

// Each half breaks one condition: first a sure chance with the wrong type, then the right type
// with a chance of 0. The planet is not shown, so a bonus would appear in the returned quantity.
TEST_F(StructureTest, TheBonusNeedsThePreferredTypeAndEnoughChance) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    AnimalsSO::AnimalStruct& chicken = speciesOf(Species::CHICKEN);
    chicken.prefResoures = resources({{RT::IRON, 4}});
    chicken.criticalProd = 1.0f;
    worker(0);
    ResourceList store = resources({{RT::STONE, 100}});
    EXPECT_EQ(mine->CollectResources(store, 2)->quantity, 2);
    chicken.prefResoures = resources({{RT::STONE, 4}});
    chicken.criticalProd = 0.0f;
    EXPECT_EQ(mine->CollectResources(store, 2)->quantity, 2);
}

// STONE stays first with 3 + 4 = 7 though IRON came between, and GOLD gets an entry even with a
// quantity of 0. The planet keeps a finer record: 3 + 2 + 4 = 9 single units.
TEST_F(StructureTest, TheProduceRecordSumsATypeInThePlaceOfItsFirstProduction) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    Resource stone(RT::STONE, 3), iron(RT::IRON, 2), moreStone(RT::STONE, 4), nothing(RT::GOLD, 0);
    for (const Resource* r : {&stone, &iron, &moreStone, &nothing}) mine->UpdateResourceToHistory(r);
    ASSERT_EQ(mine->resourceProduceHistory.size(), 3u);
    EXPECT_EQ(mine->resourceProduceHistory[0]->primaryType, RT::STONE);
    EXPECT_EQ(mine->resourceProduceHistory[0]->quantity, 7);
    EXPECT_EQ(mine->resourceProduceHistory[1]->primaryType, RT::IRON);
    EXPECT_EQ(mine->resourceProduceHistory[2]->primaryType, RT::GOLD);
    EXPECT_EQ(mine->resourceProduceHistory[2]->quantity, 0);
    // One planet history entry per unit; the gold of 0 adds none.
    ASSERT_EQ(planet->historicResources.size(), 9u);
    EXPECT_EQ(planet->historicResources.back()->primaryType, RT::STONE);
    EXPECT_EQ(planet->historicResources.back()->quantity, 1);
}

// The first production of a type brings two bubbles and a repeated one brings a single bubble, so
// the count goes to 2 and then to 3.
TEST_F(StructureTest, ANewTypeOnTheFocusedSlotShowsTheBubbleTwice) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    showPlanet();
    flow.state = ControlStates::CONTROL_STATE::SLOT_FOCUS;
    flow.selected = &view.slots[0];
    Resource stone(RT::STONE, 1);
    mine->UpdateResourceToHistory(&stone);
    EXPECT_EQ(view.slots[0].count(Bubble::NEW_RESOURCE), 2);
    mine->UpdateResourceToHistory(&stone);
    EXPECT_EQ(view.slots[0].count(Bubble::NEW_RESOURCE), 3);
}

// Off screen the 2 seeds go to the stock and into the produce record. With the planet shown, the 3
// wait in a crate and the stock stays at 2.
TEST_F(StructureTest, ACrateGoesToTheStockOffScreenAndToTheViewOnScreen) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    mine->DropCrateRessource(RT::TREE_SEED, 2);
    EXPECT_EQ(stock(RT::TREE_SEED), 2);
    EXPECT_EQ(mine->resourceProduceHistory.size(), 1u);
    showPlanet();
    mine->DropCrateRessource(RT::TREE_SEED, 3);
    EXPECT_EQ(stock(RT::TREE_SEED), 2);
    ASSERT_EQ(view.crates.size(), 1u);
    EXPECT_EQ(view.crates[0].second->quantity, 3);
}

TEST_F(StructureTest, PlacingAgainKeepsEveryBuilderButOnlyTheWorkerMaximumOfABuiltStructure) {
    ArtificialStructure* farm = place(0, SN::BASIC_FARM);  // two workers at most
    std::vector<Civ*> civs{worker(0), worker(0), worker(0)};
    farm->ReAffectCivs();
    EXPECT_EQ(slot(0).listOfAffectedCiv.size(), 3u);
    for (Civ* c : civs) EXPECT_EQ(c->task, CivTask::BUILD);

    // Completion places the inhabitants again, now against the worker maximum of 2: the first two
    // in slot order stay, and the third goes back to the free residents with no slot and no task.
    farm->construct();
    EXPECT_EQ(slot(0).listOfAffectedCiv, (std::vector<Civ*>{civs[0], civs[1]}));
    EXPECT_EQ(farm->NbAffectedWorker(), 2);
    EXPECT_EQ(civs[2]->parentSlot, nullptr);
    EXPECT_EQ(civs[2]->task, CivTask::NONE);
    EXPECT_EQ(planet->getAFreeCiv(), civs[2]);
}

// Three levels at 3 per level make 9. A research share of 0.25 takes off 2.25, truncated to 2,
// which leaves 7.
TEST_F(StructureTest, ConstructionStartsWithLevelTimesTheTimePerLevelLessTheResearchShare) {
    ArtificialStructure* press = place(0, SN::PRESS, 3);
    press->Appear();
    EXPECT_FALSE(press->IsConstruct());
    EXPECT_EQ(press->NbHitBeforeBuildDone(), 9);
    game->researchAcquired[0] = 1;
    game->researchParamOne[0] = 0.25f;  // CONSTRUCTION
    EXPECT_EQ(press->getTimeForConstruction(), 9 - 2);
}

TEST_F(StructureTest, RemovalLeavesTheScheduleRecomputesAndTellsTheHub) {
    ArtificialStructure* energy = build(0, SN::BASIC_ENERGY);
    EXPECT_EQ(planet->NbEnergieCapacity(), 10);
    std::vector<Structure*> destroyed;
    // The lambda fills a local vector by reference; the token is declared after that vector and so
    // goes out of scope first.
    Subscription token = DelegatesAndEvents::onDestroyStructure.Add([&](Structure* s) { destroyed.push_back(s); });
    energy->Activate(false);
    energy->Destroy();
    EXPECT_EQ(flow.removed.back(), energy);
    EXPECT_EQ(planet->NbEnergieCapacity(), 0);
    EXPECT_EQ(destroyed, std::vector<Structure*>{energy});
}

} // namespace
} // namespace surfacetest
