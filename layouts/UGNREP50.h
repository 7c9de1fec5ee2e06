#pragma once
// UGNREP50: the base printed-report form of the suite.  Every printed
// layout derives from it: the report with the suite's page frame (company
// logo, name and NIT, report title, description, page, date and time in the
// page header; audit captions and two rules in the column header; the
// detail count in the summary; product, program, user and date-format line
// in the page footer), the company and scratch datasets, the printer set-up
// dialog the page-setup menu item shows, and three export filters.
#include "platform/maker/dataset.h"
#include "platform/quickreport/quickrep.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"

namespace UGNREP50 {

class TFrmFormaReporte50 : public vcl::TForm {
public:
    explicit TFrmFormaReporte50(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TFrmFormaReporte50>& b);

    quickreport::TQuickRep* QCKReporte = nullptr;

    quickreport::TQRBand* PageHeaderBand1 = nullptr;
    quickreport::TQRDBImage* QRDBImgBMP_REPO = nullptr;
    quickreport::TQRDBText* QRDBTxtNOM_EMPR = nullptr;
    quickreport::TQRSysData* QRSysDatReportTitle = nullptr;
    quickreport::TQRLabel* QRLblDescripcion = nullptr;
    quickreport::TQRLabel* QRLblNIT = nullptr;
    quickreport::TQRDBText* QRDBTxtNIT_EMPR = nullptr;
    quickreport::TQRLabel* QRLblPagina = nullptr;
    quickreport::TQRSysData* QRSysDatPagina = nullptr;
    quickreport::TQRLabel* QRLblFecha = nullptr;
    quickreport::TQRSysData* QRSysDatFecha = nullptr;
    quickreport::TQRLabel* QRLblHora = nullptr;
    quickreport::TQRSysData* QRSysDatHora = nullptr;

    quickreport::TQRBand* ColumnHeaderBand1 = nullptr;
    quickreport::TQRShape* QRShpLineaSuperior = nullptr;
    quickreport::TQRShape* QRShpLineaInferior = nullptr;
    quickreport::TQRLabel* QRLblACT_USUA = nullptr;
    quickreport::TQRLabel* QRLblACT_HORA = nullptr;
    quickreport::TQRLabel* QRLblACT_ESTA = nullptr;

    quickreport::TQRBand* DetailBand1 = nullptr;
    quickreport::TQRDBText* QRDBTxtACT_USUA = nullptr;
    quickreport::TQRDBText* QRDBTxtACT_HORA = nullptr;
    quickreport::TQRDBText* QRDBTxtACT_ESTA = nullptr;

    quickreport::TQRBand* SummaryBand1 = nullptr;
    quickreport::TQRLabel* QRLblRegistros = nullptr;
    quickreport::TQRSysData* QRSysDatRegistros = nullptr;

    quickreport::TQRBand* PageFooterBand1 = nullptr;
    quickreport::TQRLabel* QRLblMorvex = nullptr;
    quickreport::TQRLabel* QRLblNomProg = nullptr;
    quickreport::TQRLabel* QRLblUsuario = nullptr;
    quickreport::TQRLabel* QRLblNomUsua = nullptr;
    quickreport::TQRLabel* QRLblFFecha = nullptr;
    quickreport::TQRLabel* QRLblForFecha = nullptr;
    quickreport::TQRLabel* QRTolvane = nullptr;

    maker::SClientDataSet* QryEmpresa = nullptr;
    maker::SClientDataSet* QryTemp = nullptr;
    vcl::TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    quickreport::TQRTextFilter* QRTextFilter1 = nullptr;
    quickreport::TQRHTMLFilter* QRHTMLFilter1 = nullptr;
    quickreport::TQRCSVFilter* QRCSVFilter1 = nullptr;

    // OnCreate: the shared printer takes the report page's orientation and
    // the report's number of copies.
    void FormCreate(rtl::TObject* Sender);
    // BeforePrint of QCKReporte: nothing of its own.
    void QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport);

    void Loaded() override;

private:
    // When the report is prepared: QryEmpresa reads the current company's
    // record through the parameter form's connection, for the page header.
    void AbrirEmpresa();
};

} // namespace UGNREP50
