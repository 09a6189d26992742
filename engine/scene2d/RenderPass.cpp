/*
 * Fills one draw list and hands it to the renderer. Record brackets each texture camera's commands
 * between beginTarget and endTarget, then records the screen's; SubmitAll picks the renderers for
 * both.
 */
#include "engine/scene2d/RenderPass.h"

#include "engine/render/Renderer.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/Renderer2D.h"
#include "engine/scene2d/Screen.h"

namespace engine {

namespace {

void SubmitAll(DrawList& list, Renderer* renderer, const scene2d::Camera* camera) {
    for (Renderer2D* r : Renderer2D::All()) {
        if (!r || !r->gameObject() || !r->isActiveAndEnabled()) continue;
        // Without a camera no layer is masked out.
        if (camera && !camera->drawsLayer(r->sortingLayer())) continue;
        r->Submit(list, renderer);
    }
}

} // namespace

void RenderPass::Record(DrawList& list, Renderer* renderer) {
    // Comes first because the fallback viewport below is read from Screen.
    if (renderer) Screen::SetSize(renderer->outputWidth(), renderer->outputHeight());
    for (scene2d::Camera* cam : scene2d::Camera::allCameras()) {
        if (!cam->targetTexture() || !cam->gameObject() || !cam->isActiveAndEnabled()) continue;
        list.beginTarget(cam->targetTexture(), cam->model());
        SubmitAll(list, renderer, cam);
        list.endTarget();
    }
    scene2d::Camera* main = scene2d::Camera::main();
    if (main) {
        list.setCamera(main->model());
    } else {
        // With no main camera the list keeps the camera it has, fitted to the screen size.
        engine::Camera cam = list.camera();
        cam.setViewport(Screen::width(), Screen::height());
        list.setCamera(cam);
    }
    SubmitAll(list, renderer, main);
}

void RenderPass::Render(DrawList& list, Renderer& renderer) {
    list.clear();
    Record(list, &renderer);
    renderer.render(list);
}

} // namespace engine
