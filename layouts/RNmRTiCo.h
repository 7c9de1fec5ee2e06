#pragma once
// RNmRTiCo: the value-or-quantity layout of the concept-group report, configured by every request.
#include <array>

#include "layouts/UGNREP50.h"

namespace RNmRTiCo {

class TRptNmRTiCo : public UGNREP50::TFrmFormaReporte50 {
public:
    using UGNREP50::TFrmFormaReporte50::TFrmFormaReporte50;
    static void DescribeClass(classes::TClassBuilder<TRptNmRTiCo>&) {}
};

extern TRptNmRTiCo* RptNmRTiCo;

} // namespace RNmRTiCo
