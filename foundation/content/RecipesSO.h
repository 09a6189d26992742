#pragma once

#include "foundation/content/ContentTable.h"

class Recipe;

// The transformation recipes of the artificial structures.
class RecipesSO : public ContentTable {
public:
    struct RecipeStruct {
        Constants::RECIPE_NAMES name = Constants::RECIPE_NAMES::REC_PAPER;
        Constants::STRUCTURE_NAMES structureName = Constants::STRUCTURE_NAMES::HOUSE;
        // Shared with every copy of the row; never changed after reading.
        ResourceList inResources;
        ResourceList outResources;
        int32_t unlockLevel = 0;
        bool isDefault = false;
    };

    // Sheet order; a structure's recipes keep it, its recipe 0 being its first row.
    std::vector<RecipeStruct> listOfRecipeStruct;

    RecipesSO() : ContentTable("RecipesSO") {}

    void DoSomethingWithTheData(const std::vector<Row>& rows);

    std::vector<Recipe> getListOfRecipesForStructure(Constants::STRUCTURE_NAMES structure) const;
    std::vector<Recipe> getListOfRecipesUnlockedForStructure(Constants::STRUCTURE_NAMES structure, int32_t level) const;
    // Type of the first output of each unlocked recipe of the structure, each type once, in sheet order.
    std::vector<Constants::RESOURCE_TYPES> getListOfResourceTypeProductForStructure(Constants::STRUCTURE_NAMES structure,
                                                                                    int32_t level) const;
    // First row of that name; row 0 (with an error line) when none. Throws std::out_of_range on an empty table.
    RecipeStruct getRecipStructFromName(Constants::RECIPE_NAMES name) const;
};
