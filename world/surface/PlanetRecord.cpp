// Planet record, inhabitants and capacities. Stubs: neutral results, no side effects.
#include <algorithm>

#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/Planet.h"
#include "world/Slot.h"
#include "world/ViewServices.h"

Planet::Planet() : initLife(Constants::INIT_PLANET_LIFE), planetMarkers(2, false) {}
Planet::Planet(SolarSystem* pSolarSystem, float, float pRotation, bool pIsFirstPlanet)
    : positionInSolarSystem(pRotation), initLife(Constants::INIT_PLANET_LIFE), isFirstPlanet(pIsFirstPlanet),
      planetMarkers(2, false), solarSystem(pSolarSystem) {}
Planet::~Planet() = default;

Civ* Planet::adoptCiv(std::unique_ptr<Civ> civ) {
    Civ* raw = civ.get();
    if (raw) ownedCivs.push_back(std::move(civ));
    return raw;
}

std::unique_ptr<Civ> Planet::releaseCiv(Civ* civ) {
    auto it = std::find_if(ownedCivs.begin(), ownedCivs.end(), [civ](const auto& owned) { return owned.get() == civ; });
    if (it == ownedCivs.end()) return nullptr;
    std::unique_ptr<Civ> released = std::move(*it);
    ownedCivs.erase(it);
    return released;
}

bool Planet::isDisplayedOnScreen() const {
    PlanetViewService* view = PlanetViewService::Instance;
    return view && view->isActive() && view->myPlanet() == this;
}

Slot* Planet::slotAt(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(slots.size()) ? slots[index].get() : nullptr;
}

Civ* Planet::addAResident() { return nullptr; }
Civ* Planet::addAResident(std::unique_ptr<Civ> pCiv, bool) { return adoptCiv(std::move(pCiv)); }
void Planet::addHumain(int32_t, bool) {}
bool Planet::addACiv(Slot*, Civ*) { return false; }
void Planet::removeCiv(Civ*, bool, bool) {}
void Planet::KillACiv(Civ*) {}
void Planet::killACiv() {}
bool Planet::isTheLastOfHisSpecie(Constants::CIV_TYPES) const { return false; }
int32_t Planet::getNbFreeHuman() const { return 0; }
int32_t Planet::getNbFreeHuman(Constants::CIV_TYPES) const { return 0; }
Civ* Planet::getAFreeCiv() const { return nullptr; }
Civ* Planet::getAFreeCiv(Constants::CIV_TYPES) const { return nullptr; }
void Planet::addAnAvailableCivType(Constants::CIV_TYPES) {}
void Planet::setAvailableCivType(Constants::CIV_TYPES) {}
Constants::CIV_TYPES Planet::getRandomCivTypes() const { return Constants::CIV_TYPES::CHICKEN; }
Constants::CIV_TYPES Planet::getFirstCivTypes() const { return Constants::CIV_TYPES::NONE; }
void Planet::UpdateMainResources() {}
int32_t Planet::getNbHumanCapacityWithBonus() const { return 0; }
int32_t Planet::getNbEnergieCapacityWithBonus() const { return 0; }
bool Planet::HasEnoughEnergieForStructure(const Structure*) const { return false; }
bool Planet::HasEnoughEnergieForStructure(int32_t, int32_t) const { return false; }
bool Planet::HasEnoughEnergy() const { return false; }
void Planet::ActivateAllStructureWithEnergy(bool) {}
bool Planet::checkStructuresWithEnergie() { return false; }
void Planet::addHumainCapacity(int32_t) {}
int32_t Planet::getNumberOfStructure(Constants::STRUCTURE_NAMES) const { return 0; }
int32_t Planet::getNumberOfStructure(Constants::STRUCTURE_NAMES, int32_t) const { return 0; }
int32_t Planet::getNumberOfArtificialStructure() const { return 0; }
bool Planet::checkWonderOnPlanet(Constants::STRUCTURE_NAMES) const { return false; }
bool Planet::canAttack() const { return false; }
Constants::STRUCTURE_NAMES Planet::getHighestWeaponRange() const { return Constants::STRUCTURE_NAMES::CANON; }
int32_t Planet::MilitaryPower() const { return 0; }
int32_t Planet::getNumberOfSlotsDiscover() const { return 0; }
ResourceList* Planet::getExternalResources(Slot*) const { return nullptr; }
std::vector<ResourcePtr> Planet::getResourceExtract(const ResourceList*, const ResourceList&) const { return {}; }
float Planet::getRangeWithBonnus() const { return 0.0f; }
float Planet::getPreviousRangeWithBonnus() const { return 0.0f; }
float Planet::getFactionRange(int32_t) const { return 0.0f; }
void Planet::addResourceHistory(ResourcePtr) {}
void Planet::CheckDiscoverAllSlots() {}
void Planet::UpdateAllProductionTime() {}
void Planet::removeFaction(Faction*) {}
void Planet::UpdateDependencies() {}
void Planet::setNbClouds(int32_t value) { nbClouds = std::clamp(value, 0, 10); }
void Planet::setNbHumanCapacity(int32_t value) { nbHumanCapacity = value; }
