// Victory checks and the new-game choices. Stubs: neutral results, no side effects.
#include "game_flow/ScenarioManager.h"

ScenarioManager::ScenarioManager() {
    if (!Instance) Instance = this;
}
ScenarioManager::~ScenarioManager() {
    if (Instance == this) Instance = nullptr;
}
void ScenarioManager::Start() {}
void ScenarioManager::checkDestructor() {}
void ScenarioManager::checkDomination() {}
void ScenarioManager::checkColonization() {}
void ScenarioManager::NewCivCreated(Civ*) {}
void ScenarioManager::OnResourceUpdated(Resource*) {}
void ScenarioManager::checkScoreVictory() {}
void ScenarioManager::OnStructureCreated(Structure*) {}
void ScenarioManager::CheckAlly() {}
void ScenarioManager::checkPinatosaurusKilled() {}
void ScenarioManager::checkNbResearch() {}
void ScenarioManager::CheckTags() {}
void ScenarioManager::Victory(Constants::VICTORY_OPTION) {}
bool ScenarioManager::CheckAllStructuresAreBuilt(Planet*) { return false; }
