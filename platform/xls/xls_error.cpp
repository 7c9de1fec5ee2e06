#include "platform/xls/xls_error.h"

namespace xls {

XlsWriteError::XlsWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write the spreadsheet \"" + path + "\": " + reason), FilePath(path),
      WhyFailed(reason) {}

} // namespace xls
