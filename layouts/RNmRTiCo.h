#pragma once
// RNmRTiCo: the value-or-quantity layout of the concept-group report.  A new
// page for every group type; per cost centre one line per employee with up
// to five selected concept groups of the type and a TOTAL column, one figure
// each (the value when the request asks for values, else the quantity);
// then the cost-centre and type total lines, and the report-wide totals in
// the summary.
#include <cstdint>

#include "layouts/RNmBandas.h"
#include "layouts/UGNREP50.h"

namespace RNmRTiCo {

class TRptNmRTiCo : public UGNREP50::TFrmFormaReporte50 {
public:
    using UGNREP50::TFrmFormaReporte50::TFrmFormaReporte50;
    static void DescribeClass(classes::TClassBuilder<TRptNmRTiCo>& b);

    quickreport::TQRGroup* QRGrpCod_Empl = nullptr;
    quickreport::TQRGroup* QRGrpTipo = nullptr;
    quickreport::TQRGroup* QRGroup1 = nullptr;
    quickreport::TQRBand* QRBndFoo_Gru_Empl = nullptr;
    quickreport::TQRBand* QRBndFoo_Gru_Cco = nullptr;
    quickreport::TQRBand* QRBndFoo_Grup_Tip = nullptr;
    quickreport::TQRLabel* QRLabel20 = nullptr;
    quickreport::TQRLabel* QRLabel22 = nullptr;
    quickreport::TQRLabel* QRLabel7 = nullptr;
    quickreport::TQRLabel* QRLabel8 = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport);
    void PageHeaderBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void ColumnHeaderBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRGrpCod_EmplBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRGrpTipoBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRGrpTipoAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void QRGroup1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void DetailBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFoo_Gru_EmplBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFoo_Gru_EmplAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void QRBndFoo_Gru_CcoBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFoo_Grup_TipBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFoo_Grup_TipAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void SummaryBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void SummaryBand1AfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);

    std::int16_t BuscarTipoArreglo(std::int16_t gSmTipo);
};

extern TRptNmRTiCo* RptNmRTiCo;

using RNmBandas::TSumas;

// The unit's state, zero at load.  Every sum holds the request's one figure.
extern std::int16_t gSmIndTipo;  // entry of the page's group type; 51 when it has none
extern TSumas gArValEmpl;        // the employee, columns 1..6
extern TSumas gArValCcos;        // the cost centre, columns 1..6
extern TSumas gArValTipo;        // the type: 1..5 columns, 6 all columns
extern TSumas gArValTotal;       // the report: the type sums added up, columns 1..6

} // namespace RNmRTiCo
