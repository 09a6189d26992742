#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens web pages in the system browser. Only addresses held by a setting can be opened, and only http or
// https ones, so that no text from the network or a save ever chooses what runs.
class Browser {
public:
    // Opens the address of the setting `settingKey` (see Config) with xdg-open found on PATH, run directly
    // (no shell). False, with the reason in the error log, when the setting is empty or not an http/https
    // address, or when no opener can be started.
    static bool OpenSettingUrl(std::string_view settingKey);
    // http:// or https:// (any letter case), a host, and no blank or control character.
    static bool IsWebAddress(std::string_view url);
    // The opener found on PATH, or empty.
    static std::string FindOpener();
};

} // namespace engine
