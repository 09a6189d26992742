/*
 * Converts colours between float channels, bytes and hexadecimal text. Text output goes through
 * Color32, so both directions work in 8-bit steps.
 */
#include "engine/Color.h"

#include <cmath>

namespace engine {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the product within 0 to 255; 0.5 gives 127.5, which lround takes to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

void appendByte(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 15]);
}
} // namespace

Color32::Color32(const Color& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits fill only the first three bytes, so alpha stays 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        // The length is 6 or 8 here, so i + 1 stays in range; "80" gives 8 * 16 + 0 = 128.
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string Color::ToHexRGB() const {
    Color32 c(*this);
    std::string out;
    out.reserve(6);
    appendByte(out, c.r);
    appendByte(out, c.g);
    appendByte(out, c.b);
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    appendByte(out, Color32(*this).a);
    return out;
}

} // namespace engine
