/*
 * Checks how interest points drift through the current solar system, when they are dropped and how
 * an exploding planet creates new ones. Moving and culling are separate steps on separate timers,
 * so a point can be out of bounds and still listed until the next check. Some tests call these
 * steps directly for exact positions, others run frames to measure the timers; both work on the
 * one system that the fixture gives the game.
 */
#include "tests/game_flow/life/FlowFixture.h"
#include "world/InterestPoint.h"
#include "world/ViewServices.h"

using lifetest::FlowTest;

namespace {
// Counts the requests and returns no view, so the points exist in the model alone.
struct CountingMap : SolarSystemViewService {
    int views = 0;
    InterestPointViewService* CreateInterestPointView(InterestPoint*) override {
        ++views;
        return nullptr;
    }
};
// The fixed position lets the test recognise where the debris starts.
struct ExplodingPlanet : MiniPlanetService {
    Planet* target = nullptr;
    Planet* planet() const override { return target; }
    float positionX() const override { return 3.0f; }
    float positionY() const override { return 4.0f; }
};
} // namespace

class InterestPointManagerTest : public FlowTest {
protected:
    InterestPointManager* points = nullptr;
    SolarSystem* system = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        points = engine::GameObject::Create("Points")->AddComponent<InterestPointManager>();
        game->setCurrentSolarSystem(std::make_unique<SolarSystem>());
        system = game->currentSolarSystem.get();
        system->distanceMax = 4.0f;
        // One frame lets the manager start and take the shared instance before a test adds another
        // or begins to count time.
        frames(1);
    }
    // The shared pointer returned keeps the point alive after the system drops it, so a test can
    // still read its isDead flag.
    std::shared_ptr<InterestPoint> drifting(float x, float vx) {
        auto point = std::make_shared<InterestPoint>();
        point->xPosition = x;
        point->moveVector = engine::Vector2(vx, 0.0f);
        system->interestPoints.push_back(point);
        return point;
    }
};

// Ten moves of 1 take the point from 110 to 120, which still counts as inside. The eleventh takes
// it to 121, and only the check after that marks it dead and removes it, leaving the unmoving
// point in the list.
TEST_F(InterestPointManagerTest, APointDriftsOutOfTheSystemAndIsCulledAtTheNextCheck) {
    auto point = drifting(110.0f, 1.0f);
    auto still = drifting(10.0f, 0.0f);
    for (int i = 0; i < 10; ++i) points->UpdateInterestPointPosition();
    points->checkInterestPoindBoundaries();
    EXPECT_FLOAT_EQ(point->xPosition, 120.0f);
    EXPECT_FALSE(point->isDead) << "exactly on the bound";
    points->UpdateInterestPointPosition();
    EXPECT_EQ(system->interestPoints.size(), 2u) << "culled only by the check";
    points->checkInterestPoindBoundaries();
    EXPECT_TRUE(point->isDead);
    EXPECT_FALSE(still->isDead);
    EXPECT_EQ(system->interestPoints, (std::vector<std::shared_ptr<InterestPoint>>{still}));
}

// 55 frames make 1.1 s and thus one move. The 100 frames at time scale zero add no game time, and
// 50 more bring the total to 2.1 s, just past the second move.
TEST_F(InterestPointManagerTest, PointsMoveOnceASecondOfGameTimeAndStandStillAtSpeedZero) {
    auto point = drifting(0.0f, 1.0f);
    frames(55);  // 1.1 s
    EXPECT_FLOAT_EQ(point->xPosition, 1.0f);
    engine::Time::setTimeScale(0.0f);
    frames(100);
    EXPECT_FLOAT_EQ(point->xPosition, 1.0f);
    engine::Time::setTimeScale(1.0f);
    frames(50);
    EXPECT_FLOAT_EQ(point->xPosition, 2.0f);
}

// The point starts outside the bound and does not move, so only the timer decides: it is still
// there after 9 s and gone after 510 frames, or 10.2 s.
TEST_F(InterestPointManagerTest, TheCullingRunsEveryTenSeconds) {
    auto point = drifting(130.0f, 0.0f);
    frames(450);  // 9 s
    EXPECT_FALSE(point->isDead);
    frames(60);
    EXPECT_TRUE(point->isDead);
    EXPECT_TRUE(system->interestPoints.empty());
}

TEST_F(InterestPointManagerTest, AnExplodingPlanetScattersFourToTenPiecesOfItsDebris) {
    CountingMap map;
    SolarSystemViewService::Instance = &map;
    Planet* planet = barePlanet(1);
    planet->graphicalPreset = Constants::PLANET_GRAPHICAL_PRESET::TEMPERATE;
    ExplodingPlanet mini;
    mini.target = planet;
    int low = 100, high = 0;
    // Sixty rounds are there to meet both ends of the range. If the seven counts from 4 to 10 are
    // equally likely, a given end is missed about once in ten thousand runs.
    for (int i = 0; i < 60; ++i) {
        // Both counts restart each round, so the list's size is the number of pieces from this one
        // explosion and must equal the views asked for.
        system->interestPoints.clear();
        map.views = 0;
        points->createInterestPointAfterPlanetExplode(&mini);
        const int n = static_cast<int>(system->interestPoints.size());
        low = std::min(low, n);
        high = std::max(high, n);
        EXPECT_EQ(map.views, n);
        for (const auto& point : system->interestPoints) {
            EXPECT_EQ(point->asteroidType, Constants::ASTEROID_TYPES::PLANET);
            EXPECT_FLOAT_EQ(point->xPosition, 3.0f);
            EXPECT_LE(std::abs(point->moveVector.x), 0.2f);
            EXPECT_LE(std::abs(point->moveVector.y), 0.2f);
            // The temperate row's main resource.
            EXPECT_EQ(point->resourceFromPlanet->primaryType, Constants::RESOURCE_TYPES::IRON);
        }
    }
    SolarSystemViewService::Instance = nullptr;
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 10);
}

TEST_F(InterestPointManagerTest, TheFirstManagerStaysAndALaterOneGoes) {
    InterestPointManager* second = engine::GameObject::Create("More points")->AddComponent<InterestPointManager>();
    // The handle turns empty when its object is destroyed, so the test can ask about the second
    // manager without touching a dead pointer.
    engine::Handle<InterestPointManager> handle(second);
    frames(1);
    EXPECT_EQ(InterestPointManager::Instance, points);
    EXPECT_FALSE(handle.get());
}

// Each step must return quietly when there is no current system; the last one is given no
// exploding planet either.
TEST_F(InterestPointManagerTest, WithoutASystemNothingHappens) {
    game->setCurrentSolarSystem(nullptr);
    points->CreateNewInterestingPoint();
    points->UpdateInterestPointPosition();
    points->checkInterestPoindBoundaries();
    points->createInterestPointAfterPlanetExplode(nullptr);
    SUCCEED();
}
