/*
 * Reads the species table and answers lookups by species. Rows are parsed into a local list,
 * sorted by species and moved into the member, and then the running game is told to update.
 * Lookups go through rowOf, which uses the species value as an index, so the member must stay in
 * species order.
 */
#include "foundation/content/AnimalsSO.h"

#include "foundation/RunningGame.h"

#include <algorithm>

void AnimalsSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    std::vector<AnimalStruct> read;
    // A row that throws leaves this method before the member is assigned. Columns read with
    // getCell are required; numeric columns may be absent and then give 0.
    forEachRow(rows, [&](const Row& row) {
        AnimalStruct a;
        a.name = getCell("Name", row);
        a.civType = Constants::getAnimalName(a.name);
        a.food = getIntValue("Food", row);
        a.prodTimeModifier = getFloatValue("BonusTimeProd", row);
        a.prefResoures = getResourcesList(getCell("FavResources", row), '+');
        a.loadoutResoures = getResourcesList(getCell("LoadoutResources", row), '+');
        a.groundTypePref = Constants::getGroundType(getCell("GroundTypePref", row));
        a.survivalBase = getIntValue("SurvivalBase", row);
        a.hostility = getIntValue("Hostility", row);
        a.susceptibility = getIntValue("Susceptibility", row);
        a.techno = getIntValue("Techno", row);
        a.military = getIntValue("Military", row);
        a.contact = getIntValue("Contact", row);
        a.ascensionSpeed = getIntValue("AscensionSpeed", row);
        a.criticalProd = getFloatValue("CriticalProd", row);
        a.researchTypes[0] = Constants::getReasearchName(getCell("Research_1", row));
        a.researchTypes[1] = Constants::getReasearchName(getCell("Research_2", row));
        a.displayId = getIntValue("DisplayId", row);
        read.push_back(std::move(a));
    });
    std::stable_sort(read.begin(), read.end(),
                     [](const AnimalStruct& x, const AnimalStruct& y) { return x.civType < y.civType; });
    listOfAnimalStruct = std::move(read);
    // Called after the new rows are in place, so the game doesn't update while the old ones are
    // still stored.
    if (RunningGame::current) RunningGame::current->UpdateProdLevelForCiv();
}

// Finds the row by position without comparing civType, so the table needs one row for each species
// value from 0 up. The reference holds only until the list changes.
const AnimalsSO::AnimalStruct& AnimalsSO::rowOf(Constants::CIV_TYPES type) const {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || static_cast<size_t>(index) >= listOfAnimalStruct.size())
        throw std::out_of_range("AnimalsSO: no row for species " + Constants::getName(type));
    return listOfAnimalStruct[static_cast<size_t>(index)];
}

AnimalsSO::AnimalStruct AnimalsSO::getAnimalStruct(Constants::CIV_TYPES type) const { return rowOf(type); }

std::vector<AnimalsSO::AnimalStruct> AnimalsSO::getListOfAnimalStructByDisplayId() const {
    // Sorts a copy, since reordering the member would break the index lookup in rowOf.
    std::vector<AnimalStruct> rows = listOfAnimalStruct;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const AnimalStruct& x, const AnimalStruct& y) { return x.displayId < y.displayId; });
    return rows;
}

int32_t AnimalsSO::getDisplayId(Constants::CIV_TYPES type) const { return rowOf(type).displayId; }
