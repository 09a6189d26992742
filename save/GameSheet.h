#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "world/GameInfo.h"

class AllResources;
class Planet;
class Slot;
class Civ;
class Faction;
class InterestPoint;
class SolarSystem;
class SolarSystemBackgroundElement;
class Structure;
class NaturalStructure;
class ForestStructure;
class WaterStructure;
class MountainStructure;
class PoopStructure;
class WeaponsStructure;
class FoodStructure;
class EnergicCristalStructure;
class AnimalsStructure;
class RuinStucture;
class CapsuleStructure;
class MonolithStructure;
class FlyingSaucerStructure;
class ContainerStructure;
class RuinArcheologicStructure;
class VolcanoStructure;
class RedballDistribStructure;
class StarshipStructure;
class BoardSignStructure;
class ArtificialStructure;

// The snapshot of a saved game: plain records of values, copied from the model when a slot is written and read
// back by the world rebuild. Fields are declared in file order; every one is written.

// Two ints (a history point, truncated).
struct IntPair {
    int32_t key = 0;
    int32_t value = 0;
    bool operator==(const IntPair&) const = default;
};

// Two floats (a 2D vector: key = x, value = y).
struct FloatPair {
    float key = 0.0f;
    float value = 0.0f;
    bool operator==(const FloatPair&) const = default;
};

struct AllResourcesData {
    // One entry per primary resource type, indexed by its value; absent where the stock has no record.
    std::vector<std::optional<Resource>> primaryResources;
    std::vector<bool> resourcesDiscovered;

    void update(const AllResources& allResources);
};

struct CivData {
    Constants::CIV_TASK task = Constants::CIV_TASK::NONE;
    float prodTimeModifier = 0.0f;
    Constants::CIV_TYPES civType = Constants::CIV_TYPES::NONE;

    void update(const Civ& pCiv);
};

// One record for every structure kind; each kind fills its own fields and leaves the rest at zero.
struct StructData {
    std::vector<Resource> listOfExternalResources;
    bool mustUpdateDisplay = false;
    bool canRegen = false;
    Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::NONE;
    int32_t level = 0;
    std::vector<int32_t> arrayOfLevel;
    std::vector<Resource> resourceProduceHistory;
    uint32_t oldProductionTime = 0;
    bool isConstruct = false;
    int32_t nbHitBeforeBuildDone = 0;
    Constants::CIV_TYPES civType = static_cast<Constants::CIV_TYPES>(0);
    std::string editFieldText;
    int32_t currentRecipeIndex = 0;
    bool isAlpha = false;

    void update(const ForestStructure& s);
    void update(const WaterStructure& s);
    void update(const MountainStructure& s);
    void update(const PoopStructure& s);
    void update(const WeaponsStructure& s);
    void update(const FoodStructure& s);
    void update(const EnergicCristalStructure& s);
    void update(const AnimalsStructure& s);
    void update(const RuinStucture& s);
    void update(const CapsuleStructure& s);
    void update(const MonolithStructure& s);
    void update(const FlyingSaucerStructure& s);
    void update(const ContainerStructure& s);
    void update(const RuinArcheologicStructure& s);
    void update(const VolcanoStructure& s);
    void update(const RedballDistribStructure& s);
    void update(const StarshipStructure& s);
    void update(const BoardSignStructure& s);
    void update(const ArtificialStructure& s);
    // The overload of the structure's own kind; false for a kind that is never saved.
    bool updateFromKind(const Structure& s);

private:
    void updateNatural(const NaturalStructure& s);
    void updateBuilt(const ArtificialStructure& s);
};

// The kinds a structure is saved and rebuilt as, chosen from its name.
#define TERRAMUND_STRUCTURE_KIND(X)                                                                            \
    X(FOREST, = 0) X(WATER, ) X(MOUNTAIN, ) X(POOP, ) X(WEAPONS, ) X(FOOD, ) X(ENERGIC_CRISTAL, ) X(ANIMALS, ) \
    X(RUIN, ) X(CAPSULE, ) X(MONOLITH, ) X(FLYING_SAUCER, ) X(CONTAINER, ) X(RUIN_ARCHEO, ) X(VOLCANO, )      \
    X(REDBALL_DISTRIB, ) X(STARSHIP, ) X(BOARD_SIGN, ) X(ARTIFICIAL, )
struct StructureKind {
    TERRAMUND_ENUM_DECLARE(KIND, TERRAMUND_STRUCTURE_KIND)
    // The kind of a structure name (NONE, having no structure, is ARTIFICIAL here; callers test it first).
    static KIND of(Constants::STRUCTURE_NAMES name);
    static bool isNatural(KIND kind) { return kind != KIND::STARSHIP && kind != KIND::BOARD_SIGN && kind != KIND::ARTIFICIAL; }
};

struct SlotData {
    Constants::GROUND_TYPE groundType = Constants::GROUND_TYPE::NONE;
    std::vector<Resource> listOfMinableRessources;
    int16_t indexInPlanet = 0;
    bool wasScaned = false;
    std::vector<CivData> listOfAffectedCiv;
    Constants::SLOT_NATURAL_STRUCTURE_TYPE bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::NONE;
    Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::NONE;
    // Absent when structureName is NONE.
    std::optional<StructData> structure;
    bool isVisibleByPlayer = false;

    void update(const Slot& pSlot);
};

struct FactionData {
    int32_t satisfaction = 0;
    Constants::CIV_TYPES civType = Constants::CIV_TYPES::NONE;
    int32_t xp = 0;
    int32_t level = 0;
    int32_t actionLevel = 0;
    int32_t techno = 0;
    int32_t military = 0;
    int32_t life = 0;
    int32_t population = 0;
    bool hasEncounterPlayer = false;
    int32_t factionIndex = 0;
    int32_t canonPower = 0;
    int32_t missilePower = 0;
    int32_t laserPower = 0;
    std::vector<Constants::FACTION_ACTIONS> listOfActionAcquiered;
    Constants::RESOURCE_TYPES wantedResourceType = Constants::RESOURCE_TYPES::NONE;
    Constants::FACTION_IA_TYPE typeAI = Constants::FACTION_IA_TYPE::NORMAL;
    int32_t maxPopBasis = 0;
    std::vector<Constants::CIV_TYPES> civFriends;
    std::vector<bool> civMarkers;
    std::vector<int32_t> hatedMarkers;

    void update(const Faction& pFaction);
};

struct PlanetData {
    int32_t size = 0;
    int32_t period = 0;
    int32_t temperature = 0;
    float sunDistance = 0.0f;
    std::string name;
    std::vector<SlotData> slots;
    int32_t nbClouds = 0;
    Constants::PLANET_CYCLE planetCycle = Constants::PLANET_CYCLE::NONE;
    std::vector<CivData> listOfFreeCiv;
    int32_t windSpeed = 0;
    int32_t nbHuman = 0;
    int32_t nbHumanCapacity = 0;
    int32_t life = 0;
    int32_t initLife = 0;
    int32_t nbEnergie = 0;
    int32_t nbEnergieCapacity = 0;
    int32_t nbPollution = 0;
    float range = 0.0f;
    std::vector<Constants::CIV_TYPES> listOfCivTypesAvailables;
    bool hasFaction = false;
    // Present only when hasFaction.
    std::optional<FactionData> faction;
    float positionInSolarSystem = 0.0f;
    Constants::PLANET_MATRICE_TYPE miniPlanetGraphType = Constants::PLANET_MATRICE_TYPE::NONE;
    Constants::PLANET_GRAPHICAL_PRESET graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::COLD_DEAD;
    bool isColonized = false;
    int32_t nextcivBuyabale = 0;
    bool isVisibleByPlayer = false;
    bool wasDiscoverByPlayer = false;
    int32_t score = 0;
    int32_t maxShieldValue = 0;
    int32_t shieldValue = 0;
    bool isInitialised = false;
    Constants::PLANET_TAGS planetTag = static_cast<Constants::PLANET_TAGS>(0);
    bool wasAttackedByPlayer = false;
    std::vector<bool> planetMarkers;

    void update(const Planet& planet);
};

struct InterestPointData {
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    bool wasActivated = false;
    bool wasReclaimed = false;
    Constants::ASTEROID_TYPES asteroidType = Constants::ASTEROID_TYPES::ICE;
    FloatPair moveVector;
    // Present only for a PLANET point.
    std::optional<Resource> resourceFromPlanet;

    void update(const InterestPoint& pInterestPoint);
};

struct SolarSystemElementData {
    FloatPair position;
    float rotation = 0.0f;
    Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT elementType = Constants::SOLAR_SYSTEM_BACKRGOUND_ELEMENT::STARS_BLUE;

    void update(const SolarSystemBackgroundElement& pSolarSystemBackgroundElement);
};

class GameSheet {
public:
    int32_t index = 0;
    int32_t gamesheetversion = 1;
    bool scalingAscension = false;
    int32_t nbDaysElasped = 0;
    int32_t ascensionLevel = 1;
    int32_t initDays = 0;
    AllResourcesData allResources;
    std::vector<int16_t> researchAcquired;
    std::vector<float> researchParamOne;
    uint32_t time = 0;
    int32_t nbResearchAcquired = 0;
    GameInfo::GameModeType gamemodeType = GameInfo::GameModeType::FREE;
    std::vector<Constants::CIV_TYPES> listOfCivTypesAvailableForFaction;
    int32_t nbCiv = 0;
    int32_t score = 0;
    Constants::CIV_TYPES playerFaction = Constants::CIV_TYPES::CRODODILE;
    Constants::SCENARIO_NAME currentScenarioName = Constants::SCENARIO_NAME::MISSION_FREE;
    bool gameOver = true;
    // The end screen was shown and the player went on (written from END_SCREEN_MARK on).
    bool endScreenShown = false;
    std::vector<int32_t> researchLevelForThisGame;
    int32_t pinatosaurusKilled = 0;
    int32_t dayObjectiveReached = -1;
    int32_t bestScoreOfThisGame = 0;
    std::vector<IntPair> populationByCycle;
    std::vector<IntPair> ascentionLevelByCycle;
    std::vector<IntPair> nbPlanetByCycle;
    std::vector<IntPair> nbResearchByCycle;
    // Never filled: the game keeps the list its constructor makes.
    std::optional<std::vector<bool>> factionCivMarkers;
    std::string name;
    std::vector<PlanetData> planets;
    Constants::SUN_TYPES sunType = Constants::SUN_TYPES::RED_DWARF;
    float temperatureModificator = 0.0f;
    std::vector<InterestPointData> interestPoints;
    std::vector<SolarSystemElementData> solarSystemElement;
    int32_t colorIndex = 0;
    float distanceMax = 0.0f;
    std::vector<FactionData> factions;

    // Not a field of the record: the slot-file format version the sheet was read from (the newest for a sheet
    // made in memory). The rebuild converts older sheets.
    uint32_t formatVersion = 0;

    GameSheet();

    // The blank sheet of an empty slot.
    void Init(int32_t pIndex);
    // Every field from the running game and its solar system.
    void Update(int32_t pIndex, const GameInfo& pGameInfo, const SolarSystem& pSolarSystem);
};
