// The player-file decoders on any bytes: they never crash, and a profile they accept is written and read back
// unchanged. Each input is tried as it is and with its length and checksum made right.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "save/PlayerFile.h"
#include "save/SaveFormat.h"
#include "save/SheetFormat.h"

namespace {

void check(std::string_view bytes) {
    std::unique_ptr<PlayerInfo> profile = PlayerFile::DecodeProfile(bytes);
    if (!profile) return;
    const std::string written = PlayerFile::EncodeProfile(*profile);
    std::unique_ptr<PlayerInfo> reread = PlayerFile::DecodeProfile(written);
    if (!reread || PlayerFile::EncodeProfile(*reread) != written) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    if (size >= save_format::kEnvelopeOverhead)
        check(save_format::Seal(PlayerFileFormat::MAGIC, PlayerFileFormat::NEWEST,
                                bytes.substr(12, size - save_format::kEnvelopeOverhead)));
    return 0;
}
