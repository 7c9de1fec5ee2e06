/*
 * Fills in the figures of a grouped report as its bands print. Amounts climb through nested
 * accumulators: the employee line adds detail rows to the cost-centre totals, the cost-centre
 * footer adds those to the type totals, and the type footer adds those to the grand totals that
 * the summary prints. Each header clears only its own level, so a footer has to roll its sums
 * upward before the next header of that level fires. Column figures fill slots 1 to n and their
 * total goes in slot n+1.
 */
#include "engine/DMNmRTiCo_guiones.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/report/engine/bands.h"
#include "platform/report/engine/dataset.h"
#include "platform/report/engine/views.h"
#include "platform/rtl/numfmt.h"

namespace DMNmRTiCo {

namespace {

using report::TBand;
using report::TMemoView;
using report::TReport;

constexpr const char* kPositivo = "#,##0.00";
// The parentheses come from choosing this pattern, not from the number's sign: 1234.5 is written
// as (1,234.50).
constexpr const char* kNegativo = "(#,##0.00)";

// The state a template's script keeps for one run.  Slot k of the
// accumulators is index k-1.
struct TEstado {
    // Columns of the current type, refreshed by each type header. The cells handle 1 to 5; with
    // any other count they all stay hidden.
    int gInColumnas = 0;
    // Counts the type footers that were visible. Above zero, the next visible type starts on a new
    // page.
    int gInTotReg = 0;
    // Six slots for at most five columns: the total sits right after the last column, so five
    // columns put it in the sixth.
    std::array<long double, 6> gTotCC{}, gTotCCCant{}, gTotTipo{}, gTotTipoCant{};
    // Has no slot for a total, because Resumen adds the five columns up itself.
    std::array<long double, 5> gExTotalColumna{};
    // The widest column count met in the run, kept only for the ValorOCantidad variant, where it
    // sizes the summary line.
    int gInMaxCol = 0;
    // The group codes of the current type's columns, in column order.
    std::array<int, 5> gInGrupoColumna{};
};

// Refers to the report without owning it, while the report's bindings own the script, so the two
// do not keep each other alive.
class TGuion {
public:
    TGuion(TReport& r, TVarianteGuion v, bool gemela) : r_(r), variante_(v), gemela_(gemela) {}

    // Binds the procedures; each holds the script, so it lives as long as
    // the report's bindings.
    static void Bind(const std::shared_ptr<TGuion>& g) {
        auto& s = g->r_.Script();
        // The state is cleared here and not in the constructor alone, so running the same report
        // twice does not carry totals over.
        s.SetMainBlock([g] { g->Inicio(); });
        s.Bind("GroupHeader1OnBeforePrint", [g](TBand&) { g->CabeceraTipo(); });
        s.Bind("GroupHeader2OnBeforePrint", [g](TBand&) { g->CabeceraCentro(); });
        s.Bind("GroupFooter3OnBeforePrint", [g](TBand&) { g->LineaEmpleado(); });
        s.Bind("GroupFooter2OnBeforePrint", [g](TBand&) { g->PieCentro(); });
        s.Bind("GroupFooter1OnBeforePrint", [g](TBand&) { g->PieTipo(); });
        s.Bind("GroupFooter1OnAfterPrint", [g](TBand&) { g->DespuesPieTipo(); });
        s.Bind("ReportSummary1OnBeforePrint", [g](TBand&) { g->Resumen(); });
        for (const char* vacio : {"PageHeader1OnBeforePrint", "PageHeader1OnAfterPrint", "GroupHeader1OnAfterPrint",
                                  "GroupHeader2OnAfterPrint", "GroupHeader3OnBeforePrint", "MasterData1OnBeforePrint",
                                  "MasterData1OnAfterPrint", "GroupFooter3OnAfterPrint", "GroupFooter2OnAfterPrint",
                                  "MasterData2OnAfterPrint"})
            s.Bind(vacio, [](TBand&) {});
    }

private:
    // ------------------------------------------------------------ objects

    // A template object by name.  The twins lack some objects of their
    // previews; the steps that address them are left out there.
    TMemoView* Memo(const std::string& name) const {
        // In a twin, a missing name or an object of another kind gives null, and the helpers below
        // then do nothing. The preview path never yields null.
        if (gemela_) return dynamic_cast<TMemoView*>(r_.FindObject(name));
        return &r_.Object<TMemoView>(name);
    }
    TBand* Banda(const std::string& name) const {
        if (gemela_) return dynamic_cast<TBand*>(r_.FindObject(name));
        return &r_.Object<TBand>(name);
    }
    void Texto(const std::string& name, const std::string& text) const {
        if (TMemoView* m = Memo(name)) m->Text = text;
    }
    void Visible(const std::string& name, bool v) const {
        if (TMemoView* m = Memo(name)) m->Visible = v;
    }
    void BandaVisible(const std::string& name, bool v) const {
        if (TBand* b = Banda(name)) b->Visible = v;
    }

    // Read afresh by every handler from the current row of QryAgrupado, so the result depends on
    // where that dataset stands when the band event fires.
    std::string Clase() const { return r_.DataSet("QryAgrupado").Value("TIP_CONC").AsString(); }
    static bool Signo(const std::string& k) { return k == "I" || k == "E"; }
    // The sign rule: earnings plain, deductions in parentheses.
    static std::string PorClase(long double v, const std::string& k) {
        return rtl::FormatFloat(k == "E" ? kNegativo : kPositivo, static_cast<double>(v));
    }
    // The sign of the number decides (the grand totals).
    static std::string PorSigno(long double v) {
        // The absolute value is taken because the parentheses already show the sign: -250 becomes
        // (250.00), without a minus inside.
        return v >= 0 ? rtl::FormatFloat(kPositivo, static_cast<double>(v))
                      : rtl::FormatFloat(kNegativo, static_cast<double>(std::fabs(v)));
    }
    static std::string Slot(const char* prefix, int k) { return prefix + std::to_string(k); }

    // Only ValorOCantidad asks the report variables; the other two variants show both figures
    // without reading them.
    bool MuestraValor() const { return variante_ != TVarianteGuion::ValorOCantidad || r_.Variable("gBoValor").AsBoolean(); }
    bool MuestraCant() const { return variante_ != TVarianteGuion::ValorOCantidad || r_.Variable("gBoCant").AsBoolean(); }

    // ------------------------------------------------------------ steps

    void Inicio() { e_ = TEstado{}; }

    void CabeceraTipo() {
        const bool muestra = r_.Variable("gBoMuestra").AsBoolean();
        // The count is still zero at the first type, so the report does not open with an empty
        // page.
        if (muestra && e_.gInTotReg > 0) r_.NewPage();
        e_.gTotTipo.fill(0);
        e_.gTotTipoCant.fill(0);
        std::array<std::string, 6> titulos;
        for (int k = 1; k <= 6; ++k) {
            titulos[k - 1] = r_.Variable(Slot("gStTitulo", k)).AsString();
            // Titles 1 to 6 land in Memo10 to Memo15.
            Texto(Slot("Memo", 9 + k), titulos[k - 1]);
        }
        if (variante_ == TVarianteGuion::ValorOCantidad) {
            if (!gemela_)
                for (int k = 1; k <= 6; ++k) {
                    Visible(Slot("TitVal", k), false);
                    Visible(Slot("TitCant", k), false);
                }
        } else {
            for (int k = 1; k <= 6; ++k) {
                Visible(Slot("TitVal", k), false);
                Visible(Slot("TitCant", k), false);
            }
            auto mostrar = [&](int k) {
                Visible(Slot("TitVal", k), true);
                Visible(Slot("TitCant", k), true);
            };
            // One column and its total are the narrowest layout, so slots 1 and 2 are shown
            // without looking at their titles.
            mostrar(1);
            mostrar(2);
            if (!titulos[2].empty()) mostrar(3);
            if (!titulos[3].empty()) mostrar(4);
            // Slots 5 and 6 appear together on the strength of title 5; title 6 is not tested.
            if (!titulos[4].empty()) {
                mostrar(5);
                mostrar(6);
            }
        }
        // Set again for each type, so a type that was hidden does not hide the ones after it.
        for (const char* b : {"GroupHeader1", "GroupHeader2", "GroupHeader3", "MasterData1", "GroupFooter1",
                              "GroupFooter2", "GroupFooter3"})
            BandaVisible(b, muestra);
        // Must follow the loop above, which would otherwise turn these two bands back on.
        if (variante_ == TVarianteGuion::Resumido) {
            BandaVisible("GroupHeader3", false);
            BandaVisible("GroupFooter3", false);
        }
        e_.gInColumnas = r_.Variable("gInNumColum").AsInteger();
        for (int k = 1; k <= 5; ++k) e_.gInGrupoColumna[k - 1] = r_.Variable(Slot("gSmGrupoTitulo", k)).AsInteger();
        // Types with 2, 4 and 3 columns leave 4 here, whatever their order.
        if (variante_ == TVarianteGuion::ValorOCantidad) e_.gInMaxCol = std::max(e_.gInMaxCol, e_.gInColumnas);
    }

    // Clears the total slot along with the columns. PieCentro has by then added the previous cost
    // centre to the type totals.
    void CabeceraCentro() {
        e_.gTotCC.fill(0);
        e_.gTotCCCant.fill(0);
    }

    // "Zero" of the figure cells: what a cell without a figure of its own shows.
    static std::string Cero() { return rtl::FormatFloat(kPositivo, 0); }

    // Puts every cell back to zero and hidden, then shows the first n+1 slots: n = 3 shows slots 1
    // to 3 and the total in 4. The full reset is needed because the previous type may have used
    // more columns.
    void MostrarCeldas(int n) {
        const std::string cero = Cero();
        for (int k = 1; k <= 6; ++k) {
            Texto(Slot("Valor", k), cero);
            Texto(Slot("Cant", k), cero);
            Texto(Slot("Totcc", k), cero);
            Texto(Slot("TotccCan", k), cero);
        }
        for (int k = 1; k <= 6; ++k)
            for (const char* p : {"Valor", "Cant", "Totcc", "TotccCan", "TotTipo", "TotTipoCant"}) Visible(Slot(p, k), false);
        if (n < 1 || n > 5) return;
        for (int k = 1; k <= n + 1; ++k) {
            if (MuestraValor())
                for (const char* p : {"Valor", "Totcc", "TotTipo"}) Visible(Slot(p, k), true);
            if (MuestraCant())
                for (const char* p : {"Cant", "TotccCan", "TotTipoCant"}) Visible(Slot(p, k), true);
        }
    }

    // The employee line: each column takes the detail row of its own group;
    // rows of groups that are not columns stay out of the line and the totals.
    void LineaEmpleado() {
        const int n = e_.gInColumnas;
        const std::string k = Clase();
        MostrarCeldas(n);
        if (n < 1 || n > 5) return;
        report::IReportDataSet& detalle = r_.DataSet("QryAgrupado2");
        std::array<long double, 5> valor{}, cant{};
        std::array<bool, 5> tiene{};
        // Reads from wherever the detail cursor stands and leaves it at the end, so the detail
        // must be on its first row when this band fires.
        for (; !detalle.Eof(); detalle.Next()) {
            const int grupo = detalle.Value("COD_GRUC").AsInteger();
            for (int s = 0; s < n; ++s)
                if (e_.gInGrupoColumna[s] == grupo) {
                    // Several rows of one group add up in its column: 100 and 50 give 150.
                    valor[s] += detalle.Value("TOT_VALO").AsDouble();
                    cant[s] += detalle.Value("TOT_CANT").AsDouble();
                    // Tells a group without rows from one whose rows sum to zero: for a deduction
                    // the first keeps 0.00 and the second shows (0.00).
                    tiene[s] = true;
                    // A row counts once, in the first column that carries its code.
                    break;
                }
        }
        long double total = 0, totalCant = 0;
        for (int s = 0; s < n; ++s) {
            if (!tiene[s]) continue;
            if (Signo(k)) {
                Texto(Slot("Valor", s + 1), PorClase(valor[s], k));
                Texto(Slot("Cant", s + 1), PorClase(cant[s], k));
                total += valor[s];
                totalCant += cant[s];
            }
            e_.gTotCC[s] += valor[s];
            e_.gTotCCCant[s] += cant[s];
        }
        if (n == 1) {
            // With one column the TOTAL is that column.
            if (Signo(k) && tiene[0]) {
                Texto("Valor2", PorClase(valor[0], k));
                Texto("Cant2", PorClase(cant[0], k));
            }
            // Copied, not added, because slot 1 already holds the running sum: lines of 100 and 40
            // leave 140 in both slots.
            e_.gTotCC[1] = e_.gTotCC[0];
            e_.gTotCCCant[1] = e_.gTotCCCant[0];
            return;
        }
        if (Signo(k)) {
            Texto(Slot("Valor", n + 1), PorClase(total, k));
            Texto(Slot("Cant", n + 1), PorClase(totalCant, k));
        }
        // Index n is slot n+1. With n = 3 and values 10, 20 and 30, index 3 receives 60.
        e_.gTotCC[n] += total;
        e_.gTotCCCant[n] += totalCant;
    }

    // Writes the cost-centre figures, then rolls them into the type totals. For other kinds the
    // cells keep the zeros that MostrarCeldas wrote.
    void PieCentro() {
        const std::string k = Clase();
        if (Signo(k))
            for (int s = 1; s <= 6; ++s) {
                Texto(Slot("Totcc", s), PorClase(e_.gTotCC[s - 1], k));
                Texto(Slot("TotccCan", s), PorClase(e_.gTotCCCant[s - 1], k));
            }
        for (int s = 0; s < 6; ++s) {
            e_.gTotTipo[s] += e_.gTotCC[s];
            e_.gTotTipoCant[s] += e_.gTotCCCant[s];
        }
    }

    void PieTipo() {
        const std::string k = Clase();
        // A kind that is neither earning nor deduction writes no figures; its
        // footer shows zero, as its employee lines and cost-centre footers do,
        // rather than what the previous type left in the cells.
        for (int s = 1; s <= 6; ++s) {
            Texto(Slot("TotTipo", s), Signo(k) ? PorClase(e_.gTotTipo[s - 1], k) : Cero());
            Texto(Slot("TotTipoCant", s), Signo(k) ? PorClase(e_.gTotTipoCant[s - 1], k) : Cero());
        }
        if (variante_ != TVarianteGuion::ValorOCantidad) return;
        const bool valor = r_.Variable("gBoValor").AsBoolean();
        // Stops before the total slot, which would otherwise count each amount twice in the
        // summary.
        for (int s = 0; s < e_.gInColumnas && s < 5; ++s) {
            long double monto = valor ? e_.gTotTipo[s] : e_.gTotTipoCant[s];
            if (k == "I") e_.gExTotalColumna[s] += monto;
            else if (k == "E") e_.gExTotalColumna[s] -= monto;
        }
    }

    void DespuesPieTipo() {
        TBand* pie = Banda("GroupFooter1");
        // Runs after printing, so the header of the type being counted has already made its
        // page-break decision.
        if (pie && pie->Visible) ++e_.gInTotReg;
    }

    void Resumen() {
        if (variante_ == TVarianteGuion::ValorYCantidad) return;
        if (variante_ == TVarianteGuion::Resumido) {
            if (!gemela_)
                for (int s = 1; s <= 6; ++s) Visible(Slot("MemTotal", s), false);
            return;
        }
        for (int s = 1; s <= 6; ++s) Visible(Slot("MemTotal", s), false);
        long double total = 0;
        for (int s = 1; s <= 5; ++s) {
            Texto(Slot("MemTotal", s), PorSigno(e_.gExTotalColumna[s - 1]));
            total += e_.gExTotalColumna[s - 1];
        }
        // The widest type decides how many cells appear. With c = 3, slots 1 to 3 show the columns
        // and slot 4 the total, replacing the zero the loop wrote there; c = 0 leaves them all
        // hidden.
        const int c = e_.gInMaxCol;
        if (c >= 1 && c <= 5) {
            for (int s = 1; s <= c + 1; ++s) Visible(Slot("MemTotal", s), true);
            Texto(Slot("MemTotal", c + 1), PorSigno(total));
        }
    }

    TReport& r_;
    TVarianteGuion variante_;
    bool gemela_;
    TEstado e_;
};

} // namespace

// The closures hold the only lasting references to the script. Each call makes its own, so a
// preview and its twin never share totals.
void EnlazarGuion(report::TReport& pReporte, TVarianteGuion pVariante, bool pBoGemela) {
    TGuion::Bind(std::make_shared<TGuion>(pReporte, pVariante, pBoGemela));
}

} // namespace DMNmRTiCo
