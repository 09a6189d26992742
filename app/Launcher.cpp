/*
 * Sets up the process-wide state a run needs, loops until the application quits and turns the
 * outcome into an exit code. Random state, content root, data folder and settings come first, then
 * the application, the optional seeded run and the scenes. Early failures return through a reset
 * object that undoes the global settings. Content errors and a seeded run's failure only show up
 * during the loop, so both are read after it.
 */
#include "app/Launcher.h"

#include "engine/dispatch/EventSystem.h"

#include "app/Scenes.h"
#include "app/SeededRun.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/FrameHooks.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextResources.h"
#include "foundation/Constants.h"
#include "foundation/ListExtension.h"
#include "world/DeferredFree.h"
#include "world/GameInfo.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The shuffle's clock in a seeded run.
int32_t pinnedMillisecond = 0;
// Gives the same value at every call: runGame sets it from the seed, so seed 12345 makes it 345.
int32_t pinnedClock() { return pinnedMillisecond; }

// A folder of its own for a seeded run, so that nothing of the player's saves or profile is touched; removed at
// the end.
std::optional<fs::path> makeRunFolder(std::ostream& err) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        err << "terramund: no temporary folder for the run: " << ec.message() << '\n';
        return std::nullopt;
    }
    std::string pattern = (base / "terramund-run-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place and creates the folder, so the string must
    // be writable and holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) {
        err << "terramund: cannot create a folder for the run in " << base.string() << '\n';
        return std::nullopt;
    }
    return fs::path(pattern);
}

// Puts back what the launcher set process-wide, whatever way the run ends.
struct PlatformReset {
    std::optional<fs::path> runFolder;
    // Also runs on the early returns. The data folder is cleared before its temporary directory is
    // deleted, and the error_code overload keeps a failed deletion from throwing out of the
    // destructor.
    ~PlatformReset() {
        engine::EventSystem::Uninstall();
        GameInfo::ResetOwned();
        DeferredFree::Flush();
        ListExtension::millisecondSource = &ListExtension::systemMillisecond;
        engine::DataFolder::Clear();
        if (runFolder) {
            std::error_code ec;
            fs::remove_all(*runFolder, ec);
        }
    }
};

} // namespace

int runGame(const LaunchOptions& options, std::unique_ptr<engine::Backend> backend,
            const std::filesystem::path& defaultDataDir, std::ostream& out, std::ostream& err) {
    StartupErrors::lines().clear();
    // Declared ahead of the application and the seeded run, so it is destroyed after both of them.
    PlatformReset reset;

    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(seed);
    if (options.seed) {
        pinnedMillisecond = static_cast<int32_t>(seed % 1000);
        ListExtension::millisecondSource = &pinnedClock;
    }

    std::error_code ec;
    if (!fs::is_directory(options.contentDir, ec)) {
        err << "terramund: the content folder " << options.contentDir.string() << " does not exist\n";
        return 1;
    }
    engine::TextResources::SetRoot(options.contentDir);

    fs::path dataDir = options.dataDir;
    const bool seeded = !options.scenario.empty();
    // A data folder given in the options wins even for a seeded run and is left in place; only a
    // folder made here is handed to the reset object for deletion.
    if (dataDir.empty() && seeded) {
        reset.runFolder = makeRunFolder(err);
        if (!reset.runFolder) return 1;
        dataDir = *reset.runFolder;
    }
    if (dataDir.empty()) dataDir = defaultDataDir;
    if (dataDir.empty()) {
        err << "terramund: no persistent data folder is known on this system; give one with --data-dir DIR\n";
        return 1;
    }
    if (!engine::DataFolder::Set(dataDir)) {
        err << "terramund: cannot use " << dataDir.string() << " as the data folder (see the log above)\n";
        return 1;
    }
    engine::Config::LoadDefault();
    Constants::setOtherGamesHost(engine::Config::Get(Constants::OTHER_GAMES_HOST_SETTING));

    engine::Application app(std::move(backend));
    if (!app.ok()) {
        err << "terramund: the platform could not start (see the log above)\n";
        return 1;
    }
    // Pointer and key events reach the canvases first, then the world's colliders.
    engine::EventSystem::Install();

    // Made before the title scene is loaded, because the scene builders add the seeded steps only
    // when SeededRun::current is already set.
    std::unique_ptr<SeededRun> run;
    if (seeded) {
        SeededRun::Settings settings;
        settings.scenario = *Constants::tryParse<Constants::SCENARIO_NAME>(options.scenario);
        settings.seed = seed;
        settings.days = options.days;
        settings.dailyLog = options.dailyLog;
        run = std::make_unique<SeededRun>(settings, out, err);
    }

    int32_t framesLeft = options.frames;
    // The hook holds the counter by reference, so it is removed before this function returns. With
    // 3 frames the counter goes 2, 1, 0 and the third frame asks to quit; with 0 no hook is added.
    const int32_t frameLimit = options.frames > 0
                                   ? engine::FrameHooks::AddEndOfFrame([&framesLeft] {
                                         if (--framesLeft == 0) engine::Application::Quit();
                                     })
                                   : 0;

    registerScenes({options.contentDir});
    engine::SceneManager::LoadScene(kTitleScene);
    int code = app.Run();
    if (frameLimit) engine::FrameHooks::Remove(frameLimit);

    if (!StartupErrors::lines().empty()) {
        err << "terramund: the content in " << options.contentDir.string() << " cannot be read:\n";
        for (const std::string& line : StartupErrors::lines()) err << "  " << line << '\n';
        err << "(terramund --check-content gives the whole report)\n";
        return 1;
    }
    if (run) {
        if (run->failed()) return 1;
        // With 10 days asked and the loop over on day 7 the run counts as failed; 0 days sets no
        // target to miss.
        if (options.days > 0 && run->daysPlayed() < options.days) {
            err << "terramund: the frame limit came on day " << run->daysPlayed() << " of " << options.days << '\n';
            return 1;
        }
    }
    return code;
}
