/*
 * Checks the event hub: the order of handlers, changes made while a raise is running, and the
 * lifetime of tokens. Add returns a Subscription that owns the registration, so each test keeps
 * its tokens in variables for as long as the handlers should be called. Raise passes its arguments
 * to the handlers registered when it began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "world/DelegatesAndEvents.h"

TEST(EventHub, RaiseWithoutHandlersDoesNothing) {
    HubEvent<int> event;
    event.Raise(3);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventHub, HandlersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    HubEvent<int> event;
    std::vector<std::string> calls;
    auto handler = [&](int v) { calls.push_back(std::string("a").append(std::to_string(v))); };
    Subscription first = event.Add(handler);
    Subscription second = event.Add([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
    Subscription third = event.Add(handler);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
    calls.clear();
    // A token takes out its own registration only: the same handler, added again as the third,
    // still runs and now comes after b.
    first.Unsubscribe();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "a2"}));
}

TEST(EventHub, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    HubEvent<> event;
    std::vector<std::string> calls;
    // Both tokens are declared ahead of the handlers, because the first handler captures them by
    // reference and changes them during the raise.
    Subscription late;
    Subscription removed;
    Subscription first = event.Add([&] {
        calls.push_back("first");
        removed.Unsubscribe();
        // Without this test the second raise would assign a new registration over the one that is
        // running.
        if (!late.Active()) late = event.Add([&] { calls.push_back("late"); });
    });
    removed = event.Add([&] { calls.push_back("removed"); });
    event.Raise();
    // The removed handler still gets this raise and the late one does not; the next raise turns
    // that round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removed"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventHub, DroppingTheTokenUnsubscribesAndATokenMayOutliveItsEvent) {
    int calls = 0;
    Subscription survivor;
    {
        HubEvent<> event;
        { Subscription scoped = event.Add([&] { ++calls; }); }
        survivor = event.Add([&] { ++calls; });
        event.Raise();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(survivor.Active());
    // The event is gone by now, so this must do nothing rather than reach into it.
    survivor.Unsubscribe();
}

TEST(EventHub, AHandlerThatUnsubscribesItselfFinishesItsRun) {
    HubEvent<int> event;
    std::vector<std::string> calls;
    Subscription self;
    // The handler's own captures must stay alive while it runs after taking itself out.
    self = event.Add([&, tag = std::string("self")](int v) {
        self.Unsubscribe();
        calls.push_back(tag + std::to_string(v));
    });
    Subscription other = event.Add([&](int v) { calls.push_back("other" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    // Removing the running handler must not make the raise skip the one after it, hence other1.
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventHub, ARaiseWithHandlersAllocatesNothing) {
    HubEvent<int> event;
    int sum = 0;
    Subscription a = event.Add([&](int v) { sum += v; });
    Subscription b = event.Add([&](int v) { sum += 2 * v; });
    // Raised once before the counter exists, so that any set-up cost of a first raise is not
    // counted.
    event.Raise(1);
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i) event.Raise(1);
    EXPECT_EQ(counter.count(), 0u);
    // 101 raises, the first included, each adding 1 + 2.
    EXPECT_EQ(sum, 303);
}
