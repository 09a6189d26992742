/*
 * Checks the basic records: Resource with its quantity limits, the comparison of a stock with a
 * price, Recipe runs, ResourceGroup and the victory options of Scenario. Resource lists hold
 * pointers to records, and a stock is such a list indexed by resource type, which the helpers
 * below build. Recipe runs are paid from the FakeGame of their fixture, while the Scenario tests
 * need nothing but their own object.
 */
#include "foundation/Recipe.h"
#include "foundation/Resource.h"
#include "foundation/ResourceGroup.h"
#include "foundation/Scenario.h"

#include "FakeGame.h"

#include <gtest/gtest.h>

#include <cmath>

using R = Constants::RESOURCE_TYPES;
using V = Constants::VICTORY_OPTION;

namespace {

// Makes a new record for each entry and keeps order and duplicates, which the stock checks below
// depend on.
ResourceList list(std::initializer_list<std::pair<R, int32_t>> entries) {
    ResourceList l;
    for (auto [type, quantity] : entries) l.push_back(Resource::make(type, quantity));
    return l;
}

// Builds one record per primary type, placed at the index of its type, and then fills in the given
// quantities. If a type is given twice, the later quantity wins.
ResourceList stockWith(std::initializer_list<std::pair<R, int32_t>> entries) {
    ResourceList stock;
    for (int32_t i = 0; i < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++i)
        stock.push_back(Resource::make(static_cast<R>(i), 0));
    for (auto [type, quantity] : entries) stock[static_cast<size_t>(type)]->quantity = quantity;
    return stock;
}

} // namespace

TEST(Resource, QuantitySetterClampsButConstructorsDoNot) {
    struct Case {
        int32_t start, add, expected;
    };
    // Sums are held between 0 and 999999999: 3 - 10 stops at 0, and 999999990 + 100 stops at the
    // upper limit. The fourth case can start above that limit because the constructor stores its
    // value unchanged.
    const Case cases[] = {
        {3, -10, 0},
        {999999990, 100, 999999999},
        {5, 7, 12},
        {2147483000, 2147483000, 999999999}, // the sum would overflow 32 bits
        {0, -2147483647 - 1, 0},
    };
    for (const auto& c : cases) {
        Resource r(R::WOOD, c.start);
        r.AddQuantity(c.add);
        EXPECT_EQ(r.Quantity(), c.expected) << c.start << " + " << c.add;
    }
    Resource r(R::IRON, -5);
    EXPECT_EQ(r.quantity, -5);
    r.setQuantity(-5);
    EXPECT_EQ(r.quantity, 0);
    r.setQuantity(1000000000);
    EXPECT_EQ(r.quantity, 999999999);
    // Init stores the quantity as given, like the constructor and unlike setQuantity.
    r.Init(R::GOLD, -3);
    EXPECT_EQ(r.quantity, -3);
    EXPECT_EQ(r.PrimaryType(), R::GOLD);
    Resource empty;
    EXPECT_EQ(empty.quantity, 0);
    // A default record is 0 WOOD, not NONE.
    EXPECT_EQ(empty.primaryType, R::WOOD);
}

TEST(Resource, HaveEnoughTestsEntriesOneAtATime) {
    const auto stock = stockWith({{R::WOOD, 6}, {R::STONE, 2}});
    EXPECT_TRUE(Resource::HaveEnoughResources(stock, {}));
    // Each entry is compared with the full stock and not with what earlier entries would leave, so
    // 5 and 5 both pass against 6.
    EXPECT_TRUE(Resource::HaveEnoughResources(stock, list({{R::WOOD, 5}, {R::WOOD, 5}})));
    EXPECT_TRUE(Resource::HaveEnoughResources(stock, list({{R::WOOD, 6}, {R::STONE, 2}})));
    EXPECT_FALSE(Resource::HaveEnoughResources(stock, list({{R::WOOD, 1}, {R::STONE, 3}})));
    // NONE has no place in the stock, so the answer is false rather than an error.
    EXPECT_FALSE(Resource::HaveEnoughResources(stock, list({{R::NONE, 1}})));
}

TEST(Resource, PercentageOfResources) {
    const auto owned = stockWith({{R::WOOD, 20}, {R::STONE, 5}});
    // A surplus does not make up for a shortage: 20 WOOD count as 10 of 10 and 5 STONE as 5 of 10,
    // which gives 75 percent.
    EXPECT_FLOAT_EQ(Resource::getPercentageOfResources(owned, list({{R::WOOD, 10}, {R::STONE, 10}})), 75.0f);
    EXPECT_FLOAT_EQ(Resource::getPercentageOfResources(owned, list({{R::IRON, 4}})), 0.0f);
    // With an empty price there is nothing to divide by and the result is NaN. Ordinary
    // comparisons with NaN are false, so a caller has to test for it explicitly.
    EXPECT_TRUE(std::isnan(Resource::getPercentageOfResources(owned, {})));
}

TEST(Resource, StateComesFromTheResourceTable) {
    ResourceSO table;
    table.DoSomethingWithTheData({{{"Name", "WOOD"}, {"State", "SOLID"}}, {{"Name", "STONE"}, {"State", "LIQUID"}}});
    // State() looks its answer up in the linked table. The link is declared after the table and
    // therefore destroyed first, so the global pointer does not outlast what it points to.
    ResourceTableLink link(table);
    EXPECT_EQ(Resource(R::STONE, 1).State(), Constants::RESOURCE_STATES::LIQUID);
    EXPECT_THROW(Resource(R::IRON, 1).State(), std::out_of_range);
}

// Each test gets its own game with an empty stock. row() makes new records on each call, so a test
// may change its row freely.
class RecipeRun : public ::testing::Test {
protected:
    FakeGame game;
    RecipesSO::RecipeStruct row() {
        RecipesSO::RecipeStruct r;
        r.name = Constants::RECIPE_NAMES::REC_STEEL;
        r.structureName = Constants::STRUCTURE_NAMES::FOUNDRY;
        r.inResources = list({{R::IRON, 2}});
        r.outResources = list({{R::STEEL, 1}, {R::COAL, 4}});
        r.unlockLevel = 2;
        return r;
    }
};

TEST_F(RecipeRun, PaysInputsOnceAndMultipliesOutputs) {
    game.of(R::IRON).quantity = 2;
    Recipe recipe(row());
    // The inputs are paid once whatever the multiplier: 2 IRON are enough here, not 6, while the
    // outputs become 1 * 3 and 4 * 3 = 12.
    auto out = recipe.getAndTransformeResource(3);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(game.of(R::IRON).quantity, 0);
    ASSERT_EQ(out->size(), 2u);
    EXPECT_EQ((*out)[0]->primaryType, R::STEEL);
    EXPECT_EQ((*out)[0]->quantity, 3);
    EXPECT_EQ((*out)[1]->quantity, 12);
    // The outputs are new records: changing them leaves the row alone.
    (*out)[0]->quantity = 99;
    EXPECT_EQ(recipe.getOutResources()[0]->quantity, 1);
    EXPECT_EQ(recipe.getAndTransformeResource(1), std::nullopt) << "the stock is empty, the run must fail";
}

TEST_F(RecipeRun, RefusesWhenTheInputsCannotBePaid) {
    game.of(R::IRON).quantity = 1;
    Recipe recipe(row());
    EXPECT_EQ(recipe.getAndTransformeResource(3), std::nullopt);
    EXPECT_EQ(game.of(R::IRON).quantity, 1);
}

TEST_F(RecipeRun, WithoutInputsAlwaysProducesEvenWithoutAGame) {
    auto r = row();
    r.inResources.clear();
    Recipe recipe(r);
    // The fixture has already installed its game. Taking it away shows that a recipe without
    // inputs does not need one, while a recipe with inputs returns nullopt.
    RunningGame::current = nullptr;
    auto out = recipe.getAndTransformeResource(2);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ((*out)[0]->quantity, 2);
    EXPECT_EQ(Recipe(row()).getAndTransformeResource(1), std::nullopt) << "inputs but no stock to pay from";
    RunningGame::current = &game;
}

TEST_F(RecipeRun, LargeMultiplierSaturatesInsteadOfWrapping) {
    auto r = row();
    r.inResources.clear();
    // 4 * 1000000000 does not fit in 32 bits and stops at 2147483647. That is above the 999999999
    // limit of setQuantity, so outputs are not held to that limit.
    auto out = Recipe(r).getAndTransformeResource(1000000000);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ((*out)[1]->quantity, 2147483647);
}

TEST_F(RecipeRun, AccessorsShareTheRowLists) {
    const auto r = row();
    Recipe recipe(r);
    EXPECT_EQ(recipe.getName(), Constants::RECIPE_NAMES::REC_STEEL);
    // This compares pointers: the recipe hands out the record of the row, not a copy.
    EXPECT_EQ(recipe.getInResources()[0], r.inResources[0]);
    EXPECT_FALSE(recipe.isUnlocked(1));
    // The unlock level itself counts as unlocked: the row needs 2, and 2 is enough.
    EXPECT_TRUE(recipe.isUnlocked(2));
    Recipe empty;
    EXPECT_TRUE(empty.getInResources().empty());
}

TEST(ResourceGroup, HoldsItsNameAndList) {
    ResourceGroup group("LOADOUT_MINER", list({{R::IRON, 10}}));
    EXPECT_EQ(group.name, "LOADOUT_MINER");
    EXPECT_EQ(group.listOfResources.size(), 1u);
}

TEST(Scenario, NewScenarioIsEmpty) {
    Scenario s;
    EXPECT_EQ(int32_t(s.victoryOption), 0);
    EXPECT_EQ(int32_t(s.startCivType), 0);
    EXPECT_EQ(s.cycle, 0);
    EXPECT_TRUE(s.thresholdResources.empty());
    // A value without bits asks for nothing, so it is true even for an empty scenario.
    EXPECT_TRUE(s.hasVictoryOption(static_cast<V>(0)));
    EXPECT_FALSE(s.hasVictoryOption(V::SCORE));
}

TEST(Scenario, AddOperationsSetThresholdAndBitOnlyForMeaningfulValues) {
    // Pairs each add operation with the threshold field and the bit it must set. The pointers to
    // members let one loop run the same checks on them all.
    struct Case {
        const char* what;
        void (Scenario::*add)(int32_t);
        int32_t Scenario::*field;
        V bit;
    };
    const Case cases[] = {
        {"domination", &Scenario::AddDominationVictoryOption, &Scenario::thresholdDomination, V::DOMINATION},
        {"colonization", &Scenario::AddColonizationVictoryOption, &Scenario::thresholdColonization, V::COLONIZER},
        {"population", &Scenario::AddPopulationVictoryOption, &Scenario::thresholdPopulation, V::POPULATION},
        {"points", &Scenario::AddPointsVictoryOption, &Scenario::thresholdPointsValue, V::SCORE},
        {"ally", &Scenario::AddAllyVictoryOption, &Scenario::thresholdAlly, V::ALLY},
        {"pinatosaurus", &Scenario::AddPinatosaurusVictoryOption, &Scenario::thresholdPinatosaurusKilled,
         V::PINATOSAURUS},
        {"research", &Scenario::AddResearchVictoryOption, &Scenario::thresholdNbResearch, V::NB_RESEARCH},
    };
    for (const auto& c : cases) {
        // A new scenario for each case, so that comparing the whole victoryOption with one bit
        // also proves that no other bit was set.
        Scenario s;
        (s.*c.add)(0);
        (s.*c.add)(-4);
        EXPECT_EQ(int32_t(s.victoryOption), 0) << c.what;
        EXPECT_EQ(s.*c.field, 0) << c.what;
        (s.*c.add)(500);
        (s.*c.add)(0);
        // The 0 added after 500 is ignored. It clears neither the threshold nor the bit.
        EXPECT_EQ(s.*c.field, 500) << c.what;
        EXPECT_EQ(s.victoryOption, c.bit) << c.what;
    }
}

TEST(Scenario, ListAndFlagOptions) {
    Scenario s;
    // False and empty lists are ignored and set no bit.
    s.AddDestructorOption(false);
    s.AddStructureVictoryOption({});
    s.AddResourceVictoryOption({});
    s.AddTagVictoryOption({});
    EXPECT_EQ(int32_t(s.victoryOption), 0);
    EXPECT_TRUE(s.thresholdStructureValue.empty());

    s.AddDestructorOption(true);
    s.AddPointsVictoryOption(500);
    s.AddStructureVictoryOption({{2, Constants::STRUCTURE_NAMES::HOUSE, 1}});
    s.AddResourceVictoryOption(list({{R::GOLD, 10}}));
    s.AddTagVictoryOption({Constants::PLANET_TAGS::MINING});
    EXPECT_TRUE(s.hasVictoryOption(V::DESTRUCTOR | V::SCORE | V::STRUCTURE | V::RESOURCE | V::TAG));
    // All the bits asked for must be set: SCORE is, POPULATION is not, so the pair fails.
    EXPECT_FALSE(s.hasVictoryOption(V::SCORE | V::POPULATION));
    EXPECT_TRUE(s.hasVictoryOption(V::SCORE));
    // An empty list does not replace the one stored earlier.
    s.AddStructureVictoryOption({});
    EXPECT_EQ(s.thresholdStructureValue.size(), 1u);
}
