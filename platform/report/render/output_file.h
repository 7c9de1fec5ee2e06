#pragma once
// A file written under a temporary name in the folder of its final path and
// renamed over it only when complete, so readers never see a half-written
// file and a failed run leaves the previous file as it was.
#include <cstddef>
#include <cstdio>
#include <string>

namespace report::render {

class TOutputFile {
public:
    // Creates the temporary file; throws RenderError when the folder cannot
    // take it (missing folder, no permission, ...).
    explicit TOutputFile(std::string path);
    // Removes the temporary file unless Commit() has renamed it.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    const std::string& Path() const { return FinalPath; }

    // Appends bytes.  Never throws, so it can serve cairo's write callbacks;
    // the first failure is kept and reported by Finish().
    bool Write(const void* data, std::size_t size) noexcept;

    // Flushes the data to disk and closes the temporary file; throws
    // RenderError when any write failed.
    void Finish();

    // Finishes if needed and renames the temporary file to the final path.
    void Commit();

private:
    [[noreturn]] void Fail(const std::string& reason);

    std::string FinalPath;
    std::string TempPath;
    std::FILE* File = nullptr;
    int WriteErrno = 0;
    std::string FailReason;
    bool Finished = false;
    bool Committed = false;
};

} // namespace report::render
