#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

// Puts its object's renderer on a fixed sorting layer and order when the object starts.
class TransformSortingLayer : public engine::Component {
public:
    std::string sortingLayer = "Default";
    int32_t order = 1;

    // Records the name and sets it on the renderer at once.
    void setSortingLayerName(std::string_view name);

protected:
    void Start() override;
};
