// Buildings: the production step (digging, recipes, an inactive building), energy, production time, completion,
// switching and upgrading.
#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// The tests use build for a finished building and place for one that still has to be constructed.
// Stock, workers and ground are set per test, and the results are read from the returned
// resources, the stock, the view and the recorded events.
class ArtificialStructureTest : public SurfaceTest {
protected:
    // One production step as the schedule runs it.
    ResourceList produce(Structure* s) {
        // The quantity is read at the moment of the call, so workers have to be placed before the
        // step for them to count.
        ResourceList made;
        s->ProductionUpdate(made, *game->allResources, s->getQuantityForProduction());
        return made;
    }
};

TEST_F(ArtificialStructureTest, ARecipeIsPaidOnceAndItsOutputMultipliedByTheQuantity) {
    ArtificialStructure* press = build(0, SN::PRESS);
    for (int i = 0; i < 3; ++i) worker(0);
    EXPECT_EQ(press->getQuantityForProduction(), 6);
    give(RT::WOOD, 12);
    ResourceList made = produce(press);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->primaryType, RT::PAPER);
    EXPECT_EQ(made[0]->quantity, 6);
    // The input is not multiplied: 12 - 5 = 7 WOOD remain, while the output is 1 * 6 = 6 PAPER.
    // Scaling the input as well would need 30 WOOD and the step would fail.
    EXPECT_EQ(stock(RT::WOOD), 7);
    EXPECT_EQ(stock(RT::PAPER), 6);
    ASSERT_EQ(press->resourceProduceHistory.size(), 1u);
    EXPECT_EQ(press->resourceProduceHistory[0]->quantity, 6);
}

TEST_F(ArtificialStructureTest, ARecipeThatCannotBePaidTakesNothingAndIdlesWithoutADefault) {
    ArtificialStructure* press = build(0, SN::PRESS);
    press->selectRecipe(1);  // 4 PAPER -> 1 BOOK
    Civ* civ = worker(0);
    EXPECT_EQ(civ->task, CivTask::TRANSFORM);
    // One PAPER short of the 4 needed. The WOOD would pay for the press's first recipe, so its
    // unchanged stock shows that a press does not switch recipes by itself.
    give(RT::PAPER, 3);
    give(RT::WOOD, 50);
    // The bubbles and recipes checked below are read from the view, so the planet is shown before
    // the step runs.
    showPlanet();
    EXPECT_TRUE(produce(press).empty());
    EXPECT_EQ(stock(RT::PAPER), 3);
    EXPECT_EQ(stock(RT::WOOD), 50);
    EXPECT_EQ(civ->task, CivTask::IDLE);
    ASSERT_EQ(view.slots[0].bubbles.size(), 1u);
    EXPECT_EQ(view.slots[0].bubbles[0], std::make_pair(Bubble::NO_RESOURCE_FOR_RECIPE, RT::PAPER));
    // A single null entry means the view was told once that no recipe is running.
    EXPECT_EQ(view.slots[0].structure.recipesShown, std::vector<Recipe*>{nullptr});
}

TEST_F(ArtificialStructureTest, AFarmFallsBackToItsDefaultRecipe) {
    ArtificialStructure* farm = build(0, SN::BASIC_FARM);
    farm->selectRecipe(1);  // 3 WATER + 2 FERTILIZER -> 7 FOOD
    Civ* civ = worker(0);
    EXPECT_EQ(civ->task, CivTask::SPREAD_FERTILIZER);
    give(RT::WATER, 3);  // no fertilizer: the inputs are paid all or nothing
    showPlanet();
    ResourceList made = produce(farm);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->primaryType, RT::FOOD);
    EXPECT_EQ(made[0]->quantity, 2);
    // The water on hand would cover its part of the selected recipe, but it is not taken when the
    // fertilizer is missing, and the default recipe does not use it either.
    EXPECT_EQ(stock(RT::WATER), 3);
    ASSERT_EQ(view.slots[0].structure.recipesShown.size(), 1u);
    EXPECT_EQ(view.slots[0].structure.recipesShown[0]->getName(), Constants::RECIPE_NAMES::REC_CULTURE_1);
}

TEST_F(ArtificialStructureTest, AnInactiveBuildingIdlesItsWorkersAndProducesNothing) {
    ArtificialStructure* press = build(0, SN::PRESS);
    Civ* civ = worker(0);
    give(RT::WOOD, 50);
    showPlanet();
    // Switched off after the worker is placed and the wood is in stock, so neither of these
    // explains the empty result.
    press->Activate(false);
    EXPECT_TRUE(produce(press).empty());
    // IDLE goes through the task setter, which an inactive structure turns into no task.
    EXPECT_EQ(civ->task, CivTask::NONE);
    EXPECT_EQ(stock(RT::WOOD), 50);
    EXPECT_EQ(view.slots[0].count(Bubble::NO_MORE_ENERGY), 1);
    EXPECT_TRUE(produce(press).empty());
    // The bubble is shown again at each step the building spends without energy, not just at the
    // first.
    EXPECT_EQ(view.slots[0].count(Bubble::NO_MORE_ENERGY), 2);
}

TEST_F(ArtificialStructureTest, AnUnbuiltBuildingDoesNotProduce) {
    ArtificialStructure* press = place(0, SN::PRESS);
    press->Appear();
    // The flag is set directly to bypass construction. With wood in stock as well, neither
    // inactivity nor a missing input accounts for the empty result.
    press->isActive = true;
    give(RT::WOOD, 50);
    EXPECT_TRUE(produce(press).empty());
    EXPECT_EQ(stock(RT::WOOD), 50);
}

TEST_F(ArtificialStructureTest, AMineDigsTheSlotAndShowsTheExhaustedGround) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    Civ* civ = worker(0);
    // One unit of IRON is used up by the first step. The WATER is not something this mine digs, so
    // it keeps the slot from being empty.
    slot(0).listOfMinableRessources = resources({{RT::IRON, 1}, {RT::WATER, 500}});
    showPlanet();
    ResourceList made = produce(mine);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->primaryType, RT::IRON);
    EXPECT_EQ(stock(RT::IRON), 1);
    // A deposit dug down to nothing is removed from the list instead of staying with quantity 0.
    EXPECT_EQ(slot(0).listOfMinableRessources.size(), 1u);  // only the water is left

    EXPECT_TRUE(produce(mine).empty());
    EXPECT_EQ(civ->task, CivTask::IDLE);
    EXPECT_EQ(view.slots[0].count(Bubble::EMPTY_SLOT_SOLID), 1);
    EXPECT_EQ(view.slots[0].exhausted, 0);  // the slot still holds water
    // The ground is shown as exhausted when the slot's list is empty, which is a wider condition
    // than having nothing this mine can dig.
    slot(0).listOfMinableRessources.clear();
    produce(mine);
    EXPECT_EQ(view.slots[0].exhausted, 1);
    EXPECT_EQ(mine->NbAffectedWorker(), 1);  // it keeps its worker
}

TEST_F(ArtificialStructureTest, WondersAddOneUnitToScienceAndAscension) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    // A changed copy of the mine's row lets it dig every state of resource, so the same building
    // can serve all the cases.
    StructureSO::ArtificialStructureStruct all = row(SN::BASIC_MINE);
    all.digResourcesType = Constants::RESOURCE_STATES::ALL;
    mine->setDefaultStructureData(all);
    worker(0);
    // Each marker adds 1 to its own resource: SCIENCE_UNIT with the science marker gives 1 + 1 =
    // 2, but with the ascension marker alone it stays at 1. STONE gains nothing even with both.
    struct Case {
        RT type;
        bool science, ascension;
        int32_t expected;
    } cases[] = {{RT::SCIENCE_UNIT, true, false, 2}, {RT::SCIENCE_UNIT, false, true, 1},
                 {RT::ASCENSION, false, true, 2},    {RT::ASCENSION, true, false, 1},
                 {RT::STONE, true, true, 1}};
    for (const Case& c : cases) {
        planet->planetMarkers = {c.science, c.ascension};
        // The deposit is replaced for each case, otherwise what is left of the previous type could
        // be dug instead.
        slot(0).listOfMinableRessources = resources({{c.type, 100}});
        ResourceList made = produce(mine);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->quantity, c.expected) << Constants::getName(c.type);
    }
}

TEST_F(ArtificialStructureTest, EnergyFollowsThePlanetAndTheLevel) {
    // The first 2 in each sum is the row's own output. Solar adds the level for each whole hundred
    // degrees, rounded towards zero: 250 at level 2 adds 2 * 2 = 4, 99 adds nothing, and -150 at
    // level 3 takes away 1 * 3, so a plant can have a negative output.
    struct Case {
        SN name;
        int32_t level, temperature, wind;
        Ground ground;
        int32_t expected;
    } cases[] = {
        {SN::SOLAR_ENERGY, 2, 250, 0, Ground::FERTILE, 2 + 4},  {SN::SOLAR_ENERGY, 2, 99, 0, Ground::FERTILE, 2},
        {SN::SOLAR_ENERGY, 3, -150, 0, Ground::FERTILE, 2 - 3}, {SN::WIND_ENERGY, 2, 0, 25, Ground::FERTILE, 2 + 4},
        {SN::HEAT_ENERGY, 2, 0, 0, Ground::VOLCANIC, 2 + 10},   {SN::HEAT_ENERGY, 2, 0, 0, Ground::FERTILE, 2},
    };
    for (const Case& c : cases) {
        StructureSO::ArtificialStructureStruct r = energy();
        r.structureName = c.name;
        r.level = c.level;
        r.energieProduct = 2;
        planet->temperature = c.temperature;
        planet->windSpeed = c.wind;
        slot(1).ground_type = c.ground;
        // The plant knows its slot but is not added to it, so it reads the ground and planet
        // values without affecting the next case. It starts inactive, and then even the row's base
        // output is withheld.
        ArtificialStructure plant(r, &slot(1));
        EXPECT_EQ(plant.getEnergieProduce(), 0) << "inactive";
        plant.isActive = true;
        EXPECT_EQ(plant.getEnergieProduce(), c.expected) << Constants::getName(c.name) << " " << c.temperature;
    }
}

TEST_F(ArtificialStructureTest, ProductionTimeDoublesWithoutAtmosphereUntilSurvival) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    mine->UpdateProductionTime();
    EXPECT_EQ(mine->getProductionTime(), 30u);
    // A planet cycle of NONE stands for no atmosphere and doubles the time from 30 to 60, but only
    // once UpdateProductionTime is called.
    planet->planetCycle = Constants::PLANET_CYCLE::NONE;
    mine->UpdateProductionTime();
    EXPECT_EQ(mine->getProductionTime(), 60u);
    // The planet is listed as colonized before the research is acquired. No UpdateProductionTime
    // call follows, so acquiring SURVIVAL has to refresh the building itself.
    game->colonizedPlanets.push_back(planet.get());
    game->AcquiredFreeResearch(Research::SURVIVAL);
    EXPECT_EQ(mine->getProductionTime(), 30u);
}

TEST_F(ArtificialStructureTest, CompletionPostsTheNoticeSwitchesOnRevealsAndChargesTheShield) {
    // The shield needs energy. Without this plant, completion would end with the shield switched
    // off and uncharged, as the next test shows.
    build(5, SN::BASIC_ENERGY);
    ArtificialStructure* shield = place(0, SN::SHIELD);
    shield->Appear();
    Civ* builder = worker(0, Species::BEAR);
    EXPECT_EQ(builder->task, CivTask::BUILD);
    // Declared before the subscription because the callback holds a reference to it; locals are
    // destroyed in reverse order, so the vector outlives the token.
    std::vector<Structure*> built;
    Subscription token = DelegatesAndEvents::onBuildStructure.Add([&](Structure* s) { built.push_back(s); });
    // Events from the set-up are dropped so that the front entry read below comes from this
    // completion.
    flow.events.clear();
    shield->construct();
    ASSERT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_STRUCTURE_BUILT), 1);
    const auto& notice = flow.events.front();
    EXPECT_EQ(notice.planet, planet.get());
    // The notice carries the species of the planet's inhabitant, here the builder, and the
    // building's name under a key made of name and level.
    EXPECT_EQ(notice.civ, Species::BEAR);
    EXPECT_FALSE(notice.alert);
    EXPECT_EQ(notice.parameters, std::vector<std::string>{ContentLinks::getString("SHIELD_1")});
    EXPECT_TRUE(shield->IsConstruct());
    EXPECT_TRUE(shield->IsActive());
    EXPECT_TRUE(slot(0).isVisibleByPlayer);
    // The shield has no worker place: its builder goes free.
    EXPECT_EQ(builder->parentSlot, nullptr);
    EXPECT_EQ(planet->MaxShieldValue(), 20);
    // The shield is filled to its new maximum at completion; it does not start at 0 and charge up
    // over time.
    EXPECT_EQ(planet->ShieldValue(), 20);
    EXPECT_TRUE(PlayerInfo::Instance().IsUnlockGroundType(Ground::FERTILE));
    EXPECT_EQ(built, std::vector<Structure*>{shield});
}

TEST_F(ArtificialStructureTest, ACompletionThatTheEnergySwitchesOffAddsNoShield) {
    ArtificialStructure* shield = place(0, SN::SHIELD);  // needs 6 energy, the planet makes none
    // Completion switches the shield on, the missing energy then shuts the planet down, and the
    // charge is left out because the shield is no longer active.
    shield->construct();
    EXPECT_TRUE(planet->isShutDown);
    EXPECT_FALSE(shield->IsActive());
    EXPECT_EQ(planet->ShieldValue(), 0);
}

TEST_F(ArtificialStructureTest, CompletionWithoutInhabitantsPostsNoNotice) {
    // Nobody lives on the planet, so there is no species to name in the notice and none is posted.
    build(0, SN::HOUSE);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_STRUCTURE_BUILT), 0);
}

TEST_F(ArtificialStructureTest, WondersOnTheirGroundEarnTheirAchievement) {
    // The lookups work from an index, so a row added to the content is followed by reindex before
    // the wonder can be built by name.
    content->structureSo->listOfStuctures.push_back(wonder(SN::WONDER_STONE));
    reindex();
    struct Case {
        SN name;
        Ground ground;
        std::vector<std::pair<Constants::ACHIEVEMENTS, int32_t>> expected;
    } cases[] = {{SN::WONDER_SAND, Ground::SANDY, {{Constants::ACHIEVEMENTS::ALEXANDRIA, 1}}},
                 {SN::WONDER_SAND, Ground::JUNGLE, {}},
                 {SN::WONDER_STONE, Ground::JUNGLE, {{Constants::ACHIEVEMENTS::MAYA, 1}}},
                 {SN::WONDER_STONE, Ground::SANDY, {}}};
    int i = 0;
    for (const Case& c : cases) {
        // Cleared per case, so an achievement earned by an earlier wonder cannot satisfy a later
        // one. Each case also builds on a slot of its own.
        flow.achievements.clear();
        slot(i).ground_type = c.ground;
        build(i++, c.name);
        EXPECT_EQ(flow.achievements, c.expected) << Constants::getName(c.name);
    }
}

TEST_F(ArtificialStructureTest, AnUpgradeNeedsOneLevelOfHitsWhilePlacingDirectlyNeedsEveryLevel) {
    ArtificialStructure* direct = place(1, SN::PRESS, 3);
    direct->Appear();
    // Three hits per level: placing level 3 directly takes 3 * 3 = 9, while the upgrade from level
    // 2 below takes the 3 of the one added level.
    EXPECT_EQ(direct->NbHitBeforeBuildDone(), 9);

    ArtificialStructure* press = build(0, SN::PRESS, 2);
    Civ* a = worker(0);
    Civ* b = worker(0);
    EXPECT_EQ(press->NbAffectedWorker(), 2);
    std::vector<Structure*> upgraded;
    Subscription token = DelegatesAndEvents::onUpgradeStructure.Add([&](Structure* s) { upgraded.push_back(s); });
    press->selectRecipe(1);
    // The upgrade turns the building back into a site. Its inhabitants stay and get the BUILD
    // task, but the worker count drops to 0 because builders are not counted.
    press->upgrade(row(SN::PRESS, 3));
    EXPECT_EQ(press->Level(), 3);
    EXPECT_EQ(press->NbHitBeforeBuildDone(), 3);
    EXPECT_FALSE(press->IsConstruct());
    EXPECT_FALSE(press->IsActive());
    EXPECT_EQ(press->NbAffectedWorker(), 0);
    EXPECT_EQ(a->task, CivTask::BUILD);
    EXPECT_EQ(b->task, CivTask::BUILD);
    EXPECT_EQ(press->CurrentRecipeIndex(), 1);  // the recipe stays
    EXPECT_EQ(upgraded, std::vector<Structure*>{press});
    EXPECT_EQ(flow.removed.back(), press);
}

TEST_F(ArtificialStructureTest, SwitchingRetasksTheInhabitantsOnlyOnAChange) {
    ArtificialStructure* press = build(0, SN::PRESS);
    Civ* civ = worker(0);
    int activations = 0;
    Subscription token = DelegatesAndEvents::onActivatedStructure.Add([&](Structure*) { ++activations; });
    // The press is already active after build, so this call changes nothing and must not notify
    // subscribers.
    press->Activate(true);
    EXPECT_EQ(activations, 0);
    press->Activate(false);
    // Written straight to the field to leave a wrong task behind; switching on again has to work
    // the task out anew.
    civ->task = CivTask::IDLE;
    press->Activate(true);
    EXPECT_EQ(civ->task, CivTask::TRANSFORM);
    // One notice for switching off and one for switching on.
    EXPECT_EQ(activations, 2);
}

TEST_F(ArtificialStructureTest, ALoadedBuildingRereadsItsRowAndRecipes) {
    // Name, level and recipe index are set by hand, as they would be after a load. InitFromSave
    // comes last because it finds the row and the recipes from them.
    ArtificialStructure loaded;
    loaded.setStructureName(SN::PRESS);
    loaded.setLevel(2);
    loaded.setCurrentRecipeIndex(1);
    loaded.InitFromSave();
    EXPECT_EQ(loaded.getName(), SN::PRESS);
    // A loaded building without workers has nothing to produce with, whereas the price of 20 comes
    // from the row that was looked up again.
    EXPECT_EQ(loaded.getQuantityForProduction(), 0);
    EXPECT_EQ(loaded.getPrice().front()->quantity, 20);
    ASSERT_NE(loaded.CurrentRecipe(), nullptr);
    EXPECT_EQ(loaded.CurrentRecipe()->getName(), Constants::RECIPE_NAMES::REC_BOOK);
    // A saved index the recipe list no longer has falls back to the first recipe.
    loaded.setCurrentRecipeIndex(7);
    loaded.InitFromSave();
    EXPECT_EQ(loaded.CurrentRecipeIndex(), 0);
    EXPECT_EQ(loaded.CurrentRecipe()->getName(), Constants::RECIPE_NAMES::REC_PAPER);
}

} // namespace
} // namespace surfacetest
