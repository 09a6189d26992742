/*
 * Checks the readers and lookups of the world tables: scenarios, planet types, tags, loot, tasks,
 * biomes, faction actions and tuning constants. Each test hands literal rows to a reader and then
 * queries the table through its lookups. The tables differ in what a missing record gives, which
 * may be the first row, null, an empty optional or an exception, and in what a failed read leaves
 * behind, so the tests pin these cases one by one. Where a result is random, the generator is
 * seeded first.
 */
#include "foundation/content/BiomeSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/FactionActionSO.h"
#include "foundation/content/LootTableSO.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "foundation/content/ScenarioSO.h"
#include "foundation/content/TagsSO.h"
#include "foundation/content/TaskAdminsSO.h"

#include "FakeGame.h"

#include "engine/Debug.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using C = Constants;
using R = Constants::RESOURCE_TYPES;
using V = Constants::VICTORY_OPTION;

namespace {

// The mandatory columns of a scenario row, with extra cells on top.
Row scenario(const char* name, std::initializer_list<Row::Cells::value_type> extra = {}) {
    // Holds the cells a scenario row needs in order to be read, so a test spells out just what it
    // is about. Cells in extra replace these values, as when CLASSIC turns Type from MISSION into
    // MODE.
    Row row{{"Name", name}, {"Structure", "NONE"}, {"Pack", "FREE"}, {"Type", "MISSION"}, {"Loadout", ""},
            {"Difficulty", "EASY"}};
    for (const auto& [column, text] : extra) row.set(column, text);
    return row;
}

} // namespace

TEST(ScenarioTable, ColumnsSetThresholdsAndBits) {
    ScenarioSO table;
    table.DoSomethingWithTheData({
        scenario("MISSION_POPULATION", {{"Score", "0"}, {"Population", "50"}, {"Cycle", "0"}}),
        scenario("CLASSIC", {{"Type", "MODE"}, {"Destructor", "True"}, {"Domination", "5"}, {"Colonizer", "3"},
                             {"Pinatosaure", "2"}, {"Ally", "1"}, {"Structure", "2 HOUSE 1+1 FOUNDRY 2"},
                             {"Tag", "MINING+WINDY"}, {"NBResearch", "4"}, {"Resource", "10 GOLD"},
                             {"Pack", "SCIENCE"}, {"RankTurnBase", "100"}, {"Cycle", "300"}, {"PlayerFaction", "PIG"},
                             {"NbPlanets", "8"}, {"NbIA", "2"}, {"CivilisationLevel", "1"}, {"Loadout", "5 WOOD"},
                             {"Difficulty", "HARD"}, {"PlanetMatriceData", "HOTH"}, {"PlanetSunDistance", "1.5"},
                             {"PlanetsDistanceBase", "0.75"}, {"SunType", "GIANT_BLUE"}}),
        scenario("TUTORIAL", {{"Type", "MODE"}}),
    });
    const auto population = table.getScenario(C::SCENARIO_NAME::MISSION_POPULATION);
    // Of the three threshold cells in this row, Population alone sets a bit: Score and Cycle are
    // 0, and a zero counts as no goal. The Structure cell NONE adds no bit either.
    EXPECT_EQ(population->victoryOption, V::POPULATION);
    EXPECT_EQ(population->thresholdPopulation, 50);
    EXPECT_EQ(population->cycle, 0);
    // Columns that the row does not have read as NONE.
    EXPECT_EQ(population->startCivType, C::CIV_TYPES::NONE);
    EXPECT_EQ(population->startingPlanetMatriceType, C::PLANET_MATRICE_TYPE::NONE);
    EXPECT_FALSE(population->modeType);
    EXPECT_FALSE(population->isTutorial);

    const auto classic = table.getScenario(C::SCENARIO_NAME::CLASSIC);
    // The comparison is exact, so it also shows which cells add no bit: RankTurnBase 100 and Cycle
    // 300 are stored as values without becoming victory options.
    EXPECT_EQ(classic->victoryOption, V::DESTRUCTOR | V::DOMINATION | V::COLONIZER | V::PINATOSAURUS | V::ALLY |
                                          V::STRUCTURE | V::TAG | V::NB_RESEARCH | V::RESOURCE);
    // The cell "2 HOUSE 1+1 FOUNDRY 2" is split at the plus sign into two conditions; Tag uses the
    // same separator.
    EXPECT_EQ(classic->thresholdStructureValue.size(), 2u);
    EXPECT_EQ(classic->thresholdTag, (std::vector<C::PLANET_TAGS>{C::PLANET_TAGS::MINING, C::PLANET_TAGS::WINDY}));
    EXPECT_EQ(classic->thresholdResources[0]->quantity, 10);
    EXPECT_EQ(classic->packId, C::PACKID::SCIENCE);
    EXPECT_EQ(classic->rankTurnBase, 100);
    EXPECT_TRUE(classic->modeType);
    EXPECT_EQ(classic->startCivType, C::CIV_TYPES::PIG);
    EXPECT_EQ(classic->startingNbPlanet, 8);
    EXPECT_EQ(classic->startingFactionIANumber, 2);
    EXPECT_EQ(classic->startingDifficulty, C::DIFFICULTY::HARD);
    EXPECT_EQ(classic->startingPlanetMatriceType, C::PLANET_MATRICE_TYPE::HOTH);
    EXPECT_FLOAT_EQ(classic->startingPlanetsDistanceBase, 0.75f);
    EXPECT_EQ(classic->startingSunType, C::SUN_TYPES::GIANT_BLUE);
    EXPECT_EQ(classic->startingResourcesList.size(), 1u);
    // This row differs from the helper's defaults just in its name and Type, and CLASSIC has the
    // same Type, so the tutorial flag needs no column of its own.
    EXPECT_TRUE(table.getScenario(C::SCENARIO_NAME::TUTORIAL)->isTutorial);
}

TEST(ScenarioTable, ListsAndLookupsShareTheRecords) {
    ScenarioSO table;
    table.DoSomethingWithTheData({scenario("RAPID", {{"Type", "MODE"}}), scenario("MISSION_GOD", {{"Pack", "WAR"}}),
                                  scenario("CLASSIC", {{"Type", "MODE"}}), scenario("MISSION_HUNT", {{"Pack", "WAR"}})});
    // The overload taking a bool picks modes or missions, and the one taking a pack picks by pack.
    // Matches keep the row order, so RAPID comes before CLASSIC.
    const auto modes = table.getListOfScenario(true);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0]->name, C::SCENARIO_NAME::RAPID);
    EXPECT_EQ(modes[1]->name, C::SCENARIO_NAME::CLASSIC);
    EXPECT_EQ(table.getListOfScenario(false).size(), 2u);
    EXPECT_EQ(table.getListOfScenario(C::PACKID::WAR).size(), 2u);
    EXPECT_TRUE(table.getListOfScenario(C::PACKID::SCIENCE).empty());
    // CUSTOM has no row, and the lookup quietly gives the first record, here RAPID. Callers cannot
    // tell this from a hit without checking the name.
    EXPECT_EQ(table.getScenario(C::SCENARIO_NAME::CUSTOM), table.listOfScenarioStruct[0]) << "first record";
    // Writes to a looked-up record are seen by every later lookup.
    table.getScenario(C::SCENARIO_NAME::CLASSIC)->startingNbPlanet = 12;
    EXPECT_EQ(table.getScenario(C::SCENARIO_NAME::CLASSIC)->startingNbPlanet, 12);
    // With no rows there is no first record to give, so the result is null and must be checked
    // before use.
    EXPECT_EQ(ScenarioSO().getScenario(C::SCENARIO_NAME::RAPID), nullptr);
}

// Rows without a SunType cell get a random sun while being read. It is stored in the record, so
// repeated lookups agree.
TEST(ScenarioTable, SunIsDrawnOnceWhenTheRowIsRead) {
    engine::Random::InitState(7);
    ScenarioSO table;
    std::vector<Row> rows(40, scenario("RAPID"));
    table.DoSomethingWithTheData(rows);
    std::set<C::SUN_TYPES> suns;
    for (const auto& s : table.listOfScenarioStruct) {
        EXPECT_GE(int32_t(s->startingSunType), 0);
        // The draw has to stay within the four enum values 0 to 3.
        EXPECT_LE(int32_t(s->startingSunType), 3);
        suns.insert(s->startingSunType);
    }
    // With 40 identical rows, more than one sun shows that each row makes its own draw and not one
    // draw per table.
    EXPECT_GT(suns.size(), 1u);
    const auto sun = table.getScenario(C::SCENARIO_NAME::RAPID)->startingSunType;
    EXPECT_EQ(table.getScenario(C::SCENARIO_NAME::RAPID)->startingSunType, sun);
}

TEST(ScenarioTable, MandatoryColumnsAndCustomLoadouts) {
    ScenarioSO table;
    // Built by hand because the helper would supply the Structure cell. A cell that says NONE is
    // accepted, but an absent one is an error.
    Row noStructure{{"Name", "RAPID"}, {"Pack", "FREE"}, {"Type", "MODE"}, {"Loadout", ""}, {"Difficulty", "EASY"}};
    try {
        table.DoSomethingWithTheData({scenario("CLASSIC"), noStructure});
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.column(), "Structure");
        EXPECT_EQ(e.row(), 2);
    }
    EXPECT_EQ(table.listOfScenarioStruct.size(), 1u) << "rows before the error stay";

    // Custom loadouts come from a separate reader whose name column is written in lower case, and
    // whose resources are joined by a plus sign.
    table.loadCustomLoadout({{{"name", "LOADOUT_BUILDER"}, {"listOfResources", "50 WOOD+20 STONE"}}});
    ASSERT_EQ(table.customLoadout.size(), 1u);
    EXPECT_EQ(table.customLoadout[0].name, "LOADOUT_BUILDER");
    EXPECT_EQ(table.customLoadout[0].listOfResources.size(), 2u);
}

// Sets up two planet types whose temperature ranges, 250 to 300 and 280 to 350, overlap between
// 280 and 300. Tests pick a temperature inside or outside the overlap to decide whether the
// weights matter.
class PlanetTypes : public ::testing::Test {
protected:
    PlanetMatriceSO table;
    static Row type(const char* name, const char* min, const char* max, const char* weight, const char* preset,
                    const char* mini, const char* forbidden = "False") {
        // Fills the columns that the tests do not vary. SWAMP is the one ground type given a
        // percentage, so the others can be checked for 0.
        return Row{{"Name", name},         {"Weight", weight},       {"minTemperature", min},
                   {"maxTemperature", max}, {"GraphicalPreset", preset}, {"MiniPlanetGraph", mini},
                   {"RES1", "WOOD"},        {"RES2", "STONE"},        {"RES3", "IRON"},
                   {"RES4", "WATER"},       {"FirstPlanetForbidden", forbidden}, {"SWAMP", "40"}};
    }
    void SetUp() override {
        table.DoSomethingWithTheData({
            type("temperate", "250", "300", "1", "TEMPERATE", "TEMPERATE"),
            type("tropical", "280", "350", "3", "HOT", "TROPICAL", "True"),
        });
    }
};

TEST_F(PlanetTypes, DrawByTemperatureFollowsTheWeights) {
    engine::Random::InitState(1234);
    int tropical = 0;
    const int draws = 4000;
    // At 290 both types fit, so tropical, with weight 3 against 1, should come up in 3 / 4 of the
    // draws.
    for (int i = 0; i < draws; ++i) tropical += table.getPlanetMatriceStruct(290.0f, false)->name == "tropical";
    EXPECT_NEAR(double(tropical) / draws, 0.75, 0.03);
    for (int i = 0; i < 50; ++i) {
        // 260 lies below tropical's minimum, so temperate is the sole candidate and the weights
        // play no part.
        EXPECT_EQ(table.getPlanetMatriceStruct(260.0f, false)->name, "temperate");
        EXPECT_EQ(table.getPlanetMatriceStruct(290.0f, true)->name, "temperate") << "forbidden for the first planet";
    }
    EXPECT_EQ(table.getPlanetMatriceStruct(350.0f, false)->name, "tropical") << "both ends are inside";
    LogCapture capture;
    // No range reaches 400. The result is an empty optional with one logged error, and no type is
    // put in its place.
    EXPECT_EQ(table.getPlanetMatriceStruct(400.0f, false), std::nullopt);
    EXPECT_EQ(capture.texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(PlanetTypes, LookupsByLookAndType) {
    EXPECT_EQ(table.getPlanetMatriceStruct(C::PLANET_GRAPHICAL_PRESET::HOT).name, "tropical");
    // Neither COLD nor HOTH has a row here, and both lookups give the first row. These overloads
    // return a record and not an optional, so a miss does not show in the type.
    EXPECT_EQ(table.getPlanetMatriceStruct(C::PLANET_GRAPHICAL_PRESET::COLD).name, "temperate");
    EXPECT_EQ(table.getPlanetMatriceStruct(C::PLANET_MATRICE_TYPE::TROPICAL).name, "tropical");
    EXPECT_EQ(table.getPlanetMatriceStruct(C::PLANET_MATRICE_TYPE::HOTH).name, "temperate");
    const auto row = table.getPlanetMatriceStruct(C::PLANET_MATRICE_TYPE::TEMPERATE);
    // The percentages are indexed by the ground type's enum value.
    EXPECT_EQ(row.percentPerGroundType[static_cast<size_t>(C::GROUND_TYPE::SWAMP)], 40);
    EXPECT_EQ(row.percentPerGroundType[0], 0);
    // RES1 to RES4 fill indexes 0 to 3, so WATER from RES4 is at 3.
    EXPECT_EQ(row.mainResourcesType[3], R::WATER);
}

TEST_F(PlanetTypes, RowWithoutNameIsSkippedWithALogLine) {
    LogCapture capture;
    table.DoSomethingWithTheData({{{"Weight", "3"}}, type("cold", "0", "100", "1", "COLD", "COLD")});
    // The count is 1 and not 3: reading again replaces the two rows from SetUp, and the nameless
    // row adds nothing.
    EXPECT_EQ(table.listOfPLanetMatriceStruct.size(), 1u);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Eeeeeh un soucis ici "});
    // A missing name skips the row, but a row with a name that lacks other required cells stops
    // the read.
    EXPECT_THROW(table.DoSomethingWithTheData({{{"Name", "x"}, {"GraphicalPreset", "COLD"}}}), ContentError);
}

TEST(TagsTable, RowsAndLookups) {
    TagsSO table;
    table.DoSomethingWithTheData({{{"Name", "MINING"}, {"StructureCondition", "2 BASIC_MINE 1"}, {"ScoreBonus", "30"}},
                                  {{"Name", "DEAD"}, {"StructureCondition", "NONE"}}});
    const auto mining = table.getTag(C::PLANET_TAGS::MINING);
    EXPECT_EQ(mining.name, "MINING");
    EXPECT_EQ(mining.score, 30);
    ASSERT_EQ(mining.thresholdStructureValue.size(), 1u);
    EXPECT_EQ(mining.thresholdStructureValue[0].number, 2);
    // A condition of NONE gives an empty list, not an entry for a structure called NONE.
    EXPECT_TRUE(table.getTag(C::PLANET_TAGS::DEAD).thresholdStructureValue.empty());

    LogCapture capture;
    // There is no first-row fallback for tags: an unknown one is logged and then thrown.
    EXPECT_THROW(table.getTag(C::PLANET_TAGS::WINDY), std::out_of_range);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Le tage WINDY est inconnu"});

    // TOXIC has no StructureCondition cell. After the error the table holds neither the MINING row
    // read just before nor the tags of the first read, unlike the scenario table, which keeps the
    // rows before the error.
    EXPECT_THROW(table.DoSomethingWithTheData({{{"Name", "MINING"}, {"StructureCondition", "1 HOUSE 1"}}, {{"Name", "TOXIC"}}}),
                 ContentError);
    EXPECT_TRUE(table.listOfTags.empty()) << "a failed read leaves the tag table empty";
}

class LootTables : public ::testing::Test {
protected:
    LootTableSO table;
    FakeGame game;
    void read(std::vector<Row> rows) { table.DoSomethingWithTheData(rows); }
};

// A row with a name opens a new loot table, and rows without one add to the table opened last.
// Three rows therefore make two tables, the first with two resources.
TEST_F(LootTables, ReadingOpensATableAtEachName) {
    read({{{"Name", "ICE_ASTEROID"}, {"Resource", "ICE"}, {"Min", "1"}, {"Max", "3"}, {"Proba", "50"}},
          {{"Resource", "WATER"}, {"Min", "2"}, {"Max", "2"}, {"Proba", "100"}},
          {{"Name", "MINERAL_ASTEROID"}, {"Resource", "STONE"}, {"Proba", "12.5"}}});
    ASSERT_EQ(table.listOfLootTableStruct.size(), 2u);
    EXPECT_EQ(table.listOfLootTableStruct[0].listOfLootResource.size(), 2u);
    EXPECT_EQ(table.listOfLootTableStruct[1].name, C::LOOT_TABLE_TYPES::MINERAL_ASTEROID);
    EXPECT_FLOAT_EQ(table.listOfLootTableStruct[1].listOfLootResource[0].resourceProbability, 12.5f);
    // A loot table that was not in the rows throws; it does not give empty loot.
    EXPECT_THROW(table.getLoot(C::LOOT_TABLE_TYPES::METAL_ASTEROID), std::out_of_range);

    try {
        // A nameless first row has no open table to join, so the error names row 1 and the Name
        // column.
        read({{{"Resource", "ICE"}}});
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.column(), "Name");
    }
}

TEST_F(LootTables, DropChanceAddsTheAstronomyParameter) {
    read({{{"Name", "ICE_ASTEROID"}, {"Resource", "ICE"}, {"Min", "2"}, {"Max", "2"}, {"Proba", "100"}},
          {{"Resource", "IRON"}, {"Min", "1"}, {"Max", "4"}, {"Proba", "0"}},
          {{"Name", "MINERAL_ASTEROID"}, {"Resource", "STONE"}, {"Min", "5"}, {"Max", "9"}, {"Proba", "95"}}});
    engine::Random::InitState(99);
    // ASTRONOMY has no value yet, so the chances are the plain cells: ICE at 100 drops in every
    // round and IRON at 0 in none. Min and Max are both 2, which fixes the quantity.
    for (int i = 0; i < 200; ++i) {
        const auto loot = table.getLoot(C::LOOT_TABLE_TYPES::ICE_ASTEROID);
        ASSERT_EQ(loot.size(), 1u);
        EXPECT_EQ(loot[0]->primaryType, R::ICE);
        EXPECT_EQ(loot[0]->quantity, 2);
    }
    // 95 + 10 = 105 is over 100, so STONE must now drop each time, which 95 alone would not ensure
    // over 200 rounds.
    game.researchParams[C::RESEARCH_TYPES::ASTRONOMY] = 10.0f;
    for (int i = 0; i < 200; ++i) {
        const auto loot = table.getLoot(C::LOOT_TABLE_TYPES::MINERAL_ASTEROID);
        ASSERT_EQ(loot.size(), 1u);
        EXPECT_GE(loot[0]->quantity, 5);
        EXPECT_LE(loot[0]->quantity, 9);
    }
    LogCapture capture;
    table.getLoot(C::LOOT_TABLE_TYPES::ICE_ASTEROID);
    // IRON now has a chance of 0 + 10 and may drop too, so the check looks for the ICE line and
    // does not count the lines.
    EXPECT_TRUE(capture.contains("Loot 2 ICE"));
}

TEST(TaskTable, ResourceListsAreJoinedByDashes) {
    TaskAdminsSO table;
    table.DoSomethingWithTheData({{{"Type", "SHIPPING"}, {"TaskResources", "10 WOOD-5 STONE"}, {"CoefMax", "3"},
                                   {"RewardResources", "2 GOLD"}, {"LootType", "True"}, {"Time", "TRUE"},
                                   {"Lock", "2"}, {"BonusTime", "30"}, {"Text", "TASK_SHIPPING_1"},
                                   {"Structure", "NONE"}}});
    const auto& t = table.listOfTaskAdminsStruct.at(0);
    EXPECT_EQ(t.taskType, C::TASK_TYPES::SHIPPING);
    // The dash splits the list here, whereas scenario loadouts use a plus sign.
    EXPECT_EQ(t.taskResources.size(), 2u);
    EXPECT_EQ(t.rewardResources[0]->primaryType, R::GOLD);
    // The cells are written True and TRUE, and both must count as set.
    EXPECT_TRUE(t.lootType && t.timed);
    EXPECT_EQ(t.ascentionLock, 2);
    EXPECT_EQ(t.text, "TASK_SHIPPING_1");
    EXPECT_EQ(t.structureUnlock, C::STRUCTURE_NAMES::NONE);
    EXPECT_THROW(table.DoSomethingWithTheData({{{"Type", "GIFT"}, {"TaskResources", ""}, {"RewardResources", ""}}}),
                 ContentError);
}

TEST(BiomeTable, AuthoredRows) {
    BiomeSO table;
    table.loadRows({{{"groundType", "SWAMP"}, {"prefResources", "WATER - CLAY"}, {"qtyResources", "40-10"},
                     {"color", "#336633"}, {"regenValue", "2"}},
                    {{"groundType", "ROCK"}}});
    const auto swamp = table.getBiomeStruct(C::GROUND_TYPE::SWAMP);
    // The two lists run in parallel: WATER has quantity 40 and CLAY 10. A cell with one resource
    // and no quantity is therefore refused further down.
    EXPECT_EQ(swamp.prefResources, (std::vector<R>{R::WATER, R::CLAY}));
    EXPECT_EQ(swamp.qtyResources, (std::vector<int32_t>{40, 10}));
    EXPECT_EQ(swamp.regenValue, 2);
    // The green part is 0x66 = 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(swamp.color.g, 0.4f, 0.01f);
    EXPECT_EQ(table.getBiomeStruct(C::GROUND_TYPE::ICE).groundType, C::GROUND_TYPE::SWAMP) << "row 0 when none";
    EXPECT_THROW(table.loadRows({{{"groundType", "ICE"}, {"prefResources", "ICE"}}}), ContentError)
        << "one quantity per resource";
    EXPECT_THROW(table.loadRows({{{"groundType", "ICE"}, {"color", "blue"}}}), ContentError);
}

// The rows are made by walking the enum, which gives the order the reader insists on. Cost and
// type derive from the enum value, so each record can be told apart.
TEST(FactionActionTable, AuthoredRowsInActionOrder) {
    FactionActionSO table;
    std::vector<Row> rows;
    for (const auto& [name, action] : C::members<C::FACTION_ACTIONS>())
        rows.push_back(Row{{"name", std::string(name)},
                           {"action_type", int32_t(action) % 2 ? "TECHNOLOGIC" : "MILITARY"},
                           {"cost", std::to_string(10 * int32_t(action))},
                           {"nonConsummable", action == C::FACTION_ACTIONS::COLONIZE ? "True" : "False"}});
    table.loadRows(rows);
    const auto& colonize = table.getFactionAction(C::FACTION_ACTIONS::COLONIZE);
    // COLONIZE has the value 14, hence 10 x 14 = 140.
    EXPECT_EQ(colonize.cost, 140);
    EXPECT_TRUE(colonize.nonConsummable);
    EXPECT_EQ(table.getFactionAction(C::FACTION_ACTIONS::MISSILE).action_type, C::FACTION_ACTIONS_TYPES::MILITARY);
    // 15 has no row, and the lookup throws instead of falling back to another action.
    EXPECT_THROW(table.getFactionAction(static_cast<C::FACTION_ACTIONS>(15)), std::out_of_range);

    // Swapping the first two rows leaves their content valid, so the order alone causes the error.
    std::swap(rows[0], rows[1]);
    EXPECT_THROW(table.loadRows(rows), ContentError) << "out of order";
    EXPECT_THROW(table.loadRows({{{"name", "ADD_MILITARY_PER_CYCLE"}, {"action_type", "MILITARY"}, {"cost", "40000"}}}),
                 ContentError);
    EXPECT_THROW(table.loadRows({{{"name", "FLY"}, {"action_type", "MILITARY"}}}), ContentError);
    const auto made = FactionActionSO::createFaction(C::FACTION_ACTIONS::SHIELD, C::FACTION_ACTIONS_TYPES::TECHNOLOGIC, 7);
    EXPECT_FALSE(made.nonConsummable);
    EXPECT_EQ(made.cost, 7);
}

// Each row sets the field it names and leaves the others as they were, so REGEN_PER_LEVEL keeps
// the 4 set by hand.
TEST(TuningConstants, WorksheetRowsSetOnlyTheirFields) {
    ConstantsSO constants;
    constants.REGEN_PER_LEVEL = 4;
    constants.DoSomethingWithTheData({{{"Name", "PLANET_DEFAULT_TIME_PERIOD"}, {"Value", "30"}}});
    EXPECT_EQ(constants.PLANET_DEFAULT_TIME_PERIOD, 30);
    EXPECT_EQ(constants.REGEN_PER_LEVEL, 4);

    // Names match by exact case, so planet_range sets nothing, and a row without a name is passed
    // over. PLANET_RANGE therefore ends at 2.5 and not at 9.
    constants.DoSomethingWithTheData({
        {{"Name", "planet_range"}, {"Value", "9"}},
        {{"Value", "9"}},
        {{"Name", "PLANET_RANGE"}, {"Value", "2.5"}},
        {{"Name", "REGEN_PER_LEVEL"}},
        {{"Name", "TRAVEL_COST_BASE"}, {"Value", "50"}},
        {{"Name", "DEFAULT_MESSAGE_DURATION"}, {"Value", "1,500.25"}},
    });
    EXPECT_FLOAT_EQ(constants.PLANET_RANGE, 2.5f);
    EXPECT_EQ(constants.REGEN_PER_LEVEL, 0) << "a row without Value stores 0";
    EXPECT_EQ(constants.TRAVEL_COST_BASE, 0) << "the worksheet does not set the travel costs";
    EXPECT_FLOAT_EQ(constants.DEFAULT_MESSAGE_DURATION, 1500.25f);

    // Travel costs are taken by this second reader, although the same kind of row was ignored when
    // it came from the worksheet.
    constants.loadAssetValues({{{"Name", "TRAVEL_COST_BASE"}, {"Value", "50"}}, {{"Name", "TRAVEL_COST_PER_CIV"}, {"Value", "5"}}});
    EXPECT_EQ(constants.TRAVEL_COST_BASE, 50);
    EXPECT_EQ(constants.TRAVEL_COST_PER_CIV, 5);
}

// Rows are applied one by one. Row 3 fails because 3.5 does not fit a whole-number field, so the
// values of rows 1 and 2 stay and row 4 is not reached, leaving PLANET_DEFAULT_TIME_PERIOD at 0.
TEST(TuningConstants, UnreadableValueStopsTheReaderKeepingEarlierFields) {
    ConstantsSO constants;
    try {
        constants.DoSomethingWithTheData({{{"Name", "CIV_ASCENTION_PRICE"}, {"Value", "12"}},
                                          {{"Name", "PLANET_RANGE"}, {"Value", "2,5"}},
                                          {{"Name", "REGEN_PER_LEVEL"}, {"Value", "3.5"}},
                                          {{"Name", "PLANET_DEFAULT_TIME_PERIOD"}, {"Value", "20"}}});
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.table(), "ConstantsSO");
        EXPECT_EQ(e.row(), 3);
        EXPECT_EQ(e.column(), "Value");
    }
    EXPECT_EQ(constants.CIV_ASCENTION_PRICE, 12);
    EXPECT_FLOAT_EQ(constants.PLANET_RANGE, 25.0f) << "\",\" is a group separator, never a decimal point";
    EXPECT_EQ(constants.PLANET_DEFAULT_TIME_PERIOD, 0);
    // This reader accepts the exact text TRUE and takes true as false, which is stricter than the
    // flags of the structure table.
    EXPECT_TRUE(ConstantsSO::getBoolValue("B", Row{{"B", "TRUE"}}));
    EXPECT_FALSE(ConstantsSO::getBoolValue("B", Row{{"B", "true"}}));
}
