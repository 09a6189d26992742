/*
 * Keeps the registry that Renderer2D::All hands to the render pass. The constructor appends, the
 * destructor leaves a null in its slot, and the next All closes the gaps.
 */
#include "engine/scene2d/Renderer2D.h"

#include "engine/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::vector<Renderer2D*> list;
    bool holes = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

Renderer2D::Renderer2D() {
    Registry& r = registry();
    registryIndex_ = static_cast<int32_t>(r.list.size());
    r.list.push_back(this);
}

Renderer2D::~Renderer2D() {
    Registry& r = registry();
    if (registryIndex_ >= 0 && static_cast<size_t>(registryIndex_) < r.list.size() &&
        r.list[static_cast<size_t>(registryIndex_)] == this) {
        // Nulled rather than erased, so that the other indices stay right and a loop over the span
        // is not shifted.
        r.list[static_cast<size_t>(registryIndex_)] = nullptr;
        r.holes = true;
    }
}

std::string_view Renderer2D::sortingLayerName() const { return SortingLayers::name(layer_); }

void Renderer2D::setSortingLayerName(std::string_view name) { layer_ = SortingLayers::fromName(name); }

// drawOrder casts to 16 bits: 40000 is held at 32767 here instead of wrapping.
void Renderer2D::setSortingOrder(int32_t order) { order_ = std::clamp<int32_t>(order, INT16_MIN, INT16_MAX); }

std::span<Renderer2D* const> Renderer2D::All() {
    Registry& r = registry();
    if (r.holes) {
        size_t out = 0;
        for (Renderer2D* x : r.list) {
            if (!x) continue;
            // Gaps close in place and in order: of A, null, C, the last moves to index 1.
            x->registryIndex_ = static_cast<int32_t>(out);
            r.list[out++] = x;
        }
        r.list.resize(out);
        r.holes = false;
    }
    return r.list;
}

} // namespace engine
