#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/Constants.h"
#include "world/FlowServices.h"

// The best result of one scenario.
struct ScenarioVictoryStat {
    int32_t score = 0;
    int32_t nbTurn = -1;
    Constants::CIV_TYPES civType = Constants::CIV_TYPES::CHICKEN;
};

// A table of flags that keeps the number of those set (the resource count is asked at every stock change) and a
// version that changes with every flag, so counts derived from it can be kept. It reads and is assigned as the
// std::vector<bool> it holds (the player file's form).
class CountedFlags {
public:
    CountedFlags() = default;
    CountedFlags(std::size_t size, bool value) : flags_(size, value), set_(value ? static_cast<int32_t>(size) : 0) {}
    CountedFlags& operator=(std::vector<bool> flags);
    CountedFlags& operator=(std::initializer_list<bool> flags) { return *this = std::vector<bool>(flags); }

    operator const std::vector<bool>&() const { return flags_; }
    const std::vector<bool>& flags() const { return flags_; }
    std::size_t size() const { return flags_.size(); }
    bool empty() const { return flags_.empty(); }
    bool operator[](std::size_t index) const { return flags_[index]; }
    int32_t count() const { return set_; }
    // Sets one flag, growing the table up to it. Inline for the flag already set, the case of every stock change.
    void set(std::size_t index) {
        if (index < flags_.size() && flags_[index]) return;
        setAnew(index);
    }
    // Equal versions mean equal flags: every table gets a version of its own, and a copy carries its original's.
    uint64_t version() const { return version_; }

    friend bool operator==(const CountedFlags& a, const CountedFlags& b) { return a.flags_ == b.flags_; }

private:
    void setAnew(std::size_t index);
    static uint64_t nextVersion() {
        static uint64_t last = 0;
        return ++last;
    }

    std::vector<bool> flags_;
    int32_t set_ = 0;
    uint64_t version_ = nextVersion();
};

// The player's profile across games: settings, the resource-line order, what has been met, achievement progress
// and the best result per scenario. Made with defaults on first use; the player file replaces it at the title.
class PlayerInfo {
public:
    // Key codes of the bindings (the engine's key numbering).
    static constexpr int32_t KEY_T = 116, KEY_P = 112, KEY_RIGHT_ARROW = 275, KEY_LEFT_ARROW = 276, KEY_B = 98,
                             KEY_H = 104;

    std::vector<int32_t> resourceTypeDisplayedIndex;
    float version = 0.0f;
    bool musicOn = true;
    bool soundOn = true;
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    CountedFlags resourceUnlocked;
    CountedFlags structureUnlocked;
    std::vector<bool> slotTypeUnlocked;
    std::vector<bool> planetTypeUnlocked;
    std::vector<bool> researchUnlocked;
    std::vector<bool> HasMeetCiv;
    std::vector<bool> HasMeetCivRecently;
    int32_t AccelerateKeycode_ = KEY_T;
    int32_t PlayKeycode_ = KEY_P;
    int32_t NextPlanetKeycode_ = KEY_RIGHT_ARROW;
    int32_t PreviousPlanetKeycode_ = KEY_LEFT_ARROW;
    int32_t BuildMenuKeycode_ = KEY_B;
    int32_t BuyCivKeyCode_ = KEY_H;
    std::vector<ScenarioVictoryStat> scenarioVictoryStats;
    std::vector<int32_t> achievementsValue;
    bool logOnGooglePlay = false;
    Constants::TEMPERATURE_MODE temperatureMode = Constants::TEMPERATURE_MODE::CELSIUS;
    bool isLandscapeMode = false;
    bool decalTopUI = false;

    PlayerInfo();

    // The current profile, made with defaults on first use. Inline: every stock change asks for it.
    static PlayerInfo& Instance() {
        if (!current_) [[unlikely]]
            return makeDefault();
        return *current_;
    }
    // Replaces the current profile (the player file's read); null goes back to a fresh default.
    static void setInstance(std::unique_ptr<PlayerInfo> profile);

    // Settings. The switches also reach the sound manager.
    bool SoundOn() const { return soundOn; }
    void setSoundOn(bool value);
    bool MusicOn() const { return musicOn; }
    void setMusicOn(bool value);
    Constants::TEMPERATURE_MODE TemperatureMode() const { return temperatureMode; }
    void setTemperatureMode(Constants::TEMPERATURE_MODE value) { temperatureMode = value; }
    bool IsLandscapeMode() const { return isLandscapeMode; }
    void setIsLandscapeMode(bool value) { isLandscapeMode = value; }
    bool DecalTopUI() const { return decalTopUI; }
    void setDecalTopUI(bool value) { decalTopUI = value; }
    float Version() const { return version; }
    void setVersion(float value) { version = value; }

    // Key bindings: a stored 0 (no key) reads as the default, which is then stored.
    int32_t AccelerateKeycode();
    void setAccelerateKeycode(int32_t value) { AccelerateKeycode_ = value; }
    int32_t PlayKeycode();
    void setPlayKeycode(int32_t value) { PlayKeycode_ = value; }
    int32_t NextPlanetKeycode();
    void setNextPlanetKeycode(int32_t value) { NextPlanetKeycode_ = value; }
    int32_t PreviousPlanetKeycode();
    void setPreviousPlanetKeycode(int32_t value) { PreviousPlanetKeycode_ = value; }
    int32_t BuildMenuKeycode();
    void setBuildMenuKeycode(int32_t value) { BuildMenuKeycode_ = value; }
    int32_t BuyCivKeyCode();
    void setBuyCivKeyCode(int32_t value) { BuyCivKeyCode_ = value; }

    // Stores the orientation, saves through the game controller and reloads the title.
    void ChangeScreenOrientation(bool landscape);
    bool canUseSocial() const { return true; }
    void hasLogOnGooglePlayGameService() { logOnGooglePlay = true; }

    // Resource line.
    void InitResourceTypeDisplayedIndexWithNone();
    void initResourceTypeDisplayedIndex();

    // Things met.
    void UnlockResource(Constants::RESOURCE_TYPES type);
    // Inline: every stock change reports the count and marks its type.
    void UnlockResource(int32_t index) {
        FlowServices::Get().checkAndReplaceAchievement(Constants::ACHIEVEMENTS::ALL_RESOURCES, getNbResourcesUnlocked());
        if (index >= 0) resourceUnlocked.set(static_cast<std::size_t>(index));
    }
    bool IsResourceUnlocked(Constants::RESOURCE_TYPES type) const;
    bool IsResourceUnlocked(int32_t index) const;
    int32_t getNbResourcesUnlocked() const { return resourceUnlocked.count(); }
    void UnlockStructure(Constants::STRUCTURE_NAMES name);
    bool IsStructureUnlocked(Constants::STRUCTURE_NAMES name) const;
    int32_t getNbStructuresUnlocked() const;
    int32_t getNbArtificialStructures() const;
    int32_t getNbArtificialStructuresBuild() const;
    void UnlockGroundType(Constants::GROUND_TYPE ground);
    bool IsUnlockGroundType(Constants::GROUND_TYPE ground) const;
    bool IsUnlockGroundType(int32_t) const { return false; }
    void UnlockPlanetType(Constants::PLANET_MATRICE_TYPE type);
    bool IsUnlockPlanetType(Constants::PLANET_MATRICE_TYPE type) const;
    bool IsUnlockPlanetType(int32_t index) const;
    int32_t getNbPlanetTypeDiscovered() const;
    void UnlockResearch(Constants::RESEARCH_TYPES type);
    bool IsUnlockResearch(Constants::RESEARCH_TYPES type) const;
    bool IsUnlockResearch(int32_t index) const;
    int32_t getNbResearchUnlocked() const;

    // Achievement values only rise.
    int32_t getAchievementValue(int32_t index) const;
    // Whether setAchievementValue(index, value) would leave the profile as it is.
    bool holdsAchievementValue(int32_t index, int32_t value) const {
        return index >= 0 && index < static_cast<int32_t>(achievementsValue.size()) && value <= achievementsValue[index];
    }
    void setAchievementValue(int32_t index, int32_t value) {
        // Inline for a value already reached, which every stock change passes again.
        if (holdsAchievementValue(index, value)) return;
        raiseAchievementValue(index, value);
    }

    // Best results.
    int32_t getScenarioScore(Constants::SCENARIO_NAME s) const;
    int32_t getScenarioTurn(Constants::SCENARIO_NAME s) const;
    Constants::CIV_TYPES getScenarioCivType(Constants::SCENARIO_NAME s) const;
    bool isScenarioCompleted(Constants::SCENARIO_NAME s) const;
    bool isScenarioAvailable(Constants::SCENARIO_NAME) const { return true; }
    bool isFirstPlayerGame() const { return getScenarioScore(Constants::SCENARIO_NAME::TUTORIAL) == 0; }
    void UpdateHighscore(int32_t score, Constants::CIV_TYPES species, Constants::SCENARIO_NAME s);
    void UpdateHighscore(int32_t score, int32_t days, Constants::CIV_TYPES species, Constants::SCENARIO_NAME s);

    // Species.
    std::vector<Constants::CIV_TYPES> getListOfCivTypesUnlock() const;
    std::vector<Constants::CIV_TYPES> getListOfCivTypesForCapsules() const;
    float getProdTimeModifier(Constants::CIV_TYPES species) const;

    // What the profile needs of the content and the game scene, set by their owners; absent means none.
    // Level rows of every structure category but NATURE, by name (for the ALL_STRUCTURES counts). The list is the
    // hook's own and is read at every natural harvest, so the hook keeps it rather than building a new one.
    static inline const std::vector<Constants::STRUCTURE_NAMES>& (*artificialStructureRows)() = nullptr;
    // Whether a scenario is a mode (its modeType in the scenario table).
    static inline bool (*scenarioIsMode)(Constants::SCENARIO_NAME) = nullptr;
    // The species' prodTimeModifier in the species table.
    static inline float (*speciesProdTimeModifier)(Constants::CIV_TYPES) = nullptr;
    // Loads the scene "TitleScene" (the engine's scene manager).
    static inline void (*loadTitleScene)() = nullptr;
    // The sound manager's switches.
    static inline void (*soundSwitch)(bool) = nullptr;
    static inline void (*musicSwitch)(bool) = nullptr;

private:
    static inline std::unique_ptr<PlayerInfo> current_;
    static PlayerInfo& makeDefault();
    void raiseAchievementValue(int32_t index, int32_t value);

    // The ALL_STRUCTURES count, asked at every natural harvest, kept for the flags and names it was made from.
    struct BuiltCount {
        uint64_t flagsVersion = 0;
        std::vector<Constants::STRUCTURE_NAMES> names;
        int32_t value = 0;
    };
    mutable BuiltCount builtCount_;

    static bool marked(const std::vector<bool>& table, int32_t index);
    static void mark(std::vector<bool>& table, int32_t index);
    int32_t keyOrDefault(int32_t& stored, int32_t fallback);
};
