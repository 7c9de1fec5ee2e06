#include "layouts/UGNREP50.h"

#include "shell/module_resources.h"

namespace UGNREP50 {

TFrmFormaReporte50::TFrmFormaReporte50(classes::TComponent* owner) : vcl::TForm(owner) {}

void TFrmFormaReporte50::DescribeClass(classes::TClassBuilder<TFrmFormaReporte50>& b) {
    b.Field("QCKReporte", &TFrmFormaReporte50::QCKReporte)
        .Field("QRLblDescripcion", &TFrmFormaReporte50::QRLblDescripcion)
        .Field("PrinterSetupDialog1", &TFrmFormaReporte50::PrinterSetupDialog1);
}

MORVEX_REGISTER_CLASS(TFrmFormaReporte50, vcl::TForm, &ModuleResources())

} // namespace UGNREP50
