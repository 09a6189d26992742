// Faction record and daily update. Stubs: neutral results, no side effects.
#include "world/Faction.h"

#include <algorithm>

#include "world/Planet.h"

Faction::Faction() : civFriends{Constants::CIV_TYPES::CHICKEN}, civMarkers{false} {}
Faction::Faction(const AnimalsSO::AnimalStruct& pAnimalStruct, int32_t pIndex)
    : civType(pAnimalStruct.civType), factionIndex(pIndex), civFriends{Constants::CIV_TYPES::CHICKEN},
      civMarkers{false} {}

void Faction::updateSimulation() {}
void Faction::setSatisfaction(int32_t value) { satisfaction = std::clamp(value, SATISFACTION_MIN, SATISFACTION_MAX); }
Faction::RELATIONSHIP Faction::getRelationship() const { return RELATIONSHIP::NEIGHBOR; }
int32_t Faction::getMaxPop() const { return maxPopBasis; }
AnimalsSO::AnimalStruct Faction::getAnimalStruct() const { return {}; }
std::string Faction::getStringName() const { return {}; }
void Faction::addAPlanet(Planet* planet) {
    if (!planet) return;
    listOfPlanets.push_back(planet);
    planet->faction = this;
    planet->hasFaction = true;
}
bool Faction::hasAcquiredAction(Constants::FACTION_ACTIONS action) const {
    return std::find(listOfActionAcquiered.begin(), listOfActionAcquiered.end(), action) != listOfActionAcquiered.end();
}
void Faction::updateLevel() {}
void Faction::minorUpdate() {}
void Faction::increaseMilitaryStocks() {}
void Faction::logFactionAdavancement() {}
void Faction::addLogDebug(const std::string&) {}
void Faction::checkWonders() {}
