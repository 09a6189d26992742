/*
 * Exercises achievement progress, the games service sign-in and the analytics log through the
 * game's shared singletons. Achievement progress lives in two places, the manager's record and the
 * player profile, and the tests read both to show that a value only rises, stops at its threshold
 * and is copied from the profile into fresh records. Since both objects outlive a single test, the
 * achievement fixture resets them before and after each one. The analytics tests point the data
 * folder at a temporary directory, send events and read the log back line by line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GamesService.h"
#include "game_flow/AchievementManager.h"
#include "world/PlayerInfo.h"

using A = Constants::ACHIEVEMENTS;

namespace {
int32_t stored(A a) { return PlayerInfo::Instance().getAchievementValue(static_cast<int32_t>(a)); }
// Reads the manager's side of the progress, while stored() reads the profile's. The two can
// differ, for instance after the profile has been swapped.
Achievements& record(A a) { return AchievementManager::Instance().getAchievement(static_cast<int32_t>(a)); }
} // namespace

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile is dropped before the manager is reset, so records built afterwards cannot
        // copy progress that an earlier test left behind.
        PlayerInfo::setInstance(nullptr);
        AchievementManager::Reset();
    }
    void TearDown() override {
        AchievementManager::Reset();
        PlayerInfo::setInstance(nullptr);
    }
};

TEST_F(AchievementTest, SixteenRecordsWithTheirThresholdsAndSecrets) {
    struct Case {
        A achievement;
        int32_t threshold;
        bool secret;
    } cases[] = {{A::COLONIZE_ONE_PLANET, 1, false},
                 {A::ONE_CHALLENGE, 1, false},
                 {A::ALL_RESOURCES, 33, false},
                 {A::ALL_RESEARCHS, 30, false},
                 {A::ALL_PLANETS_TYPE, Constants::NUMBER_OF_PLANET_MATRICE_TYPE, false},
                 {A::ALL_CHALLENGES_SCIENCE, 3, false},
                 {A::ALL_CHALLENGES_ASCENSION, 3, false},
                 {A::ALL_CHALLENGES_PRODUCTION, 3, false},
                 {A::ALL_CHALLENGES_WAR, 3, false},
                 {A::SCORE, 500000, false},
                 {A::RANK_S, 13, false},
                 {A::KILL_PINATOSAURE_WITH_CHICKEN, 1, true},
                 {A::POOPSPLOSION, 1, true},
                 {A::ALEXANDRIA, 1, true},
                 {A::MAYA, 1, true}};
    ASSERT_EQ(AchievementManager::Instance().achievementsArray.size(), 16u);
    for (const Case& c : cases) {
        EXPECT_EQ(record(c.achievement).thresholdValue(), c.threshold) << Constants::getName(c.achievement);
        EXPECT_EQ(record(c.achievement).isSecret, c.secret) << Constants::getName(c.achievement);
        EXPECT_EQ(record(c.achievement).getId(), static_cast<int32_t>(c.achievement));
    }
    // 16 equals the array size, so it is the first index past the end. The lookup returns a
    // reference and has no record to give here, hence the exception.
    EXPECT_THROW(AchievementManager::Instance().getAchievement(16), std::out_of_range);
}

// A lower value is ignored and a higher one is cut to the threshold: 15 stays when 12 arrives, and
// 40 ends as 33 in both the profile and the record.
TEST_F(AchievementTest, ProgressOnlyRisesAndStopsAtTheThreshold) {
    AchievementManager& manager = AchievementManager::Instance();
    manager.checkAndReplaceAchievement(A::ALL_RESOURCES, 15);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 15);
    manager.checkAndReplaceAchievement(A::ALL_RESOURCES, 12);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 15);
    EXPECT_EQ(record(A::ALL_RESOURCES).currentValue(), 15);
    EXPECT_FALSE(record(A::ALL_RESOURCES).isAchieved());
    manager.checkAndReplaceAchievement(A::ALL_RESOURCES, 40);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 33);
    EXPECT_EQ(record(A::ALL_RESOURCES).currentValue(), 33);
    EXPECT_TRUE(record(A::ALL_RESOURCES).isAchieved());
}

TEST_F(AchievementTest, ThresholdsAreEarnedExactlyThere) {
    struct Case {
        A achievement;
        int32_t below, at;
    } cases[] = {{A::RANK_S, 12, 13},          {A::ALL_CHALLENGES_WAR, 2, 3}, {A::SCORE, 499999, 500000},
                 {A::ALL_RESEARCHS, 29, 30},   {A::COLONIZE_ONE_PLANET, 0, 1}};
    for (const Case& c : cases) {
        AchievementManager::Instance().checkAndReplaceAchievement(c.achievement, c.below);
        EXPECT_FALSE(record(c.achievement).isAchieved()) << Constants::getName(c.achievement);
        // Overshooting by 5 tests the cap together with the earning: RANK_S receives 18 and must
        // be stored as 13.
        AchievementManager::Instance().checkAndReplaceAchievement(c.achievement, c.at + 5);
        EXPECT_TRUE(record(c.achievement).isAchieved()) << Constants::getName(c.achievement);
        EXPECT_EQ(stored(c.achievement), c.at) << Constants::getName(c.achievement);
    }
}

// Their threshold is 1, so a single report of 1 takes them from untouched to earned.
TEST_F(AchievementTest, SecretAchievementsAreEarnedAtOnce) {
    for (A secret : {A::KILL_PINATOSAURE_WITH_CHICKEN, A::POOPSPLOSION, A::ALEXANDRIA, A::MAYA}) {
        EXPECT_FALSE(record(secret).isAchieved());
        AchievementManager::Instance().checkAndReplaceAchievement(secret, 1);
        EXPECT_TRUE(record(secret).isAchieved());
    }
}

TEST_F(AchievementTest, AFirstUseCatchesUpWithTheProfile) {
    PlayerInfo& profile = PlayerInfo::Instance();
    for (int i = 0; i < 5; ++i) profile.UnlockResource(i);
    profile.UpdateHighscore(800000, 40, Constants::CIV_TYPES::CHICKEN, Constants::SCENARIO_NAME::BUILDER);
    // Resetting after the profile has been filled forces the next lookup to take its values from
    // the profile: five resources give 5, and the score of 800000 is capped at 500000 and stored
    // that way.
    AchievementManager::Reset();
    EXPECT_EQ(record(A::ALL_RESOURCES).currentValue(), 5);
    EXPECT_TRUE(record(A::SCORE).isAchieved());
    EXPECT_EQ(stored(A::SCORE), 500000);
}

TEST_F(AchievementTest, RecordsKeepTheirCopiesWhenTheProfileIsReplaced) {
    AchievementManager::Instance().checkAndReplaceAchievement(A::ALL_RESEARCHS, 7);
    auto loaded = std::make_unique<PlayerInfo>();
    loaded->setAchievementValue(static_cast<int32_t>(A::ALL_RESEARCHS), 10);
    // Ownership moves to the singleton. The manager is deliberately not reset, otherwise its
    // record would pick up the 10 instead of keeping its own 7.
    PlayerInfo::setInstance(std::move(loaded));
    EXPECT_EQ(record(A::ALL_RESEARCHS).currentValue(), 7);
    AchievementManager::Instance().checkAndReplaceAchievement(A::ALL_RESEARCHS, 8);
    // 8 beats the record's 7 but not the new profile's 10, so the write to the profile must
    // compare with the profile's own value and leave it alone.
    EXPECT_EQ(stored(A::ALL_RESEARCHS), 10);
}

TEST(GamesServiceTest, ThePlayerIsNeverSignedIn) {
    engine::GamesService::Authenticate();
    EXPECT_FALSE(engine::GamesService::IsSignedIn());
}

class AnalyticsTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("terramund_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)));
        // A later fixture can be allocated at the same address and so get the same folder name;
        // clearing it first keeps old log lines out of the counts.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::DataFolder::Set(folder));
    }
    void TearDown() override {
        // The data folder is released before the directory is deleted, so it is not left pointing
        // at a path that no longer exists.
        engine::DataFolder::Clear();
        std::filesystem::remove_all(folder);
    }
    // Returns an empty list when the log does not exist, because the first getline on an unopened
    // stream fails.
    std::vector<std::string> lines() const {
        std::ifstream in(folder / "analytics.log");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(AnalyticsTest, ANewGameIsOneLineWithItsKeysInOrder) {
    ASSERT_TRUE(engine::Analytics::CustomEvent("New Game", {{"Animaux", "CHICKEN"}, {"Scenario", "TUTORIAL"}}));
    ASSERT_TRUE(engine::Analytics::CustomEvent("New Game", {{"Animaux", "OCTOPUS"}, {"Scenario", "RAPID"}}));
    auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    const std::string tail = "\tNew Game\tAnimaux=CHICKEN\tScenario=TUTORIAL";
    // The sizes are unsigned, so a line shorter than the tail would wrap the subtraction below and
    // make substr throw. Only the end is compared because the time stamp in front varies.
    ASSERT_GT(written[0].size(), tail.size());
    EXPECT_EQ(written[0].substr(written[0].size() - tail.size()), tail);
    EXPECT_EQ(written[0][4], '-'); // the UTC time stamp comes first
}

TEST_F(AnalyticsTest, LineBreaksInsideAValueCannotForgeAnotherEvent) {
    // Each tab, carriage return or newline inside a name, key or value becomes one space, which is
    // why "\r\n" leaves two. Tabs and line breaks thus remain usable as field and event
    // separators.
    EXPECT_EQ(engine::Analytics::FormatEvent("New\nGame", {{"k\t", "a\r\nb"}}), "New Game\tk =a  b");
    ASSERT_TRUE(engine::Analytics::CustomEvent("E", {{"v", "x\nFORGED"}}));
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(AnalyticsTest, WithoutADataFolderNothingIsWrittenAndTheReasonIsLogged) {
    engine::DataFolder::Clear();
    engine::Debug::SetEcho(false);
    // The capture has to exist before the event is sent, or the warning would be logged unseen.
    engine::LogCapture log;
    engine::FileResult result = engine::Analytics::CustomEvent("New Game", {});
    engine::Debug::SetEcho(true);
    EXPECT_FALSE(result);
    EXPECT_EQ(log.texts(engine::LogLevel::Warning).size(), 1u);
}
