// The summary layout prepared on the small store (layout_session.h).
#include "layout_session.h"

#include "layouts/RNmRTCRE.h"

namespace {

// Drives the summary layout from request to recorded run and compares its bands, totals and
// spreadsheet rows. Correr makes the request through the form and then prepares the layout, and
// that run fills the records the tests read. Extra rows must be in the store before Correr.
class RTCRETest : public LayoutSession {
protected:
    RNmRTCRE::TRptNmRTCRE& Layout() { return *RNmRTCRE::RptNmRTCRE; }
    // The default leaves value and quantity both ticked, so a group takes a pair of columns. A
    // test that passes its own request replaces the whole default and must set Resumido again,
    // because TPeticion has it off.
    void Correr(TPeticion p = {.Resumido = true}) {
        Pedir(p);
        Preparar(Layout());
    }
};

} // namespace

// Each type takes its own page, and the detail turns are suppressed but still recorded. Employee
// 103 has two stored rows in type 2, concepts 4 and 5, yet they make one detail turn, as both
// belong to the same group.
TEST_F(RTCRETest, BandsWithoutTheEmployeeLevel) {
    TipoSinEntrada();
    Correr();
    const std::vector<std::string> esperadas{
        "QCKReporte", "PageHeaderBand1", "ColumnHeaderBand1", "QRBndIniTipo", "QRBndCCOS", "(DetailBand1)",
        "(DetailBand1)", "(DetailBand1)", "(DetailBand1)", "QRBndFooCcost", "QRBndCCOS", "(DetailBand1)",
        "(DetailBand1)", "(DetailBand1)", "QRBndFooCcost", "QRBndFinTipo", "PageFooterBand1",
        "PageHeaderBand1", "ColumnHeaderBand1", "QRBndIniTipo", "QRBndCCOS", "(DetailBand1)", "QRBndFooCcost",
        "QRBndCCOS", "(DetailBand1)", "QRBndFooCcost", "QRBndFinTipo", "PageFooterBand1",
        // type 3 has no entry
        "PageHeaderBand1", "ColumnHeaderBand1", "(QRBndIniTipo)", "QRBndCCOS", "(DetailBand1)", "QRBndFooCcost",
        "(QRBndFinTipo)", "(SummaryBand1)", "PageFooterBand1"};
    EXPECT_EQ(bandas_, esperadas);
    // That page shows no message, only empty titles, and a total line without amounts.
    const std::vector<std::string> lineas = Lineas({"ColumnHeaderBand1", "QRBndFooCcost"});
    // Lineas keeps the run order and the third page prints one line of each of these two bands, so
    // the last two entries are that page's.
    EXPECT_EQ(lineas[lineas.size() - 2], "ColumnHeaderBand1 QRLblACT_USUA=Usuario QRLblACT_HORA=Hora QRLblACT_ESTA=Op.");
    EXPECT_EQ(lineas.back(), "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo :");
}

// Concepts of kind E count as negative in value and quantity alike, and negatives print in
// parentheses. The type line adds its cost centres: 300 - 500 gives (200.00) and 3 - 10 gives
// (7.00). Type 2 has a single group, so its total sits in column 2 and equals column 1.
TEST_F(RTCRETest, CostCentreLinesAddUpTheRowsOfTheirCostCentre) {
    Correr();
    const std::vector<std::string> esperadas{
        // 1000.50 + 2000, 100 + 200
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=3,000.50 TotalCC2=300.00 TotalCC3=3,300.50 "
        "CantCC1=60.00 CantCC2=3.00 CantCC3=63.00",
        // 1500 + 500, -500: only the second cost centre's rows
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=2,000.00 TotalCC2=(500.00) "
        "TotalCC3=1,500.00 CantCC1=25.00 CantCC2=(10.00) CantCC3=15.00",
        "QRBndFinTipo QRLabel23=Total  por Tipo : SubTotal1=5,000.50 SubTotal2=(200.00) SubTotal3=4,800.50 "
        "SubCant1=85.00 SubCant2=(7.00) SubCant3=78.00",
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=(40.00) TotalCC2=(40.00) CantCC1=(1.00) "
        "CantCC2=(1.00)",
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=(120.00) TotalCC2=(120.00) CantCC1=(2.00) "
        "CantCC2=(2.00)",
        "QRBndFinTipo QRLabel23=Total  por Tipo : SubTotal1=(160.00) SubTotal2=(160.00) SubCant1=(3.00) "
        "SubCant2=(3.00)",
        "SummaryBand1 QRLblRegistros=Número de Registros de Detalle:"};
    EXPECT_EQ(Lineas({"QRBndFooCcost", "QRBndFinTipo", "SummaryBand1"}), esperadas);
}

TEST_F(RTCRETest, EveryRequestSetsTheReportWideValuesToZero) {
    Correr();
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmRTCRE::gArValTotal[6]), 4800.50 - 160);
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmRTCRE::gArValTotal[0]), 4800.50 - 160);
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmRTCRE::gArCanTotal[6]), 78 - 3);
    // No Preparar follows this request, so the zeros below come from the request itself and not
    // from a new run.
    Pedir({.Resumido = true});
    for (long double v : RNmRTCRE::gArValTotal) EXPECT_EQ(v, 0);
    // The quantities are left as the run left them.
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmRTCRE::gArCanTotal[6]), 78 - 3);
}

TEST_F(RTCRETest, SpreadsheetRowsOfTheFirstPage) {
    Correr({.Resumido = true, .Excel = true});
    const std::vector<std::string> filas = Filas();
    ASSERT_GE(filas.size(), 7u);
    // A row of figures writes columns 4 to 15, six pairs. Two groups and the total fill 4 to 9,
    // and the rest are written with empty text.
    const std::string vacias6 = " 10= 11= 12= 13= 14= 15=";
    // No "Empleado" row, no employee row; column 2 of the first title row is not written.
    const std::vector<std::string> esperadas{
        "2: 1=NOMINA - Grupos de Conceptos",
        "3: 1=" + Layout().QRLblDescripcion->Caption(),
        "6: 4=Salario 6=Auxilios 8=TOTAL 10= 12= 14=",
        "7: 4=Valor 5=Cant 6=Valor 7=Cant 8=Valor 9=Cant" + vacias6,
        "8: 1=Tipo de Grupo: 2=1 3=Devengados",
        "9: 2=Centro de Costo : 3=10 4=Gerencia general                        ",
        "10: 2=Total  por Ctro. de Costo : 4=3,000.50 5=60.00 6=300.00 7=3.00 8=3,300.50 9=63.00" + vacias6,
    };
    EXPECT_EQ(std::vector<std::string>(filas.begin(), filas.begin() + 7), esperadas);
    // With one group the total moves to columns 6 and 7, so 8 and 9 are blank as well. This type
    // total is the last row: the summary adds none.
    EXPECT_EQ(filas.back(), "21: 2=Total  por Tipo :  4=(160.00) 5=(3.00) 6=(160.00) 7=(3.00) 8= 9=" + vacias6);
}

TEST_F(RTCRETest, NoCellIsAskedForWithExportUnticked) {
    Correr({.Resumido = true, .Excel = false});
    // Pages must exist, or an empty cell record would show only that nothing ran.
    EXPECT_GT(Layout().QCKReporte->PageCount(), 0);
    EXPECT_TRUE(celdas_.empty());
}
