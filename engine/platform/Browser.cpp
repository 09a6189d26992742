/*
 * Opens a configured web address by starting xdg-open as a child process. OpenSettingUrl reads the
 * address from Config, checks it with IsWebAddress, looks up the program with FindOpener and
 * spawns it without waiting for it to end. The process ids of started openers are kept in one
 * static list, which the next call goes through first to collect those that have finished.
 */
#include "engine/platform/Browser.h"

#include "engine/Debug.h"
#include "engine/platform/Config.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine {

namespace {

// Openers still running; reaped at later calls so none is left a zombie.
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapChildren() {
    auto& pids = children();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once for an opener that is still running, so this
        // never blocks the game.
        const pid_t done = ::waitpid(pids[i], &status, WNOHANG);
        // ECHILD means the process is no longer ours to wait for; keeping its id would leave it in
        // the list forever.
        if (done == pids[i] || (done < 0 && errno == ECHILD)) {
            // The next id moves into slot i, so i advances only when nothing is erased.
            pids.erase(pids.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// The prefix must be given in lower case, since only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool Browser::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string Browser::FindOpener() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        // Without a further colon the length is npos, so the last PATH entry is taken whole.
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) {
            std::string candidate = std::string(dir) + "/xdg-open";
            struct stat info {};
            // A folder can also pass the X_OK test, hence the check for a regular file.
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

bool Browser::OpenSettingUrl(std::string_view settingKey) {
    reapChildren();
    const std::string url = Config::Get(settingKey);
    if (url.empty()) {
        Debug::LogError("Browser: no address is set for \"" + std::string(settingKey) + "\"");
        return false;
    }
    if (!IsWebAddress(url)) {
        Debug::LogError("Browser: the address of \"" + std::string(settingKey) + "\" is not an http or https address");
        return false;
    }
    const std::string opener = FindOpener();
    if (opener.empty()) {
        Debug::LogError("Browser: cannot open a web page: no xdg-open on PATH");
        return false;
    }
    // argv needs writable char pointers, so the arguments are held in local strings that outlive
    // the spawn call.
    std::string arg0 = "xdg-open";
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error code itself instead of setting errno. Zero means the opener
    // was started, not that a page was shown.
    const int err = ::posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Debug::LogError("Browser: cannot start " + opener + ": " + std::strerror(err));
        return false;
    }
    children().push_back(pid);
    return true;
}

} // namespace engine
