/*
 * Drives a planet's daily update on a small planet and checks what one call changes: who starves
 * or dies from danger, what natural stores regain, how far the shield charges. Two further tests
 * read ascension and the period dial without running an update. Each test first writes the stock,
 * pollution or survival chance straight into shared game and lookup data, then calls the update
 * with the day's food need and reads the planet back. The random generator's state counts the
 * survival rolls, so an expected state has to be computed before the update runs.
 */
#include "tests/world/life/LifeFixture.h"
#include "world/ArtificialStructure.h"
#include "world/NaturalStructure.h"

using lifetest::LifeTest;

class PlanetDailyUpdateTest : public LifeTest {
protected:
    Planet* planet = nullptr;
    void SetUp() override {
        LifeTest::SetUp();
        planet = barePlanet(4);
        game->addAColonizedPlanet(planet);
        // A day budget this large is not spent, so inhabitants are in danger only where a test
        // lowers it or changes the ground.
        game->initDays = 9999999;
    }
    // Writes one survival base into every species row, so the outcome does not depend on the
    // species: at 0 a rolled inhabitant dies, at 100 it lives.
    void setSurvival(int32_t base) {
        for (auto& row : holder.animalsSo->listOfAnimalStruct) row.survivalBase = base;
    }
    void setFood(int32_t amount) {
        game->allResources->getResource(Constants::RESOURCE_TYPES::FOOD)->setQuantity(amount);
    }
    // Ownership moves to the planet; the returned pointer is for comparing and placing, and must
    // not be followed once the inhabitant has been removed and flushed.
    Civ* resident(Constants::CIV_TYPES type = Constants::CIV_TYPES::BEAR) {
        return planet->addAResident(std::make_unique<Civ>(type), true);
    }
    // The generator's state after `draws` more draws from the state it has now.
    static engine::Random::State after(int draws) {
        const engine::Random::State now = engine::Random::state();
        for (int i = 0; i < draws; ++i) engine::Random::value();
        const engine::Random::State then = engine::Random::state();
        // Puts the generator back where it was. Without this the update would start from the
        // advanced state and end past the expected one.
        engine::Random::setState(now);
        return then;
    }
    static bool same(const engine::Random::State& a, const engine::Random::State& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

TEST_F(PlanetDailyUpdateTest, FreeInhabitantsAreRolledOnlyWhileTheDeficitLasts) {
    // Stock 10, need 14, three free inhabitants eating 3 each: the deficit 4 falls to 1, then -2.
    struct Case {
        int32_t survival;
        int deaths;
        // At survival 0 the first two die and the third is not rolled because nothing is missing
        // any more: 2 rolls. At survival 100 nobody dies, the deficit stays at 4 and all three are
        // rolled.
        int rolls;
    } cases[] = {{0, 2, 2}, {100, 0, 3}};
    for (const Case& c : cases) {
        setSurvival(c.survival);
        std::vector<Civ*> civs = {resident(), resident(), resident()};
        setFood(10);
        flow.events.clear();
        // Taken after the residents and the stock are set up, directly before the update, so that
        // only draws made by the update count.
        const engine::Random::State expected = after(c.rolls);
        planet->updateSimulation(14);
        EXPECT_TRUE(planet->starvation);
        EXPECT_TRUE(same(engine::Random::state(), expected)) << "survival " << c.survival;
        EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED), c.deaths) << "survival " << c.survival;
        EXPECT_EQ(planet->listOfCiv.size(), 3u - c.deaths);
        if (c.deaths == 2) {
            EXPECT_EQ(planet->listOfCiv.front(), civs[2]) << "the first two in list order die";
        }
        // The loop walks a copy because removeCiv changes the planet's own list. The planet serves
        // both cases, so survivors left here would change the next case's count.
        for (Civ* civ : std::vector<Civ*>(planet->listOfCiv)) planet->removeCiv(civ, true, false);
        DeferredFree::Flush();
    }
}

TEST_F(PlanetDailyUpdateTest, EnoughFoodMeansNoStarvationAndNoRoll) {
    setSurvival(0);
    resident();
    resident();
    // The stock equals the need exactly, the boundary case: 6 against 6 is not starvation. With
    // survival at 0, a single roll would also show up as a death.
    setFood(6);
    const engine::Random::State before = engine::Random::state();
    planet->updateSimulation(6);
    EXPECT_FALSE(planet->starvation);
    EXPECT_FALSE(planet->IsInDanger());
    EXPECT_TRUE(same(engine::Random::state(), before));
    EXPECT_EQ(planet->listOfCiv.size(), 2u);
    // The update takes no food itself.
    EXPECT_EQ(game->allResources->NbFood(), 6);
}

TEST_F(PlanetDailyUpdateTest, ASpentDayBudgetEndangersPlacedInhabitantsButNotFreeOnes) {
    setSurvival(0);
    game->initDays = 30;
    // 30 days elapsed out of 30 already count as a spent budget.
    game->nbDaysElapsed = 30;
    // Far more than the 6 needed, so starvation cannot be the cause of the death below.
    setFood(100);
    Civ* free = resident();
    Civ* placed = resident();
    // Standing on a slot is the only difference between the two inhabitants, and it decides which
    // of them is rolled and lost.
    planet->addACiv(planet->slots[2].get(), placed);
    EXPECT_TRUE(planet->IsInDanger());
    planet->updateSimulation(6);
    EXPECT_FALSE(planet->starvation);
    ASSERT_EQ(planet->listOfCiv.size(), 1u);
    EXPECT_EQ(planet->listOfCiv[0], free);
}

TEST_F(PlanetDailyUpdateTest, VolcanicGroundEndangersItsSlotOnly) {
    setSurvival(0);
    setFood(100);
    // Both inhabitants are placed, and only slot 1 has its ground changed, so the death can be
    // traced to the ground under the inhabitant and not to being placed.
    planet->slots[1]->ground_type = Constants::GROUND_TYPE::VOLCANIC;
    Civ* onRock = resident();
    Civ* onLava = resident();
    planet->addACiv(planet->slots[0].get(), onRock);
    planet->addACiv(planet->slots[1].get(), onLava);
    planet->updateSimulation(6);
    ASSERT_EQ(planet->listOfCiv.size(), 1u);
    EXPECT_EQ(planet->listOfCiv[0], onRock);
}

TEST_F(PlanetDailyUpdateTest, NaturalStoresRegenerateByTheRegenerationLessPositivePollution) {
    // This is a copy, so the changes below stay in this test and do not reach the lookup table.
    NaturalStructureSO::NaturalStructureStruct row = lookups.getNaturalStructure(Constants::STRUCTURE_NAMES::NAT_FOREST);
    row.canRegen = true;
    // With limits 10 and 100, a stock of 40 and a gain of at most 5, neither limit can hide a
    // wrong gain.
    row.qteMin = 10;
    row.qteMax = 100;
    struct Case {
        int32_t regen, produced, reduced;
        bool atmosphere;
        int32_t gain;
    } cases[] = {
        {2, 3, 0, true, 0},   // 2 - 3 is not positive: nothing
        {2, 0, 4, true, 2},   // a negative net pollution does not raise it
        {5, 2, 0, true, 3},
        {5, 9, 0, false, 5},  // no atmosphere, no pollution
    };
    for (const Case& c : cases) {
        Slot* slot = planet->slots[3].get();
        auto* forest = static_cast<ForestStructure*>(slot->addStructure(std::make_unique<ForestStructure>(slot, row)));
        forest->listOfExternalResources.front()->setQuantity(40);
        planet->nbRegenNatural = c.regen;
        planet->nbPollution = c.produced;
        planet->nbPollutionReduce = c.reduced;
        planet->planetCycle = c.atmosphere ? Constants::PLANET_CYCLE::WATER : Constants::PLANET_CYCLE::NONE;
        // The rate itself may be negative: the first row gives 2 - 3 = -1. The store still keeps
        // its 40, so a negative rate adds nothing and takes nothing away.
        EXPECT_EQ(planet->getNaturalRegenWithBonus(), c.regen - std::max(0, c.atmosphere ? c.produced - c.reduced : 0));
        planet->updateSimulation(0);
        EXPECT_EQ(forest->listOfExternalResources.front()->quantity, 40 + c.gain) << c.regen << "/" << c.produced;
        // Empties the slot for the next row, both the structure and its recorded name. The forest
        // pointer is dead from here on and is fetched anew in the next pass.
        slot->structure.reset();
        slot->structureName = Constants::STRUCTURE_NAMES::NONE;
    }
}

TEST_F(PlanetDailyUpdateTest, TheShieldChargesByFiveUpToItsMaximum) {
    struct Case {
        bool colonised;
        // Examples: 0 + 5 is cut to a maximum of 3, 10 + 5 gives 15 with or without a colony, and
        // 40 over a maximum of 30 comes down to 30.
        int32_t shield, max, expected;
    } cases[] = {{true, 0, 3, 3}, {true, 0, 0, 0}, {true, 10, 30, 15}, {false, 10, 30, 15}, {true, 40, 30, 30}};
    for (const Case& c : cases) {
        planet->isColonized = c.colonised;
        // The fields are written directly because the setters clamp, and a shield of 40 over a
        // maximum of 30 could not be set up through them.
        planet->maxShieldValue = c.max;
        planet->shieldValue = c.shield;
        planet->updateSimulation(0);
        EXPECT_EQ(planet->ShieldValue(), c.expected) << c.shield << "/" << c.max;
    }
}

TEST_F(PlanetDailyUpdateTest, OnlyHousedInhabitantsBringAscension) {
    // Species speeds 4, 5 and 6; capacity 2.
    holder.animalsSo->listOfAnimalStruct[0].ascensionSpeed = 4;
    holder.animalsSo->listOfAnimalStruct[1].ascensionSpeed = 5;
    holder.animalsSo->listOfAnimalStruct[2].ascensionSpeed = 6;
    resident(Constants::CIV_TYPES::CRODODILE);
    resident(Constants::CIV_TYPES::CHICKEN);
    resident(Constants::CIV_TYPES::BEAR);
    // The raw sum ignores capacity: 4 + 5 + 6 = 15. It also shows that the three rows changed
    // above belong to the species added here.
    ASSERT_EQ(planet->ascentionPerPeriod, 15);
    // Room for two of the three: the first two added count, 4 + 5 = 9, which is the base of each
    // row below.
    planet->nbHumanCapacity = 2;
    struct Case {
        float bonus;
        int32_t produced;
        // Results are cut toward zero, not rounded: 13.5 gives 13 and -4.5 gives -4. Each point of
        // net pollution takes 5 %, so 30 points take 150 % of 9 and the result turns negative.
        int32_t expected;
    } cases[] = {
        {10.0f, 0, 9},   // (0.1 x 9 + 9) = 9.9
        {50.0f, 0, 13},  // 13.5
        {0.0f, 4, 7},    // 20 % off: 7.2
        {0.0f, 20, 0},   // 20 points of pollution take all of it
        {0.0f, 30, -4},
    };
    for (const Case& c : cases) {
        planet->nbAscentionBonusPerTurn = c.bonus;
        planet->nbPollution = c.produced;
        EXPECT_EQ(planet->getAscentionPerPeriod(), c.expected) << c.bonus << "% / " << c.produced;
    }
    planet->nbPollution = 0;
    planet->nbAscentionBonusPerTurn = 0.0f;
    // Capacity above the population adds nothing: three inhabitants still give 15.
    planet->nbHumanCapacity = 10;
    EXPECT_EQ(planet->getAscentionPerPeriod(), 15);
    // A negative capacity counts as no one housed.
    planet->nbHumanCapacity = -3;
    EXPECT_EQ(planet->getAscentionPerPeriod(), 0);
}

TEST_F(PlanetDailyUpdateTest, TheDaysProgressOnThePlanetsDial) {
    planet->period = 20;
    // Day 45 is 5 days into a period of 20, so 15 remain. Day 40 is a multiple of 20 and therefore
    // a period day; 41 is not.
    EXPECT_EQ(planet->getTimeLeftBeforePeriod(45), 15);
    EXPECT_TRUE(planet->isTimeForPeriod(40));
    EXPECT_FALSE(planet->isTimeForPeriod(41));
    // The value is the share already elapsed, 5 / 20, and not the 15 / 20 still to come.
    EXPECT_FLOAT_EQ(planet->getPercentageTimeLeftBeforePeriode(45), 0.25f);
    // A period of zero yields 0 and false in place of a division by zero.
    planet->period = 0;
    EXPECT_EQ(planet->getTimeLeftBeforePeriod(45), 0);
    EXPECT_FALSE(planet->isTimeForPeriod(40));
    EXPECT_FLOAT_EQ(planet->getPercentageTimeLeftBeforePeriode(45), 0.0f);
}
