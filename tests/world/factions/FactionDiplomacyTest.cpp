/*
 * Checks how a faction and the player deal with each other: attacks, hits taken, surrender, gifts,
 * tasks and lost planets. Each test starts with one PIG faction on a planet at 2 and a colonised
 * planet of the player at 1. The faction reaches the map, its panel, the dialogs and the current
 * screen through static pointers, which a test aims at recording doubles. An attack ends as shots
 * in MapView, as a warning in Dialog, or as nothing, depending on which screen is up. Many
 * expected values rest on the exact order of random draws.
 */
#include <gtest/gtest.h>

#include "tests/world/factions/FactionFixture.h"
#include "world/MenuServices.h"
#include "world/ScreenServices.h"
#include "world/ViewServices.h"

using namespace factiontest;

namespace {

using Projectile = Constants::PROJECTILE_TYPES;

// Stands for the star map and by default reports the state in which a faction may fire.
struct MapView : SolarSystemViewService {
    bool active = true;
    STATE mapState = STATE::FREE;
    std::vector<Projectile> shots;
    // Filled together with `shots`, so the same index in all three describes one shot. A test that
    // clears just `shots` must not compare the other two afterwards.
    std::vector<Planet*> shooters, targets;
    int cameraMoves = 0;
    bool isActive() const override { return active; }
    STATE state() const override { return mapState; }
    void FactionAttack(Planet* a, Planet* t, Projectile p, int32_t) override {
        shots.push_back(p);
        shooters.push_back(a);
        targets.push_back(t);
    }
    void MoveCameraTo(MiniPlanetService*, float, float) override { ++cameraMoves; }
};

// Keeps the last planet and mode it was given, which shows whether the panel followed an attack.
struct MapPanel : SolarSystemUIService {
    Planet* current = nullptr;
    bool attackMode = false;
    void setCurrentPlanet(Planet* p) override { current = p; }
    void displayAttackMode(bool fromPlayer) override { attackMode = fromPlayer; }
};

// Keeps the finished text, so the tests also cover how the species name is put into the message.
// The flag beside an abandon text is true when one planet is given up and false when the whole
// faction surrenders.
struct Dialog : PopupMessageService {
    std::vector<std::string> attacks;
    std::vector<std::pair<std::string, bool>> abandons;
    void displayFactionAttack(const std::string& m, Faction*) override { attacks.push_back(m); }
    void displayFactionAbandon(const std::string& m, Faction*, bool partial) override { abandons.push_back({m, partial}); }
};

// Reports the planet screen unless told otherwise, the place where an attack is announced rather
// than shown.
struct Screens : ScreenManagerService {
    Constants::SCREEN_TYPES screen = Constants::SCREEN_TYPES::PLANET_SCREEN;
    Constants::SCREEN_TYPES currentScreen() const override { return screen; }
};

// Two keys give patterns with {0}, which the faction fills with its name: "{0} attacks!" becomes
// "FACTION_5 attacks!". Other keys come back unchanged.
std::string texts(std::string_view key) {
    if (key == "faction_attack") return "{0} attacks!";
    if (key == "faction_abandon") return "{0} gives up.";
    return std::string(key);
}

// The doubles are members, so they live exactly as long as one test.
class FactionDiplomacyTest : public FactionTest {
protected:
    MapView map;
    MapPanel panel;
    Dialog dialog;
    Screens screens;
    Faction* f = nullptr;
    Planet* home = nullptr;
    Planet* player = nullptr;

    void SetUp() override {
        // The base set-up has to run first, because the lines below already add to `world`.
        FactionTest::SetUp();
        f = world->addFaction(Civ_::PIG);
        home = world->addPlanet(2.0f, PlanetType::FROZEN);
        f->addAPlanet(home);
        player = world->addColonised(1.0f);
        ContentLinks::localise = &texts;
    }
    // Clears the static pointers while the doubles still exist; left in place, they would point
    // into a destroyed fixture during the next test.
    void TearDown() override {
        ContentLinks::localise = nullptr;
        SolarSystemViewService::Instance = nullptr;
        SolarSystemUIService::Instance = nullptr;
        PopupMessageService::instance = nullptr;
        ScreenManagerService::Instance = nullptr;
        FactionTest::TearDown();
    }
    // Called by the tests that need a map; the dialog and the screen are connected separately
    // where they matter.
    void showMap() {
        SolarSystemViewService::Instance = &map;
        SolarSystemUIService::Instance = &panel;
    }
};

// Three shots are due. Two lasers use up that stock, missiles are owned as an action but none are
// in stock, and the third shot falls to a cannon ball, which needs no action.
TEST_F(FactionDiplomacyTest, AVolleyFiresLasersThenMissilesThenCannonBallsAndPaysForEach) {
    showMap();
    f->listOfActionAcquiered = {Action::LASER, Action::MISSILE};
    f->laserPower = 2;
    f->missilePower = 0;
    f->canonPower = 5;
    f->military = 120;
    f->level = 3;
    home->wasAttackedByPlayer = true;  // k in 1..3
    // Picks a seed whose draw is the highest possible, so the volley has its full three shots.
    seedWhere([] { return engine::Random::Range(1, 4) == 3; });
    f->Attack(home);

    EXPECT_EQ(map.shots, (std::vector<Projectile>{Projectile::LASER, Projectile::LASER, Projectile::CANONBALL}));
    EXPECT_EQ(map.targets, (std::vector<Planet*>{player, player, player}));
    EXPECT_EQ(map.shooters, (std::vector<Planet*>{home, home, home}));
    EXPECT_EQ(f->laserPower, 0);
    EXPECT_EQ(f->missilePower, 0);
    EXPECT_EQ(f->canonPower, 4);
    // A laser costs 50 military and a cannon ball 1, so 120 goes down to 19.
    EXPECT_EQ(f->military, 120 - 50 - 50 - 1);
    EXPECT_EQ(f->satisfaction, Faction::SATISFACTION_MIN);
    // The event log gets one entry for the volley, while the faction's own log has a line per
    // shot.
    EXPECT_EQ(events(), "0;FACTION_5_NORMAL;_ATTACK_\r\n");
    EXPECT_EQ(f->log, "(0) Attack Laser\n(0) Attack Laser\n(0) Attack Canon\n");
}

// The shots are the draw k scaled by life out of 240, rounded down but at least 1: k = 3 at life
// 120 gives 1.5 and fires 1, k = 4 gives 2. An attacker at life 0 still fires once.
TEST_F(FactionDiplomacyTest, TheNumberOfShotsComesFromTheLevelTheAttackerLifeAndAnAttackByThePlayer) {
    struct Case {
        int32_t level;
        bool attacked;
        int32_t life;
        int32_t k;  // the draw k that is forced, 0 when only one value is possible
        std::size_t shots;
    } cases[] = {
        {3, false, 240, 0, 1},   // k in [1, 2): 1
        {3, true, 240, 3, 3},    // k in 1..3
        {3, true, 240, 1, 1},
        {5, true, 120, 3, 1},    // half life: 1.5 shots
        {5, true, 120, 4, 2},
        {5, false, 240, 2, 2},   // k in [1, 3)
        {1, false, 0, 0, 1},     // at least one shot
    };
    showMap();
    for (const Case& c : cases) {
        map.shots.clear();
        // Refilled for each row, so the stock does not limit the number of shots.
        f->canonPower = 100;
        f->level = c.level;
        home->wasAttackedByPlayer = c.attacked;
        home->life = c.life;
        // The bound itself is left out of the draw. At level 3 an attacked planet draws from 1 to
        // 3, while otherwise (3 + 1) / 2 = 2 leaves just 1.
        const int32_t top = c.attacked ? c.level + 1 : (c.level + 1) / 2;
        if (c.k) seedWhere([&] { return engine::Random::Range(1, top) == c.k; });
        f->Attack(home);
        EXPECT_EQ(map.shots.size(), c.shots) << c.level << " " << c.attacked << " " << c.life;
    }
}

// The entry in the log and the fall from 30 to -50 belong to the attack itself, not to a shot that
// leaves the planet.
TEST_F(FactionDiplomacyTest, AFactionWithoutStockStillLogsItsAttackAndFallsToTheMinimum) {
    showMap();
    f->canonPower = 0;
    f->satisfaction = 30;
    f->Attack(home);
    EXPECT_TRUE(map.shots.empty());
    EXPECT_EQ(f->satisfaction, -50);
    EXPECT_EQ(events(), "0;FACTION_5_NORMAL;_ATTACK_\r\n");
}

TEST_F(FactionDiplomacyTest, AnAttackFiresOnTheMapWarnsOnThePlanetScreenAndIsDroppedElsewhere) {
    PopupMessageService::instance = &dialog;
    ScreenManagerService::Instance = &screens;
    f->canonPower = 3;

    // The map on screen: an attacker is drawn, fires, and the map shows it.
    showMap();
    // Without an argument the faction picks the attacking planet itself; `home` is its only one,
    // so the panel's planet is certain.
    f->Attack();
    EXPECT_EQ(map.shots.size(), 1u);
    EXPECT_EQ(map.cameraMoves, 1);
    EXPECT_EQ(panel.current, home);
    EXPECT_TRUE(panel.attackMode);
    EXPECT_TRUE(dialog.attacks.empty());

    // The map in its starship state counts as not shown: the planet screen warns instead.
    map.shots.clear();
    // The map stays active, so its state alone turns the attack into a warning.
    map.mapState = SolarSystemViewService::STATE::STARSHIP;
    f->Attack();
    EXPECT_TRUE(map.shots.empty());
    EXPECT_EQ(dialog.attacks, std::vector<std::string>{"FACTION_5 attacks!"});

    // Neither the map nor the planet screen in its normal state: nothing.
    flow.state = ControlStates::CONTROL_STATE::DURING_POPUP;
    f->log.clear();
    f->Attack();
    // The one warning is the one from the step before; none was added.
    EXPECT_EQ(dialog.attacks.size(), 1u);
    EXPECT_EQ(f->log, "(0) Ah non la phase n'est pas compatible\n");
}

TEST_F(FactionDiplomacyTest, AFactionWithoutPlanetsNeitherFiresNorWarns) {
    showMap();
    PopupMessageService::instance = &dialog;
    ScreenManagerService::Instance = &screens;
    // Emptied directly, which leaves the faction in the world but with nothing to fire from.
    f->listOfPlanets.clear();
    f->canonPower = 10;
    f->Attack();
    // The first call went through the map; with the map inactive, the second takes the way to the
    // planet screen. Both must cope with an empty planet list and spend no stock.
    map.active = false;
    f->Attack();
    EXPECT_TRUE(map.shots.empty());
    EXPECT_TRUE(dialog.attacks.empty());
    EXPECT_EQ(f->canonPower, 10);
}

TEST_F(FactionDiplomacyTest, WithoutAColonisedPlanetThereIsNothingToAimAt) {
    showMap();
    // The nearest-planet search then returns null, and the volley must stop before it pays for a
    // shot.
    game().colonizedPlanets.clear();
    f->canonPower = 5;
    f->Attack(home);
    EXPECT_TRUE(map.shots.empty());
    EXPECT_EQ(f->canonPower, 5);
    EXPECT_EQ(f->getClosedPlayerPlanet(home), nullptr);
}

// From `home` at 2, the player's first planet at 1 is 1 away, while 2.5 and 1.5 are both 0.5 away.
// Of these two the earlier in the list is taken.
TEST_F(FactionDiplomacyTest, TheTargetIsThePlayersNearestPlanetAndTheFirstOnATie) {
    Planet* nearer = world->addColonised(2.5f);
    Planet* twin = world->addColonised(1.5f);  // as near as `nearer`, later in the list
    EXPECT_EQ(f->getClosedPlayerPlanet(home), nearer);
    (void)twin;
}

// A hostility of 101 lets each roll from 1 to 100 pass and a hostility of 1 lets none pass, so the
// rows need no seed. The first row fails for lack of weapons, the second because -30 is not
// hostile enough, while -45 is.
TEST_F(FactionDiplomacyTest, OnlyAnArmedWorstEnemyMayAttackAndThenOnItsHostilityRoll) {
    struct Case {
        int32_t lasers, missiles, canon, satisfaction, hostility;
        bool possible;
    } cases[] = {
        {0, 0, 0, -50, 101, false}, {0, 0, 1, -30, 101, false}, {0, 0, 1, -50, 101, true},
        {1, 0, 0, -45, 101, true},  {0, 2, 0, -50, 101, true},  {0, 0, 5, -50, 1, false},
    };
    for (const Case& c : cases) {
        f->laserPower = c.lasers;
        f->missilePower = c.missiles;
        f->canonPower = c.canon;
        f->satisfaction = c.satisfaction;
        world->tables.species(Civ_::PIG).hostility = c.hostility;
        EXPECT_EQ(f->canAttackPLayer(), c.possible) << c.satisfaction << " " << c.hostility;
    }
    world->tables.species(Civ_::PIG).hostility = 40;
    f->satisfaction = -50;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // The roll must be below the hostility, so 40 lets 1 to 39 pass.
        const bool roll = engine::Random::Range(1, 101) < 40;
        engine::Random::InitState(seed);
        EXPECT_EQ(f->canAttackPLayer(), roll);
    }
}

TEST_F(FactionDiplomacyTest, APlayersHitCostsPopulationByItsDamage) {
    // The loss is partly drawn, so a row gives its bounds. A damage of -4 costs population like a
    // small hit and does not add any.
    struct Case {
        int32_t damage, population, minLoss, maxLoss;
    } cases[] = {
        {3, 20, 1, 1}, {-4, 20, 1, 1}, {12, 20, 1, 4}, {12, 15, 0, 2}, {3, 10, 0, 1}, {40, 40, 1, 10},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::InitState(seed);
            f->population = c.population;
            // Half of level 1 rounds down to 0, so the remaining population stays above it. A
            // surrender would set the population to 0 and spoil the measured loss.
            f->level = 1;
            f->addAPlanet(world->addPlanet(3.0f));  // never down to a single planet
            f->isAttackByPlayer(c.damage, home);
            const int32_t loss = c.population - f->population;
            EXPECT_GE(loss, c.minLoss) << c.damage << " " << c.population;
            EXPECT_LE(loss, c.maxLoss) << c.damage << " " << c.population;
        }
    }
    EXPECT_EQ(f->satisfaction, Faction::SATISFACTION_MIN);
}

// A faction holds out while its population is above half its level: about 19 against 2 stays, at
// most 2 against 3 gives up, and 0 against 0 gives up too, since equal is not enough.
TEST_F(FactionDiplomacyTest, AFactionBeatenDownSurrendersAndEveryHitWithdrawsItsTasks) {
    PopupMessageService::instance = &dialog;
    struct Case {
        int32_t population, level, planets;
        std::vector<Action> actions;
        bool surrenders;
    } cases[] = {
        {20, 4, 2, {}, false},  // 19 or so against 4 / 2
        {2, 6, 2, {}, true},    // 3 is not below 2
        {3, 6, 1, {}, true},
        {0, 1, 2, {}, true},
    };
    for (const Case& c : cases) {
        dialog.abandons.clear();
        // The flow and the dialog are shared by all rows, so their records are emptied before each
        // hit.
        flow.surrendered.clear();
        flow.tasksRemoved.clear();
        Faction* g = world->addFaction(Civ_::BEAR);
        Planet* hit = world->addPlanet(2.0f);
        g->addAPlanet(hit);
        // Starts at 1 because the planet that is hit already counts as the first.
        for (int i = 1; i < c.planets; ++i) g->addAPlanet(world->addPlanet(3.0f));
        g->population = c.population;
        g->level = c.level;
        g->isAttackByPlayer(3, hit);
        if (c.surrenders) {
            EXPECT_EQ(g->population, 0);
            // Fatal on purpose, since the next line reads the first entry.
            ASSERT_EQ(dialog.abandons.size(), 1u);
            EXPECT_EQ(dialog.abandons[0], (std::pair<std::string, bool>{"FACTION_2 gives up.", false}));
            EXPECT_EQ(flow.surrendered, std::vector<Civ_>{Civ_::BEAR});
        } else {
            EXPECT_TRUE(flow.surrendered.empty());
        }
        // The tasks are withdrawn once per hit, whether the faction surrenders or not.
        EXPECT_EQ(flow.tasksRemoved, std::vector<Faction*>{g});
    }
    EXPECT_NE(events().find("0;FACTION_2_NORMAL;_ATTACKED_\r\n"), std::string::npos);
}

TEST_F(FactionDiplomacyTest, AFactionWithEnoughPlanetsMayAbandonTheOneHit) {
    PopupMessageService::instance = &dialog;
    f->population = 10;
    f->level = 4;
    Planet* other = world->addPlanet(3.0f);
    f->addAPlanet(other);
    home->life = 40;
    // The hit first sets the minimum satisfaction, whose decision draws its wish (a = 22 - 1 - 2) and, without
    // it, maybe a new wanted resource; then damage 3 costs 1 on a one-in-three draw, and with no NEVER_GIVE_UP
    // the abandonment draw must be at most a = 2.
    const auto draws = [] {
        // Follows the faction's draws one for one. The && matters: the second draw happens only
        // when the first shows no wish, and the third only when the second is 0. Drawing more or
        // fewer here would shift the numbers that follow.
        if (engine::Random::Range(0, 19) != 0 && engine::Random::Range(0, 14) == 0) engine::Random::Range(0, 4);
        engine::Random::Range(0, 3);
        // A draw from 0 to 99 that must be 0, 1 or 2, so without a chosen seed the planet would
        // rarely be given up.
        return engine::Random::Range(0, 100) <= 2;
    };
    seedWhere(draws);
    f->isAttackByPlayer(3, home);
    EXPECT_EQ(flow.abandoned, (std::vector<std::pair<Faction*, Planet*>>{{f, home}}));
    EXPECT_EQ(dialog.abandons, (std::vector<std::pair<std::string, bool>>{{"FACTION_5 gives up.", true}}));

    // Above half life the planet is kept.
    flow.abandoned.clear();
    // With 40 the planet could be given up; at 51 the same hit must leave it with the faction.
    home->life = 51;
    f->population = 10;
    seedWhere(draws);
    f->isAttackByPlayer(3, home);
    EXPECT_TRUE(flow.abandoned.empty());
}

TEST_F(FactionDiplomacyTest, GiftsChangeTheFactionByResourceType) {
    // `q` is the amount inside the resource and `n` the second argument of tradeEffect. In these
    // rows weapons follow q (50 uranium gives 10 missiles, 7 missiles give 7), while xp, military
    // and techno follow n (6 gives 600 or 60 xp, 6 military or 3 techno, and 7 books also give 3).
    struct Case {
        Res type;
        int32_t q, n;
        int32_t xp, military, techno, lasers, missiles, canon, population, maxPopBasis;
    } cases[] = {
        {Res::STONE, 10, 6, 600, 0, 0, 0, 0, 0, 0, 0},      {Res::DIAMOND, 50, 6, 600, 0, 0, 10, 0, 0, 0, 0},
        {Res::IRON, 10, 6, 0, 6, 0, 0, 0, 0, 0, 0},         {Res::NETHERIUM, 10, 6, 0, 6, 0, 0, 0, 0, 0, 0},
        {Res::RARE_GAS, 50, 6, 0, 0, 0, 0, 0, 10, 0, 0},    {Res::WATER, 50, 6, 0, 0, 0, 0, 0, 0, 0, 0},
        {Res::COAL, 10, 6, 60, 0, 0, 0, 0, 0, 0, 0},        {Res::GLASS, 10, 6, 600, 0, 0, 0, 0, 0, 0, 0},
        {Res::CLAY, 10, 20, 0, 0, 0, 0, 0, 0, 0, 0},        {Res::URANIUM, 50, 6, 0, 0, 0, 0, 10, 0, 0, 0},
        {Res::MISSILE, 7, 6, 0, 0, 0, 0, 7, 0, 0, 0},       {Res::PROB, 3, 6, 0, 0, 0, 3, 0, 0, 0, 0},
        {Res::EXPLOSIVE, 9, 6, 0, 0, 0, 0, 0, 9, 0, 0},     {Res::COMPUTER, 40, 6, 0, 0, 3, 2, 0, 0, 0, 0},
        {Res::TECH, 40, 6, 0, 0, 3, 0, 2, 0, 0, 0},         {Res::BOOK, 10, 7, 0, 0, 3, 0, 0, 0, 0, 0},
        {Res::WOOD, 10, 50, 0, 0, 0, 0, 0, 0, 0, 0},        {Res::SCIENCE_UNIT, 10, 50, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Constants::getName(c.type));
        // A new faction for each gift, so the gains do not add up across rows.
        Faction* g = world->addFaction(Civ_::PIG);
        // Set to zero so that the column shows the gain alone.
        g->canonPower = 0;
        Resource gift(c.type, c.q);
        g->tradeEffect(&gift, c.n);
        EXPECT_EQ(g->xp, c.xp);
        EXPECT_EQ(g->military, c.military);
        EXPECT_EQ(g->techno, c.techno);
        EXPECT_EQ(g->laserPower, c.lasers);
        EXPECT_EQ(g->missilePower, c.missiles);
        EXPECT_EQ(g->canonPower, c.canon);
        // The faction starts with a population of 2 and the column holds what the gift adds.
        EXPECT_EQ(g->population, 2 + c.population);
        EXPECT_EQ(g->maxPopBasis, c.maxPopBasis);
    }
    EXPECT_NE(events().find("0;FACTION_5_NORMAL;_TRADE_DIAMOND50\r\n"), std::string::npos);
}

TEST_F(FactionDiplomacyTest, LargeGiftsPassTheirDrawsForPopulationShieldsAndRoom) {
    Planet* dead = world->addPlanet(3.0f, PlanetType::FROZEN);
    // The tag is set by hand because the coal gift looks for a planet marked exactly this way.
    dead->planetTag = Constants::PLANET_TAGS::DEAD;
    f->addAPlanet(dead);
    home->wasAttackedByPlayer = true;

    Resource water(Res::WATER, 10);
    // A gift this large takes effect only if its draw is high enough, so the seed is chosen to
    // pass; the population then goes from 2 to 5.
    seedWhere([] { return engine::Random::Range(0, 30) >= 11; });
    f->tradeEffect(&water, 30);
    EXPECT_EQ(f->population, 5);

    Resource netherium(Res::NETHERIUM, 10);
    seedWhere([] { return engine::Random::Range(0, 40) >= 29; });
    // The gift goes into the shield of the attacked planet instead of the military, which stays at
    // 0.
    f->tradeEffect(&netherium, 40);
    EXPECT_EQ(home->MaxShieldValue(), 50) << "the attacked planet without shield is reinforced";
    EXPECT_EQ(f->military, 0);

    Resource coal(Res::COAL, 10);
    seedWhere([] { return engine::Random::Range(0, 40) >= 29; });
    f->tradeEffect(&coal, 40);
    EXPECT_EQ(f->maxPopBasis, 1) << "a planet that is only DEAD";
    // Tags are bits in one value, so a second one makes the planet no longer equal to plain DEAD.
    dead->planetTag = static_cast<Constants::PLANET_TAGS>(static_cast<int32_t>(Constants::PLANET_TAGS::DEAD) |
                                                         static_cast<int32_t>(Constants::PLANET_TAGS::TOXIC));
    // That nothing happens has to hold for high and low draws alike, so many seeds are tried
    // instead of one.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        f->tradeEffect(&coal, 40);
    }
    EXPECT_EQ(f->maxPopBasis, 1) << "DEAD among other tags does not count";

    Resource clay(Res::CLAY, 10);
    seedWhere([] { return engine::Random::Range(0, 40) >= 29; });
    // Clay adds room although `dead` still carries both tags, so it does not depend on the
    // condition that stopped the coal.
    f->tradeEffect(&clay, 40);
    EXPECT_EQ(f->maxPopBasis, 2);
}

// Half the time the wish for gold stays. Otherwise a second draw either clears it or asks for a
// new one, which is itself empty one time in four. This makes gold 1/2, ruby 3/16 and none 5/16.
TEST_F(FactionDiplomacyTest, AfterAGiftTheWantedResourceStaysChangesOrGoes) {
    flow.randomResource = Res::RUBY;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        Res expected = Res::GOLD;
        // These draws have to be nested in the same order as in justMadeTrade, or the expected
        // value would come from other numbers.
        if (engine::Random::Range(0, 2) != 0) {
            if (engine::Random::Range(0, 2) == 0)
                expected = engine::Random::Range(0, 4) != 0 ? Res::RUBY : Res::NONE;
            else
                expected = Res::NONE;
        }
        engine::Random::InitState(seed);
        f->wantedResourceType = Res::GOLD;
        EXPECT_EQ(f->justMadeTrade(), expected);
        EXPECT_EQ(f->wantedResourceType, expected);
    }
}

// A completed task adds 2 whatever the susceptibility; a refused one takes 2 plus the
// susceptibility, so 3 gives -5. Results stay within -50 and 50: 49 + 2 stops at 50 and -48 - 5 at
// -50.
TEST_F(FactionDiplomacyTest, TasksMoveTheSatisfactionByTheSpeciesSusceptibility) {
    struct Case {
        int32_t susceptibility, before, completed, refused;
    } cases[] = {{3, 0, 2, -5}, {0, 0, 2, -2}, {3, 49, 50, 44}, {3, -48, -46, -50}};
    for (const Case& c : cases) {
        world->tables.species(Civ_::PIG).susceptibility = c.susceptibility;
        f->satisfaction = c.before;
        f->TaskCompletedByPlayer();
        EXPECT_EQ(f->satisfaction, c.completed);
        // Put back before each call, so that every result counts from the same start.
        f->satisfaction = c.before;
        f->TaskRefuseByPlayer();
        EXPECT_EQ(f->satisfaction, c.refused);
        f->satisfaction = c.before;
        // Giving up a task that was accepted costs as much as refusing it.
        f->TaskAbordByPlayer();
        EXPECT_EQ(f->satisfaction, c.refused);
    }
}

// The losses are drawn, so a row gives bounds. A volcanic planet costs military alone and a frozen
// one costs both; owning RESISTENCE spares the techno.
TEST_F(FactionDiplomacyTest, LosingAPlanetHitsTheEconomyByItsType) {
    struct Case {
        PlanetType type;
        bool resistence;
        int32_t militaryLo, militaryHi, technoLo, technoHi;
    } cases[] = {
        {PlanetType::VOLCANIC, false, 6, 29, 0, 0},
        {PlanetType::FROZEN, false, 2, 9, 2, 9},
        {PlanetType::FROZEN, true, 2, 9, 0, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            Faction* g = world->addFaction(Civ_::PIG);
            g->military = 100;
            g->techno = 100;
            g->xp = 100;
            if (c.resistence) g->listOfActionAcquiered = {Action::RESISTENCE};
            Planet* lost = world->addPlanet(3.0f, c.type);
            // The planet was never added to the faction: the loss depends on the planet passed in,
            // not on the faction's list.
            g->PunchEconomy(lost);
            EXPECT_GE(100 - g->military, c.militaryLo);
            EXPECT_LE(100 - g->military, c.militaryHi);
            EXPECT_GE(100 - g->techno, c.technoLo);
            EXPECT_LE(100 - g->techno, c.technoHi);
            EXPECT_EQ(g->xp, 100) << "no growth bonus on these types";
        }
    }
    EXPECT_NE(events().find(";FACTION_5_NORMAL;_PLANETDESTROY_FROZEN\r\n"), std::string::npos);

    // A volcanic loss is at least 6, more than the 1 in stock, so the pools must stop at 0 and not
    // go negative.
    Faction* poor = world->addFaction(Civ_::PIG);
    poor->military = 1;
    poor->techno = 0;
    poor->PunchEconomy(world->addPlanet(3.0f, PlanetType::VOLCANIC));
    EXPECT_EQ(poor->military, 0);
    EXPECT_EQ(poor->techno, 0);
}

// The two planets share resources, yet a type appears once in the list. Below ally level CLAY, the
// last one, is held back.
TEST_F(FactionDiplomacyTest, AnAllyTradesEveryMainResourceOfItsPlanetsOthersAllButTheLast) {
    Faction* g = world->addFaction(Civ_::PIG);
    Planet* temperate = world->addPlanet(3.0f, PlanetType::TEMPERATE);
    temperate->graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::TEMPERATE;
    Planet* tropical = world->addPlanet(3.0f, PlanetType::TROPICAL);
    tropical->graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::HOT;
    g->addAPlanet(temperate);
    g->addAPlanet(tropical);
    EXPECT_EQ(g->getMainResourcesTypeFromPlanets(), (std::vector<Res>{Res::WOOD, Res::STONE, Res::WATER, Res::FOOD}));
    // At 45 the faction counts as an ally, and the same planets now offer the full list.
    g->satisfaction = 45;
    EXPECT_EQ(g->getMainResourcesTypeFromPlanets(),
              (std::vector<Res>{Res::WOOD, Res::STONE, Res::WATER, Res::FOOD, Res::CLAY}));
}

// Starting at 20 makes the fall to the minimum visible, and the recorded shooter shows that the
// planet that was hit is the one that answers.
TEST_F(FactionDiplomacyTest, FightingBackFiresFromTheHitPlanetAndLeavesTheFactionAtTheMinimum) {
    showMap();
    f->canonPower = 3;
    f->satisfaction = 20;
    f->fightBack(home);
    EXPECT_EQ(map.shooters, std::vector<Planet*>{home});
    EXPECT_EQ(f->satisfaction, Faction::SATISFACTION_MIN);
}

} // namespace
