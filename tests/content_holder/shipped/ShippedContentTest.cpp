/*
 * Loads the directory named by TERRAMUND_CONTENT_DIR through ContentTableManager, then looks at
 * the singletons its data ends up in, with the log as the main witness: loading the tables must
 * leave it empty. Sizes are compared with each other and not with fixed numbers, so added rows
 * need no edit here.
 */
#include "tests/content_holder/HolderTestSupport.h"

#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/LanguageManager.h"
#include "foundation/content/ResourcesRepartitionDataBase.h"
#include "foundation/content/StructureSO.h"
#include "foundation/content/TextDataSO.h"

namespace {

class ShippedContentTest : public holdertest::HolderTest {};

// Whatever rows content/ holds, they load through the readers without a single fault or fallback line.
TEST_F(ShippedContentTest, EveryTableAndTheTextTableLoadCleanly) {
    ContentTableManager* holder = makeHolder();
    // Lines written while the holder was being built are dropped, so the check below covers the
    // load alone.
    log.clear();
    EXPECT_TRUE(holder->LoadShippedContent(TERRAMUND_CONTENT_DIR));
    EXPECT_EQ(log.texts(), std::vector<std::string>{}) << "every line is a fault or a fallback";

    EXPECT_FALSE(holder->textDataSo->listOfLanguageStruct.empty());
    // Loaded rows, keys and dictionary entries must agree in number; a row lost on the way to one
    // of them shows up here.
    EXPECT_EQ(holder->shippedTextKeys().size(), holder->textDataSo->listOfLanguageStruct.size());
    EXPECT_EQ(LocalisationDatabase::Instance().locationDictionnary.size(), holder->shippedTextKeys().size());
    EXPECT_FALSE(holder->structureSo->listOfStuctures.empty());
    EXPECT_TRUE(GoogleSheetDatabase::instance->structureExist(Constants::STRUCTURE_NAMES::HOUSE, 1));
    // A downloaded copy of the shipped texts would pass the refresh's check.
    std::vector<Row> rows;
    for (const auto& text : holder->textDataSo->listOfLanguageStruct)
        rows.push_back(Row{{"Name", text.name}, {"Fr", text.fr}, {"En", text.en}, {"Ru", text.ru},
                           {"Sp", text.es}, {"Jp", text.jp}, {"Ch", text.ch}});
    // The check answers with a string, and the empty one is its passing result.
    EXPECT_EQ(holder->checkDownloadedTexts(rows), "");
}

TEST_F(ShippedContentTest, TheTextResourcesLoadCleanly) {
    const ResourcesRepartitionDataBase& repartition = ResourcesRepartitionDataBase::Instance();
    EXPECT_EQ(log.texts(), std::vector<std::string>{});
    EXPECT_EQ(repartition.listOfRessourceForStructureNat.count(Constants::STRUCTURE_NAMES::NONE), 1u);

    log.clear();
    // Dropping the instance first makes the next call build it again, which is what writes the two
    // lines expected below.
    LanguageManager::ResetInstance();
    LanguageManager& legacy = LanguageManager::Instance();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"LANGUAGE INSTANCE MANAGER ", "language + en"}));
    EXPECT_FALSE(legacy.stringDictionary.empty());
    LanguageManager::ResetInstance();
}

} // namespace
