/*
 * Checks how a table of texts becomes the strings a player sees in one language. The fixture tests
 * feed rows to a TextDataSO or a content holder and read the result through the
 * LocalisationDatabase singleton, which is shared state that the base fixture resets around each
 * test. Where a test depends on the device language, it sets it before the table is loaded,
 * because loading picks the column. The plain tests need no application: they cover the colouring
 * and clicking of links in rich text, and LanguageManager, which reads a tab-separated table of
 * its own.
 */
#include "tests/content_holder/HolderTestSupport.h"

#include "foundation/content/LanguageManager.h"
#include "foundation/content/LinkText.h"
#include "foundation/content/TextDataSO.h"

using L = LocalisationDatabase::LOCAL;

namespace {

// Fills all seven columns, with a suffix that differs per language, so a compared text also proves
// which column was read. For example textRow("WOOD", "bois") holds "bois-fr" under "Fr" and
// "bois-es" under "Sp".
Row textRow(const std::string& key, const std::string& stem) {
    return Row{{"Name", key},        {"Fr", stem + "-fr"}, {"En", stem + "-en"}, {"Ru", stem + "-ru"},
               {"Sp", stem + "-es"}, {"Jp", stem + "-jp"}, {"Ch", stem + "-ch"}};
}

class LocalisationTest : public holdertest::HolderTest {
protected:
    // Loading rows here also fills the shared dictionary, which is why the tests can ask the
    // singleton for texts straight after DoSomethingWithTheData.
    TextDataSO table;
};

TEST_F(LocalisationTest, TheDeviceLanguageChoosesTheColumn) {
    // Codes are matched exactly and by case. "jp" and "FR" are no known codes, so like "pt" and
    // the empty string they end at English.
    const std::pair<const char*, L> cases[] = {
        {"fr", L::FR},       {"en", L::EN},      {"ru", L::RU},       {"es", L::ES},         {"ja", L::JP},
        {"zh", L::CH},       {"English", L::EN}, {"French", L::FR},   {"Russian", L::RU},    {"Spanish", L::ES},
        {"Japanese", L::JP}, {"Chinese", L::CH}, {"pt", L::EN},       {"jp", L::EN},         {"FR", L::EN},
        {"", L::EN},
    };
    // Within this loop `device` is the code from the table and hides the fixture's language
    // provider of the same name, which the lines after the loop use again.
    for (const auto& [device, expected] : cases)
        EXPECT_EQ(LocalisationDatabase::languageForDevice(device), expected) << '"' << device << '"';

    // Through the platform: a French locale reads the French column.
    device->value = "fr_CA.UTF-8";
    table.DoSomethingWithTheData({textRow("WOOD", "bois")});
    EXPECT_EQ(LocalisationDatabase::Instance().local, L::FR);
    EXPECT_EQ(LocalisationDatabase::Instance().getString("WOOD"), "bois-fr");
}

// The order is English, Russian, Spanish, then the device. With a Japanese device, which no switch
// can produce, a JP result can come only from the device.
TEST_F(LocalisationTest, DeveloperSwitchesWinOverTheDeviceInTheirOrder) {
    device->value = "ja";
    struct Case {
        bool english, russian, spanish;
        L expected;
    };
    const Case cases[] = {
        {false, false, false, L::JP}, {true, true, true, L::EN}, {true, true, false, L::EN},
        {false, true, true, L::RU},   {false, false, true, L::ES},
    };
    for (const Case& c : cases) {
        // The switches are static and read at the moment of the call, so each combination takes
        // effect without rebuilding anything. The base TearDown clears them for the next test.
        Constants::DEBUG_IS_ENGLISH = c.english;
        Constants::DEBUG_IS_RUSSIAN = c.russian;
        Constants::DEBUG_IS_SPANISH = c.spanish;
        EXPECT_EQ(LocalisationDatabase::chooseLanguage(), c.expected)
            << c.english << c.russian << c.spanish;
    }
}

TEST_F(LocalisationTest, EachLanguageReadsItsOwnColumn) {
    table.DoSomethingWithTheData({textRow("KEY", "t")});
    LocalisationDatabase& db = LocalisationDatabase::Instance();
    const std::pair<L, const char*> cases[] = {{L::FR, "t-fr"}, {L::EN, "t-en"}, {L::RU, "t-ru"},
                                               {L::ES, "t-es"}, {L::JP, "t-jp"}, {L::CH, "t-ch"}};
    for (const auto& [language, text] : cases) {
        // The table keeps all six texts of a row, so the dictionary can be rebuilt in another
        // language without loading the rows again. This overload also stores the language it was
        // given in `local`.
        db.updateDictionnary(language, table);
        EXPECT_EQ(db.local, language);
        EXPECT_EQ(db.getString("KEY"), text) << LocalisationDatabase::name(language);
    }
}

TEST_F(LocalisationTest, MissingKeysAndDuplicates) {
    Row empty = textRow("EMPTY_EN", "x");
    // The column stays present and only its text is empty, so the row counts as complete and is
    // not skipped.
    empty.set("En", "");
    // Both DAY rows stay in the table. It is the dictionary that keeps the first one and reports
    // the second, so the result is "first-en".
    table.DoSomethingWithTheData({textRow("DAY", "first"), textRow("DAY", "second"), empty});
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Probleme avec la clé DAY"});
    LocalisationDatabase& db = LocalisationDatabase::Instance();
    EXPECT_EQ(db.getString("DAY"), "first-en");
    EXPECT_EQ(db.getString("EMPTY_EN"), "") << "an empty text is still a text";
    EXPECT_TRUE(log.texts().size() == 1) << "a present key logs nothing";

    log.clear();
    // A missing key comes back as its own text, so a caller always has something to show.
    EXPECT_EQ(db.getString("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"La clé NO_SUCH_KEYn'existe pas"});

    // Each rebuild reports the repeated key once more.
    log.clear();
    db.updateDictionnary(table);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Probleme avec la clé DAY"});
}

TEST_F(LocalisationTest, TheParameterOverloadFillsEveryAt) {
    Row row = textRow("THANKS", "");
    row.set("En", "@ thanks @!");
    table.DoSomethingWithTheData({row});
    EXPECT_EQ(LocalisationDatabase::Instance().getString("THANKS", "Zorg"), "Zorg thanks Zorg!");
    // An empty parameter means no replacement: the marks stay, rather than being replaced by
    // nothing.
    EXPECT_EQ(LocalisationDatabase::Instance().getString("THANKS", ""), "@ thanks @!");
}

TEST_F(LocalisationTest, TheTextReaderSkipsIncompleteRowsAndStopsAtARowWithoutName) {
    Row noJapanese = textRow("NO_JP", "x");
    // Replaces the whole row built above with one that lacks the "Jp" column. An absent column
    // makes the reader skip the row, unlike an empty text.
    noJapanese = Row{{"Name", "NO_JP"}, {"Fr", "a"}, {"En", "b"}, {"Ru", "c"}, {"Sp", "d"}, {"Ch", "f"}};
    table.DoSomethingWithTheData({textRow("A", "a"), noJapanese, textRow("B", "b")});
    EXPECT_EQ(log.texts(), std::vector<std::string>{" Y a pas la clé NO_JP"});
    ASSERT_EQ(table.listOfLanguageStruct.size(), 2u);
    EXPECT_EQ(LocalisationDatabase::Instance().getString("B"), "b-en");

    // A row without "Name": the rows before it stay in the table, the dictionary keeps its texts.
    Row nameless = textRow("X", "x");
    nameless = Row{{"Fr", "a"}, {"En", "b"}, {"Ru", "c"}, {"Sp", "d"}, {"Jp", "e"}, {"Ch", "f"}};
    try {
        table.DoSomethingWithTheData({textRow("C", "c"), nameless, textRow("D", "d")});
        FAIL() << "a row without Name is an error";
    } catch (const ContentError& e) {
        // Rows are counted from 1: C is row 1 and the nameless row is row 2.
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.column(), "Name");
    }
    // The second load dropped A and B and added C before the error stopped it, so D was not
    // reached. The dictionary is rebuilt only after a complete read, hence B still has its text
    // below while C is unknown and returns its key.
    ASSERT_EQ(table.listOfLanguageStruct.size(), 1u);
    EXPECT_EQ(table.listOfLanguageStruct[0].name, "C");
    log.clear();
    EXPECT_EQ(LocalisationDatabase::Instance().getString("B"), "b-en");
    EXPECT_EQ(LocalisationDatabase::Instance().getString("C"), "C");
}

TEST_F(LocalisationTest, TheInstanceFillsItselfFromTheContentHolder) {
    ContentTableManager* holder = makeHolder();
    holder->InitTextDataBaseSOFromData({textRow("score", "points")});
    // Throws away the dictionary that loading has just filled, so the next Instance() call has to
    // build a new one from the holder.
    LocalisationDatabase::ResetInstance();
    EXPECT_EQ(LocalisationDatabase::Instance().getString("score"), "points-en");
    EXPECT_FALSE(log.contains("LocalisationDatabase: texts were asked for before the content holder exists"));
}

TEST_F(LocalisationTest, AskingBeforeTheHolderExistsIsReportedAndKeysStandForTexts) {
    EXPECT_EQ(LocalisationDatabase::Instance().getString("score"), "score");
    // Only error lines are compared, because the missing key logs a line of its own at another
    // level.
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"LocalisationDatabase: texts were asked for before the content holder exists"});
}

TEST(LinkTextTest, ColoursEachLinkOnceAndKeepsEverythingElse) {
    std::string text = "Needs <link=\"ENCYCLOPEDIA-RESOURCES-WOOD\">Wood</link> and <link=ID2>Stone</link>.";
    LinkText link;
    link.OnEnable();
    // InitLink changes the passed string in place. Only the visible text is wrapped in the colour
    // tag, and the id is kept as written, quoted or not.
    link.InitLink(text);
    EXPECT_TRUE(link.hasInitLink);
    EXPECT_EQ(text,
              "Needs <link=\"ENCYCLOPEDIA-RESOURCES-WOOD\"><color=#0092ff>Wood</color></link> and "
              "<link=ID2><color=#0092ff>Stone</color></link>.");
    const std::string once = text;
    link.InitLink(text);
    EXPECT_EQ(text, once) << "a second colouring changes nothing";
    // Enabling clears the flag that InitLink set, so the component counts as not yet coloured.
    link.OnEnable();
    EXPECT_FALSE(link.hasInitLink);
}

TEST(LinkTextTest, FindsLinksWithTheirVisibleText) {
    // Ids may stand in double quotes, single quotes or none. Tags inside a link are dropped from
    // its visible text, so "12<sprite ...>" gives "12", and "<linked>" is not taken for a link
    // tag.
    const auto links = LinkText::findLinks(
        "<b>x</b><link=\"A-B-C\">12<sprite=\"icons_ressources\" index=0></link> <link='q'><b>Q</b></link><linked>");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], (LinkText::Link{"A-B-C", "12"}));
    EXPECT_EQ(links[1], (LinkText::Link{"q", "Q"}));
    // A visible text not directly followed by </link> is left as it is.
    const std::string text = "<link=q><b>Q</b></link>";
    // The visible text is "Q", but in the source it is followed by </b>, so there is no place
    // where the colour can be put.
    EXPECT_EQ(LinkText::colourLinks(text, LinkText::findLinks(text)), text);
}

TEST(LinkTextTest, WithoutLinksItTriesAgainNextFrame) {
    std::string text = "plain text";
    LinkText link;
    link.InitLink(text);
    // The flag stays false when nothing was found, which leaves a later call free to try once the
    // text has arrived. A link without its closing tag counts as nothing found.
    EXPECT_FALSE(link.hasInitLink);
    EXPECT_EQ(text, "plain text");
    std::string unfinished = "<link=A>Wood";
    link.InitLink(unfinished);
    EXPECT_FALSE(link.hasInitLink);
}

TEST(LinkTextTest, AClickOpensTheEncyclopediaOnTheLinkId) {
    // Static so that the lambda below can reach it without a capture. It outlives one run of the
    // test, hence the clear before use.
    static std::vector<std::string> opened;
    opened.clear();
    LinkText::displayEncyclopedia = [](std::string_view id) { opened.emplace_back(id); };
    LinkText link;
    link.OnLinkClicked("ENCYCLOPEDIA-STRUCTURES-HOUSE");
    link.OnLinkClicked("");
    // The hook is shared by all LinkText objects, so it must not stay set after this test. The
    // click that follows shows that without a hook nothing is delivered.
    LinkText::displayEncyclopedia = nullptr;
    link.OnLinkClicked("ENCYCLOPEDIA-STRUCTURES-FOUNDRY");
    EXPECT_EQ(opened, std::vector<std::string>{"ENCYCLOPEDIA-STRUCTURES-HOUSE"});

    InteractiveText interactive;
    interactive.OnLinkClicked(3);
    interactive.OnPointerEnter();
    EXPECT_EQ(interactive.lastClickedLinkIndex, 3);
    EXPECT_TRUE(interactive.isPointerOver);
    interactive.OnPointerExit();
    EXPECT_FALSE(interactive.isPointerOver);
}

TEST_F(LocalisationTest, ALocalisedLabelReplacesItsKeyOnce) {
    table.DoSomethingWithTheData({textRow("options", "Options")});
    LocalisationText label;
    EXPECT_EQ(label.Start("options"), "Options-en");
    // The second call returns no value instead of the text, which tells the caller that there is
    // nothing left to replace.
    EXPECT_EQ(label.Start("options"), std::nullopt);
}

TEST(LanguageManagerTest, NumbersRepeatedBracketKeysAndOverwritesLaterOnes) {
    engine::LogCapture log;
    // Keys X, X, Y, X, Z, X where X and Z hold "[]".
    const std::string table = "KEY\tEnglish\tFrench\tChinese\n"
                              "TIP[]\tx1\tfx1\tcx1\n"
                              "TIP[]\tx2\tfx2\tcx2\n"
                              "TITLE\ty\tfy\tcy\n"
                              "TIP[]\tx3\tfx3\tcx3\n"
                              "HINT[]\tz\tfz\tcz\n"
                              "TIP[]\tx4\tfx4\tcx4\n";
    // The number goes up while the same bracket key returns and starts again at a different
    // bracket key. TIP[] takes 0, 1, then 2, as TITLE has no brackets and does not interrupt the
    // count. HINT[] starts at 0, so the last TIP[] is numbered 0 again and x4 replaces x1.
    const LanguageManager manager("en", table);
    std::vector<std::string> keys;
    for (const auto& [key, text] : manager.stringDictionary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"HINT[]_0", "KEY", "TIP[]_0", "TIP[]_1", "TIP[]_2", "TITLE"}));
    EXPECT_EQ(manager.getString("TIP[]_0"), "x4") << "the last line overwrote the first";
    EXPECT_EQ(manager.getString("TIP[]_1"), "x2");
    EXPECT_EQ(manager.getString("TIP[]_2"), "x3");
    EXPECT_EQ(manager.getString("KEY"), "English") << "the header line is read like the others";
    EXPECT_EQ(log.texts(), std::vector<std::string>{"language + en"});
}

TEST(LanguageManagerTest, TheDeviceLanguageChoosesTheColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "one"}, {"English", "one"}, {"fr", "un"}, {"French", "un"}, {"zh", "yi"},
        {"Chinese", "yi"}, {"ru", "one"}, {"ja", "one"}, {"", "one"},
    };
    for (const auto& [code, expected] : cases) {
        // Chinese is the last column, so its text touches the "\r" of the line end, which must be
        // removed for "yi" to match. Languages without a column here, such as Russian, read
        // English.
        const LanguageManager manager(code, std::string("K\tone\tun\tyi\r\n"));
        EXPECT_EQ(manager.getString("K"), expected) << code;
    }
}

TEST(LanguageManagerTest, MissingResourceShortLinesAndMissingKeys) {
    engine::LogCapture log;
    const LanguageManager missing("en", std::nullopt);
    EXPECT_TRUE(missing.stringDictionary.empty());
    EXPECT_TRUE(log.contains("Pas de fichier :( "));

    log.clear();
    // Line A does have a fourth field, yet the dictionary stays empty: the header line with its
    // three fields decides whether the language has a column.
    const LanguageManager noColumn("zh", std::string("KEY\tEnglish\tFrench\nA\ta\tb\tc\n"));
    EXPECT_TRUE(noColumn.stringDictionary.empty());
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"l'Index de cette langue est non géré "});

    log.clear();
    // French is the third field. Line A ends before it and is left out without a log line, while
    // "#" inside a text becomes a line break.
    const LanguageManager shortLine("fr", std::string("KEY\tEn\tFr\tCh\nA\ta\nB\tb#c\tline#two\tx\n"));
    EXPECT_EQ(shortLine.stringDictionary.count("A"), 0u);
    EXPECT_EQ(shortLine.getString("B"), "line\ntwo");
    EXPECT_EQ(shortLine.getString("NOPE"), "NOPE");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "language + fr",
                               "KeyNotFoundException : NOPE The given key was not present in the dictionary."}));
}

TEST_F(LocalisationTest, TheLegacyInstanceReadsTheShippedResourceAndLogsEachAccess) {
    device->value = "fr_FR";
    // The base fixture resets only LocalisationDatabase, so this singleton is reset here and again
    // at the end. Otherwise an instance in another language could be reused.
    LanguageManager::ResetInstance();
    LanguageManager& manager = LanguageManager::Instance();
    // Called for its log line alone: each access logs, but the "language + fr" line appears once
    // because only the first access builds the instance.
    LanguageManager::Instance();
    EXPECT_EQ(manager.language, "fr");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"LANGUAGE INSTANCE MANAGER ", "language + fr",
                                                     "LANGUAGE INSTANCE MANAGER "}));
    LanguageManager::ResetInstance();
}

} // namespace
