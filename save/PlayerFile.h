#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveFormat.h"
#include "world/WorldEnums.h"
#include "world/PlayerInfo.h"

// Writes and reads one best result: score, nbTurn, civType.
class ScenarioVictoryStatSerializer {
public:
    static void write(const ScenarioVictoryStat& stat, save_format::ByteWriter& writer);
    static ScenarioVictoryStat read(save_format::ByteReader& reader);
    static void readInto(save_format::ByteReader& reader, ScenarioVictoryStat& stat);
};

// The "PlayerInfo" record of the player file: the stored part of the profile, in file order. The last two values
// came later and may be missing from an older file.
struct PlayerRecord {
    float version = 0.0f;
    bool soundOn = true;
    bool musicOn = true;
    std::vector<int32_t> resourceTypeDisplayedIndex;
    std::vector<bool> resourceUnlocked;
    std::vector<bool> structureUnlocked;
    std::vector<bool> slotTypeUnlocked;
    std::vector<bool> planetTypeUnlocked;
    std::vector<bool> researchUnlocked;
    std::vector<int32_t> achievementsValue;
    bool logOnGooglePlay = false;
    Constants::TEMPERATURE_MODE temperatureMode = Constants::TEMPERATURE_MODE::CELSIUS;
    std::vector<ScenarioVictoryStat> scenarioVictoryStats;
    std::optional<bool> isLandscapeMode;
    std::optional<bool> decalTopUI;
};

// Writes and reads the profile's record. Reading decodes the whole record first and changes the profile only once
// it is complete, so a damaged record never leaves a profile half replaced.
class PlayerInfoSerializer {
public:
    static void write(const PlayerInfo& profile, save_format::ByteWriter& writer);
    // A new profile (constructor defaults) with the record read into it.
    static std::unique_ptr<PlayerInfo> read(save_format::ByteReader& reader);
    static void readInto(save_format::ByteReader& reader, PlayerInfo& profile);

    // The record's values, or DecodeError.
    static PlayerRecord decode(save_format::ByteReader& reader);
    // In record order, the switches through their setters (which reach the sound manager) before the arrays.
    static void apply(const PlayerRecord& record, PlayerInfo& profile);
};

// The player file: a key-tagged file in the data folder whose one tag, "PlayerInfo", holds the profile. The
// address may carry its tag ("Save/SavedGalaxy.txt?tag=PlayerInfo"); without one the tag is "PlayerInfo".
class PlayerFile {
public:
    static constexpr std::string_view TAG = "PlayerInfo";
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

#define TERRAMUND_PLAYER_FILE_LOAD(X) X(LOADED, = 0) X(NO_FILE, ) X(NO_TAG, ) X(UNREADABLE, )
    TERRAMUND_ENUM_DECLARE(LOAD_RESULT, TERRAMUND_PLAYER_FILE_LOAD)

    static bool Exists(const std::string& address);
    static bool TagExists(const std::string& address);
    // Writes the profile under the tag, keeping the file's other tags; a file that cannot be read is kept aside
    // first. False (and the reason in the log) when the write fails; the old file is then intact.
    static bool Save(const std::string& address, const PlayerInfo& profile);
    // The title's read: with the tag, the profile takes the record and "Load version " is logged; without it, the
    // profile keeps its values and its key bindings are set to their defaults; a file that cannot be read is kept
    // aside and the profile is left as it was.
    static LOAD_RESULT Load(const std::string& address, PlayerInfo& profile);
    // Deletes the whole file.
    static void Delete(const std::string& address);

    // Pure parts, over bytes.
    using Tags = std::map<std::string, std::string, std::less<>>;
    static std::string Encode(const Tags& tags);
    // The tags of a whole file, or DecodeError.
    static Tags Decode(std::string_view bytes);
    // The profile in a file's bytes (a new profile with the record read into it), or null.
    static std::unique_ptr<PlayerInfo> DecodeProfile(std::string_view bytes, std::string* error = nullptr);
    static std::string EncodeProfile(const PlayerInfo& profile);
};
TERRAMUND_OWNED_ENUM_TABLE(PlayerFile, LOAD_RESULT, TERRAMUND_PLAYER_FILE_LOAD)
