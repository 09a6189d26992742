// The world reaches the achievements through the game flow's bridge, which answers the repeats of every stock change
// itself: whatever it skips must be what the manager would have left as it was, in the record and in the profile.
#include <gtest/gtest.h>

#include <memory>

#include "game_flow/AchievementManager.h"
#include "game_flow/FlowBridge.h"
#include "world/FlowServices.h"
#include "world/PlayerInfo.h"

namespace {

using A = Constants::ACHIEVEMENTS;

int32_t stored(A a) { return PlayerInfo::Instance().getAchievementValue(static_cast<int32_t>(a)); }
const Achievements& record(A a) { return AchievementManager::Instance().getAchievement(static_cast<int32_t>(a)); }
void report(A a, int32_t value) { FlowServices::Get().checkAndReplaceAchievement(a, value); }

class AchievementBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerInfo::setInstance(nullptr);
        AchievementManager::Reset();
        FlowBridge::Install();
    }
    void TearDown() override {
        FlowServices::Set(nullptr);
        AchievementManager::Reset();
        PlayerInfo::setInstance(nullptr);
    }
};

TEST_F(AchievementBridgeTest, RepeatsRisesAndFallsLeaveWhatTheManagerWould) {
    report(A::ALL_RESOURCES, 6);
    report(A::ALL_RESOURCES, 6);
    EXPECT_EQ(record(A::ALL_RESOURCES).currentValue(), 6);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 6);
    report(A::ALL_RESOURCES, 4);
    EXPECT_EQ(record(A::ALL_RESOURCES).currentValue(), 6);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 6);
    report(A::ALL_RESOURCES, 7);
    EXPECT_EQ(record(A::ALL_RESOURCES).currentValue(), 7);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 7);
    // At the threshold and past it, again and again: earned once, stored at the threshold.
    for (int32_t value : {33, 33, 40}) report(A::ALL_RESOURCES, value);
    EXPECT_TRUE(record(A::ALL_RESOURCES).isAchieved());
    EXPECT_EQ(stored(A::ALL_RESOURCES), 33);
}

// The record keeps its value when the profile is replaced: the same value reported again is not a repeat for the
// new profile, which must receive it.
TEST_F(AchievementBridgeTest, TheSameValueStillReachesAProfileThatLacksIt) {
    report(A::ALL_RESOURCES, 9);
    PlayerInfo::setInstance(std::make_unique<PlayerInfo>());
    ASSERT_EQ(stored(A::ALL_RESOURCES), 0);
    report(A::ALL_RESOURCES, 9);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 9);

    // A profile whose table of values is shorter than the achievements grows to hold it.
    auto shortProfile = std::make_unique<PlayerInfo>();
    shortProfile->achievementsValue.clear();
    PlayerInfo::setInstance(std::move(shortProfile));
    report(A::ALL_RESOURCES, 9);
    EXPECT_EQ(stored(A::ALL_RESOURCES), 9);
}

} // namespace
