#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    first.Unsubscribe();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "a2"}));
}

TEST(EventHub, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    HubEvent<> event;
    std::vector<std::string> calls;
    Subscription late;
    Subscription removed;
    Subscription first = event.Add([&] {
        calls.push_back("first");
        removed.Unsubscribe();
        if (!late.Active()) late = event.Add([&] { calls.push_back("late"); });
    });
    removed = event.Add([&] { calls.push_back("removed"); });
    event.Raise();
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
    survivor.Unsubscribe();
}
