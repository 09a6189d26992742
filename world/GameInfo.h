#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "foundation/RunningGame.h"
#include "foundation/Scenario.h"
#include "foundation/content/ResearchSO.h"
#include "world/AllResources.h"
#include "world/WorldEnums.h"

class Planet;
class SolarSystem;
class Faction;
class NaturalStructure;
class Structure;

// One point of a history series (x = day, y = value).
struct HistoryPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The running game: clock and days, the day budget, the scenario, the player's species, ascension and its
// experience table, research, the stock, the solar system, the colonised planets, the score and the history
// series. Reached through GameInfo::instance; every new one makes itself current.
//
// Ownership: the game state owns its stock and its solar system (which owns the planets, their slots, structures
// and inhabitants, the factions and the interest points). colonizedPlanets points into the solar system's
// planets and never owns them. A game state made with New() is owned by the class and retired to the end of the
// frame when the next one replaces it; one made on the stack (tests) is current while it lives.
class GameInfo : public RunningGame {
public:
#define TERRAMUND_GAME_MODE_TYPE(X) X(TIME_ATTACK, = 0) X(FREE, )
    TERRAMUND_ENUM_DECLARE(GameModeType, TERRAMUND_GAME_MODE_TYPE)

    // Fields, in declaration order.
    bool scalingAscension = false;
    bool noRotationOption = false;
    int32_t nbDaysElapsed = 0;
    int32_t ascensionLevel = 1;
    int32_t nbResearchAcquired = 0;
    std::vector<HistoryPoint> populationByCycle;
    std::vector<HistoryPoint> ascentionLevelByCycle;
    std::vector<HistoryPoint> nbPlanetByCycle;
    std::vector<HistoryPoint> nbResearchByCycle;
    std::unique_ptr<SolarSystem> currentSolarSystem;
    std::array<int32_t, 30> xpForLevel{};
    int32_t initDays = 300;
    static inline GameInfo* instance = nullptr;
    std::vector<int16_t> researchAcquired;
    std::vector<float> researchParamOne;
    std::unique_ptr<AllResources> allResources;
    uint32_t time = 0;
    GameModeType gameMode = GameModeType::FREE;
    std::vector<Planet*> colonizedPlanets;
    std::vector<Constants::CIV_TYPES> listOfCivTypesAvailableForFaction;
    int32_t nbCiv = 0;
    int32_t starshipSlotIndex = 0;
    int32_t score = 0;
    Constants::CIV_TYPES playerFaction = Constants::CIV_TYPES::CRODODILE;
    ScenarioPtr currentVictoryScenario;
    bool gameover = true;
    int32_t dayObjectiveReached = -1;
    int32_t bestScoreOfThisGame = 0;
    std::vector<int32_t> researchLevelForThisGame;
    int32_t pinatosaurusKilled = 0;
    Constants::SCENARIO_NAME currentScenarioName = Constants::SCENARIO_NAME::TUTORIAL;
    std::vector<bool> factionCivMarkers;
    int32_t oldScoreForNotification = 0;
    uint32_t timeSim = 0;
    // The end screen has been shown in this game. Kept apart from gameover, which a game continued after a
    // victory clears again so that its save stays resumable; no end event is posted once this is set.
    bool endScreenShown = false;

    GameInfo();
    ~GameInfo() override;
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // A new game state owned by the class; the previous owned one is retired to the end of the frame.
    static GameInfo& New();
    // Drops the owned game state at once (tests, leaving the process).
    static void ResetOwned();

    static GameInfo* Instance() { return instance; }
    static void setInstance(GameInfo* value) { instance = value; }

    void StartNewGame(ScenarioPtr scenario);
    bool GameHasStarted() const { return !gameover; }
    bool Gameover() const { return gameover; }
    void setGameover(bool value) { gameover = value; }

    // Clock and days.
    uint32_t Time() const { return time; }
    void setTime(uint32_t value) { time = value; }
    uint32_t TimeSim() const { return timeSim; }
    void setTimeSim(uint32_t value) { timeSim = value; }
    int32_t getCurrentTurnSecond() const;
    int32_t getCurrentSimTurnSecond() const;
    void addAnElapsedDay() { ++nbDaysElapsed; }
    void AddDays(int32_t days) { initDays += days; }
    int32_t getNbDays() const { return initDays - nbDaysElapsed; }
    int32_t NbDaysElapsed() const { return nbDaysElapsed; }
    void setNbDaysElapsed(int32_t value) { nbDaysElapsed = value; }
    int32_t InitDays() const { return initDays; }
    void setInitDays(int32_t value) { initDays = value; }
    GameModeType GameMode() const { return gameMode; }
    void setGameMode(GameModeType value) { gameMode = value; }

    // Colonised planets.
    void addAColonizedPlanet(Planet* planet);
    void RemoveAColonizedPlanet(Planet* planet);
    bool isColonized(const Planet* planet) const;
    std::vector<Planet*>& ColonizedPlanets() { return colonizedPlanets; }
    bool hasTag(Constants::PLANET_TAGS tags) const;
    int32_t getNbAllies() const;
    int32_t getNumberOfStructures(Constants::STRUCTURE_NAMES name) const;

    // Score.
    void AddScore(int32_t value);
    int32_t getScore() const { return score; }
    int32_t Score() const { return score; }
    void setScore(int32_t value) { score = value; }

    // Ascension.
    ResourcePtr getAscensionPrice() const;
    bool canBuyAscentionLevel(const AllResources& stock) const;
    bool BuyAscensionLevel(AllResources& stock);
    void UpgradeAscentionLevel();
    int32_t AscensionLevel() const { return ascensionLevel; }
    // Stores the level, then runs the domination check.
    void setAscensionLevel(int32_t value);
    int32_t getScienceUnitPerLevel(int32_t level) const;
    int32_t getMaxXpForLevel(int32_t level) const;
    int32_t getMinXpForLevel(int32_t level) const;
    void addAscensionBasedOnDamage(int32_t damage);
    int32_t calculateAscensionLevel(int32_t xp) const;
    int32_t getAscensionLevelForUpdate(int32_t xp) const;
    // Entry `index` of the experience table, saturated at the table's ends (see GameInfo.cpp).
    int32_t xpEntry(int32_t index) const;

    // Species pools.
    void initCivTypeAvailableForFaction();
    Constants::CIV_TYPES getRandomAvailableCivTypeForFaction();
    void removeACivTypeAvailableForFaction(Constants::CIV_TYPES type);
    Constants::CIV_TYPES getRandomAvailableCivTypeForCapsule() const;

    // Victory and counters.
    void VictoryReached() { dayObjectiveReached = nbDaysElapsed; }
    bool hasReachedVictory() const { return dayObjectiveReached != -1; }
    void increaseNbOfPinatosaurusKilled();
    void DiscoverTheEntirePlanet();
    void FactioCheckWonders();
    void initMarkers() { factionCivMarkers = {false}; }

    // History: each appends (day, current value).
    void UpdateCivNbHistoric();
    void UpdateNbPLanetsHistoric();
    void UpdateAcentionLevelHistoric();
    void UpdateNbResearchsHistoric();

    // Research state and bonuses (GameInfoResearch.cpp).
    bool hasAcquiredResearch(Constants::RESEARCH_TYPES type) const;
    bool hasAcquiredResearch(Constants::RESEARCH_TYPES type, int32_t level) const;
    int32_t getResearchLevel(Constants::RESEARCH_TYPES type) const;
    float getResearchParam(Constants::RESEARCH_TYPES type) override;
    float getResearchParam(Constants::RESEARCH_TYPES type) const;
    bool hasOneOfTheseResearch(const std::vector<Constants::RESEARCH_TYPES>& types) const;
    int32_t getPriceForNextResearch() const;
    bool canBuyNextResearch() const;
    // The research row is given by its research type and the price just computed.
    void AcquiredResearch(Constants::RESEARCH_TYPES researchType, int32_t price);
    void AcquiredFreeResearch(Constants::RESEARCH_TYPES type);
    void AcquireFreeResearch(Constants::RESEARCH_TYPES type, int32_t level);
    void drawResearchOrder();
    // Row indices of the research table that a level may draw and that the order does not hold yet.
    std::vector<int32_t> getListOfResearchStructForLevel(int32_t level) const;
    // The row at position i of this game's research order; std::out_of_range outside the order or the table.
    ResearchSO::ResearchStruct getResearchStructsByUnlockLevel(int32_t i) const;
    // The rows in this game's order (the research screen's buttons).
    std::vector<ResearchSO::ResearchStruct> getListOfResearchStructOrderByUnlock() const;
    // Access by the structure's row fields: its unlock level, its name and whether it needs an atmosphere.
    bool CanHaveAccessToThisStructure(int32_t unlock, Constants::STRUCTURE_NAMES structureName,
                                      bool atmosphereMandatory) const;
    bool isThisStuctureIsAvailableFromResearch(Constants::STRUCTURE_NAMES name, int32_t level = 0) const;
    ResourceList getPriceForDestructStructure(const ResourceList& listOfResourcesPrices) const;
    ResourceList getPriceForDestructStructure(const NaturalStructure* structure) const;
    void UpdateProdLevelForCiv() override;

    int32_t getTimeForConstructionWithBonus(int32_t t) const;
    int32_t getAscentionWithResearch(int32_t v) const;
    int32_t getFoodEatenWithResearch(int32_t v) const;
    int32_t getNbslotReveal() const;
    int32_t getCivCostInAscention() const;
    float getCriticalRessourceBonus(float v) const;
    int32_t getNbWorkerWithResearchBonus(int32_t v) const;
    float getWeaponRange(float r) const;
    int32_t getCivResistenceWithResearch(int32_t v) const;
    int32_t getDiplomacyBonus() const;
    int32_t getEnergieWithResearchBonus(int32_t v) const;
    float getPlanetRangeWithBonus(float r) const;
    float getSpeedOnPrefGroundBonus(float v) const;
    int32_t getWeaponDamage(int32_t d) const;
    int32_t getTradeBonus(int32_t q) const;
    int32_t getShieldChargeWithBonus(int32_t v) const;
    int32_t getPollutionWithResearchBonus(int32_t v) const { return v; }

    // RunningGame: the player's stock pays.
    bool buyWithPrimaryResources(const ResourceList& price) override;

    // Plain properties.
    int32_t NbCiv() const { return nbCiv; }
    void setNbCiv(int32_t value) { nbCiv = value; }
    Constants::CIV_TYPES PlayerFaction() const { return playerFaction; }
    void setPlayerFaction(Constants::CIV_TYPES value) { playerFaction = value; }
    SolarSystem* CurrentSolarSystem() const { return currentSolarSystem.get(); }
    void setCurrentSolarSystem(std::unique_ptr<SolarSystem> value);
    const ScenarioPtr& CurrentVictoryScenario() const { return currentVictoryScenario; }
    // Also stores the scenario's name.
    void setCurrentVictoryScenario(ScenarioPtr value);
    Constants::SCENARIO_NAME CurrentScenarioName() const { return currentScenarioName; }
    // Also looks the scenario up in the scenario table.
    void setCurrentScenarioName(Constants::SCENARIO_NAME value);
    AllResources& getAllResources() { return *allResources; }
    int32_t NbResearchAcquired() const { return nbResearchAcquired; }
    void setNbResearchAcquired(int32_t value) { nbResearchAcquired = value; }
    int32_t PinatosaurusKilled() const { return pinatosaurusKilled; }
    void setPinatosaurusKilled(int32_t value) { pinatosaurusKilled = value; }

    // Whether the running scenario has a victory option (false without a scenario).
    bool scenarioHas(Constants::VICTORY_OPTION option) const;

    // The scenario table lookup used by setCurrentScenarioName; set by the content holder.
    static inline ScenarioPtr (*scenarioLookup)(Constants::SCENARIO_NAME) = nullptr;

private:
    void initialise();
    void appendEventLogLine(const std::string& part) const;
    static std::unique_ptr<GameInfo>& owned();
};
TERRAMUND_OWNED_ENUM_TABLE(GameInfo, GameModeType, TERRAMUND_GAME_MODE_TYPE)
