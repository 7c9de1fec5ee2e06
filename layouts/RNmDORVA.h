#pragma once
// RNmDORVA: the value-and-quantity layout of the concept-group report.  A new
// page for every group type; per cost centre one line per employee with up
// to five selected concept groups of the type and a TOTAL column, each with
// a value and a quantity; then the cost-centre and type total lines.  While
// it runs it mirrors its lines into spreadsheet cells.
//
// The band helpers it shares with the other two layouts are in RNmBandas.
#include <cstdint>

#include "layouts/RNmBandas.h"
#include "layouts/UGNREP50.h"

namespace RNmDORVA {

class TRptNmDORVA : public UGNREP50::TFrmFormaReporte50 {
public:
    using UGNREP50::TFrmFormaReporte50::TFrmFormaReporte50;
    static void DescribeClass(classes::TClassBuilder<TRptNmDORVA>& b);

    quickreport::TQRGroup* QRBndIniTipo = nullptr;
    quickreport::TQRGroup* QRBndCCOS = nullptr;
    quickreport::TQRGroup* QRGroup1 = nullptr;
    quickreport::TQRBand* QRBndFoo_Grp_Empl = nullptr;
    quickreport::TQRBand* QRBndFooCcost = nullptr;
    quickreport::TQRBand* QRBndFinTipo = nullptr;
    quickreport::TQRLabel* QRLabel20 = nullptr;
    quickreport::TQRLabel* QRLabel22 = nullptr;
    quickreport::TQRLabel* QRLabel1 = nullptr;
    quickreport::TQRLabel* QRLabel7 = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport);
    void PageHeaderBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void ColumnHeaderBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndIniTipoBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndCCOSBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndCCOSAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void QRGroup1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void DetailBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFoo_Grp_EmplBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFooCcostBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFinTipoBeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void QRBndFinTipoAfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);
    void SummaryBand1BeforePrint(quickreport::TQRCustomBand* Sender, bool& PrintBand);
    void SummaryBand1AfterPrint(quickreport::TQRCustomBand* Sender, bool BandPrinted);

    std::int16_t BuscarTipoArreglo(std::int16_t pSmTipo);
    void AsignarLabelTitulos(std::int16_t pSmCod);
};

extern TRptNmDORVA* RptNmDORVA;

using RNmBandas::TSumas;

// The unit's state, zero at load.
extern std::int16_t gSmIndTipo;  // entry of the page's group type; 51 when it has none
extern bool gBoHayInfo;          // the page's group type has an entry
extern TSumas gArValEmpl, gArCanEmpl;    // the employee, columns 1..6
extern TSumas gArValCcos, gArCanCcos;    // the cost centre, columns 1..6
extern TSumas gArValTipo, gArCanTipo;    // the type: 1..5 columns, 6 all, 0 the employee's running total
extern TSumas gArValTotal, gArCanTotal;  // the report: the type sums added up

} // namespace RNmDORVA
