// Cost of one late-game day boundary: the player's half of the day (40 colonised or faction planets, their
// inhabitants, danger rolls, regeneration and shields) and the end-of-frame half (an asteroid, every faction's
// daily update), on the shipped content.

#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/Tuning.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LateGameDayBoundary(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    PlayerInfo::setInstance(nullptr);
    engine::Application app(std::make_unique<engine::HeadlessBackend>(0.02f));
    ContentTableManager* holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
    app.RunFrame(0.0f);
    if (!holder->LoadShippedContent(TERRAMUND_CONTENT_DIR)) {
        state.SkipWithError("the shipped content has faults (see the content tests)");
        return;
    }
    Tuning::PLANET_DEFAULT_TIME_PERIOD = holder->constantsSo->PLANET_DEFAULT_TIME_PERIOD;
    engine::GameObject::Create("Points")->AddComponent<InterestPointManager>();
    engine::Random::InitState(2024);

    // The classic game grown to 40 planets with five factions.
    auto scenario = std::make_shared<Scenario>(*holder->scenarioSo->getScenario(Constants::SCENARIO_NAME::CLASSIC));
    scenario->startingNbPlanet = 40;
    scenario->startingPlanetsDistanceBase = 0.25f;
    scenario->startingFactionIANumber = 5;
    GameInfo& game = GameInfo::New();
    game.StartNewGame(scenario);
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    app.RunFrame(0.02f);
    SolarSystem* system = game.CurrentSolarSystem();
    Planet* first = game.colonizedPlanets.front();
    manager->InitFirstPlanet(first);
    manager->zoomOnAPlanet(nullptr, first);

    // Every planet without a faction is the player's, with twelve inhabitants, half of them at work or building
    // on houses, and its buried resources drawn.
    for (const auto& owned : system->planets) {
        Planet* planet = owned.get();
        if (planet->hasFaction) continue;
        game.addAColonizedPlanet(planet);
        planet->init();
        for (int i = 0; i < 4; ++i) manager->addStructOnSlot(planet->slotAt(2 + 5 * i), Constants::STRUCTURE_NAMES::HOUSE, false, 1);
        planet->UpdateMainResources();
        for (int i = 0; i < 12; ++i) {
            Civ* civ = planet->addAResident(std::make_unique<Civ>(game.playerFaction), true);
            if (i % 2 == 0) planet->addACiv(planet->slotAt(2 + 5 * (i / 2 % 4)), civ);
        }
    }
    game.allResources->getResource(Constants::RESOURCE_TYPES::FOOD)->setQuantity(900000000);
    // No day budget: the planets stay out of danger however many days the measure runs.
    game.initDays = 9999999;
    game.gameMode = GameInfo::GameModeType::FREE;
    DeferredFree::Flush();

    for (auto _ : state) {
        manager->updateDayRelatedThings();
        manager->UpdateSimulation();
        DeferredFree::Flush();
    }
    state.counters["planets"] = static_cast<double>(system->planets.size());
    state.counters["colonised"] = static_cast<double>(game.colonizedPlanets.size());
    state.counters["factions"] = static_cast<double>(system->factions.size());
    state.counters["inhabitants"] = static_cast<double>(game.nbCiv);
    GameInfo::ResetOwned();
    Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
}
BENCHMARK(BM_LateGameDayBoundary)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
