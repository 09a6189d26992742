#pragma once

#include "foundation/content/ContentTable.h"

// What a reclaimed asteroid drops; table i serves loot type i.
class LootTableSO : public ContentTable {
public:
    struct LootResource {
        Constants::RESOURCE_TYPES resourceType = Constants::RESOURCE_TYPES::WOOD;
        // Both included.
        int32_t resourceMin = 0;
        int32_t resourceMax = 0;
        // Percent.
        float resourceProbability = 0.0f;
    };
    struct LootTableStruct {
        Constants::LOOT_TABLE_TYPES name = Constants::LOOT_TABLE_TYPES::ICE_ASTEROID;
        std::vector<LootResource> listOfLootResource;
    };

    std::vector<LootTableStruct> listOfLootTableStruct;

    LootTableSO() : ContentTable("LootTableSO") {}

    // A row with "Name" opens a new table; every row, that one included, adds an entry to the open table
    // ("Resource" mandatory, "Min", "Max", "Proba"). The first row must open a table.
    void DoSomethingWithTheData(const std::vector<Row>& rows);
    // A new list of the entries that drop this time; std::out_of_range for a type without a table.
    ResourceList getLoot(Constants::LOOT_TABLE_TYPES type) const;
};
