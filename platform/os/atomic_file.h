#pragma once
// Files on native paths: read whole in one go, and written so that a reader
// sees either the old content or the new one, never a part.  New content
// goes to a temporary file in the same folder (so the rename stays on one
// file system), is flushed to disk and renamed over the target; a file that
// is abandoned or fails is removed and the target is left as it was.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"

namespace os {

// A file that cannot be written.  The message names the file and the
// reason ("Cannot write /path/f.xls: No such file or directory"); Path()
// and Reason() give each alone, for callers that restate it in their terms.
class EFileWriteError : public rtl::EInOutError {
public:
    EFileWriteError(std::string path, std::string reason);
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// The whole content of the file; false when it does not exist.  Raises
// rtl::EInOutError for any other failure (a folder, no permission, ...).
bool ReadWholeFile(const std::string& nativePath, std::string& content);

// One replacement of a file, written piece by piece:
//
//     os::TAtomicFile file(path);
//     file.Write(header);
//     file.Write(body);
//     file.Commit();        // the target now holds header + body
//
// The file gets `mode` when given; otherwise an existing file keeps its
// mode and a new one gets the default mode of new files (0666 less the
// process's umask).  A given mode holds from the start, so a private file
// is never open to others, not even while it is being written.
class TAtomicFile {
public:
    // Creates the temporary file; raises EFileWriteError when the path
    // names no file or a folder, or the folder cannot take the file.
    explicit TAtomicFile(std::string nativePath, std::optional<mode_t> mode = std::nullopt);
    // Removes the temporary file unless Commit() has renamed it.
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // The target.
    const std::string& Path() const { return path_; }

    // Appends bytes.  Never throws, so it can serve C libraries' write
    // callbacks: false once a write has failed (or the file is closed), and
    // the first failure is what Close() and Commit() raise.
    bool Write(const void* data, std::size_t size) noexcept;
    bool Write(std::string_view bytes) noexcept { return Write(bytes.data(), bytes.size()); }
    bool Write(std::span<const std::uint8_t> bytes) noexcept { return Write(bytes.data(), bytes.size()); }

    // Flushes the content to disk and closes the temporary file, still
    // under its temporary name; raises EFileWriteError with the first
    // failure, then and on every later call.
    void Close();

    // Closes the file if needed and renames it over the target; raises
    // EFileWriteError on any failure, and the target stays as it was.
    void Commit();

private:
    bool Flush() noexcept;
    [[noreturn]] void Fail(std::string reason);

    std::string path_;
    std::string temp_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    int writeErrno_ = 0;    // the first failed write's
    std::string failure_;   // the reason raised, once raised
    bool closed_ = false;
    bool committed_ = false;
};

// Replaces (or creates) the file with `content` in one step; the mode as
// for TAtomicFile.  Raises EFileWriteError.
void WriteFileAtomically(const std::string& nativePath, std::string_view content,
                         std::optional<mode_t> mode = std::nullopt);

// Removes what writers killed part-way left in the native folder: the
// temporary files of TAtomicFile for targets whose file name `isTarget`
// accepts, whose writing process has ended.  The temporaries of running
// processes (this one included) and every other file stay; failures are
// ignored, as the next write will meet them.
void RemoveStaleTemporaries(const std::string& nativeFolder, const std::function<bool(std::string_view)>& isTarget);

// The same for the one target file (a native path).
void RemoveStaleTemporariesOf(const std::string& nativePath);

} // namespace os
