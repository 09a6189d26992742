// Task offers and the faction quest. Stubs: neutral results, no side effects.
#include "game_flow/TaskManager.h"

#include "world/Task.h"

TaskManager::TaskManager() { Instance = this; }
TaskManager::~TaskManager() {
    if (Instance == this) Instance = nullptr;
}
void TaskManager::generateCommerceTaskFromFaction(Faction*) {}
bool TaskManager::hasATaskToDisplayed() const { return false; }
bool TaskManager::hasATaskForThisFaction(Faction*) const { return false; }
void TaskManager::removeAllTaskForThisFaction(Faction*) {}
void TaskManager::UpdateQuest() {}
void TaskManager::CheckDisplayTaskOnScreen(Constants::SCREEN_TYPES) {}
void TaskManager::CheckDisplayQuestOnScreen(Constants::SCREEN_TYPES) {}
void TaskManager::DisplayNextTask() {}
std::shared_ptr<Task> TaskManager::getNextTaskToDisplayed() { return nullptr; }
void TaskManager::displayPendingQuest() {}
void TaskManager::AcceptTask(Task*) {}
void TaskManager::ReclaimTask(Task*) {}
void TaskManager::AbordTask(Task*) {}
void TaskManager::CancelTask(Faction*) {}
void TaskManager::UpdateResource(Resource*) {}
ResourcePtr TaskManager::getRandomResource(int32_t, Constants::RESOURCE_TYPES, int32_t) { return nullptr; }
int32_t TaskManager::getMinimumInResourceQuantity(Constants::RESOURCE_TYPES) const { return 1; }
bool TaskManager::isQuest(const Task*) const { return false; }
