#pragma once

#include <cstdint>

#include "world/DelegatesAndEvents.h"

class Civ;
class Structure;
class Planet;

// Keeps the game's and each planet's score in step with inhabitants, active structures and tags. A game-scene
// component; the score itself lives in GameInfo and the planets.
class ScoreManager {
public:
    static inline ScoreManager* Instance = nullptr;

    ScoreManager();
    ~ScoreManager();
    ScoreManager(const ScoreManager&) = delete;
    ScoreManager& operator=(const ScoreManager&) = delete;

    void Start();
    void UpdateScore(int32_t pValue, Planet* pPlanet);
    void NewCivCreated(Civ* civ);
    void CivRemoved(Civ* civ);
    void OnStructureChange(Structure* structure);
    void OnStructureDestroyed(Structure* structure);
    void OnStructureCreated(Structure* structure);

private:
    Subscription civSubscription_;
    Subscription builtSubscription_;
    Subscription destroyedSubscription_;
    Subscription activatedSubscription_;
};
