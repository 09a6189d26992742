// The launcher's pieces in-process: the command line, the two scenes and their managers, the start-up faults,
// and the seeded headless run with its daily line.
#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/Scenes.h"
#include "app/SeededRun.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "foundation/PoolManager.h"
#include "foundation/Resource.h"
#include "foundation/SoundManager.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/StructureSO.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "game_flow/TaskManager.h"
#include "save/SaveManager.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/PlayerInfo.h"
#include "world/Tuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Checks the launcher inside the test process, from parsed arguments to finished runs. The parser
// tests call parseCommandLine directly, the scene tests own an Application and step its frames by
// hand, and the launcher tests go through run(), which gives runGame a new headless backend and
// captures both output streams. The game, the managers and the data folder are reached through
// process-wide statics, so AppTest clears them around its tests, and a fixture that holds an
// Application must drop it before that clean-up. TempFolder supplies directories that disappear at
// the end of their scope.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so the name must end in them and live in a
        // writable string; after the call the same string holds the real path.
        std::string pattern = (fs::temp_directory_path() / "terramund-app-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // is_empty throws when the folder is gone, so true means that the folder still exists and
    // holds nothing.
    bool empty() const { return fs::is_empty(path_); }

private:
    fs::path path_;
};

// Quiet log, and a clean profile for each test.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        PlayerInfo::setInstance(nullptr);
        AchievementManager::Reset();
    }
    // Runs after failed tests too. The game is released before the flush, so that anything its
    // release defers is freed here and not in the next test. The day length override is dropped
    // because the title scene test requires that none is set.
    void TearDown() override {
        GameInfo::ResetOwned();
        DeferredFree::Flush();
        Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
        engine::DataFolder::Clear();
        AchievementManager::Reset();
        PlayerInfo::setInstance(nullptr);
        engine::Debug::SetEcho(true);
    }

    // What runGame returned, with the complete text of the two streams it was given.
    struct Result {
        int code;
        std::string out, err;
    };
    // Plays one whole run and returns when it is over. The backend is new at each call, so a test
    // can play several runs in a row and compare them. defaultDataDir stands in for the folder the
    // executable would supply; options.dataDir wins over it when set.
    Result run(LaunchOptions options, const fs::path& defaultDataDir) {
        std::ostringstream out, err;
        const int code = runGame(options, std::make_unique<engine::HeadlessBackend>(kHeadlessFrameLength),
                                 defaultDataDir, out, err);
        return {code, out.str(), err.str()};
    }
    // Fills the options directly and so bypasses the parser: its defaults and refusals do not
    // apply, and the frame count must be given here.
    static LaunchOptions headless(int32_t frames) {
        LaunchOptions o;
        o.contentDir = TERRAMUND_CONTENT_DIR;
        o.headless = true;
        o.frames = frames;
        return o;
    }
    // Leaves frames at 0, so the run ends by its day count. A test that wants the frame limit to
    // come first sets frames afterwards, as the 100-frame test does.
    static LaunchOptions seeded(const char* scenario, uint32_t seed, int32_t days) {
        LaunchOptions o = headless(0);
        o.scenario = scenario;
        o.seed = seed;
        o.days = days;
        o.dailyLog = true;
        return o;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// The command line.

ParsedCommandLine parse(std::vector<std::string> args) { return parseCommandLine(args, "/shipped"); }

// The list mixes "--data-dir /d" with "--content-dir=/c". It must also be a combination the parser
// accepts: a scenario needs --headless and --days, and --daily-log needs a scenario.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const auto p = parse({"--data-dir", "/d", "--content-dir=/c", "--headless", "--frames=5", "--seed", "42",
                          "--scenario", "RAPID", "--days", "3", "--daily-log"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.dataDir, "/d");
    EXPECT_EQ(p.options.contentDir, "/c");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 5);
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_EQ(p.options.scenario, "RAPID");
    EXPECT_EQ(p.options.days, 3);
    EXPECT_TRUE(p.options.dailyLog);
}

TEST(CommandLine, Defaults) {
    const auto none = parse({});
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.options.contentDir, "/shipped") << "the shipped content";
    EXPECT_TRUE(none.options.dataDir.empty()) << "SDL's preference path, filled in by the executable";
    EXPECT_EQ(none.options.frames, 0) << "a window runs until it is closed";
    EXPECT_FALSE(none.options.seed.has_value());

    EXPECT_EQ(parse({"--headless"}).options.frames, 1) << "headless with nothing to play stops at once";
    // The largest 32-bit seed, 2^32 - 1, is still accepted; 4294967296 is among the refusals
    // below.
    EXPECT_EQ(parse({"--seed", "4294967295"}).options.seed, 4294967295u);
    EXPECT_TRUE(parse({"--check-content", "--content-dir", "x"}).options.checkContent);
    EXPECT_TRUE(parse({"--help"}).options.help);
}

TEST(CommandLine, RefusesWhatItCannotDoWithAClearMessage) {
    // Each message is a fragment to be found in the error, not the full text. "12abc" shows that
    // trailing characters are refused instead of being read as 12, and 99999999999 is beyond the
    // int32_t maximum of 2147483647. Values are judged before combinations: SANDBOX without
    // --headless is reported as an unknown scenario, not as a missing --headless. Scenario names
    // are case-sensitive, hence the "rapid" row.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"extra"}, "unknown option \"extra\""},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "0"}, "at least 1, not \"0\""},
        {{"--frames", "-3"}, "not \"-3\""},
        {{"--frames", "12abc"}, "not \"12abc\""},
        {{"--days", "99999999999"}, "not \"99999999999\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "not \"4294967296\""},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--content-dir="}, "--content-dir needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scenario", "SANDBOX"}, "unknown scenario \"SANDBOX\"; the scenarios are TUTORIAL, RAPID"},
        {{"--scenario", "rapid"}, "unknown scenario \"rapid\""},
        {{"--scenario", "RAPID", "--days", "2"}, "--scenario needs --headless"},
        {{"--headless", "--scenario", "RAPID"}, "--scenario needs --days N"},
        {{"--headless", "--days", "2"}, "--days needs --scenario"},
        {{"--headless", "--daily-log"}, "--daily-log needs --scenario"},
    };
    // EXPECT lets the loop go on after a failing row, and the printed arguments tell which row it
    // was.
    for (const auto& c : cases) {
        const auto p = parse(c.args);
        EXPECT_NE(p.error.find(c.message), std::string::npos)
            << "arguments " << ::testing::PrintToString(c.args) << " gave \"" << p.error << "\"";
    }
}

TEST(CommandLine, TheHelpNamesEveryOption) {
    const std::string help = usageText();
    for (const char* option : {"--data-dir DIR", "--content-dir DIR", "--check-content", "--headless", "--frames N",
                               "--seed S", "--scenario NAME", "--days N", "--daily-log", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// ---------------------------------------------------------------------------------------------------------------
// The scenes.

class ScenesTest : public AppTest {
protected:
    // Declared before app, so it is destroyed after it and the folder outlives the application.
    TempFolder data;
    std::unique_ptr<engine::Application> app;

    void SetUp() override {
        AppTest::SetUp();
        // A failed ASSERT leaves SetUp with app still null; the test body is then skipped, and
        // resetting the null pointer in TearDown does nothing.
        ASSERT_TRUE(engine::DataFolder::Set(data.path()));
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(kHeadlessFrameLength));
        registerScenes({TERRAMUND_CONTENT_DIR});
    }
    void TearDown() override {
        // The application goes first, while the game and the data folder are still in place for
        // the objects that are destroyed with it; the base class then clears both.
        app.reset();
        AppTest::TearDown();
    }
    // A successful LoadScene is only a request, so checks on the new scene are valid after both
    // frames. The ASSERT returns from this helper alone: the calling test continues after a failed
    // load.
    void load(const char* scene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        app->RunFrame(kHeadlessFrameLength); // built at the end of this frame
        app->RunFrame(kHeadlessFrameLength); // started in this one
    }
};

TEST_F(ScenesTest, TheTitleMakesThePersistentManagersAndReadsTheContent) {
    load(kTitleScene);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, kTitleScene);
    // ASSERT, because the following lines dereference the instance.
    ASSERT_NE(ContentTableManager::Instance, nullptr);
    EXPECT_FALSE(ContentTableManager::Instance->structureSo->listOfStuctures.empty()) << "the content is read";
    // The && turns a missing database into a failed expectation instead of a null dereference.
    EXPECT_TRUE(GoogleSheetDatabase::instance && GoogleSheetDatabase::instance->structureExist(
                                                     Constants::STRUCTURE_NAMES::HOUSE, 1));
    // The world reads the day length from the loaded tuning table (no override is needed).
    EXPECT_FALSE(Tuning::PLANET_DEFAULT_TIME_PERIOD.has_value());
    EXPECT_EQ(Tuning::dayLength(), ContentTableManager::Instance->constantsSo->PLANET_DEFAULT_TIME_PERIOD)
        << "the day length reaches the world";
    EXPECT_NE(ContentTableManager::Instance->templateSo, nullptr) << "the view templates from the art manifest";
    EXPECT_NE(SoundManager::Instance, nullptr);
    EXPECT_FALSE(SoundManager::Instance->soundElements.empty()) << "the effects from the audio manifest";
    EXPECT_NE(PoolManager::Instance(), nullptr);
    EXPECT_NE(SaveManager::Instance(), nullptr);
    EXPECT_NE(ScenarioManager::Instance, nullptr);
    EXPECT_NE(InterestPointManager::Instance, nullptr);
    EXPECT_NE(AnalyticsManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance, nullptr) << "no game controller on the title";
    EXPECT_TRUE(StartupErrors::lines().empty());
}

TEST_F(ScenesTest, TheManagersOutliveSceneLoadsAndTheFirstOnesStay) {
    load(kTitleScene);
    // The addresses are noted after the first title load and compared after two more loads,
    // through the game scene and back.
    ContentTableManager* holder = ContentTableManager::Instance;
    SoundManager* sounds = SoundManager::Instance;
    PoolManager* pool = PoolManager::Instance();
    SaveManager* saves = SaveManager::Instance();
    ScenarioManager* scenarios = ScenarioManager::Instance;
    InterestPointManager* points = InterestPointManager::Instance;
    AnalyticsManager* analytics = AnalyticsManager::Instance;

    // The game scene is loaded with a game already in place; TearDown clears it through
    // ResetOwned.
    GameInfo::New();
    load(kGameScene);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, kGameScene);
    EXPECT_NE(GameManager::Instance, nullptr);
    EXPECT_NE(ControleManager::Instance, nullptr) << "set when the scene starts";
    EXPECT_NE(EventManager::Instance, nullptr);
    EXPECT_NE(ScoreManager::Instance, nullptr);
    EXPECT_NE(TaskManager::Instance, nullptr);

    // Back to the title: its copies stand down and the first managers carry on.
    load(kTitleScene);
    EXPECT_EQ(ContentTableManager::Instance, holder);
    EXPECT_EQ(SoundManager::Instance, sounds);
    EXPECT_EQ(PoolManager::Instance(), pool);
    EXPECT_EQ(SaveManager::Instance(), saves);
    EXPECT_EQ(ScenarioManager::Instance, scenarios);
    EXPECT_EQ(InterestPointManager::Instance, points);
    EXPECT_EQ(AnalyticsManager::Instance, analytics);
    EXPECT_EQ(GameManager::Instance, nullptr) << "the game scene's controller went with its scene";
    EXPECT_EQ(ControleManager::Instance, nullptr);
    // Reloading the title builds objects with the same names again. Finding them by name checks
    // that the lookup leads to the first manager's object, which the Instance comparisons alone do
    // not show.
    EXPECT_EQ(engine::GameObject::Find("ContentTableManager"), holder->gameObject());
    EXPECT_EQ(engine::GameObject::Find("SaveManager"), saves->gameObject());
    EXPECT_EQ(engine::GameObject::Find("InterestPointManager"), points->gameObject());
}

// ---------------------------------------------------------------------------------------------------------------
// The launcher.

TEST_F(AppTest, AHeadlessStartRunsItsFramesAndStopsCleanly) {
    TempFolder data;
    const auto r = run(headless(3), data.path());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // These checks come before the fixture's TearDown, so runGame itself must have cleared the
    // statics.
    EXPECT_EQ(ContentTableManager::Instance, nullptr) << "everything is gone after the run";
    EXPECT_EQ(GameInfo::instance, nullptr);
    EXPECT_FALSE(engine::DataFolder::IsSet());
}

TEST_F(AppTest, AContentErrorAtStartNamesTheFileTheRowAndTheColumn) {
    TempFolder content, data;
    // The fault is planted in a copy, which leaves the shipped content untouched for the other
    // tests.
    fs::copy(TERRAMUND_CONTENT_DIR, content.path(), fs::copy_options::recursive);
    const fs::path file = content.path() / "tables" / "RecipesSO.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // find returns the first match, and the message checked below expects it in row 1. If the
    // first recipe's unlock level changes, this text or the expected row must follow.
    const std::string from = "\"UnlockLevel\": \"1\"";
    const size_t at = text.find(from);
    // Stops here if the table no longer holds the text; replace with npos would throw
    // out_of_range.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "\"UnlockLevel\": \"one\"");
    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before the run reads it.
    std::ofstream(file, std::ios::trunc) << text;

    LaunchOptions options = headless(5);
    options.contentDir = content.path();
    const auto r = run(options, data.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("tables/RecipesSO.json, row 1, column \"UnlockLevel\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--check-content"), std::string::npos) << r.err;
}

TEST_F(AppTest, StartUpFaultsAreReportedNotCrashedOn) {
    TempFolder data;
    LaunchOptions missingContent = headless(1);
    missingContent.contentDir = data.path() / "nowhere";
    auto r = run(missingContent, data.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;

    // Neither the options nor the default name a data folder, so there is nothing to fall back on.
    r = run(headless(1), fs::path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("give one with --data-dir"), std::string::npos) << r.err;

    // A file where the data folder should be.
    const fs::path blocker = data.path() / "file";
    // A path below a regular file cannot be created whatever the user's permissions, so this case
    // fails the same way for root.
    std::ofstream(blocker) << "x";
    LaunchOptions blocked = headless(1);
    blocked.dataDir = blocker / "inside";
    // The default folder passed here is usable, yet the run must fail: a folder given in the
    // options is not quietly replaced by the default.
    r = run(blocked, data.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("as the data folder"), std::string::npos) << r.err;
}

TEST_F(AppTest, ASeededRunPrintsOneLineADayAndRepeatsItself) {
    TempFolder data;
    const auto first = run(seeded("RAPID", 11, 3), data.path());
    ASSERT_EQ(first.code, 0) << first.err;
    std::istringstream lines(first.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // One heading line and three days. With the heading at index 0, all[day] is the line of that
    // day.
    ASSERT_EQ(all.size(), 4u) << first.out;
    // rfind with position 0 can match only at the start, so comparing it with 0 is a "starts with"
    // test.
    EXPECT_EQ(all[0].rfind("# RAPID seed 11 species ", 0), 0u) << all[0];
    for (int day = 1; day <= 3; ++day) {
        EXPECT_EQ(all[day].rfind("day " + std::to_string(day) + " | stock ", 0), 0u) << all[day];
        EXPECT_NE(all[day].find(" | inhabitants "), std::string::npos);
        EXPECT_NE(all[day].find(" | planets 1/"), std::string::npos) << "the first planet is colonised";
        EXPECT_NE(all[day].find(" | factions "), std::string::npos);
        EXPECT_NE(all[day].find(" | score "), std::string::npos);
    }

    // Played in the same process, so equal output also shows that the first run left nothing
    // behind that changes the second.
    const auto again = run(seeded("RAPID", 11, 3), data.path());
    EXPECT_EQ(again.out, first.out) << "the same seed plays the same game";
    const auto other = run(seeded("RAPID", 12, 3), data.path());
    EXPECT_NE(other.out, first.out) << "another seed another system";
}

TEST_F(AppTest, ASeededRunLeavesThePlayersDataAlone) {
    TempFolder data, temporary;
    // The run's own folder goes under TMPDIR; a folder of the test's own shows that it is removed.
    const char* previous = std::getenv("TMPDIR");
    // Copied, because setenv may invalidate the pointer getenv returned; previous is then used
    // only to tell set from unset.
    const std::string saved = previous ? previous : "";
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    const auto r = run(seeded("TUTORIAL", 5, 2), data.path());
    // Restored before the first ASSERT, so that a failed run does not leave TMPDIR naming a folder
    // that is about to be deleted.
    if (previous) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(data.empty()) << "the default data folder is not touched";
    EXPECT_TRUE(temporary.empty()) << "the run's own folder is removed";
}

TEST_F(AppTest, ASeededRunThatRunsOutOfFramesSaysSo) {
    TempFolder data;
    LaunchOptions options = seeded("RAPID", 1, 5);
    // Too few frames for even one day to pass, which is why the message speaks of day 0 of 5.
    options.frames = 100;
    const auto r = run(options, data.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the frame limit came on day 0 of 5"), std::string::npos) << r.err;
}

TEST_F(AppTest, TheDailyLineListsTheStockInResourceOrder) {
    // A bare game without planets or factions, which gives the zero counts in the expected line.
    GameInfo game;
    game.nbDaysElapsed = 4;
    game.nbCiv = 3;
    game.score = 250;
    EXPECT_EQ(SeededRun::dailyLine(game), "day 4 | stock empty | inhabitants 3 | planets 0/0 | factions 0 | score 250");
    // FOOD is filled before WOOD but printed after it, so the order comes from the resources and
    // not from the calls. Resources without stock are left out, and with none at all the line says
    // "empty".
    game.allResources->getResource(Constants::RESOURCE_TYPES::FOOD)->setQuantity(7);
    game.allResources->getResource(Constants::RESOURCE_TYPES::WOOD)->setQuantity(12);
    EXPECT_EQ(SeededRun::dailyLine(game),
              "day 4 | stock WOOD:12 FOOD:7 | inhabitants 3 | planets 0/0 | factions 0 | score 250");
}

} // namespace
