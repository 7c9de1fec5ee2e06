/*
 * Sends all bytes through one descriptor to an exclusively created temporary file, which Commit()
 * syncs, closes and renames, in that order. A Descriptor of -1 means closed, and Write() then
 * throws. Until Committed is set, the destructor unlinks the temporary name, so an exception
 * between construction and the rename needs no cleanup by the caller.
 */
#include "platform/report/xls/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/report/xls/xls_error.h"

namespace report::xls {
namespace {

// Hidden, next to the final file (so that the rename stays on one file
// system), unique per process and call.
std::string TemporaryNameFor(const std::string& path, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // In process 42, the first call for "out/a.xls" gives "out/.a.xls.tmp-42-0-0".
    return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
        std::to_string(attempt);
}

} // namespace

TAtomicFile::TAtomicFile(std::string path) : FinalPath(std::move(path)) {
    if (FinalPath.empty() || FinalPath.back() == '/') throw XlsWriteError(FinalPath, "the path names no file");
    struct stat target {};
    // A failing stat passes, as the target need not exist yet; a folder would otherwise fail only
    // at the final rename.
    if (::stat(FinalPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
        throw XlsWriteError(FinalPath, "the path names a folder");
    for (unsigned attempt = 0;; ++attempt) {
        std::string candidate = TemporaryNameFor(FinalPath, attempt);
        Descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Descriptor >= 0) {
            TempPath = std::move(candidate);
            return;
        }
        // Only a name already taken is retried, 17 tries in all.
        if (errno != EEXIST || attempt >= 16) throw XlsWriteError(FinalPath, std::strerror(errno));
    }
}

TAtomicFile::~TAtomicFile() {
    if (Descriptor >= 0) ::close(Descriptor);
    if (!Committed && !TempPath.empty()) ::unlink(TempPath.c_str());
}

// Takes the error by value because close() may overwrite errno.
void TAtomicFile::Fail(int error) {
    if (Descriptor >= 0) ::close(Descriptor);
    Descriptor = -1;
    throw XlsWriteError(FinalPath, std::strerror(error));
}

void TAtomicFile::Write(std::span<const std::uint8_t> bytes) {
    if (Descriptor < 0) throw XlsWriteError(FinalPath, "the file is already closed");
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // May accept fewer bytes than asked, so the loop resumes after those taken.
        const ssize_t written = ::write(Descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void TAtomicFile::Commit() {
    if (Committed) return;
    if (Descriptor < 0) throw XlsWriteError(FinalPath, "the file is already closed");
    // Must precede the rename, or a crash could leave the final name on incomplete data.
    if (::fsync(Descriptor) != 0) Fail(errno);
    const int descriptor = Descriptor;
    // Cleared before closing so that the destructor cannot close the same number twice.
    Descriptor = -1;
    if (::close(descriptor) != 0) throw XlsWriteError(FinalPath, std::strerror(errno));
    if (::rename(TempPath.c_str(), FinalPath.c_str()) != 0) throw XlsWriteError(FinalPath, std::strerror(errno));
    Committed = true;
}

} // namespace report::xls
