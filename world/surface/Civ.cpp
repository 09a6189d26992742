// The inhabitant. Stubs: neutral results, no side effects.
#include "world/Civ.h"

Civ::Civ(Constants::CIV_TYPES type) : civType(type) {}
void Civ::CalculateProdTimeModifier() {}
void Civ::affect(Slot*) {}
void Civ::desaffect() {}
void Civ::desaffectFromStructure() {}
void Civ::AffectTask(Structure*) {}
void Civ::setTask(Constants::CIV_TASK) {}
bool Civ::isOnPrefGround(Constants::GROUND_TYPE) const { return false; }
float Civ::getProdTimeModifier() const { return 0.0f; }
int32_t Civ::getSurvivalBase() const { return 0; }
float Civ::getSurvivalStat(int32_t, int32_t) { return 0.0f; }
float Civ::getPercentCritical() const { return 0.0f; }
ResourceList Civ::getPrefResource() const { return {}; }
int32_t Civ::getFoodEaten() const { return 0; }
int32_t Civ::getAscentionSpeed() const { return 0; }
