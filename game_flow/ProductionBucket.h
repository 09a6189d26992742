#pragma once

#include <cstdint>
#include <vector>

class Structure;

// The structures due at one tick: a set by identity kept in insertion order, so a pass works them in a
// reproducible order. Every change bumps version(), so a walk over a snapshot can tell that the bucket changed
// under it.
class ProductionBucket {
public:
    // False when the structure is already there.
    bool insert(Structure* structure);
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

    // The index slot holding the structure, or the free slot where it would go.
    std::size_t probe(const Structure* structure) const;
    void rebuildIndex(std::size_t capacity);

    std::vector<Structure*> members_;
    // Linear probing over positions in members_ plus one (0 for a free slot); a power-of-two size at most half
    // full, empty while the members are scanned.
    std::vector<uint32_t> index_;
    unsigned indexShift_ = 64;
    uint64_t version_ = 0;
};
