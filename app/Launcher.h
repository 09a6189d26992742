#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace engine {
class Backend;
}

// What the executable does once it has its backend: the platform (random seed, content root, data folder,
// settings), the two scenes, the loop, and a clean shutdown. Returns the process exit code: 0, or 1 when the
// platform or the content could not be set up or a seeded run stopped early (the reason is on `err`).
// `defaultDataDir` is SDL's preference path, or empty when there is none.
int runGame(const LaunchOptions& options, std::unique_ptr<engine::Backend> backend,
            const std::filesystem::path& defaultDataDir, std::ostream& out, std::ostream& err);

// The frame length of the headless backend: one fixed step per frame, so a seeded run plays exactly the steps
// the game would play at speed 1.
inline constexpr double kHeadlessFrameLength = 0.02;
