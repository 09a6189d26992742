/*
 * Turns the rows of the structure sheet into typed records and answers lookups on them. The
 * reading pass goes through the rows in the order they are handed over and carries a running price
 * from one to the next, so the rows of one structure must be adjacent, lowest level first, for the
 * full prices to add up. Scores are computed in the same pass from the linked resource table,
 * which therefore has to be read before this one. The lookups scan the list from the front and
 * return copies.
 */
#include "foundation/content/StructureSO.h"

#include "foundation/content/ContentLinks.h"
#include "foundation/content/ResourceSO.h"

#include "engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

int32_t StructureSO::secondsToTicks(float seconds) {
    const float ticks = seconds * 10.0f;
    // Outside 32 bits the conversion would be undefined; such a cell is a content error.
    if (!std::isfinite(ticks) || ticks >= 2147483648.0f || ticks <= -2147483649.0f)
        throw ContentError("production time out of range");
    // The cast drops the fraction: 0.25 s gives 2.5 and is stored as 2 ticks, and 0.05 s becomes
    // 0.
    return static_cast<int32_t>(ticks);
}

Constants::RESOURCE_STATES StructureSO::getResourceState(std::string_view column, const Row& row) const {
    const std::string* cell = findCell(column, row);
    if (!cell) return Constants::RESOURCE_STATES::NONE;
    if (*cell == "SOLID") return Constants::RESOURCE_STATES::SOLID;
    if (*cell == "LIQUID") return Constants::RESOURCE_STATES::LIQUID;
    if (*cell == "ALL") return Constants::RESOURCE_STATES::ALL;
    return Constants::RESOURCE_STATES::NONE;
}

void StructureSO::AddResourceToTarget(const Resource& resource, ResourceList& target) {
    for (auto& entry : target) {
        if (entry && entry->primaryType == resource.primaryType) {
            entry->AddQuantity(resource.quantity);
            return;
        }
    }
    // The new record keeps the target independent of the caller's resource. The reader feeds one
    // price to two lists, and with a shared record the additions of later rows would change the
    // prices of rows already stored.
    target.push_back(Resource::make(resource.primaryType, resource.quantity));
}

int32_t StructureSO::getScoreValue(const ResourceList& price) {
    const ResourceSO* resources = ContentLinks::resourceTable;
    // Wiring, not content: the content holder reads the resource table first.
    if (!resources) throw std::logic_error("the resource table must be read before structure scores are computed");
    // Summed in 64 bits, since a single value times quantity can already exceed 32 bits; the total
    // is clamped at the end instead of wrapping.
    int64_t score = 0;
    for (const auto& entry : price) {
        if (!entry) continue;
        int32_t value = 0;
        try {
            // The lookup comes before the quantity is used, so even an entry with quantity 0 needs
            // a row in the resource table.
            value = resources->getResourcesScoreValue(entry->primaryType);
        } catch (const std::out_of_range&) {
            const std::string type = Constants::getName(entry->primaryType);
            throw ContentError({}, 0, type, "the resource table has no row for " + type);
        }
        // Dividing each term before adding loses each remainder: two entries of value 7 and
        // quantity 5 give 3 + 3 = 6, not 7.
        score += int64_t{value} * entry->quantity / 10;
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void StructureSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfStuctures.clear();
    ResourceList runningTotal;
    // The starting name has no effect on the result: the running total is still empty, so a first
    // row of that same name begins from nothing too.
    Constants::STRUCTURE_NAMES previousName = Constants::STRUCTURE_NAMES::ART_CENTER;

    forEachRow(rows, [&](const Row& row) {
        ArtificialStructureStruct s;
        if (const std::string* name = findCell("Name", row)) s.structureName = Constants::getStructureName(*name);
        s.level = getIntValue("Level", row);
        s.unlock = getIntValue("Unlock", row);
        if (const std::string* group = findCell("MenuGroup", row)) s.type = Constants::getStructureType(*group);
        s.digResourcesType = getResourceState("digType", row);
        s.quantityProduct = getIntValue("QtyProd", row);
        s.humanCapacity = getIntValue("CivCap", row);
        s.energieProduct = getIntValue("EnergieProd", row);
        s.pollution = getIntValue("Pollution", row);
        s.prodTime = secondsToTicks(getFloatValue("ProdTime", row));
        s.attack = getIntValue("Attack", row);
        s.regen = getIntValue("Rengen", row);
        s.ascentionBonus = getFloatValue("AscBonus", row);
        s.shield = getIntValue("Shield", row);
        s.workerMax = getIntValue("Worker", row);
        s.energieNeeded = getIntValue("Energie", row);
        s.atmosphereMandatory = getBoolValue("AtmoMandatory", row);
        s.safeOnVolcano = getBoolValue("SafeOnVolcano", row);
        s.destructionPrice = getIntValue("DestructionPrice", row);

        // Only a change from the row just before resets the total. If a structure's rows are split
        // by another name, the second group starts again from zero.
        if (s.structureName != previousName) {
            runningTotal.clear();
            previousName = s.structureName;
        }
        // Copied record by record, because the running total's own records keep growing with the
        // following rows.
        for (const auto& entry : runningTotal) s.listOfResourcesPrices.push_back(Resource::make(entry->primaryType, entry->quantity));

        for (const auto& [typeName, type] : Constants::members<Constants::RESOURCE_TYPES>()) {
            if (type == Constants::RESOURCE_TYPES::NONE) continue;
            const std::string* cell = row.find(typeName);
            if (!cell) continue;
            int32_t quantity = 0;
            try {
                quantity = parseInt(*cell);
            } catch (const ContentError&) {
                engine::Debug::LogError(Constants::getName(s.structureName) + " " + std::to_string(s.level) +
                                        " Pas au bon format ? " + std::string(typeName) + " ");
                // A cell that cannot be parsed costs only that resource: the row is kept, and
                // neither its prices nor the running total include the entry.
                continue;
            }
            const ResourcePtr price = Resource::make(type, quantity);
            // With 10 of a resource at level 1 and 5 at level 2, the second row starts from the
            // copied 10 and ends with a full price of 15, an upgrade price of 5 and a running
            // total of 15.
            AddResourceToTarget(*price, s.listOfResourcesPrices);
            AddResourceToTarget(*price, runningTotal);
            s.listOfResourcesUpgradePrices.push_back(price);
        }

        if (const std::string* forbidden = findCell("SlotForbidden", row))
            s.listOfforbiddenGroundType = getGroundTypesList(*forbidden, '-');
        // Uses the full price, not the upgrade price, so it must come after the price loop. Ships
        // score 0 without the resource table being consulted.
        s.scoreValue = s.structureName == Constants::STRUCTURE_NAMES::SHIP ? 0 : getScoreValue(s.listOfResourcesPrices);
        listOfStuctures.push_back(std::move(s));
    });
}

StructureSO::ArtificialStructureStruct StructureSO::getArtificialStructureStruct(Constants::STRUCTURE_NAMES name) const {
    for (const auto& s : listOfStuctures)
        if (s.structureName == name) return s;
    // Calling front() on an empty list is undefined, so this check must stay ahead of the
    // fallback.
    if (listOfStuctures.empty()) throw std::out_of_range("StructureSO: the table has no rows");
    return listOfStuctures.front();
}

std::vector<StructureSO::ArtificialStructureStruct> StructureSO::getListOfStructureUnlockedForLevel(int32_t level) const {
    std::vector<ArtificialStructureStruct> rows;
    for (const auto& s : listOfStuctures)
        if (s.unlock == level) rows.push_back(s);
    return rows;
}
