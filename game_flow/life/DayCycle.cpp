// Day cycle. Stubs except the day count, which the clock relies on to leave a boundary behind.
#include "game_flow/GameManager.h"
#include "world/GameInfo.h"

void GameManager::updateDayRelatedThings() {
    if (GameInfo::instance) GameInfo::instance->addAnElapsedDay();
}
void GameManager::UpdateSimulation() {}
void GameManager::UpdateDaysDisplay() {}
void GameManager::updateFoodHistory() {}
void GameManager::UpdateFoodHistoryAfterOnTurn() {}
float GameManager::getFoodVariabilty() const { return 0.0f; }
int32_t GameManager::getNbFoodEatenByPeriod() const { return 0; }
int32_t GameManager::getAscentionByPeriod() const { return 0; }
int32_t GameManager::getNbCiv() const { return 0; }
