/*
 * Reads loot tables from sheet rows and rolls a list of drops from one of them. Loading groups
 * rows under the last named one; getLoot then picks a table by its position, not its stored name,
 * so the sheet must list the tables in the order of the loot type values. Entries are rolled
 * independently, so several or none may drop.
 */
#include "foundation/content/LootTableSO.h"

#include "foundation/RunningGame.h"

#include "engine/Debug.h"
#include "engine/Random.h"

#include <limits>

void LootTableSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfLootTableStruct.clear();
    forEachRow(rows, [&](const Row& row) {
        if (const std::string* name = findCell("Name", row)) {
            LootTableStruct table;
            table.name = Constants::getLootTableType(*name);
            listOfLootTableStruct.push_back(std::move(table));
        }
        if (listOfLootTableStruct.empty()) throw ContentError({}, 0, "Name", "the first row must open a table");
        LootResource entry;
        entry.resourceType = Constants::getResourceType(getCell("Resource", row));
        entry.resourceMin = getIntValue("Min", row);
        entry.resourceMax = getIntValue("Max", row);
        entry.resourceProbability = getFloatValue("Proba", row);
        listOfLootTableStruct.back().listOfLootResource.push_back(entry);
    });
}

ResourceList LootTableSO::getLoot(Constants::LOOT_TABLE_TYPES type) const {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || static_cast<size_t>(index) >= listOfLootTableStruct.size())
        throw std::out_of_range("LootTableSO: no table for " + Constants::getName(type));
    // Percentage points added to the chance of every entry; zero when no game is running.
    const float astronomy =
        RunningGame::current ? RunningGame::current->getResearchParam(Constants::RESEARCH_TYPES::ASTRONOMY) : 0.0f;
    ResourceList loot;
    for (const auto& entry : listOfLootTableStruct[static_cast<size_t>(index)].listOfLootResource) {
        const int32_t r = engine::Random::Range(0, 100);
        // The roll is 0 to 99, so a chance of 25 with a bonus of 5 succeeds on 0 to 29. A total of
        // 0 never drops.
        if (!(astronomy + entry.resourceProbability > static_cast<float>(r))) continue;
        // Range excludes its top, so 2 to 4 is rolled as Range(2, 5). The largest integer is left
        // alone because adding one would overflow.
        const int32_t top = entry.resourceMax == std::numeric_limits<int32_t>::max() ? entry.resourceMax
                                                                                     : entry.resourceMax + 1;
        const int32_t quantity = engine::Random::Range(entry.resourceMin, top);
        loot.push_back(Resource::make(entry.resourceType, quantity));
        engine::Debug::Log("Loot " + std::to_string(quantity) + " " + Constants::getName(entry.resourceType));
    }
    return loot;
}
