#pragma once

#include <cstdint>

#include "foundation/Constants.h"
#include "foundation/Resource.h"

class Slot;
class AllResources;

// The base of everything that stands on a slot: the natural features and the buildings. It holds what every kind
// shares and the 25 overridable operations through which the planet's totals, the production schedule, the
// inhabitants, the loader and the views drive a structure without knowing its kind.
//
// Ownership: the slot owns its structure (a ship between two slots is owned by the game controller). parentSlot
// is a back reference, never saved. When a structure is freed it tells the game flow to forget it, so the
// production schedule never holds a freed structure.
class Structure {
public:
    Slot* parentSlot = nullptr;
    int32_t nbAffectedWorker = 0;
    float civProdTimeModifier = 0.0f;
    ResourceList resourceProduceHistory;
    uint32_t productionTime = 0;
    uint32_t lastProductionTime = 0;
    bool isConstruct = false;
    int32_t nbHitBeforeBuildDone = 0;

    Structure() = default;
    virtual ~Structure();
    Structure(const Structure&) = delete;
    Structure& operator=(const Structure&) = delete;

    // The overridable operations, in the order of the class's table.
    virtual void InitFromSave() {}
    virtual Constants::STRUCTURE_NAMES getName() const { return Constants::STRUCTURE_NAMES::NAT_FOREST; }
    virtual Constants::STRUCTURE_TYPES getStructureType() const { return Constants::STRUCTURE_TYPES::NATURE; }
    virtual void ProductionUpdate(ResourceList& /*produced*/, AllResources& /*stock*/, int32_t /*quantity*/) {}
    virtual int32_t getQuantityForProduction() const { return nbAffectedWorker; }
    virtual int32_t getEnergieProduce() const { return 0; }
    virtual int32_t getEnergieCost() const { return 0; }
    virtual int32_t getPolutionReduce() const { return 0; }
    virtual int32_t getPolutionProduce() const { return 0; }
    virtual int32_t getShield() const { return 0; }
    virtual int32_t getRegen() const { return 0; }
    virtual float getAscentionBonus() const { return 0.0f; }
    virtual int32_t getHumanCapacity() const { return 0; }
    virtual int32_t getAttackCapacity() const { return 0; }
    virtual int32_t getDestructionPrice() const { return 0; }
    virtual int32_t getNbWorkerMax() const { return 3; }
    virtual bool canCollectResource(const Resource* /*resource*/) const { return true; }
    virtual int32_t getLevel() const { return 1; }
    virtual void UpdateProductionTime() {}
    virtual int32_t getScoreValue() const { return 0; }
    virtual bool IsActive() const { return true; }
    virtual void Activate(bool /*value*/) {}
    virtual bool IsConstruct() const { return isConstruct; }
    virtual void setIsConstruct(bool value) { isConstruct = value; }
    virtual bool IsDangerous() const { return false; }

    // Shared operations.
    int32_t NbAffectedWorker() const { return nbAffectedWorker; }
    // Negative values store 0; going from 0 to exactly 1 puts the structure on the production schedule.
    void setNbAffectedWorker(int32_t value);
    int32_t getNbWorker() const { return nbAffectedWorker; }
    bool hasRoomForNewWorker() const { return nbAffectedWorker < getNbWorkerMax(); }
    uint32_t getProductionTime() const { return productionTime; }
    // The last production tick, or the current game time while there was none.
    uint32_t oldProductionTime() const;
    void setOldProductionTime(uint32_t value) { lastProductionTime = value; }
    int32_t NbHitBeforeBuildDone() const { return nbHitBeforeBuildDone; }
    void setNbHitBeforeBuildDone(int32_t value) { nbHitBeforeBuildDone = value; }

    void UpdateCivDataModifier(bool recomputeEachInhabitant);
    ResourcePtr CollectResources(ResourceList& store, int32_t quantity);
    Resource* getResourceWithCivBonusPrefResource(Resource* resource);
    void UpdateResourceToHistory(const Resource* resource);
    void DropCrateRessource(Constants::RESOURCE_TYPES type, int32_t quantity);
    void DisplayBubble(Constants::BUBBLE_INFO_STATES state, Resource* resource);
    void ReAffectCivs();
    int32_t getTimeForConstruction() const;
    void Appear();
    void Destroy();
};
