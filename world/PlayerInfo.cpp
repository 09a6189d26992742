/*
 * Keeps the player's profile: settings, key bindings, unlock tables, achievement values and the
 * best result per scenario. Reads check the table's bounds and fall back to a neutral value, while
 * writes grow the table, so a profile with short tables works like a full one. Unlocks and scores
 * are also passed on to FlowServices, which must be reachable through Get(). What the profile
 * needs from the content, the sound and the scenes comes through static function pointers, and a
 * null one is skipped or gives a neutral answer.
 */
#include "world/PlayerInfo.h"

#include <algorithm>
#include <cstring>

#include "world/Faction.h"
#include "world/FlowServices.h"
#include "world/GameInfo.h"
#include "world/Planet.h"
#include "world/SolarSystem.h"

namespace {
// Must equal the number of entries listed in initResourceTypeDisplayedIndex, so that both ways of
// filling the line give the same length.
constexpr int32_t kResourceLineCells = 36;
// These are starting sizes, not limits: tables written through mark, CountedFlags, statOf or
// raiseAchievementValue grow when an index lies past the end.
constexpr int32_t kWideTable = 99;
constexpr int32_t kNarrowTable = 50;
constexpr int32_t kScenarioStats = 100;
constexpr int32_t kAchievementValues = 30;
} // namespace

PlayerInfo::PlayerInfo()
    : resourceUnlocked(kWideTable, false),
      structureUnlocked(kWideTable, false),
      slotTypeUnlocked(kNarrowTable, false),
      planetTypeUnlocked(kWideTable, false),
      researchUnlocked(kNarrowTable, false),
      HasMeetCiv(kNarrowTable, false),
      HasMeetCivRecently(kNarrowTable, false),
      scenarioVictoryStats(kScenarioStats),
      achievementsValue(kAchievementValues, 0) {
    // A new profile starts with an empty resource line; the default order appears once
    // initResourceTypeDisplayedIndex is called.
    InitResourceTypeDisplayedIndexWithNone();
}

// The slow path of Instance(), taken while there is no current profile.
PlayerInfo& PlayerInfo::makeDefault() {
    current_ = std::make_unique<PlayerInfo>();
    return *current_;
}

// The previous profile is destroyed here, so references obtained earlier from Instance() must not
// be used afterwards. After a null, the next Instance() call builds the default.
void PlayerInfo::setInstance(std::unique_ptr<PlayerInfo> profile) { current_ = std::move(profile); }

// The field is stored before the switch is called, so a switch that reads the profile sees the new
// value. The call is made even when the value is unchanged.
void PlayerInfo::setSoundOn(bool value) {
    soundOn = value;
    if (soundSwitch) soundSwitch(value);
}

void PlayerInfo::setMusicOn(bool value) {
    musicOn = value;
    if (musicSwitch) musicSwitch(value);
}

// Takes the binding by reference because the fallback is written back: a stored 0 for
// AccelerateKeycode_ becomes 116 on the first read and stays so. This is why the key getters are
// not const.
int32_t PlayerInfo::keyOrDefault(int32_t& stored, int32_t fallback) {
    if (stored == 0) stored = fallback;
    return stored;
}

int32_t PlayerInfo::AccelerateKeycode() { return keyOrDefault(AccelerateKeycode_, KEY_T); }
int32_t PlayerInfo::PlayKeycode() { return keyOrDefault(PlayKeycode_, KEY_P); }
int32_t PlayerInfo::NextPlanetKeycode() { return keyOrDefault(NextPlanetKeycode_, KEY_RIGHT_ARROW); }
int32_t PlayerInfo::PreviousPlanetKeycode() { return keyOrDefault(PreviousPlanetKeycode_, KEY_LEFT_ARROW); }
int32_t PlayerInfo::BuildMenuKeycode() { return keyOrDefault(BuildMenuKeycode_, KEY_B); }
int32_t PlayerInfo::BuyCivKeyCode() { return keyOrDefault(BuyCivKeyCode_, KEY_H); }

// The order matters: the field is set first so that the save can take the new orientation, and the
// title is loaded last, after the save call has returned.
void PlayerInfo::ChangeScreenOrientation(bool landscape) {
    isLandscapeMode = landscape;
    FlowServices::Get().Save();
    if (loadTitleScene) loadTitleScene();
}

// -1 marks a cell that shows no resource.
void PlayerInfo::InitResourceTypeDisplayedIndexWithNone() { resourceTypeDisplayedIndex.assign(kResourceLineCells, -1); }

// A rearrangement of 0 to 32, each present once, followed by three empty cells. Most types sit at
// their own number; 4 and 26 change places, while cells 5, 6, 19 and 30 hold 19, 30, 6 and 5.
void PlayerInfo::initResourceTypeDisplayedIndex() {
    resourceTypeDisplayedIndex = {0,  1,  2,  3,  26, 19, 30, 7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                  18, 6,  20, 21, 22, 23, 24, 25, 4,  27, 28, 29, 5,  31, 32, -1, -1, -1};
}

// Tables read from an old player file may be shorter than the enumerations; an index past the end reads as unmarked
// and marking it grows the table instead of writing out of bounds.
bool PlayerInfo::marked(const std::vector<bool>& table, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(table.size()) && table[index];
}

void PlayerInfo::mark(std::vector<bool>& table, int32_t index) {
    if (index < 0) return;
    // Marking index 50 in a table of 50 makes it 51 long; entries added on the way stay unmarked.
    if (index >= static_cast<int32_t>(table.size())) table.resize(index + 1, false);
    table[index] = true;
}

// A whole new table needs a full recount, since the old count says nothing about it. The version
// moves on even if the flags are the same, which costs at most one needless recount for whoever
// kept a derived number.
CountedFlags& CountedFlags::operator=(std::vector<bool> flags) {
    flags_ = std::move(flags);
    set_ = static_cast<int32_t>(std::count(flags_.begin(), flags_.end(), true));
    version_ = nextVersion();
    return *this;
}

void CountedFlags::setAnew(std::size_t index) {
    if (index >= flags_.size()) flags_.resize(index + 1, false);
    // Testing again keeps the count right whoever calls this: a flag already set must not be
    // counted twice, and the version must not move without a change.
    if (flags_[index]) return;
    flags_[index] = true;
    ++set_;
    version_ = nextVersion();
}

namespace {
// The limit leaves out marks past the range the caller wants counted, as a table may be longer
// than its enumeration.
int32_t countMarked(const std::vector<bool>& table, std::size_t limit) {
    int32_t n = 0;
    for (std::size_t i = 0; i < table.size() && i < limit; ++i)
        if (table[i]) ++n;
    return n;
}
} // namespace

void PlayerInfo::UnlockResource(Constants::RESOURCE_TYPES type) { UnlockResource(static_cast<int32_t>(type)); }
bool PlayerInfo::IsResourceUnlocked(Constants::RESOURCE_TYPES type) const { return IsResourceUnlocked(static_cast<int32_t>(type)); }
bool PlayerInfo::IsResourceUnlocked(int32_t index) const { return marked(resourceUnlocked.flags(), index); }

void PlayerInfo::UnlockStructure(Constants::STRUCTURE_NAMES name) {
    bool already = IsStructureUnlocked(name);
    // A negative name cast to size_t would become a huge index and make the table try to grow to
    // it.
    if (static_cast<int32_t>(name) >= 0) structureUnlocked.set(static_cast<std::size_t>(name));
    if (already)
        FlowServices::Get().checkAndReplaceAchievement(Constants::ACHIEVEMENTS::ALL_STRUCTURES,
                                                       getNbArtificialStructuresBuild());
}

bool PlayerInfo::IsStructureUnlocked(Constants::STRUCTURE_NAMES name) const {
    return marked(structureUnlocked.flags(), static_cast<int32_t>(name));
}

int32_t PlayerInfo::getNbStructuresUnlocked() const { return structureUnlocked.count(); }

int32_t PlayerInfo::getNbArtificialStructures() const {
    return artificialStructureRows ? static_cast<int32_t>(artificialStructureRows().size()) : 0;
}

// Counts the listed names that are unlocked and keeps the result until the flags or the list
// change. A name listed twice counts twice, and a reordered list is counted again because the
// comparison is by position.
int32_t PlayerInfo::getNbArtificialStructuresBuild() const {
    if (!artificialStructureRows) return 0;
    const std::vector<Constants::STRUCTURE_NAMES>& names = artificialStructureRows();
    // The names compare as bytes: the element-wise compare of enumerations cost more than the count it saves.
    const bool sameNames = builtCount_.names.size() == names.size() &&
                           (names.empty() || std::memcmp(builtCount_.names.data(), names.data(),
                                                         names.size() * sizeof(Constants::STRUCTURE_NAMES)) == 0);
    // The kept version starts at 0 while real versions start at 1, so the first call cannot match
    // and does count.
    if (builtCount_.flagsVersion == structureUnlocked.version() && sameNames) return builtCount_.value;
    int32_t n = 0;
    for (Constants::STRUCTURE_NAMES name : names)
        if (IsStructureUnlocked(name)) ++n;
    builtCount_.flagsVersion = structureUnlocked.version();
    // The names are copied, not pointed to, so that a change the hook makes inside its own list is
    // noticed at the next call.
    builtCount_.names = names;
    builtCount_.value = n;
    return n;
}

void PlayerInfo::UnlockGroundType(Constants::GROUND_TYPE ground) { mark(slotTypeUnlocked, static_cast<int32_t>(ground)); }
bool PlayerInfo::IsUnlockGroundType(Constants::GROUND_TYPE ground) const {
    return marked(slotTypeUnlocked, static_cast<int32_t>(ground));
}

void PlayerInfo::UnlockPlanetType(Constants::PLANET_MATRICE_TYPE type) {
    mark(planetTypeUnlocked, static_cast<int32_t>(type));
    FlowServices::Get().checkAndReplaceAchievement(Constants::ACHIEVEMENTS::ALL_PLANETS_TYPE,
                                                   getNbPlanetTypeDiscovered());
}

bool PlayerInfo::IsUnlockPlanetType(Constants::PLANET_MATRICE_TYPE type) const {
    return IsUnlockPlanetType(static_cast<int32_t>(type));
}
bool PlayerInfo::IsUnlockPlanetType(int32_t index) const { return marked(planetTypeUnlocked, index); }
int32_t PlayerInfo::getNbPlanetTypeDiscovered() const {
    return countMarked(planetTypeUnlocked, Constants::NUMBER_OF_PLANET_MATRICE_TYPE);
}

void PlayerInfo::UnlockResearch(Constants::RESEARCH_TYPES type) {
    FlowServices& flow = FlowServices::Get();
    // Without a running game the discovery is dated day 0.
    flow.DiscoverTechno(type, GameInfo::instance ? GameInfo::instance->nbDaysElapsed : 0);
    flow.checkAndReplaceAchievement(Constants::ACHIEVEMENTS::ALL_RESEARCHS, getNbResearchUnlocked());
    mark(researchUnlocked, static_cast<int32_t>(type));
}

bool PlayerInfo::IsUnlockResearch(Constants::RESEARCH_TYPES type) const { return IsUnlockResearch(static_cast<int32_t>(type)); }
bool PlayerInfo::IsUnlockResearch(int32_t index) const { return marked(researchUnlocked, index); }
int32_t PlayerInfo::getNbResearchUnlocked() const { return countMarked(researchUnlocked, researchUnlocked.size()); }

int32_t PlayerInfo::getAchievementValue(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(achievementsValue.size()) ? achievementsValue[index] : 0;
}

// Reached from setAchievementValue when the value is not already held: a higher value, an index
// past the end or a negative index, which is ignored.
void PlayerInfo::raiseAchievementValue(int32_t index, int32_t value) {
    if (index < 0) return;
    if (index >= static_cast<int32_t>(achievementsValue.size())) achievementsValue.resize(index + 1, 0);
    // Still needed after growing: a new slot holds 0, so a value of -2 leaves it at 0.
    if (value > achievementsValue[index]) achievementsValue[index] = value;
}

namespace {
// Answers for scenarios outside the table: score 0, nbTurn -1 and the default species, the same as
// an entry that was never played.
const ScenarioVictoryStat kNoResult{};
}

int32_t PlayerInfo::getScenarioScore(Constants::SCENARIO_NAME s) const {
    int32_t i = static_cast<int32_t>(s);
    return i >= 0 && i < static_cast<int32_t>(scenarioVictoryStats.size()) ? scenarioVictoryStats[i].score
                                                                          : kNoResult.score;
}

int32_t PlayerInfo::getScenarioTurn(Constants::SCENARIO_NAME s) const {
    int32_t i = static_cast<int32_t>(s);
    return i >= 0 && i < static_cast<int32_t>(scenarioVictoryStats.size()) ? scenarioVictoryStats[i].nbTurn
                                                                          : kNoResult.nbTurn;
}

Constants::CIV_TYPES PlayerInfo::getScenarioCivType(Constants::SCENARIO_NAME s) const {
    int32_t i = static_cast<int32_t>(s);
    return i >= 0 && i < static_cast<int32_t>(scenarioVictoryStats.size()) ? scenarioVictoryStats[i].civType
                                                                          : kNoResult.civType;
}

// A mode needs just a positive score. Other scenarios also need a recorded number of days, so a
// score stored by the three-argument UpdateHighscore alone does not complete them.
bool PlayerInfo::isScenarioCompleted(Constants::SCENARIO_NAME s) const {
    bool mode = scenarioIsMode && scenarioIsMode(s);
    return getScenarioScore(s) > 0 && (mode || getScenarioTurn(s) > 0);
}

namespace {
// Gives the entry to write to, adding default entries up to it, or null for a negative scenario.
// The pointer holds only until the table next grows.
ScenarioVictoryStat* statOf(std::vector<ScenarioVictoryStat>& stats, Constants::SCENARIO_NAME s) {
    int32_t i = static_cast<int32_t>(s);
    if (i < 0) return nullptr;
    if (i >= static_cast<int32_t>(stats.size())) stats.resize(i + 1);
    return &stats[i];
}
} // namespace

void PlayerInfo::UpdateHighscore(int32_t score, Constants::CIV_TYPES species, Constants::SCENARIO_NAME s) {
    ScenarioVictoryStat* stat = statOf(scenarioVictoryStats, s);
    if (!stat) return;
    // A tie counts as a new best, so the species of the latest equal result is kept.
    if (score >= stat->score) {
        stat->score = score;
        stat->civType = species;
    }
}

// Score and days are separate records, and improving either one sets the species. With 500 points
// in 40 days stored, a game of 300 points in 30 days leaves the score at 500, lowers nbTurn to 30
// and stores its own species.
void PlayerInfo::UpdateHighscore(int32_t score, int32_t days, Constants::CIV_TYPES species, Constants::SCENARIO_NAME s) {
    UpdateHighscore(score, species, s);
    ScenarioVictoryStat* stat = statOf(scenarioVictoryStats, s);
    if (!stat) return;
    // nbTurn starts at -1, meaning no time yet, so the first result is taken whatever its length.
    if (stat->nbTurn <= 0 || days <= stat->nbTurn) {
        stat->nbTurn = days;
        stat->civType = species;
    }
    if (s == Constants::SCENARIO_NAME::BUILDER)
        FlowServices::Get().checkAndReplaceAchievement(Constants::ACHIEVEMENTS::SCORE, score);
}

std::vector<Constants::CIV_TYPES> PlayerInfo::getListOfCivTypesUnlock() const {
    std::vector<Constants::CIV_TYPES> species;
    for (int32_t i = 0; i < Constants::NUMBER_OF_CIV_TYPE; ++i) species.push_back(static_cast<Constants::CIV_TYPES>(i));
    return species;
}

std::vector<Constants::CIV_TYPES> PlayerInfo::getListOfCivTypesForCapsules() const {
    // Less the player's species, those available on a colonised planet and those of the AI factions.
    std::vector<Constants::CIV_TYPES> species = getListOfCivTypesUnlock();
    const GameInfo* game = GameInfo::instance;
    // Outside a game there is nothing to exclude, so the full list is returned.
    if (!game) return species;
    // Dropping a species that is already gone changes nothing, so planets and factions may repeat
    // one another.
    auto drop = [&](Constants::CIV_TYPES type) {
        species.erase(std::remove(species.begin(), species.end(), type), species.end());
    };
    drop(game->playerFaction);
    for (const Planet* planet : game->colonizedPlanets)
        for (Constants::CIV_TYPES type : planet->listOfCivTypesAvailables) drop(type);
    if (game->currentSolarSystem)
        for (const auto& faction : game->currentSolarSystem->factions)
            if (faction) drop(faction->civType);
    return species;
}

float PlayerInfo::getProdTimeModifier(Constants::CIV_TYPES species) const {
    // Without the hook the modifier is 0.
    return speciesProdTimeModifier ? speciesProdTimeModifier(species) : 0.0f;
}
