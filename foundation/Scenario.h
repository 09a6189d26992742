#pragma once

#include "foundation/Constants.h"
#include "foundation/Resource.h"

#include <cstdint>
#include <memory>
#include <vector>

// One scenario: how a game is set up, the victory conditions that close it and their thresholds.
// Records are shared: the scenario table owns them and the running game keeps a pointer to its own.
class Scenario {
public:
    // A structure condition: `number` structures `name` of level `level`.
    struct StructureThresholdValues {
        int32_t number = 0;
        Constants::STRUCTURE_NAMES name = static_cast<Constants::STRUCTURE_NAMES>(0);
        int32_t level = 0;
        bool operator==(const StructureThresholdValues&) const = default;
    };

    Constants::VICTORY_OPTION victoryOption = static_cast<Constants::VICTORY_OPTION>(0);
    Constants::SCENARIO_NAME name = static_cast<Constants::SCENARIO_NAME>(0);
    bool modeType = false;
    bool isTutorial = false;
    int32_t thresholdPointsValue = 0;
    ResourceList thresholdResources;
    std::vector<StructureThresholdValues> thresholdStructureValue;
    int32_t thresholdPopulation = 0;
    int32_t thresholdDomination = 0;
    int32_t thresholdColonization = 0;
    int32_t thresholdNbResearch = 0;
    int32_t thresholdPinatosaurusKilled = 0;
    int32_t thresholdAlly = 0;
    std::vector<Constants::PLANET_TAGS> thresholdTag;
    // Day budget; 0 or less means none.
    int32_t cycle = 0;
    Constants::CIV_TYPES startCivType = static_cast<Constants::CIV_TYPES>(0);
    ResourceList startingResourcesList;
    Constants::PLANET_MATRICE_TYPE startingPlanetMatriceType = static_cast<Constants::PLANET_MATRICE_TYPE>(0);
    int32_t startingFactionIANumber = 0;
    int32_t startingNbPlanet = 0;
    Constants::DIFFICULTY startingDifficulty = static_cast<Constants::DIFFICULTY>(0);
    int32_t startingCivilisationLevel = 0;
    Constants::SUN_TYPES startingSunType = static_cast<Constants::SUN_TYPES>(0);
    float startingPlanetSunDistance = 0.0f;
    float startingPlanetsDistanceBase = 0.0f;
    Constants::PACKID packId = static_cast<Constants::PACKID>(0);
    int32_t rankTurnBase = 0;

    // True when every bit of the option is set (0 gives true).
    bool hasVictoryOption(Constants::VICTORY_OPTION option) const {
        return (victoryOption & option) == option;
    }

    // Each Add stores its threshold and sets its bit only for a value above 0, a non-empty list or true;
    // otherwise both stay as they were.
    void AddDestructorOption(bool destructor);
    void AddDominationVictoryOption(int32_t threshold);
    void AddColonizationVictoryOption(int32_t threshold);
    void AddPopulationVictoryOption(int32_t threshold);
    void AddPointsVictoryOption(int32_t threshold);
    void AddAllyVictoryOption(int32_t threshold);
    void AddPinatosaurusVictoryOption(int32_t threshold);
    void AddResearchVictoryOption(int32_t threshold);
    void AddResourceVictoryOption(ResourceList resources);
    void AddStructureVictoryOption(std::vector<StructureThresholdValues> structures);
    void AddTagVictoryOption(std::vector<Constants::PLANET_TAGS> tags);
};

using ScenarioPtr = std::shared_ptr<Scenario>;
