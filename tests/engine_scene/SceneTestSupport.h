#pragma once

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/dispatch/EventSystem.h"
#include "engine/dispatch/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/HeadlessRenderBackend.h"
#include "engine/scene2d/Screen.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>

namespace scenetest {

// A headless application that draws every frame into a renderer without output, with the event system as its
// input handler. Frames last 1/64 s (exact in binary); the physics step is set to match.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;
    static constexpr int kWidth = 800, kHeight = 600;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        auto b = std::make_unique<engine::HeadlessRenderBackend>(kWidth, kHeight, kFrame);
        backend = b.get();
        app = std::make_unique<engine::Application>(std::move(b));
        engine::Time::setFixedDeltaTime(kFrame);
        engine::EventSystem::Install();
        engine::Physics2D::setGravity({0.0f, -9.81f});
    }
    void TearDown() override {
        engine::Tweens::KillAll();
        app.reset();
        engine::SpriteLibrary::Clear();
        engine::Screen::Reset();
        engine::EventSystem::Uninstall();
        engine::SortingLayers::resetOrders();
        engine::Debug::SetEcho(true);
    }

    void frames(int n) { app->RunFrames(n, kFrame); }

    // A camera at the origin looking at 10 world units from bottom to top (60 pixels a unit on 800 x 600).
    engine::scene2d::Camera* makeCamera(float size = 5.0f) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->transform()->setPosition({0.0f, 0.0f, -10.0f});
        auto* cam = go->AddComponent<engine::scene2d::Camera>();
        cam->orthographicSize = size;
        return cam;
    }

    void pointer(engine::InputEvent::Type type, engine::Vector2 screen, int32_t id = engine::kMousePointerId,
                 int32_t button = 0) {
        engine::InputEvent e;
        e.type = type;
        e.position = screen;
        e.pointerId = id;
        e.button = button;
        backend->PushEvent(e);
    }
    void key(engine::InputEvent::Type type, engine::KeyCode code, int32_t modifiers = 0) {
        engine::InputEvent e;
        e.type = type;
        e.key = static_cast<int32_t>(code);
        e.modifiers = modifiers;
        backend->PushEvent(e);
    }

    std::unique_ptr<engine::Application> app;
    engine::HeadlessRenderBackend* backend = nullptr;
    engine::LogCapture log;
};

} // namespace scenetest
