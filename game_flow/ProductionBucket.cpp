#include "game_flow/ProductionBucket.h"

#include <algorithm>
#include <bit>

namespace {
// Room for the members of a typical bucket from its first insertion.
constexpr std::size_t kFirstCapacity = 8;
} // namespace

void ProductionBucket::rebuildIndex(std::size_t capacity) {
    index_.assign(capacity, 0);
    indexShift_ = static_cast<unsigned>(64 - std::countr_zero(capacity));
    for (std::size_t position = 0; position < members_.size(); ++position)
        if (members_[position]) index_[probe(members_[position])] = static_cast<uint32_t>(position + 1);
}

bool ProductionBucket::contains(Structure* structure) const {
    if (index_.empty() || !structure) return std::find(members_.begin(), members_.end(), structure) != members_.end();
    return index_[probe(structure)] != 0;
}

bool ProductionBucket::insertGrowing(Structure* structure) {
    if (index_.empty() || !structure) {
        if (std::find(members_.begin(), members_.end(), structure) != members_.end()) return false;
    } else {
        // Grown fourfold, so that a bucket filling up rebuilds its index only a few times.
        if (2 * (members_.size() + 1) > index_.size()) rebuildIndex(4 * index_.size());
        const std::size_t slot = probe(structure);
        if (index_[slot] != 0) return false;
        index_[slot] = static_cast<uint32_t>(members_.size() + 1);
    }
    if (members_.capacity() == 0) members_.reserve(kFirstCapacity);
    members_.push_back(structure);
    if (index_.empty() && members_.size() > kScanLimit) rebuildIndex(std::bit_ceil(4 * members_.size()));
    ++version_;
    return true;
}

bool ProductionBucket::erase(Structure* structure) {
    // The schedule asks to erase from buckets that mostly do not hold the structure: the index answers first.
    if (!index_.empty() && structure && index_[probe(structure)] == 0) return false;
    auto it = std::find(members_.begin(), members_.end(), structure);
    if (it == members_.end()) return false;
    members_.erase(it);
    // The members after it moved down one place; erasing is rare and already linear.
    if (!index_.empty()) rebuildIndex(index_.size());
    ++version_;
    return true;
}

void ProductionBucket::clear() {
    members_.clear();
    std::fill(index_.begin(), index_.end(), 0u);
    ++version_;
}

void ProductionBucket::merge(const ProductionBucket& other) {
    for (Structure* structure : other.members_) insert(structure);
}
