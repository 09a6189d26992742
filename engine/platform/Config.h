#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Addresses and switches of the application, in three layers, the later one winning:
//   1. content/settings.json, shipped with the game (never holds a secret);
//   2. settings.json in the persistent data folder (the user's or the developer's own values);
//   3. environment variables: TERRAMUND_ followed by the key in upper snake case
//      ("sheetPassword" -> TERRAMUND_SHEET_PASSWORD, "reachabilityProbeUrl" -> TERRAMUND_REACHABILITY_PROBE_URL).
// Each file is one JSON object of key to value; strings are kept, numbers and booleans become their text.
// Values are never logged: some of them are secrets.
class Config {
public:
    using EnvironmentGetter = std::function<const char*(const char*)>;

    // Replaces every value with those of the two files (a missing file is fine; an unreadable or malformed one
    // is reported in the error log and its values ignored). The environment is read at each Get.
    static void Load(const std::filesystem::path& shippedFile, const std::filesystem::path& userFile);
    // The shipped content/settings.json and, when the data folder is set, its settings.json.
    static void LoadDefault();

    static bool Has(std::string_view key);
    static std::string Get(std::string_view key, std::string_view fallback = {});
    // "true"/"1"/"yes"/"on" (any letter case) are true, "false"/"0"/"no"/"off" false; anything else: fallback.
    static bool GetBool(std::string_view key, bool fallback);
    // A decimal number with "."; anything else (or no value): fallback.
    static float GetFloat(std::string_view key, float fallback);

    // For tests: a value of the user layer, a clean slate, and where environment values come from.
    static void Set(std::string_view key, std::string value);
    static void Reset();
    static void SetEnvironment(EnvironmentGetter getter);

    static std::string EnvironmentName(std::string_view key);
};

} // namespace engine
