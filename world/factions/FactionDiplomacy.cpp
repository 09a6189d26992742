// Faction attacks, diplomacy and trade effects. Stubs: neutral results, no side effects.
#include "world/Faction.h"
#include "world/Planet.h"

void Faction::Attack() {}
void Faction::Attack(Planet*) {}
Planet* Faction::getClosedPlayerPlanet(const Planet*) const { return nullptr; }
bool Faction::canAttackPLayer() const { return false; }
void Faction::isAttackByPlayer(int32_t, Planet*) {}
void Faction::fightBack(Planet*) {}
void Faction::TaskCompletedByPlayer() {}
void Faction::TaskRefuseByPlayer() {}
void Faction::TaskAbordByPlayer() {}
void Faction::tradeEffect(const Resource*, int32_t) {}
Constants::RESOURCE_TYPES Faction::justMadeTrade() { return wantedResourceType; }
void Faction::PunchEconomy(Planet*) {}
std::vector<Constants::RESOURCE_TYPES> Faction::getMainResourcesTypeFromPlanets() const { return {}; }
std::vector<Constants::RESOURCE_TYPES> Planet::getMainResourcesTypeFromMatrice() const { return {}; }
