#include "game_flow/ProductionBucket.h"

#include <algorithm>

bool ProductionBucket::insert(Structure* structure) {
    if (!index_.insert(structure).second) return false;
    members_.push_back(structure);
    ++version_;
    return true;
}

bool ProductionBucket::erase(Structure* structure) {
    if (index_.erase(structure) == 0) return false;
    members_.erase(std::find(members_.begin(), members_.end(), structure));
    ++version_;
    return true;
}

void ProductionBucket::merge(const ProductionBucket& other) {
    for (Structure* structure : other.members_) insert(structure);
}
