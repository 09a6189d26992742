/*
 * Checks the tables of species, researches, resources and recipes, each filled by
 * DoSomethingWithTheData from rows written in the test. A read turns the text cells into structs,
 * and the lookup methods then answer from those. The tables differ in what a failed read leaves
 * behind and in how a lookup treats a missing key, so the tests pin down kept rows, emptied rows,
 * out_of_range and a fallback row. Some tests also install a FakeGame, because a read or a recipe
 * run can act on the running game.
 */
#include "foundation/Recipe.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/RecipesSO.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ResourceSO.h"

#include "FakeGame.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using C = Constants;
using R = Constants::RESOURCE_TYPES;

namespace {

// A complete species row in which only the name and the display id vary. LoadoutResources is
// present but empty, which reads as an empty list.
Row species(const char* name, const char* displayId) {
    return Row{{"Name", name},           {"Food", "2"},          {"FavResources", "1 WOOD+2 FOOD"},
               {"LoadoutResources", ""}, {"GroundTypePref", "FERTILE"}, {"Research_1", "ECOLOGY"},
               {"Research_2", "NONE"},   {"DisplayId", displayId}};
}

} // namespace

TEST(AnimalsTable, RowsAreStoredInSpeciesOrderAndListedByDisplayId) {
    AnimalsSO table;
    table.DoSomethingWithTheData({species("PIG", "3"), species("CRODODILE", "1"), species("CHICKEN", "2")});
    // ASSERT rather than EXPECT, because the indexing below needs three entries.
    ASSERT_EQ(table.listOfAnimalStruct.size(), 3u);
    EXPECT_EQ(table.listOfAnimalStruct[0].civType, C::CIV_TYPES::CRODODILE);
    EXPECT_EQ(table.listOfAnimalStruct[1].civType, C::CIV_TYPES::CHICKEN);
    EXPECT_EQ(table.listOfAnimalStruct[2].name, "PIG");
    EXPECT_EQ(table.getAnimalStruct(C::CIV_TYPES::CHICKEN).food, 2);
    EXPECT_EQ(table.getAnimalStruct(C::CIV_TYPES::CRODODILE).researchTypes[1], C::RESEARCH_TYPES::NONE);
    EXPECT_EQ(table.getAnimalStruct(C::CIV_TYPES::CRODODILE).prefResoures.size(), 2u);
    // NONE and a real species without a row fail in the same way.
    EXPECT_THROW(table.getAnimalStruct(C::CIV_TYPES::NONE), std::out_of_range);
    EXPECT_THROW(table.getAnimalStruct(C::CIV_TYPES::ELEPHANT), std::out_of_range);

    // In the first table species order and display order happen to agree. Here the display ids are
    // 3, 1 and 2 in sheet order, so the two orders can be told apart.
    AnimalsSO shuffled;
    shuffled.DoSomethingWithTheData({species("CRODODILE", "3"), species("CHICKEN", "1"), species("BEAR", "2")});
    const auto byDisplay = shuffled.getListOfAnimalStructByDisplayId();
    EXPECT_EQ(byDisplay[0].civType, C::CIV_TYPES::CHICKEN);
    EXPECT_EQ(byDisplay[1].civType, C::CIV_TYPES::BEAR);
    EXPECT_EQ(byDisplay[2].civType, C::CIV_TYPES::CRODODILE);
    EXPECT_EQ(shuffled.listOfAnimalStruct[0].civType, C::CIV_TYPES::CRODODILE) << "the table keeps its order";
    EXPECT_EQ(shuffled.getDisplayId(C::CIV_TYPES::BEAR), 2);
}

TEST(AnimalsTable, MissingMandatoryColumnKeepsThePreviousRows) {
    AnimalsSO table;
    table.DoSomethingWithTheData({species("PIG", "1")});
    Row broken = species("BEAR", "2");
    Row withoutFav;
    // Copies the BEAR row except for one cell, so that FavResources is the only thing wrong with
    // it.
    for (const auto& [column, text] : broken.cells())
        if (column != "FavResources") withoutFav.set(column, text);
    try {
        // The good row comes first on purpose: it has been read by the time row 2 fails, yet it
        // must not reach the table. The PIG row of the earlier read stays.
        table.DoSomethingWithTheData({species("CRODODILE", "1"), withoutFav});
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), "FavResources");
    }
    ASSERT_EQ(table.listOfAnimalStruct.size(), 1u);
    EXPECT_EQ(table.listOfAnimalStruct[0].civType, C::CIV_TYPES::PIG);
}

TEST(AnimalsTable, ReadingAgainReappliesTheSpeciesModifiersOfARunningGame) {
    AnimalsSO table;
    table.DoSomethingWithTheData({species("PIG", "1")});
    FakeGame game;
    // The first read took place before a game was installed. Only this one finds a running game,
    // so the counter ends at 1.
    table.DoSomethingWithTheData({species("PIG", "1")});
    EXPECT_EQ(game.updateProdLevelCalls, 1);
}

// Gives each research test a localise hook and removes it afterwards. The hook is shared by the
// whole process, so one left behind would change the texts of later tests.
class ResearchTable : public ::testing::Test {
protected:
    ResearchSO table;
    void SetUp() override {
        // Only description keys get the {0} placeholder. The key is added to the text so that a
        // test can see which one was asked for.
        ContentLinks::localise = [](std::string_view key) -> std::string {
            return key.starts_with("SEARCH_DESC_") ? "Gain {0}% " + std::string(key) : std::string(key);
        };
    }
    void TearDown() override { ContentLinks::localise = nullptr; }
};

TEST_F(ResearchTable, RowsLevelsAndDescriptions) {
    // Rows with the same name are the levels of one research: two RECYCLING rows give a maximum
    // level of 2, and a research without rows gives 0.
    table.DoSomethingWithTheData({
        {{"Name", "RECYCLING"}, {"Unlock", "1"}, {"ParamOne", "0.25"}},
        {{"Name", "RECYCLING"}, {"Unlock", "4"}, {"ParamOne", "0.5"}},
        {{"Name", "ASTRONOMY"}, {"ParamOne", "3.7"}, {"UnlockStructure", "RESEARCH_CENTER"}},
    });
    EXPECT_EQ(table.getMaxLevel(C::RESEARCH_TYPES::RECYCLING), 2);
    EXPECT_EQ(table.getMaxLevel(C::RESEARCH_TYPES::SPY), 0);
    // A lookup by type takes the first row of that research, so it sees Unlock 1 and ParamOne
    // 0.25, not the 4 and 0.5 of the second row.
    EXPECT_EQ(table.getResearchStruct(C::RESEARCH_TYPES::RECYCLING).ascentionUnlock, 1);
    EXPECT_EQ(table.getResearchStruct(C::RESEARCH_TYPES::RECYCLING).structureName, C::STRUCTURE_NAMES::NONE);
    EXPECT_EQ(table.getResearchStruct(C::RESEARCH_TYPES::ASTRONOMY).structureName, C::STRUCTURE_NAMES::RESEARCH_CENTER);
    EXPECT_FLOAT_EQ(table.getParamOne(C::RESEARCH_TYPES::RECYCLING, 2), 0.25f) << "the level is not used";
    EXPECT_THROW(table.getResearchStruct(C::RESEARCH_TYPES::SPY), std::out_of_range);

    // The fraction 0.25 is shown as a percentage, 25.
    EXPECT_EQ(table.getDescription(table.getResearchStruct(C::RESEARCH_TYPES::RECYCLING)),
              "Gain 25% SEARCH_DESC_RECYCLING");
    // 3.7 is not multiplied by 100; it is shown as it stands, cut to the whole number 3.
    EXPECT_EQ(table.getDescription(table.getResearchStruct(C::RESEARCH_TYPES::ASTRONOMY)),
              "Gain 3% SEARCH_DESC_ASTRONOMY");
    // -0.019 becomes -1.9 percent and is cut to -1, where rounding down would give -2.
    ResearchSO::ResearchStruct negative{C::RESEARCH_TYPES::CULTURE, 0, -0.019f, C::STRUCTURE_NAMES::NONE};
    EXPECT_EQ(table.getDescription(negative), "Gain -1% SEARCH_DESC_CULTURE") << "truncated toward zero";
}

TEST_F(ResearchTable, AFailedReadLeavesTheTableEmpty) {
    table.DoSomethingWithTheData({{{"Name", "SPY"}}});
    // The second row has no Name. Unlike the species table, this one keeps neither the rows of the
    // earlier read nor the good row before the failure.
    EXPECT_THROW(table.DoSomethingWithTheData({{{"Name", "SPY"}}, {{"Unlock", "1"}}}), ContentError);
    EXPECT_TRUE(table.listOfResearchStruct.empty());
}

TEST(ResourceTable, ScoresStatesAndEquivalents) {
    ResourceSO table;
    table.DoSomethingWithTheData({
        {{"Name", "WOOD"}, {"ScoreValue", "3"}, {"State", "SOLID"}},
        {{"Name", "STONE"}, {"ScoreValue", "4"}, {"State", "SOLID"}},
        {{"Name", "IRON"}, {"ScoreValue", "0"}, {"State", "LIQUID"}},
        {{"Name", "GOLD"}, {"ScoreValue", "-2"}, {"State", "METAGAME"}},
    });
    EXPECT_EQ(table.MaxScoreValue(), 4);
    EXPECT_EQ(table.getResourcesScoreValue(R::STONE), 4);
    EXPECT_EQ(table.getResourcesState(R::GOLD), C::RESOURCE_STATES::METAGAME);
    EXPECT_THROW(table.getResourcesScoreValue(R::DIAMOND), std::out_of_range);
    EXPECT_THROW(table.getResourcesState(R::NONE), std::out_of_range);

    // The quantity is multiplied by its own score, divided by the score of the other resource and
    // cut to a whole number: 10 * 3 / 4 = 7.5 gives 7.
    EXPECT_EQ(table.getQuantityEquivalent(Resource(R::WOOD, 10), Resource(R::STONE, 1)), 7);
    // IRON has a score of 0, which cannot be divided by, so the answer is 0.
    EXPECT_EQ(table.getQuantityEquivalent(Resource(R::WOOD, 10), Resource(R::IRON, 1)), 0);
    EXPECT_EQ(table.getQuantityEquivalent(Resource(R::GOLD, 10), Resource(R::WOOD, 1)), 0) << "negative gives 0";
    // 999999999 * 4 = 3999999996 no longer fits in 32 bits, so the product needs a wider type
    // before the division by 3. The result is not held to the 999999999 limit of
    // Resource::setQuantity.
    EXPECT_EQ(table.getQuantityEquivalent(Resource(R::STONE, 999999999), Resource(R::WOOD, 1)), 1333333332);

    ResourceSO negativeOnly;
    negativeOnly.DoSomethingWithTheData({{{"Name", "WOOD"}, {"ScoreValue", "-5"}, {"State", "SOLID"}}});
    // The maximum never goes below 0, so a table with the single score -5 reports 0.
    EXPECT_EQ(negativeOnly.MaxScoreValue(), 0);
    EXPECT_THROW(negativeOnly.DoSomethingWithTheData({{{"Name", "WOOD"}}}), ContentError) << "State is mandatory";
}

// Loads the same four rows before each test. STEEL is an output of two FOUNDRY recipes and
// REC_GLASS needs level 3, which gives the tests a duplicate product and a row to filter out by
// level.
class RecipeTable : public ::testing::Test {
protected:
    RecipesSO table;
    void SetUp() override {
        table.DoSomethingWithTheData({
            {{"Name", "REC_STEEL"}, {"StructureName", "FOUNDRY"}, {"InResources", "2 IRON+1 COAL"},
             {"OutResources", "1 STEEL"}, {"UnlockLevel", "1"}, {"isDefault", "True"}},
            {{"Name", "REC_PLASTIC"}, {"StructureName", "PRESS"}, {"OutResources", "1 PLASTIC"}, {"UnlockLevel", "1"}},
            {{"Name", "REC_EXPLOSIVE"}, {"StructureName", "FOUNDRY"}, {"InResources", "1 COAL"},
             {"OutResources", "3 STEEL+1 EXPLOSIVE"}, {"UnlockLevel", "1"}},
            {{"Name", "REC_GLASS"}, {"StructureName", "FOUNDRY"}, {"InResources", "2 SAND"},
             {"OutResources", "1 GLASS"}, {"UnlockLevel", "3"}},
        });
    }
};

TEST_F(RecipeTable, RecipesOfAStructureInSheetOrder) {
    const auto all = table.getListOfRecipesForStructure(C::STRUCTURE_NAMES::FOUNDRY);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].getName(), C::RECIPE_NAMES::REC_STEEL);
    EXPECT_TRUE(all[0].recipeStruct.isDefault);
    // The entries are pointers, so equal lists mean the very same records, not just equal amounts.
    EXPECT_EQ(all[0].getInResources(), table.listOfRecipeStruct[0].inResources) << "lists are shared";
    // Level 2 admits the two FOUNDRY recipes that unlock at level 1 and leaves out REC_GLASS.
    EXPECT_EQ(table.getListOfRecipesUnlockedForStructure(C::STRUCTURE_NAMES::FOUNDRY, 2).size(), 2u);
    EXPECT_TRUE(table.getListOfRecipesForStructure(C::STRUCTURE_NAMES::HOUSE).empty());

    using T = std::vector<R>;
    // Both unlocked recipes make STEEL, yet it is listed once. EXPLOSIVE, the second output of
    // REC_EXPLOSIVE, does not appear.
    EXPECT_EQ(table.getListOfResourceTypeProductForStructure(C::STRUCTURE_NAMES::FOUNDRY, 2), (T{R::STEEL}));
    EXPECT_EQ(table.getListOfResourceTypeProductForStructure(C::STRUCTURE_NAMES::FOUNDRY, 3), (T{R::STEEL, R::GLASS}));
    EXPECT_TRUE(table.getListOfResourceTypeProductForStructure(C::STRUCTURE_NAMES::FOUNDRY, 0).empty());
}

TEST_F(RecipeTable, ARecipeWithoutInputsProducesWithoutPayment) {
    // The stock of a new FakeGame is all zeros, so the run below can only succeed because nothing
    // has to be paid.
    FakeGame game;
    const auto press = table.getListOfRecipesForStructure(C::STRUCTURE_NAMES::PRESS);
    ASSERT_EQ(press.size(), 1u);
    EXPECT_TRUE(press[0].getInResources().empty());
    const auto out = press[0].getAndTransformeResource(2);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ((*out)[0]->quantity, 2);
}

TEST_F(RecipeTable, RowByNameFallsBackToRowZero) {
    EXPECT_EQ(table.getRecipStructFromName(C::RECIPE_NAMES::REC_GLASS).unlockLevel, 3);
    LogCapture capture;
    // REC_BOOK has no row. The lookup logs an error and returns the first row instead of throwing,
    // so a caller can notice the miss only by comparing the name.
    EXPECT_EQ(table.getRecipStructFromName(C::RECIPE_NAMES::REC_BOOK).name, C::RECIPE_NAMES::REC_STEEL);
    EXPECT_EQ(capture.texts(engine::LogLevel::Error), std::vector<std::string>{"Y a pas de recette REC_BOOK"});
}

TEST_F(RecipeTable, MandatoryColumns) {
    // The rows below lack OutResources and StructureName in turn. InResources may be left out, as
    // the REC_PLASTIC row of the fixture shows.
    RecipesSO t;
    EXPECT_THROW(t.DoSomethingWithTheData({{{"Name", "REC_STEEL"}, {"StructureName", "FOUNDRY"}}}), ContentError);
    EXPECT_THROW(t.DoSomethingWithTheData({{{"Name", "REC_STEEL"}, {"OutResources", "1 STEEL"}}}), ContentError);
}
