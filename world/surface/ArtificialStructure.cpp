// Artificial structures. Stubs: neutral results, no side effects.
#include "world/ArtificialStructure.h"

ArtificialStructure::ArtificialStructure() { isActive = true; }
ArtificialStructure::ArtificialStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot)
    : defaultStructureData(row) {
    parentSlot = slot;
    structureName = row.structureName;
    level = row.level;
}
void ArtificialStructure::InitFromSave() {}
Constants::STRUCTURE_NAMES ArtificialStructure::getName() const { return defaultStructureData.structureName; }
Constants::STRUCTURE_TYPES ArtificialStructure::getStructureType() const { return defaultStructureData.type; }
void ArtificialStructure::ProductionUpdate(ResourceList&, AllResources&, int32_t) {}
int32_t ArtificialStructure::getQuantityForProduction() const { return 0; }
int32_t ArtificialStructure::getEnergieProduce() const { return 0; }
int32_t ArtificialStructure::getEnergieCost() const { return 0; }
int32_t ArtificialStructure::getPolutionProduce() const { return 0; }
int32_t ArtificialStructure::getShield() const { return 0; }
int32_t ArtificialStructure::getRegen() const { return 0; }
float ArtificialStructure::getAscentionBonus() const { return 0.0f; }
int32_t ArtificialStructure::getHumanCapacity() const { return 0; }
int32_t ArtificialStructure::getAttackCapacity() const { return 0; }
int32_t ArtificialStructure::getDestructionPrice() const { return 0; }
int32_t ArtificialStructure::getNbWorkerMax() const { return 0; }
bool ArtificialStructure::canCollectResource(const Resource*) const { return false; }
void ArtificialStructure::UpdateProductionTime() {}
int32_t ArtificialStructure::getScoreValue() const { return 0; }
void ArtificialStructure::Activate(bool value) { isActive = value; }
const ResourceList& ArtificialStructure::getPrice() const { return defaultStructureData.listOfResourcesPrices; }
int32_t ArtificialStructure::getUnlockLevel() const { return 0; }
bool ArtificialStructure::isAtmosphereMandatory() const { return false; }
bool ArtificialStructure::isSafeOnVolcano() const { return false; }
bool ArtificialStructure::canDigResource() const { return false; }
Constants::RESOURCE_STATES ArtificialStructure::resourceTypeCompatible() const { return Constants::RESOURCE_STATES::NONE; }
Recipe* ArtificialStructure::getRecipe(int32_t) { return nullptr; }
void ArtificialStructure::selectRecipe(int32_t) {}
const Recipe* ArtificialStructure::getDefaultRecipe() const { return nullptr; }
ResourceList ArtificialStructure::TransformResources(int32_t) { return {}; }
void ArtificialStructure::construct() {}
void ArtificialStructure::upgrade(const StructureSO::ArtificialStructureStruct&) {}
