#pragma once

#include "foundation/Resource.h"

#include <string>

// A named list of resources: a starting loadout offered for a custom game.
class ResourceGroup {
public:
    std::string name;
    ResourceList listOfResources;

    ResourceGroup() = default;
    ResourceGroup(std::string name, ResourceList resources)
        : name(std::move(name)), listOfResources(std::move(resources)) {}
};
