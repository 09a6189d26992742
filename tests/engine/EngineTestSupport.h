#pragma once

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// A headless application per test, frames of 1/64 s (exact in binary) unless a test says otherwise.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        auto b = std::make_unique<engine::HeadlessBackend>(kFrame);
        backend = b.get();
        app = std::make_unique<engine::Application>(std::move(b));
    }
    void TearDown() override { app.reset(); }

    void frames(int n, float dt = kFrame) { app->RunFrames(n, dt); }

    std::unique_ptr<engine::Application> app;
    engine::HeadlessBackend* backend = nullptr;
    engine::LogCapture log;
};

// Writes "<tag>.<Callback>" for each lifecycle callback into a shared journal (FixedUpdate only when asked,
// since how many steps a frame holds depends on how frame lengths add up).
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    std::vector<std::string>& journal_;
    std::string tag_;
    bool recordFixed = false;

protected:
    void note(const char* what) { journal_.push_back(tag_ + "." + what); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override {
        if (recordFixed) note("FixedUpdate");
    }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationQuit() override { note("OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override { note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
};

} // namespace enginetest
