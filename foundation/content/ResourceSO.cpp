/*
 * Stores a score value and a state per resource type and converts quantities between types by
 * score. Both getters and the conversion go through rowOf, which takes the type's numeric value as
 * a position in the list, so row order is part of the data.
 */
#include "foundation/content/ResourceSO.h"

#include <algorithm>
#include <limits>
#include <string>

void ResourceSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfResourceStruct.clear();
    // Reset with the list, or a reread with lower scores would keep the old maximum.
    maxScoreValue = 0;
    forEachRow(rows, [&](const Row& row) {
        ResourceStruct r;
        r.resourceType = Constants::getResourceType(getCell("Name", row));
        r.scoreValue = getIntValue("ScoreValue", row);
        r.resourceState = Constants::getResourceState(getCell("State", row));
        maxScoreValue = std::max(maxScoreValue, r.scoreValue);
        listOfResourceStruct.push_back(r);
    });
}

const ResourceSO::ResourceStruct& ResourceSO::rowOf(Constants::RESOURCE_TYPES type) const {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || static_cast<size_t>(index) >= listOfResourceStruct.size())
        throw std::out_of_range("ResourceSO: no row for resource type " + Constants::getName(type));
    return listOfResourceStruct[static_cast<size_t>(index)];
}

int32_t ResourceSO::getResourcesScoreValue(Constants::RESOURCE_TYPES type) const { return rowOf(type).scoreValue; }

Constants::RESOURCE_STATES ResourceSO::getResourcesState(Constants::RESOURCE_TYPES type) const {
    return rowOf(type).resourceState;
}

int32_t ResourceSO::getQuantityEquivalent(const Resource& resource1, const Resource& resource2) const {
    const int64_t s1 = getResourcesScoreValue(resource1.primaryType);
    const int64_t s2 = getResourcesScoreValue(resource2.primaryType);
    if (s2 == 0) return 0;
    // Multiplying in 64 bits before dividing keeps precision: 7 units of score 10 against score 4
    // give 70 / 4, so 17. The clamp then turns a negative result into 0.
    const int64_t value = s1 * resource1.quantity / s2;
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}
