#include "engine/scene2d/HeadlessRenderBackend.h"

#include "engine/scene2d/RenderPass.h"
#include "engine/scene2d/Screen.h"
#include "engine/scene2d/SpriteLibrary.h"

namespace engine {

HeadlessRenderBackend::HeadlessRenderBackend(int width, int height, double frameLength, int64_t maxFrames)
    : HeadlessBackend(frameLength, maxFrames), renderer_(width, height) {}

// The textures die with the renderer; pictures load again from the next one.
HeadlessRenderBackend::~HeadlessRenderBackend() { SpriteLibrary::ForgetTextures(); }

bool HeadlessRenderBackend::Init() {
    Screen::SetSize(renderer_.outputWidth(), renderer_.outputHeight());
    return HeadlessBackend::Init();
}

void HeadlessRenderBackend::RenderFrame() {
    HeadlessBackend::RenderFrame();
    RenderPass::Render(list_, renderer_);
}

} // namespace engine
