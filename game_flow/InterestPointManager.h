#pragma once

class MiniPlanetService;

// Keeps the drifting points of the map alive: one new asteroid a day, a drift step every second, culling every
// ten seconds and debris when a planet explodes. Persistent: the first instance wins.
class InterestPointManager {
public:
    static inline InterestPointManager* Instance = nullptr;

    InterestPointManager();
    ~InterestPointManager();
    InterestPointManager(const InterestPointManager&) = delete;
    InterestPointManager& operator=(const InterestPointManager&) = delete;

    void CreateNewInterestingPoint();
    void createInterestPointAfterPlanetExplode(MiniPlanetService* pMiniPlanet);
    void UpdateInterestPointPosition();
    void checkInterestPoindBoundaries();
    void Init() {}
};
