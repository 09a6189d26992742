// Frame cost of a scene drawn through the whole component path: 2,000 sprite renderers (a tenth of them turned
// by looping tweens), 50 line renderers and 5 particle effects, updated by the application's frame loop and
// recorded by the render pass into a draw list each frame. Two backends: a renderer without output (the
// components, sorting and triangle building only) and SDL's software renderer at 1920 x 1080 on the dummy video
// driver (the same plus CPU rasterisation). engine_allocs_per_frame counts the game's allocations (operator new)
// in the timed frames, sdl_allocs_per_frame those SDL's own software renderer makes.

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/LineRenderer.h"
#include "engine/scene2d/ParticleSystem.h"
#include "engine/scene2d/RenderPass.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "engine/tween/Tween.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSprites = 2000, kLines = 50, kEffects = 5;
constexpr float kFrame = 1.0f / 60.0f;

// A headless backend that draws each frame through the render pass into the given renderer.
class DrawingBackend : public HeadlessBackend {
public:
    DrawingBackend(Renderer& renderer, SDL_Renderer* sdl) : HeadlessBackend(kFrame), renderer_(renderer), sdl_(sdl) {}
    void RenderFrame() override {
        RenderPass::Render(list_, renderer_);
        if (sdl_) SDL_RenderPresent(sdl_); // the software renderer rasterises its queue here
    }
    const DrawList& list() const { return list_; }

private:
    Renderer& renderer_;
    SDL_Renderer* sdl_;
    DrawList list_;
};

void BuildScene() {
    SpriteLibrary::LoadManifest(std::string(TERRAMUND_CONTENT_DIR) + "/art/manifest.json", TERRAMUND_CONTENT_DIR);
    const char* icons[] = {"resource/WOOD", "resource/STONE", "resource/IRON", "resource/GOLD"};

    auto* cam = GameObject::Create("Main Camera")->AddComponent<scene2d::Camera>();
    cam->transform()->setPosition({0.0f, 0.0f, -10.0f});
    cam->orthographicSize = 6.4f;
    for (int i = 0; i < kSprites; ++i) {
        auto* go = GameObject::Create("sprite");
        go->transform()->setPosition({static_cast<float>(i % 50) * 0.45f - 11.0f, static_cast<float>(i / 50) * 0.32f - 6.2f, 0.0f});
        go->transform()->setLocalScale({0.5f, 0.5f, 1.0f});
        auto* sr = go->AddComponent<SpriteRenderer>(icons[i % 4]);
        sr->setSortingLayer(i % 3 == 0 ? SortingLayer::Planet : SortingLayer::Default);
        sr->setSortingOrder(i % 5);
        if (i % 97 == 0) sr->material.look = Look::WhiteSilhouette;
        if (i % 10 == 0) Tweens::RotateBy(go->transform(), {0.0f, 0.0f, 360.0f}, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
    }
    for (int i = 0; i < kLines; ++i) {
        auto* go = GameObject::Create("line");
        go->transform()->setPosition({0.0f, static_cast<float>(i) * 0.2f - 5.0f, 0.0f});
        auto* line = go->AddComponent<LineRenderer>();
        line->useWorldSpace = false;
        line->setPositionCount(10);
        for (int p = 0; p < 10; ++p) line->SetPosition(p, {static_cast<float>(p) * 0.8f - 4.0f, std::sin(p * 0.7f), 0.0f});
        line->startWidth = 0.08f;
        line->endWidth = 0.02f;
        line->startColor = {1.0f, 0.5f, 0.2f, 1.0f};
        line->endColor = {1.0f, 1.0f, 1.0f, 0.2f};
        line->setSortingLayer(SortingLayer::FX);
        Tweens::RotateBy(go->transform(), {0.0f, 0.0f, 90.0f}, 3.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < kEffects; ++i) {
        auto* go = GameObject::Create("effect");
        go->transform()->setPosition({-8.0f + 4.0f * static_cast<float>(i), 0.0f, 0.0f});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 200;
        ps->main.startLifetime = {1.0f, 2.0f};
        ps->main.startSpeed = {0.5f, 1.5f};
        ps->main.startSize = 0.15f;
        ps->main.gravityModifier = 0.05f;
        ps->main.simulationSpace = i % 2 ? ParticleSystem::SimulationSpace::World : ParticleSystem::SimulationSpace::Local;
        ps->emission.rateOverTime = 150.0f;
        ps->emission.bursts = {{0.5f, 30, 0, 1.0f}};
        ps->shape.angle = 180.0f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.keys = {{0.0f, Color::white()}, {1.0f, Color::clear()}};
        ps->blend = BlendMode::Additive;
        ps->setSortingLayer(SortingLayer::FX);
        ps->setSortingOrder(static_cast<int16_t>(10 + i));
    }
}

// Runs the frame loop: warm-up frames let every buffer, pool and texture reach its size, then each timed
// iteration is one whole frame of the application.
void RunScene(benchmark::State& state, Renderer& renderer, SDL_Renderer* sdl) {
    auto backend = std::make_unique<DrawingBackend>(renderer, sdl);
    DrawingBackend* b = backend.get();
    {
        Application app(std::move(backend));
        BuildScene();
        app.RunFrames(240, kFrame);
        long allocations = 0, sdlAllocations = 0, frames = 0;
        for (auto _ : state) {
            const long before = AllocationCount(), sdlBefore = SdlAllocationCount();
            app.RunFrame(kFrame);
            allocations += AllocationCount() - before;
            sdlAllocations += SdlAllocationCount() - sdlBefore;
            ++frames;
        }
        const double n = static_cast<double>(frames ? frames : 1);
        state.counters["engine_allocs_per_frame"] = static_cast<double>(allocations - sdlAllocations) / n;
        state.counters["sdl_allocs_per_frame"] = static_cast<double>(sdlAllocations) / n;
        state.counters["commands"] = static_cast<double>(b->list().size());
        state.counters["vertices"] = renderer.stats().vertices;
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        Tweens::KillAll();
    }
    SpriteLibrary::ForgetTextures();
}

void BM_SceneFrameComponentsToDrawList(benchmark::State& state) {
    NullRenderer renderer(kWidth, kHeight);
    RunScene(state, renderer, nullptr);
}
BENCHMARK(BM_SceneFrameComponentsToDrawList)->Unit(benchmark::kMillisecond);

void BM_SceneFrameSoftware1080p(benchmark::State& state) {
    SoftwareCanvas canvas(kWidth, kHeight);
    if (!canvas.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    RunScene(state, canvas.renderer(), canvas.renderer().sdlRenderer());
}
BENCHMARK(BM_SceneFrameSoftware1080p)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
