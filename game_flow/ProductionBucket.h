#pragma once

#include <cstdint>
#include <unordered_set>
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
    bool contains(Structure* structure) const { return index_.count(structure) != 0; }
    bool empty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }
    const std::vector<Structure*>& members() const { return members_; }
    uint64_t version() const { return version_; }
    // Set union, keeping this bucket's order and then the other's.
    void merge(const ProductionBucket& other);

private:
    std::vector<Structure*> members_;
    std::unordered_set<Structure*> index_;
    uint64_t version_ = 0;
};
