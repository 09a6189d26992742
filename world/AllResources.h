#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Resource.h"

// A stock: one live Resource per primary type, a discovered flag per type and the food samples of the current and
// the previous day. The player's stock belongs to GameInfo; the space station has its own. The records inside are
// the stock itself: getResource hands out the live record, and the resource-changed event carries it.
class AllResources {
public:
    ResourceList primaryResources;
    std::vector<bool> resourcesDiscovered;
    std::vector<int32_t> foodCurrentTurnPerSeconds;
    std::vector<int32_t> foodLastTurnPerSeconds;

    AllResources();

    int32_t getResourceQuantity(Constants::RESOURCE_TYPES type) const;
    int32_t getResourceQuantity(int32_t index) const;
    // The live record of a type; null for NONE or a type outside the table.
    Resource* getResource(Constants::RESOURCE_TYPES type) const;
    int32_t NbFood() const { return getResourceQuantity(Constants::RESOURCE_TYPES::FOOD); }

    // The core change: clamps, discovers (75 ASCENSION on a first gain), marks the type in the profile and raises
    // the resource-changed event. An index outside the table changes nothing. The score flag has no effect.
    void addPrimaryResource(int32_t index, int32_t amount);
    void addPrimaryResource(int32_t index, int32_t amount, bool scoreFlag);
    void addResource(const Resource* resource) {
        if (resource) addPrimaryResource(static_cast<int32_t>(resource->PrimaryType()), resource->Quantity());
    }
    void addResource(const Resource* resource, bool scoreFlag);
    void addResources(const ResourceList& resources);
    void addResources(const ResourceList& resources, bool scoreFlag);

    bool HaveEnoughResourcesFor(const ResourceList& resources) const;
    bool HaveEnoughResourcesFor(const Resource* resource) const;
    // All or nothing: pays every element, each with its own event, or nothing when one cannot be paid.
    bool buyWithPrimaryResources(const ResourceList& resources);
    bool buyWithPrimaryResource(const Resource* resource);
    // Takes what there is up to the wanted amount, without an event; null for a missing argument.
    ResourcePtr getAndSpendResource(const Resource* wanted);

    std::vector<bool>& ResourcesDiscovered() { return resourcesDiscovered; }
    void setResourcesDiscovered(std::vector<bool> discovered) { resourcesDiscovered = std::move(discovered); }
    ResourceList& PrimaryResources() { return primaryResources; }
    void setPrimaryResources(ResourceList resources) { primaryResources = std::move(resources); }

    // Nothing in the game calls these two.
    ResourceList getListOfResourceAvailable() const;
    int32_t getScoreValue(Constants::RESOURCE_TYPES type, int32_t quantity) const;

private:
    bool validIndex(int32_t index) const {
        return index >= 0 && index < static_cast<int32_t>(primaryResources.size()) && primaryResources[index];
    }
};
