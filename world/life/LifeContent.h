#pragma once

#include <cstdint>

#include "foundation/Constants.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "world/Tuning.h"

// The tables the planet, solar-system and day rules read, through the content holder. Each is null while no
// holder exists (a bare test), and the rules then leave out what needs it.
namespace life_content {

inline ContentTableManager* holder() { return ContentTableManager::Instance; }

inline const ConstantsSO* constants() { return holder() ? holder()->constantsSo : nullptr; }

// Length of a day in seconds: the holder's tuning table, else the published tuning value, else the built-in 20. A
// day of 0 or less would make every survival roll certain death, so the built-in day stands in for it.
inline int32_t dayLength() {
    const int32_t day = constants() ? constants()->PLANET_DEFAULT_TIME_PERIOD
                                    : Tuning::dayLengthOr(Constants::PLANET_DEFAULT_TIME_PERIOD);
    return day > 0 ? day : Constants::PLANET_DEFAULT_TIME_PERIOD;
}

template <class Table>
Table* table(Table* ContentTableManager::* member) {
    return holder() ? holder()->*member : nullptr;
}

} // namespace life_content
