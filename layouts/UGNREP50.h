#pragma once
// UGNREP50: the base printed-report form of the suite.  Every printed
// layout derives from it: its report, the description label the request
// fills, and the printer set-up dialog the page-setup menu item shows.
#include "platform/quickreport/quickrep.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

namespace UGNREP50 {

class TFrmFormaReporte50 : public vcl::TForm {
public:
    explicit TFrmFormaReporte50(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TFrmFormaReporte50>& b);

    quickreport::TQuickRep* QCKReporte = nullptr;
    quickreport::TQRLabel* QRLblDescripcion = nullptr;
    vcl::TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
};

} // namespace UGNREP50
