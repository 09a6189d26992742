/*
 * Walks the scenario table and asks the player's profile about each entry by name, counting
 * completed scenarios in one group or missions ranked S. Nothing is cached, so each call reflects
 * the profile as it stands.
 */
#include "game_flow/flow/ScenarioResults.h"

#include "foundation/content/ContentTableManager.h"
#include "foundation/content/ScenarioSO.h"
#include "world/PlayerInfo.h"

namespace {
const ScenarioSO* scenarios() {
    return ContentTableManager::Instance ? ContentTableManager::Instance->scenarioSo : nullptr;
}
} // namespace

int32_t ScenarioResults::completedInGroup(Constants::PACKID group) {
    const ScenarioSO* table = scenarios();
    if (!table) return 0;
    const PlayerInfo& profile = PlayerInfo::Instance();
    int32_t count = 0;
    for (const ScenarioPtr& scenario : table->getListOfScenario(group))
        if (scenario && profile.isScenarioCompleted(scenario->name)) ++count;
    return count;
}

int32_t ScenarioResults::missionsRankedS() {
    const ScenarioSO* table = scenarios();
    if (!table) return 0;
    const PlayerInfo& profile = PlayerInfo::Instance();
    int32_t count = 0;
    for (const ScenarioPtr& scenario : table->getListOfScenario(false)) {
        if (!scenario) continue;
        const int32_t days = profile.getScenarioTurn(scenario->name);
        // Days must be positive before a rank is worked out, so a mission with a stored result of
        // 0 is not counted, whatever rank 0 days would give.
        if (days > 0 && Constants::getRank(scenario->rankTurnBase, days) == Constants::RANK::S) ++count;
    }
    return count;
}
