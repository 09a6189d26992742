/*
 * Checks how a ContentTableManager sets up and clears the shared static pointers, routes rows to
 * its tables, loads a content folder and judges a downloaded text table. Each test gets its holder
 * from makeHolder, because the holder works as an engine object whose destruction takes a frame to
 * show. Faults in rows and files do not throw; they are read back from the captured log, where
 * each message starts with its place. The download check compares with the keys of the last
 * shipped load, so that load has to come first.
 */
#include "tests/content_holder/HolderTestSupport.h"
#include "tests/engine_platform/TempFolder.h"

#include "foundation/content/ContentLinks.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/ResourceSO.h"
#include "foundation/content/SheetDataConnector.h"
#include "foundation/content/TextDataSO.h"

namespace {

// Builds a text file with a complete row per key, all six languages filled. Keys are pasted in
// unescaped, so they must not hold quotes or backslashes. The result starts with "[" and nothing
// before it, which lets a test insert a row at position 1.
std::string textFile(const std::vector<std::string>& keys) {
    std::string json = "[";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) json += ",";
        json += R"({"Name":")" + keys[i] + R"(","Fr":"f","En":"e )" + keys[i] + R"(","Ru":"r","Sp":"s","Jp":"j","Ch":"c"})";
    }
    return json + "]";
}

class ContentHolderTest : public holdertest::HolderTest {};

TEST_F(ContentHolderTest, TheFirstInstanceWinsAndALaterCopyDestroysItself) {
    ContentTableManager* first = makeHolder("First");
    // Fatal, because the lines below compare everything with this holder.
    ASSERT_EQ(ContentTableManager::Instance, first);
    EXPECT_EQ(ContentLinks::resourceTable, first->resourceSo);
    ASSERT_NE(GoogleSheetDatabase::instance, nullptr);
    ASSERT_NE(GoogleSheetDatabase::instance->TextDataBaseConnector, nullptr);
    EXPECT_EQ(GoogleSheetDatabase::instance->TextDataBaseConnector->worksheetName, "textDataBase");
    EXPECT_EQ(GoogleSheetDatabase::instance->TextDataBaseConnector->dataDestinationObject, first);
    EXPECT_EQ(GoogleSheetDatabase::structureSO, first->structureSo);

    makeHolder("Second");
    // The second holder's removal is complete only after a frame, so Find is asked afterwards.
    app->RunFrame(kFrame);
    EXPECT_EQ(ContentTableManager::Instance, first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_NE(engine::GameObject::Find("First"), nullptr);

    engine::Object::Destroy(first->gameObject());
    app->RunFrame(kFrame);
    // Destroying the holder must also clear the statics that lead to it, or they would point at a
    // dead object.
    EXPECT_EQ(ContentTableManager::Instance, nullptr);
    EXPECT_EQ(GoogleSheetDatabase::instance, nullptr);
    EXPECT_EQ(ContentLinks::resourceTable, nullptr);
}

TEST_F(ContentHolderTest, RowsAreRoutedByTheExactWorksheetName) {
    ContentTableManager* holder = makeHolder();
    const std::vector<Row> texts = {Row{{"Name", "K"}, {"Fr", "f"}, {"En", "e"}, {"Ru", "r"}, {"Sp", "s"}, {"Jp", "j"}, {"Ch", "c"}}};
    // A different case or a trailing space is enough to be refused, and a refused delivery stores
    // nothing.
    EXPECT_FALSE(holder->deliver("TextDataBase", texts));
    EXPECT_FALSE(holder->deliver("textDataBase ", texts));
    EXPECT_TRUE(holder->textDataSo->listOfLanguageStruct.empty());
    EXPECT_TRUE(holder->deliver("textDataBase", texts));
    EXPECT_EQ(holder->textDataSo->listOfLanguageStruct.size(), 1u);

    // A reader error is logged with the worksheet, the row and the column, and the game goes on.
    EXPECT_TRUE(holder->deliver("ResourceData", {Row{{"Name", "WOOD"}, {"ScoreValue", "five"}, {"State", "SOLID"}}}));
    // The delivery returned true although "five" is no number: the result says that a table took
    // the rows, not that they were free of faults.
    const auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ResourceData, row 1, column \"ScoreValue\": ", 0), 0u) << errors[0];
}

TEST_F(ContentHolderTest, ShippedFilesAreReadAndFaultsNameTheFileRowAndColumn) {
    testfs::TempFolder content;
    content.write("tables/ResourceSO.json",
                  R"([{"Name":"WOOD","ScoreValue":"5","State":"SOLID"},{"Name":"STONE","ScoreValue":"5.5","State":"SOLID"}])");
    content.write("tables/Stray.json", "[]");
    // Inserted right behind the "[", the nameless row becomes row 1 and its trailing comma joins
    // it to B1.
    content.write("texts/20_b.json", textFile({"B1"}) .insert(1, R"({"Fr":"x","En":"x","Ru":"x","Sp":"x","Jp":"x","Ch":"x"},)"));
    content.write("texts/10_a.json", textFile({"A1", "A2"}));
    content.write("texts/15_broken.json", R"([{"Name": "C"},)");
    ContentTableManager* holder = makeHolder();
    EXPECT_FALSE(holder->LoadShippedContent(content.path()));
    const auto errors = log.texts(engine::LogLevel::Error);
    const auto has = [&](const std::string& start) {
        // rfind from position 0 can match only at the start, so this tests for a prefix.
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("tables/ResourceSO.json, row 2, column \"ScoreValue\": ")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("tables/StructureSO.json: cannot open")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("tables/Stray.json: no table reads this file"));
    EXPECT_TRUE(has("texts/15_broken.json: not valid JSON"));
    // The texts are the files end to end in name order, so the nameless row is row 1 of 20_b.json.
    EXPECT_TRUE(has("texts/20_b.json, row 1, column \"Name\": ")) << ::testing::PrintToString(errors);
    // A1 and A2 come from the file read before the faults; B1, which follows the nameless row, is
    // not among the keys.
    EXPECT_EQ(holder->shippedTextKeys(), (std::set<std::string, std::less<>>{"A1", "A2"}));
}

TEST_F(ContentHolderTest, ADownloadedTextTableMustBeCompleteToReplaceTheShippedOne) {
    testfs::TempFolder content;
    content.write("texts/10_a.json", textFile({"A1", "A2"}));
    ContentTableManager* holder = makeHolder();
    // The result is not looked at, since the folder holds no tables; only the keys A1 and A2
    // matter here.
    holder->LoadShippedContent(content.path());

    const auto full = [](const std::string& key) {
        // Fr is empty on purpose: an empty cell is accepted, while a missing column is not.
        return Row{{"Name", key}, {"Fr", ""}, {"En", "e"}, {"Ru", "r"}, {"Sp", "s"}, {"Jp", "j"}, {"Ch", "c"}};
    };
    Row noSp = full("A2");
    noSp = Row{{"Name", "A2"}, {"Fr", ""}, {"En", "e"}, {"Ru", "r"}, {"Jp", "j"}, {"Ch", "c"}};
    struct Case {
        std::vector<Row> rows;
        std::string fault;
    };
    // An empty fault means the table is accepted, and an extra key such as NEW does no harm. In
    // the last case A2 is missing too, yet the row without a Name is what gets reported, so column
    // faults come before missing keys.
    const Case cases[] = {
        {{full("A1"), full("A2"), full("NEW")}, ""},
        {{}, "the table has no row"},
        {{full("A1")}, "1 key(s) of the shipped texts are missing, the first \"A2\""},
        {{full("A1"), noSp}, "row 2 (\"A2\") has no column \"Sp\""},
        {{full("A1"), Row{{"En", "e"}}}, "row 2 has no column \"Name\""},
    };
    for (const Case& c : cases) EXPECT_EQ(holder->checkDownloadedTexts(c.rows), c.fault);
}

} // namespace
