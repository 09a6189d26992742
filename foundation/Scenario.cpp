/*
 * Builds up a scenario's victory conditions, pairing each stored threshold with a bit in
 * victoryOption. Numeric thresholds go through one helper, while lists are moved in by their own
 * methods. Bits are only added here, so conditions combine and the calls may come in any order.
 */
#include "foundation/Scenario.h"

namespace {

using V = Constants::VICTORY_OPTION;

// `field` must be the member of `s` that belongs to `bit`, since the two are written together. A
// second call with a positive value replaces the threshold.
void addThreshold(Scenario& s, int32_t& field, int32_t threshold, V bit) {
    if (threshold <= 0) return;
    field = threshold;
    s.victoryOption |= bit;
}

} // namespace

void Scenario::AddDestructorOption(bool destructor) {
    // False leaves a bit that was set earlier in place.
    if (destructor) victoryOption |= V::DESTRUCTOR;
}
void Scenario::AddDominationVictoryOption(int32_t t) { addThreshold(*this, thresholdDomination, t, V::DOMINATION); }
void Scenario::AddColonizationVictoryOption(int32_t t) { addThreshold(*this, thresholdColonization, t, V::COLONIZER); }
void Scenario::AddPopulationVictoryOption(int32_t t) { addThreshold(*this, thresholdPopulation, t, V::POPULATION); }
void Scenario::AddPointsVictoryOption(int32_t t) { addThreshold(*this, thresholdPointsValue, t, V::SCORE); }
void Scenario::AddAllyVictoryOption(int32_t t) { addThreshold(*this, thresholdAlly, t, V::ALLY); }
void Scenario::AddPinatosaurusVictoryOption(int32_t t) {
    addThreshold(*this, thresholdPinatosaurusKilled, t, V::PINATOSAURUS);
}
void Scenario::AddResearchVictoryOption(int32_t t) { addThreshold(*this, thresholdNbResearch, t, V::NB_RESEARCH); }

void Scenario::AddResourceVictoryOption(ResourceList resources) {
    if (resources.empty()) return;
    // Replaces any earlier list. Only the pointers move, so the records stay shared with whoever
    // else holds them.
    thresholdResources = std::move(resources);
    victoryOption |= V::RESOURCE;
}

void Scenario::AddStructureVictoryOption(std::vector<StructureThresholdValues> structures) {
    if (structures.empty()) return;
    thresholdStructureValue = std::move(structures);
    victoryOption |= V::STRUCTURE;
}

void Scenario::AddTagVictoryOption(std::vector<Constants::PLANET_TAGS> tags) {
    if (tags.empty()) return;
    thresholdTag = std::move(tags);
    victoryOption |= V::TAG;
}
