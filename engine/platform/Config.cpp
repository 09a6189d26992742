/*
 * Keeps the application's settings as text in one static map and answers lookups from the
 * environment first, then from that map. Load fills the map from the shipped file and then the
 * user file, so a later value overwrites an earlier one with the same key. GetBool and GetFloat
 * both go through Get and only interpret its text, falling back when it does not parse.
 */
#include "engine/platform/Config.h"

#include "engine/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextResources.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The transparent std::less<> lets find and count take a string_view without building a string. An
// empty environment getter means std::getenv is used.
struct State {
    std::map<std::string, std::string, std::less<>> values;
    Config::EnvironmentGetter environment;
};

State& state() {
    static State s;
    return s;
}

const char* defaultEnvironment(const char* name) { return std::getenv(name); }

void readLayer(const std::filesystem::path& file) {
    if (file.empty() || !Files::Exists(file)) return;
    std::string error;
    const std::optional<std::string> text = Files::ReadAll(file, &error);
    if (!text) {
        Debug::LogError("Settings: " + error);
        return;
    }
    // With exceptions switched off, a syntax error yields a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debug::LogError("Settings: " + file.string() + " is not a JSON object; its values are ignored");
        return;
    }
    // Values are gathered here first and merged only at the end, so one unsupported value, such as
    // a nested object, drops the whole file and not just a part of it.
    std::map<std::string, std::string, std::less<>> layer;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            layer[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            layer[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // dump gives the number's JSON text, which GetFloat parses again later.
            layer[key] = value.dump();
        } else if (!value.is_null()) {
            Debug::LogError("Settings: " + file.string() + ": the value of \"" + key +
                            "\" is not a text, a number or a boolean; the file's values are ignored");
            return;
        }
    }
    // A null was skipped above, so it leaves the value of the earlier layer in place.
    for (auto& [key, value] : layer) state().values[key] = std::move(value);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void Config::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& userFile) {
    state().values.clear();
    readLayer(shippedFile);
    readLayer(userFile);
}

void Config::LoadDefault() {
    Load(TextResources::Root() / "settings.json",
         DataFolder::IsSet() ? DataFolder::Resolve("settings.json") : std::filesystem::path());
}

std::string Config::EnvironmentName(std::string_view key) {
    std::string name = "TERRAMUND_";
    for (size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        // An underscore goes only before a capital that follows a non-capital, which keeps a run
        // of capitals together: "apiURL" becomes TERRAMUND_API_URL. Characters that are neither
        // letters nor digits become underscores too.
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(key[i - 1]))) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

bool Config::Has(std::string_view key) {
    const auto& getter = state().environment ? state().environment : EnvironmentGetter(defaultEnvironment);
    return getter(EnvironmentName(key).c_str()) != nullptr || state().values.count(key) != 0;
}

std::string Config::Get(std::string_view key, std::string_view fallback) {
    const auto& getter = state().environment ? state().environment : EnvironmentGetter(defaultEnvironment);
    // A variable that is set but empty still wins over the files; only a null moves on to the map.
    if (const char* value = getter(EnvironmentName(key).c_str())) return value;
    const auto it = state().values.find(key);
    return it == state().values.end() ? std::string(fallback) : it->second;
}

bool Config::GetBool(std::string_view key, bool fallback) {
    const std::string value = lower(Get(key));
    if (value == "true" || value == "1" || value == "yes" || value == "on") return true;
    if (value == "false" || value == "0" || value == "no" || value == "off") return false;
    return fallback;
}

float Config::GetFloat(std::string_view key, float fallback) {
    const std::string value = Get(key);
    float result = 0.0f;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, result);
    // The whole text must be consumed: "1.5x" stops at the x and gives the fallback. from_chars
    // also accepts "inf" and "nan", which the isfinite test rejects.
    if (value.empty() || ec != std::errc() || ptr != end || !std::isfinite(result)) return fallback;
    return result;
}

// Writes to the same map as the files, so a later Load discards it, and an environment variable
// still overrides it.
void Config::Set(std::string_view key, std::string value) { state().values[std::string(key)] = std::move(value); }

void Config::Reset() {
    state().values.clear();
    state().environment = nullptr;
}

void Config::SetEnvironment(EnvironmentGetter getter) { state().environment = std::move(getter); }

} // namespace engine
