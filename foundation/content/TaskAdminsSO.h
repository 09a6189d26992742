#pragma once

#include "foundation/content/ContentTable.h"

#include <string>

// Templates of the tasks offered to the player.
class TaskAdminsSO : public ContentTable {
public:
    struct TaskAdminsStruct {
        Constants::TASK_TYPES taskType = Constants::TASK_TYPES::COLONIZE_PLANET;
        ResourceList taskResources;
        int32_t taskCoefMax = 0;
        ResourceList rewardResources;
        bool lootType = false;
        bool timed = false;
        int32_t ascentionLock = 0;
        int32_t bonusTime = 0;
        // Text id of the task.
        std::string text;
        Constants::STRUCTURE_NAMES structureUnlock = Constants::STRUCTURE_NAMES::HOUSE;
    };

    std::vector<TaskAdminsStruct> listOfTaskAdminsStruct;

    TaskAdminsSO() : ContentTable("TaskAdminsSO") {}

    // Resource lists in this table are joined by "-".
    void DoSomethingWithTheData(const std::vector<Row>& rows);
};
