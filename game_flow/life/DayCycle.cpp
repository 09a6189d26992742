// Day cycle: the player's half of a day's work inside the tick that ends the day, the rest of the system at the
// end of that frame, the food sampler and the daily totals the resource line shows.
#include <algorithm>
#include <limits>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/SoundManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/TaskManager.h"
#include "world/Faction.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/SolarSystem.h"
#include "world/ViewServices.h"
#include "world/life/LifeContent.h"

namespace {

// Brings a 64-bit sum back into 32 bits by clamping instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

ScreenUIService* screen(const GameManager& manager) {
    return manager.screenUI ? manager.screenUI : ScreenUIService::Instance;
}

// The tutorial's hint for the day, or NONE. Days 1 and 3 look at the planet on screen.
Constants::TUTO_TYPES tutorialHint(int32_t day) {
    const Planet* planet = PlanetViewService::Instance ? PlanetViewService::Instance->myPlanet() : nullptr;
    // The hint appears when every human on the planet is still free, that is, when none has been
    // given a task.
    if (day == 1 && planet && planet->nbHuman == planet->getNbFreeHuman()) return Constants::TUTO_TYPES::AFFECT_CIV;
    if (day == 3 && planet && planet->getNumberOfArtificialStructure() < 2) return Constants::TUTO_TYPES::BUILD;
    if (day == 5) return Constants::TUTO_TYPES::SURVIVE;
    if (day == 7) return Constants::TUTO_TYPES::ACCELERATE;
    return Constants::TUTO_TYPES::NONE;
}

} // namespace

void GameManager::updateDayRelatedThings() {
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    // The day advances first, so the display, the tutorial hint and the log below all use the new
    // day number.
    game->addAnElapsedDay();
    // The finished day's samples are copied now, before updateFoodHistory begins to overwrite them
    // with those of the new day.
    UpdateFoodHistoryAfterOnTurn();
    if (SimulationTimerService::instance) UpdateDaysDisplay();

    if (game->currentVictoryScenario && game->currentVictoryScenario->isTutorial) {
        const Constants::TUTO_TYPES hint = tutorialHint(game->nbDaysElapsed);
        if (hint != Constants::TUTO_TYPES::NONE)
            if (ScreenUIService* hud = screen(*this)) hud->DisplayTuto(hint);
    }

    // The sums are 64-bit so that adding many planets cannot overflow; they are clamped once, when
    // the resources are built.
    int64_t ascension = 0;
    int64_t food = 0;
    auto& colonized = game->colonizedPlanets;
    if (!colonized.empty()) {
        const std::size_t count = colonized.size();
        // The front planet is a mere placeholder: toDrop is used when someEmpty is set, and by
        // then it points to an empty planet.
        Planet* toDrop = colonized.front();
        bool someEmpty = false;
        // The count is read once; a planet that left the list meanwhile ends the walk rather than being read.
        for (std::size_t i = 0; i < count && i < colonized.size(); ++i) {
            Planet* planet = colonized[i];
            // The food figure passed in is the one from before the planet's day. It is read again
            // after the call, so the total charged below includes any change the simulation made
            // to it.
            planet->updateSimulation(planet->foodEatenPerPeriod);
            ascension += planet->getAscentionPerPeriod();
            food += planet->foodEatenPerPeriod;
            if (planet->listOfCiv.empty()) {
                engine::Debug::Log("decolonize");
                toDrop = planet;
                someEmpty = true;
            }
        }
        // The game-wide civ count decides this, not the lists walked above, and it is tested
        // before the empty planet is dropped. A day that starts with no colonized planet does not
        // reach this test.
        if (game->nbCiv == 0) GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_CIV);
        // One empty planet a day: the last one in list order.
        if (someEmpty) game->RemoveAColonizedPlanet(toDrop);
    }

    const Resource gained(Constants::RESOURCE_TYPES::ASCENSION, saturate(ascension));
    game->allResources->addResource(&gained);
    // Research is applied to the total of all planets, not planet by planet. The result is kept in
    // 64 bits so that negating it on the next line cannot overflow, even for the lowest 32-bit
    // value.
    const int64_t eaten = game->getFoodEatenWithResearch(saturate(food));
    const Resource consumed(Constants::RESOURCE_TYPES::FOOD, saturate(-eaten));
    game->allResources->addResource(&consumed);

    // Feedback comes after both stock changes, so the line can show the day's full result.
    if (ScreenUIService* hud = screen(*this))
        if (ResourceViewService* line = hud->resourceView()) line->displayFeedbackRessourceText();

    // Written on every tenth day. With 5 civs and stocks of 3, 0 and 1, the line for day 20 starts
    // with "20;PLAYER_" and ends with "_5|3|0|1". The columns labelled CANON, MISSILE and LASER
    // hold EXPLOSIVE, MISSILE and PROB, in that order.
    if (game->nbDaysElapsed % 10 == 0) {
        const AllResources& stock = *game->allResources;
        SaveServices::Get().appendGameEventsLog(
            std::to_string(game->nbDaysElapsed) + ";PLAYER_" + Constants::getName(game->playerFaction) +
            ";_POP|CANON|MISSILE|LASER_" + std::to_string(game->nbCiv) + "|" +
            std::to_string(stock.getResourceQuantity(Constants::RESOURCE_TYPES::EXPLOSIVE)) + "|" +
            std::to_string(stock.getResourceQuantity(Constants::RESOURCE_TYPES::MISSILE)) + "|" +
            std::to_string(stock.getResourceQuantity(Constants::RESOURCE_TYPES::PROB)) + "\r\n");
    }
}

void GameManager::UpdateSimulation() {
    if (InterestPointManager::Instance) InterestPointManager::Instance->CreateNewInterestingPoint();

    GameInfo* game = GameInfo::instance;
    // Without a colonized planet the factions do not play their day, the log is not saved and the
    // quests are not updated.
    if (game && !game->colonizedPlanets.empty()) {
        SolarSystem* system = game->currentSolarSystem.get();
        // Taking the count before the walk means that a faction appended during it waits for the
        // next day.
        const std::size_t count = system ? system->factions.size() : 0;
        SaveServices& save = SaveServices::Get();
        // The day number goes in before the factions act, so whatever they append lands behind it;
        // the log is saved once they are done.
        save.appendGameAdvancementLog(std::to_string(game->nbDaysElapsed) + ";");
        // A faction that leaves during its turn is freed at the end of the frame; the walk stops at the list's end.
        for (std::size_t i = 0; i < count && i < system->factions.size(); ++i)
            if (Faction* faction = system->factions[i].get()) faction->updateSimulation();
        save.savePaperLog(save.GameAdvancementLog());
        if (TaskManager::Instance) TaskManager::Instance->UpdateQuest();
    }

    // One chance in nine of a new music track when none plays. The draw is made with or without a sound
    // manager, so the day's sequence of draws is the same either way.
    const bool newTrack = engine::Random::Range(0, 9) == 0;
    if (SoundManager* sound = SoundManager::Instance; sound && newTrack) sound->playRandomGameMusic();
}

void GameManager::UpdateDaysDisplay() {
    SimulationTimerService* clock = SimulationTimerService::instance;
    const GameInfo* game = GameInfo::instance;
    if (!clock || !game) return;
    // A free game counts up from 1, so 0 elapsed days shows day 1. The other modes count down:
    // with 100 initial days and 30 elapsed, the clock gets 70 out of 100.
    if (game->gameMode == GameInfo::GameModeType::FREE)
        clock->updateDay(game->nbDaysElapsed + 1);
    else
        clock->updateDay(game->initDays - game->nbDaysElapsed, game->initDays);
}

void GameManager::updateFoodHistory() {
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    // Samples are taken while time runs at normal or fast speed; in other states, or during a
    // popup, the stored values stay as they are.
    if (gameState != GAME_STATE::PLAY && gameState != GAME_STATE::FAST_FORWARD) return;
    if (ControleManager::Instance && ControleManager::Instance->controlState == ControleManager::CONTROL_STATE::DURING_POPUP)
        return;
    auto& samples = game->allResources->foodCurrentTurnPerSeconds;
    const int32_t second = game->getCurrentTurnSecond();
    // A second outside the array is dropped. Several calls within the same second overwrite one
    // another, so the last stock seen is kept.
    if (second >= 0 && second < static_cast<int32_t>(samples.size()))
        samples[static_cast<std::size_t>(second)] = game->allResources->NbFood();
}

void GameManager::UpdateFoodHistoryAfterOnTurn() {
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    AllResources& stock = *game->allResources;
    // The shortest of the three lengths bounds the copy. The max with 0 matters because a negative
    // day length cast to size_t would become a huge number and drop out of the min.
    const std::size_t seconds = std::min({static_cast<std::size_t>(std::max(0, life_content::dayLength())),
                                          stock.foodCurrentTurnPerSeconds.size(), stock.foodLastTurnPerSeconds.size()});
    // Entries past the copied range keep their older values, and today's samples are not cleared.
    for (std::size_t i = 0; i < seconds; ++i) stock.foodLastTurnPerSeconds[i] = stock.foodCurrentTurnPerSeconds[i];
}

// Gives the change in food, in percent, against the same second of the previous day: 200 then and
// 250 now gives 25, while 50 now gives -75.
float GameManager::getFoodVariabilty() const {
    const GameInfo* game = GameInfo::instance;
    if (!game) return 0.0f;
    const auto& yesterday = game->allResources->foodLastTurnPerSeconds;
    const int32_t second = game->getCurrentTurnSecond();
    if (second < 0 || second >= static_cast<int32_t>(yesterday.size())) return 0.0f;
    const int32_t previous = yesterday[static_cast<std::size_t>(second)];
    // Without a positive sample there is no base to divide by, so the change is reported as 0.
    if (previous <= 0) return 0.0f;
    const float p = static_cast<float>(previous);
    return (static_cast<float>(game->allResources->NbFood()) - p) / p * 100.0f;
}

// Uses the same sum and research step as updateDayRelatedThings but runs no simulation, so it can
// be called at any moment without changing the stock.
int32_t GameManager::getNbFoodEatenByPeriod() const {
    const GameInfo* game = GameInfo::instance;
    if (!game) return 0;
    int64_t food = 0;
    for (const Planet* planet : game->colonizedPlanets) food += planet->foodEatenPerPeriod;
    return game->getFoodEatenWithResearch(saturate(food));
}

int32_t GameManager::getAscentionByPeriod() const {
    const GameInfo* game = GameInfo::instance;
    if (!game) return 0;
    int64_t ascension = 0;
    for (const Planet* planet : game->colonizedPlanets) ascension += planet->getAscentionPerPeriod();
    return saturate(ascension);
}

int32_t GameManager::getNbCiv() const {
    const GameInfo* game = GameInfo::instance;
    if (!game) return 0;
    int64_t count = 0;
    // This counts the inhabitants listed on colonized planets, which leaves out civs still aboard
    // a ship, whereas the game-over test reads nbCiv.
    for (const Planet* planet : game->colonizedPlanets) count += static_cast<int64_t>(planet->listOfCiv.size());
    return saturate(count);
}
