/*
 * Moves unreadable files out of the way under numbered names and reads whole files up to a size
 * limit, reporting failures as an empty result with a reason.
 */
#include "save/SaveFiles.h"

#include "engine/platform/Files.h"

namespace save_files {

std::filesystem::path AsideName(const std::filesystem::path& file, int n) {
    std::string name = file.string() + ".unreadable";
    if (n > 0) {
        name += '.';
        name += std::to_string(n);
    }
    return name;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string* error) {
    // Fallback when all 100 names are taken: number 99, the last, is reused and the earlier copies
    // stay.
    std::filesystem::path to = AsideName(file, kMaxAsideCopies - 1);
    for (int n = 0; n < kMaxAsideCopies; ++n)
        if (!engine::Files::Exists(AsideName(file, n))) {
            to = AsideName(file, n);
            break;
        }
    const engine::FileResult moved = engine::Files::Rename(file, to);
    if (!moved) {
        if (error) *error = moved.error;
        return std::nullopt;
    }
    return to;
}

std::optional<std::string> ReadCapped(const std::filesystem::path& path, std::size_t maxBytes, std::string& why) {
    std::error_code ec;
    // The size is checked before any reading, so an oversized file is never loaded; the error_code
    // form reports failure without throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot read its size: " + ec.message();
        return std::nullopt;
    }
    if (size > maxBytes) {
        why = "larger than any file the game writes";
        return std::nullopt;
    }
    return engine::Files::ReadAll(path, &why);
}

} // namespace save_files
