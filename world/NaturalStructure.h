/*
 * Gives the natural features of a slot one shared base that holds the store, the level and the
 * redraw flag behind the Structure interface; the kinds mostly differ in how they fill the store.
 * Building from a row takes two steps: the base constructor takes the slot and row, then the
 * kind's own constructor calls init(), because a virtual call made while the base is still being
 * built would not reach the kind's addResources. The store comes first, since the thresholds and
 * the level are worked out from it. The default constructors skip all this and leave the fields at
 * their initial values, for loading to fill.
 */
#pragma once

#include <vector>

#include "foundation/content/NaturalStructureSO.h"
#include "world/Structure.h"
#include "world/WorldEnums.h"

// A natural feature of a slot: a finite store of one or two resources that the slot's inhabitants harvest. Built
// from the start; its level follows the quantity left; it may regenerate each day and leaves the slot when its
// store runs out. The kinds below decide what the store holds and a few behaviours of their own.
class NaturalStructure : public Structure {
public:
    // Stays NONE on a default-constructed object, and getName() reports that until a name is set.
    Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::NONE;
    // ListOfExternalResources() hands this out by reference, so a write through it changes neither
    // the level nor mustUpdateDisplay by itself.
    ResourceList listOfExternalResources;
    int32_t level = 1;
    // Starts true so that a new or loaded feature is drawn at least once.
    bool mustUpdateDisplay = true;
    std::vector<int32_t> arrayOfLevel;
    bool canRegen = false;
    // Held by value, so the structure does not depend on the lifetime of the row passed to its
    // constructor.
    NaturalStructureSO::NaturalStructureStruct defaultStructureData;

    // For loading: level 1, to be redrawn.
    NaturalStructure();
    // From a slot and a row: fills the store (addResources), then the thresholds and the level. Each kind's
    // constructor calls init() so that its own addResources runs.
    NaturalStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);

    void InitFromSave() override;
    Constants::STRUCTURE_NAMES getName() const override { return structureName; }
    Constants::STRUCTURE_TYPES getStructureType() const override { return Constants::STRUCTURE_TYPES::NATURE; }
    void ProductionUpdate(ResourceList& produced, AllResources& stock, int32_t quantity) override;
    int32_t getDestructionPrice() const override;
    int32_t getNbWorkerMax() const override;
    // Ignores its argument, so even a null resource gives true. The overload without arguments is
    // a separate virtual: a kind that overrides just one of the two hides the other name when
    // called through the kind's own type.
    bool canCollectResource(const Resource*) const override { return true; }
    int32_t getLevel() const override { return level; }
    void UpdateProductionTime() override;
    bool IsConstruct() const override { return true; }

    // The three this class adds.
    virtual void addResources() {}
    // Virtual because animals and capsules end in their own way; the other kinds here use this
    // version.
    virtual void Die();
    virtual bool canCollectResource() const { return true; }

    void checkLevel();
    bool regenFirstResource(int32_t value);
    ResourceList getResourcesWhenDestroyed() const;
    int32_t getExternalResourceQty() const;
    int32_t getExternalResourceMax() const;

    Constants::STRUCTURE_NAMES StructureName() const { return structureName; }
    void setStructureName(Constants::STRUCTURE_NAMES value) { structureName = value; }
    ResourceList& ListOfExternalResources() { return listOfExternalResources; }
    int32_t Level() const { return level; }
    // Stores the value alone: the quantity left and the redraw flag stay as they were.
    void setLevel(int32_t value) { level = value; }
    bool MustUpdateDisplay() const { return mustUpdateDisplay; }
    void setMustUpdateDisplay(bool value) { mustUpdateDisplay = value; }
    std::vector<int32_t>& ArrayOfLevel() { return arrayOfLevel; }
    bool CanRegen() const { return canRegen; }

protected:
    // The second half of construction from a row, once the kind is complete: store, thresholds, level.
    void init();
    // A quantity drawn from qteMin up to, not including, the bound.
    int32_t drawQuantity(int32_t upperBound) const;
};

// The one kind here that replaces the production step as well as the filling of the store.
class ForestStructure : public NaturalStructure {
public:
    ForestStructure() = default;
    ForestStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
    // A flat value that does not follow the level or the quantity left: a nearly exhausted forest
    // still gives 1.
    int32_t getPolutionReduce() const override { return 1; }
    // Runs in place of the base step, so a change made there reaches forests only if this override
    // calls it.
    void ProductionUpdate(ResourceList& produced, AllResources& stock, int32_t quantity) override;
};

class FoodStructure : public NaturalStructure {
public:
    FoodStructure() = default;
    FoodStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
    int32_t getPolutionReduce() const override { return 0; }
};

class WaterStructure : public NaturalStructure {
public:
    WaterStructure() = default;
    WaterStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
    int32_t getPolutionReduce() const override { return 1; }
};

class MountainStructure : public NaturalStructure {
public:
    MountainStructure() = default;
    MountainStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

// Carries a flag besides its row, so its constructor takes one more argument. Anything
// addResources reads must be set before that constructor calls init().
class AnimalsStructure : public NaturalStructure {
public:
    // False after the default constructor, so a loaded alpha needs it restored separately.
    bool IsAlpha = false;
    AnimalsStructure() = default;
    AnimalsStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row, bool alpha);
    void addResources() override;
    bool IsDangerous() const override { return true; }
    // Replaces the base ending, so whatever the base does on death happens here only if this
    // version calls it or repeats it.
    void Die() override;
};

class CapsuleStructure : public NaturalStructure {
public:
    // Comes from the constructor's species argument; NONE marks a capsule that has not been given
    // one.
    Constants::CIV_TYPES civType = Constants::CIV_TYPES::NONE;
    CapsuleStructure() = default;
    CapsuleStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row, Constants::CIV_TYPES species);
    void addResources() override;
    void Die() override;
};

class ContainerStructure : public NaturalStructure {
public:
    ContainerStructure() = default;
    ContainerStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
    bool IsDangerous() const override { return true; }
};

class EnergicCristalStructure : public NaturalStructure {
public:
    EnergicCristalStructure() = default;
    EnergicCristalStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
    // Overridden here alone among these kinds; the others keep the inherited energy figure.
    int32_t getEnergieProduce() const override;
};

class FlyingSaucerStructure : public NaturalStructure {
public:
    FlyingSaucerStructure() = default;
    FlyingSaucerStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

class MonolithStructure : public NaturalStructure {
public:
    MonolithStructure() = default;
    MonolithStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

class PoopStructure : public NaturalStructure {
public:
    PoopStructure() = default;
    PoopStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

class RedballDistribStructure : public NaturalStructure {
public:
    RedballDistribStructure() = default;
    RedballDistribStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

class RuinArcheologicStructure : public NaturalStructure {
public:
    RuinArcheologicStructure() = default;
    RuinArcheologicStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

class RuinStucture : public NaturalStructure {
public:
    RuinStucture() = default;
    RuinStucture(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

class VolcanoStructure : public NaturalStructure {
public:
    VolcanoStructure() = default;
    VolcanoStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
    // Constant at 5 whatever the level or the store left, five times the 1 that a forest or water
    // reports as reduction.
    int32_t getPolutionProduce() const override { return 5; }
};

class WeaponsStructure : public NaturalStructure {
public:
    WeaponsStructure() = default;
    WeaponsStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row);
    void addResources() override;
};

// Declared with its view; nothing in the game creates one.
class ConcretionStructure : public NaturalStructure {
public:
// The first entry fixes 0 and the rest count up from it: IRON is 1, RUINS 3, BLACK_MONOLITH 5. An
// entry inserted in the middle shifts the number of each one after it, so new ones belong at the
// end.
#define TERRAMUND_CONCRETION_TYPE(X)                                                                           \
    X(GOLD, = 0) X(IRON, ) X(ALIEN_TECH, ) X(RUINS, ) X(URANIUM_PROP, ) X(BLACK_MONOLITH, )
    TERRAMUND_ENUM_DECLARE(CONCRETION_TYPE, TERRAMUND_CONCRETION_TYPE)

    CONCRETION_TYPE concretionType = CONCRETION_TYPE::GOLD;
    // With no constructor from a row, init() is not run and the inherited addResources adds
    // nothing, so the store starts empty.
    ConcretionStructure() = default;
    bool IsDangerous() const override { return true; }
};
// Stands after the class because it names the nested enum, and reuses the same list so the table
// and the enum cannot drift apart.
TERRAMUND_OWNED_ENUM_TABLE(ConcretionStructure, CONCRETION_TYPE, TERRAMUND_CONCRETION_TYPE)
