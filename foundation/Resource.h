#pragma once

#include "foundation/Constants.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Resource;

// Resources are shared records: the stock hands out its live ones and table rows share their lists.
using ResourcePtr = std::shared_ptr<Resource>;
using ResourceList = std::vector<ResourcePtr>;

// An amount of one primary resource type.
class Resource {
public:
    int32_t quantity = 0;
    Constants::RESOURCE_TYPES primaryType = Constants::RESOURCE_TYPES::WOOD;

    Resource() = default;
    // Stores both unchanged (no clamp).
    Resource(Constants::RESOURCE_TYPES type, int32_t quantity) : quantity(quantity), primaryType(type) {}
    static ResourcePtr make(Constants::RESOURCE_TYPES type, int32_t quantity) {
        return std::make_shared<Resource>(type, quantity);
    }

    void Init(Constants::RESOURCE_TYPES type, int32_t newQuantity) {
        primaryType = type;
        quantity = newQuantity;
    }

    int32_t Quantity() const { return quantity; }
    // Keeps the quantity within 0..RESSOURCE_QUANTITY_MAX.
    void setQuantity(int32_t value);
    void AddQuantity(int32_t amount);
    Constants::RESOURCE_TYPES PrimaryType() const { return primaryType; }
    // Physical state of the type, from the resource table in use; throws std::out_of_range without a row.
    Constants::RESOURCE_STATES State() const;

    // stock[i] holds type i. Each needed entry is tested on its own; entries of one type are not added up.
    static bool HaveEnoughResources(std::span<const ResourcePtr> stock, const ResourceList& needed);
    // Percentage of the needed amounts that the owned stock covers; NaN for an empty list.
    static float getPercentageOfResources(std::span<const ResourcePtr> owned, const ResourceList& needed);
};
