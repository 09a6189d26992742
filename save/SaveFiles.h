#pragma once

#include <filesystem>
#include <optional>
#include <string>

// File steps shared by the slot files and the player file.
namespace save_files {

// The most copies of one file kept aside; past that the last one is replaced.
constexpr int kMaxAsideCopies = 100;

// Copy n of a file kept aside: the file's name followed by ".unreadable", then ".1", ".2" ... for later copies.
std::filesystem::path AsideName(const std::filesystem::path& file, int n = 0);
// Renames a file that cannot be read to the first free aside name, so that nothing writes over it. Returns the
// new path, or empty (and the reason in *error) when the rename failed.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string* error);
// The bytes of a file of at most maxBytes, or empty (and the reason in why).
std::optional<std::string> ReadCapped(const std::filesystem::path& path, std::size_t maxBytes, std::string& why);

} // namespace save_files
