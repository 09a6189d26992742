// Task record. Stubs: neutral results, no side effects.
#include "world/Task.h"

#include "world/Faction.h"

Task::Task() = default;
Task::Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t, int32_t pNbDaysTOAdd,
           std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource,
           Faction* pFaction)
    : rewardResources(std::move(pRewardResource)), resourcesThresholdValues(std::move(pResourcesThresholdValues)),
      taskType(pTaskType), nbDaysToAdd(pNbDaysTOAdd), textId(std::move(pTextId)) {
    if (pFaction) faction = pFaction->weak_from_this();
}
Task::Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbDaysTOAdd,
           std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource,
           Faction* pFaction)
    : Task(pTaskType, std::move(pTextId), 0, pNbDaysTOAdd, std::move(pResourcesThresholdValues),
           std::move(pRewardResource), pFaction) {}
Task::Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbDaysTOAdd,
           std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource)
    : Task(pTaskType, std::move(pTextId), 0, pNbDaysTOAdd, std::move(pResourcesThresholdValues),
           std::move(pRewardResource), nullptr) {}
Task::Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbCycle, int32_t pNbDaysTOAdd,
           std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource)
    : Task(pTaskType, std::move(pTextId), pNbCycle, pNbDaysTOAdd, std::move(pResourcesThresholdValues),
           std::move(pRewardResource), nullptr) {}

void Task::setPercent(float value) { percent = value; }
void Task::Validate(bool) {}
void Task::Abord() {}
void Task::Reclaim() {}
Faction* Task::getFaction() const { return faction.lock().get(); }
