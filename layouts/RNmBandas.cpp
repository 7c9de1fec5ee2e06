/*
 * Turns the rows of the grouped query into label captions and spreadsheet cells for layouts that
 * show one column per concept group. A row is matched to a column through the group-type table,
 * its signed amounts are added to sums owned by the calling layout, and the footer steps later
 * format those sums into labels found by name. The spreadsheet rows copy the captions back from
 * those labels, so within a step the labels are filled before the row is written. IniciarHoja has
 * to come before the other export steps and CerrarHoja after them.
 */
#include "layouts/RNmBandas.h"

#include <string_view>

#include "engine/UMNmRTiCo.h"
#include "platform/rtl/numfmt.h"

namespace RNmBandas {

using namespace DMNmRTiCo;
using quickreport::TQRLabel;

namespace {

data::TDataSet& Agrupado() { return *DtmNmRTiCo->QryAgrupado; }

// Null when the form has no such component or it is not a TQRLabel, so callers test the result,
// and a layout may lack some labels of a family.
TQRLabel* LabelDe(classes::TComponent& pForma, std::string_view pStNombre) {
    return dynamic_cast<TQRLabel*>(pForma.FindComponent(pStNombre));
}

std::string CaptionDe(classes::TComponent& pForma, std::string_view pStNombre) {
    TQRLabel* l = LabelDe(pForma, pStNombre);
    return l ? l->Caption() : std::string();
}

} // namespace

std::string FormatoValor(long double pExValor) { return rtl::FormatFloat(fmtV, static_cast<double>(pExValor)); }
std::string FormatoCantidad(long double pExCantidad) {
    return rtl::FormatFloat(fmtQ, static_cast<double>(pExCantidad));
}

std::int16_t BuscarTipo(std::int16_t pSmTipo) {
    for (std::int16_t i = 1; i <= 50; ++i)
        if (gArGrupoTipos[static_cast<std::size_t>(i - 1)].Cod_Tipo == pSmTipo) return i;
    // 51 lies outside the table, so Entrada answers it with the empty entry and Columnas with 0;
    // callers can pass the result on without a test.
    return kSinEntrada;
}

const TGrupoTipos& Entrada(std::int16_t pSmIndice) {
    static const TGrupoTipos kVacia{};
    if (pSmIndice < 1 || pSmIndice > 50) return kVacia;
    return gArGrupoTipos[static_cast<std::size_t>(pSmIndice - 1)];
}

int Columnas(std::int16_t pSmIndice) { return Entrada(pSmIndice).Can_Grupos; }

// Needs the query to stand on the row in question. The results e and c are 1-based and mean
// something only when true is returned; after a failed search they are left at 51 and 6.
bool ColumnaDeFila(data::TDataSet& pQry, int& e, int& c) {
    const int grupo = pQry.FieldByName("COD_GRUC")->AsInteger();
    const int tipo = pQry.FieldByName("COD_TGRU")->AsInteger();
    for (e = 1; e <= 50; ++e) {
        const TGrupoTipos& entrada = gArGrupoTipos[static_cast<std::size_t>(e - 1)];
        for (c = 1; c <= 5; ++c)
            if (entrada.Grupos[static_cast<std::size_t>(c - 1)].Cod_Grupo == grupo && entrada.Cod_Tipo == tipo)
                return true;
    }
    return false;
}

bool ColumnaSeleccionada(data::TDataSet& pQry, int& c) {
    int e = 0;
    if (!ColumnaDeFila(pQry, e, c)) return false;
    // The selection is looked up by the group's name, not its code, so the name in the table has
    // to match the one in the list.
    return UMNmRTiCo::GrupoSeleccionado(
        gArGrupoTipos[static_cast<std::size_t>(e - 1)].Grupos[static_cast<std::size_t>(c - 1)].Nom_Grupo);
}

long double ConSigno(data::TDataSet& pQry, const char* pStCampo) {
    long double m = pQry.FieldByName(pStCampo)->AsFloat();
    if (pQry.FieldByName("TIP_CONC")->AsString() != "I") m *= -1;
    return m;
}

// For k = 6, kSubTotal gives "SubTotalT" while kColumna, which has no separate sixth name, gives
// "Columna6".
TQRLabel* Etiqueta(classes::TComponent& pForma, const TFamilia& pFamilia, int k) {
    if (k == 6 && pFamilia.Sexta) return LabelDe(pForma, pFamilia.Sexta);
    return LabelDe(pForma, pFamilia.Prefijo + std::to_string(k));
}

void PonerTexto(classes::TComponent& pForma, const TFamilia& pFamilia, int k, const std::string& pStTexto) {
    if (TQRLabel* l = Etiqueta(pForma, pFamilia, k)) l->SetCaption(pStTexto);
}

void Vaciar(classes::TComponent& pForma, const TFamilia& pFamilia, int pInDesde, int pInHasta) {
    for (int k = pInDesde; k <= pInHasta; ++k) PonerTexto(pForma, pFamilia, k, "");
}

// With n = 3 the total goes to column 4 and columns 5 and 6 are emptied. With n = 5 it goes to
// column 6 and the range 7..6 leaves nothing to empty. With n = 0 the labels stay as they are.
void ColumnaTotal(classes::TComponent& pForma, const TFamilia& pFamilia, int n, const std::string& pStTotal) {
    if (n < 1 || n > 5) return;
    PonerTexto(pForma, pFamilia, n + 1, pStTotal);
    Vaciar(pForma, pFamilia, n + 2, 6);
}

// Index 0 is left alone, because in the type sums it holds the current employee's total and not a
// column.
void Sumar(TSumas& pArSuma, const TSumas& pArMas) {
    for (int k = 1; k <= 6; ++k) pArSuma[k] += pArMas[k];
}

// Suits sums whose column 6 is unused, such as those of an employee or a cost centre. On the type
// sums, where index 6 already holds the total, it would count every amount twice.
long double SumaDeColumnas(const TSumas& pArSumas) {
    long double s = 0;
    for (int k = 1; k <= 6; ++k) s += pArSumas[k];
    return s;
}

void LineaDeSumas(classes::TComponent& pForma, const TFamilia& pFamilia, int n, const TSumas& pArSumas,
                  std::string (*pFormato)(long double), long double pExTotal) {
    // Labels keep their captions between bands, so a line with fewer columns would otherwise show
    // figures left from an earlier one.
    Vaciar(pForma, pFamilia, 1, 6);
    for (int k = 1; k <= n; ++k) PonerTexto(pForma, pFamilia, k, pFormato(pArSumas[k]));
    ColumnaTotal(pForma, pFamilia, n, pFormato(pExTotal));
}

void TitulosDeColumna(classes::TComponent& pForma, std::int16_t pSmIndice,
                      const std::function<void(std::int16_t)>& pSubtitulos) {
    const TGrupoTipos& entrada = Entrada(pSmIndice);
    // The total may have stood in another column on the page before, so its bold style and right
    // alignment are taken off first. Columna1 is left out because the total's column is n + 1,
    // which is at least 2.
    for (int k = 2; k <= 6; ++k)
        if (TQRLabel* l = Etiqueta(pForma, kColumna, k)) {
            l->Font.SetStyle({});
            l->Alignment = vcl::taLeftJustify;
        }
    // Six slots are read although groups occupy at most five: the caption of the total's column
    // comes from slot n + 1, which is slot 6 when n = 5.
    for (std::int16_t k = 1; k <= 6; ++k) {
        PonerTexto(pForma, kColumna, k, entrada.Grupos[static_cast<std::size_t>(k - 1)].Nom_Grupo);
        if (pSubtitulos) pSubtitulos(k);
    }
    const int n = entrada.Can_Grupos;
    if (n >= 1 && n <= 5)
        if (TQRLabel* l = Etiqueta(pForma, kColumna, n + 1)) {
            l->Alignment = vcl::taRightJustify;
            l->Font.SetStyle(l->Font.Style() | vcl::TFontStyles{vcl::fsBold});
        }
}

// pSmCod must be 1 to 6, as it indexes the entry's slots without a check.
void SubtitulosDeColumna(classes::TComponent& pForma, std::int16_t pSmIndice, std::int16_t pSmCod) {
    const bool conGrupo = !Entrada(pSmIndice).Grupos[static_cast<std::size_t>(pSmCod - 1)].Nom_Grupo.empty();
    const std::string numero = std::to_string(pSmCod);
    if (TQRLabel* l = LabelDe(pForma, "TitVal" + numero)) l->SetCaption(conGrupo ? "Valor" : "");
    if (TQRLabel* l = LabelDe(pForma, "TitCan" + numero)) l->SetCaption(conGrupo ? "Cant" : "");
}

// Reads the check box at each call, so the box has to keep its state from IniciarHoja to
// CerrarHoja for connecting and disconnecting to pair up.
bool Exportando() { return UMNmRTiCo::FrmNmRTiCo->ChkExportarAExcel->Checked(); }

// Rows are advanced before they are written, so gSmNroFila is the row being filled, not the next
// free one.
void NuevaFila() { ++UMNmRTiCo::FrmNmRTiCo->gSmNroFila; }

void EscribirCelda(std::int16_t pSmColumna, const std::string& pStTexto, std::int16_t pSmAlineamiento,
                   bool pBoNegrilla) {
    UMNmRTiCo::TFrmNmRTiCo* forma = UMNmRTiCo::FrmNmRTiCo;
    forma->ExcelCeldaAsignarValor(pSmColumna, forma->gSmNroFila, pStTexto, pSmAlineamiento, pBoNegrilla);
}

// For k = 1 the value goes to column 4 and the quantity to 5; for k = 6 they go to 14 and 15. With
// one figure per group the columns run from 4 to 9. A label that is missing gives an empty cell,
// and a null pCantidades leaves the quantity columns unwritten.
void EscribirColumnas(classes::TComponent& pForma, TRejilla pRejilla, const TFamilia& pValores,
                      const TFamilia* pCantidades, std::int16_t pSmAlinValor, std::int16_t pSmAlinCant,
                      bool pBoNegrilla) {
    auto caption = [&](const TFamilia& f, int k) {
        TQRLabel* l = Etiqueta(pForma, f, k);
        return l ? l->Caption() : std::string();
    };
    for (int k = 1; k <= 6; ++k) {
        if (pRejilla == TRejilla::UnaCifra) {
            EscribirCelda(static_cast<std::int16_t>(k + 3), caption(pValores, k), pSmAlinValor, pBoNegrilla);
            continue;
        }
        EscribirCelda(static_cast<std::int16_t>(2 * k + 2), caption(pValores, k), pSmAlinValor, pBoNegrilla);
        if (pCantidades)
            EscribirCelda(static_cast<std::int16_t>(2 * k + 3), caption(*pCantidades, k), pSmAlinCant, pBoNegrilla);
    }
}

void Crear(UGNREP50::TFrmFormaReporte50& pForma, rtl::TObject* Sender, const std::string& pStDescripcion) {
    pForma.QCKReporte->SetDataSet(DtmNmRTiCo->QryAgrupado);
    // The qualified name runs the base form's own step and not the layout's FormCreate, from which
    // this is called. The title and description are set after it, so these are the texts that
    // remain.
    pForma.UGNREP50::TFrmFormaReporte50::FormCreate(Sender);
    pForma.QCKReporte->ReportTitle = kTituloCreacion;
    pForma.QRLblDescripcion->SetCaption(pStDescripcion);
}

void IniciarHoja(UGNREP50::TFrmFormaReporte50& pForma) {
    if (!Exportando()) return;
    UMNmRTiCo::TFrmNmRTiCo* forma = UMNmRTiCo::FrmNmRTiCo;
    forma->ConnectExcell();
    forma->gSmNroFila = 2;
    EscribirCelda(1, pForma.QCKReporte->ReportTitle, 2, true);
    forma->gSmNroFila = 3;
    EscribirCelda(1, pForma.QRLblDescripcion->Caption(), 2, true);
    // The first NuevaFila moves on to row 6, which leaves rows 4 and 5 blank under the headings.
    forma->gSmNroFila = 5;
}

void TituloDePagina(UGNREP50::TFrmFormaReporte50& pForma) {
    // Built from the constant each time and not from the current title; appending to that would
    // repeat the user's text on every page.
    pForma.QCKReporte->ReportTitle =
        std::string(kTituloCreacion) + " " + UMNmRTiCo::FrmNmRTiCo->EdtTitulo->Text();
}

void CabeceraTipo(UGNREP50::TFrmFormaReporte50& pForma, bool pBoImprime, bool& PrintBand) {
    data::TDataSet& q = Agrupado();
    if (!pBoImprime) {
        PrintBand = false;
    } else if (TQRLabel* nombre = LabelDe(pForma, "QRLabel22")) {
        data::TDataSet* tipos = DtmNmRTiCo->QryTipoGrupos;
        if (tipos->Locate("cod_tgru", rtl::Variant(q.FieldByName("COD_TGRU")->AsInteger())))
            nombre->SetCaption(tipos->FieldByName("nom_tgru")->AsString());
        else
            nombre->SetCaption("");
    }
    // The row is written whether or not the band prints, since the export depends on the check box
    // alone.
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(1, "Tipo de Grupo:", 2, true);
    EscribirCelda(2, q.FieldByName("COD_TGRU")->AsString(), 2, true);
    EscribirCelda(3, CaptionDe(pForma, "QRLabel22"), 2, true);
}

void CabeceraCentroCosto(UGNREP50::TFrmFormaReporte50&) {
    if (!Exportando()) return;
    data::TDataSet& q = Agrupado();
    NuevaFila();
    EscribirCelda(2, "Centro de Costo :", 2, false);
    EscribirCelda(3, q.FieldByName("COD_CCOS")->AsString(), 2, false);
    EscribirCelda(4, q.FieldByName("DtfNmbCcost")->AsString(), 2, false);
}

void CerrarHoja() {
    if (Exportando()) UMNmRTiCo::FrmNmRTiCo->DesconnectExcell();
}

void InicioValorCantidad(UGNREP50::TFrmFormaReporte50& pForma, quickreport::TCustomQuickRep* Sender,
                         bool& PrintReport, TSumas& pArValTotal, TSumas& pArCanTotal) {
    pForma.UGNREP50::TFrmFormaReporte50::QCKReporteBeforePrint(Sender, PrintReport);
    for (int k = 1; k <= 6; ++k) pArValTotal[k] = pArCanTotal[k] = 0;
    IniciarHoja(pForma);
}

void CabeceraValorCantidad(UGNREP50::TFrmFormaReporte50& pForma, std::int16_t& pSmIndTipo, bool& pBoHayInfo,
                           TQRLabel* pQRLabel20, const std::function<void(std::int16_t)>& pAsignarLabelTitulos) {
    // The index and flag set here are the layout's own variables, and its later bands rely on them
    // until the next column header.
    pSmIndTipo = BuscarTipo(static_cast<std::int16_t>(Agrupado().FieldByName("COD_TGRU")->AsInteger()));
    pBoHayInfo = pSmIndTipo != kSinEntrada;
    if (!pBoHayInfo) {
        if (pQRLabel20)
            pQRLabel20->SetCaption("No Hay Información De Los Grupos Seleccionados En El Rango De Fecha Fijado.");
        Vaciar(pForma, kColumna, 1, 6);
        Vaciar(pForma, kTitVal, 1, 6);
        Vaciar(pForma, kTitCan, 1, 6);
    } else {
        if (pQRLabel20) pQRLabel20->SetCaption("Código Empleado");
        TitulosDeColumna(pForma, pSmIndTipo, pAsignarLabelTitulos);
    }
    if (!Exportando()) return;
    NuevaFila();
    if (pQRLabel20) EscribirCelda(2, pQRLabel20->Caption(), 2, false);
    // Group names go only over the value columns (4, 6 .. 14); the next row puts the two
    // sub-captions under each name.
    EscribirColumnas(pForma, TRejilla::ValorYCantidad, kColumna, nullptr, 2, 2, false);
    NuevaFila();
    EscribirColumnas(pForma, TRejilla::ValorYCantidad, kTitVal, &kTitCan, 2, 2, false);
}

void LineaCentroCosto(UGNREP50::TFrmFormaReporte50& pForma, int n, const TSumas& pArVal, const TSumas& pArCan) {
    LineaDeSumas(pForma, kTotalCC, n, pArVal, FormatoValor, SumaDeColumnas(pArVal));
    LineaDeSumas(pForma, kCantCC, n, pArCan, FormatoCantidad, SumaDeColumnas(pArCan));
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, "Total  por Ctro. de Costo :", 2, false);
    EscribirColumnas(pForma, TRejilla::ValorYCantidad, kTotalCC, &kCantCC, 4, 0, false);
}

void LineaTipo(UGNREP50::TFrmFormaReporte50& pForma, bool pBoHayInfo, int n, const TSumas& pArVal,
               const TSumas& pArCan, bool& PrintBand) {
    if (!pBoHayInfo) {
        PrintBand = false;
    } else {
        // Index 6 already holds the total of the type, so it is passed directly instead of adding
        // up the columns.
        LineaDeSumas(pForma, kSubTotal, n, pArVal, FormatoValor, pArVal[6]);
        LineaDeSumas(pForma, kSubCant, n, pArCan, FormatoCantidad, pArCan[6]);
    }
    if (!Exportando()) return;
    NuevaFila();
    EscribirCelda(2, "Total  por Tipo : ", 2, true);
    EscribirColumnas(pForma, TRejilla::ValorYCantidad, kSubTotal, &kSubCant, 4, 0, true);
}

void DetalleValorCantidad(bool pBoHayInfo, TSumas& pArValTipo, TSumas& pArCanTipo, TSumas& pArValFila,
                          TSumas& pArCanFila, bool& PrintBand) {
    // Rows are only accumulated here; the figures appear in the footer lines.
    PrintBand = false;
    if (!pBoHayInfo) return;
    data::TDataSet& q = Agrupado();
    int c = 0;
    if (!ColumnaSeleccionada(q, c)) return;
    const long double v = ConSigno(q, "TOT_VALO");
    const long double m = ConSigno(q, "TOT_CANT");
    // Index 0 gathers the total of the current employee, 6 that of the type, and c is 1 to 5, so
    // the three never coincide. A value of 100 in column 2 for a concept not of kind "I" adds -100
    // to indexes 0, 2 and 6, and to column 2 of the row sums.
    for (int k : {0, 6, c}) {
        pArValTipo[k] += v;
        pArCanTipo[k] += m;
    }
    pArValFila[c] += v;
    pArCanFila[c] += m;
}

// Has to run after LineaTipo has shown the sums, because it clears them for the next type.
void AcumularTipo(TSumas& pArValTipo, TSumas& pArCanTipo, TSumas& pArValTotal, TSumas& pArCanTotal) {
    for (int k = 0; k <= 6; ++k) {
        pArValTotal[k] += pArValTipo[k];
        pArCanTotal[k] += pArCanTipo[k];
    }
    pArValTipo.fill(0);
    pArCanTipo.fill(0);
}

// The band still prints when there is information, but with its figure labels empty.
void ResumenSinCifras(UGNREP50::TFrmFormaReporte50& pForma, bool pBoHayInfo, bool& PrintBand) {
    if (!pBoHayInfo) {
        PrintBand = false;
        return;
    }
    Vaciar(pForma, kTotal, 1, 6);
    Vaciar(pForma, kTotCant, 1, 6);
}

} // namespace RNmBandas
