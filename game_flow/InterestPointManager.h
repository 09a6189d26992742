#pragma once

#include "engine/Component.h"

class MiniPlanetService;

// Keeps the drifting points of the map alive: one new asteroid a day, a drift step every second, culling every
// ten seconds and debris when a planet explodes. Persistent: the first instance wins, a later one destroys its own
// object when it wakes. The two repeating calls start with the component and run on scaled game time.
class InterestPointManager : public engine::Component {
public:
    static inline InterestPointManager* Instance = nullptr;

    InterestPointManager();
    ~InterestPointManager() override;
    InterestPointManager(const InterestPointManager&) = delete;
    InterestPointManager& operator=(const InterestPointManager&) = delete;

    void CreateNewInterestingPoint();
    void createInterestPointAfterPlanetExplode(MiniPlanetService* pMiniPlanet);
    void UpdateInterestPointPosition();
    void checkInterestPoindBoundaries();
    void Init() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
