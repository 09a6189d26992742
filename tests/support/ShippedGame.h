#pragma once

// Games played headless against the shipped content: the content holder with the shipped tables loaded, and a
// fixture that starts a scenario as the game scene does (the new-game choices, a fresh game state, the scene's
// controllers, the starting ship landed on the first planet) and drives it through the operations the game's
// own screens call.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/DataFolder.h"
#include "foundation/ListExtension.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "game_flow/TaskManager.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/Tuning.h"
#include "world/ViewServices.h"

namespace gametest {

// The headless application with the content holder's object, the shipped tables loaded into it, the day length
// they set and the interest points' manager: what the title scene leaves for a game scene.
struct ShippedContent {
    std::unique_ptr<engine::Application> app;
    ContentTableManager* holder = nullptr;

    // False when the shipped tables do not load.
    [[nodiscard]] bool open(float step) {
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(step));
        engine::Time::setFixedDeltaTime(step);
        holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
        app->RunFrame(0.0f);
        if (!holder->LoadShippedContent(TERRAMUND_CONTENT_DIR)) return false;
        Tuning::PLANET_DEFAULT_TIME_PERIOD = holder->constantsSo->PLANET_DEFAULT_TIME_PERIOD;
        engine::GameObject::Create("Points")->AddComponent<InterestPointManager>();
        return true;
    }

    // The scene goes with the application, then the game state it leaves behind and the day length.
    void close() {
        app.reset();
        holder = nullptr;
        GameInfo::ResetOwned();
        DeferredFree::Flush();
        FlowServices::Set(nullptr);
        Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
    }
};

// The planet screen is current (no close-up is drawn: the model runs alone).
struct PlanetScreen : ScreenManagerService {
    Constants::SCREEN_TYPES currentScreen() const override { return Constants::SCREEN_TYPES::PLANET_SCREEN; }
    bool isDuringGame() const override { return true; }
};

// What a dragged inhabitant and the slot under it are to the control state machine: the slot view's drop places
// the inhabitant on the slot, as the close-up's slot view does (Planet.addACiv).
struct DraggedCiv : CivViewService {
    Civ* model = nullptr;
    Civ* civ() const override { return model; }
};
struct DropSlot : SlotViewService {
    Slot* model = nullptr;
    Slot* slotModel() const override { return model; }
    bool hasStructure() const override { return model && model->hasStructure(); }
    void addACiv(CivViewService* view, bool) override {
        Civ* civ = view ? view->civ() : nullptr;
        if (!civ || !model || !model->parentPlanet) return;
        auto& placed = model->listOfAffectedCiv;
        if (std::find(placed.begin(), placed.end(), civ) == placed.end()) model->parentPlanet->addACiv(model, civ);
    }
};

// A game scene on the shipped content, in a data folder of its own (named after the test) so that the profile,
// the analytics and the save slots start empty. A test sets the services it watches (the banner, the saving
// layer, ...) in its own SetUp after this one's; the banner and the saving layer are cleared here at TearDown,
// any other service by the test's own TearDown.
class ShippedGameTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    explicit ShippedGameTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    ShippedContent content;
    std::unique_ptr<engine::Application>& app = content.app;
    ContentTableManager*& holder = content.holder;
    std::unique_ptr<ScenarioManager> scenarios;
    GameManager* manager = nullptr;
    std::unique_ptr<ControleManager> controls;
    std::unique_ptr<EventManager> events;
    std::unique_ptr<ScoreManager> score;
    std::unique_ptr<TaskManager> tasks;
    PlanetScreen screens;
    GameInfo* game = nullptr;
    Planet* home = nullptr;
    std::filesystem::path dataFolder;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataFolder = std::filesystem::temp_directory_path() / (folderPrefix_ + name);
        std::filesystem::remove_all(dataFolder);
        ASSERT_TRUE(engine::DataFolder::Set(dataFolder));
        PlayerInfo::setInstance(nullptr);
        AchievementManager::Reset();
        // Shuffles repeat from run to run.
        ListExtension::millisecondSource = [] { return 321; };
        ASSERT_TRUE(content.open(kStep));
        scenarios = std::make_unique<ScenarioManager>();
        scenarios->Start();
        ScreenManagerService::Instance = &screens;
    }

    void TearDown() override {
        closeScene();
        scenarios.reset();
        content.close();
        SaveServices::Set(nullptr);
        LogUIService::Instance = nullptr;
        ScreenManagerService::Instance = nullptr;
        ListExtension::millisecondSource = nullptr;
        AchievementManager::Reset();
        PlayerInfo::setInstance(nullptr);
        engine::DataFolder::Clear();
        std::filesystem::remove_all(dataFolder);
        engine::Debug::SetEcho(true);
    }

    // The new-game choices, a fresh game state and the game scene's controllers; then the first planet is shown,
    // which lands the starting ship.
    void startScenario(const ScenarioPtr& scenario, Constants::CIV_TYPES species, uint32_t seed) {
        engine::Random::InitState(seed);
        ASSERT_TRUE(scenario);
        scenarios->firstCivType = species;
        scenarios->secondCivType = Constants::CIV_TYPES::NONE;
        scenarios->mustDestroyFirstShip = false;
        game = &GameInfo::New();
        game->StartNewGame(scenario);
        openScene();

        home = game->colonizedPlanets.front();
        manager->StartNewGame();
        manager->InitFirstPlanet(home);
        ASSERT_NE(manager->starshipStructure, nullptr);
        manager->zoomOnAPlanet(nullptr, home);
        ASSERT_EQ(manager->starshipStructure, nullptr) << "the starting ship touched down";
        ASSERT_EQ(manager->gameState, GameManager::GAME_STATE::PLAY);
    }

    // The game scene's controllers, and the frame that starts them.
    void openScene() {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        controls = std::make_unique<ControleManager>();
        controls->Start();
        events = std::make_unique<EventManager>();
        score = std::make_unique<ScoreManager>();
        score->Start();
        tasks = std::make_unique<TaskManager>();
        app->RunFrame(kStep);
    }

    // The controllers go (the game manager's object stays until the scene or the application goes).
    void closeScene() {
        tasks.reset();
        score.reset();
        events.reset();
        controls.reset();
    }

    // Drag and drop of a free inhabitant onto a slot, through the control state machine.
    bool dragOnto(Civ* civ, Slot* slot) {
        DraggedCiv dragged;
        dragged.model = civ;
        DropSlot drop;
        drop.model = slot;
        controls->SelectCivView(&dragged);
        if (controls->controlState != ControleManager::CONTROL_STATE::DRAG_CIV) return false;
        controls->OverSlotDuringCivDrag(&drop);
        controls->DropCiv();
        controls->selectedSlotView = nullptr;
        controls->selectedCivView = nullptr;
        const auto& placed = slot->listOfAffectedCiv;
        return std::find(placed.begin(), placed.end(), civ) != placed.end();
    }

    int32_t stock(Constants::RESOURCE_TYPES type) const { return game->allResources->getResourceQuantity(type); }

private:
    std::string folderPrefix_;
};

} // namespace gametest
