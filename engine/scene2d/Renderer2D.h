#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderMath.h"
#include "engine/scene2d/WorldMatrix.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class Renderer;

// Base of the components that draw: where they sort, their world bounds and what they record each frame.
// Every renderer is known to the render pass from its construction to its destruction; the pass asks only
// those that are enabled on an active object.
class Renderer2D : public Component {
public:
    ~Renderer2D() override;

    SortingLayer sortingLayer() const { return layer_; }
    void setSortingLayer(SortingLayer layer) { layer_ = layer; }
    std::string_view sortingLayerName() const;
    // "UI", "Planet", "FX" or "Default"; an unknown name logs a warning and gives Default.
    void setSortingLayerName(std::string_view name);
    int32_t sortingOrder() const { return order_; }
    // Kept within -32768..32767.
    void setSortingOrder(int32_t order);
    DrawOrder drawOrder() const { return {layer_, static_cast<int16_t>(order_), Space::World}; }

    // The world rectangle it covers this frame; empty when it draws nothing.
    virtual Rect bounds() const = 0;
    // Records this frame's commands. Without a renderer textures are not resolved (commands carry none).
    virtual void Submit(DrawList& list, Renderer* renderer) = 0;

    // Every renderer alive, in creation order.
    static std::span<Renderer2D* const> All();

protected:
    Renderer2D();

private:
    SortingLayer layer_ = SortingLayer::Default;
    int32_t order_ = 0;
    int32_t registryIndex_ = -1;
};

} // namespace engine
