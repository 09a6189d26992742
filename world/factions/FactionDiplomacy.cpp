// Faction attacks, diplomacy and trade effects.
#include "world/Faction.h"

#include <algorithm>

#include "engine/Random.h"
#include "foundation/TextUtilsBK.h"
#include "foundation/content/ContentLinks.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/MenuServices.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/SolarSystem.h"
#include "world/ViewServices.h"
#include "world/factions/FactionContent.h"

using faction_content::addSat;
using Action = Constants::FACTION_ACTIONS;
using R = Constants::RESOURCE_TYPES;

namespace {

// Zero without a game, so the satisfaction rules below also work in a bare test.
int32_t diplomacyBonus() { return GameInfo::instance ? GameInfo::instance->getDiplomacyBonus() : 0; }

std::string textWithName(std::string_view key, const Faction& f) {
    return TextUtilsBK::replaceText(ContentLinks::getString(key), {f.getStringName()});
}

// One planet tagged DEAD is enough, whatever the tags of the others. An empty list gives false.
bool hasOnlyTheDeadTag(const std::vector<Planet*>& planets) {
    return std::any_of(planets.begin(), planets.end(),
                       [](const Planet* p) { return p && p->planetTag == Constants::PLANET_TAGS::DEAD; });
}

} // namespace

// Picks the form of the attack by what is on screen. On the active solar-system map, outside the
// STARSHIP state, shots are fired at once; on the planet screen under normal control only a dialog
// opens and no stock is spent here; elsewhere the attack is dropped with a debug line.
void Faction::Attack() {
    // A faction that has lost its last planet waits for its removal and has nowhere to fire from.
    if (listOfPlanets.empty()) {
        addLogDebug("Ah non la phase n'est pas compatible");
        return;
    }
    SolarSystemViewService* map = SolarSystemViewService::Instance;
    if (map && map->isActive() && map->state() != SolarSystemViewService::STATE::STARSHIP) {
        Planet* attacker =
            listOfPlanets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(listOfPlanets.size())))];
        Attack(attacker);
        map->MoveCameraTo(map->getMiniPlanet(attacker), 0.0f, 10.0f);
        if (SolarSystemUIService* panel = SolarSystemUIService::Instance) {
            panel->setCurrentPlanet(attacker);
            panel->displayAttackMode(true);
            panel->displayPlanetUI(attacker);
        }
        return;
    }
    // Without a screen manager the title screen is assumed, which leads to the debug line at the
    // end.
    const Constants::SCREEN_TYPES screen = ScreenManagerService::Instance ? ScreenManagerService::Instance->currentScreen()
                                                                          : Constants::SCREEN_TYPES::TITLE_SCREEN;
    if (screen == Constants::SCREEN_TYPES::PLANET_SCREEN &&
        FlowServices::Get().controlState() == ControlStates::CONTROL_STATE::NORMAL) {
        if (PopupMessageService* dialog = PopupMessageService::instance)
            dialog->displayFactionAttack(textWithName("faction_attack", *this), this);
        return;
    }
    addLogDebug("Ah non la phase n'est pas compatible");
}

// Fires a volley from one planet at the nearest colonised planet of the player. The number of
// shots depends on level, on earlier attacks against that planet and on its remaining life.
void Faction::Attack(Planet* pAttackerPlanet) {
    if (!pAttackerPlanet) return;
    faction_content::eventLog(*this, "_ATTACK_");
    Planet* target = getClosedPlayerPlanet(pAttackerPlanet);

    // A planet the player has attacked strikes back about twice as hard: at level 9, k runs from 1
    // to 9, otherwise from 1 to 4.
    const int32_t top = pAttackerPlanet->wasAttackedByPlayer ? level + 1 : (level + 1) / 2;
    const int32_t k = engine::Random::Range(1, top);
    // A planet without a life maximum counts as whole.
    const float health = pAttackerPlanet->initLife > 0 ? static_cast<float>(pAttackerPlanet->life) /
                                                             static_cast<float>(pAttackerPlanet->initLife)
                                                       : 1.0f;
    // Damage weakens the volley: life 50 of 100 with k = 5 gives 2.5, cut to 2 shots.
    const float x = health * static_cast<float>(k);
    // The upper bound is applied before the cast so that the float fits an int32_t. Anything below
    // 1 still gives one shot.
    const int32_t shots = x >= 1.0f ? static_cast<int32_t>(std::min(x, 1.0e6f)) : 1;

    // Hostility is recorded even if no target exists. The setter also runs TakeDecision unless a
    // decision is under way, so points may change before the first shot.
    setSatisfaction(SATISFACTION_MIN);

    // With no colonised planet of the player there is nothing to aim at; the stocks are kept.
    if (!target) return;
    SolarSystemViewService* map = SolarSystemViewService::Instance;
    // Each shot chooses its weapon afresh, in the order laser, missile, cannonball. With both
    // weapons acquired, 1 laser, 2 missiles and 5 shots give one laser, two missiles and two
    // cannonballs. Once all stocks are empty the remaining shots do nothing.
    for (int32_t shot = 0; shot < shots; ++shot) {
        if (laserPower > 0 && (hasAcquiredAction(Action::LASER) || Constants::DEBUG_FORCE_ATTACK)) {
            // The map only carries out the shot; without one the stock is still used up.
            if (map) map->FactionAttack(pAttackerPlanet, target, Constants::PROJECTILE_TYPES::LASER, 1);
            laserPower -= 1;
            // The military cost is waived when the pool is too small, so firing cannot push it
            // below zero: with 30 points a laser shot costs none.
            if (military >= 50) military -= 50;
            addLogDebug("Attack Laser");
        } else if (missilePower > 0 && hasAcquiredAction(Action::MISSILE)) {
            if (map) map->FactionAttack(pAttackerPlanet, target, Constants::PROJECTILE_TYPES::MISSILE, 1);
            missilePower -= 1;
            if (military >= 10) military -= 10;
            addLogDebug("Attack Missile");
        } else if (canonPower > 0) {
            // Cannonballs need no acquired action, which makes them the weapon a new faction can
            // use.
            if (map) map->FactionAttack(pAttackerPlanet, target, Constants::PROJECTILE_TYPES::CANONBALL, 1);
            canonPower -= 1;
            if (military >= 1) military -= 1;
            addLogDebug("Attack Canon");
        }
    }
}

// Linear search for the nearest colonised planet; on equal distances the earlier one wins. Null
// means no game or no colonised planet, which Attack takes as nothing to aim at.
Planet* Faction::getClosedPlayerPlanet(const Planet* pPlanet) const {
    GameInfo* game = GameInfo::instance;
    if (!game || !pPlanet || game->colonizedPlanets.empty()) return nullptr;
    // Serves as the answer when no planet lies closer than the starting bound of 100000.
    Planet* best = game->colonizedPlanets.front();
    float bestDistance = 100000.0f;
    for (Planet* c : game->colonizedPlanets) {
        if (!c) continue;
        const float d = SolarSystem::GetDistanceAstronomicDistanceBetweenTwoElement(pPlanet->getPositionInSolarSystem(),
                                                                                    c->getPositionInSolarSystem());
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Needs a loaded weapon, the worst relationship and a lucky draw, tested in that order so that the
// draw is made only when the rest holds. Repeated calls can therefore differ.
bool Faction::canAttackPLayer() const {
    if (laserPower <= 0 && missilePower <= 0 && canonPower <= 0) return false;
    if (getRelationship() != RELATIONSHIP::WORST_ENEMY) return false;
    // The draw runs from 1 to 100 and must be strictly lower: hostility 30 passes on 1 to 29. A
    // species that reads as zeros does not attack.
    return engine::Random::Range(1, 101) < getAnimalStruct().hostility;
}

// Applies a hit by the player: relationship first, then population loss, then a possible surrender
// or loss of one planet. The faction's tasks are dropped last, whatever the outcome.
void Faction::isAttackByPlayer(int32_t pBaseDamage, Planet* pAttackedPlanet) {
    faction_content::eventLog(*this, "_ATTACKED_");
    setSatisfaction(SATISFACTION_MIN);

    const int32_t d = pBaseDamage;
    int32_t loss = 1;
    // Damage from -4 to 4 costs exactly one inhabitant. Damage 20 gives a draw from 1 to 4.
    if (d < -4 || d > 4) {
        loss = engine::Random::Range(1, d / 5 + 1);
        // One time in four a population of 16 or more loses one or two extra. The comparison is
        // made in 64 bits because population + 2 could overflow.
        if (population >= 16 && int64_t{loss} < int64_t{population} + 2 && engine::Random::Range(0, 4) == 0)
            loss += engine::Random::Range(1, 3);
    }

    // Small populations are hard to wipe out: at 15 or below, only one hit in three takes effect.
    if (population > 15 || engine::Random::Range(0, 3) == 0) population = addSat(population, -int64_t{loss});

    GameInfo* game = GameInfo::instance;
    // The ascension gain is based on the computed loss, even when the line above spared the
    // population.
    if (game && game->hasAcquiredResearch(Constants::RESEARCH_TYPES::MARTIAL_CULTURE, 1))
        game->addAscensionBasedOnDamage(loss);

    FlowServices& flow = FlowServices::Get();
    const int32_t planets = static_cast<int32_t>(listOfPlanets.size());
    // With NEVER_GIVE_UP, four draws in five hold without looking at the population. Otherwise the
    // population must exceed half the level, rounded down: level 9 needs at least 5. The lambda
    // draws anew on each call, so it is called only once below.
    auto holdsOn = [&] {
        return (hasAcquiredAction(Action::NEVER_GIVE_UP) && engine::Random::Range(0, 5) != 0) || level / 2 < population;
    };
    // The last clause overrides a lucky NEVER_GIVE_UP draw: on its only planet, a faction at or
    // below half its level surrenders anyway.
    if (population <= 0 || !holdsOn() || (planets == 1 && population <= level / 2)) {
        population = 0;
        if (PopupMessageService* dialog = PopupMessageService::instance)
            dialog->displayFactionAbandon(textWithName("faction_abandon", *this), this, false);
        // The faction object has to outlive this call, because its address is still used at the
        // end of the method.
        flow.MakeFactionSurrender(civType, faction_content::day());
    } else if (!((hasAcquiredAction(Action::NEVER_GIVE_UP) && engine::Random::Range(0, 3) != 0) || planets < 2)) {
        // Only factions with two or more planets get here, and NEVER_GIVE_UP lets through just one
        // draw in three. The value is a percentage compared with a draw from 0 to 99: 2 planets
        // give 2, 3 give 5, 4 give 30 and 5 give 70, so large factions shed planets far more
        // easily.
        int32_t a = planets;
        if (planets == 3)
            a = 5;
        else if (planets == 4)
            a = 30;
        else if (planets >= 5)
            a = planets + 65;
        // The attacked planet must also be nearly beaten, and the population too thin for its
        // holdings: level 4 with 3 planets gives a limit of 30.
        if (engine::Random::Range(0, 100) <= a && pAttackedPlanet && pAttackedPlanet->life <= 50 &&
            static_cast<float>(level * planets) * 2.5f >= static_cast<float>(population)) {
            flow.PlanetAbandonByFaction(this, pAttackedPlanet);
            if (PopupMessageService* dialog = PopupMessageService::instance)
                dialog->displayFactionAbandon(textWithName("faction_abandon", *this), this, true);
        }
    }

    // An attack ends pending dealings with this faction even if it neither surrendered nor lost a
    // planet.
    flow.removeAllTaskForThisFaction(this);
}

// Attack returns early on a null planet, so the satisfaction is set here as well to make the
// hostility certain.
void Faction::fightBack(Planet* pAttackedPlanet) {
    Attack(pAttackedPlanet);
    setSatisfaction(SATISFACTION_MIN);
}

// A bonus of 3 raises satisfaction by 5. The sum saturates first and the setter then clamps it to
// the allowed range.
void Faction::TaskCompletedByPlayer() { setSatisfaction(addSat(satisfaction, int64_t{diplomacyBonus()} + 2)); }

void Faction::TaskRefuseByPlayer() {
    // The diplomacy bonus softens the susceptibility but cannot remove the base penalty of 2:
    // susceptibility 5 with bonus 3 costs 4, with bonus 8 it costs 2.
    const int64_t penalty = std::max<int64_t>(0, int64_t{getAnimalStruct().susceptibility} - diplomacyBonus()) + 2;
    setSatisfaction(addSat(satisfaction, -penalty));
}

// Costs exactly what a refusal costs.
void Faction::TaskAbordByPlayer() { TaskRefuseByPlayer(); }

// Turns a gift into faction strength. Experience, points and population follow nbSatisfaction,
// weapon stocks follow the quantity given; satisfaction itself is not changed here.
void Faction::tradeEffect(const Resource* resourceGiven, int32_t nbSatisfaction) {
    if (!resourceGiven) return;
    const int32_t n = nbSatisfaction;
    const int32_t q = resourceGiven->quantity;
    const R type = resourceGiven->primaryType;
    faction_content::eventLog(*this, "_TRADE_" + Constants::getName(type) + std::to_string(q));

    // Small gifts cannot pass: for threshold 29, an n of 1 to 29 always fails, while n = 40 passes
    // on 11 values of 40.
    auto drawAtLeast = [n](int32_t threshold) { return engine::Random::Range(0, n) >= threshold; };
    switch (type) {
    case R::STONE:
    case R::GOLD:
    case R::RUBY:
    case R::EMERALD: xp = addSat(xp, int64_t{100} * n); break;
    case R::DIAMOND:
        xp = addSat(xp, int64_t{100} * n);
        // Integer division, so fewer than 5 units add no laser power.
        laserPower = addSat(laserPower, q / 5);
        break;
    case R::IRON:
    case R::STEEL:
    case R::COPPER: military = addSat(military, n); break;
    case R::NETHERIUM:
        // A generous gift may strengthen a shield instead of adding military points; the faction
        // gets one or the other.
        if (drawAtLeast(29))
            renforceshield();
        else
            military = addSat(military, n);
        break;
    case R::RARE_GAS:
        canonPower = addSat(canonPower, q / 5);
        // The draw needs n of at least 12, so a success always adds at least one inhabitant. The
        // population ceiling is not checked here; updateLevel and minorUpdate apply it.
        if (drawAtLeast(11)) population = addSat(population, n / 10);
        break;
    case R::WATER:
    case R::FOOD:
    case R::FERTILIZER:
        if (drawAtLeast(11)) population = addSat(population, n / 10);
        break;
    case R::COAL:
    case R::SAND:
        // The DEAD tag is tested first, so no random number is used up without such a planet.
        if (hasOnlyTheDeadTag(listOfPlanets) && drawAtLeast(29)) maxPopBasis = addSat(maxPopBasis, 1);
        xp = addSat(xp, int64_t{10} * n);
        break;
    case R::PLASTIC:
    case R::GLASS:
        xp = addSat(xp, int64_t{100} * n);
        if (hasOnlyTheDeadTag(listOfPlanets) && drawAtLeast(26)) maxPopBasis = addSat(maxPopBasis, 1);
        break;
    case R::CLAY:
    case R::CONCRETE:
        if (drawAtLeast(29)) maxPopBasis = addSat(maxPopBasis, 1);
        break;
    // Raw material converts at five units per missile, while a finished MISSILE counts as one.
    case R::URANIUM: missilePower = addSat(missilePower, q / 5); break;
    case R::MISSILE: missilePower = addSat(missilePower, q); break;
    case R::PROB: laserPower = addSat(laserPower, q); break;
    case R::EXPLOSIVE: canonPower = addSat(canonPower, q); break;
    case R::COMPUTER:
        techno = addSat(techno, n / 2);
        laserPower = addSat(laserPower, q / 20);
        break;
    case R::TECH:
        missilePower = addSat(missilePower, q / 20);
        techno = addSat(techno, n / 2);
        break;
    case R::PAPER:
    case R::BOOK: techno = addSat(techno, n / 2); break;
    case R::NONE:
    case R::WOOD:
    case R::OIL:
    case R::SCIENCE_UNIT:
    case R::ICE:
    case R::ASCENSION:
    // These types leave the faction's figures unchanged; only the log line above records the
    // trade.
    case R::TREE_SEED: break;
    }
}

// Half the time the wish stays as it was. A quarter of the time it is redrawn, and a quarter of
// the time it is cleared; a redraw can also end in NONE.
Constants::RESOURCE_TYPES Faction::justMadeTrade() {
    if (engine::Random::Range(0, 2) != 0) {
        if (engine::Random::Range(0, 2) == 0)
            GenerateRandomWantedResource();
        else
            wantedResourceType = R::NONE;
    }
    return wantedResourceType;
}

// Charges the faction for a planet in proportion to that planet's bonuses, so one without bonuses
// costs little or nothing.
void Faction::PunchEconomy(Planet* pPlanet) {
    if (!pPlanet) return;
    const faction_content::Bonuses b = faction_content::bonusesOf(*pPlanet);
    // A military bonus of 0.5 gives a loss between 5 and 24.
    military = addSat(military, -int64_t{engine::Random::Range(static_cast<int32_t>(b.military * 10.0f),
                                                               static_cast<int32_t>(b.military * 50.0f))});
    // RESISTENCE protects techno and experience, but not the military points above.
    if (!hasAcquiredAction(Action::RESISTENCE)) {
        techno = addSat(techno, -int64_t{engine::Random::Range(static_cast<int32_t>(b.techno * 10.0f),
                                                               static_cast<int32_t>(b.techno * 50.0f))});
        const int32_t civCost = GameInfo::instance ? GameInfo::instance->getCivCostInAscention() : 0;
        xp = addSat(xp, -int64_t{static_cast<int32_t>(b.grow * 10.0f * static_cast<float>(civCost))});
    }
    faction_content::eventLog(*this, "_PLANETDESTROY_" + Constants::getName(pPlanet->miniPlanetGraphType));
    // A loss larger than the pool leaves it empty, not in debt, so later gains count in full.
    techno = std::max(techno, 0);
    military = std::max(military, 0);
}

std::vector<Constants::RESOURCE_TYPES> Faction::getMainResourcesTypeFromPlanets() const {
    std::vector<Constants::RESOURCE_TYPES> types;
    const bool ally = getRelationship() == RELATIONSHIP::ALLY;
    for (const Planet* p : listOfPlanets) {
        if (!p) continue;
        std::vector<Constants::RESOURCE_TYPES> offered = p->getMainResourcesTypeFromMatrice();
        // The last entry of each planet's list is reserved for allies, so the order of the content
        // row matters. Another planet may still offer the same type.
        if (!ally && !offered.empty()) offered.pop_back();
        // Keeps the order of first appearance and lists each type once.
        for (Constants::RESOURCE_TYPES t : offered)
            if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    }
    return types;
}

std::vector<Constants::RESOURCE_TYPES> Planet::getMainResourcesTypeFromMatrice() const {
    const ContentTableManager* h = faction_content::holder();
    if (!h || !h->planetMatriceSo || h->planetMatriceSo->listOfPLanetMatriceStruct.empty()) return {};
    // Looked up by graphicalPreset, whereas faction_content::planetType uses miniPlanetGraphType,
    // so the two can read different rows for one planet.
    const auto row = h->planetMatriceSo->getPlanetMatriceStruct(graphicalPreset);
    return {row.mainResourcesType.begin(), row.mainResourcesType.end()};
}
