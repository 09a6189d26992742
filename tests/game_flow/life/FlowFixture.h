#pragma once

#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Time.h"
#include "game_flow/ControleManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "tests/world/life/LifeFixture.h"
#include "world/SaveServices.h"

namespace lifetest {

// The rules' fixture inside a headless scene with a game controller: one frame is one fixed step of 0.02 s.
class FlowTest : public LifeTest {
protected:
    static constexpr float kStep = 0.02f;
    std::unique_ptr<engine::Application> app;
    GameManager* manager = nullptr;

    void SetUp() override {
        LifeTest::SetUp();
        // The controller takes its day length from the published tuning value.
        Tuning::PLANET_DEFAULT_TIME_PERIOD = 20;
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(kStep));
        engine::Time::setFixedDeltaTime(kStep);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        app->RunFrame(0.0f);
        // The controller installs the game flow's bridge; the test keeps recording instead.
        FlowServices::Set(&flow);
        SaveServices::Get().GameEventsLog().clear();
        SaveServices::Get().GameAdvancementLog().clear();
        game->gameover = false;
    }
    void TearDown() override {
        app.reset();
        Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
        LifeTest::TearDown();
    }
    void frames(int n) { app->RunFrames(n, kStep); }
};

} // namespace lifetest
