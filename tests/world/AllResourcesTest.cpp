/*
 * Checks the player's stock: gains, clamping, first discovery, spending and payment. The tests
 * change the stock and compare its quantities with the list of update events that the fixture
 * records. Gains raise events, while getAndSpendResource does not, so several tests clear the list
 * after filling the stock and then expect it to stay empty.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/AllResources.h"
#include "world/DelegatesAndEvents.h"

using RT = Constants::RESOURCE_TYPES;

class AllResourcesTest : public WorldTest {
protected:
    AllResources stock;
    std::vector<std::pair<RT, int32_t>> seen;
    // Declared after the list its handler writes to, so it is destroyed first and no event can
    // reach a dead list.
    Subscription sub = DelegatesAndEvents::onResourceUpdated.Add(
        [this](Resource* r) { seen.push_back({r->PrimaryType(), r->Quantity()}); });
    void add(RT type, int32_t amount) { stock.addPrimaryResource(static_cast<int32_t>(type), amount); }
};

// The 75 ASCENSION is a gain inside the gain, so its event comes first: ASCENSION 75, then WOOD
// 10. The second WOOD gain brings no bonus.
TEST_F(AllResourcesTest, FirstGainDiscoversTheTypeAndGrantsAscensionBeforeItsOwnEvent) {
    add(RT::WOOD, 10);
    EXPECT_EQ(stock.getResourceQuantity(RT::WOOD), 10);
    EXPECT_EQ(stock.getResourceQuantity(RT::ASCENSION), 75);
    EXPECT_TRUE(stock.resourcesDiscovered[static_cast<int>(RT::WOOD)]);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(RT::ASCENSION, 75));
    EXPECT_EQ(seen[1], std::make_pair(RT::WOOD, 10));
    add(RT::WOOD, 1);
    EXPECT_EQ(stock.getResourceQuantity(RT::ASCENSION), 75);
}

// With no discovery bonus for either type, ASCENSION holds just the 5 added, not 80.
TEST_F(AllResourcesTest, FoodAndAscensionStartDiscovered) {
    add(RT::FOOD, 5);
    add(RT::ASCENSION, 5);
    EXPECT_EQ(stock.getResourceQuantity(RT::ASCENSION), 5);
}

TEST_F(AllResourcesTest, QuantitiesAreClampedAndTheEventStillRaised) {
    add(RT::STONE, 999999990);
    add(RT::STONE, 100);
    EXPECT_EQ(stock.getResourceQuantity(RT::STONE), 999999999);
    // 999999999 + 2147483647 does not fit in 32 signed bits, so the clamp must not rest on a
    // wrapped sum.
    add(RT::STONE, INT32_MAX);
    EXPECT_EQ(stock.getResourceQuantity(RT::STONE), 999999999);
    add(RT::STONE, -2000000000);
    EXPECT_EQ(stock.getResourceQuantity(RT::STONE), 0);
    EXPECT_EQ(seen.back(), std::make_pair(RT::STONE, 0));
}

// The stock's own discovery flag and the profile's unlock flag are separate: a zero amount sets
// only the second, and the single event shows that no ASCENSION was granted.
TEST_F(AllResourcesTest, AZeroAddRaisesAndMarksTheProfileWithoutDiscovering) {
    add(RT::IRON, 0);
    EXPECT_FALSE(stock.resourcesDiscovered[static_cast<int>(RT::IRON)]);
    EXPECT_TRUE(PlayerInfo::Instance().IsResourceUnlocked(RT::IRON));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(AllResourcesTest, IndexesOutsideTheTableChangeNothing) {
    stock.addPrimaryResource(33, 5);
    stock.addPrimaryResource(-1, 5);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AllResourcesTest, PaymentIsAllOrNothing) {
    add(RT::WOOD, 10);
    add(RT::STONE, 2);
    seen.clear();
    // WOOD alone would pass, 10 against 5, but STONE has 2 of 3, so the WOOD must stay untouched.
    ResourceList price{Resource::make(RT::WOOD, 5), Resource::make(RT::STONE, 3)};
    EXPECT_FALSE(stock.buyWithPrimaryResources(price));
    EXPECT_EQ(stock.getResourceQuantity(RT::WOOD), 10);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(stock.buyWithPrimaryResources({}));
    EXPECT_TRUE(seen.empty());
    // Elements are tested one by one: two of one type may together exceed the stock.
    EXPECT_TRUE(stock.buyWithPrimaryResources({Resource::make(RT::WOOD, 6), Resource::make(RT::WOOD, 6)}));
    // Each 6 passes against 10; paying them leaves 4, then 0 rather than -2.
    EXPECT_EQ(stock.getResourceQuantity(RT::WOOD), 0);
}

TEST_F(AllResourcesTest, SpendingTakesWhatThereIsWithoutAnEvent) {
    add(RT::GOLD, 120);
    seen.clear();
    Resource wanted(RT::GOLD, 500);
    ResourcePtr taken = stock.getAndSpendResource(&wanted);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Quantity(), 120);
    EXPECT_EQ(stock.getResourceQuantity(RT::GOLD), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(stock.getAndSpendResource(nullptr), nullptr);
    // Taking -50 literally would raise the stock to 50; it counts as 0 instead.
    Resource negative(RT::GOLD, -50);
    EXPECT_EQ(stock.getAndSpendResource(&negative)->Quantity(), 0);
    EXPECT_EQ(stock.getResourceQuantity(RT::GOLD), 0);
}

TEST_F(AllResourcesTest, SingleAffordabilityAcceptsNoneAndMissing) {
    Resource none(RT::NONE, 5);
    EXPECT_TRUE(stock.HaveEnoughResourcesFor(&none));
    // The cast gives the null a type, so that the form for a single resource is called.
    EXPECT_TRUE(stock.HaveEnoughResourcesFor(static_cast<const Resource*>(nullptr)));
    Resource wood(RT::WOOD, 1);
    EXPECT_FALSE(stock.HaveEnoughResourcesFor(&wood));
}
