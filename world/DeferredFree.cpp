/*
 * Keeps retired objects in one shared list and empties it in batches until nothing is left.
 */
#include "world/DeferredFree.h"

std::vector<std::shared_ptr<void>>& DeferredFree::pending() {
    static std::vector<std::shared_ptr<void>> list;
    return list;
}

void DeferredFree::Flush() {
    auto& list = pending();
    while (!list.empty()) {
        std::vector<std::shared_ptr<void>> batch;
        // Swapped out first, so a destructor that retires something adds to the list, not to the
        // batch being cleared.
        batch.swap(list);
        batch.clear();
    }
}
