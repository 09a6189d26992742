#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text resources of the game loaded by name, relative to the content folder: "Data/ResourceRepartitionData"
// reads content/Data/ResourceRepartitionData.txt (a name that already has its extension is read as is).
class TextResources {
public:
    // Empty optional when no such resource exists or it cannot be read.
    static std::optional<std::string> Load(std::string_view name);
    // The content folder; the build's content/ until the app or a test sets another.
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& contentFolder);
};

} // namespace engine
