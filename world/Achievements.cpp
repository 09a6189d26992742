/*
 * Fills the record from its arguments and one profile lookup.
 */
#include "world/Achievements.h"

#include "world/PlayerInfo.h"

// The lookup uses pId because the member id is initialised after currentValue_.
Achievements::Achievements(int32_t pId, std::string pGooglePlayId, int32_t threshold, bool secret)
    : currentValue_(PlayerInfo::Instance().getAchievementValue(pId)),
      thresholdValue_(threshold),
      id(pId),
      googlePlayId_(std::move(pGooglePlayId)),
      isSecret(secret) {}
