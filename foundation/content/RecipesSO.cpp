/*
 * Holds the recipe rows of a content table and answers which recipes a structure has, which of
 * them a level unlocks and what they produce. DoSomethingWithTheData refills listOfRecipeStruct,
 * and the queries scan it from the front, so their results follow row order. The two recipe lists
 * are built anew as Recipe objects on each call.
 */
#include "foundation/content/RecipesSO.h"

#include "foundation/Recipe.h"

#include "engine/Debug.h"

#include <algorithm>

void RecipesSO::DoSomethingWithTheData(const std::vector<Row>& rows) {
    listOfRecipeStruct.clear();
    forEachRow(rows, [&](const Row& row) {
        RecipeStruct r;
        r.name = Constants::getRecipeName(getCell("Name", row));
        r.structureName = Constants::getStructureName(getCell("StructureName", row));
        // A row without this cell is a recipe that needs no input: its list stays empty.
        if (const std::string* in = findCell("InResources", row)) r.inResources = getResourcesList(*in, '+');
        r.outResources = getResourcesList(getCell("OutResources", row), '+');
        r.unlockLevel = getIntValue("UnlockLevel", row);
        r.isDefault = getBoolValue("isDefault", row);
        listOfRecipeStruct.push_back(std::move(r));
    });
}

std::vector<Recipe> RecipesSO::getListOfRecipesForStructure(Constants::STRUCTURE_NAMES structure) const {
    std::vector<Recipe> recipes;
    for (const auto& r : listOfRecipeStruct)
        if (r.structureName == structure) recipes.emplace_back(r);
    return recipes;
}

std::vector<Recipe> RecipesSO::getListOfRecipesUnlockedForStructure(Constants::STRUCTURE_NAMES structure,
                                                                    int32_t level) const {
    std::vector<Recipe> recipes;
    // The level counts as reached when equal: a recipe with unlockLevel 2 is listed at level 2 but
    // not at level 1.
    for (const auto& r : listOfRecipeStruct)
        if (r.structureName == structure && r.unlockLevel <= level) recipes.emplace_back(r);
    return recipes;
}

std::vector<Constants::RESOURCE_TYPES> RecipesSO::getListOfResourceTypeProductForStructure(
    Constants::STRUCTURE_NAMES structure, int32_t level) const {
    std::vector<Constants::RESOURCE_TYPES> types;
    for (const auto& r : listOfRecipeStruct) {
        if (r.structureName != structure || r.unlockLevel > level) continue;
        // A recipe row always has an output; a malformed one without is passed over.
        if (r.outResources.empty() || !r.outResources.front()) continue;
        const auto type = r.outResources.front()->primaryType;
        // The linear search keeps the order of first appearance, which a sorted set would lose.
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    return types;
}

RecipesSO::RecipeStruct RecipesSO::getRecipStructFromName(Constants::RECIPE_NAMES name) const {
    for (const auto& r : listOfRecipeStruct)
        if (r.name == name) return r;
    // Logged before the empty check, so an empty table leaves this line too before it throws.
    // Otherwise the caller gets a recipe of another name and can tell by comparing the name field.
    engine::Debug::LogError("Y a pas de recette " + Constants::getName(name));
    if (listOfRecipeStruct.empty()) throw std::out_of_range("RecipesSO: the table has no rows");
    return listOfRecipeStruct.front();
}
