#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Resource.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/FactionActionSO.h"
#include "world/WorldEnums.h"

class Planet;

// An AI civilisation of one species that owns planets: it grows, levels, buys actions, colonises, trades, offers
// tasks, may ally with the player, attack or be attacked. Its attitude towards the player is its satisfaction.
//
// Ownership: the solar system owns its factions through shared pointers. Planets point at their faction with a
// plain pointer that is cleared before the faction leaves the system; anything that may outlive the faction (a
// task, a delayed attack, a dialog) keeps a weak handle (weak_from_this) and does nothing once it has expired.
class Faction : public std::enable_shared_from_this<Faction> {
public:
#define TERRAMUND_FACTION_RELATIONSHIP(X) X(WORST_ENEMY, = 0) X(NEIGHBOR, ) X(FRIEND, ) X(ALLY, )
    TERRAMUND_ENUM_DECLARE(RELATIONSHIP, TERRAMUND_FACTION_RELATIONSHIP)
#define TERRAMUND_FACTION_CIV_MARKER(X) X(GotWonder, = 0)
    TERRAMUND_ENUM_DECLARE(civMarker, TERRAMUND_FACTION_CIV_MARKER)

    static constexpr int32_t SATISFACTION_MIN = -50;
    static constexpr int32_t SATISFACTION_MAX = 50;
    static constexpr int32_t SATISFACTION_FRIEND = 10;

    Constants::CIV_TYPES civType = Constants::CIV_TYPES::NONE;
    int32_t xp = 0;
    int32_t level = 1;
    int32_t actionLevel = 1;
    int32_t techno = 0;
    int32_t military = 0;
    int32_t life = 0;
    int32_t satisfaction = 0;
    int32_t population = 0;
    bool hasEncounterPlayer = false;
    std::vector<Planet*> listOfPlanets;
    int32_t factionIndex = 0;
    std::vector<Constants::FACTION_ACTIONS> listOfActionAcquiered;
    Constants::RESOURCE_TYPES wantedResourceType = Constants::RESOURCE_TYPES::NONE;
    Constants::FACTION_IA_TYPE TypeAI = Constants::FACTION_IA_TYPE::NORMAL;
    std::vector<Constants::CIV_TYPES> civFriends;
    std::string log;
    std::vector<bool> civMarkers;
    std::vector<int32_t> hatedMarkers;
    int32_t laserPower = 0;
    int32_t missilePower = 0;
    int32_t canonPower = 0;
    int32_t maxPopBasis = 0;

    // For loading.
    Faction();
    // A new faction of a species for a new game.
    Faction(const AnimalsSO::AnimalStruct& pAnimalStruct, int32_t pIndex);

    // Record and daily update (FactionRecord.cpp).
    void updateSimulation();
    int32_t Satisfaction() const { return satisfaction; }
    // Clamps to -50..50 and runs the satisfaction rules.
    void setSatisfaction(int32_t value);
    RELATIONSHIP getRelationship() const;
    int32_t getMaxPop() const;
    AnimalsSO::AnimalStruct getAnimalStruct() const;
    std::string getStringName() const;
    void addAPlanet(Planet* planet);
    bool hasAcquiredAction(Constants::FACTION_ACTIONS action) const;
    void updateLevel();
    void minorUpdate();
    void increaseMilitaryStocks();
    void logFactionAdavancement();
    void addLogDebug(const std::string& text);
    void checkWonders();
    std::vector<Planet*>& ListOfPlanets() { return listOfPlanets; }

    // Decisions, actions and colonisation (FactionDecisions.cpp).
    void TakeDecision();
    bool shouldIColonize();
    std::vector<Planet*> getPlanetInRange() const;
    Planet* chooseAPlanetToColonize(const std::vector<Planet*>& candidates) const;
    bool canBoughtAction(Constants::FACTION_ACTIONS action);
    // The action's row of the faction-action table; null when the table has no row for it.
    const FactionActionSO::FactionAction* getAction(Constants::FACTION_ACTIONS action) const;
    void renforceshield();
    void GenerateRandomWantedResource();
    Constants::RESOURCE_TYPES getWantedResourceType() const { return wantedResourceType; }

    // Attacks, diplomacy and trade effects (FactionDiplomacy.cpp).
    void Attack();
    void Attack(Planet* pAttackerPlanet);
    Planet* getClosedPlayerPlanet(const Planet* pPlanet) const;
    bool canAttackPLayer() const;
    void isAttackByPlayer(int32_t pBaseDamage, Planet* pAttackedPlanet);
    void fightBack(Planet* pAttackedPlanet);
    void TaskCompletedByPlayer();
    void TaskRefuseByPlayer();
    void TaskAbordByPlayer();
    void tradeEffect(const Resource* resourceGiven, int32_t nbSatisfaction);
    Constants::RESOURCE_TYPES justMadeTrade();
    void PunchEconomy(Planet* pPlanet);
    std::vector<Constants::RESOURCE_TYPES> getMainResourcesTypeFromPlanets() const;

private:
    // Bounds the decisions that call themselves through the satisfaction property.
    int32_t decisionDepth_ = 0;
};
TERRAMUND_OWNED_ENUM_TABLE(Faction, RELATIONSHIP, TERRAMUND_FACTION_RELATIONSHIP)
TERRAMUND_OWNED_ENUM_TABLE(Faction, civMarker, TERRAMUND_FACTION_CIV_MARKER)
