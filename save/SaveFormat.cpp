/*
 * Wraps a payload in a checksummed envelope and unwraps it again, refusing bytes that do not fit
 * exactly. Seal and Open must agree on the layout: 12 bytes of header, the payload, then 4 bytes
 * of checksum, so a 5-byte payload makes a 21-byte file.
 */
#include "save/SaveFormat.h"

#include <array>

namespace save_format {

namespace {
constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = makeTable();
} // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // Inverting on entry and exit lets calls chain: passing the result for one block as crc with
    // the next block gives the checksum of both joined.
    crc = ~crc;
    for (const char ch : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::string Seal(std::string_view magic, uint32_t formatVersion, std::string_view payload) {
    ByteWriter out(payload.size() + kEnvelopeOverhead);
    out.raw(magic.substr(0, 4));
    out.u32(formatVersion);
    out.count(payload.size());
    out.raw(payload);
    // Taken before the checksum itself is appended, so it covers header and payload, as Open
    // expects.
    out.u32(Crc32(out.bytes()));
    return out.take();
}

Envelope Open(std::string_view bytes, std::string_view magic, uint32_t newestVersion, std::size_t maxPayload) {
    if (bytes.empty()) ByteReader::fail("an empty file");
    if (bytes.size() < kEnvelopeOverhead) ByteReader::fail("a file too short to hold anything");
    if (bytes.substr(0, 4) != magic.substr(0, 4)) ByteReader::fail("not a file of this kind");
    ByteReader header(bytes.substr(4, 8));
    Envelope envelope;
    envelope.formatVersion = header.u32();
    const uint32_t length = header.u32();
    if (envelope.formatVersion == 0) ByteReader::fail("format version 0");
    if (envelope.formatVersion > newestVersion) ByteReader::fail("written by a newer version of the game");
    if (length > maxPayload) ByteReader::fail("a payload larger than allowed");
    // Must precede the slicing below, which relies on the length matching the file.
    if (bytes.size() != kEnvelopeOverhead + static_cast<std::size_t>(length))
        ByteReader::fail("a length that does not match the file");
    const std::string_view sealed = bytes.substr(0, 12 + length);
    ByteReader trailer(bytes.substr(12 + length));
    if (trailer.u32() != Crc32(sealed)) ByteReader::fail("a checksum that does not match");
    // A view into the caller's bytes, which must outlive the envelope.
    envelope.payload = bytes.substr(12, length);
    return envelope;
}

} // namespace save_format
