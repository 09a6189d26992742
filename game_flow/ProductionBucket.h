#pragma once

#include <cstdint>
#include <vector>

class Structure;

// The structures due at one tick: a set by identity kept in insertion order, so a pass works them in a
// reproducible order. Every change bumps version(), so a walk over a snapshot can tell that the bucket changed
// under it.
class ProductionBucket {
public:
    // False when the structure is already there. Inline for the usual case of the schedule's walk: an indexed
    // bucket with room for one more member in its index and its list.
    bool insert(Structure* structure) {
        if (index_.empty() || !structure || 2 * (members_.size() + 1) > index_.size() ||
            members_.size() == members_.capacity())
            return insertGrowing(structure);
        const std::size_t slot = probe(structure);
        if (index_[slot] != 0) return false;
        index_[slot] = static_cast<uint32_t>(members_.size() + 1);
        members_.push_back(structure);
        ++version_;
        return true;
    }
    bool erase(Structure* structure);
    bool contains(Structure* structure) const;
    bool empty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }
    const std::vector<Structure*>& members() const { return members_; }
    uint64_t version() const { return version_; }
    // Set union, keeping this bucket's order and then the other's.
    void merge(const ProductionBucket& other);
    // Empties the bucket for another tick, keeping the room of its members and index; the version moves on, so it
    // never returns to a value seen before.
    void clear();

private:
    // Most buckets hold a handful of structures, where scanning the members beats any index; past this size an
    // open-addressing index of the (non-null) members takes over.
    static constexpr std::size_t kScanLimit = 16;

    // The index slot holding the structure, or the free slot where it would go. Fibonacci hashing of the address:
    // its low bits are alignment, its high bits rarely differ.
    std::size_t probe(const Structure* structure) const {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(structure));
        const std::size_t mask = index_.size() - 1;
        auto i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> indexShift_);
        while (index_[i] != 0 && members_[index_[i] - 1] != structure) i = (i + 1) & mask;
        return i;
    }
    void rebuildIndex(std::size_t capacity);
    // Every other insertion: scanned members, a null entry, or an index or list that must grow first.
    bool insertGrowing(Structure* structure);

    std::vector<Structure*> members_;
    // Linear probing over positions in members_ plus one (0 for a free slot); a power-of-two size at most half
    // full, empty while the members are scanned.
    std::vector<uint32_t> index_;
    unsigned indexShift_ = 64;
    uint64_t version_ = 0;
};
