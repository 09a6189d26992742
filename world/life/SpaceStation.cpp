// Space station and food history. Stubs: neutral results, no side effects.
#include "world/SpaceStation.h"

SpaceStation::SpaceStation() : allResources(std::make_unique<AllResources>()) {}
SpaceStation& SpaceStation::instance() {
    static SpaceStation station;
    return station;
}
ResourceList SpaceStation::getListOfAvailableResources() const { return {}; }
ResourcePtr SpaceStation::getResource(const Resource*) { return nullptr; }
void SpaceStation::receiveResource(const Resource*) {}

StatHistoric::StatHistoric() = default;
void StatHistoric::addFood(int32_t, uint32_t) {}
float StatHistoric::getQuantityPerCycle(uint32_t) const { return 0.0f; }
