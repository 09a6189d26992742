#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The two scenes of the game, registered by name: "TitleScene", the first, which creates the persistent
// managers and reads the content, and "GameScene", which holds the controllers of a running game.
struct SceneSetup {
    std::filesystem::path contentFolder;
};

// What went wrong while the first scene was set up (the content's reader errors, each naming the file, the row
// and the column); the launcher stops the loop and reports them.
struct StartupErrors {
    static std::vector<std::string>& lines();
};

void registerScenes(const SceneSetup& setup);

inline constexpr const char* kTitleScene = "TitleScene";
inline constexpr const char* kGameScene = "GameScene";
