// Planet daily update. Stubs: neutral results, no side effects.
#include "world/Planet.h"

void Planet::updateSimulation(int32_t) {}
bool Planet::IsInDanger() const { return false; }
int32_t Planet::getAscentionPerPeriod() const { return 0; }
int32_t Planet::getNbPollutionWithBonus() const { return 0; }
int32_t Planet::getNaturalRegenWithBonus() const { return 0; }
// Period operations: a planet without a day length (never made) answers as if no time had passed.
int32_t Planet::getTimeLeftBeforePeriod(uint32_t) const { return 0; }
bool Planet::isTimeForPeriod(uint32_t) const { return false; }
float Planet::getPercentageTimeLeftBeforePeriode(int32_t) const { return 0.0f; }
