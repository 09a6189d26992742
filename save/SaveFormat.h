#pragma once

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/Constants.h"

// The byte layer shared by the slot files and the player file. Every file is an envelope: a four-byte magic, the
// format version (uint32), the payload length (uint32), the payload, then a CRC-32 of everything before it. All
// numbers are little-endian; a bool is one byte, 0 or 1; a text is its byte length (uint32) and its bytes; a list
// is its element count (uint32) and its elements; an absent record or list is a 0 byte where a present one starts
// with a 1 byte.
namespace save_format {

// Any fault in the bytes: the decoders throw it and their callers turn it into "unreadable".
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// CRC-32 (IEEE 802.3, reflected), continued from `crc`.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

class ByteWriter {
public:
    explicit ByteWriter(std::size_t reserve = 0) { bytes_.reserve(reserve); }

    void u32(uint32_t v) {
        char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
        bytes_.append(b, 4);
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i16(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        char b[2] = {static_cast<char>(u), static_cast<char>(u >> 8)};
        bytes_.append(b, 2);
    }
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void boolean(bool v) { bytes_.push_back(v ? '\1' : '\0'); }
    void count(std::size_t n) { u32(static_cast<uint32_t>(n)); }
    void text(std::string_view s) {
        count(s.size());
        bytes_.append(s);
    }
    template <typename E>
    void enumeration(E v) {
        i32(static_cast<int32_t>(v));
    }
    void raw(std::string_view s) { bytes_.append(s); }

    std::string& bytes() { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads what ByteWriter wrote and trusts nothing: every read is bounds-checked, every count is capped by a limit
// and by the bytes left, every enumeration must be one of its members.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    uint32_t u32() {
        need(4);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
        pos_ += 4;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int16_t i16() {
        need(2);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
        pos_ += 2;
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    }
    // Only finite values: nothing the game stores is a NaN or an infinity, and the views turn these into pixels.
    float f32() {
        const uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, 4);
        if (!std::isfinite(v)) fail("a number that is not finite");
        return v;
    }
    bool boolean() {
        need(1);
        const char c = bytes_[pos_++];
        if (c != '\0' && c != '\1') fail("a flag that is neither 0 nor 1");
        return c == '\1';
    }
    // An element count, at most maxCount and at most what the bytes left can hold at minElementBytes each.
    std::size_t count(std::size_t minElementBytes, std::size_t maxCount) {
        const uint32_t n = u32();
        if (n > maxCount) fail("a list longer than allowed");
        if (minElementBytes > 0 && n > remaining() / minElementBytes) fail("a list longer than the file");
        return n;
    }
    std::string text(std::size_t maxLength) {
        const std::size_t n = count(1, maxLength);
        std::string s(bytes_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    // The value of one member of E.
    template <typename E>
    E enumeration() {
        const int32_t v = i32();
        for (const auto& [name, member] : Constants::members<E>())
            if (static_cast<int32_t>(member) == v) return member;
        fail("a value outside its enumeration");
    }
    std::string_view rest(std::size_t n) {
        need(n);
        std::string_view s = bytes_.substr(pos_, n);
        pos_ += n;
        return s;
    }

    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    [[noreturn]] static void fail(const char* why) { throw DecodeError(why); }

private:
    void need(std::size_t n) const {
        if (remaining() < n) fail("the file ends too early");
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The four bytes in front of a payload, then the checksum after it.
constexpr std::size_t kEnvelopeOverhead = 4 + 4 + 4 + 4;

struct Envelope {
    uint32_t formatVersion = 0;
    std::string_view payload;
};

// The whole file for a payload.
std::string Seal(std::string_view magic, uint32_t formatVersion, std::string_view payload);
// The payload of a whole file, after checking the magic, the version (1 to newestVersion), the length (which must
// end the file exactly, at most maxPayload) and the checksum. Throws DecodeError.
Envelope Open(std::string_view bytes, std::string_view magic, uint32_t newestVersion, std::size_t maxPayload);

} // namespace save_format
