/*
 * Checks the limits kept by a planet's shield and life setters, and what happens when life runs
 * out. The shield stays between zero and its maximum whichever of the two is changed, while life
 * is limited only from above. Reaching zero life announces the destruction to subscribers and
 * hands the planet to the flow for removal, once, even if later hits lower life further.
 */
#include "tests/world/life/LifeFixture.h"
#include "world/DelegatesAndEvents.h"

using lifetest::LifeTest;

class PlanetLifeTest : public LifeTest {};

TEST_F(PlanetLifeTest, ShieldAndItsMaximumKeepTheirClamps) {
    struct Case {
        const char* what;
        int32_t max, shield;
        // Chooses which setter receives value: the maximum's when true, the shield's when false.
        bool setMax;
        int32_t value;
        int32_t expectedShield, expectedMax;
    } cases[] = {
        {"shield above the maximum", 30, 10, false, 45, 30, 30},
        {"shield below zero", 30, 10, false, -5, 0, 30},
        {"shield inside", 30, 10, false, 12, 12, 30},
        {"maximum below the shield lowers it", 40, 30, true, 20, 20, 20},
        {"maximum above the shield leaves it", 40, 20, true, 40, 20, 40},
        {"maximum zero empties the shield", 40, 20, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Planet planet;
        // Written past the setters, so the starting state is exactly the row's and only the call
        // below can clamp.
        planet.maxShieldValue = c.max;
        planet.shieldValue = c.shield;
        if (c.setMax)
            planet.setMaxShieldValue(c.value);
        else
            planet.setShieldValue(c.value);
        EXPECT_EQ(planet.ShieldValue(), c.expectedShield) << c.what;
        EXPECT_EQ(planet.MaxShieldValue(), c.expectedMax) << c.what;
    }
}

TEST_F(PlanetLifeTest, LifeIsCappedAtItsMaximumButNotAtZero) {
    Planet* planet = barePlanet();
    planet->setLife(300);
    EXPECT_EQ(planet->Life(), 240);
    planet->setLife(-40);
    // Negative life is kept as it is, and isDead accepts it as well as zero.
    EXPECT_EQ(planet->Life(), -40);
    EXPECT_TRUE(planet->isDead());
}

TEST_F(PlanetLifeTest, ReachingZeroLifeDestroysThePlanetOnceEvenWhenHitAgain) {
    Planet* planet = barePlanet();
    std::vector<Planet*> destroyed;
    // The callback holds destroyed by reference, so the vector is declared first and outlives the
    // token.
    Subscription token = DelegatesAndEvents::onPlanetDestroyed.Add([&](Planet* p) { destroyed.push_back(p); });
    planet->setLife(10);
    EXPECT_TRUE(destroyed.empty());
    planet->setLife(0);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], planet);
    ASSERT_EQ(flow.removedPlanets.size(), 1u);
    EXPECT_EQ(flow.removedPlanets[0], planet);
    // A projectile still in flight.
    planet->setLife(-20);
    // The call above still uses the planet, so it has to stay a valid object after its removal was
    // requested.
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(flow.removedPlanets.size(), 1u);
}
