/*
 * Sends each log line to stderr and to the registered sinks, with every level passing through
 * Write. The echo flag, sink map and token counter share one function-local static, built on first
 * use, so logging also works while other globals are still being initialised. A LogCapture is
 * itself a sink, storing copies of the lines for its queries.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::map<int, Debug::Sink> sinks;
    int nextToken = 1;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (s.echo) {
        const char* tag = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "  ";
        // The view need not end in a null character, so the precision bounds the read.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Copy so a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    // Sinks run in ascending token order; one added during this loop first sees the next line.
    for (auto& [token, sink] : sinks) sink(level, text);
}

int Debug::AddSink(Sink sink) {
    LogState& s = state();
    // Tokens count up from 1 and are not reused after removal, so removing a stale one erases
    // nothing.
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Debug::RemoveSink(int token) { state().sinks.erase(token); }
void Debug::SetEcho(bool echo) { state().echo = echo; }
bool Debug::Echo() { return state().echo; }

LogCapture::LogCapture() {
    token_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(token_); }

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

} // namespace engine
