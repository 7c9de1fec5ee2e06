#include "layouts/RNmDORVA.h"

#include "shell/module_resources.h"

namespace RNmDORVA {

TRptNmDORVA* RptNmDORVA = nullptr;

MORVEX_REGISTER_CLASS(TRptNmDORVA, UGNREP50::TFrmFormaReporte50, &ModuleResources())

} // namespace RNmDORVA
