#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "foundation/Constants.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/FactionActionSO.h"
#include "foundation/content/PlanetMatriceSO.h"
#include "world/Faction.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/SaveServices.h"

// What the faction rules read from the content holder and write to the balancing log. Without a holder (a bare
// test) the tables are missing: a species reads as all zeros and a planet type as no bonus.
namespace faction_content {

inline ContentTableManager* holder() { return ContentTableManager::Instance; }

inline int32_t day() { return GameInfo::instance ? GameInfo::instance->nbDaysElapsed : 0; }

// The planet type of a planet: the first planet-matrix row of its map look.
inline std::optional<PlanetMatriceSO::PlanetMatriceStruct> planetType(const Planet& planet) {
    const ContentTableManager* h = holder();
    if (!h || !h->planetMatriceSo || h->planetMatriceSo->listOfPLanetMatriceStruct.empty()) return std::nullopt;
    return h->planetMatriceSo->getPlanetMatriceStruct(planet.miniPlanetGraphType);
}

struct Bonuses {
    float grow = 0.0f;
    float techno = 0.0f;
    float military = 0.0f;
};

inline Bonuses bonusesOf(const Planet& planet) {
    auto type = planetType(planet);
    if (!type) return {};
    return {type->growBonus, type->technoBonus, type->militaryBonus};
}

// Saturating addition, for counters that gifts and gains can push far.
inline int32_t addSat(int32_t value, int64_t delta) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The faction as the balancing logs name it: its name, "_" and its AI type.
inline std::string logName(const Faction& faction) {
    return faction.getStringName() + "_" + Constants::getName(faction.TypeAI);
}

// One line of the event log: day;faction;<part>\r\n.
inline void eventLog(const Faction& faction, const std::string& part) {
    SaveServices::Get().appendGameEventsLog(std::to_string(day()) + ";" + logName(faction) + ";" + part + "\r\n");
}

} // namespace faction_content
