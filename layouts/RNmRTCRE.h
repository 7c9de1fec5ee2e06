#pragma once
// RNmRTCRE: the summary layout of the concept-group report, configured by every request.
#include <array>

#include "layouts/UGNREP50.h"

namespace RNmRTCRE {

class TRptNmRTCRE : public UGNREP50::TFrmFormaReporte50 {
public:
    using UGNREP50::TFrmFormaReporte50::TFrmFormaReporte50;
    static void DescribeClass(classes::TClassBuilder<TRptNmRTCRE>&) {}
    // The seven report-wide value totals, set to zero by every request.
    std::array<long double, 7> gArValTotal{};
};

extern TRptNmRTCRE* RptNmRTCRE;

} // namespace RNmRTCRE
