/*
 * Turns a named event and its key-value pairs into one tab-separated line and appends it to a log
 * in the data folder. FormatEvent only builds text and touches no file; CustomEvent puts the UTC
 * time in front and hands the line to Files. A failure is both logged as a warning and returned,
 * so a caller may ignore the result.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <ctime>

#include "engine/Debug.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// Tabs and line breaks would split the record, so they become spaces.
void appendFlattened(std::string& out, std::string_view text) {
    for (const char c : text) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

std::string flattened(std::string_view text) {
    std::string out;
    appendFlattened(out, text);
    return out;
}

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

std::string Analytics::FormatEvent(std::string_view name, const Values& values) {
    std::string line = flattened(name);
    // Appended piece by piece into the one buffer: no temporaries, and each field flattened in place.
    for (const auto& [key, value] : values) {
        // The tab goes in front of each pair, so an event without values is just its name; "jump"
        // with height 3 gives "jump", a tab, then "height=3".
        line += '\t';
        appendFlattened(line, key);
        line += '=';
        appendFlattened(line, value);
    }
    return line;
}

FileResult Analytics::CustomEvent(std::string_view name, const Values& values) {
    // Checked before Resolve, which throws while the folder is unset.
    if (!DataFolder::IsSet()) {
        FileResult failure = FileResult::Failure("analytics event not recorded: the data folder is not set");
        Debug::LogWarning(failure.error);
        return failure;
    }
    FileResult written =
        Files::AppendText(DataFolder::Resolve(kLogFile), utcNow() + "\t" + FormatEvent(name, values) + "\n");
    if (!written) Debug::LogWarning("analytics event not recorded: " + written.error);
    return written;
}

} // namespace engine
