#pragma once

#include "foundation/content/ContentTable.h"

#include "engine/Color.h"

// What each ground type holds: the resources its slots are given, its colour and its regeneration.
class BiomeSO : public ContentTable {
public:
    struct BiomeStruct {
        Constants::GROUND_TYPE groundType = Constants::GROUND_TYPE::FERTILE;
        std::vector<Constants::RESOURCE_TYPES> prefResources;
        // Same length as prefResources: the value each quantity is drawn from.
        std::vector<int32_t> qtyResources;
        engine::Color color;
        int32_t regenValue = 0;
    };

    std::vector<BiomeStruct> listOfBiomeStruct;

    BiomeSO() : ContentTable("BiomeSO") {}

    // Authored rows whose columns are the field names: "groundType" (member name), "prefResources" (member
    // names joined by "-"), "qtyResources" (integers joined by "-", one per resource), "color" ("#RRGGBB" or
    // "#RRGGBBAA") and "regenValue".
    void loadRows(const std::vector<Row>& rows);

    // First row of that ground; row 0 when none (std::out_of_range on an empty table).
    BiomeStruct getBiomeStruct(Constants::GROUND_TYPE ground) const;
};
