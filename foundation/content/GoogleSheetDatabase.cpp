/*
 * Builds keyed copies of the structure and natural structure tables and answers lookups from them.
 * initStructuresData rebuilds all three maps from the static table pointers and has to run again
 * after those tables change, as the getters see only the copies. A missing structure level falls
 * back to a default record, while a missing category or natural structure throws.
 */
#include "foundation/content/GoogleSheetDatabase.h"

#include "engine/Debug.h"

#include <stdexcept>

bool GoogleSheetDatabase::Awake() {
    // A second object backs off before changing any static, and the false result tells the caller
    // so.
    if (instance && instance != this) return false;
    instance = this;
    if (!structureSO) structureSO = _structureSO;
    if (!naturalstructureSO) naturalstructureSO = _NaturalstructureSO;
    initStructuresData();
    return true;
}

GoogleSheetDatabase::~GoogleSheetDatabase() {
    if (instance == this) instance = nullptr;
}

std::string GoogleSheetDatabase::keyOf(Constants::STRUCTURE_NAMES name, int32_t level) {
    // The map is keyed by name and level together, so HOUSE at level 1 is stored as "HOUSE_1".
    return Constants::getName(name) + "_" + std::to_string(level);
}

StructureSO::ArtificialStructureStruct GoogleSheetDatabase::getStructure(Constants::STRUCTURE_NAMES name,
                                                                         int32_t level) const {
    const std::string key = keyOf(name, level);
    auto it = structuresDataBase.find(key);
    if (it != structuresDataBase.end()) return it->second;
    engine::Debug::Log(key + " n'existe pas dans la base ************************** ");
    // The caller gets the HOUSE_1 record with only a log line to show for it; structureExist tells
    // a real level from this fallback.
    auto house = structuresDataBase.find(std::string_view("HOUSE_1"));
    if (house == structuresDataBase.end()) throw std::out_of_range("GoogleSheetDatabase: the structure table has no HOUSE_1");
    return house->second;
}

bool GoogleSheetDatabase::structureExist(Constants::STRUCTURE_NAMES name, int32_t level) const {
    return structuresDataBase.find(keyOf(name, level)) != structuresDataBase.end();
}

const std::vector<StructureSO::ArtificialStructureStruct>& GoogleSheetDatabase::getStructures(
    Constants::STRUCTURE_TYPES type) const {
    auto it = structuresDataBaseByTypes.find(type);
    if (it == structuresDataBaseByTypes.end())
        throw std::out_of_range("GoogleSheetDatabase: no structure of category " + Constants::getName(type));
    return it->second;
}

NaturalStructureSO::NaturalStructureStruct GoogleSheetDatabase::getNaturalStructure(Constants::STRUCTURE_NAMES name) const {
    auto it = naturalstructuresDataBase.find(name);
    if (it != naturalstructuresDataBase.end()) return it->second;
    engine::Debug::LogError(Constants::getName(name) + " n'existe pas dans la base");
    throw std::out_of_range("GoogleSheetDatabase: no natural structure " + Constants::getName(name));
}

void GoogleSheetDatabase::initStructuresData() {
    // Clearing ends the life of the vectors that getStructures returns by reference, so callers
    // must not keep one across a rebuild.
    structuresDataBase.clear();
    structuresDataBaseByTypes.clear();
    if (structureSO) {
        int32_t rowNumber = 0;
        for (const auto& s : structureSO->listOfStuctures) {
            ++rowNumber;
            const std::string key = keyOf(s.structureName, s.level);
            // emplace refuses an existing key, which reveals duplicates. The throw leaves the maps
            // partly filled, with the natural ones not yet rebuilt.
            if (!structuresDataBase.emplace(key, s).second)
                throw ContentError(structureSO->tableName(), rowNumber, "Name", "the level " + key + " appears twice");
            // Each category keeps its structures in table order.
            structuresDataBaseByTypes[s.type].push_back(s);
        }
    }
    naturalstructuresDataBase.clear();
    if (naturalstructureSO) {
        int32_t rowNumber = 0;
        for (const auto& n : naturalstructureSO->listOfStuctures) {
            ++rowNumber;
            // Natural structures have no level, so the name alone must be unique.
            if (!naturalstructuresDataBase.emplace(n.structureName, n).second)
                throw ContentError(naturalstructureSO->tableName(), rowNumber, "Name",
                                   "the natural structure " + Constants::getName(n.structureName) + " appears twice");
        }
    }
}
