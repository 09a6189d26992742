#pragma once

#include "foundation/Resource.h"
#include "foundation/content/RecipesSO.h"

#include <optional>

// One transformation recipe of a structure: a copy of a recipe row that runs itself against the player's stock.
class Recipe {
public:
    RecipesSO::RecipeStruct recipeStruct;

    Recipe() = default;
    explicit Recipe(RecipesSO::RecipeStruct row) : recipeStruct(std::move(row)) {}

    Constants::RECIPE_NAMES getName() const { return recipeStruct.name; }
    // The row's own lists, shared.
    const ResourceList& getInResources() const { return recipeStruct.inResources; }
    const ResourceList& getOutResources() const { return recipeStruct.outResources; }
    bool isUnlocked(int32_t structureLevel) const { return structureLevel >= recipeStruct.unlockLevel; }
    const RecipesSO::RecipeStruct& RecipeStruct() const { return recipeStruct; }
    void setRecipeStruct(RecipesSO::RecipeStruct row) { recipeStruct = std::move(row); }

    bool IsDiscoverd() const { return discovered_; }
    void setIsDiscoverd(bool value) { discovered_ = value; }
    bool IsDefault() const { return default_; }
    void setIsDefault(bool value) { default_ = value; }

    // One run: pays the inputs once from the player's stock (all or nothing) and returns new output records
    // multiplied by `multiplier`; none when the inputs cannot be paid. Without a running game only a recipe
    // with no inputs produces.
    std::optional<ResourceList> getAndTransformeResource(int32_t multiplier) const;
    // The same run, appending the outputs to `produced` (a buffer the caller reuses); false, with nothing
    // appended, when the inputs cannot be paid.
    bool getAndTransformeResource(int32_t multiplier, ResourceList& produced) const;

private:
    bool discovered_ = false;
    bool default_ = false;
};
