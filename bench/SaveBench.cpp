// Saving and loading a late game: 40 planets with a building and two inhabitants on every slot, the AI factions,
// 200 drifting interest points and long history series. A save fills the sheet, encodes it and writes it with the
// atomic write (flush included); a load reads, decodes and rebuilds the world.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "foundation/ListExtension.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/ScenarioSO.h"
#include "save/GameSheetCodec.h"
#include "save/SaveManager.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/InterestPoint.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"

namespace {

constexpr int kPlanets = 40;

// One world shared by the benchmarks below. The game itself is reached through GameInfo::instance;
// this keeps the application, the save component and the slot folder alive around it.
struct LateGame {
    std::unique_ptr<engine::Application> app;
    SaveManager* saves = nullptr;
    std::filesystem::path folder;
    std::size_t bytes = 0;

    LateGame() {
        engine::Debug::SetEcho(false);
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(1.0f / 60.0f));
        auto* content = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
        content->LoadShippedContent(TERRAMUND_CONTENT_DIR);
        // Holds the millisecond source at a constant, so whatever reads it gets the same value in
        // every run.
        ListExtension::millisecondSource = [] { return 5; };
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern
        // has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "terramund-save-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        // Redirected before the SaveManager is created, so the benchmark works in its own folder,
        // which the destructor deletes.
        engine::DataFolder::Set(folder);
        saves = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        saves->prepareEmptySheet(0);

        // Seeded before the game is generated, so the random draws repeat from run to run.
        engine::Random::InitState(99);
        GameInfo& game = GameInfo::New();
        game.StartNewGame(content->scenarioSo->getScenario(Constants::SCENARIO_NAME::MISSION_GOD));
        SolarSystem& system = *game.currentSolarSystem;
        // Counts on from the planets the scenario made, up to 40 in total. Planet 10, for example,
        // is passed 0.5 + 0.25 * 10 = 3.0 and 10 / 40 = 0.25.
        for (int i = static_cast<int>(system.planets.size()); i < kPlanets; ++i)
            system.addAPlanet(std::make_unique<Planet>(&system, 0.5f + 0.25f * static_cast<float>(i),
                                                       static_cast<float>(i) / kPlanets, false));
        const auto house = GoogleSheetDatabase::instance->getStructure(Constants::STRUCTURE_NAMES::HOUSE, 1);
        for (const auto& planet : system.planets) {
            planet->isColonized = !planet->hasFaction;
            for (const auto& slot : planet->slots) {
                if (!slot->structure) slot->addStructure(std::make_unique<ArtificialStructure>(house, slot.get()));
                // When addAResident returns null, that inhabitant is skipped and the slot ends up
                // with fewer than two.
                for (int c = 0; c < 2; ++c)
                    if (Civ* civ = planet->addAResident(std::make_unique<Civ>(game.playerFaction), false))
                        planet->addACiv(slot.get(), civ);
            }
        }
        // Types cycle through the values 0 to 3, so the sheet gets a mix; points of type PLANET
        // also carry gold in the amount of their index.
        for (int i = 0; i < 200; ++i) {
            auto point = std::make_shared<InterestPoint>();
            point->xPosition = static_cast<float>(i);
            point->asteroidType = static_cast<Constants::ASTEROID_TYPES>(i % 4);
            if (point->asteroidType == Constants::ASTEROID_TYPES::PLANET)
                point->resourceFromPlanet = Resource::make(Constants::RESOURCE_TYPES::GOLD, i);
            system.interestPoints.push_back(point);
        }
        // Appends 600 points to each of four series, 2,400 in all; the values repeat every 50
        // days, so day 120 stores 20.
        for (int day = 0; day < 600; ++day)
            for (auto* series : {&game.populationByCycle, &game.ascentionLevelByCycle, &game.nbPlanetByCycle,
                                 &game.nbResearchByCycle})
                series->push_back({static_cast<float>(day), static_cast<float>(day % 50)});
        game.gameover = false;
        game.nbDaysElapsed = 600;
        DeferredFree::Flush();
    }
    // The application is reset by hand because, as a member, it would otherwise be destroyed only
    // after the game and folder were gone. The error code keeps a failed delete from throwing
    // here.
    ~LateGame() {
        app.reset();
        GameInfo::ResetOwned();
        DeferredFree::Flush();
        engine::DataFolder::Clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Built on the first call and kept until the program exits, so the setup is paid for once,
    // outside the timed loops, and each benchmark inherits the state left by earlier ones.
    static LateGame& Get() {
        static LateGame game;
        return game;
    }
};

void BM_SaveLateGame(benchmark::State& state) {
    LateGame& late = LateGame::Get();
    for (auto _ : state)
        if (!late.saves->saveGameSheet(0)) state.SkipWithError("the slot was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(late.saves->slotPath(0)));
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_FillAndEncodeLateGame(benchmark::State& state) {
    // Called for its side effect: the loop reads GameInfo::instance, which the first call sets up.
    LateGame& late = LateGame::Get();
    GameSheet sheet;
    for (auto _ : state) {
        sheet.Update(0, *GameInfo::instance, *GameInfo::instance->currentSolarSystem);
        benchmark::DoNotOptimize(game_sheet_codec::Encode(sheet));
    }
    (void)late;
}
BENCHMARK(BM_FillAndEncodeLateGame)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecodeLateGame(benchmark::State& state) {
    LateGame& late = LateGame::Get();
    // Writes the slot first, so this measure also works when a filter runs it alone.
    late.saves->saveGameSheet(0);
    for (auto _ : state) {
        const auto bytes = engine::Files::ReadAll(late.saves->slotPath(0));
        const game_sheet_codec::Decoded decoded = game_sheet_codec::Decode(*bytes);
        if (!decoded.sheet) state.SkipWithError("the slot does not decode");
    }
}
BENCHMARK(BM_ReadAndDecodeLateGame)->Unit(benchmark::kMillisecond);

// The whole load the title does: read, decode, rebuild the world (and write the player file).
void BM_LoadLateGame(benchmark::State& state) {
    LateGame& late = LateGame::Get();
    late.saves->saveGameSheet(0);
    for (auto _ : state) {
        if (!late.saves->checkGameSheet(0)) state.SkipWithError("the slot does not load");
        // Freeing what the load queued is left out of the time, and done on each pass so the queue
        // does not pile up.
        state.PauseTiming();
        DeferredFree::Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

} // namespace
