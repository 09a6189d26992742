/*
 * Defines write, fsync and rename in the program itself and forwards to the next definition that
 * dlsym finds. A single armed step, folder and counter, shared by the whole process, decide
 * whether a call is refused with an errno instead. The guard sets all three when built and clears
 * the step and folder when destroyed, so guards must not overlap: the end of one disarms the
 * other.
 */
#include "tests/save/FaultInjection.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace fault {
namespace {

Step armedStep = Step::NONE;
std::string armedFolder;
int refusedCalls = 0;

bool inFolder(const std::string& path) {
    // Without the empty check, a disarmed folder would be a prefix of any path and match it.
    return !armedFolder.empty() && path.compare(0, armedFolder.size(), armedFolder) == 0;
}

bool fdInFolder(int fd) {
    if (armedFolder.empty() || fd < 0) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    // readlink writes no terminator, so one byte stays free for it.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    return inFolder(target);
}

template <typename F>
F next(const char* name) {
    // RTLD_NEXT skips the definition in this program; finding that one again would make the
    // wrapper call itself without end.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

Armed::Armed(Step step, const std::filesystem::path& folder) {
    armedStep = step;
    // Links are resolved here because /proc reports resolved paths, and the prefix test compares
    // plain text.
    armedFolder = std::filesystem::weakly_canonical(folder).string();
    refusedCalls = 0;
}

Armed::~Armed() {
    armedStep = Step::NONE;
    armedFolder.clear();
}

int Armed::refused() const { return refusedCalls; }

} // namespace fault

using fault::Step;

// A write that stops half way: the first call writes half, the next one finds the disk full.
extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    static auto real = fault::next<ssize_t (*)(int, const void*, size_t)>("write");
    if (fault::armedStep == Step::WRITE && fault::fdInFolder(fd)) {
        static int calls = 0;
        // With 10 bytes, 5 are written and 5 returned; the caller's next write gets ENOSPC. A
        // single byte has no half and is refused at once.
        if (count > 1 && calls++ % 2 == 0) return real(fd, buffer, count / 2);
        ++fault::refusedCalls;
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count);
}

extern "C" int fsync(int fd) {
    static auto real = fault::next<int (*)(int)>("fsync");
    if (fault::armedStep == Step::FLUSH && fault::fdInFolder(fd)) {
        ++fault::refusedCalls;
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = fault::next<int (*)(const char*, const char*)>("rename");
    if (fault::armedStep == Step::RENAME && from && fault::inFolder(std::filesystem::weakly_canonical(from).string())) {
        ++fault::refusedCalls;
        errno = EXDEV;
        return -1;
    }
    return real(from, to);
}
