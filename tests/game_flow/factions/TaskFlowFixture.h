/*
 * Gives the game flow tests a small world, a real TaskManager and recorders in place of the
 * screens, the dialog and the event feed. SetUp registers the recorders before it creates the
 * manager, and TearDown takes the manager away before the services and the world. A test changes
 * the recorders' plain fields to set the scene, for instance the current screen or an open dialog,
 * and reads their lists afterwards. The recorders decide nothing themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_flow/FlowBridge.h"
#include "game_flow/TaskManager.h"
#include "tests/world/factions/FactionFixture.h"
#include "world/MenuServices.h"
#include "world/ScreenServices.h"
#include "world/ViewServices.h"

namespace taskflow {

using namespace factiontest;

// The game flow's own forwarding, with the event feed and the control state recorded in the test.
class RecordingBridge : public FlowBridge {
public:
    // Holds what the tests compare; the resource and the species passed to AddEvent are dropped.
    struct Posted {
        EventFeed::EVENT_TYPE kind;
        Planet* planet;
        bool alert;
        std::vector<std::string> parameters;
    };
    std::vector<Posted> events;
    ControlStates::CONTROL_STATE state = ControlStates::CONTROL_STATE::NORMAL;
    // Called from inside AddEvent, as a banner that reacts to a notice might.
    std::function<void()> onEvent;

    bool hasEventManager() const override { return true; }
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Resource*, Constants::CIV_TYPES, bool alert,
                  const std::vector<std::string>& parameters) override {
        // Recorded before the callback runs, so a callback that leads to another event finds this
        // one already counted.
        events.push_back({kind, planet, alert, parameters});
        // Calling an empty std::function would throw, hence the check.
        if (onEvent) onEvent();
    }
    ControlStates::CONTROL_STATE controlState() const override { return state; }
    int count(EventFeed::EVENT_TYPE kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
};

struct BottomBar : CommonBottomUIService {
    // In call order, so the last element tells whether the button is showing now.
    std::vector<bool> shown;
    std::vector<int32_t> daysLeft;
    void ShowQuestButton(bool show) override { shown.push_back(show); }
    void UpdateQuestEndTime(int32_t days) override { daysLeft.push_back(days); }
};

struct Screens : ScreenManagerService {
    Constants::SCREEN_TYPES screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    BottomBar bar;
    Constants::SCREEN_TYPES currentScreen() const override { return screen; }
    CommonBottomUIService* commonBottomUI() override { return &bar; }
};

struct Dialog : PopupMessageService {
    // Set by the tests; showing something on this dialog does not open it.
    bool open = false;
    std::string message;
    // Plain pointers without ownership: they stay usable as long as something else keeps the tasks
    // alive.
    std::vector<Task*> offers;
    Task* quest = nullptr;
    std::vector<std::pair<std::string, bool>> abandons;
    std::vector<std::string> attacks;
    bool isActive() const override { return open; }
    void displayFactionAttack(const std::string& m, Faction*) override { attacks.push_back(m); }
    void displayCommerceWithFaction(const std::string& m, const std::vector<Task*>& list) override {
        // A new batch replaces the previous one, whereas attacks and abandons pile up over a test.
        message = m;
        offers = list;
    }
    void displaySomeQuest(Task* t) override { quest = t; }
    void displayFactionAbandon(const std::string& m, Faction*, bool partial) override { abandons.push_back({m, partial}); }
};

// A world, the task manager, the screens, the dialog and a player stock of a few kinds.
class TaskFlowTest : public ::testing::Test {
protected:
    std::unique_ptr<FactionWorld> world;
    RecordingBridge bridge;
    Screens screens;
    Dialog dialog;
    std::unique_ptr<TaskManager> manager;

    void SetUp() override {
        world = std::make_unique<FactionWorld>();
        FlowServices::Set(&bridge);
        ScreenManagerService::Instance = &screens;
        PopupMessageService::instance = &dialog;
        manager = std::make_unique<TaskManager>();
        // A global flag, so TearDown puts it back to false for the tests that follow.
        Constants::IS_DEBUG = true;
    }
    void TearDown() override {
        Constants::IS_DEBUG = false;
        manager.reset();
        // A test may have pointed this at a view on its own stack, which is gone by now.
        PlanetViewService::Instance = nullptr;
        ScreenManagerService::Instance = nullptr;
        PopupMessageService::instance = nullptr;
        FlowServices::Set(nullptr);
        world.reset();
    }
    GameInfo& game() { return *world->game; }
    AllResources& stock() { return *world->game->allResources; }
    void give(Res type, int32_t q) { stock().addPrimaryResource(static_cast<int32_t>(type), q); }
    // A faction with a planet, known to the player.
    Faction* faction(Ai ai = Ai::NORMAL, Civ_ species = Civ_::PIG) {
        Faction* f = world->addFaction(species, ai);
        f->addAPlanet(world->addPlanet(3.0f, PlanetType::FROZEN));
        // Marks the faction as already met.
        f->hasEncounterPlayer = true;
        return f;
    }
    static std::shared_ptr<ResourceList> list(Res type, int32_t q) {
        return std::make_shared<ResourceList>(ResourceList{Resource::make(type, q)});
    }
    // Looks at the first entry, so the list must not be empty.
    Res typeOf(const std::shared_ptr<ResourceList>& l) const { return l->front()->primaryType; }
};

} // namespace taskflow
