/*
 * Checks two stores: a ring of food quantities indexed by time, and the resource stock a station
 * holds apart from the game's own. The ring tests write at chosen times and then read the slots
 * directly, so the starting values and lastIndexUpdate have to be set before the first write.
 */
#include "tests/world/life/LifeFixture.h"
#include "world/SpaceStation.h"

using lifetest::LifeTest;

class SpaceStationTest : public LifeTest {};

TEST_F(SpaceStationTest, TheFoodRingClearsTheSlotsSkippedSinceTheLastWrite) {
    StatHistoric history;
    ASSERT_EQ(history.timePeriod, 2000);
    // Filled with 1 so that a slot cleared to 0 can be told from one that was not touched.
    std::fill(history.foodHistory.begin(), history.foodHistory.end(), 1);
    history.lastIndexUpdate = 4;
    history.addFood(50, 5);
    history.addFood(90, 9);
    EXPECT_EQ(history.foodHistory[5], 50);
    for (int i = 6; i <= 8; ++i) EXPECT_EQ(history.foodHistory[i], 0) << i;
    EXPECT_EQ(history.foodHistory[9], 90);
    EXPECT_EQ(history.foodHistory[10], 1);
    // Slot 3 of the next turn of the ring: 10..1999 and 0..2 are cleared.
    history.addFood(30, 2003);
    EXPECT_EQ(history.foodHistory[3], 30);
    EXPECT_EQ(history.foodHistory[9], 90);
    // Slot 4 was the last index before the first write, and neither write skips over it, so its 1
    // survives.
    EXPECT_EQ(history.foodHistory[4], 1);
    for (int i : {0, 1, 2, 10, 500, 1999}) EXPECT_EQ(history.foodHistory[i], 0) << i;
    EXPECT_EQ(history.lastIndexUpdate, 3u);
    EXPECT_FLOAT_EQ(history.getQuantityPerCycle(0), 50 + 90 + 30 + 1);
}

TEST_F(SpaceStationTest, ARingWithoutSlotsIgnoresWrites) {
    // The constant has to be 0 before the StatHistoric is built, since its timePeriod is taken at
    // construction.
    holder.constantsSo->PLANET_DEFAULT_TIME_PERIOD = 0;
    StatHistoric history;
    EXPECT_EQ(history.timePeriod, 0);
    history.addFood(5, 17);
    EXPECT_FLOAT_EQ(history.getQuantityPerCycle(17), 0.0f);
}

TEST_F(SpaceStationTest, TheStationKeepsAStockOfItsOwn) {
    SpaceStation station;
    const Resource wood(Constants::RESOURCE_TYPES::WOOD, 12);
    station.receiveResource(&wood);
    station.receiveResource(nullptr);
    EXPECT_EQ(station.getAllResources().getResourceQuantity(Constants::RESOURCE_TYPES::WOOD), 12);
    EXPECT_EQ(game->allResources->getResourceQuantity(Constants::RESOURCE_TYPES::WOOD), 0);
    EXPECT_EQ(station.getListOfAvailableResources().size(), station.getAllResources().primaryResources.size());
    const Resource wanted(Constants::RESOURCE_TYPES::WOOD, 20);
    // A request for more than the stock holds is met in part: 20 wanted, 12 handed over, 0 left.
    ResourcePtr got = station.getResource(&wanted);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->quantity, 12);
    EXPECT_EQ(station.getAllResources().getResourceQuantity(Constants::RESOURCE_TYPES::WOOD), 0);
    EXPECT_EQ(&SpaceStation::instance(), &SpaceStation::instance());
}
