/*
 * Reads the task template sheet into a list of typed records, converting the cells of each row in
 * turn.
 */
#include "foundation/content/TaskAdminsSO.h"

void TaskAdminsSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    // The member list is filled directly, without a local copy, so if a row throws, the old rows
    // are gone and those read before it stay.
    listOfTaskAdminsStruct.clear();
    forEachRow(rows, [&](const Row& row) {
        TaskAdminsStruct t;
        t.taskType = Constants::getTaskType(getCell("Type", row));
        t.taskResources = getResourcesList(getCell("TaskResources", row), '-');
        t.taskCoefMax = getIntValue("CoefMax", row);
        t.rewardResources = getResourcesList(getCell("RewardResources", row), '-');
        t.lootType = getBoolValue("LootType", row);
        t.timed = getBoolValue("Time", row);
        t.ascentionLock = getIntValue("Lock", row);
        t.bonusTime = getIntValue("BonusTime", row);
        t.text = getCell("Text", row);
        t.structureUnlock = Constants::getStructureName(getCell("Structure", row));
        listOfTaskAdminsStruct.push_back(std::move(t));
    });
}
