#pragma once

#include "engine/Vector2.h"
#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "foundation/content/PlanetMatriceSO.h"

class MiniPlanetService;
class Slot;

// A drifting object of the system map: an asteroid, or debris of a destroyed planet or slot, that the player
// reclaims once. The solar system owns its points (shared with their map views).
class InterestPoint {
public:
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    bool wasActivated = false;
    bool wasReclaimed = false;
    bool isDead = false;
    Constants::ASTEROID_TYPES asteroidType = Constants::ASTEROID_TYPES::ICE;
    engine::Vector2 moveVector;
    // Slot debris shares this record with the slot's store until the point is reclaimed or saved.
    ResourcePtr resourceFromPlanet;

    InterestPoint() = default;

    void Init();
    void Init(MiniPlanetService* pMiniPlanet, const PlanetMatriceSO::PlanetMatriceStruct& pPlanetStruct, float speed);
    void InitAsteroidFromDestroyedSlot(MiniPlanetService* pMiniPlanet,
                                       const PlanetMatriceSO::PlanetMatriceStruct& pPlanetStruct,
                                       Slot* pDestroyedSlot, float speed);
    void Destroy();
};
