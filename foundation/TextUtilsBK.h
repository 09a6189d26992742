#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small text and number helpers shared by the whole game. Nothing here depends on the machine's locale.
class TextUtilsBK {
public:
    // Fills "{0}", "{1}" ... in turn with the parameters; an earlier parameter's own placeholders are filled
    // by the later steps. An empty parameter removes its placeholder.
    static std::string replaceText(std::string_view text, const std::vector<std::string>& params);
    // Six upper-case hexadecimal digits RRGGBB; alpha is dropped.
    static std::string ColorToHex(const engine::Color32& color);
    static std::string ColorToHex(const engine::Color& color);
    // Short text of a quantity: 999, 1.2k, 12k, 123k, 2M, 123.5M; halves round away from zero.
    static std::string FormatNumber(int64_t n);
    // Shortest text that reads back as the same float, "." as decimal point whatever the locale.
    static std::string floatToString(float value);
    // "mm:ss", minutes not limited to two digits.
    static std::string getStringTimer(int32_t seconds);

    using Table = std::map<std::string, std::vector<std::string>, std::less<>>;
    // The text resource "Data/" + name, split in lines and tab-separated fields, keyed by each line's first
    // field (a later line replaces an earlier one); none, with an error line, when the resource is missing.
    static std::optional<Table> getDataFromTable(std::string_view name);
    // Splits a loaded text the way getDataFromTable does.
    static Table splitTable(std::string_view text);
    // Where text resources come from: given "Data/<name>", their text or none. By default the files
    // content/Data/<name>.txt, then content/Data/<name>.
    static inline std::function<std::optional<std::string>(std::string_view)> textResourceLoader;

    // Weighted draw: index i with chance weights[i] / sum; -1 when the weights add up to 0 or less.
    static int32_t getRandomIndex(const std::vector<int32_t>& weights);
};
