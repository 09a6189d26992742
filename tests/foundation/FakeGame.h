/*
 * Supplies the global links that the code under test reads. A FakeGame puts itself in
 * RunningGame::current when built, and ResourceTableLink does the same with a table in
 * ContentLinks::resourceTable. Their destructors set the pointer to null and not back to its
 * former value, so two objects of the same kind must not overlap.
 */
#pragma once

#include "foundation/RunningGame.h"
#include "foundation/content/ContentLinks.h"
#include "foundation/content/ResourceSO.h"

#include <cstddef>
#include <map>

// A running game with a plain stock, installed for the life of the object.
class FakeGame : public RunningGame {
public:
    ResourceList stock;
    std::map<Constants::RESEARCH_TYPES, float> researchParams;
    int updateProdLevelCalls = 0;

    FakeGame() {
        // Each record's position equals the number of its type, and of() relies on that, so the
        // stock must not be reordered.
        for (int32_t i = 0; i < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++i)
            stock.push_back(Resource::make(static_cast<Constants::RESOURCE_TYPES>(i), 0));
        RunningGame::current = this;
    }
    ~FakeGame() override { RunningGame::current = nullptr; }

    Resource& of(Constants::RESOURCE_TYPES type) { return *stock[static_cast<size_t>(type)]; }

    bool buyWithPrimaryResources(const ResourceList& price) override {
        // The whole price is checked before anything is taken, so a refused purchase leaves the
        // stock unchanged.
        if (!Resource::HaveEnoughResources(stock, price)) return false;
        for (const auto& r : price) of(r->primaryType).AddQuantity(-r->quantity);
        return true;
    }
    void UpdateProdLevelForCiv() override { ++updateProdLevelCalls; }
    float getResearchParam(Constants::RESEARCH_TYPES type) override {
        auto it = researchParams.find(type);
        return it == researchParams.end() ? 0.0f : it->second;
    }
};

// Installs a resource table for the life of the object.
class ResourceTableLink {
public:
    // Only the address is kept, so the table must outlive the link.
    explicit ResourceTableLink(const ResourceSO& table) { ContentLinks::resourceTable = &table; }
    ~ResourceTableLink() { ContentLinks::resourceTable = nullptr; }
};
