/*
 * Holds the one folder path that the platform code builds its file paths from. Set creates and
 * checks the folder before storing it; an empty path stands for unset, which is what IsSet tests
 * and Resolve refuses.
 */
#include "engine/platform/DataFolder.h"

#include "engine/Debug.h"

#include <stdexcept>
#include <system_error>

namespace engine {

namespace {
std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}
} // namespace

bool DataFolder::Set(const std::filesystem::path& path) {
    if (path.empty()) {
        Debug::LogError("Data folder: an empty path was given");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Debug::LogError("Data folder: cannot create " + path.string() + ": " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    // Stored as an absolute path so that a later change of working directory does not move the
    // data.
    folder() = std::filesystem::absolute(path, ec);
    if (ec) folder() = path;
    return true;
}

bool DataFolder::IsSet() { return !folder().empty(); }

const std::filesystem::path& DataFolder::Path() { return folder(); }

std::filesystem::path DataFolder::Resolve(std::string_view relative) {
    if (folder().empty()) throw std::logic_error("the data folder is not set");
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    // Joining with an absolute path would replace the folder, which is why the leading slashes are
    // stripped first.
    return folder() / std::filesystem::path(std::string(relative));
}

void DataFolder::Clear() { folder().clear(); }

} // namespace engine
