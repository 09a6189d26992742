#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "save/GameSheet.h"
#include "world/SaveServices.h"

class Planet;
class Slot;
class Civ;
class Faction;
class InterestPoint;
class SolarSystemBackgroundElement;
class Structure;

// Keeps the games in progress in four slot files and serves the world's calls into saving: the sheet in play,
// the slot in play, writing and reading slot files, the world rebuild with its one conversion of old saves, and
// the two balancing logs. A persistent singleton created with the title scene; the first copy stays.
class SaveManager : public engine::Component, public SaveServices {
public:
#define TERRAMUND_SLOT_STATE(X) X(EMPTY, = 0) X(FILLED, ) X(UNREADABLE, )
    TERRAMUND_ENUM_DECLARE(SLOT_STATE, TERRAMUND_SLOT_STATE)

    static constexpr int32_t NUMBER_OF_SLOTS = 4;

    static inline engine::Handle<SaveManager> instance;
    static SaveManager* Instance() { return instance.get(); }

    // Scene setting: the balancing logs are written only when on.
    bool NEEDTOSAVEPAPERLOG = false;
    std::string filename = "/game_sheet";
    std::unique_ptr<GameSheet> actualGameSheet;
    std::map<int32_t, GameSheet> gameSheetDictionary;
    bool needToUpdateFirstSlot = false;
    // Why the last slot write failed; empty after a write that worked.
    std::string lastWriteError;

    SaveManager();
    ~SaveManager() override;

    // The slot in play, 0 to 3, or -1 for none (then the game's save writes no slot). Scene setting, 0 by default.
    int32_t gamesheetLoaded() const override { return gamesheetLoaded_; }
    void setGamesheetLoaded(int32_t value) { gamesheetLoaded_ = value; }

    // Slots.
    // Fills the sheet in play from the running game and writes it; true once the file is in place.
    bool saveGameSheet(int32_t pIndex) override;
    // Writes the whole file next to the old one and renames it over; false (the old file kept, the reason in
    // lastWriteError and in the log) when that fails, or when the encoded sheet would not read back.
    bool saveMemory(const GameSheet& pGameSheet, int32_t pIndex);
    bool checkGameSheet(int32_t pIndex);
    // The sheet in a file's bytes, or a blank sheet marked over when they do not decode.
    static GameSheet getGameSheet(std::string_view bytes);
    // The player's delete: the slot file and any copy of it that was kept aside as unreadable.
    void removeFromMemory(int32_t pIndex);
    void prepareEmptySheet(int32_t pIndex);
    void loadMemory(int32_t pIndex);
    void convertOldSaveToGameSheet();
    // The title's slot list, for one slot: a filled slot goes into gameSheetDictionary; a finished game's file is
    // deleted and shows empty; a file that cannot be read is kept aside and shows unreadable, as does a slot whose
    // only file is such a copy.
    SLOT_STATE readSlotForList(int32_t pIndex);

    std::filesystem::path slotPath(int32_t pIndex) const;
    // Where an unreadable slot file is kept: the slot's name followed by ".unreadable".
    std::filesystem::path unreadablePath(int32_t pIndex) const;
    static bool isSlotIndex(int32_t pIndex) { return pIndex >= 0 && pIndex < NUMBER_OF_SLOTS; }

    // World rebuild (WorldRebuild.cpp).
    void loadActualGameSheet();
    void loadGameInfo(const GameSheet& sheet, GameInfo& game);
    void loadAllResources(const AllResourcesData& allResourcesData, AllResources& stock);
    void loadSolarSystem(const GameSheet& sheet, SolarSystem& system);
    void loadPlanets(const std::vector<PlanetData>& planets, SolarSystem& system);
    std::unique_ptr<Planet> loadPlanet(const PlanetData& planetData);
    std::vector<std::unique_ptr<Slot>> loadSlots(const std::vector<SlotData>& slotsData, int32_t size, Planet& owner);
    std::unique_ptr<Slot> loadSlot(const SlotData& slotData, Planet& owner);
    // New inhabitants owned by `owner`, in record order.
    std::vector<Civ*> loadCivs(const std::vector<CivData>& civs, Planet& owner);
    std::unique_ptr<Civ> loadCiv(const CivData& civData);
    std::vector<std::shared_ptr<Faction>> loadFactions(const std::vector<FactionData>& factions);
    std::shared_ptr<Faction> loadFaction(const FactionData& factionData);
    std::vector<std::shared_ptr<InterestPoint>> LoadInterestPoints(const std::vector<InterestPointData>& iPoints);
    std::shared_ptr<InterestPoint> loadInterestPoint(const InterestPointData& interestPointData);
    std::vector<SolarSystemBackgroundElement> LoadSolarSystemElements(const std::vector<SolarSystemElementData>& sseDatas);
    SolarSystemBackgroundElement loadSolarSystemElement(const SolarSystemElementData& sseData);
    std::unique_ptr<Structure> loadForestStructure(const StructData& data);
    std::unique_ptr<Structure> loadWaterStructure(const StructData& data);
    std::unique_ptr<Structure> loadMountainStructure(const StructData& data);
    std::unique_ptr<Structure> loadPoopStructure(const StructData& data);
    std::unique_ptr<Structure> loadWeaponsStructure(const StructData& data);
    std::unique_ptr<Structure> loadFoodStructure(const StructData& data);
    std::unique_ptr<Structure> loadEnergicCristalStructure(const StructData& data);
    std::unique_ptr<Structure> loadAnimalsStructure(const StructData& data);
    std::unique_ptr<Structure> loadRuinStucture(const StructData& data);
    std::unique_ptr<Structure> loadCapsuleStructure(const StructData& data);
    std::unique_ptr<Structure> loadMonolithStructure(const StructData& data);
    std::unique_ptr<Structure> loadFlyingSaucerStructure(const StructData& data);
    std::unique_ptr<Structure> loadContainerStructure(const StructData& data);
    std::unique_ptr<Structure> loadRuinArcheologicStructure(const StructData& data);
    std::unique_ptr<Structure> loadVolcanoStructure(const StructData& data);
    std::unique_ptr<Structure> loadRedballDistribStructure(const StructData& data);
    std::unique_ptr<Structure> loadStarshipStructure(const StructData& data);
    std::unique_ptr<Structure> loadBoardSignStructure(const StructData& data);
    std::unique_ptr<Structure> loadArtificialStructure(const StructData& data);
    // The structure of the kind its slot's name chooses.
    std::unique_ptr<Structure> loadStructure(Constants::STRUCTURE_NAMES slotName, const StructData& data);

    // The application's version text (a build setting); tests may replace it.
    static std::string& applicationVersionText();
    // The version text read as a number with the invariant format; 0 when it is not one.
    static float applicationVersion();

    // History series and vectors.
    static std::vector<IntPair> convertToKeyPair(const std::vector<HistoryPoint>& vecList);
    static std::vector<HistoryPoint> convertToVector(const std::vector<IntPair>& pairList);
    static FloatPair convertToSingleKeyPair(float x, float y);
    static engine::Vector2 convertToSingleVector(float key, float value);

    // Balancing logs (BalancingLog.cpp).
    void appendGameEventsLog(const std::string& text) override { gameEventsLog_ += text; }
    void appendGameAdvancementLog(const std::string& text) override { gameAdvancementLog_ += text; }
    std::string& GameEventsLog() override { return gameEventsLog_; }
    std::string& GameAdvancementLog() override { return gameAdvancementLog_; }
    void savePaperLog(const std::string& log) override;
    void saveEvent();
    // The balancing logs' folder of the game in play: "game" and the slot index, in the data folder.
    std::filesystem::path logFolder() const;

    // The player file (PlayerFile.cpp does the work).
    void SavePlayerInfo(const std::string& playerFilename) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Moves an unreadable slot file aside, never over an earlier copy.
    void keepAside(int32_t pIndex, const std::string& why);
    // Rebuilds actualGameSheet into the game; when the rebuild itself fails, an empty game, the slot's file kept
    // aside, and false.
    bool rebuild(int32_t pIndex);

    int32_t gamesheetLoaded_ = 0;
    // The faction record of each planet being rebuilt, in planet order, until the planets are relinked.
    std::vector<std::shared_ptr<Faction>> loadedFactions_;
    std::string gameEventsLog_;
    std::string gameAdvancementLog_;
    bool installed_ = false;
};
TERRAMUND_OWNED_ENUM_TABLE(SaveManager, SLOT_STATE, TERRAMUND_SLOT_STATE)
