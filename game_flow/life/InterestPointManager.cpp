// Interest-point drift. Stubs: neutral results, no side effects.
#include "game_flow/InterestPointManager.h"

InterestPointManager::InterestPointManager() {
    if (!Instance) Instance = this;
}
InterestPointManager::~InterestPointManager() {
    if (Instance == this) Instance = nullptr;
}
void InterestPointManager::CreateNewInterestingPoint() {}
void InterestPointManager::createInterestPointAfterPlanetExplode(MiniPlanetService*) {}
void InterestPointManager::UpdateInterestPointPosition() {}
void InterestPointManager::checkInterestPoindBoundaries() {}
