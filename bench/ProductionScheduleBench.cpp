// Ticks per second of the production schedule on a late-game planet set: 40 planets whose 24 slots all hold a
// built, fully staffed structure (mines, wells, farms, presses, forests and mountains) on the shipped content. A
// second measure counts the allocations of ticks in which nothing is due.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "game_flow/GameManager.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"

#include <benchmark/benchmark.h>

namespace {
std::atomic<long> g_allocations{0};
}

// Counting replacements of the global new and delete (the array forms forward to these by default).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using SN = Constants::STRUCTURE_NAMES;
using RT = Constants::RESOURCE_TYPES;

// The world of the measure: content, a game, a controller and the planets.
struct LateGame {
    engine::Application app{std::make_unique<engine::HeadlessBackend>(0.02f)};
    ContentTableManager* holder = nullptr;
    std::unique_ptr<GameInfo> game;
    GameManager* manager = nullptr;
    std::vector<std::unique_ptr<Planet>> planets;
    int32_t structures = 0;
    int32_t workers = 0;
    bool ready = false;

    LateGame() {
        engine::Debug::SetEcho(false);
        PlayerInfo::setInstance(nullptr);
        holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
        app.RunFrame(0.0f);
        if (!holder->LoadShippedContent(TERRAMUND_CONTENT_DIR)) return;
        engine::Random::InitState(2024);
        game = std::make_unique<GameInfo>();
        game->playerFaction = Constants::CIV_TYPES::BEAR;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->gameState = GameManager::GAME_STATE::PLAY;
        ready = true;
    }
    // One tick of the clock as far as the schedule goes (the day cycle is measured elsewhere).
    void tick() {
        game->time += 1u;
        manager->UpdateProduction();
    }

    ~LateGame() {
        planets.clear();
        game.reset();
        DeferredFree::Flush();
    }

    Planet* addPlanet() {
        auto planet = std::make_unique<Planet>();
        planet->planetCycle = Constants::PLANET_CYCLE::WATER;
        for (int16_t i = 0; i < 24; ++i) {
            auto slot = std::make_unique<Slot>();
            slot->parentPlanet = planet.get();
            slot->indexInPlanet = i;
            slot->ground_type = Constants::GROUND_TYPE::FERTILE;
            slot->listOfMinableRessources = {Resource::make(RT::STONE, 900000000), Resource::make(RT::IRON, 900000000),
                                             Resource::make(RT::WATER, 900000000)};
            planet->slots.push_back(std::move(slot));
        }
        planets.push_back(std::move(planet));
        return planets.back().get();
    }

    // A building of that row, completed, with every worker place filled.
    void building(Planet& planet, int i, SN name, int32_t level) {
        Slot& slot = *planet.slots[i];
        auto made = std::make_unique<ArtificialStructure>(GoogleSheetDatabase::instance->getStructure(name, level), &slot);
        ArtificialStructure* s = static_cast<ArtificialStructure*>(slot.addStructure(std::move(made)));
        s->construct();
        staff(planet, slot, s->getNbWorkerMax());
    }
    // A natural feature with a store that lasts the whole measure.
    void feature(Planet& planet, int i, SN name) {
        Slot& slot = *planet.slots[i];
        NaturalStructure* s = slot.addNaturalStructure(name, true);
        for (const ResourcePtr& entry : s->listOfExternalResources) entry->setQuantity(900000000);
        s->canRegen = false;
        staff(planet, slot, s->getNbWorkerMax());
    }
    void staff(Planet& planet, Slot& slot, int32_t n) {
        for (int32_t k = 0; k < n; ++k) {
            Civ* civ = planet.addAResident(std::make_unique<Civ>(game->playerFaction), true);
            planet.addACiv(&slot, civ);
            ++workers;
        }
        ++structures;
    }

    void fill(int planetCount) {
        static const SN kBuildings[] = {SN::BASIC_MINE, SN::WELL, SN::BASIC_FARM, SN::PRESS};
        for (int p = 0; p < planetCount; ++p) {
            Planet& planet = *addPlanet();
            for (int i = 0; i < 20; ++i) building(planet, i, kBuildings[i % 4], 1 + (i / 4) % 2);
            feature(planet, 20, SN::NAT_FOREST);
            feature(planet, 21, SN::NAT_FOREST);
            feature(planet, 22, SN::NAT_MOUNTAIN);
            feature(planet, 23, SN::NAT_MOUNTAIN);
        }
        game->allResources->getResource(RT::WOOD)->setQuantity(900000000);
        DeferredFree::Flush();
    }
};

void BM_ProductionScheduleLateGame(benchmark::State& state) {
    LateGame world;
    if (!world.ready) {
        state.SkipWithError("the shipped content has faults (see the content tests)");
        return;
    }
    world.fill(40);
    // Past the first due ticks, so the measure sees the steady cadence.
    for (int i = 0; i < 200; ++i) world.tick();
    const long allocationsBefore = g_allocations.load();
    const uint32_t timeBefore = world.game->time;
    for (auto _ : state) world.tick();
    const double ticks = static_cast<double>(world.game->time - timeBefore);
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
    state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] = static_cast<double>(g_allocations.load() - allocationsBefore) / ticks;
    state.counters["structures"] = world.structures;
    state.counters["workers"] = world.workers;
}
BENCHMARK(BM_ProductionScheduleLateGame);

// Ticks in which nothing is due: the same planets, their structures all due far ahead.
void BM_ProductionScheduleIdleTick(benchmark::State& state) {
    LateGame world;
    if (!world.ready) {
        state.SkipWithError("the shipped content has faults (see the content tests)");
        return;
    }
    world.fill(40);
    world.tick();
    // Every structure moves to a tick the measure never reaches.
    for (const auto& planet : world.planets)
        for (const auto& slot : planet->slots)
            if (slot->structure) {
                world.manager->RemoveStructureForProduction(slot->structure.get());
                world.manager->dictionnaryOfStructuresToAdd[4000000000u].insert(slot->structure.get());
            }
    world.tick();
    const long allocationsBefore = g_allocations.load();
    const uint32_t timeBefore = world.game->time;
    for (auto _ : state) world.tick();
    const double ticks = static_cast<double>(world.game->time - timeBefore);
    state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] = static_cast<double>(g_allocations.load() - allocationsBefore) / ticks;
}
BENCHMARK(BM_ProductionScheduleIdleTick);

} // namespace

BENCHMARK_MAIN();
