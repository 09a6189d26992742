/*
 * Gives each test its own application, driven by hand frame by frame without output. SetUp must
 * run before a test makes objects or runs frames, so a derived SetUp calls it first. TearDown then
 * clears shared engine state that could reach the next test: running tweens, the event system,
 * sprites and screen settings.
 */
#pragma once

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/dispatch/EventSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene2d/HeadlessRenderBackend.h"
#include "engine/scene2d/Screen.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>

namespace presentationtest {

// A headless application that draws into a renderer without output, 800 x 600, frames of 1/64 s; the fixed
// step matches the frame.
class PresentationTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        engine::Debug::SetEcho(false);
        auto b = std::make_unique<engine::HeadlessRenderBackend>(800, 600, kFrame);
        // Taken before the move: the application owns the renderer, so this pointer is good only
        // until app is reset.
        backend = b.get();
        app = std::make_unique<engine::Application>(std::move(b));
        engine::Time::setFixedDeltaTime(kFrame);
        engine::EventSystem::Install();
    }
    void TearDown() override {
        engine::Tweens::KillAll();
        app.reset();
        engine::EventSystem::Uninstall();
        engine::SpriteLibrary::Clear();
        engine::Screen::Reset();
        engine::Debug::SetEcho(true);
    }
    void frames(int n) { app->RunFrames(n, kFrame); }

    std::unique_ptr<engine::Application> app;
    engine::HeadlessRenderBackend* backend = nullptr;
    engine::LogCapture log;
};

} // namespace presentationtest
