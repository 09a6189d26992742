// Faction decisions, actions and colonisation. Stubs: neutral results, no side effects.
#include "world/Faction.h"

void Faction::TakeDecision() {}
bool Faction::shouldIColonize() { return false; }
std::vector<Planet*> Faction::getPlanetInRange() const { return {}; }
Planet* Faction::chooseAPlanetToColonize(const std::vector<Planet*>&) const { return nullptr; }
bool Faction::canBoughtAction(Constants::FACTION_ACTIONS) { return false; }
void Faction::renforceshield() {}
void Faction::GenerateRandomWantedResource() {}
