/*
 * Prints the concept-group report with a value and a quantity per group, one line per employee, by
 * handing most band events to RNmBandas together with this layout's own sums. Each detail row
 * feeds the employee and type sums; the employee footer adds its sums to the cost centre, and the
 * type footer adds the type's to the report totals. The column header has to run first, as it sets
 * the type index and the flag that the other bands test. The sums are at unit level, so all
 * instances of the form share them.
 */
#include "layouts/RNmDORVA.h"

#include "shell/module_resources.h"

namespace RNmDORVA {

using namespace DMNmRTiCo;
using namespace RNmBandas;

TRptNmDORVA* RptNmDORVA = nullptr;

// Index of the page's type in the group-type table, 51 when it has no entry; gBoHayInfo is false
// in that case.
std::int16_t gSmIndTipo = 0;
bool gBoHayInfo = false;
// Only columns 1 to 5 receive amounts here, since the total of an employee is kept in index 0 of
// the type sums.
TSumas gArValEmpl{}, gArCanEmpl{};
TSumas gArValCcos{}, gArCanCcos{};
// Besides the columns, index 0 holds the running total of the current employee and index 6 the
// total of the type.
TSumas gArValTipo{}, gArCanTipo{};
TSumas gArValTotal{}, gArCanTotal{};

namespace {

data::TDataSet& Agrupado() { return *DtmNmRTiCo->QryAgrupado; }

} // namespace

void TRptNmDORVA::FormCreate(rtl::TObject* Sender) {
    Crear(*this, Sender, "NOMINA - Grupos de Conceptos por Cantidad y Valor");
}

void TRptNmDORVA::QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport) {
    InicioValorCantidad(*this, Sender, PrintReport, gArValTotal, gArCanTotal);
}

void TRptNmDORVA::PageHeaderBand1BeforePrint(quickreport::TQRCustomBand*, bool&) { TituloDePagina(*this); }

void TRptNmDORVA::ColumnHeaderBand1BeforePrint(quickreport::TQRCustomBand*, bool&) {
    CabeceraValorCantidad(*this, gSmIndTipo, gBoHayInfo, QRLabel20, [this](std::int16_t k) { AsignarLabelTitulos(k); });
}

void TRptNmDORVA::QRBndIniTipoBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    CabeceraTipo(*this, gBoHayInfo, PrintBand);
}

void TRptNmDORVA::QRBndCCOSBeforePrint(quickreport::TQRCustomBand*, bool&) { CabeceraCentroCosto(*this); }

void TRptNmDORVA::QRBndCCOSAfterPrint(quickreport::TQRCustomBand*, bool) {
    // Cleared once the cost centre's heading is out, before its employees are added; the footer
    // still finds the sums intact.
    gArValCcos.fill(0);
    gArCanCcos.fill(0);
}

void TRptNmDORVA::QRGroup1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    // The band itself stays hidden; it serves to start an employee with empty sums and, when
    // exporting, to write a row with the caption of QRLabel1.
    PrintBand = false;
    for (int k = 1; k <= 6; ++k) gArValEmpl[k] = gArCanEmpl[k] = 0;
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(3, QRLabel1->Caption(), 2, false);
}

void TRptNmDORVA::DetailBand1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    DetalleValorCantidad(gBoHayInfo, gArValTipo, gArCanTipo, gArValEmpl, gArCanEmpl, PrintBand);
}

void TRptNmDORVA::QRBndFoo_Grp_EmplBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    if (!gBoHayInfo) {
        PrintBand = false;
    } else {
        // All six columns are written first, then ColumnaTotal overwrites column n + 1 and empties
        // the rest. With n = 2 and sums of 100 and 50, Valor3 goes from "0.00" to "150.00" and
        // Valor4 to Valor6 become empty.
        for (int k = 1; k <= 6; ++k) PonerTexto(*this, kValor, k, FormatoValor(gArValEmpl[k]));
        Sumar(gArValCcos, gArValEmpl);
        for (int k = 1; k <= 6; ++k) PonerTexto(*this, kCant, k, FormatoCantidad(gArCanEmpl[k]));
        Sumar(gArCanCcos, gArCanEmpl);
        // An employee without selected amounts, or whose value and quantity both net to zero, gets
        // no printed line. The sums have been added to the cost centre before this test, so its
        // columns count them either way.
        if (gArValTipo[0] == 0 && gArCanTipo[0] == 0) {
            PrintBand = false;
        } else {
            const int n = Columnas(gSmIndTipo);
            ColumnaTotal(*this, kValor, n, FormatoValor(gArValTipo[0]));
            ColumnaTotal(*this, kCant, n, FormatoCantidad(gArCanTipo[0]));
            // Without this reset the next employee's total would include this one's. The hidden
            // case needs none, as both are already zero there.
            gArValTipo[0] = gArCanTipo[0] = 0;
            data::TDataSet* empleados = DtmNmRTiCo->QryEmpleados;
            if (empleados->Locate("cod_empl", rtl::Variant(Agrupado().FieldByName("COD_EMPL")->AsFloat())))
                QRLabel7->SetCaption(empleados->FieldByName("NOM_EMPL")->AsString() + " " +
                                     empleados->FieldByName("APE_EMPL")->AsString());
            else
                QRLabel7->SetCaption(" ");
        }
    }
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, Agrupado().FieldByName("COD_EMPL")->AsString(), 2, false);
    EscribirCelda(3, QRLabel7->Caption(), 2, false);
    EscribirColumnas(*this, TRejilla::ValorYCantidad, kValor, &kCant, 4, 0, false);
}

void TRptNmDORVA::QRBndFooCcostBeforePrint(quickreport::TQRCustomBand*, bool&) {
    LineaCentroCosto(*this, Columnas(gSmIndTipo), gArValCcos, gArCanCcos);
}

void TRptNmDORVA::QRBndFinTipoBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    LineaTipo(*this, gBoHayInfo, Columnas(gSmIndTipo), gArValTipo, gArCanTipo, PrintBand);
}

void TRptNmDORVA::QRBndFinTipoAfterPrint(quickreport::TQRCustomBand*, bool) {
    // Done after printing because the band's BeforePrint step still reads the type sums that this
    // call clears.
    AcumularTipo(gArValTipo, gArCanTipo, gArValTotal, gArCanTotal);
}

void TRptNmDORVA::SummaryBand1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    ResumenSinCifras(*this, gBoHayInfo, PrintBand);
}

// The sheet is closed after the last band, when no more rows are to be written.
void TRptNmDORVA::SummaryBand1AfterPrint(quickreport::TQRCustomBand*, bool) { CerrarHoja(); }

std::int16_t TRptNmDORVA::BuscarTipoArreglo(std::int16_t pSmTipo) { return BuscarTipo(pSmTipo); }

// Works on the form in RptNmDORVA and not on this object, so that pointer must be set before a
// column header prints. gSmIndTipo is already current, because CabeceraValorCantidad assigns it
// before it calls back here.
void TRptNmDORVA::AsignarLabelTitulos(std::int16_t pSmCod) { SubtitulosDeColumna(*RptNmDORVA, gSmIndTipo, pSmCod); }

// Ties fields and handlers to their names as text. The strings are not checked against the members
// by the compiler, so a renamed or added handler has to be carried over here by hand.
void TRptNmDORVA::DescribeClass(classes::TClassBuilder<TRptNmDORVA>& b) {
    using T = TRptNmDORVA;
    b.Field("QRBndIniTipo", &T::QRBndIniTipo)
        .Field("QRBndCCOS", &T::QRBndCCOS)
        .Field("QRGroup1", &T::QRGroup1)
        .Field("QRBndFoo_Grp_Empl", &T::QRBndFoo_Grp_Empl)
        .Field("QRBndFooCcost", &T::QRBndFooCcost)
        .Field("QRBndFinTipo", &T::QRBndFinTipo)
        .Field("QRLabel20", &T::QRLabel20)
        .Field("QRLabel22", &T::QRLabel22)
        .Field("QRLabel1", &T::QRLabel1)
        .Field("QRLabel7", &T::QRLabel7);
    b.Method("FormCreate", &T::FormCreate)
        .Method("QCKReporteBeforePrint", &T::QCKReporteBeforePrint)
        .Method("ColumnHeaderBand1BeforePrint", &T::ColumnHeaderBand1BeforePrint)
        .Method("DetailBand1BeforePrint", &T::DetailBand1BeforePrint)
        .Method("QRBndIniTipoBeforePrint", &T::QRBndIniTipoBeforePrint)
        .Method("QRBndFinTipoAfterPrint", &T::QRBndFinTipoAfterPrint)
        .Method("QRBndFinTipoBeforePrint", &T::QRBndFinTipoBeforePrint)
        .Method("SummaryBand1BeforePrint", &T::SummaryBand1BeforePrint)
        .Method("QRBndCCOSAfterPrint", &T::QRBndCCOSAfterPrint)
        .Method("QRBndFooCcostBeforePrint", &T::QRBndFooCcostBeforePrint)
        .Method("PageHeaderBand1BeforePrint", &T::PageHeaderBand1BeforePrint)
        .Method("QRGroup1BeforePrint", &T::QRGroup1BeforePrint)
        .Method("QRBndFoo_Grp_EmplBeforePrint", &T::QRBndFoo_Grp_EmplBeforePrint)
        .Method("QRBndCCOSBeforePrint", &T::QRBndCCOSBeforePrint)
        .Method("SummaryBand1AfterPrint", &T::SummaryBand1AfterPrint);
}

MORVEX_REGISTER_CLASS(TRptNmDORVA, UGNREP50::TFrmFormaReporte50, &ModuleResources())

} // namespace RNmDORVA
