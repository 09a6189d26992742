#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "world/ControlStates.h"
#include "world/EventFeed.h"
#include "world/WorldTypes.h"

class Planet;
class Structure;
class Faction;
class Civ;
class Task;
class SlotViewService;

// What the world model calls in the game flow: the game controller, the managers of the game scene and the
// persistent ones. The game flow registers one implementation (Set) that forwards to whichever manager exists;
// until then Get() answers with a do-nothing object whose every "exists" test is false. Each operation carries the
// name of the manager operation it reaches.
class FlowServices {
public:
    virtual ~FlowServices() = default;

    static FlowServices& Get();
    // Registers the game flow's implementation; null goes back to the do-nothing object.
    static void Set(FlowServices* services);

    // GameManager.
    virtual bool hasGameManager() const { return false; }
    virtual uint32_t getGameTime() const;
    virtual void AddStructureForProduction(Structure*) {}
    virtual void RemoveStructureForProduction(Structure*) {}
    virtual void updateStructureView(Structure*) {}
    virtual void Save() {}
    virtual void ZoomAtSolarSystem() {}
    virtual void RemovePlanet(Planet*) {}
    virtual bool AStarshipHasThisDestination(Planet*) const { return false; }
    virtual void PlanetAbandonByFaction(Faction*, Planet*) {}
    virtual void ForgetStructure(Structure*) {}

    // ControleManager.
    virtual bool hasControleManager() const { return false; }
    virtual ControlStates::CONTROL_STATE controlState() const { return ControlStates::CONTROL_STATE::NORMAL; }
    virtual SlotViewService* selectedSlotView() const { return nullptr; }

    // EventManager.
    virtual bool hasEventManager() const { return false; }
    virtual void AddEvent(EventFeed::EVENT_TYPE, Planet*, Resource*, Constants::CIV_TYPES, bool /*isAnAlert*/,
                          const std::vector<std::string>& /*parameters*/) {}
    // The short form: no resource and one empty parameter.
    void AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Constants::CIV_TYPES civType, bool isAnAlert) {
        AddEvent(kind, planet, nullptr, civType, isAnAlert, {std::string()});
    }

    // ScenarioManager.
    virtual bool hasScenarioManager() const { return false; }
    virtual void checkDestructor() {}
    virtual void checkDomination() {}
    virtual void checkColonization() {}
    virtual void checkNbResearch() {}
    virtual void checkPinatosaurusKilled() {}
    virtual void CheckAlly() {}
    virtual void CheckTags() {}

    // ScoreManager.
    virtual bool hasScoreManager() const { return false; }
    virtual void UpdateScore(int32_t, Planet*) {}
    virtual void CivRemoved(Civ*) {}

    // TaskManager.
    virtual bool hasTaskManager() const { return false; }
    virtual bool hasATaskToDisplayed() const { return false; }
    virtual bool hasATaskForThisFaction(Faction*) const { return false; }
    virtual void generateCommerceTaskFromFaction(Faction*) {}
    virtual void removeAllTaskForThisFaction(Faction*) {}
    virtual void UpdateQuest() {}
    virtual void AbordTask(Task*) {}
    virtual void ReclaimTask(Task*) {}
    // A random resource type that is not abstract, not the forbidden one and worth at most the score cap; none
    // while no task manager exists.
    virtual ResourcePtr getRandomResource(int32_t /*quantity*/, Constants::RESOURCE_TYPES /*forbidden*/,
                                          int32_t /*scoreValueMax*/) {
        return nullptr;
    }

    // AchievementManager.
    virtual void checkAndReplaceAchievement(Constants::ACHIEVEMENTS, int32_t /*value*/) {}

    // AnalyticsManager: hooks that record nothing.
    virtual void DiscoverTechno(Constants::RESEARCH_TYPES, int32_t /*day*/) {}
    virtual void MakeFactionSurrender(Constants::CIV_TYPES, int32_t /*day*/) {}
    virtual void PlayerReachedAscensionLevel(Constants::CIV_TYPES, int32_t /*level*/, int32_t /*day*/) {}

    // InterestPointManager.
    virtual void InterestPointManagerInit() {}
};
