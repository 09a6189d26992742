// The slot-file decoder on any bytes: it never crashes, and what it accepts encodes back to the very same bytes.
// Each input is tried as it is and with its length and checksum made right, so that mutations reach the records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/GameSheetCodec.h"
#include "save/SaveFormat.h"

namespace {

void check(std::string_view bytes) {
    const game_sheet_codec::Decoded decoded = game_sheet_codec::Decode(bytes);
    if (!decoded.sheet) return;
    if (game_sheet_codec::Encode(*decoded.sheet, decoded.sheet->formatVersion) != bytes) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    if (size >= save_format::kEnvelopeOverhead) {
        const uint32_t version = std::clamp<uint32_t>(static_cast<uint8_t>(bytes[4]), 1, SheetFormat::NEWEST);
        check(save_format::Seal(SheetFormat::MAGIC, version, bytes.substr(12, size - save_format::kEnvelopeOverhead)));
    }
    return 0;
}
