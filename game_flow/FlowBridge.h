/*
 * Lets world code query and drive the game flow through an interface declared on the world's side,
 * so this header needs no manager's header. The overrides are grouped by manager, and all but the
 * last group open with a query telling whether that manager exists. A caller can ask it first when
 * a missing manager has to be told apart from an ordinary answer.
 */
#pragma once

#include "world/FlowServices.h"

// The game flow's answer to the world's calls: forwards each one to the manager that serves it, when that
// manager exists. Installed once by the first manager made.
class FlowBridge : public FlowServices {
public:
    // GameManager's constructor calls this each time a controller is made, including one that
    // replaces a live controller, so repeated calls must stay harmless.
    static void Install();

    bool hasGameManager() const override;
    // Counted in clock ticks, not days; GameManager itself answers 0 while no GameInfo exists, the
    // same value as a clock that has not ticked yet.
    uint32_t getGameTime() const override;
    void AddStructureForProduction(Structure*) override;
    void RemoveStructureForProduction(Structure*) override;
    void updateStructureView(Structure*) override;
    void Save() override;
    void ZoomAtSolarSystem() override;
    void RemovePlanet(Planet*) override;
    bool AStarshipHasThisDestination(Planet*) const override;
    void PlanetAbandonByFaction(Faction*, Planet*) override;
    // Needed when a structure is freed, because the schedule holds plain pointers and would
    // otherwise keep a dangling one.
    void ForgetStructure(Structure*) override;

    bool hasControleManager() const override;
    ControlStates::CONTROL_STATE controlState() const override;
    SlotViewService* selectedSlotView() const override;

    bool hasEventManager() const override;
    void AddEvent(EventFeed::EVENT_TYPE, Planet*, Resource*, Constants::CIV_TYPES, bool,
                  const std::vector<std::string>&) override;

    bool hasScenarioManager() const override;
    void checkDestructor() override;
    void checkDomination() override;
    void checkColonization() override;
    void checkNbResearch() override;
    void checkPinatosaurusKilled() override;
    void CheckAlly() override;
    void CheckTags() override;

    bool hasScoreManager() const override;
    void UpdateScore(int32_t, Planet*) override;
    void CivRemoved(Civ*) override;

    bool hasTaskManager() const override;
    bool hasATaskToDisplayed() const override;
    bool hasATaskForThisFaction(Faction*) const override;
    void generateCommerceTaskFromFaction(Faction*) override;
    void removeAllTaskForThisFaction(Faction*) override;
    void UpdateQuest() override;
    // Tasks are owned by TaskManager through shared pointers, so the plain pointer passed here is
    // never the caller's to delete.
    void AbordTask(Task*) override;
    void ReclaimTask(Task*) override;
    ResourcePtr getRandomResource(int32_t, Constants::RESOURCE_TYPES, int32_t) override;

    void checkAndReplaceAchievement(Constants::ACHIEVEMENTS, int32_t) override;
    void DiscoverTechno(Constants::RESEARCH_TYPES, int32_t) override;
    void MakeFactionSurrender(Constants::CIV_TYPES, int32_t) override;
    void PlayerReachedAscensionLevel(Constants::CIV_TYPES, int32_t, int32_t) override;
    void InterestPointManagerInit() override;
};
