// Save points and view switching. Stubs: neutral results, no side effects.
#include "game_flow/GameManager.h"

void GameManager::Save() {}
void GameManager::SavePlayerInfo() {}
void GameManager::desactiveSaveIcon() {}
void GameManager::zoomOnAPlanet(MiniPlanetService*, Planet*) {}
void GameManager::displayPlanet(Planet*) {}
void GameManager::setDisplayPlanet(bool) {}
void GameManager::setDisplaySolarSystem(bool) {}
void GameManager::zoomOnASolarSystem(SolarSystem*, Planet*) {}
void GameManager::zoomOffAPlanet(Planet*) {}
void GameManager::back() {}
void GameManager::ZoomAtSolarSystem() {}
void GameManager::displayNextPlanet(int32_t) {}
void GameManager::DisplayPlanet(Planet*, float) {}
void GameManager::zoomAfterLaunchShip(float, Planet*) {}
void GameManager::displayPlanetUI() {}
void GameManager::displayEncyclopedia(bool) {}
void GameManager::displayEncyclopedia(const std::string&) {}
void GameManager::OnDisable() {}
void GameManager::OnApplicationQuit() {}
