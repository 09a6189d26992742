/*
 * Checks two readers that turn raw text into content, both without an application or fixture. The
 * weight table is read entirely in the constructor of ResourcesRepartitionDataBase, which logs a
 * faulty line and goes on, so the tests that examine its messages create the log capture first.
 * JsonRows instead stops at the first problem and throws a ContentError that carries the source,
 * row and column.
 */
#include "engine/Debug.h"
#include "foundation/content/JsonRows.h"
#include "foundation/content/ResourcesRepartitionDataBase.h"

#include <gtest/gtest.h>

using RESOURCE_TYPES = Constants::RESOURCE_TYPES;
using STRUCTURE_NAMES = Constants::STRUCTURE_NAMES;
using RDB = ResourcesRepartitionDataBase;

namespace {

// A line: the name, then 33 weights; `weights` fills the first fields, the rest are "0".
std::string line(const std::string& name, std::vector<std::string> weights, size_t fields = 33) {
    std::string text = name;
    // `fields` counts the weights without the name, so 20 gives a line of 21 fields and 35 gives
    // one that is too long.
    for (size_t i = 0; i < fields; ++i) {
        text += '\t';
        text += i < weights.size() ? weights[i] : std::string("0");
    }
    return text + "\n";
}

TEST(RepartitionTest, WeightsComeFromTheRowOfTheSlotsNaturalStructure) {
    engine::LogCapture log;
    // Neither the header, with its empty first cell, nor the blank line at the end produces a log
    // line.
    const std::string table = line("", {"WOOD", "STONE"}) + // header: no first cell
                              line("NONE", {"1", "2", "3"}) +
                              line("NAT_FOREST", {"", " 40 ", "+5", "-1"}, 35) + // extra fields are ignored
                              "\n";
    const RDB db(table);
    // The message after << is evaluated only when the check fails, that is when the log has at
    // least one line to index.
    EXPECT_TRUE(log.empty()) << log.texts()[0];
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NONE, RESOURCE_TYPES::WOOD), 1);
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NONE, RESOURCE_TYPES::IRON), 3);
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_FOREST, RESOURCE_TYPES::WOOD), 0) << "empty cell";
    // Spaces around a number are trimmed, and the next two checks show that a leading plus or
    // minus sign is accepted.
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_FOREST, RESOURCE_TYPES::STONE), 40);
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_FOREST, RESOURCE_TYPES::IRON), 5);
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_FOREST, RESOURCE_TYPES::GOLD), -1);
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_FOREST, RESOURCE_TYPES::NONE), 0);
    // This structure has no line in the table, so the lookup answers 0 for each type instead of
    // failing.
    for (int32_t t = 0; t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++t)
        EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_MOUNTAIN, static_cast<RESOURCE_TYPES>(t)), 0);
    EXPECT_EQ(db.listOfRessourceForStructureNat.at(STRUCTURE_NAMES::NONE).back(), 0) << "the 34th weight stays 0";
}

TEST(RepartitionTest, TheLastLineOfANameCountsAndWindowsLineEndsAreRead) {
    engine::LogCapture log;
    std::string first = line("NAT_WATER", {"1"});
    std::string second = line("NAT_WATER", {"2", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "7"});
    // Puts "\r" in front of the final "\n", next to the last weight. If it were not removed, that
    // field would not read as an integer and the line would be reported.
    second.insert(second.size() - 1, "\r");
    const RDB db(first + second);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_WATER, RESOURCE_TYPES::WOOD), 2);
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_WATER, RESOURCE_TYPES::WATER), 7);
}

TEST(RepartitionTest, FaultyLinesAreReportedAndSkipped) {
    struct Case {
        std::string text;
        std::string logPart;
    };
    // Lines count from 1, while the name is field 0, so "2.5" as second weight is field 2. The
    // total in the first message includes the name: 20 weights make 21 fields, where 34 are
    // expected.
    const Case cases[] = {
        {line("NAT_FOOD", {"1"}, 20), "line 1: 21 fields, 34 expected"},
        {line("NAT_FOOD", {"1", "2.5"}), "line 1, field 2: not an integer: \"2.5\""},
        {line("NONE", {}) + line("NAT_FOOD", {"x"}), "line 2, field 1: not an integer"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const RDB db(c.text);
        // A single bad field drops the complete line, so the valid "1" in front of "2.5" is not
        // kept either.
        EXPECT_EQ(db.listOfRessourceForStructureNat.count(STRUCTURE_NAMES::NAT_FOOD), 0u);
        const auto errors = log.texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.logPart;
        EXPECT_NE(errors[0].find("Data/ResourceRepartitionData, " + c.logPart), std::string::npos) << errors[0];
    }
}

TEST(RepartitionTest, UnknownNamesFallBackToTheForestRowOnceAndAMissingFileLeavesZeros) {
    engine::LogCapture log;
    const RDB db(line("NAT_UNKNOWN", {"9"}) + line("NAT_FOREST", {"4"}));
    EXPECT_TRUE(log.contains(" Le nom de structure est inconnue NAT_UNKNOWN")) << ::testing::PrintToString(log.texts());
    // The unknown name is stored as the forest row with its 9. The real forest line then clashes
    // with it and is reported, and the 9 stays, unlike a repeat of one known name, where the last
    // line counts.
    EXPECT_EQ(db.getWeightForResource(STRUCTURE_NAMES::NAT_FOREST, RESOURCE_TYPES::WOOD), 9);
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 2u) << "the lookup's line and the clash";

    log.clear();
    const RDB missing(std::nullopt);
    EXPECT_TRUE(missing.listOfRessourceForStructureNat.empty());
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"Pas de fichier :( "});
    EXPECT_EQ(missing.getWeightForResource(STRUCTURE_NAMES::NONE, RESOURCE_TYPES::WOOD), 0);

    EXPECT_EQ(RDB::getIntValue(""), 0);
    EXPECT_EQ(RDB::getIntValue(" -12 "), -12);
    // getIntValue itself throws; it is the constructor that turns such an error into a log line.
    EXPECT_THROW(RDB::getIntValue("1,5"), ContentError);
}

TEST(JsonRowsTest, ReadsTextsAndSheetValues) {
    const auto rows = JsonRows::parse(
        R"([{"Name": "A", "Qty": 12, "Rate": 0.5, "On": true, "Off": false, "Nothing": null, "Big": -3},
            {}])",
        "sheet");
    ASSERT_EQ(rows.size(), 2u);
    // Each value becomes text: booleans get a capital letter, and null leaves the column present
    // but empty.
    const std::pair<const char*, const char*> cells[] = {{"Name", "A"},   {"Qty", "12"},   {"Rate", "0.5"}, {"On", "True"},
                                                         {"Off", "False"}, {"Nothing", ""}, {"Big", "-3"}};
    for (const auto& [column, text] : cells) {
        ASSERT_TRUE(rows[0].has(column)) << column;
        EXPECT_EQ(*rows[0].find(column), text) << column;
    }
    // An empty object still counts as a row, so row numbers keep matching the source.
    EXPECT_TRUE(rows[1].empty());
    EXPECT_TRUE(JsonRows::parse("[]", "sheet").empty());
}

TEST(JsonRowsTest, ErrorsNameTheSourceTheRowAndTheColumn) {
    struct Case {
        const char* text;
        int32_t row;
        const char* column;
    };
    // Rows count from 1, and 0 stands for an error of the whole document, such as a top level that
    // is no array. The column is empty when the row itself is not an object. Lists and objects are
    // refused as cell values.
    const Case cases[] = {
        {"not json", 0, ""},
        {R"({"Name": "A"})", 0, ""},
        {R"([{"Name": "A"}, "row"])", 2, ""},
        {R"([{"Name": "A"}, {"Name": "B", "List": [1, 2]}])", 2, "List"},
        {R"([{"Name": {"Fr": "x"}}])", 1, "Name"},
        {R"("Incorrect Password.")", 0, ""},
    };
    for (const Case& c : cases) {
        try {
            JsonRows::parse(c.text, "tables/X.json");
            // Records the failure without leaving the function, so the remaining cases are still
            // tried.
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.table(), "tables/X.json") << c.text;
            EXPECT_EQ(e.row(), c.row) << c.text;
            EXPECT_EQ(e.column(), c.column) << c.text;
        }
    }
}

} // namespace
