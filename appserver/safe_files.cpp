/*
 * Replaces a file as a whole: the new content goes into a temporary file in the target's folder,
 * which is then renamed over the target. A caller gets the temporary's name from
 * CreateTemporaryBeside, or from WriteTemporaryBeside when the text is at hand, and passes it to
 * CommitFile. Until that rename the target keeps its old content. Failures to open, write, sync or
 * rename raise EFCreateError with the system's reason.
 */
#include "appserver/safe_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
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
    // Kept before close, which may overwrite errno; the error paths below do the same.
    int err = errno;
    ::close(fd);
    if (rc != 0) Fail("Cannot sync", path, err);
}

std::string FolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as store.db has an empty parent, and opening or listing an empty path would
    // fail.
    return folder.empty() ? std::string(".") : folder.string();
}

// Temporary files are named target + ".partial-" + the writer's process id
// + "-" + six random characters (SQLite may add "-journal" and the like).
const std::string kPartial = ".partial-";

// Removes the temporary files beside target whose writer no longer runs:
// what a build that was killed part-way left behind.
void RemoveStalePartials(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string name = path.filename().string() + kPartial;
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(target), ec), end;
    // A folder that cannot be listed ends the loop without an error, as cleaning up is not needed
    // for the new file.
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string file = entry.path().filename().string();
        if (file.compare(0, name.size(), name) != 0) continue;
        const std::size_t digits = file.find_first_not_of("0123456789", name.size());
        // For target store.db, name has 17 characters, so in store.db.partial-4711-Ab12Cd digits
        // is 21 and the id 4711. At most nine digits keeps the number within a 32-bit pid_t.
        if (digits == name.size() || digits == std::string::npos || file[digits] != '-' || digits - name.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(file.substr(name.size(), digits - name.size())));
        // Signal 0 only tests for the process. ESRCH alone proves it gone; EPERM means it runs
        // under another user, so its file stays.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

} // namespace

std::string CreateTemporaryBeside(const std::string& target) {
    RemoveStalePartials(target);
    std::string pattern = target + kPartial + std::to_string(::getpid()) + "-XXXXXX";
    // mkstemp writes the chosen characters over the X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) Fail("Cannot create a temporary file beside", target, errno);
    // mkstemp asks for 0600, which the umask may narrow further: the file
    // (a store, a secret) is its owner's to read and write, whatever the umask.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(name.data());
        Fail("Cannot make private the temporary file beside", target, err);
    }
    ::close(fd);
    return name.data();
}

void CommitFile(const std::string& temporary, const std::string& target) {
    // Content reaches the disk before the rename, or a crash could leave the target's name on
    // incomplete data.
    SyncPath(temporary, O_RDONLY);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot write", target, err);
    }
    // The rename is an entry in the folder, which needs its own sync to outlast a crash.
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
        // write may take only part of the text; the next round continues from there.
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return temporary;
}

} // namespace appserver
