#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Resource.h"

class Planet;
class Structure;
class NaturalStructure;
class Civ;

// One ground slot of a planet's ring: at most one structure, its own buried resources, the inhabitants placed on
// it and a few display flags.
//
// Ownership: the slot owns its structure; taking it off retires it to the end of the frame (DeferredFree), since
// the schedule, the hub or a view may still hold it. The inhabitants in listOfAffectedCiv belong to the planet.
// parentPlanet is a back reference, never saved and set again after loading.
class Slot {
public:
    std::unique_ptr<Structure> structure;
    bool isVisibleByPlayer = false;
    ResourceList listOfMinableRessources;
    Constants::GROUND_TYPE ground_type = Constants::GROUND_TYPE::NONE;
    int16_t indexInPlanet = 0;
    bool wasScaned = false;
    std::vector<Civ*> listOfAffectedCiv;
    Constants::SLOT_NATURAL_STRUCTURE_TYPE bgNaturalStructureType = Constants::SLOT_NATURAL_STRUCTURE_TYPE::NONE;
    Planet* parentPlanet = nullptr;
    Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::NONE;

    // For loading.
    Slot();
    // For a new planet: also draws the slot's natural feature.
    Slot(Planet* planet, int16_t index, Constants::GROUND_TYPE ground);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    bool hasStructure() const { return structureName != Constants::STRUCTURE_NAMES::NONE && structure != nullptr; }
    bool hasArtificialStructure() const;
    Structure* getStructure() const { return structure.get(); }

    void addACiv(Civ* civ);
    void removeACiv(Civ* civ);
    void AffectTasksToCiv(Structure* structure);
    void affectTasksToCiv(Constants::CIV_TASK task);

    // Takes ownership and puts the structure on the slot; returns it.
    Structure* addStructure(std::unique_ptr<Structure> newStructure);
    NaturalStructure* addNaturalStructure(Constants::STRUCTURE_NAMES name, bool setBackground);
    void addRandomNaturalStructure(Constants::GROUND_TYPE ground);
    NaturalStructure* addCapsule();
    void removeStructure(bool withAnimation);
    void removeStructure() { removeStructure(false); }
    // Takes the structure off without freeing it (a ship that leaves its slot); the caller owns it.
    std::unique_ptr<Structure> releaseStructure();

    void checkCivInDanger(int32_t strength);
    void killAllCiv();
    void DestroySlot();
    void Terraform(Constants::GROUND_TYPE ground);
    void DiscoverSlot();
    bool IsInDanger() const;

    int32_t getNumberOfResources(Constants::RESOURCE_STATES state) const;
    std::array<int32_t, 2> getSolidLiquidRepartition() const;
    bool isMinableResourcesEmpty() const { return listOfMinableRessources.empty(); }

    ResourceList& ListOfMinableRessources() { return listOfMinableRessources; }
    Constants::GROUND_TYPE Ground_type() const { return ground_type; }
    void setGround_type(Constants::GROUND_TYPE value) { ground_type = value; }
    int16_t IndexInPlanet() const { return indexInPlanet; }
    bool WasScaned() const { return wasScaned; }
    void setWasScaned(bool value) { wasScaned = value; }
    std::vector<Civ*>& ListOfAffectedCiv() { return listOfAffectedCiv; }
    Constants::SLOT_NATURAL_STRUCTURE_TYPE BgNaturalStructureType() const { return bgNaturalStructureType; }
    Planet* ParentPlanet() const { return parentPlanet; }
    void setParentPlanet(Planet* value) { parentPlanet = value; }
    Constants::STRUCTURE_NAMES StructureName() const { return structureName; }
};
