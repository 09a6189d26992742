#pragma once

#include "foundation/content/NaturalStructureSO.h"
#include "foundation/content/StructureSO.h"

#include <map>
#include <string>

// The structure lookups the whole game uses: level rows by name and level, rows by category, natural rows.
class GoogleSheetDatabase {
public:
    // The first registered instance; the content holder registers it.
    static inline GoogleSheetDatabase* instance = nullptr;
    // The two tables, shared by every instance.
    static inline StructureSO* structureSO = nullptr;
    static inline NaturalStructureSO* naturalstructureSO = nullptr;

    // This instance's own table references, taken into the shared ones when those are still unset.
    StructureSO* _structureSO = nullptr;
    NaturalStructureSO* _NaturalstructureSO = nullptr;

    // Key: member name + "_" + level, for example "HOUSE_1".
    std::map<std::string, StructureSO::ArtificialStructureStruct, std::less<>> structuresDataBase;
    std::map<Constants::STRUCTURE_TYPES, std::vector<StructureSO::ArtificialStructureStruct>> structuresDataBaseByTypes;
    std::map<Constants::STRUCTURE_NAMES, NaturalStructureSO::NaturalStructureStruct> naturalstructuresDataBase;

    static std::string keyOf(Constants::STRUCTURE_NAMES name, int32_t level);

    // The row of name_level; when absent, logs the key and falls back to "HOUSE_1" (which the table must hold;
    // std::out_of_range otherwise).
    StructureSO::ArtificialStructureStruct getStructure(Constants::STRUCTURE_NAMES name, int32_t level) const;
    bool structureExist(Constants::STRUCTURE_NAMES name, int32_t level) const;
    // The map's own list of a category; std::out_of_range for a category without rows.
    const std::vector<StructureSO::ArtificialStructureStruct>& getStructures(Constants::STRUCTURE_TYPES type) const;
    // Copy of a natural row; logs and throws std::out_of_range for a name without a row.
    NaturalStructureSO::NaturalStructureStruct getNaturalStructure(Constants::STRUCTURE_NAMES name) const;

    // On creation: the first instance registers itself (a later one returns false and should be destroyed),
    // the shared table references are taken from this instance when unset, and the maps are built.
    bool Awake();
    // Forgets the registered instance if it is this one.
    ~GoogleSheetDatabase();

    // Rebuilds the three maps from the two tables. A key or natural name met twice stops the build there
    // (ContentError); the maps then hold what came before it.
    void initStructuresData();
};

// Unused by any rule; kept as the shipped code has it.
class StructuresDataBase {};
