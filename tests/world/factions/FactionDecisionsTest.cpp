/*
 * Checks what a faction decides by itself: where it colonises, what it buys, how it reinforces
 * shields and when it sours on the player. A test builds factions and planets in `world`, calls a
 * decision method and then reads the faction's fields, the event log and what `flow` recorded.
 * Random choices are checked either by seeding the generator twice, once for the test's own draw
 * and once for the faction's, or by giving seedWhere a condition on the draws. The order and the
 * ranges of the draws are therefore part of what these tests fix, and an extra draw in a decision
 * can break them.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "tests/world/factions/FactionFixture.h"

using namespace factiontest;

namespace {

class FactionDecisionsTest : public FactionTest {
protected:
    // Replaces the whole victory scenario by a new one in which just the starting difficulty is
    // set.
    void setDifficulty(Constants::DIFFICULTY d) {
        auto scenario = std::make_shared<Scenario>();
        scenario->startingDifficulty = d;
        game().currentVictoryScenario = scenario;
    }
    // Enough colonised planets far away that the colonisation wish value falls to 2 or less, so the wish holds
    // whenever the difficulty is at least 1.
    void spreadThePlayer() {
        // These planets stand at 30 to 54, well away from the positions the decision tests give to
        // a faction's own planets.
        for (int i = 0; i < 25; ++i) world->addColonised(30.0f + static_cast<float>(i));
    }
    // Counts occurrences of the text, not log lines. Callers include the closing \r\n in the part
    // they look for, which ties a match to the end of an entry.
    int lines(const std::string& part) const {
        const std::string text = events();
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(FactionDecisionsTest, TheWishToColoniseDrawsAgainstAValueFromPlanetsTypeLevelAndThePlayer) {
    // `a` is the expected upper bound of the draw. The rows fit a base that loses one per
    // colonised planet and half the level, rounded down: one PIG planet gives 17, two colonised
    // planets and level 6 make it 17 - 2 - 3 = 12, and level 40 makes it 17 - 20 = -3. TECHNO adds
    // 3 and MERCHANT takes 3 off.
    struct Case {
        Civ_ species;
        Ai ai;
        int planets, colonised, level, a;
    } cases[] = {
        {Civ_::LION, Ai::NORMAL, 1, 0, 1, 5},     {Civ_::PIG, Ai::NORMAL, 1, 0, 1, 17},
        {Civ_::PIG, Ai::NORMAL, 2, 0, 1, 22},     {Civ_::PIG, Ai::TECHNO, 3, 0, 1, 25},
        {Civ_::PIG, Ai::MERCHANT, 3, 0, 1, 19},   {Civ_::LION, Ai::MERCHANT, 1, 0, 1, 2},
        {Civ_::PIG, Ai::NORMAL, 1, 2, 6, 12},     {Civ_::PIG, Ai::NORMAL, 0, 0, 1, 22},
        {Civ_::PIG, Ai::NORMAL, 1, 0, 40, -3},
    };
    setDifficulty(Constants::DIFFICULTY::MEDIUM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // A new world per case, so that planets added for earlier rows do not count in this one.
        world = std::make_unique<FactionWorld>();
        setDifficulty(Constants::DIFFICULTY::MEDIUM);
        Faction* f = world->addFaction(c.species, c.ai);
        f->level = c.level;
        for (int i = 0; i < c.planets; ++i) f->addAPlanet(world->addPlanet(1.0f));
        for (int i = 0; i < c.colonised; ++i) world->addColonised(5.0f);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::InitState(seed);
            // Range leaves out its upper bound. With a = 17 the draw is 0 to 16, and the wish
            // holds for 0 and 1. A bound of 2 or less is replaced by 2, which gives 0 or 1, so the
            // wish then holds on each draw; it also keeps a negative bound such as -3 away from
            // the generator.
            const int32_t b = c.a > 2 ? engine::Random::Range(0, c.a) : engine::Random::Range(0, 2);
            // Seeding again puts the generator back where it was before the test's own draw, so
            // the faction draws the same number.
            engine::Random::InitState(seed);
            EXPECT_EQ(f->shouldIColonize(), 1 >= b);
        }
    }
}

// Every planet here stands at 4.0, so distance cannot explain a missing one: `owned` is left out
// for its faction, `colonised` for the player and `targeted` for the ship on its way.
TEST_F(FactionDecisionsTest, CandidatesAreFreePlanetsInRangeThatNoShipOfThePlayerIsFlyingTo) {
    Faction* f = world->addFaction(Civ_::PIG);
    Faction* other = world->addFaction(Civ_::BEAR);
    Planet* home = world->addPlanet(4.0f);
    Planet* second = world->addPlanet(4.0f);
    f->addAPlanet(home);
    f->addAPlanet(second);
    Planet* free1 = world->addPlanet(4.0f);
    Planet* owned = world->addPlanet(4.0f);
    other->addAPlanet(owned);
    Planet* colonised = world->addColonised(4.0f);
    Planet* targeted = world->addPlanet(4.0f);
    // The ships' destinations reach the faction through the game flow, so no ship has to be built.
    flow.shipDestinations = {targeted};
    Planet* free2 = world->addPlanet(4.0f);
    (void)colonised;

    // Each free planet once, in the system's order, although both planets of the faction reach it.
    EXPECT_EQ(f->getPlanetInRange(), (std::vector<Planet*>{free1, free2}));
}

// Level 2 times range 0.75 reaches 1.5 to both sides of 4.0, that is from 2.5 to 5.5. Planets
// exactly on either edge count, while 5.6 is out. The edge values are exact in binary floating
// point, so the comparison needs no tolerance.
TEST_F(FactionDecisionsTest, APlanetBeyondTheRangeOfLevelTimesPlanetRangeIsNoCandidate) {
    Faction* f = world->addFaction(Civ_::PIG);
    f->level = 2;
    Planet* home = world->addPlanet(4.0f);
    home->range = 0.75f;  // reach 1.5
    f->addAPlanet(home);
    Planet* near = world->addPlanet(5.5f);
    world->addPlanet(5.6f);
    Planet* inside = world->addPlanet(2.5f);
    EXPECT_EQ(f->getPlanetInRange(), (std::vector<Planet*>{near, inside}));
}

// The frozen pair is passed in both orders: whichever comes first in the candidate list wins, not
// the one added to the world first.
TEST_F(FactionDecisionsTest, TheChoiceFollowsTheAiTypesBonusAndKeepsTheFirstOnATie) {
    Planet* temperate = world->addPlanet(1.0f, PlanetType::TEMPERATE);
    Planet* frozen = world->addPlanet(1.0f, PlanetType::FROZEN);
    Planet* volcanic = world->addPlanet(1.0f, PlanetType::VOLCANIC);
    Planet* tropical = world->addPlanet(1.0f, PlanetType::TROPICAL);
    Planet* frozen2 = world->addPlanet(1.0f, PlanetType::FROZEN);
    const std::vector<Planet*> all{temperate, frozen, volcanic, tropical};
    struct Case {
        Ai ai;
        std::vector<Planet*> candidates;
        Planet* expected;
    } cases[] = {
        {Ai::AGRESSIVE, all, volcanic},         {Ai::TECHNO, all, tropical},
        {Ai::MERCHANT, all, temperate},         {Ai::NORMAL, all, tropical},
        {Ai::ECOLO, all, tropical},             {Ai::AGRESSIVE, {frozen, frozen2}, frozen},
        {Ai::TECHNO, {frozen2, frozen}, frozen2},
    };
    for (const Case& c : cases) {
        Faction* f = world->addFaction(Civ_::PIG, c.ai);
        EXPECT_EQ(f->chooseAPlanetToColonize(c.candidates), c.expected) << Constants::getName(c.ai);
    }
    // Nothing worth anything to a merchant: a uniform draw.
    Faction* merchant = world->addFaction(Civ_::PIG, Ai::MERCHANT);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        // With no candidate worth more than another, the index comes from one draw over the list
        // size, here 0 for frozen and 1 for volcanic.
        const int32_t k = engine::Random::Range(0, 2);
        engine::Random::InitState(seed);
        EXPECT_EQ(merchant->chooseAPlanetToColonize({frozen, volcanic}), k == 0 ? frozen : volcanic);
    }
    // An empty list gives no planet, so a caller has to expect null.
    EXPECT_EQ(merchant->chooseAPlanetToColonize({}), nullptr);
}

// Two ways lead to a colony: paying the price, where 10 military goes down to 0, or being grown
// enough, where the rows ask for five levels per planet owned and nothing is paid.
TEST_F(FactionDecisionsTest, AFactionColonisesWhenItPaysOrWhenItIsGrownEnough) {
    struct Case {
        int32_t level, military;
        int planets;
        bool colonises;
        int32_t militaryAfter;
    } cases[] = {
        {1, 10, 1, true, 0},   // pays COLONIZE
        {5, 0, 1, true, 0},    // cannot pay, but level 5 with one planet
        {4, 0, 1, false, 0},   // cannot pay at level 4
        {9, 0, 2, false, 0},   // two planets need level 10
        {10, 0, 2, true, 0},   // and a second wish, which holds here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world = std::make_unique<FactionWorld>();
        setDifficulty(Constants::DIFFICULTY::HARD);
        // Makes the wish to colonise certain, so the rows differ only in price and growth and no
        // seed is needed.
        spreadThePlayer();
        Faction* f = world->addFaction(Civ_::PIG);
        f->level = c.level;
        f->military = c.military;
        for (int i = 0; i < c.planets; ++i) f->addAPlanet(world->addPlanet(1.0f, PlanetType::FROZEN));
        // The one free planet. Its type differs from the faction's frozen planets, so the logged
        // name shows that the target was taken.
        Planet* target = world->addPlanet(1.0f, PlanetType::TEMPERATE);
        f->TakeDecision();
        EXPECT_EQ(target->faction == f, c.colonises);
        EXPECT_EQ(f->listOfPlanets.size(), static_cast<std::size_t>(c.planets + (c.colonises ? 1 : 0)));
        EXPECT_EQ(f->military, c.militaryAfter);
        EXPECT_EQ(lines(";_COLONIZE_TEMPERATE\r\n"), c.colonises ? 1 : 0);
        // Without the SPY research nothing is posted.
        EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_FACTION_ACTION_COLONIZE), 0);
        // Asked for a second time through the mapping from action to event, so that neither way of
        // naming the event finds one.
        EXPECT_EQ(flow.count(EventFeed::FactionActionEvent(Action::COLONIZE)), 0);
    }
}

// One souring takes 2 points and stops at -50: -48 ends on the limit, and -50 stays there but is
// still logged.
TEST_F(FactionDecisionsTest, AnAggressiveFactionWithNowhereToGoSoursOnThePlayerOneStepAtATime) {
    struct Case {
        int32_t before, after;
    } cases[] = {{-47, -49}, {-48, -50}, {-50, -50}, {0, -2}, {12, 10}};
    setDifficulty(Constants::DIFFICULTY::HARD);
    spreadThePlayer();
    for (const Case& c : cases) {
        // The log outlasts the faction of one row, so it is emptied to make the count of one
        // belong to this row.
        SaveServices::Get().GameEventsLog().clear();
        Faction* f = world->addFaction(Civ_::PIG, Ai::AGRESSIVE);
        f->military = 120;
        // Written straight to the field, because setSatisfaction would already take a decision
        // before the one being tested.
        f->satisfaction = c.before;
        // Every decision of this faction wants to sour; a change made by a decision takes no new one.
        f->TakeDecision();
        EXPECT_EQ(f->satisfaction, c.after) << c.before;
        EXPECT_EQ(lines(";_UNFRIEND_\r\n"), 1);
    }
    // A change from outside takes one decision, which sours once.
    SaveServices::Get().GameEventsLog().clear();
    Faction* f = world->addFaction(Civ_::PIG, Ai::AGRESSIVE);
    f->military = 120;
    // The setter stores 20 and the decision it starts takes 2 off, leaving 18. If the souring
    // started another decision in turn, the value would go on falling.
    f->setSatisfaction(20);
    EXPECT_EQ(f->satisfaction, 18);
    EXPECT_EQ(lines(";_UNFRIEND_\r\n"), 1);
    EXPECT_EQ(events(), "0;FACTION_5_AGRESSIVE;_UNFRIEND_\r\n");
}

// Despite its name, canBoughtAction carries out the purchase: a true result has already taken the
// cost and recorded the action. A refusal leaves pools and list alone.
TEST_F(FactionDecisionsTest, BuyingPaysFromThePoolOfTheActionAndOnceOnlyActionsStayBought) {
    Faction* f = world->addFaction(Civ_::PIG);
    f->military = 25;
    f->techno = 5;
    EXPECT_TRUE(f->canBoughtAction(Action::MISSILE));
    EXPECT_EQ(f->military, 15);
    // 15 military would still cover the cost of 10, so this refusal comes from the action being
    // owned already.
    EXPECT_FALSE(f->canBoughtAction(Action::MISSILE)) << "bought once only";
    EXPECT_EQ(f->military, 15);
    EXPECT_TRUE(f->canBoughtAction(Action::ADD_MILITARY_GAP));
    EXPECT_FALSE(f->canBoughtAction(Action::ADD_MILITARY_GAP)) << "5 left, below the cost";
    EXPECT_FALSE(f->canBoughtAction(Action::SHIELD)) << "technologic: 5 techno";
    f->military = 30;
    // Unlike MISSILE, the gap may be bought again and again: 30 pays for two more and leaves 10.
    EXPECT_TRUE(f->canBoughtAction(Action::ADD_MILITARY_GAP));
    EXPECT_TRUE(f->canBoughtAction(Action::ADD_MILITARY_GAP));
    EXPECT_EQ(f->listOfActionAcquiered,
              (std::vector<Action>{Action::MISSILE, Action::ADD_MILITARY_GAP, Action::ADD_MILITARY_GAP,
                                   Action::ADD_MILITARY_GAP}));
    EXPECT_EQ(f->military, 10);
    EXPECT_EQ(lines(";_ACTIONLEARNED_ADD_MILITARY_GAP\r\n"), 3);
    EXPECT_EQ(lines("0;FACTION_5_NORMAL;_ACTIONLEARNED_MISSILE\r\n"), 1);
    EXPECT_NE(f->log.find("(0) Action achetée : MISSILE\n"), std::string::npos);
    EXPECT_TRUE(flow.events.empty()) << "without the SPY research nothing is posted";
}

TEST_F(FactionDecisionsTest, AnActionWithoutARowCannotBeBought) {
    // Cuts the table short so that COLONIZE has no row, as with incomplete data.
    world->tables.holder.factionActionSo->listOfFactionAction.resize(3);
    Faction* f = world->addFaction(Civ_::PIG);
    // Both pools are full, so a lack of means cannot be the reason for the refusal.
    f->techno = f->military = 100;
    // Has to exist before the purchase is tried, or the message would not be caught.
    engine::LogCapture capture;
    EXPECT_FALSE(f->canBoughtAction(Action::COLONIZE));
    EXPECT_EQ(f->military, 100);
    EXPECT_TRUE(f->listOfActionAcquiered.empty());
    EXPECT_TRUE(capture.contains("Faction: no faction-action row for COLONIZE"));
}

TEST_F(FactionDecisionsTest, TheLevelAndTenDayStepsBuyInTheirPriorityOrder) {
    // One pool is empty in each row, which leaves the purchases to the other. The level step and
    // the ten-day step have to follow the same order.
    struct Case {
        bool minor;
        int32_t techno, military;
        std::vector<Action> bought;
    } cases[] = {
        {false, 0, 1000,
         {Action::AGGRESSIVITY, Action::MISSILE, Action::LASER, Action::NEVER_GIVE_UP, Action::ADD_MILITARY_GAP}},
        {false, 1000, 0,
         {Action::SHIELD, Action::RESISTENCE, Action::ADD_POPULATION_PER_CYCLE, Action::REDUCE_FOOD,
          Action::ADD_TECHNO_GAP}},
        {true, 1000, 0,
         {Action::SHIELD, Action::RESISTENCE, Action::ADD_POPULATION_PER_CYCLE, Action::REDUCE_FOOD,
          Action::ADD_TECHNO_GAP}},
        {true, 0, 1000,
         {Action::AGGRESSIVITY, Action::MISSILE, Action::LASER, Action::NEVER_GIVE_UP, Action::ADD_MILITARY_GAP}},
    };
    for (const Case& c : cases) {
        // A new faction per row, since actions that can be bought once would otherwise be missing
        // from the next list.
        Faction* f = world->addFaction(Civ_::PIG);
        f->techno = c.techno;
        f->military = c.military;
        f->maxPopBasis = 1000;
        // A step buys one action, so as many steps are run as the list has entries.
        for (std::size_t i = 0; i < c.bought.size(); ++i) {
            if (c.minor)
                f->minorUpdate();
            else
                f->updateLevel();
        }
        EXPECT_EQ(f->listOfActionAcquiered, c.bought) << (c.minor ? "ten-day step" : "level step");
    }
}

TEST_F(FactionDecisionsTest, AGapPurchaseAddsFiftyAndTheLastResortRestocksAnAggressiveFaction) {
    Faction* f = world->addFaction(Civ_::PIG);
    // With the four earlier military actions already owned, the gap is next in the order.
    f->listOfActionAcquiered = {Action::AGGRESSIVITY, Action::MISSILE, Action::LASER, Action::NEVER_GIVE_UP};
    f->military = 20;
    f->level = 1;
    f->maxPopBasis = 10;
    // Without income from the species, the military total changes through the purchase alone.
    world->tables.species(Civ_::PIG).military = 0;
    world->tables.species(Civ_::PIG).techno = 0;
    f->updateLevel();  // military 20 + 0 gain > techno 0: the gap, 20 - 10 + 50
    EXPECT_EQ(f->military, 60);

    // Puts both repeatable military actions far above the 60 in stock, so the step has to fall
    // back to the restock, which costs nothing.
    world->tables.action(Action::ADD_MILITARY_GAP).cost = 1000;
    world->tables.action(Action::ADD_MILITARY_PER_CYCLE).cost = 1000;
    f->laserPower = 0;
    f->updateLevel();  // nothing affordable: a laser restock
    EXPECT_EQ(f->laserPower, 1);
    EXPECT_EQ(f->military, 60);
}

// Both planets were attacked, but `a` already has a shield of 10. The bare planet `b` is chosen
// and gets 50 as its maximum and as its current value.
TEST_F(FactionDecisionsTest, ShieldReinforcementTargetsAnAttackedBarePlanetAndIsPaidFor) {
    Faction* f = world->addFaction(Civ_::PIG);
    Planet* a = world->addPlanet(1.0f);
    Planet* b = world->addPlanet(1.0f);
    a->maxShieldValue = 10;
    a->shieldValue = 10;
    a->wasAttackedByPlayer = true;
    b->wasAttackedByPlayer = true;
    f->addAPlanet(a);
    f->addAPlanet(b);
    f->renforceshield();
    EXPECT_EQ(b->MaxShieldValue(), 50);
    EXPECT_EQ(b->ShieldValue(), 50);
    EXPECT_EQ(a->MaxShieldValue(), 10);
    EXPECT_NE(f->log.find("Renforce shield : 50\n"), std::string::npos);

    // The decision: no wish to colonise (easy, b above 0), SHIELD held and INCREASE_SHIELD_MAX paid.
    f->listOfActionAcquiered = {Action::SHIELD};
    f->techno = 10;
    // The first draw must miss the wish, whose bound is 22 for a PIG faction with two planets, and
    // the second must be 0 to lead on to the shield.
    seedWhere([] { return engine::Random::Range(0, 22) != 0 && engine::Random::Range(0, 2) == 0; });
    f->TakeDecision();
    EXPECT_EQ(f->techno, 0);
    // Checked as a sum because both planets now have a shield and either may receive the further
    // 50.
    EXPECT_EQ(a->MaxShieldValue() + b->MaxShieldValue(), 10 + 50 + 50);
    EXPECT_NE(events().find("0;FACTION_5_NORMAL;_SHIELD_\r\n"), std::string::npos);
}

// Covers the direct call and the decision. With no planet to strengthen, the 10 techno must stay
// unspent even though SHIELD is owned and the price could be paid.
TEST_F(FactionDecisionsTest, AFactionWithoutPlanetsNeitherPaysForAShieldNorFails) {
    Faction* f = world->addFaction(Civ_::PIG);
    f->listOfActionAcquiered = {Action::SHIELD};
    f->techno = 10;
    f->renforceshield();
    // The bound is 22 here too, the value for a PIG faction without planets.
    seedWhere([] { return engine::Random::Range(0, 22) != 0; });
    f->TakeDecision();
    EXPECT_EQ(f->techno, 10);
    EXPECT_EQ(events().find("_SHIELD_"), std::string::npos);
}

TEST_F(FactionDecisionsTest, TheWantedResourceIsDrawnThreeTimesInFour) {
    Faction* f = world->addFaction(Civ_::PIG);
    flow.randomResource = Res::COPPER;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Only a draw of 0 out of 0 to 3 means no wish. Which resource is wanted comes from
        // `flow`, so it is fixed to copper here.
        const bool wants = engine::Random::Range(0, 4) != 0;
        engine::Random::InitState(seed);
        f->GenerateRandomWantedResource();
        EXPECT_EQ(f->getWantedResourceType(), wants ? Res::COPPER : Res::NONE);
    }
}

} // namespace
