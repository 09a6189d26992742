// Start of a game and the starting ship. Stubs: neutral results, no side effects.
#include "game_flow/GameManager.h"

void GameManager::StartNewGame() {}
void GameManager::InitFirstPlanet(Planet*) {}
void GameManager::setneedDestroyrocket(bool) {}
void GameManager::setAscensionMode(bool) {}
bool GameManager::LandStartingShipIfNeeded(Planet*) { return false; }
