#pragma once

#include "foundation/content/ContentTable.h"

// Score value (also the exchange value) and physical state of every primary resource type.
class ResourceSO : public ContentTable {
public:
    struct ResourceStruct {
        Constants::RESOURCE_TYPES resourceType = Constants::RESOURCE_TYPES::WOOD;
        int32_t scoreValue = 0;
        Constants::RESOURCE_STATES resourceState = Constants::RESOURCE_STATES::SOLID;
    };

    // Rows in sheet order; looked up by type value, so the sheet lists the 33 types in order.
    std::vector<ResourceStruct> listOfResourceStruct;
    int32_t maxScoreValue = 0;

    ResourceSO() : ContentTable("ResourceSO") {}

    void DoSomethingWithTheData(const std::vector<Row>& rows);

    // Both throw std::out_of_range for a type without a row at its index.
    int32_t getResourcesScoreValue(Constants::RESOURCE_TYPES type) const;
    Constants::RESOURCE_STATES getResourcesState(Constants::RESOURCE_TYPES type) const;
    // How many units of resource 2's type are worth resource 1; 0 when type 2 is worth nothing.
    int32_t getQuantityEquivalent(const Resource& resource1, const Resource& resource2) const;
    int32_t MaxScoreValue() const { return maxScoreValue; }

private:
    const ResourceStruct& rowOf(Constants::RESOURCE_TYPES type) const;
};
