/*
 * Checks how sheet rows turn into structure records, and how a database then indexes those records
 * by name and level. A table of resource scores has to be filled and linked before priced rows are
 * read, because a structure's score is worked out from it during the read. Tests feed literal rows
 * through DoSomethingWithTheData and compare the resulting lists, log lines or ContentError
 * details. The database tests go one step further: static pointers are aimed at the tables,
 * initStructuresData builds the index from them, and the pointers are cleared afterwards because
 * they outlive each test.
 */
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/ResourceSO.h"

#include "FakeGame.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using R = Constants::RESOURCE_TYPES;
using S = Constants::STRUCTURE_NAMES;

namespace {

// Score values: WOOD 3, STONE 5, every other type 1.
ResourceSO scoreTable() {
    // Walking the enum gives each listed type except NONE a row, so prices in any of these
    // resources can be scored. ScoreNeedsTheResourceTable shows what a missing row does: reading
    // the price raises a ContentError.
    std::vector<Row> rows;
    for (const auto& [name, type] : Constants::members<R>()) {
        if (type == R::NONE) continue;
        const char* score = type == R::WOOD ? "3" : type == R::STONE ? "5" : "1";
        rows.push_back(Row{{"Name", std::string(name)}, {"ScoreValue", score}, {"State", "SOLID"}});
    }
    ResourceSO table;
    table.DoSomethingWithTheData(rows);
    return table;
}

// Flattens the records into type and quantity pairs, so that comparisons look at values and their
// order and not at which record is pointed to. Entries are dereferenced unchecked, so the list
// must hold no null.
std::vector<std::pair<R, int32_t>> contents(const ResourceList& list) {
    std::vector<std::pair<R, int32_t>> out;
    for (const auto& r : list) out.emplace_back(r->primaryType, r->quantity);
    return out;
}

// Declaration order matters here: members are initialised from top to bottom, so the score table
// is filled before link is built from it, and link is destroyed first.
class StructureTable : public ::testing::Test {
protected:
    ResourceSO resources = scoreTable();
    ResourceTableLink link{resources};
    StructureSO table;
};

} // namespace

// The full price is a running sum over consecutive rows of one name, so level 2 costs 10 + 5 = 15
// WOOD and level 3 costs 3 + 4 = 7 STONE. The score cuts each resource's share to an integer
// before adding: 45 / 10 gives 4 and 35 / 10 gives 3, hence 7, where dividing the sum of 80 by 10
// would give 8.
TEST_F(StructureTable, LevelPricesAddUpConsecutiveRowsOfOneName) {
    table.DoSomethingWithTheData({
        {{"Name", "HOUSE"}, {"Level", "1"}, {"WOOD", "10"}},
        {{"Name", "HOUSE"}, {"Level", "2"}, {"WOOD", "5"}, {"STONE", "3"}},
        {{"Name", "HOUSE"}, {"Level", "3"}, {"STONE", "4"}},
    });
    ASSERT_EQ(table.listOfStuctures.size(), 3u);
    using P = std::vector<std::pair<R, int32_t>>;
    EXPECT_EQ(contents(table.listOfStuctures[0].listOfResourcesPrices), (P{{R::WOOD, 10}}));
    EXPECT_EQ(contents(table.listOfStuctures[1].listOfResourcesPrices), (P{{R::WOOD, 15}, {R::STONE, 3}}));
    EXPECT_EQ(contents(table.listOfStuctures[2].listOfResourcesPrices), (P{{R::WOOD, 15}, {R::STONE, 7}}));
    // Upgrade prices hold just the row's own cells. Level 3 has no WOOD cell, so WOOD is missing
    // from its upgrade price although it stays in its full price.
    EXPECT_EQ(contents(table.listOfStuctures[0].listOfResourcesUpgradePrices), (P{{R::WOOD, 10}}));
    EXPECT_EQ(contents(table.listOfStuctures[1].listOfResourcesUpgradePrices), (P{{R::WOOD, 5}, {R::STONE, 3}}));
    EXPECT_EQ(contents(table.listOfStuctures[2].listOfResourcesUpgradePrices), (P{{R::STONE, 4}}));
    // 15 x 3 / 10 + 7 x 5 / 10 = 4 + 3.
    EXPECT_EQ(table.listOfStuctures[2].scoreValue, 7);
    // Rows own separate records: the price of level 1 is not the running total.
    EXPECT_NE(table.listOfStuctures[0].listOfResourcesPrices[0], table.listOfStuctures[1].listOfResourcesPrices[0]);
}

// The sum depends on row order and not on the name alone. The FOUNDRY row ends the run of HOUSE
// rows, so the last HOUSE row begins again from nothing and costs 4 STONE, without the 15 WOOD and
// 3 STONE gathered before.
TEST_F(StructureTable, AnotherNameBetweenLevelsRestartsTheSum) {
    table.DoSomethingWithTheData({
        {{"Name", "HOUSE"}, {"Level", "1"}, {"WOOD", "10"}},
        {{"Name", "HOUSE"}, {"Level", "2"}, {"WOOD", "5"}, {"STONE", "3"}},
        {{"Name", "FOUNDRY"}, {"Level", "1"}, {"IRON", "2"}},
        {{"Name", "HOUSE"}, {"Level", "3"}, {"STONE", "4"}},
    });
    EXPECT_EQ(contents(table.listOfStuctures[3].listOfResourcesPrices), (std::vector<std::pair<R, int32_t>>{{R::STONE, 4}}));
    EXPECT_EQ(contents(table.listOfStuctures[2].listOfResourcesPrices), (std::vector<std::pair<R, int32_t>>{{R::IRON, 2}}));
}

TEST_F(StructureTable, ColumnsAndDefaults) {
    table.DoSomethingWithTheData({
        {{"Level", "1"}},
        {{"Name", "BASIC_MINE"}, {"Level", "2"}, {"Unlock", "3"}, {"MenuGroup", "EXTRACTION"}, {"digType", "LIQUID"},
         {"QtyProd", "4"}, {"CivCap", "1"}, {"EnergieProd", "2"}, {"Pollution", "5"}, {"ProdTime", "1.5"},
         {"Attack", "6"}, {"Rengen", "7"}, {"AscBonus", "0.5"}, {"Shield", "8"}, {"Worker", "2"}, {"Energie", "3"},
         {"SlotForbidden", "ROCK - ICE"}, {"AtmoMandatory", "TRUE"}, {"SafeOnVolcano", "true"},
         {"DestructionPrice", "9"}, {"WOOD", "0"}},
        {{"Name", "SHIP"}, {"Level", "1"}, {"ProdTime", "0.25"}, {"WOOD", "100"}, {"digType", "solid"}},
    });
    // This row has a Level cell and nothing else, so the checks below pin the defaults: an absent
    // name reads as HOUSE, an absent menu group as HABITATION, and absent lists stay empty.
    const auto& plain = table.listOfStuctures[0];
    EXPECT_EQ(plain.structureName, S::HOUSE);
    EXPECT_EQ(plain.type, Constants::STRUCTURE_TYPES::HABITATION);
    EXPECT_EQ(plain.digResourcesType, Constants::RESOURCE_STATES::NONE);
    EXPECT_TRUE(plain.listOfforbiddenGroundType.empty());
    EXPECT_TRUE(plain.listOfResourcesPrices.empty());

    const auto& mine = table.listOfStuctures[1];
    EXPECT_EQ(mine.structureName, S::BASIC_MINE);
    EXPECT_EQ(mine.unlock, 3);
    EXPECT_EQ(mine.type, Constants::STRUCTURE_TYPES::EXTRACTION);
    EXPECT_EQ(mine.digResourcesType, Constants::RESOURCE_STATES::LIQUID);
    // ProdTime is stored as ten times the cell, as an integer: 1.5 becomes 15.
    EXPECT_EQ(mine.prodTime, 15);
    // The value comes from the column spelled "Rengen", so that spelling has to stay in step with
    // the sheet.
    EXPECT_EQ(mine.regen, 7);
    EXPECT_FLOAT_EQ(mine.ascentionBonus, 0.5f);
    EXPECT_EQ(mine.energieNeeded, 3);
    // The blanks around the dash are not part of the names, and the order of the cell is kept.
    EXPECT_EQ(mine.listOfforbiddenGroundType,
              (std::vector<Constants::GROUND_TYPE>{Constants::GROUND_TYPE::ROCK, Constants::GROUND_TYPE::ICE}));
    // One cell is written TRUE and the other true; both spellings must count as set.
    EXPECT_TRUE(mine.atmosphereMandatory);
    EXPECT_TRUE(mine.safeOnVolcano);
    EXPECT_EQ(mine.destructionPrice, 9);
    // A price cell of 0 still makes an entry.
    EXPECT_EQ(contents(mine.listOfResourcesUpgradePrices), (std::vector<std::pair<R, int32_t>>{{R::WOOD, 0}}));

    const auto& ship = table.listOfStuctures[2];
    // 0.25 x 10 is 2.5, which is cut to 2 and not rounded up.
    EXPECT_EQ(ship.prodTime, 2);
    // By the usual sum 100 WOOD would score 100 x 3 / 10 = 30, yet the SHIP row must come out as
    // 0.
    EXPECT_EQ(ship.scoreValue, 0);
    EXPECT_EQ(ship.digResourcesType, Constants::RESOURCE_STATES::NONE) << "digType is exact";
}

// An unreadable price costs no more than its own entry: WOOD is logged and left out, and the STONE
// cell of the same row is still read. An unreadable Level is treated differently and stops the
// read, as the next test shows.
TEST_F(StructureTable, MalformedPriceCellIsLoggedAndSkipped) {
    LogCapture capture;
    table.DoSomethingWithTheData({{{"Name", "PRESS"}, {"Level", "2"}, {"WOOD", "lots"}, {"STONE", "4"}}});
    // The whole text is compared, trailing blank included.
    EXPECT_EQ(capture.texts(engine::LogLevel::Error), std::vector<std::string>{"PRESS 2 Pas au bon format ? WOOD "});
    EXPECT_EQ(contents(table.listOfStuctures[0].listOfResourcesPrices), (std::vector<std::pair<R, int32_t>>{{R::STONE, 4}}));
}

TEST_F(StructureTable, ErrorsStopTheReaderKeepingEarlierRows) {
    // A plain try block is used because the error's table, row and column are inspected. FAIL
    // covers the case where nothing is thrown, which would otherwise pass unnoticed.
    try {
        table.DoSomethingWithTheData({{{"Name", "HOUSE"}, {"Level", "1"}}, {{"Name", "HOUSE"}, {"Level", "two"}}});
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.table(), "StructureSO");
        // Rows are counted from 1, so the second row of the list reports 2.
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), "Level");
    }
    EXPECT_EQ(table.listOfStuctures.size(), 1u);
    // 1e9 x 10 is 1e10, far above 2147483647, and must raise an error instead of wrapping round.
    EXPECT_THROW(table.DoSomethingWithTheData({{{"ProdTime", "1e9"}}}), ContentError) << "ticks beyond 32 bits";
}

TEST_F(StructureTable, Lookups) {
    table.DoSomethingWithTheData({
        {{"Name", "HOUSE"}, {"Level", "1"}, {"Unlock", "0"}},
        {{"Name", "FOUNDRY"}, {"Level", "1"}, {"Unlock", "2"}},
        {{"Name", "FOUNDRY"}, {"Level", "2"}, {"Unlock", "2"}},
        {{"Name", "PRESS"}, {"Level", "1"}, {"Unlock", "3"}},
    });
    // FOUNDRY has two rows, and the lookup by name gives the first of them, level 1.
    EXPECT_EQ(table.getArtificialStructureStruct(S::FOUNDRY).level, 1);
    EXPECT_EQ(table.getArtificialStructureStruct(S::LASER).structureName, S::HOUSE) << "row 0 when none";
    // The unlock level is matched exactly and not as an upper limit: HOUSE with 0 is left out, and
    // the two FOUNDRY rows with 2 remain in sheet order.
    const auto unlocked = table.getListOfStructureUnlockedForLevel(2);
    ASSERT_EQ(unlocked.size(), 2u);
    EXPECT_EQ(unlocked[1].level, 2);
    EXPECT_TRUE(table.getListOfStructureUnlockedForLevel(9).empty());
    // Falling back to row 0 needs a row 0, so an empty table throws.
    EXPECT_THROW(StructureSO().getArtificialStructureStruct(S::HOUSE), std::out_of_range);
}

TEST(StructureSOStatics, AddResourceToTargetMergesCopies) {
    ResourceList target{Resource::make(R::WOOD, 2)};
    const Resource wood(R::WOOD, 3);
    const Resource sand(R::SAND, 1);
    // WOOD is already in the target, so its quantity grows to 2 + 3 = 5. SAND is not, so the next
    // call appends a new entry.
    StructureSO::AddResourceToTarget(wood, target);
    StructureSO::AddResourceToTarget(sand, target);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0]->quantity, 5);
    EXPECT_EQ(target[1]->quantity, 1);
    // The appended entry must be a separate record: sand is a local object that the list does not
    // own, and later changes to one must not show in the other.
    EXPECT_NE(target[1].get(), &sand);
    // The merge goes through the clamp.
    StructureSO::AddResourceToTarget(Resource(R::WOOD, 2000000000), target);
    // 5 + 2000000000 is above the cap, so the cap is what gets stored.
    EXPECT_EQ(target[0]->quantity, 999999999);
}

// Uses a plain TEST because the StructureTable fixture would link a score table before the first
// check, which needs none to be linked.
TEST(StructureSOStatics, ScoreNeedsTheResourceTable) {
    EXPECT_THROW(StructureSO::getScoreValue({Resource::make(R::WOOD, 1)}), std::logic_error);
    ResourceSO woodOnly;
    woodOnly.DoSomethingWithTheData({{{"Name", "WOOD"}, {"ScoreValue", "3"}, {"State", "SOLID"}}});
    // From here on a table is linked, but it has a row for WOOD alone. The error must therefore
    // name STONE as the column that cannot be scored.
    ResourceTableLink link(woodOnly);
    StructureSO table;
    try {
        table.DoSomethingWithTheData({{{"Name", "HOUSE"}, {"Level", "1"}, {"WOOD", "10"}, {"STONE", "5"}}});
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.column(), "STONE");
    }
}

// Wires a database to its own tables without going through Awake. Tests fill the tables first and
// call initStructuresData afterwards, since the index is built from the rows present at that
// moment.
class StructureDatabase : public ::testing::Test {
protected:
    ResourceSO resources = scoreTable();
    ResourceTableLink link{resources};
    StructureSO structures;
    NaturalStructureSO naturals;
    GoogleSheetDatabase db;

    void SetUp() override {
        GoogleSheetDatabase::structureSO = &structures;
        GoogleSheetDatabase::naturalstructureSO = &naturals;
    }
    void TearDown() override {
        // The tables are fixture members and die with the test, so the static pointers would
        // dangle if they were left set.
        GoogleSheetDatabase::structureSO = nullptr;
        GoogleSheetDatabase::naturalstructureSO = nullptr;
    }
};

TEST_F(StructureDatabase, LevelRowsByKeyWithTheHouseFallback) {
    structures.DoSomethingWithTheData({
        {{"Name", "HOUSE"}, {"Level", "1"}, {"CivCap", "3"}},
        {{"Name", "BASIC_FARM"}, {"Level", "1"}, {"MenuGroup", "FOOD"}},
        {{"Name", "BASIC_FARM"}, {"Level", "2"}, {"MenuGroup", "FOOD"}},
    });
    db.initStructuresData();
    // The key is the name, an underscore and the level.
    EXPECT_EQ(db.structuresDataBase.count("BASIC_FARM_2"), 1u);
    EXPECT_TRUE(db.structureExist(S::BASIC_FARM, 2));
    EXPECT_FALSE(db.structureExist(S::BASIC_FARM, 4));
    EXPECT_EQ(db.getStructure(S::BASIC_FARM, 2).level, 2);

    LogCapture capture;
    // BASIC_FARM has no level 4, so the HOUSE row is returned instead, recognisable by its CivCap
    // of 3. The miss is logged as Info, not as an error, so callers that must tell the two cases
    // apart need structureExist.
    const auto fallback = db.getStructure(S::BASIC_FARM, 4);
    EXPECT_EQ(fallback.structureName, S::HOUSE);
    EXPECT_EQ(fallback.humanCapacity, 3);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, "BASIC_FARM_4 n'existe pas dans la base ************************** ");

    EXPECT_EQ(db.getStructures(Constants::STRUCTURE_TYPES::FOOD).size(), 2u);
    // Equal addresses show that a stored list is handed out by reference, not built anew for each
    // call.
    EXPECT_EQ(&db.getStructures(Constants::STRUCTURE_TYPES::FOOD), &db.getStructures(Constants::STRUCTURE_TYPES::FOOD));
    // A type without rows throws; it does not give an empty list.
    EXPECT_THROW(db.getStructures(Constants::STRUCTURE_TYPES::WAR), std::out_of_range);
}

// Reading the table accepts the repeated HOUSE level 1, and the index build is what rejects it.
// Rows are indexed in order, so PRESS in row 2 is found afterwards while FOUNDRY in row 4 is not.
TEST_F(StructureDatabase, DuplicateLevelStopsTheBuild) {
    structures.DoSomethingWithTheData({
        {{"Name", "HOUSE"}, {"Level", "1"}},
        {{"Name", "PRESS"}, {"Level", "1"}},
        {{"Name", "HOUSE"}, {"Level", "1"}},
        {{"Name", "FOUNDRY"}, {"Level", "1"}},
    });
    try {
        db.initStructuresData();
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.row(), 3);
    }
    EXPECT_TRUE(db.structureExist(S::PRESS, 1));
    EXPECT_FALSE(db.structureExist(S::FOUNDRY, 1));
}

TEST_F(StructureDatabase, NaturalRows) {
    naturals.DoSomethingWithTheData({
        {{"Name", "NAT_FOREST"}, {"CanRegen", "True"}, {"Worker", "2"}, {"QteMin", "10"}, {"QteMax", "20"},
         {"ProdTime", "2.55"}, {"Levels", "10-50-100"}, {"FERTILE", "300"}, {"CLAYQUARRY", "5"}, {"DestructionPrice", "4"}},
        {{"Worker", "9"}},
        {{"Name", "NAT_WATER"}},
    });
    ASSERT_EQ(naturals.listOfStuctures.size(), 2u) << "a row without Name is dropped";
    db.initStructuresData();
    const auto forest = db.getNaturalStructure(S::NAT_FOREST);
    EXPECT_TRUE(forest.canRegen);
    EXPECT_EQ(forest.qteMax, 20);
    // 2.55 x 10 = 25.5 is cut to 25, even though the field is compared as a float.
    EXPECT_FLOAT_EQ(forest.prodTime, 25.0f);
    EXPECT_EQ(forest.levels, (std::vector<int32_t>{10, 50, 100}));
    // Ground percentages are indexed by ground type, FERTILE being 0 and CLAYQUARRY 13. Values
    // above 100 are kept as they are, and a type without a column, such as index 7, holds 0.
    EXPECT_EQ(forest.percentagePerGroundType[0], 300);
    EXPECT_EQ(forest.percentagePerGroundType[13], 5);
    EXPECT_EQ(forest.percentagePerGroundType[7], 0);
    EXPECT_TRUE(db.getNaturalStructure(S::NAT_WATER).levels.empty());

    LogCapture capture;
    EXPECT_THROW(db.getNaturalStructure(S::NAT_VOLCANO), std::out_of_range);
    EXPECT_EQ(capture.texts(engine::LogLevel::Error), std::vector<std::string>{"NAT_VOLCANO n'existe pas dans la base"});
}

TEST_F(StructureDatabase, EmptyTableHasNoHouseToFallBackTo) {
    db.initStructuresData();
    EXPECT_THROW(db.getStructure(S::HOUSE, 1), std::out_of_range);
}

// Awake takes over the tables set on the object, publishes them in the static pointers and builds
// the index, so no separate initStructuresData call is needed here. It returns false for a second
// object while the first one is registered.
TEST(StructureDatabaseInstance, FirstInstanceWinsAndTakesItsTables) {
    ResourceSO resources = scoreTable();
    ResourceTableLink link(resources);
    StructureSO structures;
    NaturalStructureSO naturals;
    structures.DoSomethingWithTheData({{{"Name", "HOUSE"}, {"Level", "1"}}});
    {
        GoogleSheetDatabase first;
        first._structureSO = &structures;
        first._NaturalstructureSO = &naturals;
        EXPECT_TRUE(first.Awake());
        EXPECT_EQ(GoogleSheetDatabase::instance, &first);
        EXPECT_EQ(GoogleSheetDatabase::structureSO, &structures);
        EXPECT_TRUE(first.structureExist(S::HOUSE, 1));
        GoogleSheetDatabase second;
        EXPECT_FALSE(second.Awake());
        EXPECT_EQ(GoogleSheetDatabase::instance, &first);
    }
    // Leaving the block destroys second and then first, after which no instance may remain
    // registered. The table pointers are not covered by this, so the test clears them itself
    // before its local tables go away.
    EXPECT_EQ(GoogleSheetDatabase::instance, nullptr);
    GoogleSheetDatabase::structureSO = nullptr;
    GoogleSheetDatabase::naturalstructureSO = nullptr;
}
