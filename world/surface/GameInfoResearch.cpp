// Research state and bonuses of the game state. Stubs: neutral results, no side effects.
#include "world/GameInfo.h"

bool GameInfo::hasAcquiredResearch(Constants::RESEARCH_TYPES) const { return false; }
bool GameInfo::hasAcquiredResearch(Constants::RESEARCH_TYPES, int32_t) const { return false; }
int32_t GameInfo::getResearchLevel(Constants::RESEARCH_TYPES) const { return 0; }
float GameInfo::getResearchParam(Constants::RESEARCH_TYPES) { return 0.0f; }
float GameInfo::getResearchParam(Constants::RESEARCH_TYPES) const { return 0.0f; }
bool GameInfo::hasOneOfTheseResearch(const std::vector<Constants::RESEARCH_TYPES>&) const { return false; }
int32_t GameInfo::getPriceForNextResearch() const { return 0; }
bool GameInfo::canBuyNextResearch() const { return false; }
void GameInfo::AcquiredResearch(Constants::RESEARCH_TYPES, int32_t) {}
void GameInfo::AcquiredFreeResearch(Constants::RESEARCH_TYPES) {}
void GameInfo::AcquireFreeResearch(Constants::RESEARCH_TYPES, int32_t) {}
void GameInfo::drawResearchOrder() {}
std::vector<int32_t> GameInfo::getListOfResearchStructForLevel(int32_t) const { return {}; }
bool GameInfo::CanHaveAccessToThisStructure(int32_t, Constants::STRUCTURE_NAMES, bool) const { return false; }
bool GameInfo::isThisStuctureIsAvailableFromResearch(Constants::STRUCTURE_NAMES, int32_t) const { return true; }
ResourceList GameInfo::getPriceForDestructStructure(const ResourceList&) const { return {}; }
ResourceList GameInfo::getPriceForDestructStructure(const NaturalStructure*) const { return {}; }
void GameInfo::UpdateProdLevelForCiv() {}
int32_t GameInfo::getTimeForConstructionWithBonus(int32_t t) const { return t; }
int32_t GameInfo::getAscentionWithResearch(int32_t v) const { return v; }
int32_t GameInfo::getFoodEatenWithResearch(int32_t v) const { return v; }
int32_t GameInfo::getNbslotReveal() const { return 3; }
int32_t GameInfo::getCivCostInAscention() const { return 0; }
float GameInfo::getCriticalRessourceBonus(float v) const { return v; }
int32_t GameInfo::getNbWorkerWithResearchBonus(int32_t v) const { return v; }
float GameInfo::getWeaponRange(float r) const { return r; }
int32_t GameInfo::getCivResistenceWithResearch(int32_t v) const { return v; }
int32_t GameInfo::getDiplomacyBonus() const { return 0; }
int32_t GameInfo::getEnergieWithResearchBonus(int32_t v) const { return v; }
float GameInfo::getPlanetRangeWithBonus(float r) const { return r; }
float GameInfo::getSpeedOnPrefGroundBonus(float v) const { return v; }
int32_t GameInfo::getWeaponDamage(int32_t d) const { return d; }
int32_t GameInfo::getTradeBonus(int32_t q) const { return q; }
int32_t GameInfo::getShieldChargeWithBonus(int32_t v) const { return v; }
