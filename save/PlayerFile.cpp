/*
 * Keeps the player's profile as one named record in a small checksummed file of tagged records.
 * Saving reads the current tags, replaces the profile's record, encodes the map again and writes
 * it only if the bytes changed. Loading goes the other way: the envelope is opened, the tags are
 * split out, the record is decoded into a PlayerRecord, and that is then applied to the profile.
 * Decoding faults travel as DecodeError and are caught here, where the whole file is moved aside
 * under another name. Saving and loading do nothing until the data folder is set.
 */
#include "save/PlayerFile.h"

#include <charconv>

#include "engine/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "save/SaveFiles.h"
#include "save/SheetFormat.h"
#include "world/WorldEnums.h"

using save_format::ByteReader;
using save_format::ByteWriter;
using save_format::DecodeError;

namespace {

// Cap on each list in the record, checked by the reader before the vector is sized, so a damaged
// count cannot ask for a huge allocation.
constexpr std::size_t kMaxArray = 4096;
constexpr std::size_t kMaxTags = 64;
constexpr std::size_t kMaxTagName = 256;

struct Address {
    std::string file;
    std::string tag;
};

// Cuts at the first marker: "a.txt?tag=X" gives file "a.txt" and tag "X", while plain "a.txt" gets
// the default tag. An address ending in "?tag=" yields an empty tag, not the default one.
Address split(const std::string& address) {
    constexpr std::string_view marker = "?tag=";
    const std::size_t at = address.find(marker);
    if (at == std::string::npos) return {address, std::string(PlayerFile::TAG)};
    return {address.substr(0, at), address.substr(at + marker.size())};
}

std::filesystem::path resolve(const std::string& file) { return engine::DataFolder::Resolve(file); }

void writeBools(ByteWriter& out, const std::vector<bool>& list) {
    out.count(list.size());
    for (bool v : list) out.boolean(v);
}
void writeInts(ByteWriter& out, const std::vector<int32_t>& list) {
    out.count(list.size());
    for (int32_t v : list) out.i32(v);
}
std::vector<bool> readBools(ByteReader& in) {
    // One byte per flag is the least an element can take, so a count of 10 with 9 bytes left fails
    // before the list is allocated.
    std::vector<bool> list(in.count(1, kMaxArray));
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = in.boolean();
    return list;
}
std::vector<int32_t> readInts(ByteReader& in) {
    // With 4 bytes per element, 40 bytes left allow at most 10 entries.
    std::vector<int32_t> list(in.count(4, kMaxArray));
    for (int32_t& v : list) v = in.i32();
    return list;
}
// A value of the tolerant tail: absent when the record ends before it or the byte is not a flag.
std::optional<bool> readTail(ByteReader& in) {
    // The reader steps past a byte before judging it, so a bad flag is still consumed and the next
    // tail value comes from the byte after it: bytes 7, 1 give absent, then true. Faults stop here
    // so that the rest of the record stays usable.
    if (in.atEnd()) return std::nullopt;
    try {
        return in.boolean();
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

std::string versionText(float version) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, whatever the locale. It adds no
    // terminating zero, so the string is built from the returned end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, version);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The file's tags (and its bytes in *raw), or why it cannot be read; nullopt without a file.
std::optional<PlayerFile::Tags> readTags(const std::filesystem::path& path, std::string& why, bool& unreadable,
                                         std::string* raw = nullptr) {
    // Callers tell the two empty results apart by this flag: false means there is no file, true
    // means there is one that could not be read or decoded, with the reason in why.
    unreadable = false;
    if (!engine::Files::Exists(path)) return std::nullopt;
    std::optional<std::string> bytes = save_files::ReadCapped(path, PlayerFile::kMaxFileBytes, why);
    if (!bytes) {
        unreadable = true;
        return std::nullopt;
    }
    try {
        PlayerFile::Tags tags = PlayerFile::Decode(*bytes);
        // The tags own copies of their text, so the bytes can be moved out now. This comes after
        // Decode, so raw stays untouched when decoding fails.
        if (raw) *raw = std::move(*bytes);
        return tags;
    } catch (const DecodeError& e) {
        why = e.what();
        unreadable = true;
        return std::nullopt;
    }
}

// Logs the outcome either way and returns nothing: a caller goes on even if the rename failed.
void keepAside(const std::filesystem::path& path, const std::string& why) {
    std::string error;
    if (auto kept = save_files::KeepAside(path, &error))
        engine::Debug::LogError("The player file cannot be read (" + why + "); kept as " + kept->filename().string());
    else
        engine::Debug::LogError("The player file cannot be read (" + why + ") nor kept aside: " + error);
}

} // namespace

void ScenarioVictoryStatSerializer::write(const ScenarioVictoryStat& stat, ByteWriter& writer) {
    writer.i32(stat.score);
    writer.i32(stat.nbTurn);
    writer.enumeration(stat.civType);
}

ScenarioVictoryStat ScenarioVictoryStatSerializer::read(ByteReader& reader) {
    ScenarioVictoryStat stat;
    readInto(reader, stat);
    return stat;
}

void ScenarioVictoryStatSerializer::readInto(ByteReader& reader, ScenarioVictoryStat& stat) {
    // All three values are read before stat is assigned, so a fault in the middle leaves the
    // caller's stat unchanged.
    const int32_t score = reader.i32();
    const int32_t nbTurn = reader.i32();
    const auto civType = reader.enumeration<Constants::CIV_TYPES>();
    stat = {score, nbTurn, civType};
}

// The record carries no field names, so this order must match decode exactly; moving or inserting
// a value shifts everything after it. A new value belongs at the end, read as a tail value, so
// that older records still decode.
void PlayerInfoSerializer::write(const PlayerInfo& p, ByteWriter& out) {
    out.f32(p.version);
    out.boolean(p.soundOn);
    out.boolean(p.musicOn);
    writeInts(out, p.resourceTypeDisplayedIndex);
    writeBools(out, p.resourceUnlocked);
    writeBools(out, p.structureUnlocked);
    writeBools(out, p.slotTypeUnlocked);
    writeBools(out, p.planetTypeUnlocked);
    writeBools(out, p.researchUnlocked);
    writeInts(out, p.achievementsValue);
    out.boolean(p.logOnGooglePlay);
    out.enumeration(p.temperatureMode);
    out.count(p.scenarioVictoryStats.size());
    for (const ScenarioVictoryStat& stat : p.scenarioVictoryStats) ScenarioVictoryStatSerializer::write(stat, out);
    out.boolean(p.isLandscapeMode);
    out.boolean(p.decalTopUI);
}

PlayerRecord PlayerInfoSerializer::decode(ByteReader& in) {
    PlayerRecord r;
    r.version = in.f32();
    r.soundOn = in.boolean();
    r.musicOn = in.boolean();
    r.resourceTypeDisplayedIndex = readInts(in);
    // Valid entries run from -1 to one less than the number of primary resource types; -1 is
    // accepted although it is no index.
    for (int32_t index : r.resourceTypeDisplayedIndex)
        if (index < -1 || index >= Constants::NUMBER_OF_PRIMARY_RESOURCE_TYPES)
            ByteReader::fail("a resource line entry that is no resource");
    r.resourceUnlocked = readBools(in);
    r.structureUnlocked = readBools(in);
    r.slotTypeUnlocked = readBools(in);
    r.planetTypeUnlocked = readBools(in);
    r.researchUnlocked = readBools(in);
    r.achievementsValue = readInts(in);
    r.logOnGooglePlay = in.boolean();
    r.temperatureMode = in.enumeration<Constants::TEMPERATURE_MODE>();
    // Each entry takes 12 bytes, three 4-byte values, so 30 bytes left allow at most two entries.
    r.scenarioVictoryStats.resize(in.count(12, kMaxArray));
    for (ScenarioVictoryStat& stat : r.scenarioVictoryStats) ScenarioVictoryStatSerializer::readInto(in, stat);
    r.isLandscapeMode = readTail(in);
    r.decalTopUI = readTail(in);
    // Bytes beyond the two tail values are not checked, so a longer record still decodes.
    return r;
}

void PlayerInfoSerializer::apply(const PlayerRecord& r, PlayerInfo& p) {
    p.version = r.version;
    p.setSoundOn(r.soundOn);
    p.setMusicOn(r.musicOn);
    p.resourceTypeDisplayedIndex = r.resourceTypeDisplayedIndex;
    p.resourceUnlocked = r.resourceUnlocked;
    p.structureUnlocked = r.structureUnlocked;
    p.slotTypeUnlocked = r.slotTypeUnlocked;
    p.planetTypeUnlocked = r.planetTypeUnlocked;
    p.researchUnlocked = r.researchUnlocked;
    p.achievementsValue = r.achievementsValue;
    p.logOnGooglePlay = r.logOnGooglePlay;
    p.temperatureMode = r.temperatureMode;
    p.scenarioVictoryStats = r.scenarioVictoryStats;
    // A tail value missing from the record leaves the profile's present setting alone instead of
    // resetting it.
    if (r.isLandscapeMode) p.isLandscapeMode = *r.isLandscapeMode;
    if (r.decalTopUI) p.decalTopUI = *r.decalTopUI;
}

std::unique_ptr<PlayerInfo> PlayerInfoSerializer::read(ByteReader& reader) {
    auto profile = std::make_unique<PlayerInfo>();
    readInto(reader, *profile);
    return profile;
}

void PlayerInfoSerializer::readInto(ByteReader& reader, PlayerInfo& profile) { apply(decode(reader), profile); }

// The map is sorted by name, so equal tags give equal bytes whatever order they were added in.
// Save relies on this to see that nothing changed.
std::string PlayerFile::Encode(const Tags& tags) {
    ByteWriter payload(1024);
    payload.count(tags.size());
    for (const auto& [name, value] : tags) {
        payload.text(name);
        payload.text(value);
    }
    return save_format::Seal(PlayerFileFormat::MAGIC, PlayerFileFormat::NEWEST, payload.bytes());
}

PlayerFile::Tags PlayerFile::Decode(std::string_view bytes) {
    const save_format::Envelope envelope =
        save_format::Open(bytes, PlayerFileFormat::MAGIC, PlayerFileFormat::NEWEST, kMaxFileBytes);
    ByteReader in(envelope.payload);
    Tags tags;
    // The smallest tag takes 8 bytes: two 4-byte lengths with empty texts behind them.
    const std::size_t count = in.count(8, kMaxTags);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = in.text(kMaxTagName);
        std::string value = in.text(kMaxFileBytes);
        // emplace keeps the first value and reports the duplicate, which fails the whole file
        // because there is no telling which of the two is right.
        if (!tags.emplace(std::move(name), std::move(value)).second) ByteReader::fail("a tag written twice");
    }
    if (!in.atEnd()) ByteReader::fail("bytes after the last tag");
    return tags;
}

std::string PlayerFile::EncodeProfile(const PlayerInfo& profile) {
    ByteWriter record(512);
    PlayerInfoSerializer::write(profile, record);
    // Holds the profile's tag alone; Save is the path that carries other tags over.
    return Encode({{std::string(TAG), record.take()}});
}

// Nothing thrown for bad bytes or lack of memory leaves this method: both become null. The error
// text is written only on failure, so on success it keeps whatever the caller had in it.
std::unique_ptr<PlayerInfo> PlayerFile::DecodeProfile(std::string_view bytes, std::string* error) {
    try {
        const Tags tags = Decode(bytes);
        auto it = tags.find(TAG);
        if (it == tags.end()) ByteReader::fail("no PlayerInfo tag");
        ByteReader in(it->second);
        return PlayerInfoSerializer::read(in);
    } catch (const DecodeError& e) {
        if (error) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return nullptr;
}

// Looks at the file alone; the tag part of the address is dropped and the contents are not read.
bool PlayerFile::Exists(const std::string& address) {
    return engine::DataFolder::IsSet() && engine::Files::Exists(resolve(split(address).file));
}

// Reads and decodes the whole file. An unreadable one counts as having no tag, and unlike Load
// this leaves it where it is.
bool PlayerFile::TagExists(const std::string& address) {
    if (!engine::DataFolder::IsSet()) return false;
    const Address a = split(address);
    std::string why;
    bool unreadable = false;
    const std::optional<Tags> tags = readTags(resolve(a.file), why, unreadable);
    return tags && tags->count(a.tag) > 0;
}

bool PlayerFile::Save(const std::string& address, const PlayerInfo& profile) {
    if (!engine::DataFolder::IsSet()) {
        engine::Debug::LogError("The player file cannot be written: no data folder");
        return false;
    }
    const Address a = split(address);
    const std::filesystem::path path = resolve(a.file);
    std::string why;
    bool unreadable = false;
    // Filled only when the existing file decoded. Empty therefore means there is nothing to
    // compare with, and the write goes ahead.
    std::string current;
    // A missing or unreadable file starts from an empty map, so the new file then holds just this
    // profile.
    Tags tags = readTags(path, why, unreadable, &current).value_or(Tags{});
    // Must come before the write below, which would otherwise replace the damaged file and lose
    // its contents.
    if (unreadable) keepAside(path, why);
    ByteWriter record(512);
    PlayerInfoSerializer::write(profile, record);
    tags.insert_or_assign(a.tag, record.take());
    const std::string bytes = Encode(tags);
    // Every save point writes the profile; a file that already holds it is left as it is.
    if (!current.empty() && bytes == current) return true;
    const engine::FileResult written = engine::Files::WriteAtomic(path, bytes);
    if (!written) {
        engine::Debug::LogError("The player file cannot be written, the previous one is kept: " + written.error);
        return false;
    }
    return true;
}

// Only LOADED means the profile took stored values. Both unreadable results come after the file
// was set aside, so if that rename worked the next call returns NO_FILE.
PlayerFile::LOAD_RESULT PlayerFile::Load(const std::string& address, PlayerInfo& profile) {
    if (!engine::DataFolder::IsSet()) return LOAD_RESULT::NO_FILE;
    const Address a = split(address);
    const std::filesystem::path path = resolve(a.file);
    std::string why;
    bool unreadable = false;
    const std::optional<Tags> tags = readTags(path, why, unreadable);
    if (!tags) {
        if (!unreadable) return LOAD_RESULT::NO_FILE;
        keepAside(path, why);
        return LOAD_RESULT::UNREADABLE;
    }
    auto it = tags->find(a.tag);
    // The file is sound but lacks this tag, so it stays in place and only the six key bindings are
    // set.
    if (it == tags->end()) {
        profile.setAccelerateKeycode(PlayerInfo::KEY_T);
        profile.setPlayKeycode(PlayerInfo::KEY_P);
        profile.setNextPlanetKeycode(PlayerInfo::KEY_RIGHT_ARROW);
        profile.setPreviousPlanetKeycode(PlayerInfo::KEY_LEFT_ARROW);
        profile.setBuildMenuKeycode(PlayerInfo::KEY_B);
        profile.setBuyCivKeyCode(PlayerInfo::KEY_H);
        return LOAD_RESULT::NO_TAG;
    }
    try {
        ByteReader in(it->second);
        PlayerInfoSerializer::readInto(in, profile);
    } catch (const DecodeError& e) {
        // The envelope was good but this record was not. The whole file is moved, its other tags
        // included.
        keepAside(path, e.what());
        return LOAD_RESULT::UNREADABLE;
    }
    engine::Debug::Log("Load version " + versionText(profile.version));
    return LOAD_RESULT::LOADED;
}

// A tag in the address does not narrow this: every tag goes with the file.
void PlayerFile::Delete(const std::string& address) {
    if (!engine::DataFolder::IsSet()) return;
    if (engine::FileResult removed = engine::Files::Delete(resolve(split(address).file)); !removed)
        engine::Debug::LogError(removed.error);
}
