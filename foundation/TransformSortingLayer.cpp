/*
 * Hands the stored layer name and order to the object's Renderer2D at start; a name set before
 * then is kept and applied by Start.
 */
#include "foundation/TransformSortingLayer.h"

#include "engine/GameObject.h"
#include "engine/scene2d/Renderer2D.h"

void TransformSortingLayer::setSortingLayerName(std::string_view name) {
    sortingLayer = std::string(name);
    if (auto* r = GetComponent<engine::Renderer2D>()) r->setSortingLayerName(sortingLayer);
}

void TransformSortingLayer::Start() {
    if (auto* r = GetComponent<engine::Renderer2D>()) {
        r->setSortingLayerName(sortingLayer);
        r->setSortingOrder(order);
    }
}
