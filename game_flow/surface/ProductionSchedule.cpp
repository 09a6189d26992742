// Production schedule. Stubs: neutral results, no side effects.
#include "game_flow/GameManager.h"

void GameManager::AddStructureForProduction(Structure*) {}
void GameManager::RemoveStructureForProduction(Structure*) {}
void GameManager::UpdateStructureByTime(Structure*, uint32_t) {}
bool GameManager::RemoveStructureForProductionAt(Structure*, uint32_t) { return false; }
void GameManager::RemoveStructureFromProductionList(Structure*) {}
void GameManager::UpdateProduction() {}
void GameManager::ProductFromStructure(Structure*, Planet*, int32_t, ResourceList&) {}
void GameManager::updateStructureView(Structure*) {}
