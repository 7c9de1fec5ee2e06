/*
 * Prints one figure per column and adds up its rows at four levels: employee, cost centre, type
 * and report. The detail handler adds each selected row to the employee and type sums; the
 * employee footer then passes its sums to the cost centre, and the type footer passes its own to
 * the report. Each level is cleared at a different event, so moving a reset or a carry to another
 * band changes the totals. When exporting, the column titles and total lines are also written to
 * cells.
 */
#include "layouts/RNmRTiCo.h"

#include "engine/UMNmRTiCo.h"
#include "shell/module_resources.h"

namespace RNmRTiCo {

using namespace RNmBandas;

TRptNmRTiCo* RptNmRTiCo = nullptr;

std::int16_t gSmIndTipo = 0;
TSumas gArValEmpl{};
TSumas gArValCcos{};
TSumas gArValTipo{};
TSumas gArValTotal{};

namespace {

// Fetched through the global data module at each call, so DtmNmRTiCo must exist while the report
// runs.
data::TDataSet& Agrupado() { return *DMNmRTiCo::DtmNmRTiCo->QryAgrupado; }

// Entry 0 keeps its value; only columns 1 to 6 are cleared.
void ColumnasDeCero(TSumas& pArSumas) {
    for (int k = 1; k <= 6; ++k) pArSumas[k] = 0;
}

} // namespace

void TRptNmRTiCo::FormCreate(rtl::TObject* Sender) { Crear(*this, Sender, kTituloCreacion); }

void TRptNmRTiCo::QCKReporteBeforePrint(quickreport::TCustomQuickRep* Sender, bool& PrintReport) {
    // This method replaces the base handler when the event is bound by name, so the base one runs
    // only through this call.
    UGNREP50::TFrmFormaReporte50::QCKReporteBeforePrint(Sender, PrintReport);
    ColumnasDeCero(gArValTotal);
    IniciarHoja(*this);
}

void TRptNmRTiCo::PageHeaderBand1BeforePrint(quickreport::TQRCustomBand*, bool&) { TituloDePagina(*this); }

void TRptNmRTiCo::ColumnHeaderBand1BeforePrint(quickreport::TQRCustomBand*, bool&) {
    // The footers take their column count from this entry, so it must be looked up before any of
    // them prints. The code is narrowed to 16 bits.
    gSmIndTipo = BuscarTipoArreglo(static_cast<std::int16_t>(Agrupado().FieldByName("COD_TGRU")->AsInteger()));
    TitulosDeColumna(*this, gSmIndTipo);
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, QRLabel20->Caption(), 2, false);
    EscribirColumnas(*this, TRejilla::UnaCifra, kColumna, nullptr, 2, 2, false);
}

void TRptNmRTiCo::QRGrpCod_EmplBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    // Acts as the group type header, whatever its name says. The constant true stands where the
    // summary layout passes its has-an-entry flag.
    CabeceraTipo(*this, true, PrintBand);
}

// This group is the cost centre, not the type; its sums are cleared once the header is done.
void TRptNmRTiCo::QRGrpTipoBeforePrint(quickreport::TQRCustomBand*, bool&) { CabeceraCentroCosto(*this); }

void TRptNmRTiCo::QRGrpTipoAfterPrint(quickreport::TQRCustomBand*, bool) { ColumnasDeCero(gArValCcos); }

void TRptNmRTiCo::QRGroup1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    // The employee group header never prints; it serves only to clear the sums before the
    // employee's first row.
    PrintBand = false;
    ColumnasDeCero(gArValEmpl);
}

void TRptNmRTiCo::DetailBand1BeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    PrintBand = false;
    data::TDataSet& q = Agrupado();
    int c = 0;
    // A row outside the selected columns adds to nothing, not even the type's overall total in
    // entry 6.
    if (!ColumnaSeleccionada(q, c)) return;
    const long double m = ConSigno(q, DMNmRTiCo::gBoValor ? "TOT_VALO" : "TOT_CANT");
    // Figures of 150 and -50 in column 2 leave 100 in the type's entries 2 and 6 and 100 in the
    // employee's entry 2. Cost-centre sums are not touched here; they receive whole employees
    // later.
    gArValTipo[6] += m;
    gArValEmpl[c] += m;
    gArValTipo[c] += m;
}

void TRptNmRTiCo::QRBndFoo_Gru_EmplBeforePrint(quickreport::TQRCustomBand*, bool& PrintBand) {
    for (int k = 1; k <= 6; ++k) PonerTexto(*this, kValor, k, FormatoValor(gArValEmpl[k]));
    const long double x = SumaDeColumnas(gArValEmpl);
    // The test is on the total, so an employee with 50 in one column and -50 in another is not
    // printed either.
    if (x == 0) {
        PrintBand = false;
    } else {
        // The loop above writes all six texts, so the total has to be placed after it.
        ColumnaTotal(*this, kValor, Columnas(gSmIndTipo), FormatoValor(x));
        data::TDataSet* empleados = DMNmRTiCo::DtmNmRTiCo->QryEmpleados;
        // When the code is not found, the label is blanked so that the previous employee's name
        // does not stay on this line.
        if (empleados->Locate("cod_empl", rtl::Variant(Agrupado().FieldByName("COD_EMPL")->AsFloat())))
            QRLabel7->SetCaption(empleados->FieldByName("NOM_EMPL")->AsString() + " " +
                                 empleados->FieldByName("APE_EMPL")->AsString());
        else
            QRLabel7->SetCaption(" ");
    }
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, Agrupado().FieldByName("COD_EMPL")->AsString(), 2, false);
    EscribirCelda(3, QRLabel7->Caption(), 2, false);
    EscribirColumnas(*this, TRejilla::UnaCifra, kValor, nullptr, 4, 0, false);
}

// Must run before the next employee header clears gArValEmpl, or the cost centre would miss this
// employee.
void TRptNmRTiCo::QRBndFoo_Gru_EmplAfterPrint(quickreport::TQRCustomBand*, bool) { Sumar(gArValCcos, gArValEmpl); }

void TRptNmRTiCo::QRBndFoo_Gru_CcoBeforePrint(quickreport::TQRCustomBand*, bool&) {
    for (int k = 1; k <= 6; ++k) PonerTexto(*this, kTotalCC, k, FormatoValor(gArValCcos[k]));
    const long double p = SumaDeColumnas(gArValCcos);
    // Unlike the employee line, a zero total does not suppress this band; the texts set by the
    // loop simply stay.
    if (p != 0) ColumnaTotal(*this, kTotalCC, Columnas(gSmIndTipo), FormatoValor(p));
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, "Total  por Ctro. de Costo :", 2, false);
    EscribirColumnas(*this, TRejilla::UnaCifra, kTotalCC, nullptr, 4, 0, false);
}

void TRptNmRTiCo::QRBndFoo_Grup_TipBeforePrint(quickreport::TQRCustomBand*, bool&) {
    // The total is entry 6, gathered row by row, and not a fresh sum of the columns.
    LineaDeSumas(*this, kSubTotal, Columnas(gSmIndTipo), gArValTipo, FormatoValor, gArValTipo[6]);
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, "Total  por Tipo : ", 2, true);
    EscribirColumnas(*this, TRejilla::UnaCifra, kSubTotal, nullptr, 4, 0, true);
}

void TRptNmRTiCo::QRBndFoo_Grup_TipAfterPrint(quickreport::TQRCustomBand*, bool) {
    // The carry comes before the clearing; the other way round, the report would gain only zeros.
    // No other handler here clears the type sums.
    Sumar(gArValTotal, gArValTipo);
    ColumnasDeCero(gArValTipo);
}

void TRptNmRTiCo::SummaryBand1BeforePrint(quickreport::TQRCustomBand*, bool&) {
    // n is the last page's: the report-wide sums add up column k of every type.
    LineaDeSumas(*this, kTotal, Columnas(gSmIndTipo), gArValTotal, FormatoValor, gArValTotal[6]);
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, QRLabel8->Caption(), 2, false);
    EscribirColumnas(*this, TRejilla::UnaCifra, kTotal, nullptr, 4, 0, false);
}

void TRptNmRTiCo::SummaryBand1AfterPrint(quickreport::TQRCustomBand*, bool) { CerrarHoja(); }

std::int16_t TRptNmRTiCo::BuscarTipoArreglo(std::int16_t gSmTipo) { return BuscarTipo(gSmTipo); }

void TRptNmRTiCo::DescribeClass(classes::TClassBuilder<TRptNmRTiCo>& b) {
    using T = TRptNmRTiCo;
    b.Field("QRGrpCod_Empl", &T::QRGrpCod_Empl)
        .Field("QRGrpTipo", &T::QRGrpTipo)
        .Field("QRGroup1", &T::QRGroup1)
        .Field("QRBndFoo_Gru_Empl", &T::QRBndFoo_Gru_Empl)
        .Field("QRBndFoo_Gru_Cco", &T::QRBndFoo_Gru_Cco)
        .Field("QRBndFoo_Grup_Tip", &T::QRBndFoo_Grup_Tip)
        .Field("QRLabel20", &T::QRLabel20)
        .Field("QRLabel22", &T::QRLabel22)
        .Field("QRLabel7", &T::QRLabel7)
        .Field("QRLabel8", &T::QRLabel8);
    // Events find handlers by these names, and the parameter types must match too: a before-print
    // handler takes a bool reference, an after-print one a plain bool.
    b.Method("FormCreate", &T::FormCreate)
        .Method("ColumnHeaderBand1BeforePrint", &T::ColumnHeaderBand1BeforePrint)
        .Method("SummaryBand1BeforePrint", &T::SummaryBand1BeforePrint)
        .Method("DetailBand1BeforePrint", &T::DetailBand1BeforePrint)
        .Method("PageHeaderBand1BeforePrint", &T::PageHeaderBand1BeforePrint)
        .Method("QRGrpCod_EmplBeforePrint", &T::QRGrpCod_EmplBeforePrint)
        .Method("QRBndFoo_Grup_TipBeforePrint", &T::QRBndFoo_Grup_TipBeforePrint)
        .Method("QRBndFoo_Grup_TipAfterPrint", &T::QRBndFoo_Grup_TipAfterPrint)
        .Method("QRGroup1BeforePrint", &T::QRGroup1BeforePrint)
        .Method("QRBndFoo_Gru_EmplBeforePrint", &T::QRBndFoo_Gru_EmplBeforePrint)
        .Method("QRBndFoo_Gru_EmplAfterPrint", &T::QRBndFoo_Gru_EmplAfterPrint)
        .Method("QRGrpTipoAfterPrint", &T::QRGrpTipoAfterPrint)
        .Method("QRBndFoo_Gru_CcoBeforePrint", &T::QRBndFoo_Gru_CcoBeforePrint)
        .Method("QCKReporteBeforePrint", &T::QCKReporteBeforePrint)
        .Method("QRGrpTipoBeforePrint", &T::QRGrpTipoBeforePrint)
        .Method("SummaryBand1AfterPrint", &T::SummaryBand1AfterPrint);
}

MORVEX_REGISTER_CLASS(TRptNmRTiCo, UGNREP50::TFrmFormaReporte50, &ModuleResources())

} // namespace RNmRTiCo
