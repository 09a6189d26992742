// Natural structures and their kinds. Stubs: neutral results, no side effects.
#include "world/NaturalStructure.h"

NaturalStructure::NaturalStructure() = default;
NaturalStructure::NaturalStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row)
    : structureName(row.structureName), defaultStructureData(row) {
    parentSlot = slot;
}
void NaturalStructure::init() {}
int32_t NaturalStructure::drawQuantity(int32_t) const { return 0; }
void NaturalStructure::InitFromSave() {}
void NaturalStructure::ProductionUpdate(ResourceList&, AllResources&, int32_t) {}
int32_t NaturalStructure::getDestructionPrice() const { return 0; }
int32_t NaturalStructure::getNbWorkerMax() const { return 0; }
void NaturalStructure::UpdateProductionTime() {}
void NaturalStructure::Die() {}
void NaturalStructure::checkLevel() {}
bool NaturalStructure::regenFirstResource(int32_t) { return false; }
ResourceList NaturalStructure::getResourcesWhenDestroyed() const { return {}; }
int32_t NaturalStructure::getExternalResourceQty() const { return 0; }
int32_t NaturalStructure::getExternalResourceMax() const { return 0; }

#define TERRAMUND_KIND_STUB(Kind)                                                                              \
    Kind::Kind(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row) : NaturalStructure(slot, row) {} \
    void Kind::addResources() {}
TERRAMUND_KIND_STUB(ForestStructure)
TERRAMUND_KIND_STUB(FoodStructure)
TERRAMUND_KIND_STUB(WaterStructure)
TERRAMUND_KIND_STUB(MountainStructure)
TERRAMUND_KIND_STUB(ContainerStructure)
TERRAMUND_KIND_STUB(EnergicCristalStructure)
TERRAMUND_KIND_STUB(FlyingSaucerStructure)
TERRAMUND_KIND_STUB(MonolithStructure)
TERRAMUND_KIND_STUB(PoopStructure)
TERRAMUND_KIND_STUB(RedballDistribStructure)
TERRAMUND_KIND_STUB(RuinArcheologicStructure)
TERRAMUND_KIND_STUB(RuinStucture)
TERRAMUND_KIND_STUB(VolcanoStructure)
TERRAMUND_KIND_STUB(WeaponsStructure)
#undef TERRAMUND_KIND_STUB

void ForestStructure::ProductionUpdate(ResourceList&, AllResources&, int32_t) {}
AnimalsStructure::AnimalsStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row, bool alpha)
    : NaturalStructure(slot, row), IsAlpha(alpha) {}
void AnimalsStructure::addResources() {}
void AnimalsStructure::Die() {}
CapsuleStructure::CapsuleStructure(Slot* slot, const NaturalStructureSO::NaturalStructureStruct& row,
                                   Constants::CIV_TYPES species)
    : NaturalStructure(slot, row), civType(species) {}
void CapsuleStructure::addResources() {}
void CapsuleStructure::Die() {}
int32_t EnergicCristalStructure::getEnergieProduce() const { return 0; }
