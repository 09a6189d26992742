// Victory, game over and the end of a game. Stubs: neutral results, no side effects.
#include "game_flow/GameManager.h"

void GameManager::GameIsOver(Constants::GAMEOVER_STATE) {}
void GameManager::checkNoMorePlanet() {}
void GameManager::Victory(Constants::VICTORY_OPTION) {}
void GameManager::DisplayVictory(bool) {}
void GameManager::DisplayGameOver() {}
void GameManager::GiveUp() {}
void GameManager::Continue() {}
void GameManager::ZoomOnGalaxy() {}
void GameManager::restart() {}
void GameManager::quit() {}
void GameManager::DiscoverOurGame() {}
int32_t GameManager::getNbScenarioCompleted(Constants::PACKID) const { return 0; }
int32_t GameManager::getNbScenarioRankS() const { return 0; }
