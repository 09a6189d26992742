// The slot. Stubs: neutral results, no side effects.
#include "world/Slot.h"

#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/NaturalStructure.h"

Slot::Slot() = default;
Slot::Slot(Planet* planet, int16_t index, Constants::GROUND_TYPE ground)
    : ground_type(ground), indexInPlanet(index), parentPlanet(planet) {}
Slot::~Slot() = default;
bool Slot::hasArtificialStructure() const {
    return hasStructure() && dynamic_cast<const ArtificialStructure*>(structure.get()) != nullptr;
}
void Slot::addACiv(Civ*) {}
void Slot::removeACiv(Civ*) {}
void Slot::AffectTasksToCiv(Structure*) {}
void Slot::affectTasksToCiv(Constants::CIV_TASK) {}
Structure* Slot::addStructure(std::unique_ptr<Structure> newStructure) {
    structure = std::move(newStructure);
    structureName = structure ? structure->getName() : Constants::STRUCTURE_NAMES::NONE;
    return structure.get();
}
NaturalStructure* Slot::addNaturalStructure(Constants::STRUCTURE_NAMES, bool) { return nullptr; }
void Slot::addRandomNaturalStructure(Constants::GROUND_TYPE) {}
NaturalStructure* Slot::addCapsule() { return nullptr; }
void Slot::removeStructure(bool) {}
std::unique_ptr<Structure> Slot::releaseStructure() { return nullptr; }
void Slot::checkCivInDanger(int32_t) {}
void Slot::killAllCiv() {}
void Slot::DestroySlot() {}
void Slot::Terraform(Constants::GROUND_TYPE) {}
void Slot::DiscoverSlot() {}
bool Slot::IsInDanger() const { return false; }
int32_t Slot::getNumberOfResources(Constants::RESOURCE_STATES) const { return 0; }
std::array<int32_t, 2> Slot::getSolidLiquidRepartition() const { return {0, 0}; }
