#include "foundation/Recipe.h"

#include "foundation/RunningGame.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// An output record. The production step lets go of its outputs when it works the next structure; the last few
// are kept here and one that nobody else holds any more is rewritten instead of allocating another.
ResourcePtr outputRecord(Constants::RESOURCE_TYPES type, int32_t quantity) {
    static std::array<ResourcePtr, 8> recent;
    static std::size_t next = 0;
    ResourcePtr& kept = recent[next];
    next = (next + 1) % recent.size();
    if (kept && kept.use_count() == 1) {
        kept->Init(type, quantity);
        return kept;
    }
    kept = Resource::make(type, quantity);
    return kept;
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
        produced.push_back(outputRecord(
            out->primaryType, static_cast<int32_t>(std::clamp<int64_t>(quantity, std::numeric_limits<int32_t>::min(),
                                                                      std::numeric_limits<int32_t>::max()))));
    }
    return true;
}
