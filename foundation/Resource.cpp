/*
 * Keeps amounts in range and compares a needed list with a stock indexed by resource type. Both
 * comparisons read the stock through one lookup, so they agree on what counts as not owned, and
 * both skip null entries in the needed list.
 */
#include "foundation/Resource.h"

#include "foundation/content/ContentLinks.h"
#include "foundation/content/ResourceSO.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// A negative type, one past the end of the span and an empty slot all count as 0 owned.
int32_t stockOf(std::span<const ResourcePtr> stock, Constants::RESOURCE_TYPES type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || static_cast<size_t>(index) >= stock.size() || !stock[static_cast<size_t>(index)]) return 0;
    return stock[static_cast<size_t>(index)]->quantity;
}

} // namespace

void Resource::setQuantity(int32_t value) {
    quantity = std::clamp(value, 0, Constants::RESSOURCE_QUANTITY_MAX);
}

void Resource::AddQuantity(int32_t amount) {
    // 64-bit sum so that a large gain saturates instead of wrapping.
    const int64_t sum = int64_t{quantity} + amount;
    // The first clamp keeps the narrowing cast exact, then setQuantity applies the game's range: 5
    // plus -8 gives -3 and is stored as 0.
    setQuantity(static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max())));
}

Constants::RESOURCE_STATES Resource::State() const {
    if (!ContentLinks::resourceTable) throw std::out_of_range("Resource::State: no resource table");
    return ContentLinks::resourceTable->getResourcesState(primaryType);
}

bool Resource::HaveEnoughResources(std::span<const ResourcePtr> stock, const ResourceList& needed) {
    for (const auto& entry : needed) {
        if (!entry) continue;
        if (stockOf(stock, entry->primaryType) < entry->quantity) return false;
    }
    return true;
}

float Resource::getPercentageOfResources(std::span<const ResourcePtr> owned, const ResourceList& needed) {
    float held = 0.0f;
    float total = 0.0f;
    for (const auto& entry : needed) {
        if (!entry) continue;
        // Surplus of one type must not make up for another: 25 wood against 10 and 5 iron against
        // 30 count as 15 of 40, which is 37.5.
        held += static_cast<float>(std::min(stockOf(owned, entry->primaryType), entry->quantity));
        total += static_cast<float>(entry->quantity);
    }
    return held * 100.0f / total;
}
