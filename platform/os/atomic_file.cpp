/*
 * Replaces files through a temporary sibling renamed over the target, reads whole files, and
 * clears temporaries left by ended processes. TAtomicFile gathers small writes in a buffer, and
 * Commit flushes, syncs, closes and renames. Write only reports false on failure and remembers the
 * error; Close and Commit raise it, so a writer has to reach Commit both to learn the outcome and
 * to replace the target. Each temporary's name carries its writer's process id, which
 * RemoveStaleTemporaries reads back to see whether that process still runs.
 */
#include "platform/os/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace os {

namespace {

// Bytes gathered before they go to the disk; writers such as cairo's hand
// over a few bytes at a time.
constexpr std::size_t BufferSize = 64 * 1024;

// Writes that failed because the file was already closed keep this in
// place of an errno.
constexpr int WriteAfterClose = -1;

// "f" gives ".", "/f" gives "/" and "/a/f" gives "/a".
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Hidden, next to the target, unique per process and call.
std::string TemporaryNameFor(const std::string& target, unsigned attempt) {
    // Shared by all threads, hence atomic. For /a/f.xls, process 42 starts with
    // "/a/.f.xls.tmp-42-0-0"; ParseTemporaryName depends on this exact layout, so the two must
    // change together.
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt);
}

// The writer's process id of a temporary name made by TemporaryNameFor
// ("." + target + ".tmp-" + pid + "-" + counter + "-" + attempt) and the
// target's name; false for any other name.
bool ParseTemporaryName(std::string_view name, std::string_view& target, pid_t& pid) {
    constexpr std::string_view Marker = ".tmp-";
    // The last marker is taken, so a target whose own name contains ".tmp-" still parses. A
    // position below 2 would leave no target name after the leading dot.
    const std::size_t marker = name.rfind(Marker);
    if (name.size() < 2 || name[0] != '.' || marker == std::string_view::npos || marker < 2) return false;
    // Three numbers joined by '-': pid, counter, attempt.
    std::string_view rest = name.substr(marker + Marker.size());
    long long firstNumber = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (rest.empty() || rest[0] != '-') return false;
            rest.remove_prefix(1);
        }
        long long n = 0;
        std::size_t digits = 0;
        for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
            // Nine digits at most also keep the number within pid_t when it is cast below.
            if (digits == 9) return false;  // longer than any process id or count
            n = n * 10 + (rest[digits] - '0');
        }
        if (digits == 0) return false;
        rest.remove_prefix(digits);
        if (i == 0) firstNumber = n;
    }
    // Trailing text means the name is not ours, and a process id of 0 must not get through,
    // because kill() takes 0 as the caller's whole process group.
    if (!rest.empty() || firstNumber <= 0) return false;
    // ".f.xls.tmp-42-0-0" has its marker at 6, so five characters from 1 give "f.xls". The result
    // is a view into name and lasts no longer than it.
    target = name.substr(1, marker - 1);
    pid = static_cast<pid_t>(firstNumber);
    return true;
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno still holds the reason for the caller to record.
bool WriteAll(int fd, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

EFileWriteError::EFileWriteError(std::string path, std::string reason)
    : rtl::EInOutError("Cannot write " + path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

bool ReadWholeFile(const std::string& nativePath, std::string& content) {
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves content untouched, as it is cleared only after a successful open.
        // If a later read fails, content holds the part read so far.
        if (errno == ENOENT) return false;
        throw rtl::EInOutError("Cannot open " + nativePath + ": " + std::strerror(errno));
    }
    content.clear();
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close() may overwrite errno.
            int err = errno;
            ::close(fd);
            throw rtl::EInOutError("Cannot read " + nativePath + ": " + std::strerror(err));
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// --- TAtomicFile -------------------------------------------------------------

TAtomicFile::TAtomicFile(std::string nativePath, std::optional<mode_t> mode) : path_(std::move(nativePath)) {
    if (path_.empty() || path_.back() == '/') throw EFileWriteError(path_, "the path names no file");
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) throw EFileWriteError(path_, "the path names a folder");
        // Keeps the permission, set-id and sticky bits and drops the file type.
        if (!mode) mode = existing.st_mode & 07777;
    }
    buffer_ = std::make_unique<char[]>(BufferSize);  // before there is a file to leave behind
    // The mode passes through the umask at creation, as any new file's
    // does; a mode that is given is then set exactly.
    for (unsigned attempt = 0;; ++attempt) {
        std::string candidate = TemporaryNameFor(path_, attempt);
        // O_EXCL refuses a name that already exists, so another writer's temporary is never
        // truncated. A clash is retried under a new name, 17 tries in all.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
        if (fd_ >= 0) {
            temp_ = std::move(candidate);
            break;
        }
        if (errno != EEXIST || attempt >= 16) throw EFileWriteError(path_, std::strerror(errno));
    }
    // Restores bits the umask took away: 0666 under umask 022 is created as 0644 and then set to
    // 0666.
    if (mode && ::fchmod(fd_, *mode) != 0) {
        const int err = errno;  // no destructor runs for a constructor that throws
        ::close(fd_);
        ::unlink(temp_.c_str());
        throw EFileWriteError(path_, std::strerror(err));
    }
}

// Bytes still in the buffer are dropped, not written: without Commit() the whole replacement is
// abandoned.
TAtomicFile::~TAtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool TAtomicFile::Flush() noexcept {
    if (buffered_ > 0 && !WriteAll(fd_, buffer_.get(), buffered_)) {
        // Zero means "no failure" in writeErrno_, so a failed write must never store it.
        writeErrno_ = errno ? errno : EIO;
        return false;
    }
    buffered_ = 0;
    return true;
}

bool TAtomicFile::Write(const void* data, std::size_t size) noexcept {
    if (writeErrno_ != 0) return false;
    if (fd_ < 0) {
        writeErrno_ = WriteAfterClose;
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    // Earlier bytes go out first, which keeps the order. With 60000 buffered, 10000 more would
    // pass 65536, so the 60000 are written and the buffer then holds the 10000. Pieces of a full
    // buffer or more skip the copy and go straight to the file.
    if (buffered_ + size > BufferSize && !Flush()) return false;
    if (size >= BufferSize) {
        if (!WriteAll(fd_, bytes, size)) {
            writeErrno_ = errno ? errno : EIO;
            return false;
        }
        return true;
    }
    std::memcpy(buffer_.get() + buffered_, bytes, size);
    buffered_ += size;
    return true;
}

// Leaves the temporary file for the destructor to remove, and keeps the reason so that later calls
// to Close() raise the same one.
void TAtomicFile::Fail(std::string reason) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    failure_ = reason;
    throw EFileWriteError(path_, std::move(reason));
}

void TAtomicFile::Close() {
    if (!failure_.empty()) throw EFileWriteError(path_, failure_);
    // Tested before closed_, so a Write() attempted after a successful Close() makes the next
    // Close() or Commit() fail instead of losing those bytes silently.
    if (writeErrno_ != 0)
        Fail(writeErrno_ == WriteAfterClose ? "the file is already closed" : std::strerror(writeErrno_));
    if (closed_) return;
    if (!Flush()) Fail(std::strerror(writeErrno_));
    // The content must be on disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd_) != 0) Fail(std::strerror(errno));
    // Forgotten before closing, so neither Fail() nor the destructor closes the number again after
    // another thread may have been given it.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(std::strerror(errno));
    closed_ = true;
}

void TAtomicFile::Commit() {
    if (committed_) return;
    Close();
    if (::rename(temp_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
    // From here the destructor must leave things alone. Failing to open or sync the folder is not
    // raised, since the target already has its new content.
    committed_ = true;
    // The rename itself reaches the disk with the folder's entry.
    if (int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void RemoveStaleTemporaries(const std::string& nativeFolder, const std::function<bool(std::string_view)>& isTarget) {
    DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
    if (!dir) return;
    const std::string prefix = nativeFolder.empty() || nativeFolder.back() == '/' ? nativeFolder : nativeFolder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view target;
        pid_t pid = 0;
        if (!ParseTemporaryName(entry->d_name, target, pid) || !isTarget(target)) continue;
        // Signal 0 only probes. Success or a permission error means the process exists; only ESRCH
        // proves it has ended. An id since reused by another process merely keeps the file longer.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;  // still running
        ::unlink((prefix + entry->d_name).c_str());
    }
    ::closedir(dir);
}

void RemoveStaleTemporariesOf(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    const std::string name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
    // The names are compared exactly, so temporaries of other targets in the folder stay.
    RemoveStaleTemporaries(slash == std::string::npos ? "." : FolderOf(nativePath),
                           [&name](std::string_view target) { return target == name; });
}

void WriteFileAtomically(const std::string& nativePath, std::string_view content, std::optional<mode_t> mode) {
    TAtomicFile file(nativePath, mode);
    // The result can be ignored because Commit() raises a failed write, and the destructor then
    // removes the temporary.
    file.Write(content);
    file.Commit();
}

} // namespace os
