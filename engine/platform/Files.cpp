/*
 * Reads, writes, renames and deletes files through POSIX calls and reports failures as text built
 * from errno. WriteAtomic fills a temporary file, flushes it, renames it over the target and then
 * flushes the folder; that order is what protects the old content. AppendText writes straight into
 * the file instead. Both send their bytes through writeAllFd, which copes with partial writes.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// On false, errno still holds the reason, and some of the bytes may already have been written.
bool writeAllFd(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the loop continues with
        // the remaining 5904.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes a rename durable: the folder entry is flushed too. Best effort (some file systems refuse it).
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = describe("cannot open", path, errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = describe("cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        // A read of zero bytes marks the end of the file, so an empty file gives an empty string,
        // not an empty optional.
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

FileResult Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path parent = path.parent_path();
    if (!parent.empty()) {
        if (FileResult made = CreateFolder(parent); !made) return made;
    }
    // Kept in the target's folder because rename cannot cross file systems. mkostemp overwrites
    // the six X characters in place, so temp then holds the real name.
    std::string temp = path.string() + ".tmp.XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return FileResult::Failure(describe("cannot create a temporary file for", path, errno));

    const auto fail = [&](const char* what) {
        // Saved first, since close and unlink may change errno. This helper closes fd, so it may
        // be used only while fd is open.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return FileResult::Failure(describe(what, path, err));
    };
    if (!writeAllFd(fd, bytes)) return fail("cannot write");
    // Must come before the rename; otherwise a crash could leave the target's name on data that
    // never reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush");
    // Handled without the helper above, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return FileResult::Failure(describe("cannot close", path, err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return FileResult::Failure(describe("cannot replace", path, err));
    }
    // The target is already replaced here, so a folder that cannot be flushed does not turn the
    // result into a failure.
    syncFolder(parent);
    return {};
}

FileResult Files::AppendText(const std::filesystem::path& path, std::string_view text) {
    // O_APPEND puts each write at the current end of the file. O_CREAT makes the file but not its
    // parent folder.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return FileResult::Failure(describe("cannot open", path, errno));
    if (!writeAllFd(fd, text)) {
        const int err = errno;
        ::close(fd);
        return FileResult::Failure(describe("cannot append to", path, err));
    }
    // There is no fsync here, so success means the system accepted the text, not that it is on
    // disk.
    if (::close(fd) != 0) return FileResult::Failure(describe("cannot close", path, errno));
    return {};
}

FileResult Files::CreateFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return FileResult::Failure("cannot create the folder " + path.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(path, ec))
        return FileResult::Failure("cannot create the folder " + path.string() + ": a file stands in the way");
    return {};
}

FileResult Files::Delete(const std::filesystem::path& path) {
    // ENOENT counts as success, so deleting twice is harmless.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return FileResult::Failure(describe("cannot delete", path, errno));
    return {};
}

FileResult Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return FileResult::Failure(describe("cannot rename", from, errno) + " (to " + to.string() + ")");
    return {};
}

} // namespace engine
