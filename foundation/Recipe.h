#pragma once

#include "foundation/Resource.h"
#include "foundation/content/RecipesSO.h"

#include <array>
#include <optional>

// Records handed out for what a production step made. The step lets go of them when it works the next structure;
// the last few are kept here and one that nobody else holds any more is rewritten instead of allocating another,
// so a steady production allocates none. Each kind of record keeps a ring of its own.
class ReusedRecords {
public:
    ResourcePtr next(Constants::RESOURCE_TYPES type, int32_t quantity) {
        ResourcePtr& kept = recent_[next_];
        next_ = (next_ + 1) % recent_.size();
        if (kept && kept.use_count() == 1) {
            kept->Init(type, quantity);
            return kept;
        }
        kept = Resource::make(type, quantity);
        return kept;
    }

private:
    std::array<ResourcePtr, 8> recent_;
    std::size_t next_ = 0;
};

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
