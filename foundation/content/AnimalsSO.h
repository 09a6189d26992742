#pragma once

#include "foundation/content/ContentTable.h"

#include <array>
#include <string>

// The playable species, one row per species, stored in species order.
class AnimalsSO : public ContentTable {
public:
    struct AnimalStruct {
        std::string name;
        Constants::CIV_TYPES civType = Constants::CIV_TYPES::CRODODILE;
        int32_t food = 0;
        float prodTimeModifier = 0.0f;
        ResourceList prefResoures;
        ResourceList loadoutResoures;
        Constants::GROUND_TYPE groundTypePref = Constants::GROUND_TYPE::FERTILE;
        int32_t survivalBase = 0;
        int32_t hostility = 0;
        int32_t susceptibility = 0;
        int32_t techno = 0;
        int32_t military = 0;
        int32_t contact = 0;
        int32_t ascensionSpeed = 0;
        float criticalProd = 0.0f;
        std::array<Constants::RESEARCH_TYPES, 2> researchTypes{Constants::RESEARCH_TYPES::NONE,
                                                               Constants::RESEARCH_TYPES::NONE};
        int32_t displayId = 0;
    };

    // Sorted by civType, so that with one row per species the index is the species value.
    std::vector<AnimalStruct> listOfAnimalStruct;

    AnimalsSO() : ContentTable("AnimalsSO") {}

    // Reads every row and sorts them by species (stable); a failing read keeps the previous rows. Then the
    // running game, if any, re-applies the species production modifiers.
    void DoSomethingWithTheData(const std::vector<Row>& rows);

    // Throws std::out_of_range for a species without a row at its index.
    AnimalStruct getAnimalStruct(Constants::CIV_TYPES type) const;
    // The rows ordered by displayId (stable): the order of the species choice.
    std::vector<AnimalStruct> getListOfAnimalStructByDisplayId() const;
    int32_t getDisplayId(Constants::CIV_TYPES type) const;

private:
    const AnimalStruct& rowOf(Constants::CIV_TYPES type) const;
};
