#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"

namespace engine {

// Analytics kept on the player's machine: each custom event is one line appended to "analytics.log" in the
// persistent data folder. Nothing leaves the machine.
class Analytics {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view kLogFile = "analytics.log";

    // Appends "<UTC time>\t<name>\t<key>=<value>\t..." and a line feed, values in the given order. Tabs and line
    // breaks inside a name, key or value become blanks, so one event stays one line. Fails (with the reason,
    // also written to the warning log) when the data folder is unset or the file cannot be written.
    static FileResult CustomEvent(std::string_view name, const Values& values);
    // The line CustomEvent writes, without its time stamp and line feed.
    static std::string FormatEvent(std::string_view name, const Values& values);
};

} // namespace engine
