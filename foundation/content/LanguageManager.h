#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The older key table of the 3D labels: a tab-separated text resource with one column per language.
class LanguageManager {
public:
    static constexpr std::string_view kResourceName = "Data/Cindermoth2DBTexts";

    // Made on first use from the device's language and the text resource. Every access is logged.
    static LanguageManager& Instance();
    static void ResetInstance();

    // A table read from `table` (the resource's text; empty optional when the resource is missing) for the
    // language code `languageCode`.
    LanguageManager(std::string languageCode, const std::optional<std::string>& table);

    std::map<std::string, std::string, std::less<>> stringDictionary;
    std::string language;

    // The text with every "#" turned into a line feed; a missing key is logged and returned as it is.
    std::string getString(std::string_view key) const;

    // "English"/"en" -> 1, "French"/"fr" -> 2, "Chinese"/"zh" -> 3, anything else -> 1.
    static int32_t columnFor(std::string_view languageCode);
};
