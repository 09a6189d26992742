// Achievements and analytics hooks.
#include "game_flow/AchievementManager.h"

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/Config.h"
#include "engine/platform/GamesService.h"
#include "game_flow/flow/ScenarioResults.h"
#include "world/PlayerInfo.h"

namespace {
using A = Constants::ACHIEVEMENTS;

// Row type of the table in the constructor. The threshold is the count at which the achievement is
// complete, and the secret flag is handed on unchanged to the record built from the row.
struct Row {
    A achievement;
    int32_t threshold;
    bool secret;
};

// The identifier of an achievement on the games service is a setting ("achievementId." and the member name).
std::string serviceId(A achievement) {
    return engine::Config::Get("achievementId." + Constants::getName(achievement));
}
} // namespace

// Builds one record per table row, then replays the counts already in the profile through
// checkAndReplaceAchievement, so progress made earlier shows up without being earned again.
AchievementManager::AchievementManager() {
    const PlayerInfo& profile = PlayerInfo::Instance();
    // getAchievement finds a record by its position here, while the record itself stores the
    // number of its enum value. The rows must follow the enum order for the two to agree. The
    // threshold of ALL_STRUCTURES is read from the profile at run time.
    const Row rows[] = {
        {A::COLONIZE_ONE_PLANET, 1, false},
        {A::ONE_CHALLENGE, 1, false},
        {A::ALL_RESOURCES, Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES, false},
        {A::ALL_RESEARCHS, 30, false},
        {A::ALL_STRUCTURES, profile.getNbArtificialStructures(), false},
        {A::ALL_PLANETS_TYPE, Constants::NUMBER_OF_PLANET_MATRICE_TYPE, false},
        {A::ALL_CHALLENGES_SCIENCE, 3, false},
        {A::ALL_CHALLENGES_ASCENSION, 3, false},
        {A::ALL_CHALLENGES_PRODUCTION, 3, false},
        {A::ALL_CHALLENGES_WAR, 3, false},
        {A::SCORE, 500000, false},
        {A::RANK_S, 13, false},
        {A::KILL_PINATOSAURE_WITH_CHICKEN, 1, true},
        {A::POOPSPLOSION, 1, true},
        {A::ALEXANDRIA, 1, true},
        {A::MAYA, 1, true},
    };
    // Stops the build when the number of rows and the declared number of achievements differ. It
    // does not notice rows in the wrong order or listed twice.
    static_assert(std::size(rows) == static_cast<std::size_t>(Constants::ACHIEVEMENTS_NUMBER));
    achievementsArray.reserve(std::size(rows));
    for (const Row& row : rows)
        achievementsArray.emplace_back(static_cast<int32_t>(row.achievement), serviceId(row.achievement),
                                       row.threshold, row.secret);

    // Catch up with what the profile already records.
    using P = Constants::PACKID;
    // The records must exist before these calls. A count below a record's current value is
    // ignored.
    checkAndReplaceAchievement(A::ALL_CHALLENGES_ASCENSION, ScenarioResults::completedInGroup(P::ASCENSION));
    checkAndReplaceAchievement(A::ALL_CHALLENGES_PRODUCTION, ScenarioResults::completedInGroup(P::PRODUCTION));
    checkAndReplaceAchievement(A::ALL_CHALLENGES_SCIENCE, ScenarioResults::completedInGroup(P::SCIENCE));
    checkAndReplaceAchievement(A::ALL_CHALLENGES_WAR, ScenarioResults::completedInGroup(P::WAR));
    checkAndReplaceAchievement(A::RANK_S, ScenarioResults::missionsRankedS());
    checkAndReplaceAchievement(A::SCORE, profile.getScenarioScore(Constants::SCENARIO_NAME::BUILDER));
    checkAndReplaceAchievement(A::ALL_RESOURCES, profile.getNbResourcesUnlocked());
    checkAndReplaceAchievement(A::ALL_STRUCTURES, profile.getNbArtificialStructuresBuild());
    checkAndReplaceAchievement(A::ALL_RESEARCHS, profile.getNbResearchUnlocked());
    checkAndReplaceAchievement(A::ALL_PLANETS_TYPE, profile.getNbPlanetTypeDiscovered());
}

AchievementManager& AchievementManager::make() {
    // The new manager is fully constructed before the old one is released. A reference kept from
    // an earlier call must not be used afterwards.
    instance_.reset(new AchievementManager());
    return *instance_;
}

void AchievementManager::Reset() { instance_.reset(); }

Achievements& AchievementManager::getAchievement(int32_t pId) {
    // With the 16 rows above, indexes 0 to 15 pass; -1 and 16 throw.
    if (pId < 0 || pId >= static_cast<int32_t>(achievementsArray.size()))
        throw std::out_of_range("no achievement at index " + std::to_string(pId));
    return achievementsArray[pId];
}

// Progress only rises and stops at the threshold, in the record and in the profile alike.
void AchievementManager::checkAndReplaceAchievement(Achievements& pAchievement, int32_t pIndex, int32_t pValue) {
    // An equal value goes on, so repeating the same count writes the profile and reports again.
    if (pValue < pAchievement.currentValue()) return;
    const int32_t threshold = pAchievement.thresholdValue();
    const bool reached = pValue >= threshold;
    // With a threshold of 30, a value of 35 is stored as 30, and a value of 12 is stored as 12 and
    // reported as 40 percent.
    pAchievement.setCurrentValue(reached ? threshold : pValue);
    PlayerInfo::Instance().setAchievementValue(pIndex, pAchievement.currentValue());
    // A threshold of 0 (a count the content could not give) has no percentage to report.
    if (threshold <= 0) return;
    // Both sides are converted before dividing, since integer division would give 0 for every
    // value below the threshold.
    reportAchievement(pIndex, static_cast<float>(pAchievement.currentValue()) / static_cast<float>(threshold) * 100.0f);
}

void AchievementManager::reportAchievement(int32_t /*pIndex*/, float percent) {
    // Equal floats divide to exactly 1, so a record held at its threshold arrives here as 100 and
    // passes the comparison.
    if (percent >= 100.0f && PlayerInfo::Instance().canUseSocial()) {
        // Only whether the player is signed in is asked; nothing is sent to the service.
        static_cast<void>(engine::GamesService::IsSignedIn());
    }
}

AnalyticsManager::AnalyticsManager() {
    // The first manager keeps the role. A later one returns here and does not call
    // switchToFullScreen.
    if (Instance) return;
    Instance = this;
    if (switchToFullScreen) switchToFullScreen();
}

AnalyticsManager::~AnalyticsManager() {
    // Destroying a manager that never became Instance leaves the registered one reachable.
    if (Instance == this) Instance = nullptr;
}
