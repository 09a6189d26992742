#pragma once

#include "engine/HeadlessBackend.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"

namespace engine {

// The headless backend with the whole draw path: each frame the scene's renderers record into a draw list that
// a renderer without output sorts and turns into triangles, so tests and headless runs see what would be drawn.
class HeadlessRenderBackend : public HeadlessBackend {
public:
    explicit HeadlessRenderBackend(int width = 1280, int height = 720, double frameLength = 1.0 / 60.0,
                                   int64_t maxFrames = 0);
    ~HeadlessRenderBackend() override;

    // The screen takes the renderer's size before the first frame's input.
    bool Init() override;
    void RenderFrame() override;

    NullRenderer& renderer() { return renderer_; }
    // The last frame's commands.
    const DrawList& drawList() const { return list_; }

private:
    NullRenderer renderer_;
    DrawList list_;
};

} // namespace engine
