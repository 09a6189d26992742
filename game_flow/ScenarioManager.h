#pragma once

#include "foundation/Constants.h"
#include "world/DelegatesAndEvents.h"

class Civ;
class Resource;
class Structure;
class Planet;

// Watches the running game for its scenario's victory conditions and hands a met one to the game controller; also
// carries the new-game choices from the title into the game. Persistent: the first instance wins.
class ScenarioManager {
public:
    static inline ScenarioManager* Instance = nullptr;
    bool comeFromGame = false;
    bool mustDestroyFirstShip = false;
    bool needASecondCypType = false;
    Constants::CIV_TYPES secondCivType = Constants::CIV_TYPES::NONE;
    Constants::CIV_TYPES firstCivType = Constants::CIV_TYPES::NONE;

    ScenarioManager();
    ~ScenarioManager();
    ScenarioManager(const ScenarioManager&) = delete;
    ScenarioManager& operator=(const ScenarioManager&) = delete;

    // Subscribes the hub handlers (new inhabitant, structure built, resource changed).
    void Start();

    void checkDestructor();
    void checkDomination();
    void checkColonization();
    void NewCivCreated(Civ* civ);
    void OnResourceUpdated(Resource* resource);
    void checkScoreVictory();
    void OnStructureCreated(Structure* structure);
    void CheckAlly();
    void checkPinatosaurusKilled();
    void checkNbResearch();
    void CheckTags();
    void Victory(Constants::VICTORY_OPTION option);
    bool CheckAllStructuresAreBuilt(Planet* planet);

private:
    Subscription civSubscription_;
    Subscription structureSubscription_;
    Subscription resourceSubscription_;
};
