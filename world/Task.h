#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Constants.h"
#include "foundation/Resource.h"

class Faction;

// One proposal of an AI faction: hand over the requirement, receive the reward, optionally within a window of
// days. The task manager owns every task; a task is never saved. The offers of one batch share one reward list.
// The faction is held weakly: a task of a faction that has left the system has no faction.
class Task : public std::enable_shared_from_this<Task> {
public:
    int32_t endCycle = 0;
    int32_t startCycle = 0;
    std::shared_ptr<ResourceList> rewardResources;
    std::shared_ptr<ResourceList> resourcesThresholdValues;
    Constants::TASK_TYPES taskType = Constants::TASK_TYPES::COLONIZE_PLANET;
    bool isValid = false;
    float percent = 0.0f;
    int32_t nbDaysToAdd = 0;
    std::string textId;
    std::weak_ptr<Faction> faction;
    // Set on the faction quest when it is made; the quest is known by this mark, never by its text.
    bool isFactionQuest = false;

    Task();
    Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbCycle, int32_t pNbDaysTOAdd,
         std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource,
         Faction* pFaction);
    Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbDaysTOAdd,
         std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource,
         Faction* pFaction);
    Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbDaysTOAdd,
         std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource);
    Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbCycle, int32_t pNbDaysTOAdd,
         std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource);

    float Percent() const { return percent; }
    void setPercent(float value);
    void Validate(bool pValid);
    void Abord();
    void Reclaim();

    // The proposing faction while it is still in the system.
    Faction* getFaction() const;
};
