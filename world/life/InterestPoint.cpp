// Interest point. Stubs: neutral results, no side effects.
#include "world/InterestPoint.h"

void InterestPoint::Init() {}
void InterestPoint::Init(MiniPlanetService*, const PlanetMatriceSO::PlanetMatriceStruct&, float) {}
void InterestPoint::InitAsteroidFromDestroyedSlot(MiniPlanetService*, const PlanetMatriceSO::PlanetMatriceStruct&, Slot*,
                                                  float) {}
void InterestPoint::Destroy() {}
