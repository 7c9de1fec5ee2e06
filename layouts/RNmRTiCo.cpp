#include "layouts/RNmRTiCo.h"

#include "shell/module_resources.h"

namespace RNmRTiCo {

TRptNmRTiCo* RptNmRTiCo = nullptr;

MORVEX_REGISTER_CLASS(TRptNmRTiCo, UGNREP50::TFrmFormaReporte50, &ModuleResources())

} // namespace RNmRTiCo
