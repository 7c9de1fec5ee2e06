#pragma once
// The error the report engine raises for a template it cannot run (a band
// out of place, an unknown handler, field or variable, a malformed
// expression) and for calls made at the wrong moment (a new page asked for
// outside a run, an export before the report was prepared).
#include "platform/rtl/exceptions.h"

namespace report {

class EReportError : public rtl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "EReportError"; }
};

} // namespace report
