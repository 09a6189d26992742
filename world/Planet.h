#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "engine/Vector3.h"
#include "foundation/Resource.h"
#include "world/ResourceHistory.h"
#include "world/ViewServices.h"
#include "world/WorldEnums.h"

class Slot;
class Civ;
class Faction;
class Structure;
class SolarSystem;

// One planet of the solar system: a ring of 24 slots, the inhabitants living on it, the totals its structures
// give it, its life and shield, its tags, the faction that may own it and its place on the map.
//
// Ownership: the solar system owns its planets; GameInfo::colonizedPlanets and Faction::listOfPlanets only point
// at them. A planet owns its slots (which own their structures) and its inhabitants (ownedCivs); listOfCiv,
// listOfFreeCiv and the slots' lists point into ownedCivs. A removed inhabitant is retired to the end of the frame.
// faction is a plain pointer into the solar system's factions, cleared (removeFaction) before a faction leaves.
class Planet {
public:
#define TERRAMUND_PLANET_MARKER(X) X(GotWonderScience, = 0) X(GotWonderAscension, )
    TERRAMUND_ENUM_DECLARE(PlanetMarker, TERRAMUND_PLANET_MARKER)

    static constexpr std::size_t kHistoricResourcesCapacity = ResourceHistory::kCapacity;

    std::string name;
    int32_t period = 0;
    float sunDistance = 0.0f;
    int32_t size = 24;
    int32_t temperature = 0;
    int32_t nbClouds = 0;
    bool isInitialised = false;
    int32_t windSpeed = 0;
    int32_t life = 0;
    int32_t nbHuman = 0;
    int32_t nbHumanCapacity = 0;
    int32_t nbPollution = 0;
    int32_t nbEnergie = 0;
    int32_t nbEnergieCapacity = 0;
    int32_t nbPollutionReduce = 0;
    int32_t nbRegenNatural = 0;
    float nbAscentionBonusPerTurn = 0.0f;
    int32_t shieldValue = 0;
    int32_t maxShieldValue = 0;
    Constants::PLANET_CYCLE planetCycle = Constants::PLANET_CYCLE::NONE;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<Civ*> listOfCiv;
    std::vector<Civ*> listOfFreeCiv;
    int32_t foodEatenPerPeriod = 0;
    int32_t ascentionPerPeriod = 0;
    // A set kept in insertion order.
    std::vector<Constants::CIV_TYPES> listOfCivTypesAvailables;
    bool starvation = false;
    Faction* faction = nullptr;
    bool hasFaction = false;
    float positionInSolarSystem = 0.0f;
    int32_t initLife = 0;
    float range = 0.2f;
    Constants::PLANET_MATRICE_TYPE miniPlanetGraphType = Constants::PLANET_MATRICE_TYPE::NONE;
    Constants::PLANET_GRAPHICAL_PRESET graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::TEMPERATE;
    bool isColonized = false;
    Constants::CIV_TYPES nextCivBuyable = Constants::CIV_TYPES::NONE;
    bool isVisibleByPlayer = false;
    bool wasDiscoverByPlayer = false;
    bool isShutDown = false;
    int32_t score = 0;
    ResourceHistory historicResources;
    bool isFirstPlanet = false;
    Constants::PLANET_TAGS planetTag = static_cast<Constants::PLANET_TAGS>(0);
    bool wasAttackedByPlayer = false;
    std::vector<bool> planetMarkers;
    // Owner of every inhabitant of the planet.
    std::vector<std::unique_ptr<Civ>> ownedCivs;

    // For loading.
    Planet();
    // A new planet of a solar system (createNewPlanet).
    Planet(SolarSystem* pSolarSystem, float pDistanceFromSun, float pRotation, bool pIsFirstPlanet);
    ~Planet();
    Planet(const Planet&) = delete;
    Planet& operator=(const Planet&) = delete;

    // Takes ownership of an inhabitant without listing it (the loader, a landing ship); returns it.
    Civ* adoptCiv(std::unique_ptr<Civ> civ);
    // Gives up ownership of an inhabitant (a ship's passenger); null when the planet does not own it.
    std::unique_ptr<Civ> releaseCiv(Civ* civ);

    // Residents (record and capacities).
    Civ* addAResident();
    Civ* addAResident(std::unique_ptr<Civ> pCiv, bool pChangeNumberOfGlobalCiv);
    void addHumain(int32_t pValue, bool pChangeNumberOfGlobalCiv);
    bool addACiv(Slot* pSlot, Civ* pCiv);
    void removeCiv(Civ* pCiv, bool pChangeNumberOfGlobalCiv, bool displayDeath);
    void KillACiv(Civ* pCiv);
    void killACiv();
    bool isTheLastOfHisSpecie(Constants::CIV_TYPES type) const;
    int32_t getNbFreeHuman() const;
    int32_t getNbFreeHuman(Constants::CIV_TYPES type) const;
    Civ* getAFreeCiv() const;
    Civ* getAFreeCiv(Constants::CIV_TYPES type) const;
    void AddFoodEatenPerCycle(int32_t value) { foodEatenPerPeriod += value; }
    void AddAscentionPerPeriod(int32_t value) { ascentionPerPeriod += value; }
    int32_t getFoodEatenByPeriod() const { return foodEatenPerPeriod; }

    // Species.
    void addAnAvailableCivType(Constants::CIV_TYPES type);
    void setAvailableCivType(Constants::CIV_TYPES type);
    Constants::CIV_TYPES getRandomCivTypes() const;
    Constants::CIV_TYPES getFirstCivTypes() const;

    // Totals and energy.
    void UpdateMainResources();
    int32_t getNbHumanCapacityWithBonus() const;
    int32_t getNbEnergieCapacityWithBonus() const;
    bool HasEnoughEnergieForStructure(const Structure* pStructure) const;
    bool HasEnoughEnergieForStructure(int32_t energieProduct, int32_t energieNeeded) const;
    bool HasEnoughEnergy() const;
    void ActivateAllStructureWithEnergy(bool pValue);
    bool checkStructuresWithEnergie();
    void addHumainCapacity(int32_t value);
    void addEnergieCapacity(int32_t value) { nbEnergieCapacity += value; }
    void addEnergie(int32_t value) { nbEnergie += value; }
    void addPollution(int32_t value) { nbPollution += value; }

    // Counts and queries.
    int32_t getNumberOfStructure(Constants::STRUCTURE_NAMES name) const;
    int32_t getNumberOfStructure(Constants::STRUCTURE_NAMES pStructureName, int32_t pLevel) const;
    int32_t getNumberOfArtificialStructure() const;
    bool checkWonderOnPlanet(Constants::STRUCTURE_NAMES name) const;
    bool canAttack() const;
    Constants::STRUCTURE_NAMES getHighestWeaponRange() const;
    int32_t MilitaryPower() const;
    int32_t getNumberOfSlotsDiscover() const;
    ResourceList* getExternalResources(Slot* slot) const;
    std::vector<ResourcePtr> getResourceExtract(const ResourceList* pResourcesMinable,
                                                const ResourceList& pResourcesExtractable) const;
    bool hasAthmosphere() const { return planetCycle != Constants::PLANET_CYCLE::NONE; }
    // Inline: every production step asks, and off the planet view the answer is one load.
    bool isDisplayedOnScreen() const {
        PlanetViewService* view = PlanetViewService::Instance;
        return view && view->isActive() && view->myPlanet() == this;
    }

    // Ranges.
    float getRangeWithBonnus() const;
    float getPreviousRangeWithBonnus() const;
    float getFactionRange(int32_t pLevel) const;

    // Other.
    void addResourceHistory(ResourcePtr resource);
    // The same as `count` entries of quantity 1 of that type, one after the other (a structure's produce).
    void addResourceHistory(Constants::RESOURCE_TYPES type, int32_t count);
    void CheckDiscoverAllSlots();
    void UpdateAllProductionTime();
    void AddScore(int32_t value) { score += value; }
    void removeFaction(Faction* pFaction);
    void UpdateDependencies();

    // Daily update (PlanetDailyUpdate.cpp).
    void updateSimulation(int32_t pFoodEatenByPeriod);
    bool IsInDanger() const;
    int32_t getAscentionPerPeriod() const;
    int32_t getNbPollutionWithBonus() const;
    int32_t getNaturalRegenWithBonus() const;
    int32_t getTimeLeftBeforePeriod(uint32_t t) const;
    bool isTimeForPeriod(uint32_t t) const;
    float getPercentageTimeLeftBeforePeriode(int32_t t) const;

    // Shield, life and destruction (PlanetLife.cpp).
    int32_t ShieldValue() const { return shieldValue; }
    void setShieldValue(int32_t v);
    int32_t MaxShieldValue() const { return maxShieldValue; }
    void setMaxShieldValue(int32_t v);
    int32_t Life() const { return life; }
    void setLife(int32_t v);
    bool isDead() const { return life <= 0; }
    void killPlanet();
    int32_t InitLife() const { return initLife; }

    // Tags (PlanetTags.cpp).
    bool AddTag(Constants::PLANET_TAGS pTag);
    bool RemoveTag(Constants::PLANET_TAGS pTag);
    bool hasTag(Constants::PLANET_TAGS pTag) const;
    bool hasOneTag() const { return static_cast<int32_t>(planetTag) != 0; }
    void checkTag(Constants::PLANET_TAGS pTag);
    void UpdateStructureTag();

    // Creation and buried resources (PlanetCreation.cpp).
    void createNewPlanet(float pDistanceFromSun, int32_t pSize, bool pIsFirstPlanet, bool pIsArtificial);
    void createNewArtificialPlanet(engine::Vector3 position);
    static float AngleBetweenVector2(engine::Vector2 a, engine::Vector2 b);
    static float RadianToDegree(float angle) { return angle * 57.295776f; }
    void init();
    ResourceList getRandomResource(Slot* slot);
    int32_t getResourceWeightFromSlot(Slot* slot, Constants::RESOURCE_TYPES type) const;
    Slot* getSlotLeft(Slot* slot) const;
    Slot* getSlotRight(Slot* slot) const;
    int32_t calculateTemperature();
    int32_t getIdealTemperature() const;
    static float getMaxDistanceForAthmosphere(Constants::SUN_TYPES sun);
    static float getMinDistanceForAthmosphere(Constants::SUN_TYPES sun);
    std::string getTemperature(Constants::TEMPERATURE_MODE mode) const;
    engine::Vector3 getPositionInSolarSystem() const;

    // Trade (FactionDiplomacy.cpp).
    std::vector<Constants::RESOURCE_TYPES> getMainResourcesTypeFromMatrice() const;

    // Properties.
    const std::string& Name() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    int32_t Period() const { return period; }
    float SunDistance() const { return sunDistance; }
    int32_t Size() const { return size; }
    int32_t Temperature() const { return temperature; }
    int32_t NbClouds() const { return nbClouds; }
    // Kept within 0..10.
    void setNbClouds(int32_t value);
    bool IsInitialised() const { return isInitialised; }
    int32_t WindSpeed() const { return windSpeed; }
    int32_t NbHuman() const { return nbHuman; }
    int32_t NbHumanCapacity() const { return nbHumanCapacity; }
    // Raises the capacity-changed event when the value changes.
    void setNbHumanCapacity(int32_t value);
    int32_t NbPollution() const { return nbPollution; }
    int32_t NbEnergie() const { return nbEnergie; }
    int32_t NbEnergieCapacity() const { return nbEnergieCapacity; }
    int32_t NbRegenNatural() const { return nbRegenNatural; }
    float NbAscentionBonusPerTurn() const { return nbAscentionBonusPerTurn; }
    Constants::PLANET_CYCLE PlanetCycle() const { return planetCycle; }
    std::vector<std::unique_ptr<Slot>>& Slots() { return slots; }
    std::vector<Civ*>& ListOfCiv() { return listOfCiv; }
    std::vector<Civ*>& ListOfFreeCiv() { return listOfFreeCiv; }
    float Range() const { return range; }
    Constants::CIV_TYPES NextCivBuyable() const { return nextCivBuyable; }
    void setNextCivBuyable(Constants::CIV_TYPES value) { nextCivBuyable = value; }
    int32_t Score() const { return score; }
    ResourceHistory& HistoricResources() { return historicResources; }
    Slot* slotAt(int32_t index) const;

    // The solar system the planet was made for (its temperature modifier); not saved.
    SolarSystem* solarSystem = nullptr;
};
TERRAMUND_OWNED_ENUM_TABLE(Planet, PlanetMarker, TERRAMUND_PLANET_MARKER)
