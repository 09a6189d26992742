#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/DataFolder.h"
#include "foundation/ListExtension.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/ScenarioSO.h"
#include "game_flow/GameManager.h"
#include "save/GameSheet.h"
#include "save/GameSheetCodec.h"
#include "save/SaveManager.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/InterestPoint.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/Tuning.h"

namespace savetest {

// One headless application and the shipped content for the whole program: the rebuild and the game rules read
// the real tables. Frames of 1.2 s hold 60 fixed steps, that is 10 ticks.
class Program {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kFrame = 1.2f;

    static Program& Get();
    engine::Application& app() { return *app_; }
    ContentTableManager& content() { return *content_; }
    ScenarioPtr scenario(Constants::SCENARIO_NAME name) const { return content_->scenarioSo->getScenario(name); }

private:
    Program();
    std::unique_ptr<engine::Application> app_;
    ContentTableManager* content_ = nullptr;
};

// A fresh folder under the system's temporary folder, removed with what it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// A data folder of its own, a fresh profile and a save manager installed as the world's saving layer.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game controller in the scene (the game's save points and the production schedule need one).
    GameManager* addGameManager();
    void removeGameManager();
    // Runs whole frames of 10 ticks.
    void frames(int n);
    // Plays whole days with the controller (PLAY state).
    void playDays(int days);

    // A new game of the scenario from the shipped content: its system generated, its first planet colonised by
    // the starting ship, the crew put to work on natural features and on a house, with seed `seed`.
    GameInfo& startGame(uint32_t seed, Constants::SCENARIO_NAME scenario = Constants::SCENARIO_NAME::CLASSIC);
    // The sheet of the running game, as a save would write it.
    GameSheet sheetOfGame(int32_t index = 0) const;
    std::string bytesOfGame(int32_t index = 0) const;

    std::filesystem::path slotFile(int32_t index) const { return manager->slotPath(index); }

    std::unique_ptr<TempFolder> folder;
    SaveManager* manager = nullptr;
    GameManager* gameManager = nullptr;
    engine::LogCapture log;
};

// A readable account of a saved state, line by line, for comparing two runs.
std::string summary(const GameSheet& sheet);
// The same sheet with its faction list in species order: a rebuild lists the factions in the order the planets
// name them, which may not be the order they were created in.
GameSheet factionsInSpeciesOrder(GameSheet sheet);
// Equal bytes, or where they first differ (never the bytes themselves).
::testing::AssertionResult sameBytes(const std::string& a, const std::string& b);

} // namespace savetest
