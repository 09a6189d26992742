/*
 * Keeps one process-wide draw order for the sorting layers in two static tables: the orders that
 * were set, and the dense ranks derived from them for sort keys. A change of order rebuilds the
 * ranks, so rank() is a plain table read. Layer values index the tables modulo their size.
 */
#include "engine/render/RenderTypes.h"

#include "engine/Debug.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace engine {

std::array<int, kSortingLayerCount> SortingLayers::orders_{0, 1, 2, 3};
// Has to agree with the initial orders, since rebuildRanks() first runs when an order is changed
// or reset.
std::array<uint8_t, kSortingLayerCount> SortingLayers::ranks_{0, 1, 2, 3};

int SortingLayers::order(SortingLayer layer) { return orders_[static_cast<size_t>(layer) % orders_.size()]; }

void SortingLayers::setOrder(SortingLayer layer, int order) {
    orders_[static_cast<size_t>(layer) % orders_.size()] = order;
    rebuildRanks();
}

void SortingLayers::resetOrders() {
    std::iota(orders_.begin(), orders_.end(), 0);
    rebuildRanks();
}

std::string_view SortingLayers::name(SortingLayer layer) {
    return SortingLayerNames[static_cast<size_t>(layer) % SortingLayerNames.size()];
}

SortingLayer SortingLayers::fromName(std::string_view name) {
    for (size_t i = 0; i < SortingLayerNames.size(); ++i) {
        if (SortingLayerNames[i] == name) return static_cast<SortingLayer>(i);
    }
    Debug::LogWarning("Unknown sorting layer \"" + std::string(name) + "\", drawing on Default");
    return SortingLayer::Default;
}

int SortingLayers::rank(SortingLayer layer) { return ranks_[static_cast<size_t>(layer) % ranks_.size()]; }

// Sorts the layer indices by order, then inverts that sequence into ranks. Orders {5, 1, 2, 3}
// give byOrder {1, 2, 3, 0} and so ranks {3, 0, 1, 2}.
void SortingLayers::rebuildRanks() {
    std::array<uint8_t, kSortingLayerCount> byOrder;
    std::iota(byOrder.begin(), byOrder.end(), uint8_t{0});
    // Equal orders keep the layers' own sequence.
    std::sort(byOrder.begin(), byOrder.end(),
              [](uint8_t a, uint8_t b) { return orders_[a] != orders_[b] ? orders_[a] < orders_[b] : a < b; });
    for (size_t r = 0; r < byOrder.size(); ++r) ranks_[byOrder[r]] = static_cast<uint8_t>(r);
}

} // namespace engine
