#pragma once
// RNmRTCRE: the summary layout of the concept-group report.  The
// value-and-quantity layout without the employee level: a new page for every
// group type, one total line per cost centre with up to five selected
// concept groups of the type and a TOTAL column, each with a value and a
// quantity, then the type total line.  The cost-centre sums come straight
// from the grouped rows.
#include <cstdint>

#include "layouts/RNmBandas.h"
#include "layouts/UGNREP50.h"

namespace RNmRTCRE {

class TRptNmRTCRE : public UGNREP50::TFrmFormaReporte50 {
public:
    using UGNREP50::TFrmFormaReporte50::TFrmFormaReporte50;
    static void DescribeClass(classes::TClassBuilder<TRptNmRTCRE>& b);

    quickreport::TQRGroup* QRBndIniTipo = nullptr;
    quickreport::TQRGroup* QRBndCCOS = nullptr;
    quickreport::TQRBand* QRBndFooCcost = nullptr;
    quickreport::TQRBand* QRBndFinTipo = nullptr;
    quickreport::TQRLabel* QRLabel22 = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport);
    void PageHeaderBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void ColumnHeaderBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndIniTipoBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndCCOSBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndCCOSAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void DetailBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFooCcostBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFinTipoBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFinTipoAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void SummaryBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void SummaryBand1AfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);

    std::int16_t BuscarTipoArreglo(std::int16_t pSmTipo);
    void AsignarLabelTitulos(std::int16_t pSmCod);
};

extern TRptNmRTCRE* RptNmRTCRE;

using RNmBandas::TSumas;

// The unit's state, zero at load.
extern std::int16_t gSmIndTipo;  // entry of the page's group type; 51 when it has none
extern bool gBoHayInfo;          // the page's group type has an entry
extern TSumas gArValCcos, gArCanCcos;    // the cost centre, columns 1..6
extern TSumas gArValTipo, gArCanTipo;    // the type: 1..5 columns, 6 and 0 all columns
// The report: the type sums added up.  Every request sets the values to
// zero before its statements are opened.
extern TSumas gArValTotal, gArCanTotal;

} // namespace RNmRTCRE
