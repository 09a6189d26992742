#pragma once

#include "foundation/content/NaturalStructureSO.h"
#include "foundation/content/StructureSO.h"

#include "engine/Coroutine.h"

#include <functional>
#include <map>
#include <string>

class SheetDataConnector;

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

    // The online text refresh (GoogleSheetDatabaseRefresh.cpp): one connector per worksheet; only the text
    // connector is ever connected at run time.
    SheetDataConnector* artificialStructureDataConnector = nullptr;
    SheetDataConnector* constantDataConnector = nullptr;
    SheetDataConnector* naturalStructuresDataConnector = nullptr;
    SheetDataConnector* TextDataBaseConnector = nullptr;
    SheetDataConnector* RecipeConnector = nullptr;
    SheetDataConnector* ResearchConnector = nullptr;
    SheetDataConnector* AnimalsConnector = nullptr;
    SheetDataConnector* PlanetMatriceConnector = nullptr;
    SheetDataConnector* TaskAdminConnector = nullptr;
    SheetDataConnector* ResourceConnector = nullptr;
    SheetDataConnector* LootConnector = nullptr;
    SheetDataConnector* ScenarioConnector = nullptr;
    SheetDataConnector* TagsConnector = nullptr;
    // Runs the reachability probe (on the text connector's object); when online, connects the text connector.
    void Init();
    // Connects the text connector at once.
    void Connect();
    // The probe: one GET of the "reachabilityProbeUrl" setting (empty: offline, nothing fetched); the callback
    // gets whether it ended without an error.
    engine::Coroutine checkInternetConnection(std::function<void(bool)> callback);
};

// Unused by any rule; kept as the shipped code has it.
class StructuresDataBase {};
