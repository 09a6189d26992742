#pragma once

#include "foundation/Constants.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Weights of each primary resource per natural structure, drawn when a planet chooses what a slot yields.
class ResourcesRepartitionDataBase {
public:
    static constexpr std::string_view kResourceName = "ResourceRepartitionData";
    static constexpr size_t kWeights = Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES + 1;
    using Weights = std::array<int32_t, kWeights>;

    // Loaded from the text resource "Data/ResourceRepartitionData" on first use.
    static ResourcesRepartitionDataBase& Instance();

    // A table read from the resource's text; an empty optional is a missing resource (logged; every weight 0).
    explicit ResourcesRepartitionDataBase(const std::optional<std::string>& table);

    // Element k is the weight of RESOURCE_TYPES value k; the last element stays 0.
    std::map<Constants::STRUCTURE_NAMES, Weights> listOfRessourceForStructureNat;

    // 0 when the type is NONE or no row holds the structure.
    int32_t getWeightForResource(Constants::STRUCTURE_NAMES structure, Constants::RESOURCE_TYPES type) const;
    // 0 for an empty cell, else the cell as a decimal integer (throws ContentError otherwise).
    static int32_t getIntValue(std::string_view cell);
};
