// The slot: the natural draw, putting structures on and off, danger, destruction into a ruin, terraforming and the
// discovery of neighbouring slots.
#include <map>

#include "tests/world/surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

// Adds the two helpers the draw tests need: one sets how often a natural kind comes up on a
// ground, the other counts what a run of fresh slots ended up with.
class SlotTest : public SurfaceTest {
protected:
    // Sets the per-mille share of a natural kind on a ground.
    void share(SN name, Ground ground, int32_t perMille) {
        for (auto& r : content->naturalStructureSo->listOfStuctures)
            if (r.structureName == name) r.percentagePerGroundType[static_cast<int32_t>(ground)] = perMille;
        reindex();
    }
    // How the natural draw fills fresh slots of a planet, over many draws.
    std::map<SN, int> draws(Planet& target, Ground ground, int n) {
        std::map<SN, int> seen;
        for (int i = 0; i < n; ++i) {
            // The constructor taking a planet and a ground makes the draw. The slot is a local
            // that is not put in the planet's list, so the 24 slots stay as they are, while side
            // effects on the planet, such as its clouds, add up over the run.
            Slot fresh(&target, 0, ground);
            seen[fresh.structureName] += 1;
        }
        return seen;
    }
};

// The two shares add up to 1000, so no roll misses both kinds. Without an atmosphere a roll on
// water is not drawn again: it leaves the slot empty, and both outcomes come to about 200 of 400,
// far above the bound of 100.
TEST_F(SlotTest, ARollOnAKindNeedingAnAtmosphereLeavesAnAirlessSlotEmpty) {
    share(SN::NAT_WATER, Ground::ROCK, 500);
    share(SN::NAT_MOUNTAIN, Ground::ROCK, 500);
    auto airless = makePlanet(Constants::PLANET_CYCLE::NONE);
    auto seen = draws(*airless, Ground::ROCK, 400);
    EXPECT_GT(seen[SN::NONE], 100);
    EXPECT_GT(seen[SN::NAT_MOUNTAIN], 100);
    // A missing kind is checked with count() because the index operator would insert it with 0.
    EXPECT_EQ(seen.count(SN::NAT_WATER), 0u);
    EXPECT_EQ(airless->NbClouds(), 0);

    auto wet = makePlanet();
    auto wetSeen = draws(*wet, Ground::ROCK, 400);
    EXPECT_EQ(wetSeen.count(SN::NONE), 0u);
    EXPECT_GT(wetSeen[SN::NAT_WATER], 100);
    EXPECT_EQ(wet->NbClouds(), 10);  // one more cloud per water, kept within 10
}

// 250 per mille of 800 draws is 200 forests, and the other 600 stay empty. One standard deviation
// is about 12, so the margin of 60 is close to five of them.
TEST_F(SlotTest, SharesBelowAThousandLeaveTheRestOfTheRollsEmpty) {
    share(SN::NAT_FOREST, Ground::FERTILE, 250);
    auto seen = draws(*planet, Ground::FERTILE, 800);
    EXPECT_NEAR(seen[SN::NAT_FOREST], 200, 60);
    EXPECT_NEAR(seen[SN::NONE], 600, 60);
    Slot forest(planet.get(), 3, Ground::FERTILE);
    // This single draw yields a forest about one time in four, so the background is checked when
    // there is one to check.
    if (forest.hasStructure()) {
        EXPECT_EQ(forest.bgNaturalStructureType, Constants::SLOT_NATURAL_STRUCTURE_TYPE::FOREST);
    }
    EXPECT_FALSE(forest.isVisibleByPlayer);
}

// A share of 1000 makes every roll land on the animals; the alpha then takes their place in about
// one draw of nine, 100 of 900.
TEST_F(SlotTest, AnimalsAreSometimesTheAlpha) {
    share(SN::NAT_ANIMALS, Ground::SAVANNA, 1000);
    auto seen = draws(*planet, Ground::SAVANNA, 900);
    EXPECT_NEAR(seen[SN::NAT_ANIMAL_ALPHA], 100, 40);
    EXPECT_NEAR(seen[SN::NAT_ANIMALS], 800, 40);
}

TEST_F(SlotTest, TakingAStructureOffFreesItsInhabitantsAndKeepsItUntilTheFrameEnds) {
    ArtificialStructure* mine = build(0, SN::BASIC_MINE);
    Civ* a = worker(0);
    Civ* b = worker(0);
    showPlanet();
    slot(0).removeStructure(true);
    EXPECT_FALSE(slot(0).hasStructure());
    EXPECT_EQ(slot(0).structureName, SN::NONE);
    EXPECT_TRUE(slot(0).listOfAffectedCiv.empty());
    EXPECT_EQ(planet->ListOfFreeCiv(), (std::vector<Civ*>{a, b}));
    EXPECT_EQ(a->WorkStructure(), nullptr);
    EXPECT_EQ(flow.removed.back(), mine);
    // Still alive for whoever holds it this frame, freed at the end of it.
    EXPECT_EQ(mine->getName(), SN::BASIC_MINE);
    // A second removal changes nothing.
    slot(0).removeStructure();
    EXPECT_EQ(flow.removed.back(), mine);
}

// place() leaves the mine unbuilt, which shows that a structure enters the schedule when it is put
// on the slot and not when it is completed.
TEST_F(SlotTest, ANewStructureGoesToTheScheduleAndReplacesTheOldSafely) {
    ArtificialStructure* first = place(0, SN::BASIC_MINE);
    EXPECT_EQ(flow.timesAdded(first), 1);
    EXPECT_EQ(first->parentSlot, &slot(0));
    Civ* builder = worker(0);
    ArtificialStructure* second = place(0, SN::PRESS);
    EXPECT_EQ(flow.removed.back(), first);
    // Its inhabitant was released rather than left working the structure that went.
    EXPECT_EQ(builder->WorkStructure(), nullptr);
    EXPECT_EQ(builder->ParentSlot(), nullptr);
    EXPECT_EQ(slot(0).structure.get(), second);
    EXPECT_EQ(slot(0).structureName, SN::PRESS);
    EXPECT_TRUE(slot(0).hasArtificialStructure());
}

TEST_F(SlotTest, TheDangerRollKillsThoseWhoseChanceIsTooLow) {
    // Bears get a survival of 0 while chickens keep the 100 from the fixture, so the outcome does
    // not depend on the numbers rolled.
    speciesOf(Species::BEAR).survivalBase = 0;
    Civ* safe = worker(2, Species::CHICKEN);  // survival 100: a chance of 1 always survives
    worker(2, Species::BEAR);
    slot(2).checkCivInDanger(20);
    EXPECT_EQ(slot(2).listOfAffectedCiv, std::vector<Civ*>{safe});
    EXPECT_EQ(planet->ListOfCiv(), std::vector<Civ*>{safe});
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_CIV_KILLED), 1);
}

TEST_F(SlotTest, AHitTurnsABuildingIntoARuinHoldingPartOfItsCumulatedPrice) {
    ArtificialStructure* press = build(0, SN::PRESS, 2);  // 20 WOOD, 10 STONE over its two levels
    Civ* inside = worker(0);
    // A roll that reached the worker would now kill it, which is what gives the last check on the
    // planet's residents its meaning.
    speciesOf(Species::CHICKEN).survivalBase = 0;
    slot(0).DestroySlot();
    EXPECT_EQ(slot(0).ground_type, Ground::VOLCANIC);
    ASSERT_TRUE(slot(0).hasStructure());
    EXPECT_EQ(slot(0).structureName, SN::NAT_RUIN);
    auto* ruin = static_cast<NaturalStructure*>(slot(0).structure.get());
    // The ruin's own resource comes first, followed by one entry per resource of the price, in the
    // price's order.
    ASSERT_EQ(ruin->listOfExternalResources.size(), 3u);
    const RT own = ruin->listOfExternalResources[0]->primaryType;
    EXPECT_TRUE(own == RT::WOOD || own == RT::STONE);
    EXPECT_EQ(ruin->listOfExternalResources[1]->primaryType, RT::WOOD);
    EXPECT_LT(ruin->listOfExternalResources[1]->quantity, 20);
    EXPECT_EQ(ruin->listOfExternalResources[2]->primaryType, RT::STONE);
    EXPECT_LT(ruin->listOfExternalResources[2]->quantity, 10);
    // The worker went free before the roll, so the roll did not reach it.
    EXPECT_EQ(planet->ListOfCiv(), std::vector<Civ*>{inside});
    EXPECT_NE(press, nullptr);
}

// The counterpart of the hit on a building: with no structure to be released from, the inhabitant
// is still on the slot when the roll comes, and a survival of 0 makes it fatal.
TEST_F(SlotTest, AHitOnAnEmptySlotRollsForTheInhabitantsStandingThere) {
    speciesOf(Species::CHICKEN).survivalBase = 0;
    worker(4);
    slot(4).DestroySlot();
    EXPECT_FALSE(slot(4).hasStructure());
    EXPECT_TRUE(planet->ListOfCiv().empty());
}

TEST_F(SlotTest, AHitOnANaturalFeatureRemovesItWithItsStore) {
    slot(1).addNaturalStructure(SN::NAT_FOREST, true);
    slot(1).DestroySlot();
    EXPECT_FALSE(slot(1).hasStructure());
}

// With the flag off, about a third of the changes to SWAMP grow a forest, 100 of 300, while the
// change to ROCK grows none. With it on, 30 calls grow nothing.
TEST_F(SlotTest, TerraformingChangesTheGroundAndRarelyGrowsAForest) {
    Constants::FORGE_UPDATE = false;
    int forests = 0;
    for (int i = 0; i < 300; ++i) {
        // Starts the round empty, so that a forest grown in the one before is not counted again.
        slot(0).removeStructure();
        slot(0).Terraform(Ground::ROCK);
        EXPECT_FALSE(slot(0).hasStructure());
        slot(0).Terraform(Ground::SWAMP);
        forests += slot(0).hasStructure();
        EXPECT_EQ(slot(0).ground_type, Ground::SWAMP);
    }
    EXPECT_NEAR(forests, 100, 35);
    Constants::FORGE_UPDATE = true;
    slot(0).removeStructure();
    for (int i = 0; i < 30; ++i) slot(0).Terraform(Ground::SWAMP);
    EXPECT_FALSE(slot(0).hasStructure());
}

TEST_F(SlotTest, DiscoveryRevealsThreeSlotsOnEachSideAcrossTheRing) {
    // Starting at 0 forces the wrap: the three slots before it are -1, -2 and -3, which are 23, 22
    // and 21 on a ring of 24.
    slot(0).DiscoverSlot();
    std::vector<int> revealed;
    for (int i = 0; i < 24; ++i)
        if (slot(i).isVisibleByPlayer) revealed.push_back(i);
    EXPECT_EQ(revealed, (std::vector<int>{0, 1, 2, 3, 21, 22, 23}));
}

TEST_F(SlotTest, DiscoveringTheLastHiddenSlotDiscoversTheWholePlanet) {
    game->colonizedPlanets.push_back(planet.get());
    for (int i = 0; i < 24; ++i) slot(i).isVisibleByPlayer = i != 12;
    slot(12).DiscoverSlot();
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_ALL_PLANET_DISCOVERED), 1);
    EXPECT_EQ(stock(RT::ASCENSION), 500);
    slot(12).DiscoverSlot();
    EXPECT_EQ(flow.count(EventFeed::EVENT_TYPE::EVENT_ALL_PLANET_DISCOVERED), 1);
}

TEST_F(SlotTest, DangerComesFromTheStructureOrAVolcanicGround) {
    // The lambda is called on the spot and returns the house row with two fields changed, so the
    // two houses differ in their name and in the volcano flag alone.
    content->structureSo->listOfStuctures.push_back([] {
        auto r = house();
        r.structureName = SN::LUNAR_HOUSE;
        r.safeOnVolcano = true;
        return r;
    }());
    reindex();
    struct Case {
        SN structure;
        Ground ground;
        bool danger;
    } cases[] = {{SN::NONE, Ground::FERTILE, false},     {SN::NONE, Ground::VOLCANIC, true},
                 {SN::HOUSE, Ground::VOLCANIC, true},    {SN::LUNAR_HOUSE, Ground::VOLCANIC, false},
                 {SN::NAT_ANIMALS, Ground::FERTILE, true}, {SN::NAT_FOREST, Ground::VOLCANIC, true}};
    int i = 0;
    for (const Case& c : cases) {
        Slot& s = slot(i++);
        s.ground_type = c.ground;
        if (c.structure == SN::NAT_ANIMALS || c.structure == SN::NAT_FOREST)
            s.addNaturalStructure(c.structure, false);
        else if (c.structure != SN::NONE)
            build(s.indexInPlanet, c.structure);
        EXPECT_EQ(s.IsInDanger(), c.danger) << Constants::getName(c.structure) << " " << Constants::getName(c.ground);
    }
}

TEST_F(SlotTest, TheBuriedResourcesAreSummedByState) {
    // IRON and STONE are solid in the fixture's table, 10 + 3 = 13, and WATER and OIL are liquid,
    // 5 + 2 = 7. The solid sum comes first.
    slot(0).listOfMinableRessources = resources({{RT::IRON, 10}, {RT::WATER, 5}, {RT::STONE, 3}, {RT::OIL, 2}});
    EXPECT_EQ(slot(0).getSolidLiquidRepartition(), (std::array<int32_t, 2>{13, 7}));
    EXPECT_FALSE(slot(0).isMinableResourcesEmpty());
}

TEST_F(SlotTest, TasksGoToEveryInhabitantThatDiffers) {
    build(0, SN::PRESS);
    Civ* a = worker(0);
    Civ* b = worker(0);
    b->task = CivTask::IDLE;
    // Two methods differ by the case of their first letter: this one hands out the given task, the
    // one below derives it from the structure, TRANSFORM for a press.
    slot(0).affectTasksToCiv(CivTask::IDLE);
    EXPECT_EQ(a->task, CivTask::IDLE);
    slot(0).AffectTasksToCiv(slot(0).structure.get());
    EXPECT_EQ(a->task, CivTask::TRANSFORM);
    EXPECT_EQ(b->task, CivTask::TRANSFORM);
}

} // namespace
} // namespace surfacetest
