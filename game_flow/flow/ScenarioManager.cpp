// Victory checks and the new-game choices.
#include "game_flow/ScenarioManager.h"

#include "game_flow/GameManager.h"
#include "world/AllResources.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/Structure.h"

namespace {
using V = Constants::VICTORY_OPTION;

// The running scenario when it has the option; null otherwise (no game, no scenario, another option).
const Scenario* scenarioWith(V option) {
    // Callers lean on this guard: a non-null result means GameInfo::instance is set, so the checks
    // read it again without testing it.
    const GameInfo* game = GameInfo::instance;
    if (!game || !game->currentVictoryScenario) return nullptr;
    const Scenario* scenario = game->currentVictoryScenario.get();
    return scenario->hasVictoryOption(option) ? scenario : nullptr;
}
} // namespace

// The first instance built keeps the role, and later ones leave Instance alone.
ScenarioManager::ScenarioManager() {
    if (!Instance) Instance = this;
}

ScenarioManager::~ScenarioManager() {
    // Destroying a later copy must not unregister the first one, hence the comparison.
    if (Instance == this) Instance = nullptr;
}

// Only the persistent instance listens; a later copy stays silent, as it would have destroyed itself.
void ScenarioManager::Start() {
    if (Instance != this) return;
    // The three lambdas capture this, so the subscriptions must not outlive the manager.
    civSubscription_ = DelegatesAndEvents::onCivSpawn.Add([this](Civ* civ) { NewCivCreated(civ); });
    structureSubscription_ =
        DelegatesAndEvents::onBuildStructure.Add([this](Structure* structure) { OnStructureCreated(structure); });
    resourceSubscription_ =
        DelegatesAndEvents::onResourceUpdated.Add([this](Resource* resource) { OnResourceUpdated(resource); });
}

void ScenarioManager::checkDestructor() {
    if (!scenarioWith(V::DESTRUCTOR)) return;
    const SolarSystem* system = GameInfo::instance->currentSolarSystem.get();
    // A missing system proves nothing about its factions, so it does not count as a win; an
    // existing system with an empty list does.
    if (system && system->factions.empty()) Victory(V::DESTRUCTOR);
}

void ScenarioManager::checkDomination() {
    const Scenario* scenario = scenarioWith(V::DOMINATION);
    if (scenario && GameInfo::instance->ascensionLevel >= scenario->thresholdDomination) Victory(V::DOMINATION);
}

void ScenarioManager::checkColonization() {
    const Scenario* scenario = scenarioWith(V::COLONIZER);
    if (!scenario) return;
    // size() is unsigned; the cast makes the comparison with the threshold a signed one.
    const auto colonised = static_cast<int64_t>(GameInfo::instance->colonizedPlanets.size());
    if (colonised >= scenario->thresholdColonization) Victory(V::COLONIZER);
}

void ScenarioManager::NewCivCreated(Civ* /*civ*/) {
    const Scenario* scenario = scenarioWith(V::POPULATION);
    // The running total is read and the civ passed in is ignored, so nbCiv must already include
    // the newcomer when the event fires. Reaching the threshold exactly is enough: with 50
    // required, the 50th civ wins.
    if (scenario && GameInfo::instance->nbCiv >= scenario->thresholdPopulation) Victory(V::POPULATION);
}

// An empty list of amounts would be met by any stock; such a scenario is not won by it.
void ScenarioManager::OnResourceUpdated(Resource* /*resource*/) {
    const Scenario* scenario = scenarioWith(V::RESOURCE);
    if (!scenario || scenario->thresholdResources.empty()) return;
    // The whole stock is tested, whichever resource changed, because the scenario may ask for
    // several at once.
    const GameInfo* game = GameInfo::instance;
    if (game->allResources && game->allResources->HaveEnoughResourcesFor(scenario->thresholdResources))
        Victory(V::RESOURCE);
}

// ScoreManager::UpdateScore calls this after adding its points, so the total compared here is the
// new one.
void ScenarioManager::checkScoreVictory() {
    const Scenario* scenario = scenarioWith(V::SCORE);
    if (scenario && GameInfo::instance->score >= scenario->thresholdPointsValue) Victory(V::SCORE);
}

void ScenarioManager::OnStructureCreated(Structure* structure) {
    if (!scenarioWith(V::STRUCTURE) || !structure || !structure->parentSlot) return;
    // Just the planet that received the structure is tested. Requirements met half on one planet
    // and half on another do not add up to a win.
    if (CheckAllStructuresAreBuilt(structure->parentSlot->parentPlanet)) Victory(V::STRUCTURE);
}

void ScenarioManager::CheckAlly() {
    const Scenario* scenario = scenarioWith(V::ALLY);
    if (scenario && GameInfo::instance->getNbAllies() >= scenario->thresholdAlly) Victory(V::ALLY);
}

void ScenarioManager::checkPinatosaurusKilled() {
    const Scenario* scenario = scenarioWith(V::PINATOSAURUS);
    if (scenario && GameInfo::instance->pinatosaurusKilled >= scenario->thresholdPinatosaurusKilled)
        Victory(V::PINATOSAURUS);
}

void ScenarioManager::checkNbResearch() {
    const Scenario* scenario = scenarioWith(V::NB_RESEARCH);
    if (scenario && GameInfo::instance->nbResearchAcquired >= scenario->thresholdNbResearch) Victory(V::NB_RESEARCH);
}

// Every required tag must be held by some colonised planet; an empty requirement is never met.
void ScenarioManager::CheckTags() {
    const Scenario* scenario = scenarioWith(V::TAG);
    if (!scenario || scenario->thresholdTag.empty()) return;
    const auto& colonised = GameInfo::instance->colonizedPlanets;
    if (colonised.empty()) return;
    // Different planets may supply different tags: with two tags required, one planet holding the
    // first and another holding the second is a win.
    for (Constants::PLANET_TAGS tag : scenario->thresholdTag) {
        bool held = false;
        for (const Planet* planet : colonised)
            if (planet && planet->hasTag(tag)) {
                held = true;
                break;
            }
        // One tag that no planet holds settles the matter, so the remaining tags are not looked
        // at.
        if (!held) return;
    }
    Victory(V::TAG);
}

// No record of an announced victory is kept here, so GameManager can receive the same option again
// whenever a later check still passes.
void ScenarioManager::Victory(Constants::VICTORY_OPTION option) {
    if (GameManager::Instance) GameManager::Instance->Victory(option);
}

bool ScenarioManager::CheckAllStructuresAreBuilt(Planet* planet) {
    const GameInfo* game = GameInfo::instance;
    if (!planet || !game || !game->currentVictoryScenario) return false;
    const auto& required = game->currentVictoryScenario->thresholdStructureValue;
    // Without this an empty list would skip the loop and return true, winning the scenario with
    // the first structure built.
    if (required.empty()) return false;
    // Each entry must be met on its own. If one asks for 3 of a structure and the planet counts 2,
    // the answer is false even when the other entries are exceeded.
    for (const Scenario::StructureThresholdValues& entry : required)
        if (planet->getNumberOfStructure(entry.name, entry.level) < entry.number) return false;
    return true;
}
