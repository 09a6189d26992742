#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "world/Achievements.h"
#include "world/PlayerInfo.h"

// The sixteen achievements, their progress against their thresholds, stored in the profile. Made on first use.
class AchievementManager {
public:
    std::vector<Achievements> achievementsArray;

    // Made on first use. Inline: every stock change reaches it.
    static AchievementManager& Instance() {
        if (!instance_) [[unlikely]]
            return make();
        return *instance_;
    }
    // Forgets the instance (tests, a new profile); the next use makes a new one.
    static void Reset();

    Achievements& getAchievement(int32_t pId);
    // Inline for a report that would change nothing (below the record, or equal to it short of the threshold with
    // the profile already holding it), since every stock change reports the resource count again.
    void checkAndReplaceAchievement(Constants::ACHIEVEMENTS pAchievement, int32_t pValue) {
        const auto index = static_cast<int32_t>(pAchievement);
        if (index < 0 || index >= static_cast<int32_t>(achievementsArray.size())) return;
        Achievements& record = achievementsArray[index];
        if (pValue < record.currentValue()) return;
        if (pValue == record.currentValue() && pValue < record.thresholdValue() &&
            PlayerInfo::Instance().holdsAchievementValue(index, pValue))
            return;
        checkAndReplaceAchievement(record, index, pValue);
    }
    void checkAndReplaceAchievement(Achievements& pAchievement, int32_t pIndex, int32_t pValue);
    void reportAchievement(int32_t pIndex, float percent);

private:
    AchievementManager();
    static AchievementManager& make();

    static inline std::unique_ptr<AchievementManager> instance_;
};

// The analytics hooks; every one is empty in this game. Persistent: the first instance wins.
class AnalyticsManager {
public:
    static inline AnalyticsManager* Instance = nullptr;

    AnalyticsManager();
    ~AnalyticsManager();

    // Switches the application to full screen; set by the app layer (absent: nothing happens).
    static inline void (*switchToFullScreen)() = nullptr;

    void startGameWith(Constants::CIV_TYPES) {}
    void gameoverWith(Constants::CIV_TYPES, int32_t, const std::string&) {}
    void victoryWith(Constants::CIV_TYPES, int32_t, const std::string&, Constants::SCENARIO_NAME) {}
    void DiscoverTechno(Constants::RESEARCH_TYPES, int32_t) {}
    void MakeFactionSurrender(Constants::CIV_TYPES, int32_t) {}
    void DiscoverNewPlanet(Constants::PLANET_MATRICE_TYPE, int32_t, int32_t) {}
    void PlayerAcceptExchange(Constants::CIV_TYPES, Constants::RESOURCE_TYPES, Constants::RESOURCE_TYPES, int32_t) {}
    void PlayerBuild(Constants::STRUCTURE_NAMES, int32_t, const std::string&, bool) {}
    void PlayerReachedAscensionLevel(Constants::CIV_TYPES, int32_t, int32_t) {}
};
