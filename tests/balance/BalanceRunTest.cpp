// The balance run: every mode and every mission of the shipped content, played headless at full speed by a
// scripted player that uses only the game's own operations (dragging inhabitants onto slots, building and
// upgrading from the slot menu, choosing recipes, buying research, ascension and inhabitants, launching ships,
// giving to factions, firing weapons from the map). Each scenario must be won within its day budget; the line each
// run prints (day won, or the conditions still missing) is the table of results of the content's README.
//
// For tuning by hand: TERRAMUND_BALANCE_TRACE=1 prints one line a day (stock, ring), =2 a summary every 20 days,
// =3 adds the factions; TERRAMUND_BALANCE_JOBS=1 prints the player's decisions; TERRAMUND_BALANCE_SEED_OFFSET=k
// plays every run with its seed + k, to see how much room a result has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessBackend.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/DataFolder.h"
#include "foundation/ListExtension.h"
#include "foundation/content/AnimalsSO.h"
#include "foundation/content/ConstantsSO.h"
#include "foundation/content/ContentTableManager.h"
#include "foundation/content/GoogleSheetDatabase.h"
#include "foundation/content/RecipesSO.h"
#include "foundation/content/ResearchSO.h"
#include "foundation/content/ResourceSO.h"
#include "foundation/content/ScenarioSO.h"
#include "foundation/content/StructureSO.h"
#include "foundation/content/TagsSO.h"
#include "game_flow/AchievementManager.h"
#include "game_flow/ControleManager.h"
#include "game_flow/EventManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/InterestPointManager.h"
#include "game_flow/ScenarioManager.h"
#include "game_flow/ScoreManager.h"
#include "game_flow/TaskManager.h"
#include "world/ArtificialStructure.h"
#include "world/Civ.h"
#include "world/DeferredFree.h"
#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/MenuServices.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/PlayerInfo.h"
#include "world/SaveServices.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/SolarSystem.h"
#include "world/StarshipStructure.h"
#include "world/Task.h"
#include "world/Tuning.h"
#include "world/ViewServices.h"
#include "tests/support/ShippedGame.h"

namespace {

using N = Constants::STRUCTURE_NAMES;
using R = Constants::RESOURCE_TYPES;
using RT = Constants::RESEARCH_TYPES;
using V = Constants::VICTORY_OPTION;
using S = Constants::SCENARIO_NAME;
using Species = Constants::CIV_TYPES;
using Row = StructureSO::ArtificialStructureStruct;

// The fastest game speed the planet's spin gives.
constexpr float kFullSpeed = 100.0f;

// What one run plays: the scenario, the species picked where the scenario leaves the choice open, the day budget
// (the scenario's own, or ours for a mode without one) and the seed.
struct RunPlan {
    S scenario;
    Species species;
    int32_t budget;
    uint32_t seed;
};

std::ostream& operator<<(std::ostream& out, const RunPlan& plan) { return out << Constants::getName(plan.scenario); }

// ---- The presentation's side, as far as the model reaches it ----

struct Banner : LogUIService {
    int victories = 0;
    int defeats = 0;
    void displayEvent(const EventFeed::STRUCT_EVENT& event, const std::vector<std::string>&) override {
        victories += event.eventType == EventFeed::EVENT_TYPE::EVENT_VICTORY;
        defeats += event.eventType == EventFeed::EVENT_TYPE::EVENT_GAME_OVER;
    }
};

struct SaveRecorder : SaveServices {
    int32_t gamesheetLoaded() const override { return 0; }
    bool saveGameSheet(int32_t) override { return true; }
};

// The faction dialog: it keeps the warnings and surrender notices for the player to answer with OK.
struct Dialog : PopupMessageService {
    std::vector<Faction*> attackWarnings;
    std::vector<std::pair<Faction*, bool>> surrenders;
    void displayFactionAttack(const std::string&, Faction* faction) override { attackWarnings.push_back(faction); }
    void displayFactionAbandon(const std::string&, Faction* faction, bool partial) override {
        surrenders.emplace_back(faction, partial);
    }
};

// The system map's projectiles, reduced to their effect: every shot reaches its target and strikes it as a mini
// planet takes a hit (shield first, then life, one slot lost per share of life crossed), and a faction's planet
// struck counts as attacked by the player. The projectile templates are scene data; these are their stand-ins.
constexpr int32_t kProjectileDamage[] = {5, 12, 25};
constexpr float kProjectileRange[] = {1.5f, 3.0f, 4.5f};

struct Map : SolarSystemViewService {
    int32_t shotsAtPlayer = 0;
    void FactionAttack(Planet* attacker, Planet* target, Constants::PROJECTILE_TYPES type, int32_t count) override {
        for (int32_t i = 0; i < count; ++i) strike(attacker, target, type);
    }

    static void strike(Planet* attacker, Planet* target, Constants::PROJECTILE_TYPES type) {
        GameInfo* game = GameInfo::instance;
        if (!game || !target || target->isDead()) return;
        int32_t damage = kProjectileDamage[static_cast<int32_t>(type)];
        if (attacker && attacker->isColonized) damage = game->getWeaponDamage(damage);
        int32_t rest = damage;
        if (target->ShieldValue() > 0) {
            const int32_t before = target->ShieldValue();
            target->setShieldValue(before - damage);
            rest = damage - before;
        }
        Faction* owner = target->hasFaction ? target->faction : nullptr;
        if (rest > 0) {
            const int32_t share = target->size > 0 ? target->initLife / target->size : 0;
            const int32_t lost = share > 0 ? target->life / share - (target->life - rest) / share : 0;
            for (int32_t k = 0; k < lost; ++k)
                if (static_cast<int32_t>(target->slots.size()) == target->size) {
                    target->slots[static_cast<std::size_t>(engine::Random::Range(0, target->size))]->DestroySlot();
                    engine::Random::Range(0, 8);
                }
            if (game->hasAcquiredResearch(RT::MARTIAL_CULTURE, 1)) game->addAscensionBasedOnDamage(rest);
            target->setLife(target->life - rest);
        }
        if (owner && !target->isDead() && target->hasFaction) {
            owner->isAttackByPlayer(damage, target);
            target->wasAttackedByPlayer = true;
            engine::Random::Range(0, 3);
        }
    }
};

// ---- Content helpers ----

std::optional<Row> rowOf(N name, int32_t level) {
    Row row = GoogleSheetDatabase::instance->getStructure(name, level);
    if (row.structureName != name || row.level != level) return std::nullopt;
    return row;
}

int32_t scoreValue(R type) {
    const ResourceSO* table = ContentTableManager::Instance ? ContentTableManager::Instance->resourceSo : nullptr;
    return table ? std::max(1, table->getResourcesScoreValue(type)) : 1;
}

// What one unit is worth to the player when choosing work: the table's score values, with the two abstract
// currencies of progress lifted to what they buy.
float unitWorth(R type) {
    switch (type) {
    case R::ASCENSION: return 4.0f;
    case R::SCIENCE_UNIT: return 2.0f;
    case R::FOOD: return 5.0f;
    default: return static_cast<float>(std::min(scoreValue(type), 400));
    }
}

// ---- The run ----

class BalanceGame : public gametest::ShippedGameTest {
protected:
    BalanceGame() : ShippedGameTest("terramund_balance_") {}

    Banner banner;
    SaveRecorder saves;
    Dialog dialog;
    Map map;
    ScenarioPtr scenario;

    // What the player is after, and what it noted on the way.
    std::map<R, int64_t> target;
    // What the goal's buildings or collection still need, kept back from everything else.
    std::map<R, int64_t> goalReserve;
    std::vector<std::string> notes;
    int32_t launches = 0;
    int32_t volleys = 0;
    int32_t gifts = 0;

    void SetUp() override {
        ShippedGameTest::SetUp();
        if (HasFatalFailure()) return;
        LogUIService::Instance = &banner;
        PopupMessageService::instance = &dialog;
        SolarSystemViewService::Instance = &map;
        SaveServices::Set(&saves);
    }

    void TearDown() override {
        ShippedGameTest::TearDown();
        PopupMessageService::instance = nullptr;
        SolarSystemViewService::Instance = nullptr;
    }

    bool goal(V option) const { return scenario && scenario->hasVictoryOption(option); }

    // ---- Starting and running the clock ----

    void start(const RunPlan& plan) {
        scenario = holder->scenarioSo->getScenario(plan.scenario);
        ASSERT_TRUE(scenario);
        startScenario(scenario, scenario->startCivType != Species::NONE ? scenario->startCivType : plan.species, plan.seed);
        if (HasFatalFailure()) return;
        show(home);
        if (Slot* landing = home->slotAt(game->starshipSlotIndex)) landing->DiscoverSlot();
    }

    // The close-up of a planet draws its buried resources the first time it is shown.
    static void show(Planet* planet) {
        if (planet && !planet->isInitialised) planet->init();
    }

    // One more day at full speed.
    void playDay() {
        const int32_t target = game->nbDaysElapsed + 1;
        for (int32_t guard = 0; game->nbDaysElapsed < target && guard < 400; ++guard) {
            engine::Time::setTimeScale(kFullSpeed);
            app->RunFrames(1, kStep);
        }
        engine::Time::setTimeScale(1.0f);
    }

    // ---- The player's hands: the operations the screens call ----

    bool canAccess(const Row& row) const {
        return game->CanHaveAccessToThisStructure(row.unlock, row.structureName, row.atmosphereMandatory);
    }

    bool groundAllows(const Row& row, const Slot& slot) const {
        const auto& forbidden = row.listOfforbiddenGroundType;
        if (std::find(forbidden.begin(), forbidden.end(), slot.ground_type) != forbidden.end()) return false;
        if (row.atmosphereMandatory && slot.parentPlanet && !slot.parentPlanet->hasAthmosphere()) return false;
        return true;
    }

    // The build ring: the stock pays the level-1 price and the building goes up on the slot.
    ArtificialStructure* build(Slot* slot, N name) {
        const auto row = rowOf(name, 1);
        if (!row || !slot || slot->hasStructure() || !slot->isVisibleByPlayer || !canAccess(*row) ||
            !groundAllows(*row, *slot))
            return nullptr;
        if (!game->allResources->buyWithPrimaryResources(row->listOfResourcesPrices)) return nullptr;
        std::unique_ptr<ArtificialStructure> made;
        if (name == N::SHIP)
            made = std::make_unique<StarshipStructure>(*row, slot);
        else if (name == N::SIGN_BOARD)
            made = std::make_unique<BoardSignStructure>(*row, slot);
        else
            made = std::make_unique<ArtificialStructure>(*row, slot);
        auto* building = static_cast<ArtificialStructure*>(slot->addStructure(std::move(made)));
        game->addAColonizedPlanet(slot->parentPlanet);
        return building;
    }

    // The info panel's upgrade.
    bool upgrade(ArtificialStructure* building) {
        if (!building->IsConstruct()) return false;
        const auto row = rowOf(building->getName(), building->getLevel() + 1);
        if (!row || !canAccess(*row)) return false;
        if (!game->allResources->buyWithPrimaryResources(row->listOfResourcesUpgradePrices)) return false;
        building->upgrade(*row);
        return true;
    }

    // The info panel's destroy: the inhabitants are lifted off first, then the EXPLOSIVE price is paid.
    bool clearSlot(Slot* slot) {
        Structure* s = slot->getStructure();
        if (!s) return true;
        const auto price = Resource::make(R::EXPLOSIVE, s->getDestructionPrice());
        if (price->quantity > 0 && !game->allResources->HaveEnoughResourcesFor(price.get())) return false;
        for (Civ* civ : std::vector<Civ*>(slot->listOfAffectedCiv)) slot->removeACiv(civ);
        if (price->quantity > 0 && !game->allResources->buyWithPrimaryResource(price.get())) return false;
        slot->killAllCiv();
        slot->removeStructure(true);
        return true;
    }

    // The research screen: an open row (row r opens at level r + 2), not yet acquired, the wanted ones first.
    bool buyResearch(const std::vector<RT>& wanted) {
        if (!game->canBuyNextResearch()) return false;
        const auto ordered = game->getListOfResearchStructOrderByUnlock();
        std::vector<RT> open;
        for (std::size_t i = 0; i < ordered.size(); ++i)
            if (game->ascensionLevel - 2 >= static_cast<int32_t>(i / 4) && !game->hasAcquiredResearch(ordered[i].researchType))
                open.push_back(ordered[i].researchType);
        if (open.empty()) return false;
        RT pick = open.front();
        for (RT w : wanted)
            if (std::find(open.begin(), open.end(), w) != open.end()) {
                pick = w;
                break;
            }
        game->AcquiredResearch(pick, game->getPriceForNextResearch());
        return true;
    }

    // The home circle: only when nobody is free and the housing has room.
    bool buyInhabitant(Planet* planet) {
        if (!planet->listOfFreeCiv.empty() || planet->listOfCivTypesAvailables.empty()) return false;
        if (planet->nbHuman >= planet->getNbHumanCapacityWithBonus()) return false;
        const auto price = Resource::make(R::ASCENSION, game->getCivCostInAscention());
        if (!game->allResources->buyWithPrimaryResource(price.get())) return false;
        planet->nextCivBuyable = planet->getRandomCivTypes();
        planet->addAResident(std::make_unique<Civ>(planet->nextCivBuyable), true);
        return true;
    }

    // ---- What the player sees ----

    float distance(const Planet& a, const Planet& b) const {
        return SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement(a.getPositionInSolarSystem(),
                                                                            b.getPositionInSolarSystem());
    }

    bool inSight(const Planet& p) const {
        for (const Planet* c : game->colonizedPlanets)
            if (distance(*c, p) <= c->getRangeWithBonnus()) return true;
        for (const auto& f : game->currentSolarSystem->factions)
            if (f && f->getRelationship() == Faction::RELATIONSHIP::ALLY)
                for (const Planet* q : f->listOfPlanets)
                    if (q && distance(*q, p) <= q->getFactionRange(f->level)) return true;
        return false;
    }

    // The map marks what comes into sight as seen, as the player looks at it every day.
    void lookAtTheMap() {
        for (const auto& p : game->currentSolarSystem->planets)
            if (p && inSight(*p)) p->isVisibleByPlayer = true;
    }

    std::vector<Faction*> factions() const {
        std::vector<Faction*> list;
        for (const auto& f : game->currentSolarSystem->factions)
            if (f) list.push_back(f.get());
        return list;
    }

    bool stillInSystem(const Faction* f) const {
        for (const auto& g : game->currentSolarSystem->factions)
            if (g.get() == f) return true;
        return false;
    }

    // ---- Turn: everything the player does between two days ----

    void turn() {
        // The first planet may be lost in a war; the player goes on from the next colony.
        if (std::find(game->colonizedPlanets.begin(), game->colonizedPlanets.end(), home) == game->colonizedPlanets.end()) {
            if (game->colonizedPlanets.empty()) return;
            home = game->colonizedPlanets.front();
        }
        lookAtTheMap();
        answerDialogs();
        answerOffers();
        computeTargets();
        buyResearches();
        spendAscension();
        for (Planet* planet : std::vector<Planet*>(game->colonizedPlanets)) managePlanet(planet);
        if (expands()) colonise();
        if (goal(V::ALLY)) giveToFactions();
        if (goal(V::DESTRUCTOR)) fire();
    }

    void answerDialogs() {
        // OK on an attack warning shows the map, where one of the faction's planets fires.
        std::vector<Faction*> warnings = std::move(dialog.attackWarnings);
        dialog.attackWarnings.clear();
        for (Faction* f : warnings)
            if (stillInSystem(f) && !f->listOfPlanets.empty())
                f->Attack(f->listOfPlanets[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int32_t>(f->listOfPlanets.size())))]);
        std::vector<std::pair<Faction*, bool>> notices = std::move(dialog.surrenders);
        dialog.surrenders.clear();
        for (auto [f, partial] : notices) {
            if (!stillInSystem(f)) continue;
            if (partial)
                manager->quitFightMode();
            else
                manager->AbandonFaction(f);
        }
    }

    // Offers and quests: the player opens the banner's call and takes what the stock pays without touching what
    // it is saving for; the rest is closed without a word (no penalty). A quest it cannot pay runs out.
    void answerOffers() {
        const auto affordable = [&](const Task& task) {
            if (!task.resourcesThresholdValues) return false;
            for (const ResourcePtr& r : *task.resourcesThresholdValues) {
                if (!r) continue;
                const int64_t keep = target.count(r->primaryType) ? target[r->primaryType] : 0;
                if (stock(r->primaryType) - r->quantity < keep) return false;
            }
            return game->allResources->HaveEnoughResourcesFor(*task.resourcesThresholdValues);
        };
        if (tasks->hasATaskToDisplayed()) {
            std::vector<std::shared_ptr<Task>> offers = tasks->listOfTaskToDisplayToThePlayer;
            tasks->listOfTaskToDisplayToThePlayer.clear();
            for (const auto& task : offers)
                if (task && !task->faction.expired() && affordable(*task)) {
                    tasks->listOfTasks.push_back(task);
                    tasks->ReclaimTask(task.get());
                    break;
                }
        }
        if (tasks->pendingQuest && affordable(*tasks->pendingQuest)) tasks->ReclaimTask(tasks->pendingQuest.get());
    }

    // ---- Wants: resources to hold for what comes next ----

    int64_t targetOf(R type) const {
        const auto it = target.find(type);
        return it == target.end() ? 0 : it->second;
    }

    void want(R type, int64_t quantity) { target[type] = std::max<int64_t>(target[type], quantity); }
    void wantPrice(const ResourceList& price, int64_t times = 1) {
        for (const ResourcePtr& r : price)
            if (r) target[r->primaryType] += r->quantity * times;
    }

    void computeTargets() {
        target.clear();
        goalReserve.clear();
        // A collection keeps what it has gathered once an amount is reached; until then the works may use it.
        if (goal(V::RESOURCE))
            for (const ResourcePtr& r : scenario->thresholdResources) {
                if (!r) continue;
                if (stock(r->primaryType) >= r->quantity) goalReserve[r->primaryType] += r->quantity;
                want(r->primaryType, r->quantity);
            }
        if (goal(V::STRUCTURE))
            for (const auto& t : scenario->thresholdStructureValue)
                for (int32_t missing = t.number - home->getNumberOfStructure(t.name, t.level); missing > 0; --missing)
                    for (int32_t l = 1; l <= t.level; ++l)
                        if (const auto row = rowOf(t.name, l))
                            for (const ResourcePtr& r : l == 1 ? row->listOfResourcesPrices : row->listOfResourcesUpgradePrices)
                                if (r) goalReserve[r->primaryType] += r->quantity;
        for (const auto& [type, quantity] : goalReserve) want(type, quantity);
        want(R::WOOD, 80);
        want(R::STONE, 60);
        want(R::ASCENSION, game->getAscensionPrice()->quantity);
        // Science is worth saving for while the next research is a step, not a mountain.
        want(R::SCIENCE_UNIT, goal(V::NB_RESEARCH) ? game->getPriceForNextResearch()
                                                   : std::min(game->getPriceForNextResearch(), 4000));
        int64_t eaten = 0;
        for (const Planet* p : game->colonizedPlanets) eaten += p->foodEatenPerPeriod;
        want(R::FOOD, 15 * game->getFoodEatenWithResearch(static_cast<int32_t>(eaten)) + 40);
        int32_t next = 0;
        for (const Wish& w : programme(*home)) {
            if (satisfied(*home, w)) continue;
            const int32_t have = countAtLevel(*home, w.name, 1);
            for (int32_t l = 1; l <= w.level; ++l)
                if (const auto row = rowOf(w.name, l); row && (l > 1 || have < w.count))
                    wantPrice(l == 1 ? row->listOfResourcesPrices : row->listOfResourcesUpgradePrices);
            if (++next >= 3) break;
        }
        if (goal(V::RESOURCE))
            for (const ResourcePtr& r : scenario->thresholdResources)
                if (r) want(r->primaryType, r->quantity + (target.count(r->primaryType) ? target[r->primaryType] : 0));
        if (expands()) want(R::OIL, 400);
        if (goal(V::DESTRUCTOR)) {
            int32_t missiles = 0, lasers = 0;
            for (const Planet* p : game->colonizedPlanets) {
                missiles += p->getNumberOfStructure(N::MISSILE);
                lasers += p->getNumberOfStructure(N::LASER);
            }
            want(R::EXPLOSIVE, 40);
            if (missiles > 0) want(R::MISSILE, 5 * missiles);
            if (lasers > 0) want(R::PROB, 5 * lasers);
        }
        // What is short is made from something: the first recipe that gives it asks for its own inputs, two steps
        // down the chain.
        for (int pass = 0; pass < 2; ++pass) {
            std::map<R, int64_t> extra;
            for (const auto& [type, quantity] : target) {
                const int64_t deficit = quantity - stock(type);
                if (deficit <= 0 || type == R::FOOD || type == R::ASCENSION || type == R::SCIENCE_UNIT) continue;
                for (const auto& recipe : holder->recipeSo->listOfRecipeStruct) {
                    int32_t made = 0;
                    for (const ResourcePtr& out : recipe.outResources)
                        if (out && out->primaryType == type) made = out->quantity;
                    if (made <= 0 || recipe.inResources.empty()) continue;
                    const int64_t runs = (deficit + made - 1) / made;
                    for (const ResourcePtr& in : recipe.inResources)
                        if (in) extra[in->primaryType] += in->quantity * runs;
                    break;
                }
            }
            for (const auto& [type, quantity] : extra) target[type] = std::max(target[type], quantity);
        }
    }

    // Scenarios that ask for planets, trophies or people want colonies at once; the others once the first planet
    // is worked.
    bool wantsColonies() const {
        return goal(V::COLONIZER) || goal(V::PINATOSAURUS) || goal(V::POPULATION);
    }
    bool expands() const { return !scenario->isTutorial && (wantsColonies() || game->ascensionLevel >= 5); }

    float weight(R type) const {
        const auto it = target.find(type);
        const int64_t want = it == target.end() ? 0 : it->second;
        const int32_t have = stock(type);
        if (want <= 0) return have < 50 ? 0.2f : 0.05f;
        if (have >= want) return 0.1f;
        return 1.0f + 4.0f * static_cast<float>(want - have) / static_cast<float>(want);
    }

    // ---- Research and ascension ----

    std::vector<RT> researchWishes() const {
        std::vector<RT> w = {RT::ECOLOGY, RT::CULTURE, RT::FONDAMENTAL_RESEARCH, RT::AGRICULTURE, RT::CONSTRUCTION,
                             RT::EXPLORATION, RT::RATIONING, RT::POPULATION, RT::EVOLUTION};
        if (goal(V::STRUCTURE) || goal(V::DESTRUCTOR)) {
            w.insert(w.begin(), {RT::SHIELD_CHARGE, RT::ATOMIC_SCIENCE});
        }
        if (goal(V::DESTRUCTOR)) w.insert(w.begin(), {RT::WEAPON_DAMAGE, RT::WEAPON_RANGE});
        if (goal(V::ALLY)) w.insert(w.begin(), {RT::DIPLOMACY, RT::ASTRONOMY});
        if (wantsColonies()) w.insert(w.begin(), {RT::ASTRONOMY, RT::SPACE_EXPLORATION});
        if (goal(V::DOMINATION)) w.insert(w.begin(), {RT::EVOLUTION, RT::CULTURE});
        return w;
    }

    void buyResearches() {
        const auto wishes = researchWishes();
        // Science is spent as it comes, except in a research race, where it waits for nothing.
        for (int guard = 0; guard < 4 && buyResearch(wishes); ++guard) {
        }
    }

    int32_t ascensionIncome() const { return std::max(1, manager->getAscentionByPeriod()); }

    void spendAscension() {
        const int32_t levelPrice = game->getAscensionPrice()->quantity;
        if (game->ascensionLevel < Constants::ASCENCION_LEVEL_MAX && stock(R::ASCENSION) >= levelPrice) {
            game->BuyAscensionLevel(*game->allResources);
            return;
        }
        // A level within reach is saved for; otherwise the ascension buys hands.
        const int32_t daysToLevel = (levelPrice - stock(R::ASCENSION)) / ascensionIncome();
        const int32_t patience = goal(V::POPULATION) || goal(V::SCORE) ? 3 : 8;
        if (game->ascensionLevel < Constants::ASCENCION_LEVEL_MAX && daysToLevel <= patience) return;
        for (Planet* planet : game->colonizedPlanets) {
            if (!foodAllowsMore(*planet)) continue;
            for (int guard = 0; guard < 6 && buyInhabitant(planet); ++guard) {
            }
        }
    }

    bool foodAllowsMore(const Planet& planet) const {
        (void)planet;
        const int64_t eaten = manager->getNbFoodEatenByPeriod();
        return stock(R::FOOD) > 12 * eaten + 20 && foodCapacity() > eaten + 4;
    }

    // ---- The planet: builds, upgrades, recipes, work ----

    int32_t perDay(uint32_t ticks) const {
        const int32_t day = manager->PeriodTime();
        return ticks > 0 ? std::max<int32_t>(1, day / static_cast<int32_t>(ticks)) : 0;
    }

    // Food a structure gives per worker and per day, with its current recipe.
    float foodPerWorker(Structure* s) const {
        if (auto* n = dynamic_cast<NaturalStructure*>(s)) {
            if (n->listOfExternalResources.empty() || !n->listOfExternalResources.front()) return 0.0f;
            if (n->listOfExternalResources.front()->primaryType != R::FOOD) return 0.0f;
            const N name = n->getName();
            if (name == N::NAT_ANIMALS || name == N::NAT_ANIMAL_ALPHA) return 0.0f;
            return static_cast<float>(perDay(n->productionTime ? n->productionTime : static_cast<uint32_t>(n->defaultStructureData.prodTime)));
        }
        auto* a = dynamic_cast<ArtificialStructure*>(s);
        if (!a || !a->IsConstruct() || !a->CurrentRecipe()) return 0.0f;
        float food = 0.0f;
        for (const ResourcePtr& out : a->CurrentRecipe()->getOutResources())
            if (out && out->primaryType == R::FOOD) food += static_cast<float>(out->quantity);
        for (const ResourcePtr& in : a->CurrentRecipe()->getInResources())
            if (in && in->primaryType == R::FOOD) food -= static_cast<float>(in->quantity) / std::max(1, a->getNbWorkerMax());
        return food * static_cast<float>(a->defaultStructureData.quantityProduct) *
               static_cast<float>(perDay(a->productionTime ? a->productionTime : static_cast<uint32_t>(a->defaultStructureData.prodTime)));
    }

    // Food all the planets could give with every food slot staffed.
    int64_t foodCapacity() const {
        float total = 0.0f;
        for (const Planet* p : game->colonizedPlanets)
            for (const auto& slot : p->slots)
                if (slot && slot->isVisibleByPlayer && slot->getStructure())
                    total += foodPerWorker(slot->getStructure()) * static_cast<float>(slot->getStructure()->getNbWorkerMax());
        return static_cast<int64_t>(total);
    }

    int32_t countOf(const Planet& planet, N name, bool includingSites = true) const {
        int32_t n = 0;
        for (const auto& slot : planet.slots)
            if (slot && slot->hasArtificialStructure() && slot->getStructure()->getName() == name &&
                (includingSites || slot->getStructure()->IsConstruct()))
                ++n;
        return n;
    }

    int32_t sitesOn(const Planet& planet) const {
        int32_t n = 0;
        for (const auto& slot : planet.slots)
            if (slot && slot->hasArtificialStructure() && !slot->getStructure()->IsConstruct()) ++n;
        return n;
    }

    std::vector<Slot*> freeSlots(Planet& planet, const Row& row) {
        std::vector<Slot*> list;
        for (const auto& slot : planet.slots)
            if (slot && slot->isVisibleByPlayer && !slot->hasStructure() && groundAllows(row, *slot))
                list.push_back(slot.get());
        return list;
    }

    // The value of the buried store of a slot for a digging building.
    float buriedWorth(const Slot& slot, Constants::RESOURCE_STATES state) const {
        float worth = 0.0f;
        for (const ResourcePtr& r : slot.listOfMinableRessources)
            if (r && r->State() == state) worth += static_cast<float>(r->quantity) * weight(r->primaryType) * unitWorth(r->primaryType);
        return worth;
    }

    // A slot for a new building: an empty one, else a natural feature the player clears (the least worth first).
    Slot* slotFor(Planet& planet, const Row& row) {
        std::vector<Slot*> empty = freeSlots(planet, row);
        const auto state = row.digResourcesType;
        const bool digs = state == Constants::RESOURCE_STATES::SOLID || state == Constants::RESOURCE_STATES::LIQUID;
        if (digs) std::erase_if(empty, [&](Slot* slot) { return slot->getNumberOfResources(state) == 0; });
        if (!empty.empty()) {
            if (state == Constants::RESOURCE_STATES::SOLID || state == Constants::RESOURCE_STATES::LIQUID)
                return *std::max_element(empty.begin(), empty.end(),
                                         [&](Slot* a, Slot* b) { return buriedWorth(*a, state) < buriedWorth(*b, state); });
            return empty.front();
        }
        // A spent mine or well, or a sign board once the ring is explored, makes room first.
        const bool explored = planet.getNumberOfSlotsDiscover() >= static_cast<int32_t>(planet.slots.size());
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->hasArtificialStructure() || !groundAllows(row, *slot)) continue;
            auto* a = static_cast<ArtificialStructure*>(slot->getStructure());
            if (!a->IsConstruct() || a->getDestructionPrice() > 0) continue;
            const auto dig = a->defaultStructureData.digResourcesType;
            const bool spent = (dig == Constants::RESOURCE_STATES::SOLID || dig == Constants::RESOURCE_STATES::LIQUID) &&
                               slot->getNumberOfResources(dig) == 0;
            // A digging building wants a slot that still holds what it digs.
            if (digs && slot->getNumberOfResources(state) == 0) continue;
            if ((spent || (explored && a->getName() == N::SIGN_BOARD)) && clearSlot(slot.get())) return slot.get();
        }
        Slot* best = nullptr;
        float bestWorth = 1e30f;
        int32_t forests = 0;
        for (const auto& slot : planet.slots)
            if (slot && slot->getStructure() && slot->getStructure()->getName() == N::NAT_FOREST) ++forests;
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->isVisibleByPlayer || !groundAllows(row, *slot)) continue;
            if (digs && slot->getNumberOfResources(state) == 0) continue;
            auto* n = dynamic_cast<NaturalStructure*>(slot->getStructure());
            if (!n || n->getDestructionPrice() > stock(R::EXPLOSIVE) / 2) continue;
            const N name = n->getName();
            if (name == N::NAT_CAPSULE) continue;
            if ((name == N::NAT_ANIMALS || name == N::NAT_ANIMAL_ALPHA) && goal(V::PINATOSAURUS)) continue;
            if (name == N::NAT_FOREST && forests <= 2) continue;
            if (name == N::NAT_FOOD && foodCapacity() < manager->getNbFoodEatenByPeriod() * 2) continue;
            float worth = static_cast<float>(n->getDestructionPrice()) * unitWorth(R::EXPLOSIVE);
            for (const ResourcePtr& r : n->listOfExternalResources)
                if (r) worth += static_cast<float>(r->quantity) * unitWorth(r->primaryType);
            if (worth < bestWorth) {
                bestWorth = worth;
                best = slot.get();
            }
        }
        if (best && clearSlot(best)) return best;
        // A building of the goal may take the place of a modest one: a small house the planet can spare, an art
        // centre, a spare farm.
        if (!isGoalBuilding(row.structureName) && row.structureName != N::HOUSE && row.structureName != N::BASIC_FARM) return nullptr;
        const int32_t spareRoom = planet.getNbHumanCapacityWithBonus() - planet.nbHuman;
        const int64_t spareFood = foodCapacity() - manager->getNbFoodEatenByPeriod();
        Slot* victim = nullptr;
        int32_t lowest = INT32_MAX;
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->hasArtificialStructure() || !groundAllows(row, *slot)) continue;
            auto* a = static_cast<ArtificialStructure*>(slot->getStructure());
            const N name = a->getName();
            if (!a->IsConstruct() || isGoalBuilding(name) || a->getDestructionPrice() > stock(R::EXPLOSIVE) / 2) continue;
            if (name == row.structureName) continue;
            const bool spare = (name == N::HOUSE && spareRoom > a->getHumanCapacity() + 2) || name == N::ART_CENTER ||
                               name == N::SIGN_BOARD || name == N::WELL || (a->getNbWorkerMax() > 0 && slot->listOfAffectedCiv.empty()) ||
                               (name == N::BASIC_FARM && spareFood > foodPerWorker(a) * static_cast<float>(a->getNbWorkerMax()) + 10);
            if (spare && a->getScoreValue() < lowest) {
                lowest = a->getScoreValue();
                victim = slot.get();
            }
        }
        if (victim && clearSlot(victim)) return victim;
        return nullptr;
    }

    // Energy left on the planet after what stands and what is being built.
    int32_t energyLeft(const Planet& planet) const {
        int32_t sites = 0;
        for (const auto& slot : planet.slots)
            if (slot && slot->hasArtificialStructure() && !slot->getStructure()->IsConstruct())
                sites += static_cast<ArtificialStructure*>(slot->getStructure())->defaultStructureData.energieNeeded;
        return planet.getNbEnergieCapacityWithBonus() - planet.nbEnergie - sites;
    }

    // A want of the building programme: `count` buildings of that name at `level` or above on the planet.
    struct Wish {
        N name;
        int32_t count;
        int32_t level = 1;
    };

    int32_t countAtLevel(const Planet& planet, N name, int32_t level) const {
        int32_t n = 0;
        for (const auto& slot : planet.slots)
            if (slot && slot->hasArtificialStructure() && slot->getStructure()->getName() == name &&
                slot->getStructure()->getLevel() >= level)
                ++n;
        return n;
    }

    bool satisfied(const Planet& planet, const Wish& w) const { return countAtLevel(planet, w.name, w.level) >= w.count; }

    // The planet's building programme, in the order the player follows it.
    std::vector<Wish> programme(const Planet& planet) const {
        const bool first = &planet == home;
        const int32_t housing = planet.getNbHumanCapacityWithBonus();
        std::vector<Wish> p;
        if (planet.nbHuman + 2 >= housing) {
            // Room by upgrading the houses there are when the stock pays it, else by a new one.
            const int32_t houses = countOf(planet, N::HOUSE);
            const int32_t top = game->ascensionLevel >= 4 ? 3 : (game->ascensionLevel >= 2 ? 2 : 1);
            bool upgradable = false;
            for (int32_t l = 1; l < top && !upgradable; ++l)
                if (countAtLevel(planet, N::HOUSE, l + 1) < countAtLevel(planet, N::HOUSE, l))
                    if (const auto next = rowOf(N::HOUSE, l + 1))
                        upgradable = canAccess(*next) && game->allResources->HaveEnoughResourcesFor(next->listOfResourcesUpgradePrices);
            if (houses >= 3 && upgradable) p.push_back({N::HOUSE, houses, top});
            else p.push_back({N::HOUSE, houses + 1});
        }
        const int64_t eaten = manager->getNbFoodEatenByPeriod();
        if (foodCapacity() < eaten * 13 / 10 + 6) {
            const int32_t farms = countOf(planet, N::BASIC_FARM);
            if (farms >= 2 && countAtLevel(planet, N::BASIC_FARM, 2) < farms) p.push_back({N::BASIC_FARM, farms, 2});
            else p.push_back({N::BASIC_FARM, farms + 1});
        }
        if (first && goal(V::STRUCTURE))
            for (const auto& t : scenario->thresholdStructureValue) p.push_back({t.name, t.number, t.level});
        const bool science = first && (goal(V::NB_RESEARCH) || goal(V::TAG));
        const bool war = first && goal(V::DESTRUCTOR);
        p.insert(p.end(), {{N::BASIC_MINE, 1}, {N::RESEARCH_CENTER, 1}, {N::ART_CENTER, 1}, {N::PRESS, 1}});
        if (science) p.push_back({N::RESEARCH_CENTER, 2});
        p.insert(p.end(), {{N::BASIC_MINE, 2}, {N::WELL, 1}, {N::FOUNDRY, 1}});
        // The scenario's own needs come before the comforts: the tags it asks for (a score race takes every tag
        // that is cheap to show, on every planet), its ships, its guns.
        if (goal(V::TAG) && first)
            for (auto tag : scenario->thresholdTag) addTagWishes(p, tag);
        if (goal(V::SCORE))
            for (auto tag : {Constants::PLANET_TAGS::AGRICULTURAL, Constants::PLANET_TAGS::MINING,
                             Constants::PLANET_TAGS::SCIENTIFIC, Constants::PLANET_TAGS::TECHNOLOGIC,
                             Constants::PLANET_TAGS::TOURISTIC, Constants::PLANET_TAGS::CAPITAL})
                addTagWishes(p, tag);
        if (first && wantsColonies()) p.push_back({N::SHIP, 2});
        if (war)
            p.insert(p.end(), {{N::SHIELD, 1}, {N::CANON, 4}, {N::RECYCLE_CENTER, 1}, {N::SHIELD, 2}, {N::ASSEMBLAGE, 1, 2},
                               {N::MISSILE, 2}, {N::SHIELD, 2, 2}, {N::CANON, 6}, {N::MISSILE, 4}, {N::SHIELD, 3, 2}});
        // The works that make what the goal asks for, at the level their recipe needs, and those that make their
        // inputs.
        if (first) addWorksFor(p, goalResources());
        p.insert(p.end(), {{N::SCHOOL, 1}, {N::RECYCLE_CENTER, 1}, {N::BASIC_MINE, 1, 2}, {N::RESEARCH_CENTER, 1, 2},
                           {N::BASIC_FARM, 1, 2}, {N::FOUNDRY, 1, 2}});
        if (science) p.insert(p.end(), {{N::RESEARCH_CENTER, 2, 2}, {N::ASSEMBLAGE, 1}, {N::RESEARCH_CENTER, 3}});
        if (first && !wantsColonies() && expands()) p.push_back({N::SHIP, 2});
        p.insert(p.end(), {{N::ART_CENTER, 1, 2}, {N::PRESS, 1, 2}, {N::ASSEMBLAGE, 1}, {N::SCHOOL, 2},
                           {N::BASIC_MINE, 3}, {N::ART_CENTER, 2}, {N::WELL, 1, 2}, {N::RECYCLE_CENTER, 1, 2}});
        p.insert(p.end(), {{N::SCHOOL, 2, 2}, {N::RESEARCH_CENTER, 2, 2}, {N::JEWELERY_CENTER, 1}, {N::BASIC_MINE, 2, 2},
                           {N::ART_CENTER, 2, 3}, {N::RESEARCH_CENTER, 1, 3}, {N::ALCHEMY_ALTAR, 1}, {N::SCHOOL, 3},
                           {N::JEWELERY_CENTER, 1, 2}, {N::SCHOOL, 3, 3}, {N::FOUNDRY, 1, 3}, {N::ASSEMBLAGE, 1, 2},
                           {N::ALCHEMY_ALTAR, 1, 2}, {N::ART_CENTER, 3, 3}, {N::JEWELERY_CENTER, 2, 2}});
        if (war) p.insert(p.end(), {{N::ASSEMBLAGE, 1, 3}, {N::LASER, 2}, {N::SHIELD, 2, 2}});
        return p;
    }

    // The resources the goal asks for: the collection itself, or what the wanted buildings cost.
    std::vector<R> goalResources() const {
        std::vector<R> list;
        const auto add = [&](R type) {
            if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
        };
        if (goal(V::RESOURCE))
            for (const ResourcePtr& r : scenario->thresholdResources)
                if (r) add(r->primaryType);
        if (goal(V::STRUCTURE))
            for (const auto& t : scenario->thresholdStructureValue)
                for (int32_t l = 1; l <= t.level; ++l)
                    if (const auto row = rowOf(t.name, l))
                        for (const ResourcePtr& r : l == 1 ? row->listOfResourcesPrices : row->listOfResourcesUpgradePrices)
                            if (r) add(r->primaryType);
        return list;
    }

    void addWorksFor(std::vector<Wish>& p, const std::vector<R>& wanted, int depth = 0) const {
        std::vector<R> inputs;
        for (R type : wanted)
            for (const auto& recipe : holder->recipeSo->listOfRecipeStruct) {
                const bool makes = std::any_of(recipe.outResources.begin(), recipe.outResources.end(),
                                               [type](const ResourcePtr& r) { return r && r->primaryType == type; });
                if (!makes || recipe.inResources.empty()) continue;
                p.push_back(Wish{recipe.structureName, 1, std::max(1, recipe.unlockLevel)});
                for (const ResourcePtr& in : recipe.inResources)
                    if (in) inputs.push_back(in->primaryType);
                break;
            }
        if (depth < 1 && !inputs.empty()) addWorksFor(p, inputs, depth + 1);
    }

    // The buildings a tag asks for, read from the tag table.
    void addTagWishes(std::vector<Wish>& p, Constants::PLANET_TAGS tag) const {
        for (const auto& row : holder->tagsSo->listOfTags)
            if (row.tagName == tag)
                for (const auto& t : row.thresholdStructureValue)
                    if (rowOf(t.name, 1)) p.push_back(Wish{t.name, t.number, std::max(1, t.level)});
    }

    // Whether the planet still hides slots, and a free visible slot next to the hidden ones.
    Slot* frontier(Planet& planet) {
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->isVisibleByPlayer || slot->hasStructure()) continue;
            Slot* left = planet.getSlotLeft(slot.get());
            Slot* right = planet.getSlotRight(slot.get());
            if ((left && !left->isVisibleByPlayer) || (right && !right->isVisibleByPlayer)) return slot.get();
        }
        return nullptr;
    }

    // A wish's next step: an upgrade of a building below the level, else a new building. False when the step
    // cannot be taken today.
    bool workOn(Planet& planet, const Wish& w) {
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->hasArtificialStructure()) continue;
            auto* a = static_cast<ArtificialStructure*>(slot->getStructure());
            if (a->getName() != w.name || a->getLevel() >= w.level) continue;
            if (!a->IsConstruct()) return false;
            const auto next = rowOf(w.name, a->getLevel() + 1);
            if (!next || !canAccess(*next)) return false;
            const int32_t extra = next->energieNeeded - a->defaultStructureData.energieNeeded;
            if (extra > 0 && energyLeft(planet) < extra) return buildPlant(planet);
            if (!affordable(next->listOfResourcesUpgradePrices, w.name)) return false;
            return upgrade(a);
        }
        if (countOf(planet, w.name) >= w.count) return false;
        const auto row = rowOf(w.name, 1);
        if (!row || !canAccess(*row)) return false;
        if (row->energieNeeded > 0 && energyLeft(planet) < row->energieNeeded) return buildPlant(planet);
        if (!affordable(row->listOfResourcesPrices, w.name)) return false;
        Slot* slot = slotFor(planet, *row);
        return slot && build(slot, w.name);
    }

    bool buildPlant(Planet& planet) {
        // A plant that stands is raised a level before a new one takes a slot.
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->hasArtificialStructure()) continue;
            auto* a = static_cast<ArtificialStructure*>(slot->getStructure());
            if (a->getStructureType() != Constants::STRUCTURE_TYPES::ENERGY || !a->IsConstruct()) continue;
            const auto next = rowOf(a->getName(), a->getLevel() + 1);
            if (next && canAccess(*next) && affordable(next->listOfResourcesUpgradePrices, N::BASIC_ENERGY) && upgrade(a)) return true;
        }
        for (N plant : {N::NUCLEAR_ENERGY, N::BASIC_ENERGY}) {
            const auto row = rowOf(plant, 1);
            if (!row || !canAccess(*row) || !game->allResources->HaveEnoughResourcesFor(row->listOfResourcesPrices)) continue;
            if (Slot* slot = slotFor(planet, *row)) return build(slot, plant);
        }
        return false;
    }

    void placeBuildings(Planet& planet) {
        const int32_t maxSites = planet.nbHuman >= 16 ? 3 : (planet.nbHuman >= 6 ? 2 : 1);
        if (sitesOn(planet) >= maxSites) return;
        // The explored ring grows with every building set at its edge; a sign board is the cheapest.
        // A colony short of farmland looks further first.
        const auto farm = rowOf(N::BASIC_FARM, 1);
        const bool noFarmland = farm && freeSlots(planet, *farm).empty() && foodCapacity() < manager->getNbFoodEatenByPeriod() + 4;
        if (countOf(planet, N::SIGN_BOARD) < 4)
            if (Slot* edge = frontier(planet))
                if ((freeSlots(planet, *rowOf(N::SIGN_BOARD, 1)).size() <= 3 || noFarmland) && build(edge, N::SIGN_BOARD)) return;
        int shown = 0;
        for (const Wish& w : programme(planet)) {
            if (satisfied(planet, w)) continue;
            const bool done = workOn(planet, w);
            if (std::getenv("TERRAMUND_BALANCE_JOBS") && shown++ < 6)
                std::cout << "  wish " << Constants::getName(w.name) << " x" << w.count << " L" << w.level << (done ? " started" : " waits") << std::endl;
            if (done) return;
        }
    }

    float recipeWorth(const Recipe& recipe, int32_t quantity) const {
        float worth = 0.0f;
        for (const ResourcePtr& out : recipe.getOutResources())
            if (out) worth += static_cast<float>(out->quantity * quantity) * weight(out->primaryType) * unitWorth(out->primaryType);
        for (const ResourcePtr& in : recipe.getInResources())
            if (in) worth -= static_cast<float>(in->quantity) * weight(in->primaryType) * unitWorth(in->primaryType);
        return worth;
    }

    // What the player keeps back from the works: the fuel of the next flight.
    int64_t reserve(R type) const {
        const auto it = goalReserve.find(type);
        const int64_t kept = it == goalReserve.end() ? 0 : it->second;
        return kept + (type == R::OIL && expands() ? std::min<int64_t>(targetOf(R::OIL), 300) : 0);
    }

    bool isGoalBuilding(N name) const {
        if (!goal(V::STRUCTURE)) return false;
        return std::any_of(scenario->thresholdStructureValue.begin(), scenario->thresholdStructureValue.end(),
                           [name](const auto& t) { return t.name == name; });
    }

    // A price the stock pays without touching what is kept for the goal (the goal's own buildings may).
    bool affordable(const ResourceList& price, N forWhom) const {
        if (!game->allResources->HaveEnoughResourcesFor(price)) return false;
        // Roofs, food, the first diggings and power are never put off for the goal.
        static const N basics[] = {N::HOUSE, N::BASIC_FARM, N::BASIC_MINE, N::WELL, N::BASIC_ENERGY, N::SIGN_BOARD};
        if (isGoalBuilding(forWhom) || std::find(std::begin(basics), std::end(basics), forWhom) != std::end(basics)) return true;
        for (const ResourcePtr& r : price)
            if (r && stock(r->primaryType) - r->quantity < reserve(r->primaryType)) return false;
        return true;
    }

    bool recipeFed(const Recipe& recipe) const {
        for (const ResourcePtr& in : recipe.getInResources())
            if (in && stock(in->primaryType) < in->quantity * 4 + reserve(in->primaryType)) return false;
        return true;
    }

    // The recipe panel: the recipe worth most to the player among those the stock can feed.
    void chooseRecipes(Planet& planet) {
        for (const auto& slot : planet.slots) {
            if (!slot || !slot->hasArtificialStructure()) continue;
            auto* a = static_cast<ArtificialStructure*>(slot->getStructure());
            if (!a->IsConstruct() || a->listOfRecipe.empty()) continue;
            const int32_t q = std::max(1, a->defaultStructureData.quantityProduct * std::max(1, a->getNbWorkerMax()));
            int32_t best = -1;
            float bestWorth = -1e30f;
            for (int32_t i = 0; i < static_cast<int32_t>(a->listOfRecipe.size()); ++i) {
                const Recipe& r = a->listOfRecipe[static_cast<std::size_t>(i)];
                if (!r.isUnlocked(a->getLevel()) || !recipeFed(r)) continue;
                const float w = recipeWorth(r, q);
                if (w > bestWorth) {
                    bestWorth = w;
                    best = i;
                }
            }
            if (best >= 0 && best != a->currentRecipeIndex) a->selectRecipe(best);
        }
    }

    struct Job {
        Slot* slot;
        int32_t capacity;
        float worth;  // per worker and per day
        float food;   // per worker and per day
    };

    float outputWorth(Structure* s) const {
        const int32_t rate = perDay(s->productionTime ? s->productionTime : 30);
        if (auto* n = dynamic_cast<NaturalStructure*>(s)) {
            float worth = 0.0f;
            for (const ResourcePtr& r : n->listOfExternalResources)
                if (r) worth = std::max(worth, weight(r->primaryType) * unitWorth(r->primaryType));
            const N name = n->getName();
            if (name == N::NAT_CAPSULE) worth += 200.0f;
            // Hunting is dangerous: only for the trophies or when the colony is hungry.
            if (name == N::NAT_ANIMALS || name == N::NAT_ANIMAL_ALPHA) {
                if (goal(V::PINATOSAURUS)) worth += 5000.0f;
                else if (stock(R::FOOD) > targetOf(R::FOOD) / 3) return 0.0f;
            }
            return worth * static_cast<float>(rate);
        }
        auto* a = dynamic_cast<ArtificialStructure*>(s);
        if (!a || !a->IsConstruct() || !a->IsActive()) return 0.0f;
        float worth = 0.0f;
        const auto state = a->defaultStructureData.digResourcesType;
        if (state != Constants::RESOURCE_STATES::NONE && s->parentSlot) {
            float total = 0.0f, sum = 0.0f;
            for (const ResourcePtr& r : s->parentSlot->listOfMinableRessources)
                if (r && r->State() == state) {
                    total += static_cast<float>(r->quantity);
                    sum += static_cast<float>(r->quantity) * weight(r->primaryType) * unitWorth(r->primaryType);
                }
            if (total > 0.0f) worth += sum / total;
        }
        if (a->CurrentRecipe() && recipeFed(*a->CurrentRecipe()))
            worth += std::max(0.0f, recipeWorth(*a->CurrentRecipe(), a->defaultStructureData.quantityProduct));
        return worth * static_cast<float>(a->defaultStructureData.quantityProduct > 0 ? rate : 0);
    }

    void assignWork(Planet& planet) {
        std::vector<Job> jobs;
        for (const auto& owned : planet.slots) {
            Slot* slot = owned.get();
            if (!slot || !slot->isVisibleByPlayer) continue;
            Structure* s = slot->getStructure();
            if (!s) continue;
            if (auto* a = dynamic_cast<ArtificialStructure*>(s)) {
                if (!a->IsConstruct()) {
                    jobs.push_back({slot, 4, 1e6f, 0.0f});
                    continue;
                }
                if (a->getName() == N::SHIP || a->getNbWorkerMax() <= 0) continue;
            }
            int32_t room = s->getNbWorkerMax();
            // A regrowing store worked below half its size gets two pairs of hands at most, so that it lives on.
            if (auto* n = dynamic_cast<NaturalStructure*>(s); n && n->CanRegen() &&
                                                             n->getExternalResourceQty() * 4 < n->getExternalResourceMax())
                room = std::min(room, 2);
            jobs.push_back({slot, room, outputWorth(s), foodPerWorker(s)});
        }
        // Desired staffing: builders first, then food up to what the colony eats, then the best work.
        std::map<Slot*, int32_t> desired;
        int32_t hands = planet.nbHuman;
        for (const Job& j : jobs)
            if (j.worth >= 1e6f) {
                const int32_t n = std::min(j.capacity, std::max(0, hands));
                desired[j.slot] = n;
                hands -= n;
            }
        const int64_t eaten = planet.foodEatenPerPeriod;
        const bool hungry = stock(R::FOOD) < target[R::FOOD];
        float food = 0.0f;
        const float foodGoal = static_cast<float>(eaten) * (hungry ? 1.6f : 1.15f) + 1.0f;
        std::vector<Job> foodJobs;
        for (const Job& j : jobs)
            if (j.food > 0.0f && j.worth < 1e6f) foodJobs.push_back(j);
        std::sort(foodJobs.begin(), foodJobs.end(), [](const Job& a, const Job& b) { return a.food > b.food; });
        for (const Job& j : foodJobs)
            for (int32_t k = desired[j.slot]; k < j.capacity && hands > 0 && food < foodGoal; ++k) {
                ++desired[j.slot];
                --hands;
                food += j.food;
            }
        std::vector<Job> rest;
        for (const Job& j : jobs)
            if (j.worth < 1e6f) rest.push_back(j);
        std::sort(rest.begin(), rest.end(), [](const Job& a, const Job& b) { return a.worth > b.worth; });
        for (const Job& j : rest)
            for (int32_t k = desired[j.slot]; k < j.capacity && hands > 0 && j.worth > 0.0f; ++k) {
                ++desired[j.slot];
                --hands;
            }
        if (std::getenv("TERRAMUND_BALANCE_JOBS")) {
            std::cout << "  hands left " << hands << " of " << planet.nbHuman << ":";
            for (const Job& j : jobs)
                std::cout << " " << j.slot->indexInPlanet << Constants::getName(j.slot->StructureName()) << (j.slot->getStructure()->IsConstruct() ? "" : "*") << "=" << desired[j.slot] << "/" << j.capacity
                          << "(" << static_cast<int>(j.worth) << ")";
            std::cout << std::endl;
        }
        // Moves: extra workers off first, then free hands onto the slots short of them.
        for (const auto& owned : planet.slots) {
            Slot* slot = owned.get();
            if (!slot) continue;
            // A built ship keeps no crew until its launch: its builders go back to work.
            const int32_t want = desired.count(slot) ? desired[slot] : 0;
            while (static_cast<int32_t>(slot->listOfAffectedCiv.size()) > want) slot->removeACiv(slot->listOfAffectedCiv.back());
        }
        // In ring order, so that the run never depends on where things sit in memory.
        for (const Job& j : jobs) {
            Slot* slot = j.slot;
            const int32_t want = desired[slot];
            while (static_cast<int32_t>(slot->listOfAffectedCiv.size()) < want && !planet.listOfFreeCiv.empty())
                if (!dragOnto(planet.listOfFreeCiv.front(), slot)) {
                    if (std::getenv("TERRAMUND_BALANCE_TRACE"))
                        std::cout << "  refused: " << Constants::getName(slot->StructureName()) << " workers "
                                  << slot->getStructure()->NbAffectedWorker() << "/" << slot->getStructure()->getNbWorkerMax()
                                  << " on slot " << slot->listOfAffectedCiv.size() << std::endl;
                    break;
                }
        }
    }

    void managePlanet(Planet* planet) {
        if (!planet || !planet->isColonized) return;
        placeBuildings(*planet);
        chooseRecipes(*planet);
        assignWork(*planet);
    }

    // ---- Colonisation ----

    // A built ship of the first planet; the one that brought the crew flies again once the colony has houses.
    StarshipStructure* readyShip() const {
        const bool spareFirstShip = countOf(*home, N::HOUSE, false) >= 2;
        for (const auto& slot : home->slots)
            if (slot && slot->getStructure() && slot->getStructure()->getName() == N::SHIP && slot->getStructure()->IsConstruct() &&
                (spareFirstShip || slot.get() != home->slotAt(game->starshipSlotIndex)))
                return dynamic_cast<StarshipStructure*>(slot->getStructure());
        return nullptr;
    }

    Planet* destination() const {
        Planet* best = nullptr;
        float bestScore = 1e30f;
        for (const auto& p : game->currentSolarSystem->planets) {
            if (!p || p->isColonized || p->hasFaction || p->isDead() || !p->isVisibleByPlayer) continue;
            if (manager->AStarshipHasThisDestination(p.get())) continue;
            float d = distance(*home, *p);
            if (!p->hasAthmosphere()) d += 2.0f;
            if (d < bestScore) {
                bestScore = d;
                best = p.get();
            }
        }
        return best;
    }

    // The starship panel: a destination, one pilot on board, the fuel gauge filled, the launch; the ship lands on a
    // slot of the destination the player taps.
    void colonise() {
        StarshipStructure* ship = readyShip();
        if (!ship) return;
        Planet* dest = destination();
        if (std::getenv("TERRAMUND_BALANCE_JOBS")) std::cout << "  ship ready, destination " << (dest ? dest->name : "none") << std::endl;
        if (!dest) return;
        Slot* shipSlot = ship->parentSlot;
        if (shipSlot->listOfAffectedCiv.empty()) {
            if (home->listOfFreeCiv.empty() && home->nbHuman > 3)
                for (const auto& slot : home->slots)
                    if (slot && !slot->listOfAffectedCiv.empty() && slot.get() != shipSlot && slot->getStructure() &&
                        slot->getStructure()->IsConstruct()) {
                        slot->removeACiv(slot->listOfAffectedCiv.back());
                        break;
                    }
            if (home->listOfFreeCiv.empty()) return;
            dragOnto(home->listOfFreeCiv.front(), shipSlot);
            if (shipSlot->listOfAffectedCiv.empty()) return;
        }
        const float d = distance(*home, *dest);
        ResourcePtr cost = SolarSystem::getPriceForTravelToPlanet(d, ship->getLevel());
        // As many settlers as the fuel in stock carries, one at least.
        if (!game->hasAcquiredResearch(RT::SPACE_EXPLORATION, 1))
            while (shipSlot->listOfAffectedCiv.size() > 1 &&
                   static_cast<int64_t>(cost->quantity) * static_cast<int64_t>(shipSlot->listOfAffectedCiv.size()) > stock(cost->primaryType))
                shipSlot->removeACiv(shipSlot->listOfAffectedCiv.back());
        int64_t fuel = cost->quantity;
        if (!game->hasAcquiredResearch(RT::SPACE_EXPLORATION, 1)) fuel *= std::max(1, ship->nbAffectedWorker);
        const auto price = Resource::make(cost->primaryType, static_cast<int32_t>(fuel));
        if (std::getenv("TERRAMUND_BALANCE_JOBS"))
            std::cout << "  fuel " << Constants::getName(price->primaryType) << " " << price->quantity << " for " << d << " AU, pilots "
                      << ship->nbAffectedWorker << " on slot " << shipSlot->listOfAffectedCiv.size() << std::endl;
        if (!game->allResources->buyWithPrimaryResource(price.get())) return;
        ship->setDestinationPlanet(dest);
        controls->launchShip();
        ship->Launch();
        manager->starshipStructure = ship;
        controls->MustLandAShip();
        Slot* landing = nullptr;
        for (const auto& slot : dest->slots)
            if (slot && slot->Ground_type() != Constants::GROUND_TYPE::VOLCANIC && !slot->getStructure()) {
                landing = slot.get();
                break;
            }
        if (!landing)
            for (const auto& slot : dest->slots)
                if (slot && slot->Ground_type() != Constants::GROUND_TYPE::VOLCANIC) {
                    auto* n = dynamic_cast<NaturalStructure*>(slot->getStructure());
                    if (n && n->getName() != N::NAT_ANIMALS && n->getName() != N::NAT_ANIMAL_ALPHA) {
                        landing = slot.get();
                        break;
                    }
                }
        if (!landing) landing = dest->slots.front().get();
        show(dest);
        manager->StarshipTouchdown(ship, landing);
        landing->DiscoverSlot();
        ++launches;
    }

    // ---- Diplomacy: the gift panel ----

    void giveToFactions() {
        // The friendliest first: three allies at once win, so those closest to it are served first, and an ally
        // that drifts back towards friendship gets its present too.
        std::vector<Faction*> list = factions();
        std::stable_sort(list.begin(), list.end(), [](const Faction* a, const Faction* b) { return a->satisfaction > b->satisfaction; });
        for (Faction* f : list) {
            if (f->listOfPlanets.empty() || f->satisfaction >= Faction::SATISFACTION_MAX - 4) continue;
            if (f->getRelationship() == Faction::RELATIONSHIP::WORST_ENEMY) continue;
            const bool seen = std::any_of(f->listOfPlanets.begin(), f->listOfPlanets.end(),
                                          [](const Planet* p) { return p && p->isVisibleByPlayer; });
            if (!seen) continue;
            const R wanted = f->wantedResourceType;
            if (wanted == R::NONE) continue;
            const int64_t keep = std::min<int64_t>(targetOf(wanted), stock(wanted) / 2);
            const int64_t have = stock(wanted) - keep;
            if (have <= 0) continue;
            // Enough for the satisfaction still missing, at most the largest gain a gift can bring.
            const int32_t missing = std::min(30, Faction::SATISFACTION_MAX - f->satisfaction);
            const int64_t per = int64_t{f->level} * 50;
            const int64_t full = std::max<int64_t>(0, missing - game->getDiplomacyBonus()) * per / scoreValue(wanted) + 1;
            const int32_t q = static_cast<int32_t>(std::min(have, full));
            const int32_t gain = game->getDiplomacyBonus() + static_cast<int32_t>(static_cast<float>(int64_t{scoreValue(wanted)} * q) /
                                                                                    static_cast<float>(per));
            if (gain < 4) continue;
            const auto given = Resource::make(wanted, q);
            if (!game->allResources->buyWithPrimaryResource(given.get())) continue;
            const int32_t a = std::min(gain, 30);
            f->tradeEffect(given.get(), a);
            f->setSatisfaction(f->Satisfaction() + a);
            f->justMadeTrade();
            ++gifts;
        }
    }

    // ---- War: the map's attack mode ----

    // The war summary's fire-everything: once the planets are armed and shielded, every war structure of every
    // colonised planet within reach fires one shot at the weakest faction planet in sight, paid in ammunition;
    // the struck faction fires back once.
    void fire() {
        int32_t guns = 0;
        for (const Planet* p : game->colonizedPlanets)
            guns += p->getNumberOfStructure(N::CANON) + p->getNumberOfStructure(N::MISSILE) + p->getNumberOfStructure(N::LASER);
        if (std::getenv("TERRAMUND_BALANCE_JOBS")) {
            std::cout << "  war: guns " << guns << " shields " << home->getNumberOfStructure(N::SHIELD) << " shield " << home->ShieldValue() << "/"
                      << home->MaxShieldValue();
            for (Faction* f : factions())
                for (Planet* p : f->listOfPlanets)
                    if (p) std::cout << " | " << Constants::getName(f->civType) << " at " << distance(*home, *p) << (p->isVisibleByPlayer ? " seen" : "");
            std::cout << std::endl;
        }
        if (guns < 4 || home->getNumberOfStructure(N::SHIELD) < 1) return;
        // Every armed colony must be able to take the answer: its shield up again.
        for (const Planet* c : game->colonizedPlanets)
            if (c->canAttack() && c->ShieldValue() < std::min(c->MaxShieldValue(), 40)) return;
        Planet* aim = nullptr;
        int32_t weakest = INT32_MAX;
        // Only a planet some armed colony reaches with its longest gun.
        const auto reachable = [&](const Planet& target) {
            for (const Planet* c : game->colonizedPlanets) {
                const int32_t k = c->getNumberOfStructure(N::LASER) > 0 ? 2 : (c->getNumberOfStructure(N::MISSILE) > 0 ? 1 : 0);
                if (c->canAttack() && distance(*c, target) <= game->getWeaponRange(kProjectileRange[k])) return true;
            }
            return false;
        };
        for (Faction* f : factions())
            for (Planet* p : f->listOfPlanets)
                if (p && p->isVisibleByPlayer && !p->isDead() && reachable(*p) &&
                    p->life + p->ShieldValue() + f->population * 10 + f->missilePower * 20 + f->laserPower * 40 < weakest) {
                    weakest = p->life + p->ShieldValue() + f->population * 10 + f->missilePower * 20 + f->laserPower * 40;
                    aim = p;
                }
        if (!aim) return;
        Faction* owner = aim->faction;
        int32_t fired = 0;
        static const std::pair<N, R> kinds[] = {{N::CANON, R::EXPLOSIVE}, {N::MISSILE, R::MISSILE}, {N::LASER, R::PROB}};
        for (Planet* attacker : std::vector<Planet*>(game->colonizedPlanets))
            for (int32_t k = 0; k < 3 && !aim->isDead(); ++k) {
                const auto [weapon, ammo] = kinds[k];
                if (distance(*attacker, *aim) > game->getWeaponRange(kProjectileRange[k])) continue;
                const int32_t shots = std::min(attacker->getNumberOfStructure(weapon), stock(ammo));
                if (shots <= 0) continue;
                const auto price = Resource::make(ammo, shots);
                if (!game->allResources->buyWithPrimaryResource(price.get())) continue;
                for (int32_t i = 0; i < shots && !aim->isDead(); ++i)
                    Map::strike(attacker, aim, static_cast<Constants::PROJECTILE_TYPES>(k));
                fired += shots;
            }
        if (fired == 0) return;
        ++volleys;
        if (owner && stillInSystem(owner) && !aim->isDead() && aim->hasFaction) owner->fightBack(aim);
    }

    // ---- The outcome ----

    std::string missing() const {
        std::ostringstream out;
        const auto& s = *scenario;
        if (goal(V::DOMINATION)) out << "level " << game->ascensionLevel << "/" << s.thresholdDomination << " ";
        if (goal(V::COLONIZER)) out << "planets " << game->colonizedPlanets.size() << "/" << s.thresholdColonization << " ";
        if (goal(V::POPULATION)) out << "inhabitants " << game->nbCiv << "/" << s.thresholdPopulation << " ";
        if (goal(V::SCORE)) out << "score " << game->score << "/" << s.thresholdPointsValue << " ";
        if (goal(V::ALLY)) out << "allies " << game->getNbAllies() << "/" << s.thresholdAlly << " ";
        if (goal(V::PINATOSAURUS)) out << "kills " << game->pinatosaurusKilled << "/" << s.thresholdPinatosaurusKilled << " ";
        if (goal(V::NB_RESEARCH)) out << "researches " << game->nbResearchAcquired << "/" << s.thresholdNbResearch << " ";
        if (goal(V::DESTRUCTOR)) out << "factions " << game->currentSolarSystem->factions.size() << " left ";
        if (goal(V::RESOURCE))
            for (const ResourcePtr& r : s.thresholdResources)
                if (r) out << Constants::getName(r->primaryType) << " " << stock(r->primaryType) << "/" << r->quantity << " ";
        if (goal(V::STRUCTURE)) {
            for (const auto& t : s.thresholdStructureValue)
                out << Constants::getName(t.name) << " " << home->getNumberOfStructure(t.name, t.level) << "/" << t.number << " ";
            if (std::getenv("TERRAMUND_BALANCE_TRACE")) {
                out << "(";
                for (R r : goalResources()) out << " " << Constants::getName(r) << " " << stock(r);
                out << " ) ";
            }
        }
        if (goal(V::TAG))
            for (auto tag : s.thresholdTag) out << Constants::getName(tag) << (game->hasTag(tag) ? " yes " : " no ");
        return out.str();
    }

    // The planet as it was drawn, for tuning by hand.
    void traceSlots(const Planet& planet) const {
        std::ostringstream out;
        out << Constants::getName(planet.miniPlanetGraphType) << " T" << planet.temperature << " wind " << planet.windSpeed << "\n";
        for (const auto& slot : planet.slots) {
            Structure* st = slot->getStructure();
            out << "  " << slot->indexInPlanet << " " << Constants::getName(slot->ground_type) << " "
                << (st ? Constants::getName(st->getName()) : "_");
            if (auto* n = dynamic_cast<NaturalStructure*>(st))
                for (const ResourcePtr& r : n->listOfExternalResources) out << " [" << Constants::getName(r->primaryType) << " " << r->quantity << "]";
            out << " buried:";
            for (const ResourcePtr& r : slot->listOfMinableRessources) out << " " << Constants::getName(r->primaryType) << " " << r->quantity;
            out << "\n";
        }
        std::cout << out.str();
    }

    // One line a day, for tuning by hand.
    void trace() const {
        if (game->colonizedPlanets.empty()) return;
        std::ostringstream out;
        out << "day " << game->nbDaysElapsed << " L" << game->ascensionLevel << " civ " << game->nbCiv << "/"
            << home->getNbHumanCapacityWithBonus() << " free " << home->listOfFreeCiv.size() << " food "
            << stock(R::FOOD) << " (-" << manager->getNbFoodEatenByPeriod() << ") asc " << stock(R::ASCENSION) << " (+"
            << manager->getAscentionByPeriod() << ") su " << stock(R::SCIENCE_UNIT) << " res " << game->nbResearchAcquired
            << " energy " << home->getNbEnergieCapacityWithBonus() << "/" << home->nbEnergie << " pol "
            << home->getNbPollutionWithBonus() << " |";
        for (R r : {R::WOOD, R::STONE, R::IRON, R::CLAY, R::COAL, R::SAND, R::WATER, R::OIL, R::PAPER, R::STEEL,
                    R::GLASS, R::CONCRETE, R::PLASTIC, R::COPPER, R::GOLD, R::TECH, R::COMPUTER, R::EXPLOSIVE,
                    R::URANIUM, R::FERTILIZER, R::BOOK})
            if (stock(r) > 0) out << " " << Constants::getName(r) << " " << stock(r);
        out << " |";
        for (const auto& slot : home->slots) {
            out << " ";
            if (!slot->isVisibleByPlayer) {
                out << "?";
                continue;
            }
            Structure* st = slot->getStructure();
            std::string name = st ? Constants::getName(st->getName()) : "_";
            if (name.rfind("NAT_", 0) == 0) name = std::string("n").append(name, 4, 4);
            out << name;
            if (auto* a = dynamic_cast<ArtificialStructure*>(st)) out << a->getLevel() << (a->IsConstruct() ? "" : "*");
            if (!slot->listOfAffectedCiv.empty()) out << ":" << slot->listOfAffectedCiv.size();
        }
        std::cout << out.str() << std::endl;
    }

    std::string researches() const {
        std::string list;
        for (int32_t t = 0; t < Constants::NUMBER_OF_RESEARCH_TYPES; ++t)
            if (game->hasAcquiredResearch(static_cast<RT>(t))) list += Constants::getName(static_cast<RT>(t)) + std::string(" ");
        return list;
    }

    std::string summary() const {
        std::ostringstream out;
        out << "level " << game->ascensionLevel << ", " << game->nbCiv << " inhabitants, " << game->nbResearchAcquired
            << " researches, " << game->colonizedPlanets.size() << " planets, score " << game->score;
        if (launches) {
            out << ", " << launches << " flights (";
            for (const Planet* p : game->colonizedPlanets) out << " " << p->nbHuman << "/" << p->getNbHumanCapacityWithBonus();
            out << " )";
        }
        if (gifts) out << ", " << gifts << " gifts";
        if (volleys) out << ", " << volleys << " volleys";
        if (goal(V::PINATOSAURUS)) out << ", " << game->pinatosaurusKilled << " kills";
        return out.str();
    }
};

class BalanceRun : public BalanceGame, public ::testing::WithParamInterface<RunPlan> {};

TEST_P(BalanceRun, IsWonWithinItsBudget) {
    RunPlan plan = GetParam();
    // Other seeds, to see how much room a result has: TERRAMUND_BALANCE_SEED_OFFSET=k plays seed + k.
    if (const char* offset = std::getenv("TERRAMUND_BALANCE_SEED_OFFSET")) plan.seed += static_cast<uint32_t>(std::atoi(offset));
    start(plan);
    ASSERT_FALSE(HasFatalFailure());
    if (std::getenv("TERRAMUND_BALANCE_TRACE")) traceSlots(*home);
    int32_t won = -1;
    // The sandbox has no victory: its long free game is over when the top ascension level is reached.
    const bool sandbox = scenario->victoryOption == static_cast<V>(0);
    for (int32_t day = 0; day <= plan.budget && game->nbCiv > 0 && !game->colonizedPlanets.empty(); ++day) {
        if (game->hasReachedVictory() || (sandbox && game->ascensionLevel >= Constants::ASCENCION_LEVEL_MAX)) {
            won = sandbox ? game->nbDaysElapsed : game->dayObjectiveReached;
            break;
        }
        if (day == plan.budget) break;
        turn();
        playDay();
        if (const char* t = std::getenv("TERRAMUND_BALANCE_TRACE")) {
            if (std::string(t) == "1")
                trace();
            else if (game->nbDaysElapsed % 20 == 0)
                std::cout << "  day " << game->nbDaysElapsed << ": " << summary() << ", asc/day " << manager->getAscentionByPeriod()
                          << ", su " << stock(R::SCIENCE_UNIT) << " | " << missing() << "| " << researches() << std::endl;
            if (std::string(t) == "3" && game->nbDaysElapsed % 20 == 0)
                for (Faction* f : factions()) {
                    bool seen = false;
                    for (const Planet* q : f->listOfPlanets) seen = seen || (q && q->isVisibleByPlayer);
                    std::cout << "    faction " << Constants::getName(f->civType) << " L" << f->level << " sat " << f->satisfaction
                              << " pop " << f->population << " planets " << f->listOfPlanets.size() << (seen ? " seen" : " unseen")
                              << " wants " << Constants::getName(f->wantedResourceType) << " ai " << Constants::getName(f->TypeAI)
                              << " canon " << f->canonPower << " missile " << f->missilePower << std::endl;
                }
        }
    }
    std::cout << "[balance] " << Constants::getName(plan.scenario) << " | budget " << plan.budget << " | "
              << (won >= 0 ? (sandbox ? "level 11 on day " : "won on day ") + std::to_string(won)
                           : "not won: " + (sandbox ? "level " + std::to_string(game->ascensionLevel) + "/11" : missing()))
              << " | " << summary() << std::endl;
    EXPECT_GE(won, 0) << "still missing: " << missing();
    EXPECT_LE(won, plan.budget);
}

// Nobody at the controls: the crew lives on its cargo for weeks, then hunger takes it. The start forgives a slow
// player, not an absent one.
TEST_F(BalanceGame, AnIdleStartLastsWeeksButIsLostWithoutThePlayer) {
    start({S::CLASSIC, Species::PANDA, 0, 41});
    ASSERT_FALSE(HasFatalFailure());
    int32_t lost = -1;
    for (int32_t day = 0; day < 150 && lost < 0; ++day) {
        playDay();
        if (game->nbCiv == 0) lost = game->nbDaysElapsed;
    }
    std::cout << "[balance] idle CLASSIC | crew lost on day " << lost << std::endl;
    EXPECT_GT(lost, 30) << "an idle crew outlives its first month";
    EXPECT_GT(lost, 0) << "an idle game is lost in the end";
    EXPECT_LT(lost, 150);
}

// Modes without a day budget get the one the balance aims at: the tutorial within its rank base, the builder
// within its own, the custom sandbox within a long free game.
const RunPlan kRuns[] = {
    {S::TUTORIAL, Species::NONE, 20, 11},
    {S::RAPID, Species::PANDA, 60, 12},
    {S::CLASSIC, Species::MONKEY, 200, 13},
    {S::BUILDER, Species::BEAVER, 400, 14},
    {S::CUSTOM, Species::KOALA, 400, 15},
    {S::MISSION_FREE, Species::FENNEC, 250, 21},
    {S::MISSION_EXPLORER, Species::OWL, 140, 23},
    {S::MISSION_PLANET_SCIENCE, Species::MOLE, 150, 23},
    {S::MISSION_RESEARCH, Species::MONKEY, 180, 24},
    {S::MISSION_ALLY, Species::ELEPHANT, 180, 25},
    {S::MISSION_WONDER, Species::CHICKEN, 220, 27},
    {S::MISSION_GOD, Species::KOALA, 320, 27},
    {S::MISSION_POPULATION, Species::CHICKEN, 200, 30},
    {S::MISSION_COLLECTION, Species::BEAR, 200, 31},
    {S::MISSION_SURVIVOR, Species::NONE, 100, 30},
    {S::MISSION_DEATH_STAR, Species::RHINO, 260, 31},
    {S::MISSION_TOTAL_WAR, Species::BEAR, 300, 32},
    {S::MISSION_HUNT, Species::NONE, 120, 33},
};

INSTANTIATE_TEST_SUITE_P(EveryScenario, BalanceRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunPlan>& info) {
                             return std::string(Constants::getName(info.param.scenario));
                         });

} // namespace
