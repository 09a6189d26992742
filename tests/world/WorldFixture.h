#pragma once

#include <string>
#include <vector>

#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/PlayerInfo.h"

// Records what the world asks of the game flow, so a test can see the events it posts and the achievements it
// reports without a game scene.
class RecordingFlow : public FlowServices {
public:
    struct Posted {
        EventFeed::EVENT_TYPE kind;
        bool alert;
    };
    std::vector<Posted> events;
    std::vector<std::pair<Constants::ACHIEVEMENTS, int32_t>> achievements;
    int dominationChecks = 0;

    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet*, Resource*, Constants::CIV_TYPES, bool alert,
                  const std::vector<std::string>&) override {
        events.push_back({kind, alert});
    }
    void checkAndReplaceAchievement(Constants::ACHIEVEMENTS a, int32_t v) override { achievements.push_back({a, v}); }
    void checkDomination() override { ++dominationChecks; }
    int count(EventFeed::EVENT_TYPE kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
};

// A fresh profile and a recording game flow for each test.
class WorldTest : public ::testing::Test {
protected:
    RecordingFlow flow;
    void SetUp() override {
        PlayerInfo::setInstance(nullptr);
        FlowServices::Set(&flow);
    }
    void TearDown() override {
        FlowServices::Set(nullptr);
        DeferredFree::Flush();
        PlayerInfo::setInstance(nullptr);
    }
};
