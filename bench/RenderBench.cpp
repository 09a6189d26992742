// Frame cost of the SDL renderer at 1920 x 1080: 2,000 sprites, 50 lines and 5 particle-like batches,
// recorded into a DrawList and drawn as a component-filled frame would be. Runs headless on SDL's
// software renderer (the only one without a display), so the figures are CPU rasterisation times.
// Counters: the engine's allocations per timed frame (none in steady state) and SDL's own.

#include "engine/render/NullRenderer.h"
#include "engine/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSprites = 2000, kLines = 50, kBatches = 5, kParticlesPerBatch = 200;

std::vector<uint8_t> sprite(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - size * 0.5f, y - size * 0.5f) / (size * 0.5f);
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = d < 1.0f ? static_cast<uint8_t>(255 * (1.0f - d * d)) : 0;
        }
    }
    return px;
}

struct Scene {
    std::vector<TextureHandle> textures;
    TextureHandle spark;
    std::vector<Vector2> linePoints;

    explicit Scene(Renderer& r) {
        for (int i = 0; i < 4; ++i) {
            auto px = sprite(64, static_cast<uint8_t>(60 * i), 200, static_cast<uint8_t>(255 - 60 * i));
            textures.push_back(r.createTexture(64, 64, px));
        }
        auto sparkPx = sprite(16, 255, 220, 120);
        spark = r.createTexture(16, 16, sparkPx);
        for (int i = 0; i < 10; ++i) linePoints.push_back({static_cast<float>(i) * 0.8f - 4.0f, std::sin(i * 0.7f)});
    }

    // What the components would record in one frame.
    // interleaved: each sprite's texture differs from the last one's, the worst case for batching.
    void record(DrawList& list, int frame, bool interleaved) const {
        list.clear();
        Camera cam;
        cam.orthographicSize = 6.4f;
        cam.setViewport(kWidth, kHeight);
        list.setCamera(cam);
        for (int i = 0; i < kSprites; ++i) {
            QuadDesc q;
            q.texture = textures[static_cast<size_t>(interleaved ? i % 4 : (i / 50) % 4)];
            const float x = static_cast<float>(i % 50) * 0.45f - 11.0f;
            const float y = static_cast<float>(i / 50) * 0.32f - 6.2f;
            q.transform = Affine2::TRS({x, y}, static_cast<float>((frame + i) % 360), {1.0f, 1.0f});
            q.size = {0.5f, 0.5f};
            q.look = i % 97 == 0 ? Look::WhiteSilhouette : Look::Normal;
            list.quad(q, {SortingLayer::Planet, static_cast<int16_t>(interleaved ? i % 5 : i / 50)});
        }
        for (int i = 0; i < kLines; ++i) {
            LineDesc l;
            l.points = linePoints;
            l.useWorldSpace = false;
            l.transform = Affine2::TRS({0.0f, static_cast<float>(i) * 0.2f - 5.0f}, static_cast<float>(frame % 90), {1, 1});
            l.startWidth = 0.08f;
            l.endWidth = 0.02f;
            l.startColor = {1, 0.5f, 0.2f, 1};
            l.endColor = {1, 1, 1, 0.2f};
            list.line(l, {SortingLayer::FX, 0});
        }
        for (int b = 0; b < kBatches; ++b) {
            for (int p = 0; p < kParticlesPerBatch; ++p) {
                QuadDesc q;
                q.texture = spark;
                const float a = static_cast<float>(p) * 0.31f + static_cast<float>(frame) * 0.05f;
                const float r = 0.5f + static_cast<float>((p * 7) % 23) * 0.06f;
                q.transform = Affine2::Translation({-8.0f + 4.0f * b + r * std::cos(a), r * std::sin(a)});
                q.size = {0.15f, 0.15f};
                q.tint = {1, 1, 1, 1.0f - static_cast<float>(p) / kParticlesPerBatch};
                q.blend = BlendMode::Additive;
                list.quad(q, {SortingLayer::FX, static_cast<int16_t>(10 + b)});
            }
        }
    }
};

void BM_SoftwareFrame1080p(benchmark::State& state) {
    SoftwareCanvas canvas(kWidth, kHeight);
    if (!canvas.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Scene scene(canvas.renderer());
    DrawList list;
    const bool interleaved = state.range(0) != 0;
    for (int frame = 0; frame < 5; ++frame) { // warm-up: every buffer reaches its size
        scene.record(list, frame, interleaved);
        canvas.render(list);
    }
    int frame = 5;
    long allocations = 0, sdlAllocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = AllocationCount(), sdlBefore = SdlAllocationCount();
        scene.record(list, frame++, interleaved);
        canvas.render(list);
        allocations += AllocationCount() - before;
        sdlAllocations += SdlAllocationCount() - sdlBefore;
        ++frames;
    }
    const RenderStats s = canvas.renderer().stats();
    const double n = static_cast<double>(frames ? frames : 1);
    // The engine's allocations in a frame, and SDL's: its software rasteriser makes scratch surfaces for
    // blended triangles on every draw, which a GPU renderer does not.
    state.counters["engine_allocs_per_frame"] = static_cast<double>(allocations - sdlAllocations) / n;
    state.counters["sdl_allocs_per_frame"] = static_cast<double>(sdlAllocations) / n;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["vertices"] = s.vertices;
}
BENCHMARK(BM_SoftwareFrame1080p)->ArgName("interleaved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The engine's share of the same frame: recording, sorting and building the triangles, with no rasteriser
// (the null renderer runs the same sort and geometry as the SDL one).
void BM_RecordSortAndGeometry(benchmark::State& state) {
    NullRenderer renderer(kWidth, kHeight);
    Scene scene(renderer);
    DrawList list;
    int frame = 0;
    for (int i = 0; i < 5; ++i) {
        scene.record(list, frame++, false);
        renderer.render(list);
    }
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        scene.record(list, frame++, false);
        renderer.render(list);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
    state.counters["vertices"] = renderer.stats().vertices;
}
BENCHMARK(BM_RecordSortAndGeometry)->Unit(benchmark::kMillisecond);

} // namespace
