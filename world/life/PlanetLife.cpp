// Planet shield, life and destruction. Stubs: the plain stores only.
#include "world/Planet.h"

void Planet::setShieldValue(int32_t v) { shieldValue = v; }
void Planet::setMaxShieldValue(int32_t v) { maxShieldValue = v; }
void Planet::setLife(int32_t v) { life = v; }
void Planet::killPlanet() {}
