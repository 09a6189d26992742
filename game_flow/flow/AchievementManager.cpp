// Achievements and analytics hooks. Stubs: neutral results, no side effects.
#include "game_flow/AchievementManager.h"

#include <memory>

namespace {
std::unique_ptr<AchievementManager>& holder() {
    static std::unique_ptr<AchievementManager> manager;
    return manager;
}
} // namespace

AchievementManager::AchievementManager() = default;
AchievementManager& AchievementManager::Instance() {
    auto& manager = holder();
    if (!manager) manager.reset(new AchievementManager());
    return *manager;
}
void AchievementManager::Reset() { holder().reset(); }
Achievements& AchievementManager::getAchievement(int32_t pId) {
    static Achievements none(0, "", 0, false);
    return pId >= 0 && pId < static_cast<int32_t>(achievementsArray.size()) ? achievementsArray[pId] : none;
}
void AchievementManager::checkAndReplaceAchievement(Constants::ACHIEVEMENTS, int32_t) {}
void AchievementManager::checkAndReplaceAchievement(Achievements&, int32_t, int32_t) {}
void AchievementManager::reportAchievement(int32_t, float) {}

AnalyticsManager::AnalyticsManager() {
    if (!Instance) Instance = this;
}
AnalyticsManager::~AnalyticsManager() {
    if (Instance == this) Instance = nullptr;
}
