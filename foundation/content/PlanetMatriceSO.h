#pragma once

#include "foundation/content/ContentTable.h"

#include <array>
#include <optional>
#include <string>

// The planet types a new planet is drawn from.
class PlanetMatriceSO : public ContentTable {
public:
    struct PlanetMatriceStruct {
        std::string name;
        int32_t weight = 0;
        int32_t wind = 0;
        bool athmosphere = false;
        // Kelvin, both ends inside.
        int32_t minTemperature = 0;
        int32_t maxTemperature = 0;
        std::array<int32_t, Constants::NUMBER_OF_PLANET_TYPES> percentPerGroundType{};
        Constants::PLANET_GRAPHICAL_PRESET graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::COLD_DEAD;
        Constants::PLANET_MATRICE_TYPE miniPlanetGraph = Constants::PLANET_MATRICE_TYPE::FROZEN;
        std::array<Constants::RESOURCE_TYPES, 4> mainResourcesType{};
        float growBonus = 0.0f;
        float technoBonus = 0.0f;
        float militaryBonus = 0.0f;
        bool firstPlanetForbidden = false;
    };

    std::vector<PlanetMatriceStruct> listOfPLanetMatriceStruct;

    PlanetMatriceSO() : ContentTable("PlanetMatriceSO") {}

    // A row without "Name" is skipped with a log line.
    void DoSomethingWithTheData(const std::vector<Row>& rows);

    // Weighted draw among the rows covering the temperature (first-planet-forbidden rows left out for the
    // first planet); none, with an error line, when no row qualifies.
    std::optional<PlanetMatriceStruct> getPlanetMatriceStruct(float temperature, bool firstPlanet) const;
    // First row with that look or type; row 0 when none (std::out_of_range on an empty table).
    PlanetMatriceStruct getPlanetMatriceStruct(Constants::PLANET_GRAPHICAL_PRESET preset) const;
    PlanetMatriceStruct getPlanetMatriceStruct(Constants::PLANET_MATRICE_TYPE type) const;

private:
    const PlanetMatriceStruct& firstRow() const;
};
