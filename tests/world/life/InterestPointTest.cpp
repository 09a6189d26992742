/*
 * Checks how interest points are filled and what they give when destroyed. A point is filled in
 * one of three ways: a random asteroid, debris of a planet, or debris of a destroyed slot.
 * Destroying it takes it out of the current system's list and credits the game's resources, from a
 * loot table for the asteroid kinds and from its own resource for debris. The tests rely on the
 * worths and loot rows set up by the life fixture.
 */
#include "tests/world/life/LifeFixture.h"
#include "world/AllResources.h"
#include "world/InterestPoint.h"
#include "world/ScreenServices.h"
#include "world/ViewServices.h"

using lifetest::LifeTest;
using Asteroid = Constants::ASTEROID_TYPES;

namespace {
// A fixed position, different on each axis, so swapped coordinates would show in the debris tests.
struct FixedMiniPlanet : MiniPlanetService {
    float positionX() const override { return 12.0f; }
    float positionY() const override { return -7.0f; }
};
} // namespace

class InterestPointTest : public LifeTest {
protected:
    SolarSystem* system = nullptr;
    void SetUp() override {
        LifeTest::SetUp();
        game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
        system = game->currentSolarSystem.get();
        // The bound of 120 checked for random asteroids goes with this value: 4 times 30 map
        // units.
        system->distanceMax = 4.0f;
    }
    // The system's list and the caller share ownership, so a point held by a test survives its
    // removal from the list.
    std::shared_ptr<InterestPoint> add(Asteroid type) {
        auto point = std::make_shared<InterestPoint>();
        point->asteroidType = type;
        system->interestPoints.push_back(point);
        return point;
    }
};

TEST_F(InterestPointTest, RandomAsteroidsAreMostlyIceAndStayInTheSystemsSquare) {
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 1000; ++i) {
        InterestPoint point;
        // Set beforehand so the check below proves that Init clears it.
        point.isDead = true;
        point.Init();
        // The kind is used as an index, so this relies on Init drawing just the first three
        // values.
        ++counts[static_cast<int>(point.asteroidType)];
        EXPECT_GE(point.xPosition, -119.9f - 1e-3f);
        EXPECT_LE(point.xPosition, 120.0f);
        EXPECT_GE(point.yPosition, -119.9f - 1e-3f);
        EXPECT_LE(point.yPosition, 120.0f);
        EXPECT_LE(std::abs(point.moveVector.x), 1.0f);
        EXPECT_LE(std::abs(point.moveVector.y), 1.0f);
        EXPECT_FALSE(point.isDead);
        EXPECT_EQ(point.resourceFromPlanet, nullptr);
    }
    // Out of 1000 draws the shares are 80, 10 and 10 percent. The tolerances are close to four
    // standard deviations (about 12.6 for ice and 9.5 for the others), and the fixture's seed
    // repeats the same draws on each run.
    EXPECT_NEAR(counts[0], 800, 50);
    EXPECT_NEAR(counts[1], 100, 35);
    EXPECT_NEAR(counts[2], 100, 35);
}

TEST_F(InterestPointTest, PlanetDebrisCarriesOneOfThePlanetsMainResources) {
    FixedMiniPlanet mini;
    PlanetMatriceSO::PlanetMatriceStruct row;
    // Every entry is iron, so the expected type holds whichever entry is picked.
    row.mainResourcesType.fill(Constants::RESOURCE_TYPES::IRON);
    for (int i = 0; i < 100; ++i) {
        InterestPoint point;
        point.Init(&mini, row, 0.2f);
        EXPECT_EQ(point.asteroidType, Asteroid::PLANET);
        EXPECT_FLOAT_EQ(point.xPosition, 12.0f);
        EXPECT_FLOAT_EQ(point.yPosition, -7.0f);
        ASSERT_TRUE(point.resourceFromPlanet);
        EXPECT_EQ(point.resourceFromPlanet->primaryType, Constants::RESOURCE_TYPES::IRON);
        // Worth 10 against the best 100: 1 to 10.
        EXPECT_GE(point.resourceFromPlanet->quantity, 1);
        EXPECT_LE(point.resourceFromPlanet->quantity, 10);
        EXPECT_LE(std::abs(point.moveVector.x), 0.2f);
        EXPECT_LE(std::abs(point.moveVector.y), 0.2f);
    }
    // A resource worth nothing gives a single unit instead of dividing by zero.
    row.mainResourcesType.fill(Constants::RESOURCE_TYPES::COAL);
    InterestPoint point;
    point.Init(&mini, row, 0.1f);
    EXPECT_EQ(point.resourceFromPlanet->quantity, 1);
}

TEST_F(InterestPointTest, SlotDebrisSharesItsRecordWithTheSlot) {
    FixedMiniPlanet mini;
    Slot slot;
    ResourcePtr iron = Resource::make(Constants::RESOURCE_TYPES::IRON, 7);
    slot.listOfMinableRessources = {iron};
    InterestPoint point;
    // The call overwrites the quantity of 7 with 150 on the slot's own resource object; the
    // pointer comparison below proves that no copy was made.
    point.InitAsteroidFromDestroyedSlot(&mini, {}, &slot, 0.1f);
    ASSERT_EQ(point.resourceFromPlanet, iron);
    EXPECT_EQ(iron->quantity, 150);
    // What the slot's store loses later, the debris loses too.
    slot.listOfMinableRessources[0]->setQuantity(40);
    EXPECT_EQ(point.resourceFromPlanet->quantity, 40);

    ResourcePtr coal = Resource::make(Constants::RESOURCE_TYPES::COAL, 7);
    slot.listOfMinableRessources = {coal};
    // Coal is worth 0 in the fixture, and here that gives a quantity of 0, unlike planet debris,
    // which gets at least one unit.
    point.InitAsteroidFromDestroyedSlot(&mini, {}, &slot, 0.1f);
    EXPECT_EQ(coal->quantity, 0);
}

TEST_F(InterestPointTest, SlotDebrisOfAnEmptySlotCarriesNothingAndGivesNothing) {
    FixedMiniPlanet mini;
    Slot slot;
    // Starts as ice so that the change to the planet kind is visible.
    auto point = add(Asteroid::ICE);
    point->InitAsteroidFromDestroyedSlot(&mini, {}, &slot, 0.1f);
    EXPECT_EQ(point->asteroidType, Asteroid::PLANET);
    EXPECT_EQ(point->resourceFromPlanet, nullptr);
    point->Destroy();
    EXPECT_TRUE(system->interestPoints.empty());
    for (int t = 0; t < Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES; ++t)
        EXPECT_EQ(game->allResources->getResourceQuantity(t), 0) << t;
}

TEST_F(InterestPointTest, ReclaimingDrawsFromTheLootTableOfItsKind) {
    struct Case {
        Asteroid kind;
        Constants::RESOURCE_TYPES dropped;
    } cases[] = {{Asteroid::ICE, Constants::RESOURCE_TYPES::ICE},
                 {Asteroid::METAL, Constants::RESOURCE_TYPES::IRON},
                 {Asteroid::MINERAL, Constants::RESOURCE_TYPES::RUBY}};
    for (const Case& c : cases) {
        const int32_t before = game->allResources->getResourceQuantity(c.dropped);
        auto point = add(c.kind);
        std::weak_ptr<InterestPoint> handle = point;
        // Drops the test's own reference, leaving the system's list as the owner. The temporary
        // from lock() ends with its statement, so whatever keeps the point alive afterwards is the
        // deferred release.
        point.reset();
        handle.lock()->Destroy();
        // Each loot row of the fixture gives exactly 3 units with certainty, hence before + 3.
        EXPECT_EQ(game->allResources->getResourceQuantity(c.dropped), before + 3) << static_cast<int>(c.kind);
        EXPECT_TRUE(system->interestPoints.empty());
        // The point ran its own removal: it lives until the end of the frame.
        EXPECT_FALSE(handle.expired());
        DeferredFree::Flush();
        EXPECT_TRUE(handle.expired());
    }
}

TEST_F(InterestPointTest, ReclaimedDebrisGivesItsResourceAndShowsItOnTheMap) {
    struct Map : SolarSystemViewService {};
    struct Panel : SolarSystemUIService {
        std::vector<std::pair<ResourceList, float>> shown;
        void displayMessageResource(const ResourceList& list, float delay) override { shown.emplace_back(list, delay); }
    };
    Map map;
    Panel panel;
    SolarSystemViewService::Instance = &map;
    SolarSystemUIService::Instance = &panel;
    auto point = add(Asteroid::PLANET);
    point->resourceFromPlanet = Resource::make(Constants::RESOURCE_TYPES::GOLD, 25);
    point->Destroy();
    // Both pointers refer to locals of this test, so they are cleared before the assertions, which
    // could leave the function early.
    SolarSystemViewService::Instance = nullptr;
    SolarSystemUIService::Instance = nullptr;
    EXPECT_EQ(game->allResources->getResourceQuantity(Constants::RESOURCE_TYPES::GOLD), 25);
    ASSERT_EQ(panel.shown.size(), 1u);
    ASSERT_EQ(panel.shown[0].first.size(), 1u);
    EXPECT_EQ(panel.shown[0].first[0]->primaryType, Constants::RESOURCE_TYPES::GOLD);
    EXPECT_FLOAT_EQ(panel.shown[0].second, 4.0f);
}
