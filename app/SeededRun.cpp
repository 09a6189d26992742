/*
 * Plays one scenario unattended, standing in for the player at two points and then watching the
 * clock. On the title, prepareNewGame fills in the choices, creates the game state and loads the
 * game scene, where startGame lands the ship and records the starting day and time. From then on
 * afterFrame compares the game with the last values seen, logs new days and quits at the target.
 * Failures go through fail, which also ends the loop.
 */
#include "app/SeededRun.h"

#include "app/Scenes.h"
#include "engine/Application.h"
#include "engine/FrameHooks.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "game_flow/GameManager.h"
#include "game_flow/ScenarioManager.h"
#include "world/AllResources.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"

#include <ostream>
#include <sstream>

namespace {

// Frames without a single tick after which the run counts the clock as stopped (about 10 s of game time).
constexpr int64_t kStalledFrames = 500;

} // namespace

SeededRun::SeededRun(Settings settings, std::ostream& out, std::ostream& err)
    : settings_(settings), out_(out), err_(err) {
    current = this;
    hook_ = engine::FrameHooks::AddEndOfFrame([this] { afterFrame(); });
}

SeededRun::~SeededRun() {
    // The hook captured this object's address, so it must not outlive it.
    engine::FrameHooks::Remove(hook_);
    if (current == this) current = nullptr;
}

void SeededRun::fail(const std::string& why) {
    // Only the first reason is printed; later calls change nothing.
    if (failed_) return;
    failed_ = true;
    err_ << "terramund: the " << Constants::getName(settings_.scenario) << " run stopped: " << why << '\n';
    engine::Application::Quit();
}

void SeededRun::prepareNewGame() {
    ContentTableManager* holder = ContentTableManager::Instance;
    ScenarioManager* choices = ScenarioManager::Instance;
    if (!holder || !choices) return fail("the persistent managers are missing");
    ScenarioPtr scenario = holder->scenarioSo->getScenario(settings_.scenario);
    if (!scenario || scenario->name != settings_.scenario) return fail("the scenario table has no row for it");

    // Where the scenario leaves the species open, the seeded generator chooses, as a player would.
    Constants::CIV_TYPES species = scenario->startCivType;
    if (species == Constants::CIV_TYPES::NONE)
        species = static_cast<Constants::CIV_TYPES>(engine::Random::Range(0, Constants::NUMBER_OF_CIV_TYPE));
    choices->firstCivType = species;
    choices->secondCivType = Constants::CIV_TYPES::NONE;
    choices->needASecondCypType = false;
    choices->mustDestroyFirstShip = false;
    if (settings_.dailyLog)
        out_ << "# " << Constants::getName(settings_.scenario) << " seed " << settings_.seed << " species "
             << Constants::getName(species) << '\n';

    // The game state has to exist before the game scene starts, since startGame takes the first
    // planet from GameInfo::instance.
    GameInfo::New().StartNewGame(scenario);
    engine::SceneManager::LoadScene(kGameScene);
}

void SeededRun::startGame() {
    GameManager* manager = GameManager::Instance;
    GameInfo* game = GameInfo::instance;
    if (!manager || !game) return fail("the game scene has no game controller or no game");
    if (game->colonizedPlanets.empty()) return fail("the new game has no colonised planet");
    Planet* first = game->colonizedPlanets.front();
    manager->StartNewGame();
    manager->InitFirstPlanet(first);
    // The same pointer is tested twice with opposite meanings: here it must be set, as proof that
    // a ship was made, and after the zoom it must be null, as proof that it landed.
    if (!manager->starshipStructure) return fail("no starting ship was made");
    // Showing the first planet lands the ship; with no view it touches down at once.
    manager->zoomOnAPlanet(nullptr, first);
    if (manager->starshipStructure) return fail("the starting ship could not land");
    started_ = true;
    // The day the game starts on is the baseline, so it gets no log line of its own.
    lastDay_ = game->nbDaysElapsed;
    lastTime_ = game->time;
}

void SeededRun::afterFrame() {
    // Frames of the title scene come before started_ is set and are not counted as a standstill.
    if (!started_ || failed_) return;
    const GameInfo* game = GameInfo::instance;
    if (!game) return fail("the game state is gone");
    if (game->time != lastTime_) {
        lastTime_ = game->time;
        // Any change of time restarts the count, so only an unbroken standstill adds up: 500
        // unchanged frames pass and the 501st stops the run.
        framesSinceTick_ = 0;
    } else if (++framesSinceTick_ > kStalledFrames) {
        return fail("the clock stopped on day " + std::to_string(game->nbDaysElapsed));
    }
    if (game->nbDaysElapsed == lastDay_) return;
    lastDay_ = game->nbDaysElapsed;
    if (settings_.dailyLog) out_ << dailyLine(*game) << '\n';
    // The target is held against the game's own day count, not the days since the start: with 3
    // days the run quits once that count reaches 3.
    if (settings_.days > 0 && lastDay_ >= settings_.days) engine::Application::Quit();
}

std::string SeededRun::dailyLine(const GameInfo& game) {
    std::ostringstream line;
    line << "day " << game.nbDaysElapsed << " | stock";
    bool any = false;
    if (game.allResources) {
        // The enumeration's order fixes the order of the stock, which keeps lines comparable
        // between runs. Zero amounts are left out, and a stock with nothing else prints as empty.
        for (const auto& [name, type] : Constants::members<Constants::RESOURCE_TYPES>()) {
            if (type == Constants::RESOURCE_TYPES::NONE) continue;
            const int32_t quantity = game.allResources->getResourceQuantity(type);
            if (quantity == 0) continue;
            line << ' ' << name << ':' << quantity;
            any = true;
        }
    }
    if (!any) line << " empty";
    const SolarSystem* system = game.CurrentSolarSystem();
    // With no current solar system the planet total and the faction count print as 0.
    line << " | inhabitants " << game.nbCiv << " | planets " << game.colonizedPlanets.size() << '/'
         << (system ? system->planets.size() : 0) << " | factions " << (system ? system->factions.size() : 0)
         << " | score " << game.score;
    return line.str();
}

void SeededNewGame::Start() {
    if (SeededRun::current) SeededRun::current->prepareNewGame();
}

void SeededLanding::Start() {
    if (SeededRun::current) SeededRun::current->startGame();
}
