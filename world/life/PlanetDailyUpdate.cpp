// Planet daily update: starvation and danger, regeneration of the natural stores, the shield's charge, and the
// planet's daily ascension.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Random.h"
#include "world/Civ.h"
#include "world/GameInfo.h"
#include "world/NaturalStructure.h"
#include "world/Planet.h"
#include "world/ScreenServices.h"
#include "world/Slot.h"
#include "world/ViewServices.h"
#include "world/life/LifeContent.h"

// Runs one day of a planet: compares the food in stock with the day's need, lets free inhabitants
// die while a deficit remains, regenerates natural structures, charges the shield and refreshes
// the views. The starvation flag is set first because IsInDanger reads it, and both the death
// rolls and the slot checks depend on that answer. The other methods turn stored planet values
// into daily ascension, net pollution, natural regeneration and the position within the period.
void Planet::updateSimulation(int32_t pFoodEatenByPeriod) {
    GameInfo* game = GameInfo::instance;
    const int32_t food = game ? game->allResources->NbFood() : 0;
    starvation = food < pFoodEatenByPeriod;
    int64_t deficit = starvation ? static_cast<int64_t>(pFoodEatenByPeriod) - food : 0;
    const int32_t strength = life_content::dayLength();

    // Free inhabitants are rolled while the deficit lasts; those who fail die together once the walk is over.
    if (IsInDanger()) {
        std::vector<Civ*> dying;
        for (Civ* civ : listOfFreeCiv) {
            // With a need of 10 and 7 in stock the deficit is 3; if each victim ate 2, the second
            // death brings it to -1 and the walk stops. Danger from elapsed days alone leaves the
            // deficit at 0, so nobody is rolled here.
            if (deficit <= 0) break;
            const float survival = Civ::getSurvivalStat(civ->getSurvivalBase(), strength);
            const float roll = engine::Random::Range(0.0f, 1.0f);
            if (survival <= roll) {
                dying.push_back(civ);
                deficit -= civ->getFoodEaten();
            }
        }
        for (Civ* civ : dying) KillACiv(civ);
    }

    const bool onScreen = isDisplayedOnScreen();
    for (const auto& slot : slots) {
        if (!slot) continue;
        if (IsInDanger() || slot->IsInDanger()) slot->checkCivInDanger(strength);
        auto* natural = dynamic_cast<NaturalStructure*>(slot->getStructure());
        if (natural && natural->CanRegen()) {
            const bool changed = natural->regenFirstResource(getNaturalRegenWithBonus());
            if (changed && onScreen)
                if (SlotViewService* view = PlanetViewService::Instance->arrayOfSlots(slot->indexInPlanet))
                    if (StructureViewService* structureView = view->structureView()) structureView->DisplayRegenerate();
        }
    }

    const int32_t charge = isColonized && game ? game->getShieldChargeWithBonus(5) : 5;
    // Added in 64 bits and capped before narrowing, so a nearly full int32 cannot wrap;
    // setShieldValue then applies the planet's own maximum.
    setShieldValue(static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(shieldValue) + charge,
                                                          std::numeric_limits<int32_t>::max())));

    if (isDisplayedOnScreen()) {
        PlanetViewService::Instance->UpdateCivView();
        if (SlotMenuService::Instance) SlotMenuService::Instance->updateResourcesInfo();
    }
}

bool Planet::IsInDanger() const {
    const GameInfo* game = GameInfo::instance;
    return starvation || (game && game->nbDaysElapsed >= game->initDays);
}

int32_t Planet::getAscentionPerPeriod() const {
    // Only housed inhabitants bring ascension: the first nbHumanCapacity of the list.
    int64_t sum = 0;
    // A negative capacity becomes 0 before the cast; as a size_t it would turn into a huge number
    // and house everyone.
    const std::size_t housed = static_cast<std::size_t>(std::max(0, nbHumanCapacity));
    for (std::size_t i = 0; i < listOfCiv.size() && i < housed; ++i) sum += listOfCiv[i]->getAscentionSpeed();
    int32_t a = static_cast<int32_t>(std::min<int64_t>(sum, ascentionPerPeriod));
    if (const GameInfo* game = GameInfo::instance) a = game->getAscentionWithResearch(a);
    const int32_t pollution = getNbPollutionWithBonus();
    const float penalty = pollution >= 1 ? 0.05f * static_cast<float>(pollution) : 0.0f;
    const float fa = static_cast<float>(a);
    return static_cast<int32_t>((nbAscentionBonusPerTurn * 0.01f - penalty) * fa + fa);
}

// Goes negative when the reduction exceeds the pollution, so users must treat anything below 1 as
// no pollution.
int32_t Planet::getNbPollutionWithBonus() const { return hasAthmosphere() ? nbPollution - nbPollutionReduce : 0; }

// Surplus pollution reduction does not raise the regeneration: 4 natural with net pollution 3
// gives 1, with net pollution -2 it stays 4.
int32_t Planet::getNaturalRegenWithBonus() const { return nbRegenNatural - std::max(0, getNbPollutionWithBonus()); }

// A planet always has a day length once made; one without (never made) answers as if the day had just begun.
int32_t Planet::getTimeLeftBeforePeriod(uint32_t t) const {
    if (period <= 0) return 0;
    // On a boundary the answer is the full period, not 0: with a period of 100, t = 250 gives 50
    // and t = 200 gives 100.
    return period - static_cast<int32_t>(t % static_cast<uint32_t>(period));
}

bool Planet::isTimeForPeriod(uint32_t t) const { return period > 0 && t % static_cast<uint32_t>(period) == 0; }

float Planet::getPercentageTimeLeftBeforePeriode(int32_t t) const {
    if (period <= 0) return 0.0f;
    // This is the share of the period already elapsed: t = 25 with a period of 100 gives 0.25.
    return static_cast<float>(t % period) / static_cast<float>(period);
}
