#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "game_flow/ProductionBucket.h"
#include "world/WorldEnums.h"

class Planet;
class SolarSystem;
class Structure;
class StarshipStructure;
class Faction;
class Slot;
class ScreenUIService;
class PlanetViewService;
class SolarSystemViewService;
class EncyclopediaService;
class MiniPlanetService;
class SaveIconService;

// The controller of a running game, one per scene, reached through GameManager::Instance: the 0.1 s tick clock,
// the production schedule, the day cycle, the start and the end of a game, the save points, the view switching
// and the removal of planets and factions.
//
// Ownership: the schedule holds plain pointers to structures owned by their slots; a structure that is freed
// tells the controller to forget it (ForgetStructure), and removed ones are freed only at the end of the frame.
// Buckets are keyed by tick and keep their members in insertion order. A ship between two slots (the starting
// ship, one in flight) is owned here through ownedStarship; starshipStructure points at the ship that waits.
class GameManager : public engine::Component {
public:
#define TERRAMUND_GAME_STATE(X) X(PAUSE, = 0) X(PLAY, ) X(FAST_FORWARD, ) X(MENU, ) X(GAMEOVER, )
    TERRAMUND_ENUM_DECLARE(GAME_STATE, TERRAMUND_GAME_STATE)

    using Schedule = std::map<uint32_t, ProductionBucket>;

    static inline GameManager* Instance = nullptr;
    ScreenUIService* screenUI = nullptr;
    PlanetViewService* planetView = nullptr;
    SolarSystemViewService* solarSystemView = nullptr;
    EncyclopediaService* encyclopedia = nullptr;
    uint32_t lastTimeProd = 0;
    StarshipStructure* starshipStructure = nullptr;
    bool mustUpdatePlanetRange = false;
    Schedule dictionnaryOfStructuresByProductionTime;
    std::vector<Structure*> ListOfStructuresToRemove;
    Schedule dictionnaryOfStructuresToAdd;
    GAME_STATE gameState = GAME_STATE::PAUSE;
    std::string filename = "Save/SavedGalaxy.txt";
    int32_t periodTime = 0;
    int32_t maxBuildingLeft = 0;
    Constants::VICTORY_OPTION victoryConditionReached = static_cast<Constants::VICTORY_OPTION>(0);
    float timeIncrease = 0.0f;
    float timer = 0.1f;
    std::unique_ptr<StarshipStructure> ownedStarship;
    // The HUD's save icon; none when the HUD has none.
    SaveIconService* saveIcon = nullptr;

    GameManager();
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Engine callbacks (GameManager.cpp).
    // Set-up when the controller is created: singleton take-over, empty schedule, the loaded game back on it, the
    // day length.
    void Awake() override;
    // Scene start: the day counter, the food sampler, the sound manager's game start.
    void Start() override;
    // The accumulator: one tick when it reaches the tick length, then it restarts at 0.
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    // The accumulator step with a given fixed-step length.
    void AddFixedStep(float fixedDeltaTime);

    // Clock (GameManager.cpp).
    void AddTime();
    void CheckUpdateProd();
    void CheckUpdateSim();
    // The routine of a day boundary: waits for the end of the frame, then runs UpdateSimulation.
    engine::Coroutine doSim();
    int32_t PeriodTime() const { return periodTime; }
    Schedule& DictionnaryOfStructuresByProductionTime() { return dictionnaryOfStructuresByProductionTime; }
    uint32_t getGameTime() const;
    bool GameIsOver() const { return gameState == GAME_STATE::GAMEOVER; }
    std::vector<Planet*>* ColonizedPlanets() const;
    // Removes a freed structure from the schedule, the staged additions and the staged removals.
    void ForgetStructure(Structure* structure);

    // Production schedule (surface/ProductionSchedule.cpp).
    void AddStructureForProduction(Structure* structure);
    void RemoveStructureForProduction(Structure* structure);
    void UpdateStructureByTime(Structure* structure, uint32_t t);
    bool RemoveStructureForProductionAt(Structure* structure, uint32_t key);
    void RemoveStructureFromProductionList(Structure* structure);
    void UpdateProduction();
    void ProductFromStructure(Structure* structure, Planet* planet, int32_t quantity, ResourceList& result);
    void updateStructureView(Structure* structure);

    // Day cycle (life/DayCycle.cpp).
    void updateDayRelatedThings();
    void UpdateSimulation();
    void UpdateDaysDisplay();
    void updateFoodHistory();
    void UpdateFoodHistoryAfterOnTurn();
    float getFoodVariabilty() const;
    int32_t getNbFoodEatenByPeriod() const;
    int32_t getAscentionByPeriod() const;
    int32_t getNbCiv() const;

    // Start of a game (life/GameStart.cpp).
    void StartNewGame();
    void InitFirstPlanet(Planet* planet);
    void setneedDestroyrocket(bool value);
    void setAscensionMode(bool value);
    // The starting ship's landing when a planet is shown (part of zoomOnAPlanet).
    bool LandStartingShipIfNeeded(Planet* planet);
    // The model's side of a touchdown: the ship becomes the landing slot's structure, its cargo joins the stock
    // and its passengers the planet. The landing view calls it at the end of the descent; with no planet view
    // the starting ship touches down at once. False when the ship cannot be placed (no slot, ship not held).
    bool StarshipTouchdown(StarshipStructure* ship, Slot* landingSlot);
    // 3 s of game time after the starting ship's landing began, the first planet's ship slot is emptied.
    engine::Coroutine destroyFirstShip(Planet* planet, int32_t slotIndex);

    // Victory, game over and the end (flow/EndOfGame.cpp).
    void GameIsOver(Constants::GAMEOVER_STATE reason);
    void checkNoMorePlanet();
    void Victory(Constants::VICTORY_OPTION option);
    void DisplayVictory(bool allDead);
    void DisplayGameOver();
    void GiveUp();
    void Continue();
    void ZoomOnGalaxy();
    void restart();
    void quit();
    void DiscoverOurGame();
    int32_t getNbScenarioCompleted(Constants::PACKID group) const;
    int32_t getNbScenarioRankS() const;
    void Authenticate() {}
    void DisplayHighscore(Constants::SCENARIO_NAME) {}
    void DisplayAchievements() {}

    // Save points and view switching (flow/SavePointsAndViews.cpp).
    void Save();
    void SavePlayerInfo();
    void desactiveSaveIcon();
    void zoomOnAPlanet(MiniPlanetService* mapObject, Planet* planet);
    void displayPlanet(Planet* planet);
    void setDisplayPlanet(bool value);
    void setDisplaySolarSystem(bool value);
    void zoomOnASolarSystem(SolarSystem* system, Planet* planetLeft);
    void zoomOffAPlanet(Planet* planet);
    void back();
    void ZoomAtSolarSystem();
    void displayNextPlanet(int32_t step);
    void DisplayPlanet(Planet* planet, float delay);
    void zoomAfterLaunchShip(float delay, Planet* planet);
    void displayPlanetUI();
    void displayEncyclopedia(bool open);
    void displayEncyclopedia(const std::string& key);
    // The application goes to the background (true) or comes back (false): a game in progress is saved on the
    // way out, since a phone may end a background application without warning.
    void OnApplicationPause(bool pauseStatus) override;

    // Planet loss, faction removal and abandoned planets (factions/PlanetLoss.cpp).
    void RemovePlanet(Planet* planet);
    void killFaction(Faction* faction);
    void AbandonFaction(Faction* faction);
    void quitFightMode();
    void PlanetAbandonByFaction(Faction* faction, Planet* planet);
    void addStructOnSlot(Slot* slot, Constants::STRUCTURE_NAMES name, bool checkGround, int32_t level);
    bool AStarshipHasThisDestination(Planet* planet) const;

private:
    int32_t endOfFrameHook_ = 0;
};
TERRAMUND_OWNED_ENUM_TABLE(GameManager, GAME_STATE, TERRAMUND_GAME_STATE)
