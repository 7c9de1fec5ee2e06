#pragma once
// RNmDORVA: the value-and-quantity layout of the concept-group report, configured by every request.
#include <array>

#include "layouts/UGNREP50.h"

namespace RNmDORVA {

class TRptNmDORVA : public UGNREP50::TFrmFormaReporte50 {
public:
    using UGNREP50::TFrmFormaReporte50::TFrmFormaReporte50;
    static void DescribeClass(classes::TClassBuilder<TRptNmDORVA>&) {}
};

extern TRptNmDORVA* RptNmDORVA;

} // namespace RNmDORVA
