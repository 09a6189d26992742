// Solar system and its generation. Stubs: neutral results; the ownership operations are built.
#include "world/SolarSystem.h"

#include <algorithm>

#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/InterestPoint.h"
#include "world/Planet.h"

SolarSystem::SolarSystem() = default;
SolarSystem::~SolarSystem() = default;

void SolarSystem::Create() {}
void SolarSystem::CreateFactions() {}
Faction* SolarSystem::AddAFaction(std::shared_ptr<Faction> faction) {
    Faction* raw = faction.get();
    if (raw) factions.push_back(std::move(faction));
    return raw;
}
void SolarSystem::RemoveFaction(Faction*) {}

Planet* SolarSystem::addAPlanet(std::unique_ptr<Planet> planet) {
    Planet* raw = planet.get();
    if (raw) planets.push_back(std::move(planet));
    return raw;
}

bool SolarSystem::removePlanet(Planet* planet) {
    auto it = std::find_if(planets.begin(), planets.end(), [planet](const auto& p) { return p.get() == planet; });
    if (it == planets.end()) return false;
    DeferredFree::Retire(std::move(*it));
    planets.erase(it);
    return true;
}

int32_t SolarSystem::indexOf(const Planet* planet) const {
    for (std::size_t i = 0; i < planets.size(); ++i)
        if (planets[i].get() == planet) return static_cast<int32_t>(i);
    return -1;
}

Planet* SolarSystem::CreateArtificialPlanet(engine::Vector3) { return nullptr; }
void SolarSystem::createSolarSystemBackgroundElements(float) {}
std::shared_ptr<Faction> SolarSystem::createFaction(int32_t) { return nullptr; }
Planet* SolarSystem::getAPlanetForFaction() const { return nullptr; }
std::string SolarSystem::getPlanetNameFromType(Constants::PLANET_GRAPHICAL_PRESET) { return {}; }
float SolarSystem::getTemperatureModificator(Constants::SUN_TYPES) { return 0.0f; }
float SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement(engine::Vector3, engine::Vector3) { return 0.0f; }
ResourcePtr SolarSystem::getPriceForTravelToPlanet(float, int32_t) { return nullptr; }
