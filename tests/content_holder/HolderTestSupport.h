#pragma once

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/platform/Config.h"
#include "engine/platform/DeviceLanguage.h"
#include "foundation/Constants.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/LocalisationDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace holdertest {

// A device that reports a chosen language.
struct FixedLanguage : engine::LanguageProvider {
    std::string value = "en";
    std::string preferredLanguage() override { return value; }
};

// A headless application, settings with no environment, an English device and no text dictionary yet.
class HolderTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        // Faults are expected here; the captured lines are what the tests read.
        engine::Debug::SetEcho(false);
        engine::Config::Reset();
        engine::Config::SetEnvironment([](const char*) -> const char* { return nullptr; });
        device = std::make_shared<FixedLanguage>();
        engine::DeviceLanguage::SetProvider(device);
        LocalisationDatabase::ResetInstance();
        Constants::DEBUG_IS_ENGLISH = Constants::DEBUG_IS_RUSSIAN = Constants::DEBUG_IS_SPANISH = false;
        app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(kFrame));
    }
    void TearDown() override {
        app.reset();
        LocalisationDatabase::ResetInstance();
        engine::DeviceLanguage::SetProvider(nullptr);
        engine::Config::Reset();
        Constants::DEBUG_IS_ENGLISH = Constants::DEBUG_IS_RUSSIAN = Constants::DEBUG_IS_SPANISH = false;
        engine::Debug::SetEcho(true);
    }

    ContentTableManager* makeHolder(const std::string& name = "Content") {
        return engine::GameObject::Create(name)->AddComponent<ContentTableManager>();
    }

    // Runs frames, with a little real time between them for the loopback server, until `done` holds.
    template <class Predicate>
    bool runUntil(Predicate done, float frame = kFrame, double guardSeconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            app->RunFrame(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::shared_ptr<FixedLanguage> device;
    std::unique_ptr<engine::Application> app;
    engine::LogCapture log;
};

} // namespace holdertest
