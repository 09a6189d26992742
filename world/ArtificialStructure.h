#pragma once

#include <optional>
#include <vector>

#include "foundation/Recipe.h"
#include "foundation/content/StructureSO.h"
#include "world/Structure.h"

// A building raised on a slot from one level row of the structure table: placed, built by hits, completed,
// switched on and off by the planet's energy, upgraded level by level, and at its due ticks digging its slot's
// resources and running its current recipe.
class ArtificialStructure : public Structure {
public:
    bool isActive = false;
    StructureSO::ArtificialStructureStruct defaultStructureData;
    std::vector<Recipe> listOfRecipe;
    std::optional<Recipe> currentRecipe;
    int32_t level = 1;
    int32_t currentRecipeIndex = 0;
    Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::NONE;

    // For loading: active, the loader fills the rest.
    ArtificialStructure();
    ArtificialStructure(const StructureSO::ArtificialStructureStruct& row, Slot* slot);

    void InitFromSave() override;
    Constants::STRUCTURE_NAMES getName() const override;
    Constants::STRUCTURE_TYPES getStructureType() const override;
    void ProductionUpdate(ResourceList& produced, AllResources& stock, int32_t quantity) override;
    int32_t getQuantityForProduction() const override;
    int32_t getEnergieProduce() const override;
    int32_t getEnergieCost() const override;
    int32_t getPolutionProduce() const override;
    int32_t getShield() const override;
    int32_t getRegen() const override;
    float getAscentionBonus() const override;
    int32_t getHumanCapacity() const override;
    int32_t getAttackCapacity() const override;
    int32_t getDestructionPrice() const override;
    int32_t getNbWorkerMax() const override;
    bool canCollectResource(const Resource* resource) const override;
    int32_t getLevel() const override { return level; }
    void UpdateProductionTime() override;
    int32_t getScoreValue() const override;
    bool IsActive() const override { return isActive; }
    void Activate(bool value) override;

    const ResourceList& getPrice() const;
    int32_t getUnlockLevel() const;
    bool isAtmosphereMandatory() const;
    bool isSafeOnVolcano() const;
    bool canDigResource() const;
    Constants::RESOURCE_STATES resourceTypeCompatible() const;
    bool haveARecipe() const { return !listOfRecipe.empty(); }
    bool haveMoreThanOneRecipe() const { return listOfRecipe.size() > 1; }
    Recipe* getRecipe(int32_t i);
    void selectRecipe(int32_t i);
    const Recipe* getDefaultRecipe() const;
    // Runs the current recipe, or the default one when the current cannot, appending what it made to `made`.
    void TransformResources(int32_t quantity, ResourceList& made);
    void construct();
    void upgrade(const StructureSO::ArtificialStructureStruct& nextRow);

    const StructureSO::ArtificialStructureStruct& DefaultStructureData() const { return defaultStructureData; }
    void setDefaultStructureData(const StructureSO::ArtificialStructureStruct& row) { defaultStructureData = row; }
    std::vector<Recipe>& ListOfRecipe() { return listOfRecipe; }
    Recipe* CurrentRecipe() { return currentRecipe ? &*currentRecipe : nullptr; }
    int32_t Level() const { return level; }
    void setLevel(int32_t value) { level = value; }
    int32_t CurrentRecipeIndex() const { return currentRecipeIndex; }
    void setCurrentRecipeIndex(int32_t value) { currentRecipeIndex = value; }
    Constants::STRUCTURE_NAMES StructureName() const { return structureName; }
    void setStructureName(Constants::STRUCTURE_NAMES value) { structureName = value; }
};
