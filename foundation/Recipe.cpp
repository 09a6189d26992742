/*
 * Runs a recipe by paying its inputs from the running game's stock and then listing its outputs
 * scaled by the multiplier. Both overloads share one path: the returning one fills a fresh list
 * through the appending one.
 */
#include "foundation/Recipe.h"

#include "foundation/RunningGame.h"

#include <algorithm>
#include <limits>

namespace {

// The records of recipe outputs.
ResourcePtr outputRecord(Constants::RESOURCE_TYPES type, int32_t quantity) {
    // Static, so all recipes draw from one ring of 8 records. A record is rewritten only once the
    // ring is its sole holder, so a caller that keeps its pointer keeps its amount.
    static ReusedRecords records;
    return records.next(type, quantity);
}

} // namespace

std::optional<ResourceList> Recipe::getAndTransformeResource(int32_t multiplier) const {
    ResourceList produced;
    produced.reserve(recipeStruct.outResources.size());
    if (!getAndTransformeResource(multiplier, produced)) return std::nullopt;
    return produced;
}

bool Recipe::getAndTransformeResource(int32_t multiplier, ResourceList& produced) const {
    if (!recipeStruct.inResources.empty()) {
        if (!RunningGame::current || !RunningGame::current->buyWithPrimaryResources(recipeStruct.inResources))
            return false;
    }
    for (const auto& out : recipeStruct.outResources) {
        if (!out) continue;
        // 64-bit product, saturated, so a large multiplier cannot wrap into a loss.
        const int64_t quantity = int64_t{multiplier} * out->quantity;
        // A multiplier of 3 on 1,000,000,000 gives 3,000,000,000, stored as 2,147,483,647.
        produced.push_back(outputRecord(
            out->primaryType, static_cast<int32_t>(std::clamp<int64_t>(quantity, std::numeric_limits<int32_t>::min(),
                                                                      std::numeric_limits<int32_t>::max()))));
    }
    return true;
}
