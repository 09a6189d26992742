/*
 * Turns numbers, colours and times into display text, reads tab-separated tables, and makes
 * weighted random picks. FormatNumber chooses the unit by size and leaves rounding to scaled().
 * getDataFromTable loads text under "Data/", through textResourceLoader when one is set and the
 * engine's resources otherwise, then hands it to splitTable.
 */
#include "foundation/TextUtilsBK.h"

#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/platform/TextResources.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// Through the engine's text resources, so the app's content folder is the one read.
std::optional<std::string> defaultTextResource(std::string_view path) { return engine::TextResources::Load(path); }

// value / divisor rounded to `decimals` decimals, halves away from zero, in exact integer arithmetic;
// the decimal digit is printed only when it is not 0.
std::string scaled(int64_t value, int64_t divisor, int decimals, std::string_view suffix) {
    const bool negative = value < 0;
    // Negative values never reach here (they are below 1000), but keep the sign right anyway.
    const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // With one decimal the unit is a tenth of the divisor, so rounded counts tenths: 1250 by 1000
    // gives (1250 + 50) / 100 = 13, printed "1.3", while 2000 gives 20, printed "2".
    const uint64_t unit = static_cast<uint64_t>(decimals == 1 ? divisor / 10 : divisor);
    const uint64_t rounded = (magnitude + unit / 2) / unit;
    std::string text = negative ? "-" : "";
    if (decimals == 1) {
        text += std::to_string(rounded / 10);
        if (rounded % 10 != 0) {
            text += '.';
            text += std::to_string(rounded % 10);
        }
    } else {
        text += std::to_string(rounded);
    }
    return text.append(suffix);
}

} // namespace

std::string TextUtilsBK::replaceText(std::string_view text, const std::vector<std::string>& params) {
    std::string result(text);
    // Each parameter gets its own pass over the previous result, so a "{1}" brought in by
    // parameter 0 is replaced in the next pass. Within a pass inserted text is not searched again,
    // so it cannot loop.
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string placeholder = std::string("{").append(std::to_string(i)).append("}");
        std::string next;
        size_t start = 0;
        for (size_t at; (at = result.find(placeholder, start)) != std::string::npos; start = at + placeholder.size())
            next.append(result, start, at - start).append(params[i]);
        next.append(result, start, std::string::npos);
        result = std::move(next);
    }
    return result;
}

std::string TextUtilsBK::ColorToHex(const engine::Color32& color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Alpha is left out; each channel gives two digits, so 200 becomes "C8".
    for (uint8_t channel : {color.r, color.g, color.b}) {
        hex += digits[channel >> 4];
        hex += digits[channel & 0xF];
    }
    return hex;
}

std::string TextUtilsBK::ColorToHex(const engine::Color& color) { return color.ToHexRGB(); }

std::string TextUtilsBK::FormatNumber(int64_t n) {
    // Largest first, as each test relies on those above having failed: 123456789 gives "123.5M",
    // 12500 "13k" and 1250 "1.3k".
    if (n >= 100000000) return scaled(n, 1000000, 1, "M");
    if (n >= 1000000) return scaled(n, 1000000, 0, "M");
    if (n >= 10000) return scaled(n, 1000, 0, "k");
    if (n >= 1000) return scaled(n, 1000, 1, "k");
    return std::to_string(n);
}

std::string TextUtilsBK::floatToString(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, whatever the locale,
    // and adds no terminator, hence the end pointer below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TextUtilsBK::getStringTimer(int32_t seconds) {
    // Minutes are not split into hours: 75 gives "01:15" and 3700 gives "61:40".
    const int32_t m = seconds / 60;
    const int32_t s = seconds % 60;
    std::string text;
    if (seconds < 600) text += "0";
    text += std::to_string(m) + ":";
    if (s <= 9) text += "0";
    return text + std::to_string(s);
}

TextUtilsBK::Table TextUtilsBK::splitTable(std::string_view text) {
    Table table;
    size_t lineStart = 0;
    while (true) {
        const size_t lineEnd = text.find('\n', lineStart);
        const std::string_view line = text.substr(lineStart, lineEnd == text.npos ? text.npos : lineEnd - lineStart);
        std::vector<std::string> fields;
        size_t fieldStart = 0;
        while (true) {
            const size_t tab = line.find('\t', fieldStart);
            fields.emplace_back(line.substr(fieldStart, tab == line.npos ? line.npos : tab - fieldStart));
            if (tab == line.npos) break;
            fieldStart = tab + 1;
        }
        // Copied before the fields are moved, so the first field is both the key and element 0. A
        // repeated key replaces the earlier row, and an empty line is stored under an empty key.
        std::string key = fields.front();
        table.insert_or_assign(std::move(key), std::move(fields));
        if (lineEnd == text.npos) break;
        lineStart = lineEnd + 1;
    }
    return table;
}

std::optional<TextUtilsBK::Table> TextUtilsBK::getDataFromTable(std::string_view name) {
    const std::string path = "Data/" + std::string(name);
    const auto text = textResourceLoader ? textResourceLoader(path) : defaultTextResource(path);
    if (!text) {
        engine::Debug::LogError("Pas de fichier :( ");
        return std::nullopt;
    }
    return splitTable(*text);
}

int32_t TextUtilsBK::getRandomIndex(const std::vector<int32_t>& weights) {
    int64_t sum = 0;
    for (int32_t w : weights) sum += w;
    // The draw's upper end must fit the generator's 32-bit range.
    const int64_t top = std::min<int64_t>(sum, INT32_MAX - 1);
    const int32_t r = engine::Random::Range(1, static_cast<int32_t>(top) + 1);
    // Tested after the draw, so the generator is called even when nothing can be picked.
    if (sum <= 0) return -1;
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights 2, 0, 3 with r = 3 run 2, 2, 5, so index 2 is returned.
        running += weights[i];
        if (running >= r) return static_cast<int32_t>(i);
    }
    engine::Debug::Log(" MAX " + std::to_string(r) + " / " + std::to_string(running) + " / " +
                       std::to_string(weights.size()));
    return -1;
}
