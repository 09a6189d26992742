#pragma once

#include <cstdint>
#include <string>

// What the world model and the game flow call in the saving layer (SaveManager): the slot in play, writing it, and
// the two balancing-log texts. The saving layer registers its implementation; until then the do-nothing object
// keeps the log texts in memory so they can be read back.
class SaveServices {
public:
    virtual ~SaveServices() = default;

    static SaveServices& Get();
    static void Set(SaveServices* services);

    // SaveManager.instance.gamesheetLoaded: the slot in play, -1 for none.
    virtual int32_t gamesheetLoaded() const { return -1; }
    // True only once the slot file is written and in place; false when nothing was written (no saving layer) or
    // the write failed (the saving layer reports why and keeps the old file).
    virtual bool saveGameSheet(int32_t /*index*/) { return false; }
    // SaveManager.GameEventsLog and GameAdvancementLog.
    virtual void appendGameEventsLog(const std::string& text) { gameEventsLog_ += text; }
    virtual void appendGameAdvancementLog(const std::string& text) { gameAdvancementLog_ += text; }
    virtual std::string& GameEventsLog() { return gameEventsLog_; }
    virtual std::string& GameAdvancementLog() { return gameAdvancementLog_; }
    virtual void savePaperLog(const std::string& /*text*/) {}
    // Writes the player file (the profile) under its tag.
    virtual void SavePlayerInfo(const std::string& /*filename*/) {}

private:
    std::string gameEventsLog_;
    std::string gameAdvancementLog_;
};
