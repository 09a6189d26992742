#pragma once

#include "engine/Backend.h"
#include "engine/input/Keys.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SdlBackendSettings {
    std::string title = "Terramund";
    int width = 1280, height = 720; // window points
    bool fullscreen = false;
    bool vsync = true;
};

// The desktop backend: a resizable, high-DPI aware window (F11 toggles full screen) with an accelerated
// renderer (software when none is available), SDL events turned into the engine's input events, and the
// frame drawn from the DrawList that the draw callback fills.
class SdlBackend : public Backend {
public:
    using DrawCallback = std::function<void(DrawList&)>;

    explicit SdlBackend(SdlBackendSettings settings = {});
    ~SdlBackend() override;

    bool Init() override;
    void Shutdown() override;
    double Now() override;
    void BeginFrame() override {}
    void PollEvents(InputQueue& queue) override;
    void RenderFrame() override;
    void Present() override;
    bool QuitRequested() const override { return quit_; }

    // Called by RenderFrame with the cleared list; the screen camera takes the drawable's size first.
    void setDrawCallback(DrawCallback callback) { draw_ = std::move(callback); }
    Renderer& renderer() { return *renderer_; }
    SdlRenderer* sdlRenderer() { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    void toggleFullscreen();
    bool isFullscreen() const;
    // Dots per inch of the window's display (96 when the platform does not say), for gesture thresholds.
    float dotsPerInch() const;

    // Translates one SDL event, appending what it means to the queue. Public so tests can feed events.
    void translate(const SDL_Event& event, InputQueue& queue);

private:
    Vector2 toRenderPixels(float windowX, float windowY) const;
    Vector2 scaleToRender() const;
    void pushResize(InputQueue& queue);

    SdlBackendSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    DrawList list_;
    DrawCallback draw_;
    PointerIdMap fingers_;
    bool quit_ = false;
    bool startedVideo_ = false;
    Uint64 start_ = 0;
};

} // namespace engine
