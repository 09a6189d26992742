#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "foundation/Constants.h"
#include "foundation/Resource.h"

class Planet;
class Faction;
class InterestPoint;

// One decorative star or nebula of the map.
class SolarSystemBackgroundElement {
public:
    engine::Vector2 position;
    float rotation = 0.0f;
    Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT elementType = Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT::STARS_BLUE;

    SolarSystemBackgroundElement() = default;
    SolarSystemBackgroundElement(float x, float y, float pRotation, Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT type)
        : position(x, y), rotation(pRotation), elementType(type) {}
};

// The generated system of a game: its sun, its planets, the AI factions, the drifting interest points and the
// map decoration.
//
// Ownership: the system owns its planets (unique), its factions (shared, so that a weak handle can tell a removed
// faction) and its interest points (shared with their map views, which shrink a culled point away). A planet or a
// faction taken out of the system is retired to the end of the frame (DeferredFree).
class SolarSystem {
public:
    std::string name;
    std::vector<std::unique_ptr<Planet>> planets;
    Constants::SUN_TYPES sunType = Constants::SUN_TYPES::YELLOW_DWARF;
    std::vector<std::shared_ptr<InterestPoint>> interestPoints;
    std::vector<SolarSystemBackgroundElement> solarSystemElement;
    float temperatureModificator = 0.0f;
    int32_t colorIndex = 0;
    float distanceMax = 0.0f;
    std::vector<std::shared_ptr<Faction>> factions;

    SolarSystem();
    ~SolarSystem();
    SolarSystem(const SolarSystem&) = delete;
    SolarSystem& operator=(const SolarSystem&) = delete;

    void Create();
    void CreateFactions();
    Faction* AddAFaction(std::shared_ptr<Faction> faction);
    void RemoveFaction(Faction* faction);
    Planet* addAPlanet(std::unique_ptr<Planet> planet);
    // Takes a planet out of the list and retires it to the end of the frame; false when it is not there.
    bool removePlanet(Planet* planet);
    Planet* CreateArtificialPlanet(engine::Vector3 position);
    void createSolarSystemBackgroundElements(float dmax);
    std::shared_ptr<Faction> createFaction(int32_t index);
    Planet* getAPlanetForFaction() const;
    static std::string getPlanetNameFromType(Constants::PLANET_GRAPHICAL_PRESET preset);

    static float getTemperatureModificator(Constants::SUN_TYPES sunType);
    static float GetDistanceAstronomicDistanceBetweenTwoElement(engine::Vector3 position1, engine::Vector3 position2);
    static ResourcePtr getPriceForTravelToPlanet(float distance, int32_t shipLevel);

    // Index of a planet in the list; -1 when absent.
    int32_t indexOf(const Planet* planet) const;

    const std::string& Name() const { return name; }
    std::vector<std::unique_ptr<Planet>>& Planets() { return planets; }
    Constants::SUN_TYPES SunType() const { return sunType; }
    std::vector<std::shared_ptr<InterestPoint>>& InterestPoints() { return interestPoints; }
    std::vector<SolarSystemBackgroundElement>& SolarSystemElement() { return solarSystemElement; }
    float TemperatureModificator() const { return temperatureModificator; }
    int32_t ColorIndex() const { return colorIndex; }
    float DistanceMax() const { return distanceMax; }
};
