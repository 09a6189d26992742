// Research: prices, purchases and free grants, this game's order, structure access, refunds and the bonuses.
#include <set>

#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// Checks how researches are priced, bought, granted and offered, and what each one does to the
// game's figures. SetUp fills a small table of rows, and a row's place in it matters because the
// drawn order stores row indexes. A purchase goes through AcquiredResearch, a grant through
// AcquiredFreeResearch, and a planet's grant through AcquireFreeResearch; they differ in price,
// records and recomputation. Where only a bonus is under test, the fixture's grant writes the
// level and parameter straight into the game, so none of those side effects take place. Tests that
// need other rows replace the table before they draw or buy.
class ResearchTest : public SurfaceTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the content whose research table is filled next.
        SurfaceTest::SetUp();
        setRows({{Research::CONSTRUCTION, 2, 0.3f, SN::NONE},
                 {Research::FONDAMENTAL_RESEARCH, 3, 0.25f, SN::NONE},
                 {Research::SURVIVAL, 3, 1.0f, SN::LUNAR_HOUSE},
                 {Research::EXPLORATION, 2, 2.7f, SN::NONE},
                 {Research::RECYCLING, 4, 0.25f, SN::NONE},
                 {Research::TRANSANIMALII, 9, 0.15f, SN::NONE}});
    }
    // Replaces the whole table, so the rows from SetUp are gone for the test that calls it, and
    // row indexes count from its own list.
    void setRows(std::vector<ResearchSO::ResearchStruct> rows) { content->researchSo->listOfResearchStruct = std::move(rows); }
    // Sets the research to level 1 without paying, counting, announcing or recomputing. Figures
    // already worked out, such as production times, therefore keep their old values.
    void grant(Research type, float param) {
        game->researchAcquired[static_cast<int32_t>(type)] = 1;
        game->researchParamOne[static_cast<int32_t>(type)] = param;
    }
};

// The price is 500 doubled once for each research bought: 5 bought give 500 x 32 = 16000. The 23rd
// doubling would be 4194304000, more than an int32_t holds, so the price stops at 2147483647 and
// must not wrap around.
TEST_F(ResearchTest, PricesDoubleWithEachResearchBought) {
    struct Case {
        int32_t bought, price;
    } cases[] = {{0, 500}, {1, 1000}, {2, 2000}, {5, 16000}, {22, 2097152000}, {23, 2147483647}, {40, 2147483647}};
    for (const Case& c : cases) {
        game->nbResearchAcquired = c.bought;
        EXPECT_EQ(game->getPriceForNextResearch(), c.price) << c.bought;
    }
}

TEST_F(ResearchTest, FundamentalResearchMovesThePriceBackAndTakesItsShare) {
    game->AcquiredFreeResearch(Research::FONDAMENTAL_RESEARCH);
    // The price moves one doubling back, from 500 to 250, and then loses a quarter rounded down,
    // 62.5 to 62, which leaves 188. With three bought it goes from 4000 to 2000 and then to 1500.
    EXPECT_EQ(game->getPriceForNextResearch(), 250 - 62);
    game->nbResearchAcquired = 3;
    EXPECT_EQ(game->getPriceForNextResearch(), 1500);
}

// The price is read before the purchase, so the research does not make itself cheaper: 500 of the
// 600 units are spent. Afterwards one bought research and the step back cancel out to 500, and the
// quarter off gives 375, more than the 100 units left.
TEST_F(ResearchTest, BuyingFundamentalResearchIsPricedBeforeItsOwnRebate) {
    give(RT::SCIENCE_UNIT, 600);
    const int32_t price = game->getPriceForNextResearch();
    EXPECT_EQ(price, 500);
    EXPECT_TRUE(game->canBuyNextResearch());
    game->AcquiredResearch(Research::FONDAMENTAL_RESEARCH, price);
    EXPECT_EQ(stock(RT::SCIENCE_UNIT), 100);
    EXPECT_EQ(game->NbResearchAcquired(), 1);
    EXPECT_EQ(game->getPriceForNextResearch(), 500 - 125);
    EXPECT_FALSE(game->canBuyNextResearch());
}

TEST_F(ResearchTest, APurchaseLogsRecordsAndAnnounces) {
    auto scenario = std::make_shared<Scenario>();
    scenario->victoryOption = Constants::VICTORY_OPTION::NB_RESEARCH;
    game->setCurrentVictoryScenario(scenario);
    game->nbDaysElapsed = 7;
    game->playerFaction = Species::BEAR;
    // The log is shared through a global service and compared as a whole, so lines from earlier
    // actions have to go first.
    SaveServices::Get().GameEventsLog().clear();
    give(RT::SCIENCE_UNIT, 100);
    game->AcquiredResearch(Research::CONSTRUCTION, 500);
    EXPECT_EQ(stock(RT::SCIENCE_UNIT), 0);  // takes what there is
    // The line is made of the day, the player's faction and the research, which is why the day and
    // the faction are set above.
    EXPECT_EQ(SaveServices::Get().GameEventsLog(), "7;PLAYER_BEAR;_RESEARCH_CONSTRUCTION\r\n");
    EXPECT_TRUE(PlayerInfo::Instance().IsUnlockResearch(Research::CONSTRUCTION));
    EXPECT_FLOAT_EQ(game->getResearchParam(Research::CONSTRUCTION), 0.3f);
    // The history point carries the count before this purchase.
    ASSERT_EQ(game->nbResearchByCycle.size(), 1u);
    EXPECT_FLOAT_EQ(game->nbResearchByCycle[0].x, 7.0f);
    EXPECT_FLOAT_EQ(game->nbResearchByCycle[0].y, 0.0f);
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_RESEARCH_ADDED), 1);
    EXPECT_EQ(flow.researchChecks, 1);
}

// Granted researches are not counted as bought, and the price depends on that count. The level
// still becomes 1, so the research itself works like a bought one.
TEST_F(ResearchTest, AGrantKeepsThePriceWhereItWas) {
    game->AcquiredFreeResearch(Research::CONSTRUCTION);
    EXPECT_EQ(game->NbResearchAcquired(), 0);
    EXPECT_EQ(game->getPriceForNextResearch(), 500);
    EXPECT_EQ(game->getResearchLevel(Research::CONSTRUCTION), 1);
    // Some grants carry NONE. Both ways of granting must ignore it and leave nothing acquired.
    game->AcquiredFreeResearch(Research::NONE);
    game->AcquireFreeResearch(Research::NONE, 1);
    EXPECT_FALSE(game->hasAcquiredResearch(Research::NONE));
    EXPECT_FALSE(game->hasAcquiredResearch(static_cast<Research>(36)));
}

// The mine's 30 ticks double to 60 on a planet without an atmosphere, and SURVIVAL with parameter
// 1 takes the doubling away.
TEST_F(ResearchTest, SurvivalRecomputesProductionTimesEvenWhenGranted) {
    // Recomputing goes through the colonized planets, so the planet has to be in that list for the
    // mine to be reached.
    game->colonizedPlanets.push_back(planet.get());
    planet->planetCycle = Constants::PLANET_CYCLE::NONE;
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    mine->UpdateProductionTime();
    EXPECT_EQ(mine->getProductionTime(), 60u);
    game->AcquireFreeResearch(Research::SURVIVAL, 1);  // a planet's grant: no recomputation
    EXPECT_EQ(mine->getProductionTime(), 60u);
    // The research is already held from the grant above, yet this call must still recompute. That
    // is what brings the mine down to 30.
    game->AcquiredFreeResearch(Research::SURVIVAL);
    EXPECT_EQ(mine->getProductionTime(), 30u);
}

// The reach grows from 3 to 3 + 2 = 5 slots, as 2.7 is rounded down. Around the house on slot 10
// that means 5 to 15, and slot 5 was still hidden before. The purchase has to reveal them itself,
// because nothing is built afterwards.
TEST_F(ResearchTest, ExplorationWidensTheRevealAtOnce) {
    game->colonizedPlanets.push_back(planet.get());
    build(10, SN::HOUSE);
    EXPECT_FALSE(slot(5).isVisibleByPlayer);
    game->AcquiredResearch(Research::EXPLORATION, 0);
    EXPECT_EQ(game->getNbslotReveal(), 5);
    for (int i = 5; i <= 15; ++i) EXPECT_TRUE(slot(i).isVisibleByPlayer) << i;
    EXPECT_FALSE(slot(4).isVisibleByPlayer);
    EXPECT_FALSE(slot(16).isVisibleByPlayer);
}

// Five rows share level 2 and four are taken per level, so one is left for a later level and must
// not get lost. The draw is random, so the test checks sets and sizes and not a fixed sequence.
TEST_F(ResearchTest, TheOrderDrawsFourPerLevelAndCarriesTheRestOver) {
    std::vector<ResearchSO::ResearchStruct> rows;
    for (Research r : {Research::CONSTRUCTION, Research::RECYCLING, Research::EVOLUTION, Research::RATIONING,
                       Research::EXPLORATION})
        rows.push_back({r, 2, 1.0f, SN::NONE});
    rows.push_back({Research::CULTURE, 12, 1.0f, SN::NONE});  // never offered
    setRows(rows);
    game->drawResearchOrder();
    ASSERT_EQ(game->researchLevelForThisGame.size(), 5u);
    std::set<int32_t> firstFour(game->researchLevelForThisGame.begin(), game->researchLevelForThisGame.begin() + 4);
    EXPECT_EQ(firstFour.size(), 4u);
    // CULTURE sits at index 5, so an index below 5 shows that it was not drawn.
    for (int32_t i : game->researchLevelForThisGame) EXPECT_LT(i, 5);
    EXPECT_EQ(std::set<int32_t>(game->researchLevelForThisGame.begin(), game->researchLevelForThisGame.end()).size(), 5u);
}

TEST_F(ResearchTest, TheScreenReadsTheRowsInThisGamesOrder) {
    // The list holds row indexes by position: position 0 leads to row 3, EXPLORATION. The 99 has
    // no row, as could happen when the table has changed since the draw.
    game->researchLevelForThisGame = {3, 0, 99};
    EXPECT_EQ(game->getResearchStructsByUnlockLevel(0).researchType, Research::EXPLORATION);
    EXPECT_EQ(game->getResearchStructsByUnlockLevel(1).researchType, Research::CONSTRUCTION);
    EXPECT_THROW(game->getResearchStructsByUnlockLevel(2), std::out_of_range);
    // Position 3 lies past the end of the order itself, while position 2 exists but names no row.
    // Both must throw; the full list below leaves the bad entry out instead and has two rows.
    EXPECT_THROW(game->getResearchStructsByUnlockLevel(3), std::out_of_range);
    const auto ordered = game->getListOfResearchStructOrderByUnlock();
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].researchType, Research::EXPLORATION);
    EXPECT_EQ(ordered[1].researchType, Research::CONSTRUCTION);
}

// Several rows with the same research are its levels, in table order. Each purchase takes the next
// row, so the parameter goes from 0.1 to 0.3 and does not add up to 0.4.
TEST_F(ResearchTest, AResearchOfSeveralLevelsIsOfferedInOrderAndBoughtLevelByLevel) {
    setRows({{Research::CONSTRUCTION, 2, 0.1f, SN::NONE},
             {Research::CONSTRUCTION, 2, 0.3f, SN::NONE},
             {Research::RATIONING, 2, 0.2f, SN::NONE}});
    game->drawResearchOrder();
    const auto& order = game->researchLevelForThisGame;
    ASSERT_EQ(order.size(), 3u);
    // The second level waits for a level after the first one.
    EXPECT_EQ(order.back(), 1);
    give(RT::SCIENCE_UNIT, 100000);
    // The price is asked anew for each purchase, since the one before has doubled it: 500 first,
    // then 1000.
    game->AcquiredResearch(Research::CONSTRUCTION, game->getPriceForNextResearch());
    EXPECT_EQ(game->getResearchLevel(Research::CONSTRUCTION), 1);
    EXPECT_FLOAT_EQ(game->getResearchParam(Research::CONSTRUCTION), 0.1f);
    game->AcquiredResearch(Research::CONSTRUCTION, game->getPriceForNextResearch());
    EXPECT_EQ(game->getResearchLevel(Research::CONSTRUCTION), 2);
    EXPECT_FLOAT_EQ(game->getResearchParam(Research::CONSTRUCTION), 0.3f);
    EXPECT_EQ(game->nbResearchByCycle.size(), 2u);
    // A free grant never takes a level back.
    game->AcquiredFreeResearch(Research::CONSTRUCTION);
    EXPECT_EQ(game->getResearchLevel(Research::CONSTRUCTION), 2);
    EXPECT_FLOAT_EQ(game->getResearchParam(Research::CONSTRUCTION), 0.3f);
}

// A structure needs its level to be within the ascension level and the research that names it to
// be acquired. HOUSE is named by no row, so only its level counts.
TEST_F(ResearchTest, AccessNeedsTheLevelTheResearchAndOnScreenAnAtmosphere) {
    setRows({{Research::SURVIVAL, 3, 1.0f, SN::LUNAR_HOUSE}, {Research::ECOLOGY, 2, 1.0f, SN::LUNAR_HOUSE}});
    game->ascensionLevel = 2;
    EXPECT_TRUE(game->CanHaveAccessToThisStructure(2, SN::HOUSE, false));
    EXPECT_FALSE(game->CanHaveAccessToThisStructure(3, SN::HOUSE, false));
    EXPECT_FALSE(game->CanHaveAccessToThisStructure(1, SN::LUNAR_HOUSE, false));
    // Two rows name it: the first one decides.
    grant(Research::ECOLOGY, 1.0f);
    EXPECT_FALSE(game->CanHaveAccessToThisStructure(1, SN::LUNAR_HOUSE, false));
    grant(Research::SURVIVAL, 1.0f);
    EXPECT_TRUE(game->CanHaveAccessToThisStructure(1, SN::LUNAR_HOUSE, false));
    showPlanet();
    planet->planetCycle = Constants::PLANET_CYCLE::NONE;
    // The last argument turns the atmosphere check on. The same request passes without it in the
    // next line, so the planet's state alone does not block the structure.
    EXPECT_FALSE(game->CanHaveAccessToThisStructure(1, SN::HOUSE, true));
    EXPECT_TRUE(game->CanHaveAccessToThisStructure(1, SN::HOUSE, false));
    // The switch lets even level 9 through at ascension level 2. It is global, so it is set back
    // below to keep it from unlocking structures in other tests.
    Constants::DEBUG_ALL_STRUCTURES_UNLOCK = true;
    EXPECT_TRUE(game->CanHaveAccessToThisStructure(9, SN::HOUSE, false));
    Constants::DEBUG_ALL_STRUCTURES_UNLOCK = false;
}

TEST_F(ResearchTest, RecyclingRefundsAShareOfThePriceAndHalfAFeaturesStore) {
    const ResourceList price = resources({{RT::WOOD, 3}, {RT::STONE, 10}});
    // Without RECYCLING there is no refund at all, neither for a price nor for a natural feature.
    EXPECT_TRUE(game->getPriceForDestructStructure(price).empty());
    NaturalStructure* forest = slot(0).addNaturalStructure(SN::NAT_FOREST, true);
    forest->listOfExternalResources = resources({{RT::WOOD, 7}});
    EXPECT_TRUE(game->getPriceForDestructStructure(forest).empty());
    grant(Research::RECYCLING, 0.25f);
    // A quarter of 3 wood is 0.75 and rounds down to 0, so wood is left out and not listed with a
    // zero. A quarter of 10 stone is 2.5 and gives 2.
    ResourceList refund = game->getPriceForDestructStructure(price);
    ASSERT_EQ(refund.size(), 1u);
    EXPECT_EQ(refund[0]->primaryType, RT::STONE);
    EXPECT_EQ(refund[0]->quantity, 2);
    // The 0.25 is not applied to a feature's store. The research only has to be held, and the
    // yield is half of 7 rounded down, 3.
    ResourceList yield = game->getPriceForDestructStructure(forest);
    ASSERT_EQ(yield.size(), 1u);
    EXPECT_EQ(yield[0]->quantity, 3);
}

// Shows the starting values the bonuses build on: 3 slots of reveal, an ascension cost of 100 per
// inhabitant and a diplomacy bonus of 0.
TEST_F(ResearchTest, BonusesAreNeutralUntilAcquired) {
    EXPECT_EQ(game->getTimeForConstructionWithBonus(10), 10);
    EXPECT_EQ(game->getNbslotReveal(), 3);
    EXPECT_EQ(game->getCivCostInAscention(), 100);
    EXPECT_FLOAT_EQ(game->getCriticalRessourceBonus(0.12f), 0.12f);
    EXPECT_EQ(game->getDiplomacyBonus(), 0);
    EXPECT_FLOAT_EQ(game->getWeaponRange(1.2f), 1.2f);
}

// The share is rounded down before it is added or taken off. For food, a quarter of 30 is 7.5, so
// 7 comes off and 23 remains; rounding the result instead would give 22. RESISTANCE adds its
// parameter as points, 90 + 3, not as a share.
TEST_F(ResearchTest, EachBonusAppliesItsParameter) {
    struct IntCase {
        Research type;
        float p;
        int32_t (GameInfo::*op)(int32_t) const;
        int32_t in, out;
    } ints[] = {
        {Research::CONSTRUCTION, 0.3f, &GameInfo::getTimeForConstructionWithBonus, 10, 7},
        {Research::EVOLUTION, 0.25f, &GameInfo::getAscentionWithResearch, 30, 37},
        {Research::RATIONING, 0.25f, &GameInfo::getFoodEatenWithResearch, 30, 23},
        {Research::POPULATION, 0.2f, &GameInfo::getNbWorkerWithResearchBonus, 12, 14},
        {Research::RESISTANCE, 3.9f, &GameInfo::getCivResistenceWithResearch, 90, 93},
        {Research::ENERGY, 0.2f, &GameInfo::getEnergieWithResearchBonus, 16, 19},
        {Research::WEAPON_DAMAGE, 0.3f, &GameInfo::getWeaponDamage, 10, 13},
        {Research::COMMERCE, 0.2f, &GameInfo::getTradeBonus, 26, 31},
        {Research::SHIELD_CHARGE, 2.0f, &GameInfo::getShieldChargeWithBonus, 5, 15},
    };
    for (const IntCase& c : ints) {
        grant(c.type, c.p);
        // The inner brackets are needed because a call binds tighter than the member pointer
        // operator. The grants pile up from case to case, which is harmless as each case has a
        // research of its own.
        EXPECT_EQ((game.get()->*c.op)(c.in), c.out) << Constants::getName(c.type);
    }
    grant(Research::EXPLORATION, 2.7f);
    EXPECT_EQ(game->getNbslotReveal(), 5);
    grant(Research::CULTURE, 0.3f);
    EXPECT_EQ(game->getCivCostInAscention(), 70);
    // With scaling on, the reduced cost of 70 is multiplied by the ascension level, 4, which makes
    // 280.
    game->scalingAscension = true;
    game->ascensionLevel = 4;
    EXPECT_EQ(game->getCivCostInAscention(), 280);
    grant(Research::DIPLOMACY, 3.0f);
    EXPECT_EQ(game->getDiplomacyBonus(), 3);
    grant(Research::ASTRONOMY, 1.0f);
    EXPECT_FLOAT_EQ(game->getPlanetRangeWithBonus(0.5f), 1.5f);
    grant(Research::TRANSANIMALII, 0.15f);
    EXPECT_FLOAT_EQ(game->getSpeedOnPrefGroundBonus(0.2f), 0.35f);
}

TEST_F(ResearchTest, CriticalChanceAndWeaponRangeKeepTheirFractionalBonus) {
    // A floor of 0.5 x 0.12 or of 0.5 x 1.2 would be 0: these researches would do nothing.
    grant(Research::TRANSANIMALI, 0.5f);
    // These two keep the fraction: 0.12 + 0.06 gives 0.18, and 1.2 + 0.6 gives 1.8.
    EXPECT_FLOAT_EQ(game->getCriticalRessourceBonus(0.12f), 0.18f);
    grant(Research::WEAPON_RANGE, 0.5f);
    EXPECT_FLOAT_EQ(game->getWeaponRange(1.2f), 1.8f);
}

TEST_F(ResearchTest, SpeciesStatisticsAreRecomputedOnlyWithAGameController) {
    game->colonizedPlanets.push_back(planet.get());
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    Civ* civ = worker(0);
    // Changed after the worker was created, so the worker still holds 0.2 and only a recomputation
    // can bring it to 0.5.
    speciesOf(Species::CHICKEN).prodTimeModifier = 0.5f;
    flow.gameManager = false;
    game->UpdateProdLevelForCiv();
    EXPECT_FLOAT_EQ(civ->ProdTimeModifier(), 0.2f);
    flow.gameManager = true;
    game->UpdateProdLevelForCiv();
    EXPECT_FLOAT_EQ(civ->ProdTimeModifier(), 0.5f);
    // The recomputation reaches the mine as well: its 30 ticks times 0.5 are 15.
    EXPECT_EQ(mine->getProductionTime(), 15u);
}

} // namespace
} // namespace surfacetest
