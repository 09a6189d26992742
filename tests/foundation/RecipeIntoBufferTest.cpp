// A recipe run into a buffer the caller reuses: the outputs go after what the buffer already holds, and a run that
// cannot pay leaves both the buffer and the stock as they were.
#include "foundation/Recipe.h"

#include "FakeGame.h"

#include <gtest/gtest.h>

namespace {

using R = Constants::RESOURCE_TYPES;

// One STEEL recipe that costs 2 IRON. The null entry between the two outputs is there to show that
// a run steps over it. Each call makes new records, so tests do not share them.
RecipesSO::RecipeStruct steel() {
    RecipesSO::RecipeStruct r;
    r.name = Constants::RECIPE_NAMES::REC_STEEL;
    r.inResources = {Resource::make(R::IRON, 2)};
    r.outResources = {Resource::make(R::STEEL, 1), nullptr, Resource::make(R::COAL, 4)};
    return r;
}

TEST(RecipeIntoBuffer, AppendsTheOutputsAfterWhatIsThere) {
    FakeGame game;
    game.of(R::IRON).quantity = 5;
    const Recipe recipe(steel());
    ResourceList buffer{Resource::make(R::WOOD, 9)};
    // The multiplier applies to the outputs alone: 5 - 2 = 3 IRON are left, while the outputs
    // become 1 * 3 STEEL and 4 * 3 = 12 COAL.
    ASSERT_TRUE(recipe.getAndTransformeResource(3, buffer));
    EXPECT_EQ(game.of(R::IRON).quantity, 3);
    ASSERT_EQ(buffer.size(), 3u) << "the empty output entry is skipped";
    EXPECT_EQ(buffer[0]->primaryType, R::WOOD);
    EXPECT_EQ(buffer[0]->quantity, 9);
    EXPECT_EQ(buffer[1]->primaryType, R::STEEL);
    EXPECT_EQ(buffer[1]->quantity, 3);
    EXPECT_EQ(buffer[2]->primaryType, R::COAL);
    EXPECT_EQ(buffer[2]->quantity, 12);
    EXPECT_NE(buffer[1], recipe.getOutResources()[0]) << "new records, not the row's";
}

TEST(RecipeIntoBuffer, ARunThatCannotPayLeavesBufferAndStockAlone) {
    FakeGame game;
    // One IRON less than the price.
    game.of(R::IRON).quantity = 1;
    const Recipe recipe(steel());
    ResourceList buffer{Resource::make(R::WOOD, 9)};
    EXPECT_FALSE(recipe.getAndTransformeResource(3, buffer));
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer[0]->quantity, 9);
    EXPECT_EQ(game.of(R::IRON).quantity, 1);
}

TEST(RecipeIntoBuffer, AgreesWithTheRunThatReturnsAList) {
    FakeGame game;
    // Enough for exactly two payments of 2 IRON, one for each form of the call. The third run at
    // the end finds an empty stock and returns nullopt.
    game.of(R::IRON).quantity = 4;
    const Recipe recipe(steel());
    ResourceList buffer;
    ASSERT_TRUE(recipe.getAndTransformeResource(2, buffer));
    const auto list = recipe.getAndTransformeResource(2);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        EXPECT_EQ((*list)[i]->primaryType, buffer[i]->primaryType);
        EXPECT_EQ((*list)[i]->quantity, buffer[i]->quantity);
    }
    EXPECT_EQ(game.of(R::IRON).quantity, 0);
    EXPECT_EQ(recipe.getAndTransformeResource(2), std::nullopt);
}

} // namespace

namespace {

// Output records may be rewritten for a later run once nobody holds them; held ones keep their values.
TEST(RecipeIntoBuffer, HeldOutputsKeepTheirValuesAcrossLaterRuns) {
    RecipesSO::RecipeStruct r = steel();
    // Without inputs the thirty runs need neither a stock nor a FakeGame.
    r.inResources.clear();
    const Recipe recipe(r);
    std::vector<ResourceList> held;
    for (int32_t multiplier = 1; multiplier <= 30; ++multiplier) {
        ResourceList out;
        ASSERT_TRUE(recipe.getAndTransformeResource(multiplier, out));
        // Keeps one list in three. The copy shares its records with out, so a later run that
        // rewrote a held record would show up in the check below. The records of the other runs
        // are released at the end of each pass, which mixes free and held ones.
        if (multiplier % 3 == 0) held.push_back(out);
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        // held[i] comes from run 3 * (i + 1): held[0] from multiplier 3 and held[9] from
        // multiplier 30.
        const int32_t multiplier = static_cast<int32_t>(3 * (i + 1));
        ASSERT_EQ(held[i].size(), 2u);
        EXPECT_EQ(held[i][0]->primaryType, R::STEEL);
        EXPECT_EQ(held[i][0]->quantity, multiplier);
        EXPECT_EQ(held[i][1]->primaryType, R::COAL);
        EXPECT_EQ(held[i][1]->quantity, 4 * multiplier);
    }
}

} // namespace
