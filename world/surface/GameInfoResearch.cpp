// Research state and bonuses of the game state: levels and parameters, the price and the purchase, free grants,
// this game's research order, structure access, destruction refunds and every bonus formula.
//
// A research's rows in the table are its levels, first level first. Buying a research that is already acquired
// takes its next level (when the table has one), a level's parameter is read from that level's row, and a level
// is offered only once the level before it is in the order; so a research with a single row, as every shipped
// one is, behaves exactly as level 1 with its one parameter.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "foundation/ListExtension.h"
#include "world/ArtificialStructure.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/ViewServices.h"
#include "world/surface/SurfaceContent.h"

using RT = Constants::RESEARCH_TYPES;

namespace {

// The enum value is the position in both researchAcquired and researchParamOne. Callers check it
// against the vector's size before indexing.
int32_t indexOf(RT type) { return static_cast<int32_t>(type); }

const std::vector<ResearchSO::ResearchStruct>* researchRows() {
    const ResearchSO* table = surface::researches();
    return table ? &table->listOfResearchStruct : nullptr;
}

// The row of a research's level (1 for its first row); null when the table has no such row.
const ResearchSO::ResearchStruct* levelRow(RT type, int32_t level) {
    // Levels are counted by meeting rows of the same type, which need not be adjacent: if rows 3
    // and 9 share a type, level 2 is row 9. The type test comes first in the condition, so other
    // rows do not advance the count.
    const auto* rows = researchRows();
    if (!rows || level < 1) return nullptr;
    int32_t seen = 0;
    for (const auto& row : *rows)
        if (row.researchType == type && ++seen == level) return &row;
    return nullptr;
}

int32_t levelCount(RT type) {
    const auto* rows = researchRows();
    if (!rows) return 0;
    return static_cast<int32_t>(std::count_if(rows->begin(), rows->end(), [type](const auto& r) { return r.researchType == type; }));
}

// The parameter of a level, from that level's row, else the first row; 0 without a row.
float paramOf(RT type, int32_t level) {
    // A level beyond the table's rows falls back to the first row, so an acquired research keeps a
    // usable parameter even when the table has fewer rows than its level.
    if (const auto* row = levelRow(type, level)) return row->paramOne;
    if (const auto* row = levelRow(type, 1)) return row->paramOne;
    return 0.0f;
}

} // namespace

bool GameInfo::hasAcquiredResearch(Constants::RESEARCH_TYPES type) const {
    const int32_t i = indexOf(type);
    return i >= 0 && i < static_cast<int32_t>(researchAcquired.size()) && researchAcquired[i] > 0;
}

// A type outside the vector is refused whatever level is asked for, so even level 0 gives false
// there.
bool GameInfo::hasAcquiredResearch(Constants::RESEARCH_TYPES type, int32_t level) const {
    const int32_t i = indexOf(type);
    return i >= 0 && i < static_cast<int32_t>(researchAcquired.size()) && researchAcquired[i] >= level;
}

int32_t GameInfo::getResearchLevel(Constants::RESEARCH_TYPES type) const {
    const int32_t i = indexOf(type);
    return i >= 0 && i < static_cast<int32_t>(researchAcquired.size()) ? researchAcquired[i] : 0;
}

float GameInfo::getResearchParam(Constants::RESEARCH_TYPES type) const {
    const int32_t i = indexOf(type);
    return i >= 0 && i < static_cast<int32_t>(researchParamOne.size()) ? researchParamOne[i] : 0.0f;
}

// The cast selects the const overload; without it this method would call itself without end.
float GameInfo::getResearchParam(Constants::RESEARCH_TYPES type) {
    return static_cast<const GameInfo*>(this)->getResearchParam(type);
}

bool GameInfo::hasOneOfTheseResearch(const std::vector<Constants::RESEARCH_TYPES>& types) const {
    return std::any_of(types.begin(), types.end(), [this](RT t) { return hasAcquiredResearch(t); });
}

// The price follows the number of purchases, not the research chosen. Of the grant methods here
// only AcquiredResearch() raises that number, so free grants leave the price alone. Fundamental
// research first moves the lookup one entry back, then takes its share off: an entry of 200 with a
// parameter of 0.25 loses 50 and costs 150.
int32_t GameInfo::getPriceForNextResearch() const {
    const int32_t n = nbResearchAcquired;
    int32_t base = 0;
    // Before any purchase there is no entry before the first, so half of entry 0 is used in place
    // of index -1.
    if (hasAcquiredResearch(RT::FONDAMENTAL_RESEARCH))
        base = n == 0 ? xpEntry(0) / 2 : xpEntry(n - 1);
    else
        base = xpEntry(n);
    const float p = getResearchParam(RT::FONDAMENTAL_RESEARCH);
    return surface::clampToInt(static_cast<int64_t>(base) - surface::floorToInt(p * static_cast<float>(base)));
}

bool GameInfo::canBuyNextResearch() const {
    return allResources && allResources->getResourceQuantity(Constants::RESOURCE_TYPES::SCIENCE_UNIT) >= getPriceForNextResearch();
}

// Takes the price as given and does not test whether it can be paid; canBuyNextResearch() is the
// separate test. The level is stored before the effects below run, so whatever they read through
// getResearchParam() is already the new value.
void GameInfo::AcquiredResearch(Constants::RESEARCH_TYPES researchType, int32_t price) {
    if (allResources) {
        const Resource wanted(Constants::RESOURCE_TYPES::SCIENCE_UNIT, price);
        allResources->getAndSpendResource(&wanted);
    }
    // A research bought again takes its next level when the table has one.
    const int32_t current = getResearchLevel(researchType);
    // With three rows, level 1 leads to 2 and level 2 to 3. At level 3 the target is 1, which
    // takes the other branch, where the grant keeps the level already held.
    const int32_t target = current >= 1 && current < levelCount(researchType) ? current + 1 : 1;
    if (target > 1) {
        AcquireFreeResearch(researchType, target);
        // AcquireFreeResearch() does not update the historic itself, while AcquiredFreeResearch()
        // does, so the call is made in this branch only.
        UpdateNbResearchsHistoric();
    } else {
        AcquiredFreeResearch(researchType);
    }
    appendEventLogLine(";_RESEARCH_" + Constants::getName(researchType));
    PlayerInfo::Instance().UnlockResearch(researchType);
    switch (researchType) {
    case RT::EXPLORATION:
        // Goes through a copy, so a change to colonizedPlanets during the discovery cannot
        // invalidate the loop.
        for (Planet* planet : std::vector<Planet*>(colonizedPlanets))
            if (planet) planet->CheckDiscoverAllSlots();
        break;
    case RT::SURVIVAL:
        if (PlanetViewService* view = PlanetViewService::Instance) view->checkAllCivSuits();
        break;
    case RT::TRANSANIMALII: UpdateProdLevelForCiv(); break;
    default: break;
    }
    // Every purchase counts, a further level included, and so moves the next price along the
    // table. The increment comes before the event and checkNbResearch(), which follow the new
    // total.
    ++nbResearchAcquired;
    FlowServices& flow = FlowServices::Get();
    if (scenarioHas(Constants::VICTORY_OPTION::NB_RESEARCH))
        flow.AddEvent(EventFeed::EVENT_TYPE::EVENT_RESEARCH_ADDED, nullptr, playerFaction, true);
    flow.checkNbResearch();
}

void GameInfo::AcquiredFreeResearch(Constants::RESEARCH_TYPES type) {
    const int32_t i = indexOf(type);
    if (i < 0 || i >= static_cast<int32_t>(researchAcquired.size())) return;
    // A grant gives the first level; it never takes back a level bought above it.
    const int32_t level = std::max<int32_t>(1, researchAcquired[i]);
    researchAcquired[i] = static_cast<int16_t>(level);
    // The parameter is cached beside the level, so the two must be written together: the bonus
    // formulas read only this copy, never the table.
    researchParamOne[i] = paramOf(type, level);
    UpdateNbResearchsHistoric();
    // Production times depend on this research, since natural structures take twice as long
    // without it on a planet with no atmosphere. They are stored values and have to be recomputed
    // once the level is set.
    if (type == RT::SURVIVAL)
        for (Planet* planet : colonizedPlanets)
            if (planet) planet->UpdateAllProductionTime();
}

// Raises a research to the given level and does nothing if it is already there or above, so a
// level cannot be lowered. The stored level is capped to what 16 bits can hold.
void GameInfo::AcquireFreeResearch(Constants::RESEARCH_TYPES type, int32_t level) {
    const int32_t i = indexOf(type);
    if (i < 0 || i >= static_cast<int32_t>(researchAcquired.size())) return;
    if (researchAcquired[i] >= level) return;
    researchAcquired[i] = static_cast<int16_t>(std::min<int32_t>(level, INT16_MAX));
    researchParamOne[i] = paramOf(type, level);
}

// Builds the order level by level, with up to four rows drawn at random for each. Every draw must
// be added before the next pass, because the candidate search leaves out rows already in the
// order. With six candidates at level 2, four are taken and the other two compete again at level
// 3. Clearing first matters for the same reason: old entries would be filtered out of the new
// draw.
void GameInfo::drawResearchOrder() {
    researchLevelForThisGame.clear();
    for (int32_t level = 2; level <= Constants::ASCENCION_LEVEL_MAX; ++level) {
        std::vector<int32_t> candidates = getListOfResearchStructForLevel(level);
        ListExtension::Shuffle(candidates);
        const std::size_t taken = std::min<std::size_t>(4, candidates.size());
        researchLevelForThisGame.insert(researchLevelForThisGame.end(), candidates.begin(), candidates.begin() + taken);
    }
}

// Returns row indices into the table, not research types, because one type may own several rows.
// Rows with a lower unlock level stay eligible until they are drawn. Without a table the list is
// empty.
std::vector<int32_t> GameInfo::getListOfResearchStructForLevel(int32_t level) const {
    std::vector<int32_t> candidates;
    const auto* rows = researchRows();
    if (!rows) return candidates;
    auto ordered = [this](int32_t index) {
        return std::find(researchLevelForThisGame.begin(), researchLevelForThisGame.end(), index) !=
               researchLevelForThisGame.end();
    };
    for (int32_t i = 0; i < static_cast<int32_t>(rows->size()); ++i) {
        const auto& row = (*rows)[i];
        if (row.ascentionUnlock > level || ordered(i)) continue;
        // A later level waits until the level before it is in the order.
        int32_t previous = -1;
        // Walking backwards finds the nearest earlier row of the same type, which is the level
        // just below. As the order does not change during the search, two levels of one research
        // cannot both be offered in the same pass.
        for (int32_t j = i - 1; j >= 0; --j)
            if ((*rows)[j].researchType == row.researchType) {
                previous = j;
                break;
            }
        if (previous >= 0 && !ordered(previous)) continue;
        candidates.push_back(i);
    }
    return candidates;
}

// The argument is a position in this game's order, which in turn holds a table row. Both are
// checked, and a bad one throws because the return by value has no null to signal it.
ResearchSO::ResearchStruct GameInfo::getResearchStructsByUnlockLevel(int32_t i) const {
    const auto* rows = researchRows();
    if (i < 0 || i >= static_cast<int32_t>(researchLevelForThisGame.size()) || !rows)
        throw std::out_of_range("no research at position " + std::to_string(i) + " of this game's order");
    const int32_t row = researchLevelForThisGame[i];
    if (row < 0 || row >= static_cast<int32_t>(rows->size()))
        throw std::out_of_range("research row " + std::to_string(row) + " is not in the table");
    return (*rows)[row];
}

std::vector<ResearchSO::ResearchStruct> GameInfo::getListOfResearchStructOrderByUnlock() const {
    std::vector<ResearchSO::ResearchStruct> ordered;
    const auto* rows = researchRows();
    if (!rows) return ordered;
    // A saved order may name rows a changed table no longer has; those are left out.
    for (int32_t row : researchLevelForThisGame)
        if (row >= 0 && row < static_cast<int32_t>(rows->size())) ordered.push_back((*rows)[row]);
    return ordered;
}

// The planet in view is tested first: one whose cycle is NONE refuses structures that need an
// atmosphere, even with the debug unlock on. After that both the ascension level and the research
// must allow the structure, unless the debug constant opens everything.
bool GameInfo::CanHaveAccessToThisStructure(int32_t unlock, Constants::STRUCTURE_NAMES structureName,
                                            bool atmosphereMandatory) const {
    if (PlanetViewService* view = PlanetViewService::Instance)
        if (Planet* shown = view->myPlanet();
            shown && shown->planetCycle == Constants::PLANET_CYCLE::NONE && atmosphereMandatory)
            return false;
    return (ascensionLevel >= unlock && isThisStuctureIsAvailableFromResearch(structureName)) ||
           Constants::DEBUG_ALL_STRUCTURES_UNLOCK;
}

bool GameInfo::isThisStuctureIsAvailableFromResearch(Constants::STRUCTURE_NAMES name, int32_t) const {
    // The first row naming the structure decides, and any acquired level of its research is
    // enough. A structure that no row names needs no research.
    if (const auto* rows = researchRows())
        for (const auto& row : *rows)
            if (row.structureName == name) return hasAcquiredResearch(row.researchType);
    return true;
}

// Each price is refunded by the recycling share, rounded down: with 0.5, a price of 5 gives back 2
// and a price of 1 gives nothing and gets no entry. The refund is made of new records, so the
// price list stays as it was.
ResourceList GameInfo::getPriceForDestructStructure(const ResourceList& listOfResourcesPrices) const {
    ResourceList refund;
    const float p = getResearchParam(RT::RECYCLING);
    for (const ResourcePtr& entry : listOfResourcesPrices) {
        if (!entry) continue;
        const int32_t q = surface::floorToInt(p * static_cast<float>(entry->quantity));
        if (q > 0) refund.push_back(Resource::make(entry->primaryType, q));
    }
    return refund;
}

// Here the research only opens the refund; its parameter plays no part, since the structure itself
// sets the yield at half its store.
ResourceList GameInfo::getPriceForDestructStructure(const NaturalStructure* structure) const {
    if (!structure || !hasAcquiredResearch(RT::RECYCLING)) return {};
    return structure->getResourcesWhenDestroyed();
}

void GameInfo::UpdateProdLevelForCiv() {
    if (!FlowServices::Get().hasGameManager()) return;
    for (Planet* planet : colonizedPlanets) {
        if (!planet) continue;
        for (const auto& slot : planet->slots)
            if (slot && slot->hasStructure()) slot->structure->UpdateCivDataModifier(true);
    }
}

namespace {
// v + ⌊p × v⌋ and v − ⌊p × v⌋ on 32-bit values, kept within range.
int32_t plusShare(int32_t v, float p) {
    // The sum is made in 64 bits and clamped afterwards, so a large value saturates instead of
    // wrapping. With v = 7 and p = 0.5 the share is 3 and the result 10; a share below 1 adds
    // nothing.
    return surface::clampToInt(static_cast<int64_t>(v) + surface::floorToInt(p * static_cast<float>(v)));
}
int32_t minusShare(int32_t v, float p) {
    // The share is rounded down before it is taken off, so 7 with 0.5 gives 4, not 3.
    return surface::clampToInt(static_cast<int64_t>(v) - surface::floorToInt(p * static_cast<float>(v)));
}
int32_t truncated(float p) {
    // Converting a float outside the 32-bit range is undefined, so such values saturate. The
    // negated test also catches NaN, which fails both comparisons and ends as 0.
    if (!(p > -2147483648.0f && p < 2147483647.0f)) return p > 0 ? INT32_MAX : (p < 0 ? INT32_MIN : 0);
    return static_cast<int32_t>(p);
}
} // namespace

int32_t GameInfo::getTimeForConstructionWithBonus(int32_t t) const { return minusShare(t, getResearchParam(RT::CONSTRUCTION)); }
int32_t GameInfo::getAscentionWithResearch(int32_t v) const { return plusShare(v, getResearchParam(RT::EVOLUTION)); }
int32_t GameInfo::getFoodEatenWithResearch(int32_t v) const { return minusShare(v, getResearchParam(RT::RATIONING)); }
// Three slots are revealed without any bonus; a parameter of 2 makes it five.
int32_t GameInfo::getNbslotReveal() const {
    return surface::clampToInt(static_cast<int64_t>(truncated(getResearchParam(RT::EXPLORATION))) + 3);
}

int32_t GameInfo::getCivCostInAscention() const {
    // The discount is rounded before the level multiplies it: a price of 100 with 0.25 becomes 75,
    // then 225 at ascension level 3 when scaling is on. The product is made in 64 bits and
    // clamped.
    const int32_t price = minusShare(surface::civAscentionPrice(), getResearchParam(RT::CULTURE));
    return scalingAscension ? surface::clampToInt(static_cast<int64_t>(price) * ascensionLevel) : price;
}

// A critical chance is a fraction below 1 and a range a few astronomical units: a floor of the bonus would round
// these to nothing, so both bonuses keep their fraction.
float GameInfo::getCriticalRessourceBonus(float v) const { return v + getResearchParam(RT::TRANSANIMALI) * v; }
// A range of 2 with a parameter of 0.25 gives 2.5.
float GameInfo::getWeaponRange(float r) const { return r + getResearchParam(RT::WEAPON_RANGE) * r; }

int32_t GameInfo::getNbWorkerWithResearchBonus(int32_t v) const { return plusShare(v, getResearchParam(RT::POPULATION)); }
int32_t GameInfo::getCivResistenceWithResearch(int32_t v) const {
    // Resistance adds the whole part of its parameter instead of a share: 10 with 5.9 gives 15.
    return surface::clampToInt(static_cast<int64_t>(v) + truncated(getResearchParam(RT::RESISTANCE)));
}
int32_t GameInfo::getDiplomacyBonus() const {
    return hasAcquiredResearch(RT::DIPLOMACY) ? truncated(getResearchParam(RT::DIPLOMACY)) : 0;
}
int32_t GameInfo::getEnergieWithResearchBonus(int32_t v) const { return plusShare(v, getResearchParam(RT::ENERGY)); }
// The parameter is added as a distance, not multiplied by the range as it is for weapons.
float GameInfo::getPlanetRangeWithBonus(float r) const { return r + getResearchParam(RT::ASTRONOMY); }
// A flat addition that does not check the ground; Civ::getProdTimeModifier() makes that test
// before calling.
float GameInfo::getSpeedOnPrefGroundBonus(float v) const { return v + getResearchParam(RT::TRANSANIMALII); }
int32_t GameInfo::getWeaponDamage(int32_t d) const { return plusShare(d, getResearchParam(RT::WEAPON_DAMAGE)); }
int32_t GameInfo::getTradeBonus(int32_t q) const { return plusShare(q, getResearchParam(RT::COMMERCE)); }
int32_t GameInfo::getShieldChargeWithBonus(int32_t v) const { return plusShare(v, getResearchParam(RT::SHIELD_CHARGE)); }
