#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/AllResources.h"

// A second stock, apart from the player's, that the export view lists resources from.
class SpaceStation {
public:
    std::unique_ptr<AllResources> allResources;

    SpaceStation();
    static SpaceStation& instance();

    ResourceList getListOfAvailableResources() const;
    ResourcePtr getResource(const Resource* pResource);
    void receiveResource(const Resource* r);
    AllResources& getAllResources() { return *allResources; }
};

// A ring of food samples over one game day. Nothing creates one in this game.
class StatHistoric {
public:
    std::vector<int32_t> foodHistory;
    int32_t timePeriod = 0;
    uint32_t lastIndexUpdate = 0;

    StatHistoric();
    void addFood(int32_t quantity, uint32_t time);
    float getQuantityPerCycle(uint32_t time) const;
};
