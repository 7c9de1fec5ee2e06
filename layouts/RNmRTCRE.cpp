/*
 * Feeds the report's band events to the shared band helpers, lending them this unit's sums and
 * page state. The column header is handed the type entry and the has-an-entry flag; grouped rows
 * then go into the type and cost-centre sums, which the footers print. The handlers share data
 * only through these globals, so they rely on the bands being raised in report order.
 */
#include "layouts/RNmRTCRE.h"

#include "shell/module_resources.h"

namespace RNmRTCRE {

using namespace RNmBandas;

TRptNmRTCRE* RptNmRTCRE = nullptr;

std::int16_t gSmIndTipo = 0;
bool gBoHayInfo = false;
TSumas gArValCcos{}, gArCanCcos{};
TSumas gArValTipo{}, gArCanTipo{};
TSumas gArValTotal{}, gArCanTotal{};

void TRptNmRTCRE::FormCreate(rtl::TObject* Sender) {
    Crear(*this, Sender, "NOMINA - Grupos de Conceptos por Cantidad y Valor");
}

void TRptNmRTCRE::QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport) {
    InicioValorCantidad(*this, Sender, PrintReport, gArValTotal, gArCanTotal);
}

void TRptNmRTCRE::PageHeaderBand1BeforePrint(quickreport::TQRCustomBand*, bool&) { TituloDePagina(*this); }

void TRptNmRTCRE::ColumnHeaderBand1BeforePrint(quickreport::TQRCustomBand*, bool&) {
    // Nothing else in this file sets gSmIndTipo or gBoHayInfo, so this must run before the bands
    // that read them. The callback also reads gSmIndTipo, through AsignarLabelTitulos.
    CabeceraValorCantidad(*this, gSmIndTipo, gBoHayInfo, nullptr, [this](std::int16_t k) { AsignarLabelTitulos(k); });
}

void TRptNmRTCRE::QRBndIniTipoBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    CabeceraTipo(*this, gBoHayInfo, PrintBand);
}

void TRptNmRTCRE::QRBndCCOSBeforePrint(quickreport::TQRCustomBand*, bool&) { CabeceraCentroCosto(*this); }

void TRptNmRTCRE::QRBndCCOSAfterPrint(quickreport::TQRCustomBand*, bool) {
    // Clearing once the header is done gives the centre's first row empty sums. Without it, a
    // centre of 40 after one of 100 would show 140.
    gArValCcos.fill(0);
    gArCanCcos.fill(0);
}

void TRptNmRTCRE::DetailBand1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    DetalleValorCantidad(gBoHayInfo, gArValTipo, gArCanTipo, gArValCcos, gArCanCcos, PrintBand);
}

void TRptNmRTCRE::QRBndFooCcostBeforePrint(quickreport::TQRCustomBand*, bool&) {
    LineaCentroCosto(*this, Columnas(gSmIndTipo), gArValCcos, gArCanCcos);
}

void TRptNmRTCRE::QRBndFinTipoBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    LineaTipo(*this, gBoHayInfo, Columnas(gSmIndTipo), gArValTipo, gArCanTipo, PrintBand);
}

void TRptNmRTCRE::QRBndFinTipoAfterPrint(quickreport::TQRCustomBand*, bool) {
    // Runs after the type line has printed, so that line still shows the type's own sums.
    AcumularTipo(gArValTipo, gArCanTipo, gArValTotal, gArCanTotal);
}

void TRptNmRTCRE::SummaryBand1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    ResumenSinCifras(*this, gBoHayInfo, PrintBand);
}

void TRptNmRTCRE::SummaryBand1AfterPrint(quickreport::TQRCustomBand*, bool) { CerrarHoja(); }

std::int16_t TRptNmRTCRE::BuscarTipoArreglo(std::int16_t pSmTipo) { return BuscarTipo(pSmTipo); }

// Works through the global pointer instead of this object, so RptNmRTCRE must be set before a
// column header prints.
void TRptNmRTCRE::AsignarLabelTitulos(std::int16_t pSmCod) { SubtitulosDeColumna(*RptNmRTCRE, gSmIndTipo, pSmCod); }

void TRptNmRTCRE::DescribeClass(classes::TClassBuilder<TRptNmRTCRE>& b) {
    using T = TRptNmRTCRE;
    // These names must match the components in the form resource; a component of another class
    // raises EReadError.
    b.Field("QRBndIniTipo", &T::QRBndIniTipo)
        .Field("QRBndCCOS", &T::QRBndCCOS)
        .Field("QRBndFooCcost", &T::QRBndFooCcost)
        .Field("QRBndFinTipo", &T::QRBndFinTipo)
        .Field("QRLabel22", &T::QRLabel22);
    b.Method("FormCreate", &T::FormCreate)
        .Method("QCKReporteBeforePrint", &T::QCKReporteBeforePrint)
        .Method("ColumnHeaderBand1BeforePrint", &T::ColumnHeaderBand1BeforePrint)
        .Method("DetailBand1BeforePrint", &T::DetailBand1BeforePrint)
        .Method("QRBndIniTipoBeforePrint", &T::QRBndIniTipoBeforePrint)
        .Method("QRBndFinTipoAfterPrint", &T::QRBndFinTipoAfterPrint)
        .Method("QRBndFinTipoBeforePrint", &T::QRBndFinTipoBeforePrint)
        .Method("QRBndCCOSAfterPrint", &T::QRBndCCOSAfterPrint)
        .Method("QRBndFooCcostBeforePrint", &T::QRBndFooCcostBeforePrint)
        .Method("PageHeaderBand1BeforePrint", &T::PageHeaderBand1BeforePrint)
        .Method("QRBndCCOSBeforePrint", &T::QRBndCCOSBeforePrint)
        .Method("SummaryBand1BeforePrint", &T::SummaryBand1BeforePrint)
        .Method("SummaryBand1AfterPrint", &T::SummaryBand1AfterPrint);
}

// Naming the base lets lookups go on to the inherited bands and handlers.
MORVEX_REGISTER_CLASS(TRptNmRTCRE, UGNREP50::TFrmFormaReporte50, &ModuleResources())

} // namespace RNmRTCRE
