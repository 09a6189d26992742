/*
 * Checks the player's profile: key bindings, achievement values, highscores, unlocks and the order
 * of the resource line. The tests work on the shared PlayerInfo instance and read back either its
 * fields or the achievement reports collected by the fixture's flow. Several rules depend on what
 * was stored before, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/Achievements.h"

using SN = Constants::SCENARIO_NAME;

class PlayerInfoTest : public WorldTest {};

TEST_F(PlayerInfoTest, KeyBindingsFallBackToTheirDefaults) {
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.AccelerateKeycode(), 116);
    EXPECT_EQ(p.BuyCivKeyCode(), 104);
    // A 0 counts as no binding: it reads as the default, and after the read the field itself holds
    // 275.
    p.setNextPlanetKeycode(0);
    EXPECT_EQ(p.NextPlanetKeycode(), 275);
    EXPECT_EQ(p.NextPlanetKeycode_, 275);
}

TEST_F(PlayerInfoTest, AchievementValuesOnlyRise) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.setAchievementValue(3, 7);
    p.setAchievementValue(3, 5);
    EXPECT_EQ(p.getAchievementValue(3), 7);
}

// There are two forms, with and without days, and score and days are judged apart. The run of 300
// points in 40 days leaves the 500 alone but sets the days, and the species follows that latest
// improvement, so LION then stands beside the score BEAR made. The later 50 days improve nothing
// and leave 40.
TEST_F(PlayerInfoTest, HighscoresKeepTheBestScoreAndTheFewestDays) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UpdateHighscore(500, Constants::CIV_TYPES::BEAR, SN::CLASSIC);
    p.UpdateHighscore(300, Constants::CIV_TYPES::LION, SN::CLASSIC);
    EXPECT_EQ(p.getScenarioScore(SN::CLASSIC), 500);
    EXPECT_EQ(p.getScenarioCivType(SN::CLASSIC), Constants::CIV_TYPES::BEAR);
    p.UpdateHighscore(300, 40, Constants::CIV_TYPES::LION, SN::CLASSIC);
    EXPECT_EQ(p.getScenarioScore(SN::CLASSIC), 500);
    EXPECT_EQ(p.getScenarioTurn(SN::CLASSIC), 40);
    EXPECT_EQ(p.getScenarioCivType(SN::CLASSIC), Constants::CIV_TYPES::LION);
    p.UpdateHighscore(300, 50, Constants::CIV_TYPES::OWL, SN::CLASSIC);
    EXPECT_EQ(p.getScenarioTurn(SN::CLASSIC), 40);
    // The CLASSIC results above report nothing; the BUILDER one below reports its score.
    EXPECT_TRUE(flow.achievements.empty());
    p.UpdateHighscore(10, 3, Constants::CIV_TYPES::OWL, SN::BUILDER);
    EXPECT_EQ(flow.achievements.back(), std::make_pair(Constants::ACHIEVEMENTS::SCORE, 10));
}

TEST_F(PlayerInfoTest, ScenarioCompletionNeedsDaysForMissionsOnly) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The rule that tells modes from missions is a replaceable function; here RAPID counts as a
    // mode and MISSION_ALLY does not. Both get a score without days, which completes only the
    // mode.
    PlayerInfo::scenarioIsMode = [](SN s) { return static_cast<int32_t>(s) <= 4; };
    p.UpdateHighscore(100, Constants::CIV_TYPES::BEAR, SN::MISSION_ALLY);
    p.UpdateHighscore(100, Constants::CIV_TYPES::BEAR, SN::RAPID);
    EXPECT_FALSE(p.isScenarioCompleted(SN::MISSION_ALLY));
    EXPECT_TRUE(p.isScenarioCompleted(SN::RAPID));
    // The hook is static and would carry over into later tests. Failed EXPECT checks do not leave
    // the test, so this line is still reached.
    PlayerInfo::scenarioIsMode = nullptr;
}

TEST_F(PlayerInfoTest, OnlyASecondStructureUnlockReports) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UnlockStructure(Constants::STRUCTURE_NAMES::HOUSE);
    EXPECT_TRUE(flow.achievements.empty());
    p.UnlockStructure(Constants::STRUCTURE_NAMES::HOUSE);
    ASSERT_EQ(flow.achievements.size(), 1u);
    EXPECT_EQ(flow.achievements[0].first, Constants::ACHIEVEMENTS::ALL_STRUCTURES);
}

// Each unlock reports how many types were known before it: 0 for WOOD, then 1 for STONE.
TEST_F(PlayerInfoTest, ResourceUnlockReportsTheCountBeforeMarking) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UnlockResource(Constants::RESOURCE_TYPES::WOOD);
    p.UnlockResource(Constants::RESOURCE_TYPES::STONE);
    ASSERT_EQ(flow.achievements.size(), 2u);
    EXPECT_EQ(flow.achievements[1].second, 1);
}

TEST_F(PlayerInfoTest, DefaultResourceLineOrder) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Until the order is initialised, all 36 entries hold -1.
    EXPECT_EQ(p.resourceTypeDisplayedIndex, std::vector<int32_t>(36, -1));
    p.initResourceTypeDisplayedIndex();
    EXPECT_EQ(p.resourceTypeDisplayedIndex[1], 1);
    // Entries 4 and 26 trade places, so the default is not simply each index in its own place.
    EXPECT_EQ(p.resourceTypeDisplayedIndex[4], 26);
    EXPECT_EQ(p.resourceTypeDisplayedIndex[26], 4);
}

TEST_F(PlayerInfoTest, AnAchievementRecordReadsItsProgressFromTheProfile) {
    PlayerInfo::Instance().setAchievementValue(2, 33);
    // Reaching the goal exactly is enough, 33 against 33. Record 3 has no progress stored and
    // falls short of 1.
    EXPECT_TRUE(Achievements(2, "id", 33, false).isAchieved());
    EXPECT_FALSE(Achievements(3, "id", 1, false).isAchieved());
    EXPECT_TRUE(Achievements(4, "id", 0, true).isAchieved());
}
