// The inhabitant: placing and releasing (worker counts and the schedule), tasks and species statistics.
#include <cmath>

#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// Here worker puts a new inhabitant on the given slot, while resident adds one to the planet
// without a place. Several tests compare the two.
class CivTest : public SurfaceTest {};

TEST_F(CivTest, PlacedOnAnEmptySlotItStaysFreeWithoutWork) {
    Civ* civ = resident();
    civ->task = CivTask::IDLE;
    planet->addACiv(&slot(3), civ);
    EXPECT_EQ(slot(3).listOfAffectedCiv, std::vector<Civ*>{civ});
    EXPECT_EQ(civ->ParentSlot(), &slot(3));
    EXPECT_EQ(civ->WorkStructure(), nullptr);
    EXPECT_EQ(civ->task, CivTask::IDLE);
    // Being free depends on having a structure to work at, not on standing on a slot.
    EXPECT_EQ(planet->getNbFreeHuman(), 1);
    // Placing the same inhabitant on the same slot again must not list it twice.
    planet->addACiv(&slot(3), civ);
    EXPECT_EQ(slot(3).listOfAffectedCiv.size(), 1u);
}

TEST_F(CivTest, PlacedOnABuildingSiteItBuildsAndSchedulesWithoutCounting) {
    ArtificialStructure* site = place(0, SN::BASIC_MINE);
    site->Appear();
    // Whatever the set-up scheduled is forgotten, so the count below covers the placement alone.
    flow.added.clear();
    Civ* civ = worker(0);
    EXPECT_EQ(civ->task, CivTask::BUILD);
    // A builder is not a worker: the count stays 0 although the site is scheduled and the
    // inhabitant is no longer free.
    EXPECT_EQ(site->NbAffectedWorker(), 0);
    EXPECT_EQ(flow.timesAdded(site), 1);
    EXPECT_EQ(planet->getNbFreeHuman(), 0);
}

TEST_F(CivTest, TheFirstWorkerOfABuiltStructureSchedulesItOnce) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    flow.added.clear();
    Civ* first = worker(0);
    EXPECT_EQ(mine->NbAffectedWorker(), 1);
    EXPECT_EQ(first->task, CivTask::MINE);
    worker(0);
    EXPECT_EQ(mine->NbAffectedWorker(), 2);
    // The schedule entry is made when the count goes from 0 to 1. The second worker must not add
    // another, or the mine would be entered twice.
    EXPECT_EQ(flow.timesAdded(mine), 1);
}

TEST_F(CivTest, ReleasingAWorkerLowersTheCountOnlyWithinTheMaximum) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);  // three workers at most
    std::vector<Civ*> civs;
    for (int i = 0; i < 4; ++i) civs.push_back(worker(0));
    // Placing does not test the maximum (its callers do).
    EXPECT_EQ(mine->NbAffectedWorker(), 4);
    // The fourth of an over-full slot leaves: the count stays.
    civs[3]->desaffect();
    // The maximum is compared with the inhabitants on the slot before the release: 4 is above 3,
    // so the count is left alone.
    EXPECT_EQ(mine->NbAffectedWorker(), 4);
    // One of three leaves a full slot: the count falls.
    civs[0]->desaffect();
    // Now 3 inhabitants are on the slot, which is within the maximum of 3, so the count goes from
    // 4 to 3.
    EXPECT_EQ(mine->NbAffectedWorker(), 3);
    EXPECT_EQ(civs[0]->task, CivTask::NONE);
    EXPECT_EQ(civs[0]->ParentSlot(), nullptr);
    EXPECT_EQ(civs[0]->WorkStructure(), nullptr);
    // Released inhabitants join the free list at its end, in the order of their release.
    EXPECT_EQ(planet->ListOfFreeCiv(), (std::vector<Civ*>{civs[3], civs[0]}));
    // Released twice: nothing more happens.
    civs[0]->desaffect();
    EXPECT_EQ(mine->NbAffectedWorker(), 3);
    EXPECT_EQ(planet->ListOfFreeCiv().size(), 2u);
}

TEST_F(CivTest, ABuilderLeavingASiteChangesNoCount) {
    ArtificialStructure* site = place(0, SN::BASIC_MINE);
    site->Appear();
    Civ* civ = worker(0);
    civ->desaffect();
    // The builder was never counted, so lowering the count on its way out would take it below 0.
    EXPECT_EQ(site->NbAffectedWorker(), 0);
    EXPECT_EQ(planet->getNbFreeHuman(), 1);
}

TEST_F(CivTest, TheTaskFollowsTheStructureAndTheFarmsRecipe) {
    struct Case {
        SN name;
        CivTask task;
    } cases[] = {{SN::BASIC_MINE, CivTask::MINE}, {SN::PRESS, CivTask::TRANSFORM}, {SN::HOUSE, CivTask::DEFAULT_TASK},
                 {SN::BASIC_FARM, CivTask::PICK_FOOD}, {SN::SHIELD, CivTask::DEFAULT_TASK}};
    int i = 0;
    for (const Case& c : cases) {
        ArtificialStructure* s = build(i, c.name);
        // This inhabitant is never placed on a slot, so the task can only come from what
        // AffectTask reads off the structure.
        Civ civ(Species::CHICKEN);
        civ.AffectTask(s);
        EXPECT_EQ(civ.task, c.task) << Constants::getName(c.name);
        ++i;
    }
    struct NaturalCase {
        SN name;
        CivTask task;
    } naturals[] = {{SN::NAT_FOREST, CivTask::CUT}, {SN::NAT_WATER, CivTask::DRAG_WATER},
                    {SN::NAT_MOUNTAIN, CivTask::MINE}, {SN::NAT_FOOD, CivTask::PICK_FOOD},
                    {SN::NAT_ANIMALS, CivTask::HUNT}, {SN::NAT_ANIMAL_ALPHA, CivTask::HUNT}};
    for (const NaturalCase& c : naturals) {
        // The index carries on from the buildings above, so no natural structure lands on a slot
        // that is already built on.
        NaturalStructure* s = slot(i++).addNaturalStructure(c.name, false);
        Civ civ(Species::CHICKEN);
        civ.AffectTask(s);
        EXPECT_EQ(civ.task, c.task) << Constants::getName(c.name);
    }
    // Slots 0 to 10 are taken by the eleven cases above.
    ArtificialStructure* farm = build(20, SN::BASIC_FARM);
    Civ civ(Species::CHICKEN);
    farm->selectRecipe(1);  // REC_CULTURE_3
    civ.AffectTask(farm);
    EXPECT_EQ(civ.task, CivTask::SPREAD_FERTILIZER);
    farm->selectRecipe(0);  // REC_CULTURE_1
    // The recipe is read when the task is assigned, so an inhabitant not placed on the farm needs
    // a new call after the recipe changes.
    civ.AffectTask(farm);
    EXPECT_EQ(civ.task, CivTask::PICK_FOOD);
}

TEST_F(CivTest, ATaskSetWhileTheStructureIsOffIsNone) {
    ArtificialStructure* press = build(0, SN::PRESS);
    Civ* civ = worker(0);
    civ->setTask(CivTask::IDLE);
    EXPECT_EQ(civ->Task(), CivTask::IDLE);
    press->Activate(false);
    // The setter looks at the structure's state at the time of the call and stores NONE in place
    // of IDLE. Having no structure at all, as below, gives the same result.
    civ->setTask(CivTask::IDLE);
    EXPECT_EQ(civ->Task(), CivTask::NONE);
    Civ* loose = resident();
    loose->setTask(CivTask::IDLE);
    EXPECT_EQ(loose->Task(), CivTask::NONE);
}

TEST_F(CivTest, TheProductionModifierCountsOnlyOnThePreferredGround) {
    // Research is looked up by its enum value in two arrays: one says that it is acquired, the
    // other holds its bonus.
    game->researchAcquired[static_cast<int32_t>(Research::TRANSANIMALII)] = 1;
    game->researchParamOne[static_cast<int32_t>(Research::TRANSANIMALII)] = 0.15f;
    Civ* civ = worker(0);
    EXPECT_FLOAT_EQ(civ->getProdTimeModifier(), 0.2f + 0.15f);
    Civ* other = worker(1);
    slot(1).ground_type = Ground::ROCK;
    // Off the preferred ground the whole modifier is 0; the research bonus of 0.15 does not remain
    // on its own. The same holds for an inhabitant without a slot.
    EXPECT_FLOAT_EQ(other->getProdTimeModifier(), 0.0f);
    EXPECT_FLOAT_EQ(resident()->getProdTimeModifier(), 0.0f);
}

TEST_F(CivTest, SurvivalAndCriticalChancesUseTheResearchBonuses) {
    Civ* civ = resident(Species::BEAR);
    speciesOf(Species::BEAR).survivalBase = 90;
    speciesOf(Species::BEAR).criticalProd = 0.12f;
    EXPECT_EQ(civ->getSurvivalBase(), 90);
    EXPECT_NEAR(civ->getPercentCritical(), 12.0f, 1e-4f);
    game->researchAcquired[static_cast<int32_t>(Research::RESISTANCE)] = 1;
    game->researchParamOne[static_cast<int32_t>(Research::RESISTANCE)] = 3.7f;
    game->researchAcquired[static_cast<int32_t>(Research::TRANSANIMALI)] = 1;
    game->researchParamOne[static_cast<int32_t>(Research::TRANSANIMALI)] = 0.5f;
    // The bonus is added and the fraction dropped: 90 + 3.7 = 93.7 gives 93.
    EXPECT_EQ(civ->getSurvivalBase(), 93);
    // This bonus multiplies instead: 12 percent * (1 + 0.5) = 18 percent, not 62.
    EXPECT_NEAR(civ->getPercentCritical(), 18.0f, 1e-4f);
    // A day's worth of strength gives the survival base itself; one tick's worth far more.
    EXPECT_NEAR(Civ::getSurvivalStat(90, 20), 0.9f, 1e-6f);
    // The exponent is strength / 20, so one tick gives about 0.9947, and twenty such chances
    // multiplied together come back to 0.9.
    EXPECT_NEAR(Civ::getSurvivalStat(90, 1), std::pow(0.9f, 1.0f / 20.0f), 1e-6f);
    EXPECT_FLOAT_EQ(Civ::getSurvivalStat(100, 1), 1.0f);
}

TEST_F(CivTest, ANewInhabitantReadsItsSpeciesModifierWhenAGameRuns) {
    speciesOf(Species::PANDA).prodTimeModifier = 0.35f;
    EXPECT_FLOAT_EQ(Civ(Species::PANDA).ProdTimeModifier(), 0.35f);
    // With no game running the constructor leaves the modifier at 0, although the species row
    // still holds 0.35.
    flow.gameManager = false;
    EXPECT_FLOAT_EQ(Civ(Species::PANDA).ProdTimeModifier(), 0.0f);
}

TEST_F(CivTest, StatisticsOfASpeciesWithoutARowFailAsTheLookupDoes) {
    content->animalsSo->listOfAnimalStruct.pop_back();
    Civ penguin;
    // The type is set after construction, so the missing row is first needed inside the call that
    // is expected to throw.
    penguin.civType = Species::PENGUIN;
    EXPECT_THROW(penguin.getSurvivalBase(), std::out_of_range);
}

} // namespace
} // namespace surfacetest
