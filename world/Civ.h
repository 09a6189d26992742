#pragma once

#include <cstdint>

#include "foundation/Constants.h"
#include "foundation/Resource.h"

class Structure;
class Slot;

// One inhabitant of the player: free on its planet or placed on one of its slots, where it builds or works.
// Ownership: the planet owns its inhabitants (Planet::ownedCivs); a ship owns its passengers in flight.
// parentSlot and workStructure are back references, never saved and rebuilt by affect() after loading.
class Civ {
public:
    Structure* workStructure = nullptr;
    Slot* parentSlot = nullptr;
    Constants::CIV_TYPES civType = Constants::CIV_TYPES::NONE;
    Constants::CIV_TASK task = Constants::CIV_TASK::NONE;
    int32_t parentSlotIndex = 0;
    float prodTimeModifier = 0.0f;

    // For loading: the loader fills the fields.
    Civ() = default;
    // With a game controller, the modifier is read at once from the species table.
    explicit Civ(Constants::CIV_TYPES type);

    void CalculateProdTimeModifier();
    void affect(Slot* slot);
    void desaffect();
    void desaffectFromStructure();
    void AffectTask(Structure* structure);

    Constants::CIV_TASK Task() const { return task; }
    // Stores the value only while the slot's structure is switched on; NONE otherwise.
    void setTask(Constants::CIV_TASK value);

    // Species statistics (the species row is looked up each time).
    bool isOnPrefGround(Constants::GROUND_TYPE ground) const;
    float getProdTimeModifier() const;
    int32_t getSurvivalBase() const;
    static float getSurvivalStat(int32_t stat, int32_t base);
    float getPercentCritical() const;
    ResourceList getPrefResource() const;
    int32_t getFoodEaten() const;
    int32_t getAscentionSpeed() const;
    bool isWorking() const { return workStructure != nullptr; }

    Structure* WorkStructure() const { return workStructure; }
    void setWorkStructure(Structure* value) { workStructure = value; }
    Slot* ParentSlot() const { return parentSlot; }
    void setParentSlot(Slot* value) { parentSlot = value; }
    Constants::CIV_TYPES CivType() const { return civType; }
    void setCivType(Constants::CIV_TYPES value) { civType = value; }
    Constants::CIV_TYPES getCivType() const { return civType; }
    float ProdTimeModifier() const { return prodTimeModifier; }
    void setProdTimeModifier(float value) { prodTimeModifier = value; }
};
