#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "save/GameSheet.h"
#include "save/SheetFormat.h"

// The slot file's bytes for a sheet, and back. Decoding is a pure function over bytes: it reads into a fresh
// sheet, checks every count, enumeration, index and presence rule, and either returns the whole sheet or fails.
namespace game_sheet_codec {

// Largest slot file the game reads (a late game is well under a megabyte).
constexpr std::size_t kMaxFileBytes = 64u << 20;

std::string Encode(const GameSheet& sheet, uint32_t formatVersion = SheetFormat::NEWEST);

struct Decoded {
    std::optional<GameSheet> sheet;
    // Why it failed; empty on success.
    std::string error;
};
Decoded Decode(std::string_view bytes);

} // namespace game_sheet_codec
