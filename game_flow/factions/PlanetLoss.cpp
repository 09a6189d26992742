// Planet loss, faction removal and abandoned planets. Stubs: neutral results, no side effects.
#include "game_flow/GameManager.h"

void GameManager::RemovePlanet(Planet*) {}
void GameManager::killFaction(Faction*) {}
void GameManager::AbandonFaction(Faction*) {}
void GameManager::quitFightMode() {}
void GameManager::PlanetAbandonByFaction(Faction*, Planet*) {}
void GameManager::addStructOnSlot(Slot*, Constants::STRUCTURE_NAMES, bool, int32_t) {}
bool GameManager::AStarshipHasThisDestination(Planet*) const { return false; }
