// Task record: one proposal of a faction, its window of days and its progress towards validation.
#include "world/Task.h"

#include <algorithm>
#include <cstdint>

#include "world/DelegatesAndEvents.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"

// Builds a task with its reward, threshold resources and day window, then turns progress into a
// valid flag. The shorter constructors delegate to the one with the full argument list. setPercent
// feeds Validate, which raises the event on the way up, and Reclaim reads the flag before it hands
// the task to FlowServices. The faction is held weakly, so a task does not keep it alive.
Task::Task() = default;

Task::Task(Constants::TASK_TYPES pTaskType, std::string pTextId, int32_t pNbCycle, int32_t pNbDaysTOAdd,
           std::shared_ptr<ResourceList> pResourcesThresholdValues, std::shared_ptr<ResourceList> pRewardResource,
           Faction* pFaction)
    : rewardResources(std::move(pRewardResource)), resourcesThresholdValues(std::move(pResourcesThresholdValues)),
      taskType(pTaskType), nbDaysToAdd(pNbDaysTOAdd), textId(std::move(pTextId)) {
    // With 0 cycles no window is computed and both days keep their member defaults.
    if (pNbCycle != 0) {
        startCycle = GameInfo::instance ? GameInfo::instance->nbDaysElapsed : 0;
        // Summed in 64 bits, then clamped, because signed 32-bit overflow is undefined: day 12
        // plus 5 gives 17, day 2147483640 plus 10 gives 2147483647.
        endCycle = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{startCycle} + pNbCycle, INT32_MIN, INT32_MAX));
    }
    isValid = false;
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

void Task::setPercent(float value) {
    percent = value;
    // A drop to 99 clears the flag, so a later return to 100 raises the event again.
    Validate(value >= 100.0f);
}

void Task::Validate(bool pValid) {
    // The event marks the change to valid only; falling back below is silent.
    if (pValid && !isValid) {
        // Set before the event, so a handler that reads the flag already sees a valid task.
        isValid = true;
        DelegatesAndEvents::TaskValidated(this);
    } else {
        isValid = pValid;
    }
}

void Task::Abord() { FlowServices::Get().AbordTask(this); }

void Task::Reclaim() {
    if (isValid) FlowServices::Get().ReclaimTask(this);
}

// Null when no faction was given or it is gone; the caller gets no ownership.
Faction* Task::getFaction() const { return faction.lock().get(); }
