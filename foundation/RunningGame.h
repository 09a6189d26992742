#pragma once

#include "foundation/Constants.h"
#include "foundation/Resource.h"

// What the records and content tables ask of the running game. The world's game state implements it and sets
// `current`; null when no game runs, so the foundation builds and tests without the world.
class RunningGame {
public:
    virtual ~RunningGame() = default;

    // Pays a price from the player's stock, all or nothing (the stock's buyWithPrimaryResources).
    virtual bool buyWithPrimaryResources(const ResourceList& price) = 0;
    // Every structure of every colonised planet recomputes its inhabitants' production modifier.
    virtual void UpdateProdLevelForCiv() = 0;
    // The parameter of an acquired research; 0 before it is acquired.
    virtual float getResearchParam(Constants::RESEARCH_TYPES type) = 0;

    static inline RunningGame* current = nullptr;
};
