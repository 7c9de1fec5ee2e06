#pragma once
// The error raised when a spreadsheet file cannot be produced.
#include <stdexcept>
#include <string>

namespace xls {

// what() names the file and the reason; Path() and Reason() give each alone.
class XlsWriteError : public std::runtime_error {
public:
    XlsWriteError(const std::string& path, const std::string& reason);
    const std::string& Path() const { return FilePath; }
    const std::string& Reason() const { return WhyFailed; }

private:
    std::string FilePath;
    std::string WhyFailed;
};

} // namespace xls
