// Faction decisions, actions and colonisation.
#include "world/Faction.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/SolarSystem.h"
#include "world/factions/FactionContent.h"

using Action = Constants::FACTION_ACTIONS;

namespace {

// Marks the faction as deciding while a decision runs.
struct DecisionScope {
    // Bound to the faction's own counter, and counted rather than flagged, so nested scopes unwind
    // to the value they found.
    int32_t& depth;
    explicit DecisionScope(int32_t& d) : depth(d) { ++depth; }
    // The destructor covers each return path of TakeDecision. A count left above zero would keep
    // setSatisfaction from starting decisions.
    ~DecisionScope() { --depth; }
};

float astronomicDistance(const Planet& a, const Planet& b) {
    return SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement(a.getPositionInSolarSystem(),
                                                                        b.getPositionInSolarSystem());
}

// Gates the feed events about faction actions; without a running game there is nobody to inform,
// so it answers false.
bool playerHasSpy() {
    return GameInfo::instance && GameInfo::instance->hasAcquiredResearch(Constants::RESEARCH_TYPES::SPY);
}

} // namespace

// Takes at most one course per call. Once the colonising draw succeeds, the call ends in that
// branch even if no planet is taken, so shields and the wanted resource wait for a later call.
void Faction::TakeDecision() {
    DecisionScope scope(decisionDepth_);
    const std::size_t planets = listOfPlanets.size();
    if (shouldIColonize()) {
        std::vector<Planet*> candidates = getPlanetInRange();
        // The purchase is tried first, and canBoughtAction spends the points as it says yes.
        // Failing that, a faction with fewer than two planets expands for free above level 4, and
        // a larger one from level 10 if a second draw also succeeds.
        if (!candidates.empty() &&
            (canBoughtAction(Action::COLONIZE) || (planets < 2 && level > 4) ||
             (planets >= 2 && level >= 10 && shouldIColonize()))) {
            Planet* p = chooseAPlanetToColonize(candidates);
            if (!p) return;
            addAPlanet(p);
            faction_content::eventLog(*this, "_COLONIZE_" + Constants::getName(p->miniPlanetGraphType));
            if (playerHasSpy())
                FlowServices::Get().AddEvent(EventFeed::EVENT_TYPE::EVENT_FACTION_ACTION_COLONIZE, p, civType, false);
            return;
        }
        // Frustration step: nothing in reach and more than 100 military points. Candidates that
        // exist but cannot be paid for do not count.
        if (TypeAI == Constants::FACTION_IA_TYPE::AGRESSIVE && candidates.empty() && military > 100) {
            faction_content::eventLog(*this, "_UNFRIEND_");
            // The comparison stops the step at the minimum. The setter would normally start
            // another decision, which the scope opened above prevents.
            setSatisfaction(satisfaction > SATISFACTION_MIN + 2 ? satisfaction - 2 : SATISFACTION_MIN);
        }
        return;
    }
    // A faction without planets has no shield to reinforce, so it does not pay for one.
    if (!listOfPlanets.empty() && hasAcquiredAction(Action::SHIELD) && canBoughtAction(Action::INCREASE_SHIELD_MAX)) {
        // The price was already deducted by canBoughtAction in the condition, so the reinforcement
        // has to follow.
        renforceshield();
        faction_content::eventLog(*this, "_SHIELD_");
        return;
    }
    // The chance falls with the level: one in 11 at level 1, one in 20 at level 10.
    if (FlowServices::Get().hasTaskManager() && engine::Random::Range(0, level + 10) == 0) {
        GenerateRandomWantedResource();
        addLogDebug("Chgmnt de resource : " + Constants::getName(wantedResourceType));
    }
}

// Random test that passes when the starting difficulty reaches a draw below a. With one planet,
// level 4, an ordinary AI type and three colonised planets, a is 17 - 3 - 2 = 12, so difficulty 2
// passes on 0, 1 and 2 out of twelve values. Two calls in a row can disagree.
bool Faction::shouldIColonize() {
    const int32_t n = static_cast<int32_t>(listOfPlanets.size());
    int32_t a = 0;
    // A lower start means quicker expansion, so a LION with one planet is far keener than the
    // rest. A faction without planets gets 22, like one with several.
    if (civType == Constants::CIV_TYPES::LION && n == 1)
        a = 5;
    else
        a = n == 1 ? 17 : 22;
    // Merchants escape the reluctance that grows from the third planet on: with four planets they
    // stand at 19, the others at 26.
    if (TypeAI == Constants::FACTION_IA_TYPE::MERCHANT)
        a -= 3;
    else if (n >= 3)
        a += n;
    GameInfo* game = GameInfo::instance;
    // Each planet the player colonises, and every second level, shrinks the range, so factions
    // expand more readily as a game goes on.
    if (game) a -= static_cast<int32_t>(game->colonizedPlanets.size());
    a -= level / 2;
    // For a of 2 or less the draw is 0 or 1, which keeps the range from becoming empty or
    // negative. Any difficulty from 1 up then passes.
    const int32_t b = a > 2 ? engine::Random::Range(0, a) : engine::Random::Range(0, 2);
    const int32_t difficulty =
        game && game->currentVictoryScenario ? static_cast<int32_t>(game->currentVictoryScenario->startingDifficulty) : 0;
    return difficulty >= b;
}

// Gathers unowned planets within reach of at least one held planet. The pointers stay owned by the
// solar system, and a faction without planets gets an empty list.
std::vector<Planet*> Faction::getPlanetInRange() const {
    std::vector<Planet*> candidates;
    GameInfo* game = GameInfo::instance;
    SolarSystem* system = game ? game->CurrentSolarSystem() : nullptr;
    if (!system) return candidates;
    FlowServices& flow = FlowServices::Get();
    for (const Planet* p : listOfPlanets) {
        if (!p) continue;
        // Reach is proportional to level: a planet range of 2 at level 3 covers a distance of 6.
        const float range = p->range * static_cast<float>(level);
        for (const auto& owned : system->planets) {
            Planet* q = owned.get();
            if (!q || q == p || q->hasFaction) continue;
            // A planet close to two held planets would otherwise be listed twice and weigh double
            // in the random pick of chooseAPlanetToColonize.
            if (std::find(candidates.begin(), candidates.end(), q) != candidates.end()) continue;
            if (game->isColonized(q)) continue;
            if (astronomicDistance(*p, *q) > range) continue;
            // A planet that a starship is already heading for is left alone.
            if (flow.AStarshipHasThisDestination(q)) continue;
            candidates.push_back(q);
        }
    }
    return candidates;
}

// Ranks candidates by the bonus that suits the AI type. On a tie the earlier candidate stays,
// because the comparison is strict.
Planet* Faction::chooseAPlanetToColonize(const std::vector<Planet*>& candidates) const {
    if (candidates.empty()) return nullptr;
    Planet* best = nullptr;
    // Starting from zero means only a positive bonus can win. If there is none, as when the
    // content tables are missing, the random pick at the end decides.
    float bestValue = 0.0f;
    for (Planet* c : candidates) {
        if (!c) continue;
        const faction_content::Bonuses b = faction_content::bonusesOf(*c);
        float value = 0.0f;
        switch (TypeAI) {
        case Constants::FACTION_IA_TYPE::AGRESSIVE: value = b.military; break;
        case Constants::FACTION_IA_TYPE::TECHNO: value = b.techno; break;
        case Constants::FACTION_IA_TYPE::MERCHANT: value = b.grow; break;
        case Constants::FACTION_IA_TYPE::NORMAL:
        case Constants::FACTION_IA_TYPE::ECOLO: value = b.grow + b.techno + b.military; break;
        }
        if (value > bestValue) {
            best = c;
            bestValue = value;
        }
    }
    if (best) return best;
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

// Returns a pointer into the content table, not a copy, so it is valid only as long as the table
// is. Null means the action cannot be bought.
const FactionActionSO::FactionAction* Faction::getAction(Constants::FACTION_ACTIONS action) const {
    const ContentTableManager* h = faction_content::holder();
    if (!h || !h->factionActionSo) return nullptr;
    // A missing row arrives as an exception; it is logged and turned into null so that the daily
    // update carries on.
    try {
        return &h->factionActionSo->getFactionAction(action);
    } catch (const std::out_of_range&) {
        engine::Debug::LogError("Faction: no faction-action row for " + Constants::getName(action));
        return nullptr;
    }
}

// Not a mere question: a true result means the points are spent and the action is recorded.
// Callers therefore place it last in their conditions, or act on the result at once.
bool Faction::canBoughtAction(Constants::FACTION_ACTIONS action) {
    const FactionActionSO::FactionAction* row = getAction(action);
    if (!row) return false;
    // Only non-consumable actions are limited to one purchase. Others can be bought repeatedly,
    // and each purchase adds another entry to the acquired list.
    if (row->nonConsummable && hasAcquiredAction(action)) return false;
    // Points at the faction's own techno or military, so one check and one deduction serve both. A
    // row of another type leaves it null and is refused.
    int32_t* pool = nullptr;
    switch (row->action_type) {
    case Constants::FACTION_ACTIONS_TYPES::TECHNOLOGIC: pool = &techno; break;
    case Constants::FACTION_ACTIONS_TYPES::MILITARY: pool = &military; break;
    }
    // A cost equal to the pool is affordable: 50 points pay for a cost of 50 and leave 0.
    if (!pool || *pool < row->cost) return false;
    *pool -= row->cost;
    const std::string name = Constants::getName(action);
    faction_content::eventLog(*this, "_ACTIONLEARNED_" + name);
    listOfActionAcquiered.push_back(action);
    addLogDebug("Action achetée : " + name);
    if (playerHasSpy()) {
        // The event is attached to the first planet held, or to none if the faction has no
        // planets.
        Planet* first = listOfPlanets.empty() ? nullptr : listOfPlanets.front();
        FlowServices::Get().AddEvent(EventFeed::FactionActionEvent(action), first, nullptr, civType, false,
                                     {getStringName()});
    }
    return true;
}

void Faction::renforceshield() {
    if (listOfPlanets.empty()) return;
    Planet* target = nullptr;
    // The first planet that the player attacked and that has no shield left takes priority;
    // otherwise a random one is chosen.
    for (Planet* p : listOfPlanets)
        if (p && p->wasAttackedByPlayer && p->ShieldValue() == 0) {
            target = p;
            break;
        }
    if (!target)
        target = listOfPlanets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(listOfPlanets.size())))];
    if (!target) return;
    // The maximum goes up first. Starting from 100 of 100, the reverse order would ask for 150
    // while the maximum is still 100.
    target->setMaxShieldValue(faction_content::addSat(target->MaxShieldValue(), 50));
    target->setShieldValue(faction_content::addSat(target->ShieldValue(), 50));
    addLogDebug("Renforce shield : " + std::to_string(target->ShieldValue()));
}

// Three draws in four ask for a new resource; the fourth leaves the faction wanting nothing.
void Faction::GenerateRandomWantedResource() {
    if (engine::Random::Range(0, 4) != 0) {
        const AnimalsSO::AnimalStruct species = getAnimalStruct();
        // The first preferred resource of the species is excluded from the draw. An empty list or
        // null entry excludes nothing, expressed as NONE.
        const Constants::RESOURCE_TYPES forbidden = species.prefResoures.empty() || !species.prefResoures.front()
                                                        ? Constants::RESOURCE_TYPES::NONE
                                                        : species.prefResoures.front()->primaryType;
        // Multiplied in 64 bits and saturated, so a very high level cannot overflow the amount.
        ResourcePtr drawn = FlowServices::Get().getRandomResource(1, forbidden, faction_content::addSat(0, int64_t{level} * 100));
        wantedResourceType = drawn ? drawn->primaryType : Constants::RESOURCE_TYPES::NONE;
    } else {
        wantedResourceType = Constants::RESOURCE_TYPES::NONE;
    }
}
