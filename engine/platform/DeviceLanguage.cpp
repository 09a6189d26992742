/*
 * Works out which language the device uses and reduces it to a short code where it can. Get asks
 * the installed LanguageProvider for raw text, passes it through Normalise and falls back to "en"
 * when nothing is left. The provider is a shared static that starts as the environment reader and
 * can be replaced through SetProvider.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::shared_ptr<LanguageProvider>& provider() {
    static std::shared_ptr<LanguageProvider> current = std::make_shared<EnvironmentLanguageProvider>();
    return current;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

EnvironmentLanguageProvider::EnvironmentLanguageProvider(Getter getter)
    : getter_(getter ? std::move(getter) : Getter([](const char* name) { return std::getenv(name); })) {}

std::string EnvironmentLanguageProvider::preferredLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LANG"}) {
        const char* value = getter_(name);
        if (!value) continue;
        std::string_view text(value);
        if (const size_t colon = text.find(':'); colon != std::string_view::npos) text = text.substr(0, colon);
        // An unusable entry moves on to the next variable: with LANGUAGE "C" and LANG
        // "fr_CA.UTF-8" the result is "fr_CA.UTF-8", which Get then shortens to "fr".
        if (!DeviceLanguage::Normalise(text).empty()) return std::string(text);
    }
    return {};
}

std::string DeviceLanguage::Normalise(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty() || text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0) return {};
    size_t letters = 0;
    while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
    // The leading letters must end the text or be followed by a locale separator, so "zh-Hans"
    // counts as a locale with two letters.
    const bool localeShaped = letters == text.size() || text[letters] == '_' || text[letters] == '-' ||
                              text[letters] == '.' || text[letters] == '@';
    // "Spanish" also passes the shape test, but its seven letters are too many for a code, so it
    // is returned unchanged.
    if (localeShaped && (letters == 2 || letters == 3)) {
        std::string code(text.substr(0, letters));
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return code;
    }
    return std::string(text);
}

std::string DeviceLanguage::Get() {
    const std::string language = Normalise(provider()->preferredLanguage());
    return language.empty() ? std::string("en") : language;
}

void DeviceLanguage::SetProvider(std::shared_ptr<LanguageProvider> next) {
    // The pointer is never left null, which lets Get call through it without a check.
    provider() = next ? std::move(next) : std::make_shared<EnvironmentLanguageProvider>();
}

} // namespace engine
