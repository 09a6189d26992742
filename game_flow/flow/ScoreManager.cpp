// Score.
#include "game_flow/ScoreManager.h"

#include "engine/Debug.h"
#include "game_flow/GameManager.h"
#include "game_flow/ScenarioManager.h"
#include "world/Civ.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/Structure.h"
#include "world/ViewServices.h"

namespace {
PlanetViewService* planetView() {
    // The view held by the game controller takes precedence; the global instance is the fallback
    // when there is no controller or it has no view.
    if (GameManager* game = GameManager::Instance; game && game->planetView) return game->planetView;
    return PlanetViewService::Instance;
}

// An inhabitant has no planet of its own: it counts for its slot's planet, or for the planet on screen.
Planet* planetOf(const Civ* civ) {
    if (civ && civ->parentSlot && civ->parentSlot->parentPlanet) return civ->parentSlot->parentPlanet;
    PlanetViewService* view = planetView();
    return view ? view->myPlanet() : nullptr;
}

Planet* planetOf(const Structure* structure) {
    return structure && structure->parentSlot ? structure->parentSlot->parentPlanet : nullptr;
}

// The planet must not be null; both callers test it first.
void refreshStructureTags(Planet* planet) {
    planet->UpdateStructureTag();
    planet->checkTag(Constants::PLANET_TAGS::POLLUTED);
}
} // namespace

// The newest instance takes over here, unlike ScenarioManager, where the first one stays.
ScoreManager::ScoreManager() { Instance = this; }

ScoreManager::~ScoreManager() {
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::Start() {
    civSubscription_ = DelegatesAndEvents::onCivSpawn.Add([this](Civ* civ) { NewCivCreated(civ); });
    builtSubscription_ = DelegatesAndEvents::onBuildStructure.Add([this](Structure* s) { OnStructureCreated(s); });
    destroyedSubscription_ =
        DelegatesAndEvents::onDestroyStructure.Add([this](Structure* s) { OnStructureDestroyed(s); });
    activatedSubscription_ =
        DelegatesAndEvents::onActivatedStructure.Add([this](Structure* s) { OnStructureChange(s); });
}

void ScoreManager::UpdateScore(int32_t pValue, Planet* pPlanet) {
    // A zero change returns before the victory check as well, since the total has not moved.
    if (pValue == 0) return;
    if (GameInfo* game = GameInfo::instance) game->AddScore(pValue);
    if (pPlanet) pPlanet->AddScore(pValue);
    // This has to follow AddScore, or the victory check would compare the old total.
    if (ScenarioManager::Instance) ScenarioManager::Instance->checkScoreVictory();
}

// CivRemoved takes back the same 100 points, so a civ that comes and goes leaves the game total
// unchanged.
void ScoreManager::NewCivCreated(Civ* civ) { UpdateScore(100, planetOf(civ)); }

void ScoreManager::CivRemoved(Civ* civ) { UpdateScore(-100, planetOf(civ)); }

void ScoreManager::OnStructureChange(Structure* structure) {
    if (!structure) return;
    const int32_t value = structure->getScoreValue();
    // The state is read after the switch: a structure worth 50 gives +50 when it is now active and
    // -50 when it is now inactive.
    const int32_t signedValue = structure->IsActive() ? value : -value;
    Planet* planet = planetOf(structure);
    UpdateScore(signedValue, planet);
    // A non-null planet was reached through parentSlot, which is why parentSlot is dereferenced
    // below without a test of its own.
    if (signedValue != 0 && planet && planet->isDisplayedOnScreen())
        if (PlanetViewService* view = planetView())
            if (SlotViewService* slotView = view->arrayOfSlots(structure->parentSlot->indexInPlanet))
                slotView->displayPoint(signedValue);
}

void ScoreManager::OnStructureDestroyed(Structure* structure) {
    // A structure still under construction is ignored: no tag refresh and no points taken.
    if (!structure || !structure->IsConstruct()) return;
    Planet* planet = planetOf(structure);
    if (!planet) {
        engine::Debug::Log("EEEEH c'est pas normal, on devrait avoir un parent pour le slot ");
        return;
    }
    refreshStructureTags(planet);
    // An inactive structure already lost its points in OnStructureChange; subtracting again would
    // count the loss twice.
    if (structure->IsActive()) UpdateScore(-structure->getScoreValue(), planet);
}

// Building refreshes the tags but gives no points; those come with activation, through
// OnStructureChange.
void ScoreManager::OnStructureCreated(Structure* structure) {
    if (Planet* planet = planetOf(structure)) refreshStructureTags(planet);
}
