#pragma once

#include <cstdint>

#include "foundation/Constants.h"

// What the profile holds of finished scenarios, counted over the scenario table: the end screen and the
// achievements read the same counts, with or without a game controller. Zero while no content is loaded.
namespace ScenarioResults {
// Scenarios of the group, in table order, that the profile marks completed.
int32_t completedInGroup(Constants::PACKID group);
// Missions whose best result in days ranks S.
int32_t missionsRankedS();
} // namespace ScenarioResults
