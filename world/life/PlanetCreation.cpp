// Planet creation and buried resources. Stubs: neutral results, no side effects.
#include "world/Planet.h"

void Planet::createNewPlanet(float, int32_t, bool, bool) {}
void Planet::createNewArtificialPlanet(engine::Vector3) {}
float Planet::AngleBetweenVector2(engine::Vector2, engine::Vector2) { return 0.0f; }
void Planet::init() {}
ResourceList Planet::getRandomResource(Slot*) { return {}; }
int32_t Planet::getResourceWeightFromSlot(Slot*, Constants::RESOURCE_TYPES) const { return 0; }
Slot* Planet::getSlotLeft(Slot*) const { return nullptr; }
Slot* Planet::getSlotRight(Slot*) const { return nullptr; }
int32_t Planet::calculateTemperature() { return temperature; }
int32_t Planet::getIdealTemperature() const { return 0; }
float Planet::getMaxDistanceForAthmosphere(Constants::SUN_TYPES) { return 0.0f; }
float Planet::getMinDistanceForAthmosphere(Constants::SUN_TYPES) { return 0.0f; }
std::string Planet::getTemperature(Constants::TEMPERATURE_MODE) const { return {}; }
engine::Vector3 Planet::getPositionInSolarSystem() const { return {}; }
