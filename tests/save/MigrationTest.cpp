// The one conversion of stored games: sheets written before the clock counted tenths of a second, and the
// best-result table of a profile last used by application 1.01.
#include "tests/save/SaveTestSupport.h"

#include "save/PlayerFile.h"
#include "save/SheetFormat.h"
#include "world/MenuServices.h"

using namespace savetest;
using SName = Constants::SCENARIO_NAME;

namespace {

// Counts the requests to save and writes nothing, so a test can tell how often a load asked for
// one.
class CountingFlow : public FlowServices {
public:
    int saves = 0;
    void Save() override { ++saves; }
};

// Lets a test choose whether the group counts as shown, and counts the popups instead of
// displaying them.
class Title : public TitleSceneService {
public:
    bool groupShown = false;
    int popups = 0;
    bool isChooseGameGroupShown() const override { return groupShown; }
    void DisplayPopupVersionInfo() override { ++popups; }
};

} // namespace

class MigrationTest : public SaveTest {
protected:
    CountingFlow flow;
    Title title;

    void SetUp() override {
        SaveTest::SetUp();
        // The service holds the address of a fixture member, so TearDown has to clear it before
        // the fixture is destroyed.
        TitleSceneService::Instance = &title;
    }
    void TearDown() override {
        TitleSceneService::Instance = nullptr;
        SaveTest::TearDown();
    }

    // A played game's sheet, with one structure on a colonised planet and one on a free planet stamped 999.
    GameSheet playedSheet(SName scenario) {
        startGame(31);
        playDays(1);
        GameSheet sheet = sheetOfGame(0);
        removeGameManager();
        // The last digit is not zero on purpose: a conversion to tenths has to drop it, which
        // shows in the result.
        sheet.time = 12345;
        sheet.currentScenarioName = scenario;
        for (PlanetData& p : sheet.planets)
            for (SlotData& s : p.slots)
                if (s.structure) s.structure->oldProductionTime = 999;
        return sheet;
    }
    // Loads a copy of the sheet through the manager, so the caller can use the same sheet for
    // another rebuild. The flow is set only around the load, which means that flow.saves counts
    // the saves asked for by the load itself. The returned reference is to the singleton game, not
    // to an object the caller owns.
    GameInfo& rebuild(const GameSheet& sheet) {
        manager->actualGameSheet = std::make_unique<GameSheet>(sheet);
        FlowServices::Set(&flow);
        manager->loadActualGameSheet();
        FlowServices::Set(nullptr);
        return *GameInfo::instance;
    }
    // (colonised, free) planets' first structure times.
    static std::pair<uint32_t, uint32_t> structureTimes(const GameInfo& game) {
        // A kind of planet without a structure leaves its zero.
        std::pair<uint32_t, uint32_t> times{0, 0};
        for (const auto& planet : game.currentSolarSystem->planets)
            for (const auto& slot : planet->slots)
                if (slot->structure) {
                    (planet->isColonized ? times.first : times.second) = slot->structure->lastProductionTime;
                    // This ends the search in one planet only; a later planet of the same kind
                    // with a structure overwrites the time.
                    break;
                }
        return times;
    }
    // Row i gets the score 100 + i, so after a move the score still tells which row a result came
    // from.
    static void markBestResults(PlayerInfo& profile) {
        for (std::size_t i = 0; i < profile.scenarioVictoryStats.size(); ++i)
            profile.scenarioVictoryStats[i] = {static_cast<int32_t>(100 + i), static_cast<int32_t>(i),
                                               Constants::CIV_TYPES::OWL};
    }
};

TEST_F(MigrationTest, AnOldSheetIsConvertedOnItsOwnVersion) {
    struct Case {
        SName stored;
        SName rebuilt;
    } cases[] = {{SName::CUSTOM, SName::MISSION_FREE}, {SName::BUILDER, SName::BUILDER},
                 {SName::TUTORIAL, SName::TUTORIAL}, {SName::MISSION_TOTAL_WAR, SName::MISSION_HUNT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Constants::getName(c.stored));
        GameSheet sheet = playedSheet(c.stored);
        sheet.formatVersion = static_cast<uint32_t>(SheetFormat::VERSION::HUNDREDTHS_CLOCK);
        // The flow lives as long as the fixture, so the count has to start again for each case.
        flow.saves = 0;
        GameInfo& game = rebuild(sheet);
        // Division by ten drops the remainder: 12345 becomes 1234, and the structure time 999
        // becomes 99 below, where rounding would give 100.
        EXPECT_EQ(game.time, 1234u);
        EXPECT_EQ(game.timeSim, 1234u);
        EXPECT_EQ(game.currentScenarioName, c.rebuilt);
        ASSERT_NE(game.currentVictoryScenario, nullptr);
        EXPECT_EQ(game.currentVictoryScenario->name, c.rebuilt) << "the setter looks the row up";
        EXPECT_EQ(structureTimes(game), std::make_pair(99u, 999u)) << "only colonised planets are converted";
        EXPECT_EQ(flow.saves, 1);
    }
}

TEST_F(MigrationTest, ACurrentSheetIsLeftAsItIs) {
    GameSheet sheet = playedSheet(SName::CUSTOM);
    // A profile at 1.01 would have its best results moved during the rebuild, and that asks for a
    // save too. At 1.02 the expected count of 0 speaks for the sheet alone.
    PlayerInfo::Instance().version = 1.02f;
    GameInfo& game = rebuild(sheet);
    EXPECT_EQ(game.time, 12345u);
    EXPECT_EQ(game.currentScenarioName, SName::CUSTOM);
    EXPECT_EQ(structureTimes(game), std::make_pair(999u, 999u));
    EXPECT_EQ(flow.saves, 0);
}

// The profile's table moves once, when the profile was last used by 1.01; the file keeps the moved table.
TEST_F(MigrationTest, TheBestResultsOfA101ProfileMoveOnceAndReachTheFile) {
    PlayerInfo& profile = PlayerInfo::Instance();
    markBestResults(profile);
    profile.version = 1.01f;
    const std::size_t n = profile.scenarioVictoryStats.size();
    GameSheet blank;
    blank.Init(0);
    rebuild(blank);
    const auto& stats = PlayerInfo::Instance().scenarioVictoryStats;
    ASSERT_EQ(stats.size(), n);
    // A blank row is put in at index 4 and the table keeps its length. Rows 0 to 3 stay, old row 4
    // with score 104 goes to row 5, and the last old row drops off the end.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(stats[i].score, static_cast<int32_t>(100 + i));
    EXPECT_EQ(stats[4].score, 0);
    EXPECT_EQ(stats[4].nbTurn, -1);
    EXPECT_EQ(stats[4].civType, Constants::CIV_TYPES::CHICKEN);
    for (std::size_t i = 5; i < n; ++i) EXPECT_EQ(stats[i].score, static_cast<int32_t>(100 + i - 1)) << i;
    EXPECT_EQ(PlayerInfo::Instance().version, 1.02f);
    EXPECT_EQ(flow.saves, 1);

    PlayerInfo reread;
    // CountingFlow writes nothing, so the moved table found in this file was written during the
    // load and not by the flow's save.
    ASSERT_EQ(PlayerFile::Load("Save/SavedGalaxy.txt", reread), PlayerFile::LOAD_RESULT::LOADED);
    EXPECT_EQ(reread.version, 1.02f);
    EXPECT_EQ(reread.scenarioVictoryStats[4].nbTurn, -1);
    EXPECT_EQ(reread.scenarioVictoryStats[5].score, 104);

    // The next rebuild sees 1.02 and moves nothing.
    rebuild(blank);
    // A second move would push the blank row 4 into row 5 and give 0 here instead of 104.
    EXPECT_EQ(PlayerInfo::Instance().scenarioVictoryStats[5].score, 104);
    EXPECT_EQ(flow.saves, 1);
}

TEST_F(MigrationTest, TheVersionPopupShowsForAGameInProgressOnTheGameChoice) {
    // The popup needs a game that is not over, the group shown and application 1.02. The first
    // case meets all three conditions, and the others break one each.
    struct Case {
        bool over;
        bool groupShown;
        const char* application;
        int popups;
    } cases[] = {{false, true, "1.02", 1}, {false, false, "1.02", 0}, {true, true, "1.02", 0}, {false, true, "1.03", 0}};
    GameSheet played = playedSheet(SName::CLASSIC);
    GameSheet blank;
    blank.Init(0);
    for (const Case& c : cases) {
        SaveManager::applicationVersionText() = c.application;
        title.groupShown = c.groupShown;
        title.popups = 0;
        // A sheet fresh from Init holds no game in progress and so serves as the finished one.
        rebuild(c.over ? blank : played);
        EXPECT_EQ(title.popups, c.popups) << c.over << c.groupShown << c.application;
    }
    // The version text is shared by the whole process, so it is put back for the tests that
    // follow.
    SaveManager::applicationVersionText() = "1.02";
}

TEST_F(MigrationTest, AnOldSlotFileIsConvertedWhenCheckedAndWrittenBackCurrent) {
    GameSheet sheet = playedSheet(SName::CUSTOM);
    writeFile(slotFile(1), game_sheet_codec::Encode(sheet, 1));
    addGameManager();
    FlowServices::Set(&flow);
    EXPECT_TRUE(manager->checkGameSheet(1));
    EXPECT_EQ(GameInfo::instance->time, 1234u);
    EXPECT_EQ(GameInfo::instance->currentScenarioName, SName::MISSION_FREE);
    // The next save writes the newest format, so the sheet is converted once.
    EXPECT_TRUE(manager->saveGameSheet(1));
    const game_sheet_codec::Decoded reread = game_sheet_codec::Decode(readFile(slotFile(1)));
    ASSERT_TRUE(reread.sheet);
    EXPECT_EQ(reread.sheet->formatVersion, SheetFormat::NEWEST);
    // Had the written sheet still passed for an old one, a second conversion would make 123 of
    // 1234.
    EXPECT_EQ(reread.sheet->time, 1234u);
}

TEST_F(MigrationTest, TheApplicationVersionReadsAsANumber) {
    EXPECT_EQ(SaveManager::applicationVersion(), 1.02f);
    // A decimal comma makes the whole text invalid: the result is 0, not the 1 that could be read
    // before the comma.
    SaveManager::applicationVersionText() = "1,02";
    EXPECT_EQ(SaveManager::applicationVersion(), 0.0f);
    SaveManager::applicationVersionText() = "1.02";
}
