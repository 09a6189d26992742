// Frame cost of the UI: a screen panel of 40 rows, each a sliced frame, an icon and a rich-text label with
// linked amounts, inline resource icons and colours, laid out by a vertical group inside a scroll view and
// recorded into a DrawList, as a panel of the game is every frame. Headless, with the fixed-pitch measurer.
// - UiPanelFrame: a steady frame (texts shaped once and kept);
// - UiPanelFrameWithGeometry: the same, plus the triangles a renderer builds from the list;
// - UiPanelFrameReshaping: every label's text changes every frame (the cost the cache saves).
// Counters: the engine's allocations per timed frame, commands recorded per frame.

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene2d/Screen.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteSheets.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kWidth = 1920, kHeight = 1080, kRows = 40;

struct Panel {
    std::unique_ptr<Application> app;
    NullRenderer renderer{kWidth, kHeight};
    DrawList list;
    Canvas* canvas = nullptr;
    std::vector<Text*> labels;

    Panel() {
        Debug::SetEcho(false);
        app = std::make_unique<Application>(std::make_unique<HeadlessBackend>());
        Screen::SetSize(kWidth, kHeight);
        std::vector<Sprite> icons;
        for (int i = 0; i < 33; ++i)
            icons.push_back(SpriteLibrary::Register("bench/icon" + std::to_string(i), "", {64, 64}));
        SpriteSheets::Register("icons_ressources", icons);
        const Sprite frame = SpriteLibrary::Register("bench/frame", "", {96, 96}, {28, 28, 28, 28});

        GameObject* root = CreateUIObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        GameObject* view = CreateUIObject("Scroll", root->transform());
        RectOf(*view)->Place({0.5f, 0.5f}, {0, 0}, {1200, 1300}, {0.5f, 0.5f});
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* content = CreateUIObject("Content", view->transform());
        RectOf(*content)->setAnchors({0, 1}, {1, 1});
        RectOf(*content)->setPivot({0.5f, 1});
        auto* group = content->AddComponent<VerticalLayoutGroup>();
        group->spacing = 4;
        content->AddComponent<ContentSizeFitter>();
        scroll->setContent(RectOf(*content));
        for (int i = 0; i < kRows; ++i) {
            GameObject* row = CreateUIObject("Row", content->transform());
            auto* bg = row->AddComponent<Image>();
            bg->setSprite(frame);
            bg->type = Image::Type::Sliced;
            row->AddComponent<LayoutElement>()->preferredHeight = 64;
            GameObject* icon = CreateUIObject("Icon", row->transform());
            RectOf(*icon)->Place({0, 0.5f}, {12, 0}, {48, 48}, {0, 0.5f});
            icon->AddComponent<Image>()->setSprite(icons[static_cast<size_t>(i % 33)]);
            GameObject* label = CreateUIObject("Label", row->transform());
            RectOf(*label)->Stretch({72, 4}, {12, 4});
            auto* text = label->AddComponent<Text>();
            text->setFontSize(26);
            text->setAlignment(TextAnchor::MiddleLeft);
            labels.push_back(text);
        }
        SetTexts(0);
        app->RunFrame(1.0f / 60.0f);
    }
    ~Panel() {
        app.reset();
        SpriteSheets::Clear();
        SpriteLibrary::Clear();
        Screen::Reset();
    }

    void SetTexts(int frame) {
        for (int i = 0; i < kRows; ++i) {
            const std::string n = std::to_string(100 + i + frame);
            labels[static_cast<size_t>(i)]->setText(
                "<b>Row " + std::to_string(i) + "</b>  <link=ENCYCLOPEDIA-RESOURCES-WOOD>" + n +
                "<sprite=\"icons_ressources\" index=0></link> <link=ENCYCLOPEDIA-RESOURCES-STONE>45"
                "<sprite=\"icons_ressources\" index=1></link> <color=#FF0000><link=ENCYCLOPEDIA-RESOURCES-IRON>3k"
                "<sprite=\"icons_ressources\" index=2></link></color> <size=20>per day</size>");
        }
    }

    void Frame() {
        list.clear();
        canvas->Submit(list, &renderer);
    }
};

void Run(benchmark::State& state, bool geometry, bool reshape) {
    Panel panel;
    int frame = 0;
    for (int i = 0; i < 3; ++i) panel.Frame(); // warm: textures, buffers
    const long before = AllocationCount();
    for (auto _ : state) {
        if (reshape) panel.SetTexts(++frame);
        panel.Frame();
        if (geometry) panel.renderer.render(panel.list);
        benchmark::DoNotOptimize(panel.list.size());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["commands"] = static_cast<double>(panel.list.size());
}

void UiPanelFrame(benchmark::State& state) { Run(state, false, false); }
void UiPanelFrameWithGeometry(benchmark::State& state) { Run(state, true, false); }
void UiPanelFrameReshaping(benchmark::State& state) { Run(state, false, true); }

BENCHMARK(UiPanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiPanelFrameWithGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiPanelFrameReshaping)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
