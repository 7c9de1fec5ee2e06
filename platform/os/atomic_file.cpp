#include "platform/os/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/rtl/exceptions.h"

namespace os {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int err) {
    throw rtl::EInOutError(std::string(what) + " " + path + ": " + std::strerror(err));
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a fresh temporary file next to the target; the mode passes
// through the umask as any new file's does.
int CreateTemporary(const std::string& target, mode_t mode, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++) + "-" + std::to_string(std::time(nullptr) % 100000);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& nativePath, std::string& content) {
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        Fail("Cannot open", nativePath, errno);
    }
    content.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail("Cannot read", nativePath, err);
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

void WriteFileAtomically(const std::string& nativePath, std::string_view content, std::optional<mode_t> mode) {
    struct stat existing{};
    if (!mode && ::stat(nativePath.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
    // A given mode holds from the start, so a private file is never open
    // to others, not even while it is being written.
    std::string temp;
    int fd = CreateTemporary(nativePath, mode.value_or(0666), temp);
    if (fd < 0) Fail("Cannot write", nativePath, errno);
    bool ok = (!mode || ::fchmod(fd, *mode) == 0) && WriteAll(fd, content) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) { ok = false; err = errno; }
    if (ok && ::rename(temp.c_str(), nativePath.c_str()) != 0) { ok = false; err = errno; }
    if (!ok) {
        ::unlink(temp.c_str());
        Fail("Cannot write", nativePath, err);
    }
    // The rename itself reaches the disk with the folder's entry.
    if (int dir = ::open(FolderOf(nativePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace os
