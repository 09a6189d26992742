#pragma once

#include "foundation/content/ContentTable.h"

#include <array>

// The natural features that slots are drawn with, one row per feature.
class NaturalStructureSO : public ContentTable {
public:
    struct NaturalStructureStruct {
        Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::HOUSE;
        bool canRegen = false;
        int32_t workerMax = 0;
        int32_t qteMin = 0;
        int32_t qteMax = 0;
        // Whole ticks, kept as a float.
        float prodTime = 0.0f;
        std::vector<int32_t> levels;
        // Per mille chance by ground type value.
        std::array<int32_t, Constants::NUMBER_OF_PLANET_TYPES> percentagePerGroundType{};
        int32_t destructionPrice = 0;
    };

    // Sheet order.
    std::vector<NaturalStructureStruct> listOfStuctures;

    NaturalStructureSO() : ContentTable("NaturalStructureSO") {}

    // A row without "Name" is read and dropped.
    void DoSomethingWithTheData(const std::vector<Row>& rows);
};
