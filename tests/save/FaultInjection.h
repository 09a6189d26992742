#pragma once

#include <filesystem>

// Makes one step of a file write fail inside a folder, so that a test can check what a failed save leaves behind.
// The program's own write, fsync and rename stand in front of the C library's; they pass every call through
// unless a fault is armed and the file lies inside the armed folder.
namespace fault {

enum class Step { NONE, WRITE, FLUSH, RENAME };

// Arms one step for the files under `folder` until the guard goes.
class Armed {
public:
    Armed(Step step, const std::filesystem::path& folder);
    ~Armed();
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
    // How many calls the armed step refused.
    int refused() const;
};

} // namespace fault
