#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's debug log. Lines go to every registered sink; by default they are also echoed to stderr.
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Echo to stderr (on by default; tests may turn it off to keep their output readable).
    static void SetEcho(bool echo);
    static bool Echo();
};

// Records every log line written while it is alive; tests compare the lines exactly.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(std::string_view text) const;
    bool empty() const { return lines_.empty(); }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int token_;
};

} // namespace engine
