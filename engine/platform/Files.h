#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a file operation: ok, or the reason it failed (with the path), ready for the log.
struct FileResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult Failure(std::string why) { return {false, std::move(why)}; }
};

// File helpers for the save code. None of them throws.
class Files {
public:
    static bool Exists(const std::filesystem::path& path);
    // The whole file as bytes; empty optional (and the reason in *error) when it cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes to a temporary file next to the target, flushes it to disk and renames it over the target, so the
    // target holds either the old bytes or the new ones, never a mix. Missing parent folders are created. On
    // failure the old file is untouched and the temporary file removed.
    static FileResult WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // Appends to the file (created when missing).
    static FileResult AppendText(const std::filesystem::path& path, std::string_view text);
    // Creates the folder and its parents; an existing folder is fine.
    static FileResult CreateFolder(const std::filesystem::path& path);
    // Removes a file; a missing file is fine.
    static FileResult Delete(const std::filesystem::path& path);
    // Renames, replacing the target (used to keep a damaged file aside).
    static FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

} // namespace engine
