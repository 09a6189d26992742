// Starship and sign board. Stubs: neutral results, no side effects.
#include "world/StarshipStructure.h"

#include "world/Civ.h"

StarshipStructure::StarshipStructure() = default;
StarshipStructure::StarshipStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot)
    : ArtificialStructure(row, slot) {}
StarshipStructure::~StarshipStructure() = default;
void StarshipStructure::addACiv(std::unique_ptr<Civ> civ) {
    if (civ) listOfAstroCiv.push_back(std::move(civ));
}
void StarshipStructure::addResource(const Resource*) {}
void StarshipStructure::Launch() {}
void StarshipStructure::unloadCargo(AllResources&) {}
void StarshipStructure::unloadAstroCiv() {}

BoardSignStructure::BoardSignStructure() = default;
BoardSignStructure::BoardSignStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot)
    : ArtificialStructure(row, slot) {}
