// The balancing logs: the day's advancement line and the pending event lines, appended to two CSV files of the
// slot in play when the switch is on, and emptied every day either way.
#include "engine/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "save/SaveManager.h"

namespace {

// Nothing reads these files; a failure is logged once, until a write works again, and the day goes on.
bool warned = false;

void append(const std::filesystem::path& folder, const char* file, const std::string& text) {
    engine::FileResult result = engine::Files::CreateFolder(folder);
    if (result) result = engine::Files::AppendText(folder / file, text + "\n");
    if (result) {
        warned = false;
    } else if (!warned) {
        warned = true;
        engine::Debug::LogWarning("Balancing log not written: " + result.error);
    }
}

} // namespace

std::filesystem::path SaveManager::logFolder() const {
    const int32_t slot = actualGameSheet ? actualGameSheet->index : gamesheetLoaded_;
    return engine::DataFolder::Resolve("game" + std::to_string(slot));
}

void SaveManager::savePaperLog(const std::string& log) {
    // The caller may hand in the pending text itself, which is emptied below.
    const std::string line = log;
    if (NEEDTOSAVEPAPERLOG && engine::DataFolder::IsSet()) append(logFolder(), "log.csv", line);
    gameAdvancementLog_.clear();
    if (!gameEventsLog_.empty()) saveEvent();
}

void SaveManager::saveEvent() {
    if (NEEDTOSAVEPAPERLOG && engine::DataFolder::IsSet()) append(logFolder(), "eventLog.csv", gameEventsLog_);
    gameEventsLog_.clear();
}
