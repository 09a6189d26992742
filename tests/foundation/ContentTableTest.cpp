/*
 * Checks how the text cells of a content table become typed values. Single strings go through
 * parseInt and parseFloat first, then come the readers that look up a column in a row, and then
 * the list readers that split a cell on a separator. Malformed numbers end in a ContentError,
 * while an unknown resource or tag name is logged and replaced by a default value. The last test
 * sends rows through forEachRow, to see that an error thrown inside a reader comes out with its
 * table, row and column filled in.
 */
#include "foundation/content/ContentTable.h"

#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using engine::LogCapture;
using R = Constants::RESOURCE_TYPES;

namespace {

// The cell readers are public; a bare table reads single cells.
class SampleTable : public ContentTable {
public:
    // The name given here is the one that ContentError::table() reports in the last test.
    SampleTable() : ContentTable("SampleSO") {}
    using ContentTable::forEachRow;
    using ContentTable::getCell;
};

} // namespace

// Blanks around the number and a leading plus are accepted, but what remains must be a whole
// number that fits in 32 bits: 2147483647 passes and 2147483648 throws.
TEST(CellSyntax, Integers) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The smallest value is written -2147483647 - 1 because 2147483648 does not fit in an int, and
    // the minus sign would be applied only after the literal is read.
    const Case cases[] = {
        {"42", true, 42},     {" -7 ", true, -7},           {"+3", true, 3},
        {"0", true, 0},       {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"", false, 0},       {" ", false, 0},              {"1.5", false, 0},
        {"1,000", false, 0},  {"12a", false, 0},            {"2147483648", false, 0},
        {"-", false, 0},      {"99999999999999999999", false, 0}, {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        if (c.ok) {
            // The quotes in the message make empty and blank texts visible when a case fails.
            EXPECT_EQ(ContentTable::parseInt(c.text), c.value) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(ContentTable::parseInt(c.text), ContentError) << '"' << c.text << '"';
        }
    }
}

TEST(CellSyntax, Floats) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Commas inside the whole part are skipped, so "1,000.5" reads 1000.5, but ",5" throws. A
    // point may come first or last, an exponent needs digits, and 1e60, which is beyond the float
    // range, throws instead of turning into infinity.
    const Case cases[] = {
        {"1.5", true, 1.5f},      {" -0.25 ", true, -0.25f}, {"+2", true, 2.0f},     {"1e3", true, 1000.0f},
        {"2.5E-1", true, 0.25f},  {"1,000.5", true, 1000.5f}, {".5", true, 0.5f},   {"5.", true, 5.0f},
        {"0.1", true, 0.1f},      {"", false, 0},           {"1,5.5.", false, 0},  {"abc", false, 0},
        {"1e", false, 0},         {"NaN", false, 0},         {"Infinity", false, 0}, {"1e60", false, 0},
        {",5", false, 0},         {"1.5f", false, 0},        {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        if (c.ok) {
            // The comparison is exact on purpose: "0.1" must give the same float as the literal
            // 0.1f, not a neighbour of it.
            EXPECT_EQ(ContentTable::parseFloat(c.text), c.value) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(ContentTable::parseFloat(c.text), ContentError) << '"' << c.text << '"';
        }
    }
}

TEST(CellSyntax, FloatsIgnoreTheMachineLocale) {
    // A null locale only asks for the current one. A later setlocale call may overwrite the
    // returned string, so it is copied before the locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // A locale with a decimal comma, when the machine has one; the reading must not change either way.
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(ContentTable::parseFloat("0.5"), 0.5f);
    EXPECT_EQ(ContentTable::parseFloat("1,250.5"), 1250.5f);
    // The locale belongs to the whole process, so it is put back for the tests that follow. A
    // failed EXPECT does not leave the test, so a wrong value above still gets here.
    std::setlocale(LC_ALL, saved.c_str());
}

// An absent column is no error for these readers, whereas a present cell with bad text is.
TEST(CellReaders, AbsentColumnsGiveDefaults) {
    SampleTable t;
    const Row row{{"Other", "x"}};
    EXPECT_EQ(t.getIntValue("Level", row), 0);
    EXPECT_EQ(t.getFloatValue("Level", row), 0.0f);
    EXPECT_FALSE(t.getBoolValue("Level", row));
    EXPECT_TRUE(t.getArrayOfIntValue("Level", row, '-').empty());
    // Column names are exact.
    EXPECT_EQ(t.getIntValue("other", Row{{"Other", "3"}}), 0);
}

TEST(CellReaders, Bools) {
    SampleTable t;
    for (const char* text : {"True", "TRUE", "true", "tRuE"}) EXPECT_TRUE(t.getBoolValue("B", Row{{"B", text}})) << text;
    // There is no trimming, so " True" is false although the number readers accept such a blank.
    // Text that is not a boolean gives false instead of an error.
    for (const char* text : {"1", "yes", "", "False", " True", "Truee"})
        EXPECT_FALSE(t.getBoolValue("B", Row{{"B", text}})) << text;
}

TEST(CellReaders, IntArrays) {
    SampleTable t;
    EXPECT_EQ(t.getArrayOfIntValue("L", Row{{"L", "1-2-3"}}, '-'), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(t.getArrayOfIntValue("L", Row{{"L", "7"}}, '-'), (std::vector<int32_t>{7}));
    // With '-' as the separator a minus sign cannot belong to a number: "1--2" has an empty middle
    // piece, which throws. An empty cell throws as well, while an absent column gives an empty
    // list.
    EXPECT_THROW(t.getArrayOfIntValue("L", Row{{"L", "1--2"}}, '-'), ContentError);
    EXPECT_THROW(t.getArrayOfIntValue("L", Row{{"L", ""}}, '-'), ContentError);
}

TEST(CellReaders, ResourceLists) {
    SampleTable t;
    auto check = [&](const char* text, std::vector<std::pair<R, int32_t>> expected, char sep = '+') {
        const auto list = t.getResourcesList(text, sep);
        // A failed ASSERT leaves only this lambda, not the whole test, but that is enough to keep
        // the loop from indexing past the shorter list.
        ASSERT_EQ(list.size(), expected.size()) << text;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->primaryType, expected[i].first) << text;
            EXPECT_EQ(list[i]->quantity, expected[i].second) << text;
        }
    };
    check("10 WOOD+5 STONE", {{R::WOOD, 10}, {R::STONE, 5}});
    check("", {});
    // Empty pieces at the ends and repeated blanks are dropped, which leaves the single entry 3
    // IRON.
    check("+  3  IRON+", {{R::IRON, 3}});
    // Entries of the same type are not merged.
    check("2 WOOD+3 WOOD", {{R::WOOD, 2}, {R::WOOD, 3}});
    check("4 GOLD extra words", {{R::GOLD, 4}});
    check("1 SAND-2 CLAY", {{R::SAND, 1}, {R::CLAY, 2}}, '-');
    // NONE stands for an empty list of structures or tags, but here it is a piece without a
    // quantity and throws.
    EXPECT_THROW(t.getResourcesList("NONE"), ContentError);
    // The last piece is a blank, not empty, so it is kept and fails for want of a quantity.
    EXPECT_THROW(t.getResourcesList("5 WOOD+ "), ContentError);
    EXPECT_THROW(t.getResourcesList("many WOOD"), ContentError);
    // An unknown type does not drop its entry: WOODS is logged and read as WOOD with its quantity
    // kept.
    LogCapture capture;
    check("1 WOODS", {{R::WOOD, 1}});
    EXPECT_EQ(capture.texts(), std::vector<std::string>{" Le nom de RESOURCE_TYPES est inconnue WOODS"});
}

TEST(CellReaders, StructureThresholds) {
    SampleTable t;
    using S = Constants::STRUCTURE_NAMES;
    for (const char* none : {"NONE", "", " "}) EXPECT_TRUE(t.getListOfStructures(none).empty()) << '"' << none << '"';
    // A piece is a number, a structure name and a second number, which land in
    // StructureThresholdValues in that order. Double blanks between the words do no harm.
    const auto list = t.getListOfStructures("2 HOUSE 1+1  FOUNDRY 2");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (Scenario::StructureThresholdValues{2, S::HOUSE, 1}));
    EXPECT_EQ(list[1], (Scenario::StructureThresholdValues{1, S::FOUNDRY, 2}));
    EXPECT_THROW(t.getListOfStructures("2 HOUSE"), ContentError);
    EXPECT_THROW(t.getListOfStructures("2 HOUSE 1+"), ContentError) << "an empty piece is kept and has no words";
}

TEST(CellReaders, TagsGroundsAndResearches) {
    SampleTable t;
    using T = Constants::PLANET_TAGS;
    using G = Constants::GROUND_TYPE;
    EXPECT_TRUE(t.getListOfTags("NONE").empty());
    EXPECT_EQ(t.getListOfTags("MINING+WINDY"), (std::vector<T>{T::MINING, T::WINDY}));
    {
        // The capture has its own block, so it ends before the ground and research checks.
        LogCapture capture;
        // Tag pieces are not trimmed, so a blank makes an unknown name.
        EXPECT_EQ(t.getListOfTags("MINING+ DEAD"), (std::vector<T>{T::MINING, T::VERDUROUS}));
        // The message repeats the piece with its blank, hence the two spaces before DEAD. The
        // unknown tag itself is read as VERDUROUS.
        EXPECT_EQ(capture.texts(), std::vector<std::string>{" Le nom du tag est inconnu  DEAD"});
    }
    // Ground and research pieces are trimmed, unlike tags, and empty pieces are dropped.
    EXPECT_EQ(t.getGroundTypesList("ROCK - ICE", '-'), (std::vector<G>{G::ROCK, G::ICE}));
    EXPECT_TRUE(t.getGroundTypesList("", '-').empty());
    EXPECT_EQ(t.getGroundTypesList("-SWAMP-", '-'), (std::vector<G>{G::SWAMP}));
    EXPECT_EQ(t.getResearchTypesList(" SPY + ECOLOGY", '+'),
              (std::vector<Constants::RESEARCH_TYPES>{Constants::RESEARCH_TYPES::SPY, Constants::RESEARCH_TYPES::ECOLOGY}));
}

TEST(ContentErrors, NameTheTableTheRowAndTheColumn) {
    SampleTable t;
    // Rows are counted from 1, so the bad cell in the last of these three is reported as row 3.
    const std::vector<Row> rows = {{{"Level", "1"}}, {{"Level", "1"}}, {{"Level", "x"}}};
    try {
        t.forEachRow(rows, [&](const Row& row) { t.getIntValue("Level", row); });
        // Reached only when nothing was thrown; without it the test would pass without checking
        // anything.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.table(), "SampleSO");
        EXPECT_EQ(e.row(), 3);
        EXPECT_EQ(e.column(), "Level");
        EXPECT_STREQ(e.what(), "table SampleSO, row 3, column \"Level\": not an integer: \"x\"");
    }
    // A list parsed from a mandatory cell is reported under that cell's column.
    try {
        // getResourcesList receives bare text and no column name. The column in the error can only
        // come from the getCell call, which runs first because it supplies the argument.
        t.forEachRow({{{"Loadout", "NONE"}}}, [&](const Row& row) { t.getResourcesList(t.getCell("Loadout", row)); });
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.column(), "Loadout");
    }
    try {
        // The first row has no cells at all, so the error is raised there, before the valid second
        // row is reached.
        t.forEachRow({{}, {{"Name", "x"}}}, [&](const Row& row) { t.getCell("Name", row); });
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.column(), "Name");
        EXPECT_EQ(e.detail(), "missing column");
    }
}
