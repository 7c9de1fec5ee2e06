#include "layouts/RNmRTCRE.h"

#include "shell/module_resources.h"

namespace RNmRTCRE {

TRptNmRTCRE* RptNmRTCRE = nullptr;

MORVEX_REGISTER_CLASS(TRptNmRTCRE, UGNREP50::TFrmFormaReporte50, &ModuleResources())

} // namespace RNmRTCRE
