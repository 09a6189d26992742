#pragma once

#include "foundation/content/ContentTable.h"
#include "foundation/content/VersionedRows.h"

// The artificial structures, one row per structure name and level.
class StructureSO : public ContentTable {
public:
    struct ArtificialStructureStruct {
        Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::HOUSE;
        int32_t level = 0;
        int32_t unlock = 0;
        Constants::STRUCTURE_TYPES type = Constants::STRUCTURE_TYPES::HABITATION;
        Constants::RESOURCE_STATES digResourcesType = Constants::RESOURCE_STATES::NONE;
        int32_t quantityProduct = 0;
        int32_t humanCapacity = 0;
        int32_t energieProduct = 0;
        int32_t pollution = 0;
        // Ticks of 0.1 s.
        int32_t prodTime = 0;
        int32_t attack = 0;
        int32_t regen = 0;
        float ascentionBonus = 0.0f;
        int32_t shield = 0;
        int32_t workerMax = 0;
        int32_t energieNeeded = 0;
        // Empty: no forbidden ground.
        std::vector<Constants::GROUND_TYPE> listOfforbiddenGroundType;
        // Price of building straight at this level: this row and the rows of the same name just before it.
        ResourceList listOfResourcesPrices;
        // Price of this row alone: the upgrade from the previous level.
        ResourceList listOfResourcesUpgradePrices;
        int32_t scoreValue = 0;
        bool atmosphereMandatory = false;
        bool safeOnVolcano = false;
        int32_t destructionPrice = 0;
    };

    // Sheet order. Its version moves with every change, the reader's included.
    VersionedRows<ArtificialStructureStruct> listOfStuctures;

    StructureSO() : ContentTable("StructureSO") {}

    void DoSomethingWithTheData(const std::vector<Row>& rows);

    // First row of that name; row 0 when none. Throws std::out_of_range on an empty table.
    ArtificialStructureStruct getArtificialStructureStruct(Constants::STRUCTURE_NAMES name) const;
    // Rows whose `unlock` equals the ascension level, in table order.
    std::vector<ArtificialStructureStruct> getListOfStructureUnlockedForLevel(int32_t level) const;
    // Sum over the entries of score value x quantity / 10, each term truncated, from the linked resource table
    // (std::logic_error when none is linked).
    static int32_t getScoreValue(const ResourceList& price);
    // Adds the quantity to the target's entry of that type, or appends a new record; never the resource itself.
    static void AddResourceToTarget(const Resource& resource, ResourceList& target);
    // "digType": exactly SOLID, LIQUID or ALL; anything else and an absent column give NONE.
    Constants::RESOURCE_STATES getResourceState(std::string_view column, const Row& row) const;

    // Seconds of a cell as whole ticks: x 10 in single precision, truncated.
    static int32_t secondsToTicks(float seconds);
};
