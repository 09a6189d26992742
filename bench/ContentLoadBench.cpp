// Time to read the whole shipped content from its files: every table and the text table, through the readers,
// as the game does at start.

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "foundation/content/ContentTableManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadShippedContent(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Application app(std::make_unique<engine::HeadlessBackend>(1.0f / 60.0f));
    ContentTableManager* holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
    bool clean = true;
    for (auto _ : state) clean = holder->LoadShippedContent(TERRAMUND_CONTENT_DIR) && clean;
    if (!clean) state.SkipWithError("the shipped content has faults (see the content tests)");
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

} // namespace
