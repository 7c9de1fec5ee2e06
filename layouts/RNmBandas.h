#pragma once
// RNmBandas: what the three layouts of the concept-group report (RNmDORVA,
// RNmRTiCo, RNmRTCRE) share in their band handlers: the group-type lookups,
// the sign rule, the display masks, the label families of the column grid
// and the spreadsheet rows.  Each layout keeps its own sums at unit level.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/DMNmRTiCo.h"
#include "layouts/UGNREP50.h"

namespace RNmBandas {

// Sums by column; the indexes are those the handlers name (0..6).
using TSumas = std::array<long double, 7>;

constexpr std::int16_t kSinEntrada = 51;
constexpr const char* kTituloCreacion = "NOMINA - Grupos de Conceptos";
constexpr const char* fmtV = "#,##0.00;(#,##0.00)";
constexpr const char* fmtQ = "0.00;(0.00)";

std::string FormatoValor(long double pExValor);
std::string FormatoCantidad(long double pExCantidad);

// The first entry 1..50 of the group-type table for the type, 51 when none.
std::int16_t BuscarTipo(std::int16_t pSmTipo);
// Entry 1..50 of the group-type table; any other index reads an entry with
// no groups (n = 0, six empty names).
const DMNmRTiCo::TGrupoTipos& Entrada(std::int16_t pSmIndice);
// n of the page: the number of selected groups of entry pSmIndice.
int Columnas(std::int16_t pSmIndice);
// The grouped row's column: the first slot c = 1..5 of an entry e whose group
// is the row's and whose type is the row's.  False when none is.
bool ColumnaDeFila(data::TDataSet& pQry, int& e, int& c);
// The grouped row's column c when its group stands in a slot of its type's
// entry and is selected in the parameter form's list.
bool ColumnaSeleccionada(data::TDataSet& pQry, int& c);
// The amount as it counts: as it is for a concept of kind "I", with its sign
// turned for any other kind.
long double ConSigno(data::TDataSet& pQry, const char* pStCampo);

// A family of labels of the column grid: "Valor" gives Valor1 .. Valor6;
// a family whose sixth label is named apart ("SubTotal" with "SubTotalT")
// names it.
struct TFamilia {
    const char* Prefijo;
    const char* Sexta = nullptr;
};
inline constexpr TFamilia kColumna{"Columna"}, kTitVal{"TitVal"}, kTitCan{"TitCan"};
inline constexpr TFamilia kValor{"Valor"}, kCant{"Cant"};
inline constexpr TFamilia kTotalCC{"TotalCC"}, kCantCC{"CantCC"};
inline constexpr TFamilia kSubTotal{"SubTotal", "SubTotalT"}, kSubCant{"SubCant", "SubCantT"};
inline constexpr TFamilia kTotal{"Total", "TotalT"}, kTotCant{"TotCant", "TotCantT"};
quickreport::TQRLabel* Etiqueta(classes::TComponent& pForma, const TFamilia& pFamilia, int k);
void PonerTexto(classes::TComponent& pForma, const TFamilia& pFamilia, int k, const std::string& pStTexto);
// Columns pInDesde .. pInHasta of the family become empty.
void Vaciar(classes::TComponent& pForma, const TFamilia& pFamilia, int pInDesde, int pInHasta);
// When n is 1 to 5: column n + 1 of the family shows the total and the
// columns after it are empty.
void ColumnaTotal(classes::TComponent& pForma, const TFamilia& pFamilia, int n, const std::string& pStTotal);

// A total line of one family: every column empty, then columns 1..n with
// the sums and, when n is 1 to 5, column n + 1 with the total.
void LineaDeSumas(classes::TComponent& pForma, const TFamilia& pFamilia, int n, const TSumas& pArSumas,
                  std::string (*pFormato)(long double), long double pExTotal);
long double SumaDeColumnas(const TSumas& pArSumas);  // columns 1..6
void Sumar(TSumas& pArSuma, const TSumas& pArMas);    // columns 1..6

// The column titles of the page: Columna2 .. Columna6 regular and
// left-aligned, the names of the entry's slots (each followed by
// pSubtitulos(k) when given), and the TOTAL title bold and right-aligned.
void TitulosDeColumna(classes::TComponent& pForma, std::int16_t pSmIndice,
                      const std::function<void(std::int16_t)>& pSubtitulos = nullptr);
// "Valor" and "Cant" under column pSmCod of the layout when slot pSmCod of the
// entry has a group name, else the empty text; labels not found, or of
// another class, are passed over.
void SubtitulosDeColumna(classes::TComponent& pForma, std::int16_t pSmIndice, std::int16_t pSmCod);

// Spreadsheet rows through the parameter form's cell routines.
bool Exportando();
void NuevaFila();
void EscribirCelda(std::int16_t pSmColumna, const std::string& pStTexto, std::int16_t pSmAlineamiento, bool pBoNegrilla);
// The spreadsheet columns of the grid: a value and a quantity per group
// (value k at column 2k + 2, quantity k at 2k + 3), or one figure per group
// (figure k at column k + 3).
enum class TRejilla { ValorYCantidad, UnaCifra };
// Columns 1..6 of one row: the captions of the family (and of its quantity
// twin, on the value-and-quantity grid) at their spreadsheet columns.
void EscribirColumnas(classes::TComponent& pForma, TRejilla pRejilla, const TFamilia& pValores,
                      const TFamilia* pCantidades, std::int16_t pSmAlinValor, std::int16_t pSmAlinCant,
                      bool pBoNegrilla);

// Handler steps that the layouts share.
void Crear(UGNREP50::TFrmFormaReporte50& pForma, rtl::TObject* Sender, const std::string& pStDescripcion);
void IniciarHoja(UGNREP50::TFrmFormaReporte50& pForma);
void TituloDePagina(UGNREP50::TFrmFormaReporte50& pForma);
void CabeceraTipo(UGNREP50::TFrmFormaReporte50& pForma, bool pBoImprime, bool& PrintBand);
void CabeceraCentroCosto(UGNREP50::TFrmFormaReporte50& pForma);
void CerrarHoja();

// The value-and-quantity lines that the summary layout shares with this one.
// Run start: the base form's step, the report-wide sums 1..6 to zero, the
// spreadsheet's first rows.
void InicioValorCantidad(UGNREP50::TFrmFormaReporte50& pForma, quickreport::TCustomQuickRep* Sender,
                         bool& PrintReport, TSumas& pArValTotal, TSumas& pArCanTotal);
// The column header: the page's type (pSmIndTipo, pBoHayInfo) from the row
// the page continues with, the message or "Código Empleado" in pQRLabel20
// (when the layout has it), the titles with their sub-captions, and the two
// title rows.
void CabeceraValorCantidad(UGNREP50::TFrmFormaReporte50& pForma, std::int16_t& pSmIndTipo, bool& pBoHayInfo,
                           quickreport::TQRLabel* pQRLabel20,
                           const std::function<void(std::int16_t)>& pAsignarLabelTitulos);
// A grouped row: its value and quantity go to the type sums and to column c
// of pArValFila / pArCanFila (the employee's or the cost centre's).
void DetalleValorCantidad(bool pBoHayInfo, TSumas& pArValTipo, TSumas& pArCanTipo, TSumas& pArValFila,
                          TSumas& pArCanFila, bool& PrintBand);
void LineaCentroCosto(UGNREP50::TFrmFormaReporte50& pForma, int n, const TSumas& pArVal, const TSumas& pArCan);
void LineaTipo(UGNREP50::TFrmFormaReporte50& pForma, bool pBoHayInfo, int n, const TSumas& pArVal, const TSumas& pArCan,
               bool& PrintBand);
void AcumularTipo(TSumas& pArValTipo, TSumas& pArCanTipo, TSumas& pArValTotal, TSumas& pArCanTotal);
void ResumenSinCifras(UGNREP50::TFrmFormaReporte50& pForma, bool pBoHayInfo, bool& PrintBand);

} // namespace RNmBandas
