// Faction record and daily update: creation, satisfaction and relationship, growth, levels and the ten-day step.
#include "world/Faction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Random.h"
#include "foundation/SoundManager.h"
#include "foundation/content/ContentLinks.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/factions/FactionContent.h"

using faction_content::addSat;
using Action = Constants::FACTION_ACTIONS;

namespace {

// Contact draws run from 0 to 4 and must be below the species' contact value plus the merchant
// bonus. Contact 1 passes one time in five, or three in five for a merchant.
constexpr int32_t kContactDraw = 5;

int32_t merchantContactBonus(const Faction& f) { return f.TypeAI == Constants::FACTION_IA_TYPE::MERCHANT ? 2 : 0; }

// Planets that are null or of unknown type add nothing, so the sum of an empty list is all zeros.
faction_content::Bonuses sumOfBonuses(const std::vector<Planet*>& planets) {
    faction_content::Bonuses sum;
    for (const Planet* p : planets) {
        if (!p) continue;
        auto b = faction_content::bonusesOf(*p);
        sum.grow += b.grow;
        sum.techno += b.techno;
        sum.military += b.military;
    }
    return sum;
}

// Casting NaN or an out-of-range float to an integer is undefined in C++. The bounds are the
// largest floats that still fit an int32_t, since 2147483647 itself would round up to 2147483648.
int32_t truncated(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

} // namespace

Faction::Faction() : civFriends{Constants::CIV_TYPES::CHICKEN}, civMarkers{false} {}

// Builds a new faction from its species row: common starting values first, then the extras of the
// species.
Faction::Faction(const AnimalsSO::AnimalStruct& pAnimalStruct, int32_t pIndex) {
    civType = pAnimalStruct.civType;
    civFriends = {Constants::CIV_TYPES::CHICKEN};
    civMarkers = {false};
    hatedMarkers.clear();
    satisfaction = 0;
    actionLevel = 1;
    xp = 0;
    level = 1;
    techno = pAnimalStruct.techno;
    military = pAnimalStruct.military;
    laserPower = 0;
    missilePower = 0;
    canonPower = 20;
    maxPopBasis = 0;
    population = 2;
    hasEncounterPlayer = false;
    listOfPlanets.clear();
    listOfActionAcquiered.clear();
    factionIndex = pIndex;
    // The cast relies on the AI types having the values 0 to 4. A further type would be drawn only
    // if the bound is raised too.
    TypeAI = static_cast<Constants::FACTION_IA_TYPE>(engine::Random::Range(0, 5));
    // Has to follow civType and level: the draw reads the species through civType and scales its
    // amount by level.
    GenerateRandomWantedResource();

    using C = Constants::CIV_TYPES;
    // These extras are added to the base values above, so a CRODODILE starts with 2 + 3 = 5
    // inhabitants and a RHINO with 20 + 100 cannonballs.
    switch (civType) {
    case C::CRODODILE: population += 3; break;
    case C::CHICKEN: population += 2; break;
    case C::BEAR:
    case C::ELEPHANT: missilePower += 15; break;
    case C::FENNEC:
    case C::KOALA: xp += 400; break;
    case C::PIG:
    case C::UNICORN: population += 5; break;
    case C::MONKEY: techno += 20; break;
    case C::MOLE:
    case C::BEAVER:
        xp += 200;
        population += 3;
        break;
    case C::PANDA:
        canonPower += 5;
        xp += 200;
        break;
    case C::RHINO: canonPower += 100; break;
    case C::OWL:
        xp += 200;
        maxPopBasis += 3;
        break;
    case C::PENGUIN: laserPower += 5; break;
    case C::LION:
    case C::NONE: break;
    }
}

// The bands are tested from the top down, so each test can assume that the better relationships
// have been ruled out.
Faction::RELATIONSHIP Faction::getRelationship() const {
    if (satisfaction >= SATISFACTION_MAX - 10) return RELATIONSHIP::ALLY;
    if (satisfaction >= SATISFACTION_FRIEND) return RELATIONSHIP::FRIEND;
    // Aggressive factions have a wider hostile band: at 20 above the minimum they are already
    // worst enemies, while the others are still neighbours.
    if (satisfaction > SATISFACTION_MIN + 10 &&
        (TypeAI != Constants::FACTION_IA_TYPE::AGRESSIVE || satisfaction > SATISFACTION_MIN + 25))
        return RELATIONSHIP::NEIGHBOR;
    return RELATIONSHIP::WORST_ENEMY;
}

// Adds 100 per point of growth bonus, the base raised by trades, and half the level per planet.
// Bonus 0.5, base 3, two planets and level 5 give 50 + 3 + 4 = 57. Without planets only the base
// remains.
int32_t Faction::getMaxPop() const {
    float grow = sumOfBonuses(listOfPlanets).grow;
    int64_t planets = static_cast<int64_t>(listOfPlanets.size());
    return addSat(addSat(truncated(100.0f * grow), maxPopBasis), planets * (level / 2));
}

// Returns a copy of the species row, so changes to it do not reach the content table.
AnimalsSO::AnimalStruct Faction::getAnimalStruct() const {
    const ContentTableManager* h = faction_content::holder();
    if (h && h->animalsSo) {
        try {
            return h->animalsSo->getAnimalStruct(civType);
        } catch (const std::out_of_range&) {
            // A species without a row reads as all zeros, like a missing table.
            engine::Debug::LogError("Faction: no species row for " + Constants::getName(civType));
        }
    }
    AnimalsSO::AnimalStruct none;
    // The blank row still carries the species, so callers can identify it.
    none.civType = civType;
    return none;
}

std::string Faction::getStringName() const {
    // The text key contains the numeric value of the species, so renumbering CIV_TYPES would mix
    // up the faction names.
    return ContentLinks::getString("FACTION_" + std::to_string(static_cast<int32_t>(civType)));
}

// Keeps both sides of the link in step; getPlanetInRange relies on hasFaction to skip owned
// planets. Nothing here checks for duplicates or detaches a former owner, so pass an unowned
// planet.
void Faction::addAPlanet(Planet* planet) {
    if (!planet) return;
    listOfPlanets.push_back(planet);
    planet->faction = this;
    planet->hasFaction = true;
}

bool Faction::hasAcquiredAction(Constants::FACTION_ACTIONS action) const {
    return std::find(listOfActionAcquiered.begin(), listOfActionAcquiered.end(), action) != listOfActionAcquiered.end();
}

// Clamps the value and then applies the consequences: map ranges, alliance rewards or a new
// decision, the open panel and the ally check. Assigning the field directly skips all of them.
void Faction::setSatisfaction(int32_t value) {
    // Read before the assignment, because the relationship is derived from satisfaction and the
    // old one would be lost.
    const RELATIONSHIP before = getRelationship();
    satisfaction = std::clamp(value, SATISFACTION_MIN, SATISFACTION_MAX);
    const RELATIONSHIP after = getRelationship();

    SolarSystemViewService* map = SolarSystemViewService::Instance;
    // Map ranges are refreshed only when the relationship changes, not on each point gained or
    // lost.
    if (after != before && map && map->hasMiniPlanets()) map->UpdateAllFactionRange();

    FlowServices& flow = FlowServices::Get();
    GameInfo* game = GameInfo::instance;
    // Runs only on entering the alliance. A later call that stays at ALLY goes to the decision
    // branch instead.
    if (after == RELATIONSHIP::ALLY && before != RELATIONSHIP::ALLY) {
        const Constants::CIV_TYPES player = game ? game->playerFaction : Constants::CIV_TYPES::NONE;
        if (game && game->scenarioHas(Constants::VICTORY_OPTION::ALLY))
            flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_FACTION_ALLIED, nullptr, player, true);
        if (SoundManager* sound = SoundManager::Instance; sound && map)
            sound->playSound(SoundManager::SOUND_ID::RELATIONSHIP_CHANGE);
        if (game) {
            const AnimalsSO::AnimalStruct species = getAnimalStruct();
            // The new ally hands over its species' researches. Those the player already has are
            // skipped, so they are neither granted nor announced twice.
            for (Constants::RESEARCH_TYPES research : species.researchTypes) {
                if (research == Constants::RESEARCH_TYPES::NONE || game->hasAcquiredResearch(research)) continue;
                game->AcquiredFreeResearch(research);
                if (flow.hasEventManager())
                    flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_FACTION_ALLIED, nullptr, player, false);
            }
        }
    } else if (decisionDepth_ == 0) {
        // A change made by a decision (the unfriendly step) takes no further decision, so the chain ends there.
        TakeDecision();
    }

    if (SolarSystemUIService* panel = SolarSystemUIService::Instance; panel && map && panel->isFactionDisplayed(this))
        map->selectCurrentMiniPlanet(this);
    flow.CheckAlly();
}

// One day of the faction. Experience comes first so that a level gained today takes effect today;
// the decision and the log line come last and see the results.
void Faction::updateSimulation() {
    GameInfo* game = GameInfo::instance;
    if (!game) return;
    const AnimalsSO::AnimalStruct species = getAnimalStruct();

    // Species speed 2 and population 30 give 60 experience a day. The product is formed in 64
    // bits.
    xp = addSat(xp, int64_t{species.ascensionSpeed} * population);

    // Slow natural growth: one chance in 21 at level 1, one in 40 at level 20, and none at the
    // population ceiling.
    if (engine::Random::Range(0, level + 20) == 0 && population < getMaxPop()) population += 1;

    // Satisfaction drifts back towards zero from both sides. Since it goes through the setter,
    // each step may also trigger a decision.
    if (satisfaction < 0) {
        if (engine::Random::Range(0, 5) == 0) setSatisfaction(satisfaction + 1);
    } else if (satisfaction > 0) {
        // The player's diplomacy bonus makes goodwill last longer: with a bonus of 5 it fades one
        // day in ten instead of one in five.
        if (engine::Random::Range(0, game->getDiplomacyBonus() + 5) == 0) setSatisfaction(satisfaction - 1);
    }

    const int32_t L = game->calculateAscensionLevel(xp);
    const int32_t A = game->getAscensionLevelForUpdate(xp);
    // At most one of the three steps runs per day. A level gain sets both counters, so the same
    // rise does not trigger updateLevel twice; a ten-day step that falls on such a day is skipped,
    // not postponed.
    if (level < L) {
        level = L;
        actionLevel = L;
        updateLevel();
    } else if (actionLevel < A) {
        actionLevel = A;
        updateLevel();
    } else if (game->nbDaysElapsed % 10 == 0) {
        minorUpdate();
    }

    if (Constants::DEBUG_FORCE_ATTACK) Attack();

    bool visible = false;
    for (Planet* p : listOfPlanets) {
        if (!p) continue;
        // Shields recover 5 points a day on each planet, and the same loop notes whether the
        // player can see any of them.
        p->setShieldValue(addSat(p->ShieldValue(), 5));
        visible = visible || p->isVisibleByPlayer;
    }

    FlowServices& flow = FlowServices::Get();
    // The faction makes contact only if no task waits for display, it has no task of its own and
    // one of its planets is visible.
    if (!flow.hasATaskToDisplayed() && !flow.hasATaskForThisFaction(this) && visible) {
        if (engine::Random::Range(0, kContactDraw) < species.contact + merchantContactBonus(*this)) {
            if (hasEncounterPlayer) {
                addLogDebug("Commerce");
                flow.generateCommerceTaskFromFaction(this);
            } else {
                // The first successful contact only makes the acquaintance; trade offers begin
                // with the next one.
                hasEncounterPlayer = true;
            }
        }
    }

    TakeDecision();
    logFactionAdavancement();
}

// Large growth step after a rise of level or actionLevel: population, then both point pools, then
// at most one purchase.
void Faction::updateLevel() {
    const AnimalsSO::AnimalStruct species = getAnimalStruct();
    const faction_content::Bonuses sum = sumOfBonuses(listOfPlanets);
    const int32_t h = static_cast<int32_t>(listOfPlanets.size()) * (level / 2);
    const bool attacked =
        std::any_of(listOfPlanets.begin(), listOfPlanets.end(), [](const Planet* p) { return p && p->wasAttackedByPlayer; });

    const int32_t food = species.food - (hasAcquiredAction(Action::REDUCE_FOOD) ? 1 : 0);
    // Level 6 with two planets gives h = 6, so food 3 adds 12 / 3 = 4 to a draw of 2 to 4.
    // REDUCE_FOOD turns 3 into 2 and the addition into 6. Food 0 is handled apart to avoid a
    // division by zero.
    const int32_t g = engine::Random::Range(2, 5) + (food == 0 ? 0 : (level + h) / food);
    // With g = 6 and a growth bonus of 0.5 the gain is 3 + 6 = 9, or 11 with
    // ADD_POPULATION_PER_CYCLE.
    int64_t grown = int64_t{hasAcquiredAction(Action::ADD_POPULATION_PER_CYCLE) ? 2 : 0} +
                    truncated(sum.grow * static_cast<float>(g)) + g;
    // The ceiling also cuts back a population that trades have pushed above it.
    population = std::min(addSat(population, grown), getMaxPop());

    // The per-cycle action counts before the multiplication: species value 2 at level 5 gives 10
    // without it and 15 with it.
    int32_t t = (species.techno + (hasAcquiredAction(Action::ADD_TECHNO_PER_CYCLE) ? 1 : 0)) * level;
    int32_t m = (species.military + (hasAcquiredAction(Action::ADD_MILITARY_PER_CYCLE) ? 1 : 0)) * level;

    // Nothing here clears wasAttackedByPlayer, so this applies again at each update while such a
    // planet is held.
    if (attacked) {
        if (hasAcquiredAction(Action::AGGRESSIVITY) && engine::Random::Range(0, 2) == 0) increaseMilitaryStocks();
        const int32_t bonus = GameInfo::instance ? GameInfo::instance->getDiplomacyBonus() : 0;
        // Written past the property on purpose: no clamp and no rules.
        satisfaction = addSat(satisfaction, int64_t{bonus} - 5);
        m += 1;
        if (t > 1) t -= 1;
    }

    // Specialised types shift their effort: 3 more for their own pool and 2 less for the other,
    // but only if the other has at least 6.
    if (TypeAI == Constants::FACTION_IA_TYPE::TECHNO) {
        t += 3;
        if (m >= 6) m -= 2;
    } else if (TypeAI == Constants::FACTION_IA_TYPE::AGRESSIVE) {
        m += 3;
        if (t >= 6) t -= 2;
    }

    // The planet bonus comes on top of the plain gain: t = 10 with a techno bonus of 0.5 adds 5 +
    // 10 = 15.
    techno = addSat(techno, int64_t{truncated(sum.techno * static_cast<float>(t))} + t);
    military = addSat(military, int64_t{truncated(sum.military * static_cast<float>(m))} + m);

    // The larger pool decides which list is shopped; equal pools go to the second one.
    if (military > techno) {
        // List order is priority. The first successful purchase ends the update, because
        // canBoughtAction has already spent the points.
        for (Action a : {Action::AGGRESSIVITY, Action::MISSILE, Action::LASER, Action::NEVER_GIVE_UP})
            if (canBoughtAction(a)) return;
        if (canBoughtAction(Action::ADD_MILITARY_GAP)) {
            military = addSat(military, 50);
            return;
        }
        // This condition also buys. Stocks are refilled only when the purchase fails and
        // AGGRESSIVITY is owned.
        if (!canBoughtAction(Action::ADD_MILITARY_PER_CYCLE) && hasAcquiredAction(Action::AGGRESSIVITY))
            increaseMilitaryStocks();
    } else {
        for (Action a : {Action::SHIELD, Action::RESISTENCE, Action::ADD_POPULATION_PER_CYCLE, Action::REDUCE_FOOD})
            if (canBoughtAction(a)) return;
        if (canBoughtAction(Action::ADD_TECHNO_GAP)) {
            techno = addSat(techno, 50);
            return;
        }
        if (!canBoughtAction(Action::ADD_TECHNO_PER_CYCLE) && hasAcquiredAction(Action::AGGRESSIVITY))
            increaseMilitaryStocks();
    }
}

// Smaller step on every tenth day without a level change. It updates the quests, may add stocks
// and bonuses, and then buys at most one action.
void Faction::minorUpdate() {
    FlowServices& flow = FlowServices::Get();
    flow.UpdateQuest();

    if (hasAcquiredAction(Action::AGGRESSIVITY) && engine::Random::Range(0, 3) == 0) increaseMilitaryStocks();

    if (engine::Random::Range(0, 3) == 0) {
        const AnimalsSO::AnimalStruct species = getAnimalStruct();
        // Uses the same draw as the daily contact, but without asking for pending tasks or a
        // visible planet.
        if (engine::Random::Range(0, kContactDraw) < species.contact + merchantContactBonus(*this)) {
            if (hasEncounterPlayer)
                flow.generateCommerceTaskFromFaction(this);
            else
                hasEncounterPlayer = true;
        }
        const faction_content::Bonuses sum = sumOfBonuses(listOfPlanets);
        // Only the whole part counts: a growth bonus sum of 1.7 adds one inhabitant and 0.7 adds
        // none.
        population = std::min(addSat(population, truncated(sum.grow)), getMaxPop());
        techno = addSat(techno, truncated(sum.techno));
        military = addSat(military, truncated(sum.military));
    }

    // Unlike updateLevel, this does not compare the pools: military actions are always tried
    // first, and the rest only if none could be bought.
    for (Action a : {Action::AGGRESSIVITY, Action::MISSILE, Action::LASER, Action::NEVER_GIVE_UP})
        if (canBoughtAction(a)) return;
    if (canBoughtAction(Action::ADD_MILITARY_GAP)) {
        military = addSat(military, 50);
        return;
    }
    for (Action a : {Action::ADD_MILITARY_PER_CYCLE, Action::SHIELD, Action::RESISTENCE,
                     Action::ADD_POPULATION_PER_CYCLE, Action::REDUCE_FOOD})
        if (canBoughtAction(a)) return;
    if (canBoughtAction(Action::ADD_TECHNO_GAP)) {
        techno = addSat(techno, 50);
        return;
    }
    // Last choice, so the result is not needed.
    canBoughtAction(Action::ADD_TECHNO_PER_CYCLE);
}

// A restock stops at its cap but never takes away what the faction already holds (gifts may exceed the cap).
static int32_t restocked(int32_t stock, int64_t gain, int64_t cap) {
    // With a cap of 20, a stock of 25 stays at 25, while 18 plus 5 stops at 20.
    if (stock >= cap) return stock;
    return static_cast<int32_t>(std::min<int64_t>(int64_t{stock} + gain, cap));
}

// Refills only the most advanced weapon acquired, so a faction with LASER gains no more missiles
// or cannonballs here.
void Faction::increaseMilitaryStocks() {
    const bool aggressive = TypeAI == Constants::FACTION_IA_TYPE::AGRESSIVE;
    if (hasAcquiredAction(Action::LASER)) {
        laserPower = restocked(laserPower, 1, int64_t{2} * level);
    } else if (hasAcquiredAction(Action::MISSILE)) {
        // Aggressive factions gain 4 to 6 missiles, the others 3 to 5; at level 3 the cap is 18.
        const int64_t gain = int64_t{engine::Random::Range(3, 6)} + (aggressive ? 1 : 0);
        missilePower = restocked(missilePower, gain, int64_t{6} * level);
    } else {
        canonPower = restocked(canonPower, engine::Random::Range(7, 15), int64_t{15} * level);
        // These extra missiles ignore the cap and pile up unused, since Attack fires them only
        // once MISSILE is acquired.
        if (aggressive) missilePower = addSat(missilePower, 5);
    }
}

void Faction::logFactionAdavancement() {
    std::string line = faction_content::logName(*this) + ";";
    // The values carry no labels, so their order is the log format; inserting one in the middle
    // shifts all that follow.
    for (int32_t value : {level, xp, techno, military, canonPower, missilePower, laserPower, satisfaction, population,
                          getMaxPop(), static_cast<int32_t>(listOfPlanets.size())})
        line += std::to_string(value) + ";";
    SaveServices::Get().appendGameAdvancementLog(line);
}

// Does nothing outside debug builds, though callers have already assembled the text by then.
void Faction::addLogDebug(const std::string& text) {
    if (!Constants::IS_DEBUG) return;
    log += '(';
    log += std::to_string(faction_content::day());
    log += ") ";
    log += text;
    log += '\n';
}

// Sets the wonder marker if any slot of any held planet has one of the two wonders, and stops at
// the first. It does not clear the marker, so losing the wonder leaves it set.
void Faction::checkWonders() {
    for (const Planet* p : listOfPlanets) {
        if (!p) continue;
        for (const auto& slot : p->slots) {
            if (!slot) continue;
            if (slot->structureName == Constants::STRUCTURE_NAMES::WONDER_SAND ||
                slot->structureName == Constants::STRUCTURE_NAMES::WONDER_STONE) {
                // An empty marker list would make the write below out of bounds. One entry is
                // enough as long as GotWonder is the first marker.
                if (civMarkers.empty()) civMarkers.assign(1, false);
                civMarkers[static_cast<std::size_t>(civMarker::GotWonder)] = true;
                return;
            }
        }
    }
}
