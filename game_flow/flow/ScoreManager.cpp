// Score. Stubs: neutral results, no side effects.
#include "game_flow/ScoreManager.h"

ScoreManager::ScoreManager() { Instance = this; }
ScoreManager::~ScoreManager() {
    if (Instance == this) Instance = nullptr;
}
void ScoreManager::Start() {}
void ScoreManager::UpdateScore(int32_t, Planet*) {}
void ScoreManager::NewCivCreated(Civ*) {}
void ScoreManager::CivRemoved(Civ*) {}
void ScoreManager::OnStructureChange(Structure*) {}
void ScoreManager::OnStructureDestroyed(Structure*) {}
void ScoreManager::OnStructureCreated(Structure*) {}
