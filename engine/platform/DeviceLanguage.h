#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where the device's language comes from. The SDL backend may install one that reads the OS's preferred
// locales; without it the environment is read.
class LanguageProvider {
public:
    virtual ~LanguageProvider() = default;
    // The user's first language as the platform gives it: a locale ("fr_FR.UTF-8", "pt-BR"), a code ("ja") or
    // a language name ("Spanish"). Empty when unknown.
    virtual std::string preferredLanguage() = 0;
};

// Reads LANGUAGE (its first entry), then LC_ALL, then LANG; "C" and "POSIX" mean unknown.
class EnvironmentLanguageProvider : public LanguageProvider {
public:
    using Getter = std::function<const char*(const char*)>;
    explicit EnvironmentLanguageProvider(Getter getter = nullptr);
    std::string preferredLanguage() override;

private:
    Getter getter_;
};

class DeviceLanguage {
public:
    // The device's language: a lower-case ISO 639-1 code when the platform gives a locale or a code, the
    // platform's own text when it gives a language name, and "en" when nothing is known.
    static std::string Get();
    // Installs a provider; null restores the environment.
    static void SetProvider(std::shared_ptr<LanguageProvider> provider);
    // "fr_FR.UTF-8" -> "fr", "pt-BR" -> "pt", "ZH" -> "zh"; a language name is returned as is; "", "C" and
    // "POSIX" give "".
    static std::string Normalise(std::string_view platformText);
};

} // namespace engine
