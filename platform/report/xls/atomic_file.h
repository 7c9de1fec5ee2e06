#pragma once
// A file written under a temporary name in the folder of its final path and
// renamed over it only when complete: readers never see a half-written
// spreadsheet, and a failed save leaves the previous file as it was.
#include <cstdint>
#include <span>
#include <string>

namespace report::xls {

class TAtomicFile {
public:
    // Creates the temporary file; throws XlsWriteError when the folder cannot
    // take it (missing folder, no permission, the path names a folder, ...).
    explicit TAtomicFile(std::string path);
    // Removes the temporary file unless Commit() has renamed it.
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    const std::string& Path() const { return FinalPath; }

    // Appends bytes; throws XlsWriteError when the disk refuses them.
    void Write(std::span<const std::uint8_t> bytes);

    // Flushes the data to disk, closes the temporary file and renames it over
    // the final path; throws XlsWriteError on any failure.
    void Commit();

private:
    [[noreturn]] void Fail(int error);

    std::string FinalPath;
    std::string TempPath;
    int Descriptor = -1;
    bool Committed = false;
};

} // namespace report::xls
