/*
 * Loads the shipped content tables into a headless application and checks that two consumers read
 * them: the clock for its day length, and a game for the scenario it is told to play. Both tests
 * run a frame before loading and take the application down before the remaining shared state.
 */
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Time.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/LocalisationDatabase.h"
#include "game_flow/GameManager.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"
#include "world/Tuning.h"

#include <gtest/gtest.h>

// In a real game nobody overrides the day length: the clock must take it from the tuning table.
TEST(ContentWiring, TheClockTakesTheDayLengthFromTheShippedTuningTable) {
    engine::Debug::SetEcho(false);
    Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
    auto app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(0.02f));
    auto* holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
    app->RunFrame(0.0f);
    ASSERT_TRUE(holder->LoadShippedContent(TERRAMUND_CONTENT_DIR));
    const int32_t seconds = holder->constantsSo->PLANET_DEFAULT_TIME_PERIOD;
    // Rules out a zero, which would let the comparisons below pass without a real table value.
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(Tuning::dayLength(), seconds);

    auto* manager = engine::GameObject::Create("Game")->AddComponent<GameManager>();
    app->RunFrame(0.02f);
    // The period counts ticks, ten to a second of day length: 20 s would give 200.
    EXPECT_EQ(manager->periodTime, seconds * 10);

    // A test's override still wins.
    Tuning::PLANET_DEFAULT_TIME_PERIOD = 7;
    // The override beats both the loaded table and the fallback of 20 passed here.
    EXPECT_EQ(Tuning::dayLengthOr(20), 7);
    Tuning::PLANET_DEFAULT_TIME_PERIOD.reset();
    app.reset();
    GameInfo::ResetOwned();
    DeferredFree::Flush();
    // With the override cleared and the holder gone with its application, no source of a day
    // length is left.
    EXPECT_EQ(Tuning::dayLength(), std::nullopt);
    LocalisationDatabase::ResetInstance();
}

// With no lookup installed, naming the scenario of a game finds its row in the loaded scenario table.
TEST(ContentWiring, NamingTheScenarioFindsItsRowInTheHolder) {
    engine::Debug::SetEcho(false);
    auto app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(0.02f));
    auto* holder = engine::GameObject::Create("Content")->AddComponent<ContentTableManager>();
    app->RunFrame(0.0f);
    ASSERT_TRUE(holder->LoadShippedContent(TERRAMUND_CONTENT_DIR));
    // The lookup is static and shared by every game, so it is put back after the test.
    const auto saved = GameInfo::scenarioLookup;
    GameInfo::scenarioLookup = nullptr;
    {
        // The inner block ends this game while the table its scenario came from is still loaded.
        GameInfo game;
        game.setCurrentScenarioName(Constants::SCENARIO_NAME::MISSION_ALLY);
        ASSERT_TRUE(game.currentVictoryScenario);
        EXPECT_EQ(game.currentVictoryScenario->name, Constants::SCENARIO_NAME::MISSION_ALLY);
    }
    GameInfo::scenarioLookup = saved;
    app.reset();
    GameInfo::ResetOwned();
    DeferredFree::Flush();
    LocalisationDatabase::ResetInstance();
}
