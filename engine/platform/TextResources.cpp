/*
 * Finds a text by name under a replaceable root folder and returns its bytes through Files. The
 * root is looked up at each Load, so SetRoot affects later loads only.
 */
#include "engine/platform/TextResources.h"

#include "engine/platform/Files.h"

#include <system_error>

namespace engine {

namespace {
std::filesystem::path& root() {
    static std::filesystem::path path = TERRAMUND_CONTENT_DIR;
    return path;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
} // namespace

std::optional<std::string> TextResources::Load(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path base = root() / std::filesystem::path(std::string(name));
    std::filesystem::path withExtension = base;
    // Appends to the name instead of replacing an extension: "a.b" is tried as "a.b.txt" first,
    // then as "a.b".
    withExtension += ".txt";
    if (isFile(withExtension)) return Files::ReadAll(withExtension);
    if (isFile(base)) return Files::ReadAll(base);
    return std::nullopt;
}

const std::filesystem::path& TextResources::Root() { return root(); }

void TextResources::SetRoot(const std::filesystem::path& contentFolder) { root() = contentFolder; }

} // namespace engine
