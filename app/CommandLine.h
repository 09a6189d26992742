#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the game executable was asked to do.
struct LaunchOptions {
    // Empty: SDL's preference path (the executable fills it in).
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    bool checkContent = false;
    bool headless = false;
    // Quit after this many frames; 0: no limit (a window runs until it is closed).
    int32_t frames = 0;
    std::optional<uint32_t> seed;
    // A seeded run: a new game of this scenario played with no view.
    std::string scenario;
    int32_t days = 0;
    bool dailyLog = false;
    bool help = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    // Empty when the command line is valid.
    std::string error;
};

// Reads the arguments after the program name. Option values come as the next argument or after "=".
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& defaultContentDir);

// The --help text.
std::string usageText();
