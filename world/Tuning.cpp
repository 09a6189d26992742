/*
 * Looks up the day length afresh on each call, so a changed override or table counts at once.
 */
#include "world/Tuning.h"

#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"

std::optional<int32_t> Tuning::dayLength() {
    // This tests whether the optional is set, not its number, so an override of 0 is still
    // returned.
    if (PLANET_DEFAULT_TIME_PERIOD) return PLANET_DEFAULT_TIME_PERIOD;
    if (const ContentTableManager* holder = ContentTableManager::Instance; holder && holder->constantsSo)
        return holder->constantsSo->PLANET_DEFAULT_TIME_PERIOD;
    return std::nullopt;
}
