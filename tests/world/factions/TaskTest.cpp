/*
 * Follows a task from its creation with a day window, through its percentage and validity flag, to
 * the reclaim and abort requests it passes to the game flow. The fixture subscribes to the
 * validation event and collects each task announced, so a test can tell a repeated event from a
 * flag that merely stays set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/DelegatesAndEvents.h"
#include "tests/world/factions/FactionFixture.h"

using namespace factiontest;

namespace {

class TaskTest : public FactionTest {
protected:
    std::vector<Task*> validated;
    Subscription subscription;
    void SetUp() override {
        FactionTest::SetUp();
        subscription = DelegatesAndEvents::onTaskValided.Add([this](Task* t) { validated.push_back(t); });
    }
    static std::shared_ptr<ResourceList> list(Res type, int32_t q) {
        return std::make_shared<ResourceList>(ResourceList{Resource::make(type, q)});
    }
};

TEST_F(TaskTest, AWindowOpensOnTheDayTheTaskIsMade) {
    game().nbDaysElapsed = 12;
    // Made on day 12 with a length of 30, the window ends on 12 + 30 = 42.
    Task windowed(Constants::TASK_TYPES::SHIPPING, "task_faction_description", 30, 0, list(Res::WOOD, 5),
                  list(Res::GOLD, 1));
    EXPECT_EQ(windowed.startCycle, 12);
    EXPECT_EQ(windowed.endCycle, 42);
    EXPECT_FALSE(windowed.isValid);
    EXPECT_EQ(windowed.Percent(), 0.0f);

    // A length of 0 means no window: both cycles stay 0 although the current day is 12.
    Task open(Constants::TASK_TYPES::SHIPPING, "task_faction_description", 0, 3, list(Res::WOOD, 5), list(Res::GOLD, 1));
    EXPECT_EQ(open.startCycle, 0);
    EXPECT_EQ(open.endCycle, 0);
    EXPECT_EQ(open.nbDaysToAdd, 3);
    EXPECT_EQ(open.getFaction(), nullptr);
}

TEST_F(TaskTest, ReachingAHundredPercentValidatesOnceUntilItFallsBack) {
    Task task(Constants::TASK_TYPES::SHIPPING, "t", 0, list(Res::WOOD, 5), list(Res::GOLD, 1));
    // The events column is a running total, so a row that repeats the previous total expects
    // silence. NaN counts as below a hundred: it clears the flag without an event.
    struct Step {
        float percent;
        bool valid;
        std::size_t events;
    } steps[] = {{50.0f, false, 0}, {100.0f, true, 1}, {100.0f, true, 1}, {140.0f, true, 1},
                 {99.9f, false, 1}, {100.0f, true, 2}, {std::numeric_limits<float>::quiet_NaN(), false, 2}};
    for (const Step& s : steps) {
        task.setPercent(s.percent);
        EXPECT_EQ(task.isValid, s.valid) << s.percent;
        EXPECT_EQ(validated.size(), s.events) << s.percent;
    }
    EXPECT_TRUE(std::isnan(task.Percent()));
    EXPECT_EQ(validated.front(), &task);

    // The NaN step left the flag down with two events counted, so the first call raises the third
    // and the second call adds nothing.
    task.Validate(true);
    task.Validate(true);
    EXPECT_EQ(validated.size(), 3u) << "the same edge rule applied to the flag";
    task.Validate(false);
    EXPECT_FALSE(task.isValid);
}

TEST_F(TaskTest, ReclaimWaitsForValidationAndAbordHandsTheTaskOver) {
    Task task(Constants::TASK_TYPES::SHIPPING, "t", 0, list(Res::WOOD, 5), list(Res::GOLD, 1));
    task.Reclaim();
    EXPECT_TRUE(flow.reclaimed.empty());
    task.setPercent(100.0f);
    task.Reclaim();
    EXPECT_EQ(flow.reclaimed, std::vector<Task*>{&task});
    task.Abord();
    EXPECT_EQ(flow.aborted, std::vector<Task*>{&task});
}

TEST_F(TaskTest, ATaskForgetsAFactionThatHasLeftTheSystem) {
    Faction* f = world->addFaction(Civ_::PIG);
    Task task(Constants::TASK_TYPES::SHIPPING, "t", 10, 0, list(Res::WOOD, 5), list(Res::GOLD, 1), f);
    EXPECT_EQ(task.getFaction(), f);
    // The task must answer null here; f is not to be read after this line.
    world->system->factions.clear();
    EXPECT_EQ(task.getFaction(), nullptr);
}

} // namespace
