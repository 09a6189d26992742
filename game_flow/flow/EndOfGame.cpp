// Victory, game over and the end of a game.
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/platform/Browser.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/flow/ScenarioResults.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/ScreenServices.h"
#include "world/ViewServices.h"

namespace {
// Once the end screen has been shown no end event is posted again in this game.
bool endIsSettled(const GameInfo& game) { return game.gameover || game.endScreenShown; }

// Null when no planet is left, which is the case when checkNoMorePlanet leads to the game over
// event.
Planet* firstColonised(const GameInfo& game) {
    return game.colonizedPlanets.empty() ? nullptr : game.colonizedPlanets.front();
}

ScreenUIService* hudOf(const GameManager& manager) {
    return manager.screenUI ? manager.screenUI : ScreenUIService::Instance;
}
} // namespace

// Only posts the event. The flags that endIsSettled reads are set later, in DisplayVictory.
void GameManager::GameIsOver(Constants::GAMEOVER_STATE /*reason*/) {
    GameInfo* game = GameInfo::instance;
    if (!game || endIsSettled(*game)) return;
    FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_GAME_OVER, firstColonised(*game), nullptr,
                                 game->playerFaction, true, {std::string()});
}

void GameManager::checkNoMorePlanet() {
    GameInfo* game = GameInfo::instance;
    if (game && game->colonizedPlanets.empty()) GameIsOver(Constants::GAMEOVER_STATE::NO_MORE_PLANET);
}

void GameManager::Victory(Constants::VICTORY_OPTION option) {
    GameInfo* game = GameInfo::instance;
    if (!game || endIsSettled(*game)) return;
    // Stored because DisplayVictory later passes it to the end screen.
    victoryConditionReached = option;
    FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_VICTORY, firstColonised(*game), nullptr,
                                 game->playerFaction, true, {std::string()});
    game->VictoryReached();
}

// Common end of a won, lost or abandoned game. It stops time, settles the day count, records the
// score where one is due, shows the end screen, marks the game as ended and saves.
void GameManager::DisplayVictory(bool allDead) {
    gameState = GAME_STATE::GAMEOVER;
    engine::Time::setTimeScale(0.0f);
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    const Scenario* scenario = game->currentVictoryScenario.get();
    // A game without a scenario counts as a mission, as does one whose modeType is not set.
    const bool mission = !(scenario && scenario->modeType);
    PlayerInfo& profile = PlayerInfo::Instance();

    int32_t days = game->nbDaysElapsed;
    // -1 means the objective was not reached. If it was reached on day 40 and play went on to day
    // 55, the result counts 40 days.
    if (game->dayObjectiveReached != -1) {
        engine::Debug::Log(" first one");
        days = game->dayObjectiveReached;
        profile.UpdateHighscore(game->bestScoreOfThisGame, days, game->playerFaction, game->currentScenarioName);
        // The challenge achievements advance only for a mission whose objective was reached. Each
        // call passes a full count rather than an increment, so repeating it adds nothing.
        if (mission) {
            using A = Constants::ACHIEVEMENTS;
            using P = Constants::PACKID;
            AchievementManager& achievements = AchievementManager::Instance();
            achievements.checkAndReplaceAchievement(A::ONE_CHALLENGE, 1);
            achievements.checkAndReplaceAchievement(A::ALL_CHALLENGES_ASCENSION, getNbScenarioCompleted(P::ASCENSION));
            achievements.checkAndReplaceAchievement(A::ALL_CHALLENGES_PRODUCTION, getNbScenarioCompleted(P::PRODUCTION));
            achievements.checkAndReplaceAchievement(A::ALL_CHALLENGES_SCIENCE, getNbScenarioCompleted(P::SCIENCE));
            achievements.checkAndReplaceAchievement(A::ALL_CHALLENGES_WAR, getNbScenarioCompleted(P::WAR));
            achievements.checkAndReplaceAchievement(A::RANK_S, getNbScenarioRankS());
        }
    } else if (mission || allDead) {
        engine::Debug::Log(" turn  -1");
        // For a failed mission or a lost game, -1 takes the place of the day count in the rank and
        // on the end screen, and no high score is recorded.
        days = -1;
    } else {
        engine::Debug::Log(" second output");
        // Outside a mission, a game that ends with allDead false keeps its score, with the days
        // elapsed so far.
        profile.UpdateHighscore(game->bestScoreOfThisGame, days, game->playerFaction, game->currentScenarioName);
    }

    // Without a scenario the rank is worked out from a base of 0.
    const Constants::RANK rank = Constants::getRank(scenario ? scenario->rankTurnBase : 0, days);
    if (ScreenUIService* hud = hudOf(*this))
        hud->displayVictory(game->bestScoreOfThisGame, days, rank, victoryConditionReached, allDead);
    // Both flags are set before Save, so that the game is already marked as ended when it is
    // written.
    game->gameover = true;
    game->endScreenShown = true;
    Save();
}

void GameManager::DisplayGameOver() {
    gameState = GAME_STATE::GAMEOVER;
    DisplayVictory(true);
}

// Passes allDead as false. A mission without a reached objective still ends with -1 days, while
// other modes record their score.
void GameManager::GiveUp() {
    if (ScreenUIService* hud = hudOf(*this)) hud->hidePausePopup();
    DisplayVictory(false);
}

// The game goes on after a won end screen. It is marked in progress again, so that its saves stay resumable
// from the title; endScreenShown keeps the end events from being posted a second time.
void GameManager::Continue() {
    engine::Time::setTimeScale(1.0f);
    gameState = GAME_STATE::PLAY;
    // Only a won game with inhabitants left is reopened; in other cases gameover stays set.
    if (GameInfo* game = GameInfo::instance; game && game->hasReachedVictory() && game->nbCiv > 0)
        game->gameover = false;
}

void GameManager::ZoomOnGalaxy() {
    setDisplaySolarSystem(false);
    if (MainCameraService* camera = MainCameraService::Instance) camera->FadeToClear(0.3f);
    if (SolarSystemViewService* map = solarSystemView ? solarSystemView : SolarSystemViewService::Instance)
        map->hidePlanets();
    if (SolarSystemUIService* panel = SolarSystemUIService::Instance) panel->show(false);
    if (ScreenManagerService* screens = ScreenManagerService::Instance)
        if (CommonBottomUIService* bar = screens->commonBottomUI()) bar->Display(false);
}

void GameManager::restart() {
    // Saved before the title scene is requested, while the state of the running game is still in
    // place.
    Save();
    if (ScenarioManager::Instance) ScenarioManager::Instance->comeFromGame = true;
    engine::SceneManager::LoadScene("TitleScene");
}

void GameManager::quit() { engine::Application::Quit(); }

// Hands over the name of a setting, not an address.
void GameManager::DiscoverOurGame() { engine::Browser::OpenSettingUrl("makerPageUrl"); }

// Uses the same source as the catch-up in the AchievementManager constructor, so both count
// missions alike.
int32_t GameManager::getNbScenarioCompleted(Constants::PACKID group) const {
    return ScenarioResults::completedInGroup(group);
}

int32_t GameManager::getNbScenarioRankS() const { return ScenarioResults::missionsRankedS(); }
