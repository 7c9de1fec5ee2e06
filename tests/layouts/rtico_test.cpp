// The value-or-quantity layout prepared on the small store (layout_session.h).
#include "layout_session.h"

#include "layouts/RNmRTiCo.h"

namespace {

// Drives the layout that prints one figure per group, a value or a quantity, and compares its
// bands, printed lines, page titles and spreadsheet cells. Correr sends the request through the
// form and then prepares the layout. Preparar starts fresh band and line records, while the cell
// record is emptied at the end of the request, so a test reads what its last run produced.
class RTiCoTest : public LayoutSession {
protected:
    RNmRTiCo::TRptNmRTiCo& Layout() { return *RNmRTiCo::RptNmRTiCo; }
    // Cantidad is on in TPeticion, so a test that passes its own request for values has to turn it
    // off again. Resumido stays off, which is why employee lines print here.
    void Correr(TPeticion p = {.Cantidad = false}) {
        Pedir(p);
        Preparar(Layout());
    }
};

// The bands that carry figures. Their order in this list has no effect, because Lineas returns
// lines in the order they were printed.
const std::vector<std::string> kLineas{"QRBndFoo_Gru_Empl", "QRBndFoo_Gru_Cco", "QRBndFoo_Grup_Tip", "SummaryBand1"};

} // namespace

// The band names do not match their levels: QRGrpCod_Empl opens a type, QRGrpTipo a cost centre
// and QRGroup1 an employee. Group and detail turns of an employee are suppressed, leaving one
// footer line per employee. The footer of 104 is suppressed too, since 500 - 500 leaves nothing in
// its total.
TEST_F(RTiCoTest, BandsOfTwoTypesAndATypeWithoutEntry) {
    TipoSinEntrada();
    Correr();
    const std::vector<std::string> esperadas{
        "QCKReporte", "PageHeaderBand1", "ColumnHeaderBand1", "QRGrpCod_Empl",
        "QRGrpTipo", "(QRGroup1)", "(DetailBand1)", "(DetailBand1)", "QRBndFoo_Gru_Empl", "(QRGroup1)",
        "(DetailBand1)", "(DetailBand1)", "QRBndFoo_Gru_Empl", "QRBndFoo_Gru_Cco",
        "QRGrpTipo", "(QRGroup1)", "(DetailBand1)", "QRBndFoo_Gru_Empl", "(QRGroup1)", "(DetailBand1)",
        "(DetailBand1)", "(QRBndFoo_Gru_Empl)", "QRBndFoo_Gru_Cco", "QRBndFoo_Grup_Tip", "PageFooterBand1",
        "PageHeaderBand1", "ColumnHeaderBand1", "QRGrpCod_Empl", "QRGrpTipo", "(QRGroup1)", "(DetailBand1)",
        "QRBndFoo_Gru_Empl", "QRBndFoo_Gru_Cco", "QRGrpTipo", "(QRGroup1)", "(DetailBand1)", "QRBndFoo_Gru_Empl",
        "QRBndFoo_Gru_Cco", "QRBndFoo_Grup_Tip", "PageFooterBand1",
        // type 3 has no entry: its header still prints, its only line adds nothing
        "PageHeaderBand1", "ColumnHeaderBand1", "QRGrpCod_Empl", "QRGrpTipo", "(QRGroup1)", "(DetailBand1)",
        "(QRBndFoo_Gru_Empl)", "QRBndFoo_Gru_Cco", "QRBndFoo_Grup_Tip", "SummaryBand1", "PageFooterBand1"};
    EXPECT_EQ(bandas_, esperadas);
    // This holds lines from all three pages. The third prints one line of each of the five bands,
    // so the last five entries are that page's.
    const std::vector<std::string> tercera = Lineas({"ColumnHeaderBand1", "QRGrpCod_Empl", "QRBndFoo_Gru_Cco",
                                                     "QRBndFoo_Grup_Tip", "SummaryBand1"});
    const std::vector<std::string> esperadasTercera{
        "ColumnHeaderBand1 QRLblACT_USUA=Usuario QRLblACT_HORA=Hora QRLblACT_ESTA=Op. QRLabel20=Código Empleado",
        "QRGrpCod_Empl QRLabel21=Tipo de Grupo QRDBText5=3 QRLabel22=Provisiones",
        "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=0.00 TotalCC2=0.00 TotalCC3=0.00 "
        "TotalCC4=0.00 TotalCC5=0.00 TotalCC6=0.00",
        "QRBndFoo_Grup_Tip QRLabel23=Total  por Tipo :",
        // the summary takes n of the last page: no figures
        "SummaryBand1 QRLblRegistros=Número de Registros de Detalle: QRLabel8=TOTAL"};
    EXPECT_EQ(std::vector<std::string>(tercera.end() - 5, tercera.end()), esperadasTercera);
}

// The same store is run once for values and once for quantities, with the same two-decimal mask.
// Columns are added by position, not by group: Total1 joins Salario of type 1 with Seguridad
// social of type 2, which for quantities is 85 - 3 = 82, and Total2 is 78 - 3 = 75.
TEST_F(RTiCoTest, FiguresAreValuesOrQuantitiesWithTheValueMask) {
    const struct {
        const char* caso;
        bool valor;
        std::vector<std::string> lineas;
    } casos[] = {
        {"values", true,
         {"QRBndFoo_Gru_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=1,000.50 Valor2=100.00 Valor3=1,100.50",
          "QRBndFoo_Gru_Empl QRDBText2=102 QRLabel7=Beto Paz Valor1=2,000.00 Valor2=200.00 Valor3=2,200.00",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=3,000.50 TotalCC2=300.00 "
          "TotalCC3=3,300.50",
          "QRBndFoo_Gru_Empl QRDBText2=103 QRLabel7=Carla Gil Valor1=1,500.00 Valor2=0.00 Valor3=1,500.00",
          // 104 (500 - 500) has no line and counts
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=2,000.00 TotalCC2=(500.00) "
          "TotalCC3=1,500.00",
          "QRBndFoo_Grup_Tip QRLabel23=Total  por Tipo : SubTotal1=5,000.50 SubTotal2=(200.00) SubTotal3=4,800.50",
          "QRBndFoo_Gru_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=(40.00) Valor2=(40.00)",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=(40.00) TotalCC2=(40.00)",
          "QRBndFoo_Gru_Empl QRDBText2=103 QRLabel7=Carla Gil Valor1=(120.00) Valor2=(120.00)",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=(120.00) TotalCC2=(120.00)",
          "QRBndFoo_Grup_Tip QRLabel23=Total  por Tipo : SubTotal1=(160.00) SubTotal2=(160.00)",
          // column 1 of both types, 5000.50 - 160; the TOTAL where the last page
          // (one group) puts it: 4800.50 - 160
          "SummaryBand1 QRLblRegistros=Número de Registros de Detalle: QRLabel8=TOTAL Total1=4,840.50 "
          "Total2=4,640.50"}},
        {"quantities", false,
         {"QRBndFoo_Gru_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=30.00 Valor2=1.00 Valor3=31.00",
          "QRBndFoo_Gru_Empl QRDBText2=102 QRLabel7=Beto Paz Valor1=30.00 Valor2=2.00 Valor3=32.00",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=60.00 TotalCC2=3.00 TotalCC3=63.00",
          "QRBndFoo_Gru_Empl QRDBText2=103 QRLabel7=Carla Gil Valor1=15.00 Valor2=0.00 Valor3=15.00",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=25.00 TotalCC2=(10.00) TotalCC3=15.00",
          "QRBndFoo_Grup_Tip QRLabel23=Total  por Tipo : SubTotal1=85.00 SubTotal2=(7.00) SubTotal3=78.00",
          "QRBndFoo_Gru_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=(1.00) Valor2=(1.00)",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=(1.00) TotalCC2=(1.00)",
          "QRBndFoo_Gru_Empl QRDBText2=103 QRLabel7=Carla Gil Valor1=(2.00) Valor2=(2.00)",
          "QRBndFoo_Gru_Cco QRLabel10=Total  por Ctro. de Costo : TotalCC1=(2.00) TotalCC2=(2.00)",
          "QRBndFoo_Grup_Tip QRLabel23=Total  por Tipo : SubTotal1=(3.00) SubTotal2=(3.00)",
          "SummaryBand1 QRLblRegistros=Número de Registros de Detalle: QRLabel8=TOTAL Total1=82.00 Total2=75.00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Exactly one of the two options is ticked in each case. Both cases share one session, and
        // the second run replaces the lines of the first.
        Correr({.Valor = c.valor, .Cantidad = !c.valor});
        EXPECT_EQ(Lineas(kLineas), c.lineas);
    }
}

// The second run has no new request before it, so totals carried over from the first would show as
// 9,681.00 instead of 4,840.50. The first summary line is copied beforehand because Preparar
// clears the record.
TEST_F(RTiCoTest, TwoRunsInARowSumUpTheirOwnRows) {
    Correr();
    const std::vector<std::string> primera = Lineas({"SummaryBand1"});
    Preparar(Layout());
    EXPECT_EQ(Lineas({"SummaryBand1"}), primera);
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmRTiCo::gArValTotal[1]), 5000.50 - 160);
}

TEST_F(RTiCoTest, TitlesAndTotalForOneAndFiveGroups) {
    // This has to come before the request: it also refreshes the group list of the form, where
    // Incapacidades must exist to be selected.
    CincoGrupos();
    Correr({.Cantidad = false, .Grupos = {"Salario", "Horas extra y recargos", "Auxilios", "Bonificaciones",
                                          "Incapacidades", "Seguridad social"}});
    const quickreport::TQuickRep& rep = *Layout().QCKReporte;
    // Impreso looks pages up by number, so both pages must exist before the loop asks for them.
    ASSERT_EQ(rep.PageCount(), 2);
    const struct {
        int pagina;
        std::vector<std::string> titulos;
        int n;
    } casos[] = {
        {1, {"Salario", "Horas extra y recargos", "Auxilios", "Bonificaciones", "Incapacidades", "TOTAL"}, 5},
        {2, {"Seguridad social", "TOTAL", "", "", "", ""}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("page " + std::to_string(c.pagina));
        for (int k = 1; k <= 6; ++k) {
            const auto titulo = Impreso(rep, c.pagina, "Columna" + std::to_string(k));
            // A column that printed nothing on the page counts as an empty title, which is what
            // columns 3 to 6 of page 2 expect.
            EXPECT_EQ(titulo.empty() ? "" : titulo[0]->Text, c.titulos[static_cast<std::size_t>(k - 1)]) << k;
            // Style is checked for the group titles and the TOTAL just after them. On page 2 that
            // means columns 1 and 2 only.
            if (k > c.n + 1) continue;
            ASSERT_EQ(titulo.size(), 1u);
            // Columna1 keeps its design style: right-aligned, regular.
            const bool total = k == c.n + 1;
            EXPECT_EQ(titulo[0]->Font.Bold, total) << k;
            // The condition reads as (total || k == 1). Columna2 is left-aligned and regular on
            // page 1 but right-aligned and bold on page 2, so the style has to follow the page's
            // number of groups.
            EXPECT_EQ(titulo[0]->HAlign, total || k == 1 ? pages::THAlign::Right : pages::THAlign::Left) << k;
        }
    }
    const std::vector<std::string> lineas = Lineas(kLineas);
    EXPECT_EQ(lineas[0], "QRBndFoo_Gru_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=1,000.50 Valor2=10.00 "
                         "Valor3=100.00 Valor4=20.00 Valor5=30.00 Valor6=1,160.50");
    // Index 5 is the type 1 total, after 101, 102, their cost centre, 103 and its cost centre.
    // With five groups the total lands in the sixth column, SubTotalT: 5000.50 + 10 - 200 + 20 +
    // 30 = 4860.50.
    EXPECT_EQ(lineas[5], "QRBndFoo_Grup_Tip QRLabel23=Total  por Tipo : SubTotal1=5,000.50 SubTotal2=10.00 "
                         "SubTotal3=(200.00) SubTotal4=20.00 SubTotal5=30.00 SubTotalT=4,860.50");
}

// Row numbers run on across pages: type 1 ends at row 16 and the titles of type 2 follow at 17,
// while the report title and description are written once. Figures take columns 4 to 9, and TOTAL
// moves from column 6 with two groups to column 5 with one.
TEST_F(RTiCoTest, SpreadsheetCellsOfOneRunWithExportTicked) {
    Correr({.Cantidad = false, .Excel = true});
    const std::vector<std::string> esperadas{
        "2: 1=NOMINA - Grupos de Conceptos",
        "3: 1=" + Layout().QRLblDescripcion->Caption(),
        "6: 2=Código Empleado 4=Salario 5=Auxilios 6=TOTAL 7= 8= 9=",
        "7: 1=Tipo de Grupo: 2=1 3=Devengados",
        "8: 2=Centro de Costo : 3=10 4=Gerencia general                        ",
        "9: 2=101 3=Ana Ruiz 4=1,000.50 5=100.00 6=1,100.50 7= 8= 9=",
        "10: 2=102 3=Beto Paz 4=2,000.00 5=200.00 6=2,200.00 7= 8= 9=",
        "11: 2=Total  por Ctro. de Costo : 4=3,000.50 5=300.00 6=3,300.50 7= 8= 9=",
        "12: 2=Centro de Costo : 3=20 4=Administración y finanzas               ",
        "13: 2=103 3=Carla Gil 4=1,500.00 5=0.00 6=1,500.00 7= 8= 9=",
        "14: 2=104 3=Carla Gil 4=500.00 5=(500.00) 6=0.00 7=0.00 8=0.00 9=0.00",
        "15: 2=Total  por Ctro. de Costo : 4=2,000.00 5=(500.00) 6=1,500.00 7= 8= 9=",
        "16: 2=Total  por Tipo :  4=5,000.50 5=(200.00) 6=4,800.50 7= 8= 9=",
        "17: 2=Código Empleado 4=Seguridad social 5=TOTAL 6= 7= 8= 9=",
        "18: 1=Tipo de Grupo: 2=2 3=Deducciones",
        "19: 2=Centro de Costo : 3=10 4=Gerencia general                        ",
        "20: 2=101 3=Ana Ruiz 4=(40.00) 5=(40.00) 6= 7= 8= 9=",
        "21: 2=Total  por Ctro. de Costo : 4=(40.00) 5=(40.00) 6= 7= 8= 9=",
        "22: 2=Centro de Costo : 3=20 4=Administración y finanzas               ",
        "23: 2=103 3=Carla Gil 4=(120.00) 5=(120.00) 6= 7= 8= 9=",
        "24: 2=Total  por Ctro. de Costo : 4=(120.00) 5=(120.00) 6= 7= 8= 9=",
        "25: 2=Total  por Tipo :  4=(160.00) 5=(160.00) 6= 7= 8= 9=",
        "26: 2=TOTAL 4=4,840.50 5=4,640.50 6= 7= 8= 9=",
    };
    EXPECT_EQ(Filas(), esperadas);
    // The second index is the position of the cell in the order it was asked for, not its column:
    // [9][2] is column 4 of row 9, the 1,000.50 of Ana Ruiz. Likewise [16][0] is the label of the
    // type total and [26][1] the first amount of the final total.
    EXPECT_EQ(celdas_[9][2].Alineamiento, 4);
    EXPECT_TRUE(celdas_[16][0].Negrilla);
    EXPECT_FALSE(celdas_[26][1].Negrilla);
}

TEST_F(RTiCoTest, NoCellIsAskedForWithExportUnticked) {
    Correr({.Cantidad = false, .Excel = false});
    // The report itself must still be prepared, so that the empty record is due to the export
    // option.
    EXPECT_GT(Layout().QCKReporte->PageCount(), 0);
    EXPECT_TRUE(celdas_.empty());
}
