// Planet tags. Stubs: neutral results, no side effects.
#include "world/Planet.h"

bool Planet::AddTag(Constants::PLANET_TAGS) { return false; }
bool Planet::RemoveTag(Constants::PLANET_TAGS) { return false; }
bool Planet::hasTag(Constants::PLANET_TAGS pTag) const { return (planetTag & pTag) == pTag; }
void Planet::checkTag(Constants::PLANET_TAGS) {}
void Planet::UpdateStructureTag() {}
