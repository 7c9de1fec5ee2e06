/*
 * Supplies the behaviour that the report layouts inherit: it passes the report's page settings to
 * the printer and fetches the company data for the page header. The company query is opened when
 * the report is prepared, not when the form is created, and it borrows the connection of the
 * parameter form found among the open forms. Without a connected session the report goes on
 * without that data.
 */
#include "layouts/UGNREP50.h"

#include "platform/vcl/application.h"
#include "platform/vcl/printers.h"
#include "platform/vcl/screen.h"
#include "shell/UPARAREP.h"
#include "shell/module_resources.h"

namespace UGNREP50 {

TFrmFormaReporte50::TFrmFormaReporte50(classes::TComponent* owner) : vcl::TForm(owner) {}

// Copies orientation and number of copies from the report component to the global printer object,
// so QCKReporte must already exist here.
void TFrmFormaReporte50::FormCreate(rtl::TObject*) {
    vcl::Printer().Orientation = QCKReporte->Page.Orientation;
    vcl::Printer().Copies = QCKReporte->PrinterSettings.Copies;
}

// Deliberately does nothing; it gives derived layouts a base step to call before their own
// start-up work.
void TFrmFormaReporte50::QCKReporteBeforePrint(quickreport::TCustomQuickRep*, bool&) {}

void TFrmFormaReporte50::Loaded() {
    vcl::TForm::Loaded();
    // Set only after the inherited Loaded has run, and it replaces any OnPrepare handler the
    // report already had. The lambda captures this, so the report must not be prepared after the
    // form is gone.
    if (QCKReporte) QCKReporte->OnPrepare = [this](quickreport::TCustomQuickRep*) { AbrirEmpresa(); };
}

namespace {

// The parameter form whose session the module runs on, or null.
UPARAREP::TfrmFormaReporte* FormaParametros() {
    // The first match in screen order wins, should several parameter forms be open.
    for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        if (auto* f = dynamic_cast<UPARAREP::TfrmFormaReporte*>(vcl::Screen().Forms(i))) return f;
    return nullptr;
}

} // namespace

void TFrmFormaReporte50::AbrirEmpresa() {
    UPARAREP::TfrmFormaReporte* forma = FormaParametros();
    // Without a session the page header's company texts stay empty.
    if (!QryEmpresa || !forma || !forma->DCOMCnction || !forma->DCOMCnction->Connected()) return;
    // Closed first so that a repeated preparation runs the query again with the current connection
    // and company.
    QryEmpresa->Close();
    QryEmpresa->SetProviderName("DtsGnEmpre");
    QryEmpresa->SetRemoteServer(forma->DCOMCnction);
    // The company code travels in the application's Tag, which must be set before the report is
    // prepared and must fit in 16 signed bits, since the cast narrows it.
    QryEmpresa->Params().ParamByName("P_COD_EMPR").SetAsSmallInt(static_cast<std::int16_t>(vcl::Application().Tag));
    QryEmpresa->Open();
}

void TFrmFormaReporte50::DescribeClass(classes::TClassBuilder<TFrmFormaReporte50>& b) {
    using T = TFrmFormaReporte50;
    // Each string is paired by hand with a member, and the compiler does not check that the two
    // agree. The derived layouts register the two method names again with their own handlers.
    b.Field("QCKReporte", &T::QCKReporte)
        .Field("PageHeaderBand1", &T::PageHeaderBand1)
        .Field("QRDBImgBMP_REPO", &T::QRDBImgBMP_REPO)
        .Field("QRDBTxtNOM_EMPR", &T::QRDBTxtNOM_EMPR)
        .Field("QRSysDatReportTitle", &T::QRSysDatReportTitle)
        .Field("QRLblDescripcion", &T::QRLblDescripcion)
        .Field("QRLblNIT", &T::QRLblNIT)
        .Field("QRDBTxtNIT_EMPR", &T::QRDBTxtNIT_EMPR)
        .Field("QRLblPagina", &T::QRLblPagina)
        .Field("QRSysDatPagina", &T::QRSysDatPagina)
        .Field("QRLblFecha", &T::QRLblFecha)
        .Field("QRSysDatFecha", &T::QRSysDatFecha)
        .Field("QRLblHora", &T::QRLblHora)
        .Field("QRSysDatHora", &T::QRSysDatHora)
        .Field("ColumnHeaderBand1", &T::ColumnHeaderBand1)
        .Field("QRShpLineaSuperior", &T::QRShpLineaSuperior)
        .Field("QRShpLineaInferior", &T::QRShpLineaInferior)
        .Field("QRLblACT_USUA", &T::QRLblACT_USUA)
        .Field("QRLblACT_HORA", &T::QRLblACT_HORA)
        .Field("QRLblACT_ESTA", &T::QRLblACT_ESTA)
        .Field("DetailBand1", &T::DetailBand1)
        .Field("QRDBTxtACT_USUA", &T::QRDBTxtACT_USUA)
        .Field("QRDBTxtACT_HORA", &T::QRDBTxtACT_HORA)
        .Field("QRDBTxtACT_ESTA", &T::QRDBTxtACT_ESTA)
        .Field("SummaryBand1", &T::SummaryBand1)
        .Field("QRLblRegistros", &T::QRLblRegistros)
        .Field("QRSysDatRegistros", &T::QRSysDatRegistros)
        .Field("PageFooterBand1", &T::PageFooterBand1)
        .Field("QRLblMorvex", &T::QRLblMorvex)
        .Field("QRLblNomProg", &T::QRLblNomProg)
        .Field("QRLblUsuario", &T::QRLblUsuario)
        .Field("QRLblNomUsua", &T::QRLblNomUsua)
        .Field("QRLblFFecha", &T::QRLblFFecha)
        .Field("QRLblForFecha", &T::QRLblForFecha)
        .Field("QRTolvane", &T::QRTolvane)
        .Field("QryEmpresa", &T::QryEmpresa)
        .Field("QryTemp", &T::QryTemp)
        .Field("PrinterSetupDialog1", &T::PrinterSetupDialog1)
        .Field("QRTextFilter1", &T::QRTextFilter1)
        .Field("QRHTMLFilter1", &T::QRHTMLFilter1)
        .Field("QRCSVFilter1", &T::QRCSVFilter1)
        .Method("FormCreate", &T::FormCreate)
        .Method("QCKReporteBeforePrint", &T::QCKReporteBeforePrint);
}

MORVEX_REGISTER_CLASS(TFrmFormaReporte50, vcl::TForm, &ModuleResources())

} // namespace UGNREP50
