#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The application's persistent data folder (saves, player file, user settings). The app sets it at start from
// SDL's preference path or --data-dir; tests set a temporary folder. Nothing writes there before it is set.
class DataFolder {
public:
    // Creates the folder when missing. Returns false (and logs why) when it cannot be created; the folder then
    // stays unset.
    static bool Set(const std::filesystem::path& folder);
    static bool IsSet();
    // Empty while unset.
    static const std::filesystem::path& Path();
    // A file inside the folder; leading slashes of `relative` are ignored ("/game_sheet0.dat" and
    // "Save/SavedGalaxy.txt" both land inside). Throws std::logic_error while the folder is unset, so that
    // nothing is ever written next to the working directory by mistake.
    static std::filesystem::path Resolve(std::string_view relative);
    // Forgets the folder (tests).
    static void Clear();
};

} // namespace engine
