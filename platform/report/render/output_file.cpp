/*
 * Collects output in an exclusively created temporary file and moves it into place with a rename.
 * Write() records the first error instead of throwing, Finish() turns it into a RenderError after
 * flushing, syncing and closing, and Commit() renames only after Finish() has succeeded. The
 * destructor deletes whatever was not committed.
 */
#include "platform/report/render/output_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/report/render/render.h"

namespace report::render {
namespace {

// The temporary name: hidden, next to the final file (so that the rename
// stays on one file system), unique per process and call.
std::string TemporaryNameFor(const std::string& path, unsigned attempt) {
    // Shared by the whole process and atomic, so two threads writing the same path get different
    // names. For "out/a.pdf" the first name is "out/.a.pdf.tmp-" plus the process id and "-0-0".
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(attempt);
}

} // namespace

TOutputFile::TOutputFile(std::string path) : FinalPath(std::move(path)) {
    if (FinalPath.empty() || FinalPath.back() == '/') throw RenderError(FinalPath, "the path names no file");
    for (unsigned attempt = 0;; ++attempt) {
        TempPath = TemporaryNameFor(FinalPath, attempt);
        // O_EXCL makes the call fail with EEXIST rather than open a file that is already there.
        const int fd = ::open(TempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            File = ::fdopen(fd, "wb");
            if (!File) {
                // Saved first, because close and unlink may overwrite errno. The cleanup is done
                // by hand since the destructor does not run when a constructor throws.
                const int err = errno;
                ::close(fd);
                ::unlink(TempPath.c_str());
                throw RenderError(FinalPath, std::strerror(err));
            }
            return;
        }
        // Only a name clash is worth another try, and at most 17 names are tried (attempts 0 to
        // 16).
        if (errno != EEXIST || attempt >= 16) {
            const int err = errno;
            TempPath.clear();
            throw RenderError(FinalPath, std::strerror(err));
        }
    }
}

TOutputFile::~TOutputFile() {
    if (File) std::fclose(File);
    if (!Committed && !TempPath.empty()) ::unlink(TempPath.c_str());
}

bool TOutputFile::Write(const void* data, std::size_t size) noexcept {
    // After a failure nothing more is appended, so the first error is the one kept.
    if (WriteErrno) return false;
    if (!File) {
        WriteErrno = EBADF;
        return false;
    }
    if (std::fwrite(data, 1, size, File) != size) {
        WriteErrno = errno ? errno : EIO;
        return false;
    }
    return true;
}

void TOutputFile::Fail(const std::string& reason) {
    if (File) std::fclose(File);
    File = nullptr;
    // Kept so that a later Finish() or Commit() raises the same reason instead of using the closed
    // file.
    FailReason = reason;
    throw RenderError(FinalPath, reason);
}

void TOutputFile::Finish() {
    if (Finished) return;
    if (!FailReason.empty()) throw RenderError(FinalPath, FailReason);
    if (WriteErrno) Fail(std::strerror(WriteErrno));
    // fflush moves the stdio buffer to the system and fsync moves it to disk, so the order
    // matters.
    if (std::fflush(File) != 0 || ::fsync(::fileno(File)) != 0) Fail(std::strerror(errno));
    std::FILE* file = File;
    // Cleared before fclose, which releases the stream even when it fails; otherwise Fail() would
    // close it twice.
    File = nullptr;
    if (std::fclose(file) != 0) Fail(std::strerror(errno));
    Finished = true;
}

void TOutputFile::Commit() {
    if (Committed) return;
    Finish();
    if (::rename(TempPath.c_str(), FinalPath.c_str()) != 0) throw RenderError(FinalPath, std::strerror(errno));
    Committed = true;
}

} // namespace report::render
