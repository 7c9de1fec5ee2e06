#include "appserver/safe_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace appserver {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw rtl::EFCreateError(what + " " + path + ": " + std::strerror(err));
}

void SyncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open", path, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0) Fail("Cannot sync", path, err);
}

std::string FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

} // namespace

std::string CreateTemporaryBeside(const std::string& target) {
    std::string pattern = target + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // mode 0600
    if (fd < 0) Fail("Cannot create a temporary file beside", target, errno);
    ::close(fd);
    return name.data();
}

void CommitFile(const std::string& temporary, const std::string& target) {
    SyncPath(temporary, O_RDONLY);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot write", target, err);
    }
    SyncPath(FolderOf(target), O_RDONLY | O_DIRECTORY);
}

std::string WriteTemporaryBeside(const std::string& target, std::string_view text) {
    std::string temporary = CreateTemporaryBeside(target);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot write", target, err);
    }
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            Fail("Cannot write", target, err);
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp already gives 0600; say so explicitly whatever the umask.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return temporary;
}

void WritePrivateFile(const std::string& path, std::string_view text) {
    CommitFile(WriteTemporaryBeside(path, text), path);
}

} // namespace appserver
