/*
 * Moves a game between the running world, the current sheet in actualGameSheet, and numbered slot
 * files on disk. Saving updates the sheet from the world, encodes it, checks that it decodes, and
 * writes it atomically. Loading decodes a slot file, either directly or through the slot list held
 * in gameSheetDictionary, and then rebuilds the world from the sheet. A file that fails on either
 * step is renamed aside and a blank sheet takes its place. The object also installs itself as the
 * SaveServices provider and takes over the log lines gathered earlier.
 */
#include "save/SaveManager.h"

#include <charconv>
#include <optional>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "save/GameSheetCodec.h"
#include "save/PlayerFile.h"
#include "save/SaveFiles.h"
#include "world/GameInfo.h"
#include "world/PlayerInfo.h"
#include "world/SolarSystem.h"

#ifndef TERRAMUND_APPLICATION_VERSION
// Used only when the build does not define a version. It must be a plain number, because
// applicationVersion parses the whole text.
#define TERRAMUND_APPLICATION_VERSION "1.02"
#endif

namespace {

std::optional<std::string> readSlotFile(const std::filesystem::path& path, std::string& why) {
    return save_files::ReadCapped(path, game_sheet_codec::kMaxFileBytes, why);
}

} // namespace

SaveManager::SaveManager() = default;

SaveManager::~SaveManager() {
    // OnDestroy clears the flag, so the services are reset once, and an instance that was never
    // installed does not unhook the one that is.
    if (installed_) SaveServices::Set(nullptr);
}

void SaveManager::Awake() {
    // An instance that loses the claim leaves here with installed_ still false, so it does not
    // touch the services now or when it is destroyed.
    if (!engine::ClaimPersistentInstance(this, instance)) return;
    // Lines the world wrote before this manager existed are kept.
    SaveServices& previous = SaveServices::Get();
    if (&previous != this) {
        // The earlier lines go in front to keep the logs in order, and the previous owner's copies
        // are cleared so that they are not carried over twice.
        gameEventsLog_ = previous.GameEventsLog() + gameEventsLog_;
        gameAdvancementLog_ = previous.GameAdvancementLog() + gameAdvancementLog_;
        previous.GameEventsLog().clear();
        previous.GameAdvancementLog().clear();
    }
    SaveServices::Set(this);
    installed_ = true;
}

void SaveManager::OnDestroy() {
    if (installed_) {
        SaveServices::Set(nullptr);
        installed_ = false;
    }
}

std::filesystem::path SaveManager::slotPath(int32_t pIndex) const {
    return engine::DataFolder::Resolve(filename + std::to_string(pIndex) + ".dat");
}

// Names the first aside copy, the one without a number, which readSlotForList uses as the sign of
// a damaged slot.
std::filesystem::path SaveManager::unreadablePath(int32_t pIndex) const {
    return save_files::AsideName(slotPath(pIndex));
}

// Without a sheet, a game or a current solar system this returns false quietly: nothing is logged
// and lastWriteError keeps its earlier value.
bool SaveManager::saveGameSheet(int32_t pIndex) {
    if (!actualGameSheet) return false;
    GameInfo* game = GameInfo::instance;
    if (!game || !game->currentSolarSystem) return false;
    actualGameSheet->Update(pIndex, *game, *game->currentSolarSystem);
    return saveMemory(*actualGameSheet, pIndex);
}

// Writes the given sheet as it stands, without updating it from the world. lastWriteError holds
// the reason after a failure and is cleared only by a successful write.
bool SaveManager::saveMemory(const GameSheet& pGameSheet, int32_t pIndex) {
    if (!isSlotIndex(pIndex) || !engine::DataFolder::IsSet()) {
        lastWriteError = isSlotIndex(pIndex) ? "no data folder" : "no save slot " + std::to_string(pIndex);
        engine::Debug::LogError("Save failed: " + lastWriteError);
        return false;
    }
    const std::string bytes = game_sheet_codec::Encode(pGameSheet);
    // A world gone inconsistent must not replace a save that reads with one that does not.
    if (game_sheet_codec::Decoded check = game_sheet_codec::Decode(bytes); !check.sheet) {
        lastWriteError = "the new save would not read back (" + check.error + ")";
        engine::Debug::LogError("Save refused, the previous save is kept: " + lastWriteError);
        return false;
    }
    const engine::FileResult written = engine::Files::WriteAtomic(slotPath(pIndex), bytes);
    if (!written) {
        lastWriteError = written.error;
        engine::Debug::LogError("Save failed, the previous save is kept: " + written.error);
        return false;
    }
    lastWriteError.clear();
    return true;
}

void SaveManager::keepAside(int32_t pIndex, const std::string& why) {
    std::string error;
    if (auto kept = save_files::KeepAside(slotPath(pIndex), &error))
        engine::Debug::LogError("Save slot " + std::to_string(pIndex) + " cannot be read (" + why + "); kept as " +
                                kept->filename().string());
    else
        engine::Debug::LogError("Save slot " + std::to_string(pIndex) + " cannot be read (" + why +
                                ") nor kept aside: " + error);
}

bool SaveManager::checkGameSheet(int32_t pIndex) {
    // The shared exit for every failure: it installs an initialised sheet, records the slot as
    // loaded and returns false, so a caller has a usable sheet whatever happened.
    const auto blank = [&] {
        actualGameSheet = std::make_unique<GameSheet>();
        actualGameSheet->Init(pIndex);
        gamesheetLoaded_ = pIndex;
        return false;
    };
    if (!isSlotIndex(pIndex) || !engine::DataFolder::IsSet()) return blank();
    const std::filesystem::path path = slotPath(pIndex);
    if (!engine::Files::Exists(path)) return blank();
    std::string why;
    std::optional<std::string> bytes = readSlotFile(path, why);
    game_sheet_codec::Decoded decoded;
    if (bytes) decoded = game_sheet_codec::Decode(*bytes);
    if (!decoded.sheet) {
        // If no bytes came back the reason is the read error; otherwise it is the decoder's.
        keepAside(pIndex, bytes ? decoded.error : why);
        return blank();
    }
    actualGameSheet = std::make_unique<GameSheet>(std::move(*decoded.sheet));
    // On failure blank() also replaces the sheet that the world could not be made from.
    if (!rebuild(pIndex)) return blank();
    gamesheetLoaded_ = pIndex;
    return true;
}

// Shared by both loading paths. On failure it leaves an empty solar system in a new GameInfo, but
// the caller must still replace actualGameSheet.
bool SaveManager::rebuild(int32_t pIndex) {
    try {
        loadActualGameSheet();
        return true;
    } catch (const std::exception& e) {
        // The file decoded but the world cannot be made from it: keep it for later and start from nothing.
        engine::Debug::LogError(std::string("Load failed: ") + e.what());
        // The sheet may have come from the slot list, so the file can be gone by now; only an
        // existing one is renamed.
        if (isSlotIndex(pIndex) && engine::DataFolder::IsSet() && engine::Files::Exists(slotPath(pIndex)))
            keepAside(pIndex, e.what());
        GameInfo& empty = GameInfo::New();
        empty.setCurrentSolarSystem(std::make_unique<SolarSystem>());
        // Drops the listed copy, so loadMemory cannot pick the same failing sheet again.
        gameSheetDictionary.erase(pIndex);
        return false;
    }
}

// Bad bytes give a sheet initialised for slot 0, and the reason is dropped.
GameSheet SaveManager::getGameSheet(std::string_view bytes) {
    game_sheet_codec::Decoded decoded = game_sheet_codec::Decode(bytes);
    if (decoded.sheet) return std::move(*decoded.sheet);
    GameSheet blank;
    blank.Init(0);
    return blank;
}

// More than a query: it refreshes the slot's entry in gameSheetDictionary, renames an unreadable
// file and deletes a finished game. The entry exists afterwards only for FILLED, except that an
// invalid index or unset data folder returns before touching it.
SaveManager::SLOT_STATE SaveManager::readSlotForList(int32_t pIndex) {
    if (!isSlotIndex(pIndex) || !engine::DataFolder::IsSet()) return SLOT_STATE::EMPTY;
    const std::filesystem::path path = slotPath(pIndex);
    if (!engine::Files::Exists(path)) {
        gameSheetDictionary.erase(pIndex);
        // Once a damaged file has been renamed, the slot path is free, but the copy keeps the slot
        // reported as UNREADABLE until it is filled or the copy is removed.
        return engine::Files::Exists(unreadablePath(pIndex)) ? SLOT_STATE::UNREADABLE : SLOT_STATE::EMPTY;
    }
    std::string why;
    std::optional<std::string> bytes = readSlotFile(path, why);
    game_sheet_codec::Decoded decoded;
    if (bytes) decoded = game_sheet_codec::Decode(*bytes);
    if (!decoded.sheet) {
        gameSheetDictionary.erase(pIndex);
        keepAside(pIndex, bytes ? decoded.error : why);
        return SLOT_STATE::UNREADABLE;
    }
    if (decoded.sheet->gameOver) {
        // A finished game: its slot is free again.
        gameSheetDictionary.erase(pIndex);
        if (engine::FileResult removed = engine::Files::Delete(path); !removed) engine::Debug::LogError(removed.error);
        return SLOT_STATE::EMPTY;
    }
    gameSheetDictionary.insert_or_assign(pIndex, std::move(*decoded.sheet));
    return SLOT_STATE::FILLED;
}

void SaveManager::removeFromMemory(int32_t pIndex) {
    if (!isSlotIndex(pIndex) || !engine::DataFolder::IsSet()) return;
    gameSheetDictionary.erase(pIndex);
    if (engine::FileResult removed = engine::Files::Delete(slotPath(pIndex)); !removed)
        engine::Debug::LogError(removed.error);
    // Tries all the numbers rather than stopping at the first gap. With the copies gone, the slot
    // lists as EMPTY instead of UNREADABLE.
    for (int n = 0; n < save_files::kMaxAsideCopies; ++n) {
        const std::filesystem::path copy = save_files::AsideName(slotPath(pIndex), n);
        if (engine::Files::Exists(copy)) engine::Files::Delete(copy);
    }
}

void SaveManager::prepareEmptySheet(int32_t pIndex) {
    actualGameSheet = std::make_unique<GameSheet>();
    actualGameSheet->Init(pIndex);
    gamesheetLoaded_ = pIndex;
    engine::Debug::Log("prepareEmptySheet with " + std::to_string(pIndex));
}

// Takes the sheet from the slot list without reading the disk, so readSlotForList must have
// returned FILLED for this slot first.
void SaveManager::loadMemory(int32_t pIndex) {
    auto it = gameSheetDictionary.find(pIndex);
    if (it == gameSheetDictionary.end()) {
        engine::Debug::LogError("Save slot " + std::to_string(pIndex) + " is not in the slot list");
        prepareEmptySheet(pIndex);
        return;
    }
    // Copied, not moved: the entry stays in the list, and rebuild may erase it without harming the
    // current sheet.
    actualGameSheet = std::make_unique<GameSheet>(it->second);
    if (!rebuild(pIndex)) {
        actualGameSheet = std::make_unique<GameSheet>();
        actualGameSheet->Init(pIndex);
    }
}

// Starts slot 0 from a blank sheet, which saveGameSheet then fills from the running game. The
// result is not checked, so the log line appears even if nothing was written.
void SaveManager::convertOldSaveToGameSheet() {
    needToUpdateFirstSlot = true;
    actualGameSheet = std::make_unique<GameSheet>();
    actualGameSheet->Init(0);
    gamesheetLoaded_ = 0;
    saveGameSheet(0);
    engine::Debug::Log("Convert old save");
}

// Returns a reference to the one stored text, so a change made through it shows in the next
// applicationVersion call.
std::string& SaveManager::applicationVersionText() {
    static std::string text = TERRAMUND_APPLICATION_VERSION;
    return text;
}

float SaveManager::applicationVersion() {
    const std::string& text = applicationVersionText();
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a finite number: "1.02" gives 1.02, but "1.02b" stops before the b
    // and gives 0.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

std::vector<IntPair> SaveManager::convertToKeyPair(const std::vector<HistoryPoint>& vecList) {
    // Truncated toward zero; a value the model got wrong is kept within an int rather than undefined.
    const auto toInt = [](float v) -> int32_t {
        if (!std::isfinite(v)) return 0;
        // 2147483520 is the largest float below 2^31, so whatever passes both limits fits an
        // int32_t. For example, -2.7 becomes -2 and 3e9 becomes the maximum.
        if (v >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
        if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    };
    std::vector<IntPair> pairs;
    pairs.reserve(vecList.size());
    for (const HistoryPoint& p : vecList) pairs.push_back({toInt(p.x), toInt(p.y)});
    return pairs;
}

// Not an exact inverse of convertToKeyPair: fractions are already gone, and ints beyond 2^24 may
// round, as 16777217 becomes 16777216.
std::vector<HistoryPoint> SaveManager::convertToVector(const std::vector<IntPair>& pairList) {
    std::vector<HistoryPoint> points;
    points.reserve(pairList.size());
    for (const IntPair& p : pairList) points.push_back({static_cast<float>(p.key), static_cast<float>(p.value)});
    return points;
}

FloatPair SaveManager::convertToSingleKeyPair(float x, float y) { return {x, y}; }

engine::Vector2 SaveManager::convertToSingleVector(float key, float value) { return {key, value}; }

// The result is dropped here; PlayerFile::Save logs its own failures.
void SaveManager::SavePlayerInfo(const std::string& playerFilename) {
    PlayerFile::Save(playerFilename, PlayerInfo::Instance());
}
