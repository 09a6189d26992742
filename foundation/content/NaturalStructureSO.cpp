/*
 * Rebuilds the list of natural features from sheet rows, converting the cells of each row into one
 * struct.
 */
#include "foundation/content/NaturalStructureSO.h"

#include "foundation/content/StructureSO.h"

void NaturalStructureSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfStuctures.clear();
    forEachRow(rows, [&](const Row& row) {
        NaturalStructureStruct n;
        const std::string* name = findCell("Name", row);
        if (name) n.structureName = Constants::getStructureName(*name);
        n.canRegen = getBoolValue("CanRegen", row);
        n.workerMax = getIntValue("Worker", row);
        n.qteMin = getIntValue("QteMin", row);
        n.qteMax = getIntValue("QteMax", row);
        n.prodTime = static_cast<float>(StructureSO::secondsToTicks(getFloatValue("ProdTime", row)));
        n.levels = getArrayOfIntValue("Levels", row, '-');
        // The name of a ground type is its column and its value is the array index, so renaming
        // one also changes the column that is read. NONE has no column.
        for (const auto& [groundName, ground] : Constants::members<Constants::GROUND_TYPE>()) {
            if (ground == Constants::GROUND_TYPE::NONE) continue;
            n.percentagePerGroundType[static_cast<size_t>(ground)] = getIntValue(groundName, row);
        }
        n.destructionPrice = getIntValue("DestructionPrice", row);
        // Without a name the struct still holds its default HOUSE, so such a row must not reach
        // the list.
        if (name) listOfStuctures.push_back(std::move(n));
    });
}
