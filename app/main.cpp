// The game executable: the command line, then the SDL window (or the headless backend) around the game.
#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/Launcher.h"
#include "engine/HeadlessBackend.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene2d/RenderPass.h"
#include "engine/sdl/SdlAudioDriver.h"
#include "engine/sdl/SdlBackend.h"
#include "foundation/Constants.h"
#include "foundation/SoundManager.h"
#include "game_flow/AchievementManager.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The user's first preferred language as SDL reports it ("fr", "pt_BR" ...).
class SdlLanguageProvider : public engine::LanguageProvider {
public:
    std::string preferredLanguage() override {
        SDL_Locale* locales = SDL_GetPreferredLocales();
        if (!locales) return {};
        std::string language;
        if (locales[0].language) {
            language = locales[0].language;
            if (locales[0].country) language += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
        return language;
    }
};

// The window, for the analytics manager's switch to full screen when the game starts (F11 switches back).
engine::SdlBackend* window = nullptr;
void switchToFullScreen() {
    if (window && !window->isFullscreen()) window->toggleFullscreen();
}

std::filesystem::path preferencePath() {
    char* path = SDL_GetPrefPath(nullptr, std::string(Constants::GAME_NAME).c_str());
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(arguments, TERRAMUND_CONTENT_DIR);
    if (!parsed.error.empty()) {
        std::cerr << "terramund: " << parsed.error << "\nTry 'terramund --help'.\n";
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.checkContent) return runContentCheck(options.contentDir, std::cout);

    std::unique_ptr<engine::Backend> backend;
    // Headless runs are silent: the sound manager then keeps time on a null driver of its own.
    std::unique_ptr<engine::Audio> audio;
    if (options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>(kHeadlessFrameLength);
    } else {
        auto sdl = std::make_unique<engine::SdlBackend>();
        window = sdl.get();
        // Each frame the scene's renderers and canvases fill the list the window then draws.
        sdl->setDrawCallback([sdl = sdl.get()](engine::DrawList& list) {
            engine::RenderPass::Record(list, &sdl->renderer());
        });
        AnalyticsManager::switchToFullScreen = &switchToFullScreen;
        backend = std::move(sdl);
        engine::DeviceLanguage::SetProvider(std::make_shared<SdlLanguageProvider>());
        audio = std::make_unique<engine::Audio>(engine::SdlAudioDriver::Open());
        SoundManager::audio = audio.get();
    }
    const int code = runGame(options, std::move(backend), preferencePath(), std::cout, std::cerr);
    AnalyticsManager::switchToFullScreen = nullptr;
    window = nullptr;
    SoundManager::audio = nullptr;
    audio.reset();
    engine::DeviceLanguage::SetProvider(nullptr);
    return code;
}
