/*
 * Forwards calls made through FlowServices to whichever game flow managers exist at that moment.
 * The manager's Instance is looked up at the time of the call, so a manager may appear or go away
 * between calls. Without one, commands do nothing and queries answer false, null or a neutral
 * default. Achievements differ, because their manager is made on first use. Installing the bridge
 * also gives the profile two functions that read the content tables.
 */
#include "game_flow/FlowBridge.h"

#include <algorithm>

#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "game_flow/TaskManager.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "foundation/content/StructureSO.h"
#include "world/GameInfo.h"
#include "world/PlayerInfo.h"

namespace {

// The names of the structure table's rows but NATURE, first appearance first. Asked at every natural harvest:
// the list is made again only when the table's version moves (a reload, a row changed), so a steady game neither
// rebuilds nor allocates it.
const std::vector<Constants::STRUCTURE_NAMES>& artificialStructureNames() {
    // Versions start at 1, so 0 matches no table and the first call with content builds the list.
    static uint64_t madeFrom = 0;
    static std::vector<Constants::STRUCTURE_NAMES> names;
    // A separate empty list, so that a call without content returns a reference that stays valid
    // and leaves the cached names alone.
    static const std::vector<Constants::STRUCTURE_NAMES> none;
    ContentTableManager* content = ContentTableManager::Instance;
    if (!content || !content->structureSo) return none;
    // The const reference matters: looping through a non-const one would call the begin() that
    // takes a new version, and the cache would be out of date again at the next call.
    const VersionedRows<StructureSO::ArtificialStructureStruct>& rows = content->structureSo->listOfStuctures;
    // Versions are unique across tables, so replacing the whole table is noticed as well as a
    // change to its rows.
    if (rows.version() == madeFrom) return names;
    madeFrom = rows.version();
    names.clear();
    // A structure with rows for levels 1, 2 and 3 adds its name once, at the place of its first
    // row that is not NATURE.
    for (const auto& row : rows)
        if (row.type != Constants::STRUCTURE_TYPES::NATURE &&
            std::find(names.begin(), names.end(), row.structureName) == names.end())
            names.push_back(row.structureName);
    // The caller gets the cached list itself; its contents are replaced by a later call once the
    // table has changed, so iterators into it should not be kept.
    return names;
}

} // namespace

// The bridge is a static local because FlowServices is given its address, which must remain valid
// after this function returns. Calling this again registers the same object, and the two profile
// hooks are set only while empty, so one installed earlier is kept.
void FlowBridge::Install() {
    static FlowBridge bridge;
    FlowServices::Set(&bridge);
    // What the profile reads of the content: which scenarios are modes, and the artificial structures by name
    // (the completed-scenario counts and the ALL_STRUCTURES achievement).
    if (!PlayerInfo::scenarioIsMode)
        PlayerInfo::scenarioIsMode = [](Constants::SCENARIO_NAME name) {
            // Looked up when the question is asked, not captured at installation, so the bridge
            // can be installed before the content exists. Until then no scenario counts as a mode.
            ContentTableManager* content = ContentTableManager::Instance;
            if (!content || !content->scenarioSo) return false;
            // The first row with the name decides; null entries are passed over.
            for (const ScenarioPtr& s : content->scenarioSo->listOfScenarioStruct)
                if (s && s->name == name) return s->modeType;
            return false;
        };
    if (!PlayerInfo::artificialStructureRows) PlayerInfo::artificialStructureRows = &artificialStructureNames;
}

bool FlowBridge::hasGameManager() const { return GameManager::Instance != nullptr; }
uint32_t FlowBridge::getGameTime() const {
    // The fallback names the base class on purpose: an unqualified call would come back to this
    // function and recurse without end.
    return GameManager::Instance ? GameManager::Instance->getGameTime() : FlowServices::getGameTime();
}
void FlowBridge::AddStructureForProduction(Structure* s) {
    if (GameManager::Instance) GameManager::Instance->AddStructureForProduction(s);
}
void FlowBridge::RemoveStructureForProduction(Structure* s) {
    if (GameManager::Instance) GameManager::Instance->RemoveStructureForProduction(s);
}
void FlowBridge::updateStructureView(Structure* s) {
    if (GameManager::Instance) GameManager::Instance->updateStructureView(s);
}
void FlowBridge::Save() {
    if (GameManager::Instance) GameManager::Instance->Save();
}
void FlowBridge::ZoomAtSolarSystem() {
    if (GameManager::Instance) GameManager::Instance->ZoomAtSolarSystem();
}
void FlowBridge::RemovePlanet(Planet* p) {
    if (GameManager::Instance) GameManager::Instance->RemovePlanet(p);
}
bool FlowBridge::AStarshipHasThisDestination(Planet* p) const {
    // Without a manager the answer is false, the same as when no starship is heading there;
    // hasGameManager tells the two apart.
    return GameManager::Instance && GameManager::Instance->AStarshipHasThisDestination(p);
}
void FlowBridge::PlanetAbandonByFaction(Faction* f, Planet* p) {
    if (GameManager::Instance) GameManager::Instance->PlanetAbandonByFaction(f, p);
}
void FlowBridge::ForgetStructure(Structure* s) {
    if (GameManager::Instance) GameManager::Instance->ForgetStructure(s);
}

bool FlowBridge::hasControleManager() const { return ControleManager::Instance != nullptr; }
// NORMAL is also the state a new controller starts in, so callers that need to know whether one
// exists must ask hasControleManager.
ControlStates::CONTROL_STATE FlowBridge::controlState() const {
    return ControleManager::Instance ? ControleManager::Instance->controlState : ControlStates::CONTROL_STATE::NORMAL;
}
SlotViewService* FlowBridge::selectedSlotView() const {
    // Null means either that there is no controller or that no slot is selected.
    return ControleManager::Instance ? ControleManager::Instance->selectedSlotView : nullptr;
}

bool FlowBridge::hasEventManager() const { return EventManager::Instance != nullptr; }
// A notice sent while no event manager exists is dropped, not queued for a later one.
void FlowBridge::AddEvent(EventFeed::EVENT_TYPE kind, Planet* planet, Resource* resource, Constants::CIV_TYPES civ,
                          bool alert, const std::vector<std::string>& parameters) {
    if (EventManager::Instance) EventManager::Instance->AddEvent(kind, planet, resource, civ, alert, parameters);
}

bool FlowBridge::hasScenarioManager() const { return ScenarioManager::Instance != nullptr; }
// Defines one forwarder without arguments or result. The same word names the method here and the
// one called on the scenario manager, so a rename must be made in both classes.
#define TERRAMUND_FORWARD_SCENARIO(op) \
    void FlowBridge::op() {            \
        if (ScenarioManager::Instance) ScenarioManager::Instance->op(); \
    }
TERRAMUND_FORWARD_SCENARIO(checkDestructor)
TERRAMUND_FORWARD_SCENARIO(checkDomination)
TERRAMUND_FORWARD_SCENARIO(checkColonization)
TERRAMUND_FORWARD_SCENARIO(checkNbResearch)
TERRAMUND_FORWARD_SCENARIO(checkPinatosaurusKilled)
TERRAMUND_FORWARD_SCENARIO(CheckAlly)
TERRAMUND_FORWARD_SCENARIO(CheckTags)
#undef TERRAMUND_FORWARD_SCENARIO

bool FlowBridge::hasScoreManager() const { return ScoreManager::Instance != nullptr; }
void FlowBridge::UpdateScore(int32_t value, Planet* planet) {
    // Points reported while there is no score manager are not kept here, so they are missing from
    // any score started later.
    if (ScoreManager::Instance) ScoreManager::Instance->UpdateScore(value, planet);
}
void FlowBridge::CivRemoved(Civ* civ) {
    if (ScoreManager::Instance) ScoreManager::Instance->CivRemoved(civ);
}

bool FlowBridge::hasTaskManager() const { return TaskManager::Instance != nullptr; }
bool FlowBridge::hasATaskToDisplayed() const {
    return TaskManager::Instance && TaskManager::Instance->hasATaskToDisplayed();
}
bool FlowBridge::hasATaskForThisFaction(Faction* f) const {
    return TaskManager::Instance && TaskManager::Instance->hasATaskForThisFaction(f);
}
void FlowBridge::generateCommerceTaskFromFaction(Faction* f) {
    if (TaskManager::Instance) TaskManager::Instance->generateCommerceTaskFromFaction(f);
}
void FlowBridge::removeAllTaskForThisFaction(Faction* f) {
    if (TaskManager::Instance) TaskManager::Instance->removeAllTaskForThisFaction(f);
}
void FlowBridge::UpdateQuest() {
    if (TaskManager::Instance) TaskManager::Instance->UpdateQuest();
}
void FlowBridge::AbordTask(Task* t) {
    if (TaskManager::Instance) TaskManager::Instance->AbordTask(t);
}
void FlowBridge::ReclaimTask(Task* t) {
    if (TaskManager::Instance) TaskManager::Instance->ReclaimTask(t);
}
ResourcePtr FlowBridge::getRandomResource(int32_t q, Constants::RESOURCE_TYPES f, int32_t c) {
    // Null when there is no task manager, so the caller must check the result before using it.
    return TaskManager::Instance ? TaskManager::Instance->getRandomResource(q, f, c) : nullptr;
}

void FlowBridge::checkAndReplaceAchievement(Constants::ACHIEVEMENTS a, int32_t v) {
    // Needs no null check, since Instance() makes the manager if necessary. The overload taking
    // the enum ignores an index outside the array and returns early for a value below the record:
    // with 50 recorded, a report of 40 changes nothing.
    AchievementManager::Instance().checkAndReplaceAchievement(a, v);
}
void FlowBridge::DiscoverTechno(Constants::RESEARCH_TYPES t, int32_t d) {
    // The hook called here has an empty body, as have those behind the next two functions, so game
    // logic must not depend on any effect from them.
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->DiscoverTechno(t, d);
}
void FlowBridge::MakeFactionSurrender(Constants::CIV_TYPES c, int32_t d) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->MakeFactionSurrender(c, d);
}
void FlowBridge::PlayerReachedAscensionLevel(Constants::CIV_TYPES c, int32_t l, int32_t d) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->PlayerReachedAscensionLevel(c, l, d);
}
void FlowBridge::InterestPointManagerInit() {
    if (InterestPointManager::Instance) InterestPointManager::Instance->Init();
}
