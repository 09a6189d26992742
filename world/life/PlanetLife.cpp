// Planet shield, life and destruction.
#include "world/DelegatesAndEvents.h"
#include "world/FlowServices.h"
#include "world/Planet.h"

void Planet::setShieldValue(int32_t v) {
    shieldValue = v;
    if (shieldValue > maxShieldValue) shieldValue = maxShieldValue;
    if (shieldValue < 0) shieldValue = 0;
}

void Planet::setMaxShieldValue(int32_t v) {
    maxShieldValue = v;
    if (v < shieldValue) shieldValue = v;
}

void Planet::setLife(int32_t v) {
    // A planet already destroyed (a projectile still in flight hits it) is not removed a second time.
    const bool wasAlive = life > 0;
    life = v;
    if (v <= 0 && wasAlive) killPlanet();
    if (life > initLife) life = initLife;
}

void Planet::killPlanet() {
    FlowServices::Get().RemovePlanet(this);
    DelegatesAndEvents::PlanetDestroyed(this);
}
