// The value-and-quantity layout prepared on the small store (layout_session.h).
#include "layout_session.h"

#include "common/poppler_tools.h"
#include "layouts/RNmDORVA.h"
#include "platform/render/render.h"

namespace {

// Prepares the value-and-quantity layout through the session it derives from and compares what
// came out: the order of bands, the text of printed lines, the spreadsheet cells and the PDF.
// Correr files the request and then prepares the layout, and the session's bandas_, celdas_ and
// filas_ hold what that run produced. Changes to the store therefore come before Correr and checks
// after it. The layout and its running sums are globals of RNmDORVA, read directly once the run
// has ended.
class DorvaTest : public LayoutSession {
protected:
    RNmDORVA::TRptNmDORVA& Layout() { return *RNmDORVA::RptNmDORVA; }
    // Pedir comes first because it sets up the layout that Preparar then runs. With no argument
    // the request keeps its default groups, which print as Salario and Auxilios for type 1 and
    // Seguridad social for type 2.
    void Correr(const TPeticion& p = {}) {
        Pedir(p);
        Preparar(Layout());
    }
};

// The bands that carry figures: employee line, cost-centre total, type total and summary.
const std::vector<std::string> kLineas{"QRBndFoo_Grp_Empl", "QRBndFooCcost", "QRBndFinTipo", "SummaryBand1"};

} // namespace

TEST_F(DorvaTest, TheModuleConfiguresTheLayoutWithoutRunningIt) {
    // Only the request is made here, without Preparar, so the settings below are in place before
    // any page exists.
    Pedir({});
    EXPECT_EQ(Layout().QCKReporte->PageCount(), 0);
    EXPECT_EQ(Layout().QCKReporte->DataSet(), DMNmRTiCo::DtmNmRTiCo->QryAgrupado);
    EXPECT_EQ(Layout().QCKReporte->Page.Orientation, vcl::poLandscape);
    // rfind with position 0 is a prefix test, so whatever follows the source name in the caption
    // is left open.
    EXPECT_EQ(Layout().QRLblDescripcion->Caption().rfind("Fuente Información : ACUMULADOS.", 0), 0u);
    EXPECT_TRUE(bandas_.empty());
}

TEST_F(DorvaTest, BandsOfTwoTypesTwoCostCentresAndAnEmployeeWithoutAGroup) {
    Correr();
    // A name in parentheses is a band that was reached but suppressed, so it takes its place in
    // the order without printing. The detail band is suppressed throughout: its rows feed the
    // sums, and the employee footer prints them. Employee 104 has two detail rows and a suppressed
    // footer.
    const std::vector<std::string> esperadas{
        "QCKReporte", "PageHeaderBand1", "ColumnHeaderBand1", "QRBndIniTipo",
        // type 1, cost centre 10: employees 101 and 102, two rows each
        "QRBndCCOS", "(QRGroup1)", "(DetailBand1)", "(DetailBand1)", "QRBndFoo_Grp_Empl", "(QRGroup1)",
        "(DetailBand1)", "(DetailBand1)", "QRBndFoo_Grp_Empl", "QRBndFooCcost",
        // cost centre 20: 103 has no Auxilios row; 104's columns cancel
        "QRBndCCOS", "(QRGroup1)", "(DetailBand1)", "QRBndFoo_Grp_Empl", "(QRGroup1)", "(DetailBand1)",
        "(DetailBand1)", "(QRBndFoo_Grp_Empl)", "QRBndFooCcost", "QRBndFinTipo", "PageFooterBand1",
        // type 2 on a page of its own
        "PageHeaderBand1", "ColumnHeaderBand1", "QRBndIniTipo", "QRBndCCOS", "(QRGroup1)", "(DetailBand1)",
        "QRBndFoo_Grp_Empl", "QRBndFooCcost", "QRBndCCOS", "(QRGroup1)", "(DetailBand1)", "QRBndFoo_Grp_Empl",
        "QRBndFooCcost", "QRBndFinTipo", "SummaryBand1", "PageFooterBand1"};
    EXPECT_EQ(bandas_, esperadas);
}

TEST_F(DorvaTest, EmployeeCostCentreTypeAndSummaryFigures) {
    Correr();
    // The TOTAL column follows directly after the last group, so it is the third for type 1, with
    // two groups, and the second for type 2, with one. Columns beyond it print nothing and are
    // missing from the text. Negative figures stand in parentheses.
    const std::vector<std::string> esperadas{
        // 101: 1000.50 + 100 = 1100.50; 30 + 1 = 31
        "QRBndFoo_Grp_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=1,000.50 Valor2=100.00 Valor3=1,100.50 "
        "Cant1=30.00 Cant2=1.00 Cant3=31.00",
        "QRBndFoo_Grp_Empl QRDBText2=102 QRLabel7=Beto Paz Valor1=2,000.00 Valor2=200.00 Valor3=2,200.00 "
        "Cant1=30.00 Cant2=2.00 Cant3=32.00",
        // 1000.50 + 2000 = 3000.50; 100 + 200 = 300
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=3,000.50 TotalCC2=300.00 TotalCC3=3,300.50 "
        "CantCC1=60.00 CantCC2=3.00 CantCC3=63.00",
        // 103 without Auxilios shows 0.00 there
        "QRBndFoo_Grp_Empl QRDBText2=103 QRLabel7=Carla Gil Valor1=1,500.00 Valor2=0.00 Valor3=1,500.00 "
        "Cant1=15.00 Cant2=0.00 Cant3=15.00",
        // 104 printed no line, but counts: 1500 + 500 = 2000; 0 - 500 = -500
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=2,000.00 TotalCC2=(500.00) "
        "TotalCC3=1,500.00 CantCC1=25.00 CantCC2=(10.00) CantCC3=15.00",
        // 3000.50 + 2000 = 5000.50; 300 - 500 = -200; 3300.50 + 1500 = 4800.50
        "QRBndFinTipo QRLabel23=Total  por Tipo : SubTotal1=5,000.50 SubTotal2=(200.00) SubTotal3=4,800.50 "
        "SubCant1=85.00 SubCant2=(7.00) SubCant3=78.00",
        // type 2, kind E: subtracted
        "QRBndFoo_Grp_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=(40.00) Valor2=(40.00) Cant1=(1.00) Cant2=(1.00)",
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=(40.00) TotalCC2=(40.00) CantCC1=(1.00) "
        "CantCC2=(1.00)",
        "QRBndFoo_Grp_Empl QRDBText2=103 QRLabel7=Carla Gil Valor1=(120.00) Valor2=(120.00) Cant1=(2.00) "
        "Cant2=(2.00)",
        "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=(120.00) TotalCC2=(120.00) CantCC1=(2.00) "
        "CantCC2=(2.00)",
        "QRBndFinTipo QRLabel23=Total  por Tipo : SubTotal1=(160.00) SubTotal2=(160.00) SubCant1=(3.00) "
        "SubCant2=(3.00)",
        // the summary shows only the detail-count line
        "SummaryBand1 QRLblRegistros=Número de Registros de Detalle:"};
    // Lineas leaves out suppressed bands, which is why 104 has no entry although its amounts are
    // in the totals.
    EXPECT_EQ(Lineas(kLineas), esperadas);
    // The report-wide sums add up the type sums; no band shows them.
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmDORVA::gArValTotal[1]), 5000.50 - 160);
    // Index 6 holds the TOTAL quantity however many groups a type has. It printed in column 3 for
    // type 1 and column 2 for type 2, yet both land here: 78 - 3 = 75.
    EXPECT_DOUBLE_EQ(static_cast<double>(RNmDORVA::gArCanTotal[6]), 78 - 3);
}

TEST_F(DorvaTest, EveryKindButCapitalISubtracts) {
    // The three concepts join group 1, the first column, with a lower-case, an empty and another
    // capital kind. Each new employee gets a row of just one of them, so the sign on a line shows
    // how that kind was treated.
    Sql("INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC, TIP_CONC) VALUES (1, 11, 'Minuscula', 'i'),"
        " (1, 12, 'Sin clase', ''), (1, 13, 'Provision', 'P');"
        "INSERT INTO NM_AGRUC (COD_EMPR, COD_GRUC, COD_CONC) VALUES (1, 1, 11), (1, 1, 12), (1, 1, 13);"
        "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, TIP_DOCU, NOM_EMPL, APE_EMPL, COD_CCOS) VALUES"
        " (1, 105, 'C', 'Eva', 'Rey', 30), (1, 106, 'C', 'Fito', 'Rey', 30), (1, 107, 'C', 'Gema', 'Rey', 30);");
    // Employee, concept, value, quantity and cost centre: this row must come out as (10.00) and
    // (1.00).
    Fila(105, 11, 10, 1, 30);
    Fila(106, 12, 20, 2, 30);
    Fila(107, 13, 30, 3, 30);
    Correr();
    const struct {
        const char* empleado;
        const char* linea;
    } casos[] = {
        {"105", "QRLabel7=Eva Rey Valor1=(10.00) Valor2=0.00 Valor3=(10.00) Cant1=(1.00) Cant2=0.00 Cant3=(1.00)"},
        {"106", "QRLabel7=Fito Rey Valor1=(20.00) Valor2=0.00 Valor3=(20.00) Cant1=(2.00) Cant2=0.00 Cant3=(2.00)"},
        {"107", "QRLabel7=Gema Rey Valor1=(30.00) Valor2=0.00 Valor3=(30.00) Cant1=(3.00) Cant2=0.00 Cant3=(3.00)"},
    };
    const std::vector<std::string> lineas = Lineas({"QRBndFoo_Grp_Empl"});
    for (const auto& c : casos) {
        // The closing space makes the code match whole, so 105 could not match 1051.
        const std::string inicio = std::string("QRBndFoo_Grp_Empl QRDBText2=") + c.empleado + " ";
        // Stays empty when the employee has no line, and the comparison then fails and names the
        // code.
        std::string encontrada;
        for (const std::string& l : lineas)
            if (l.rfind(inicio, 0) == 0) encontrada = l.substr(inicio.size());
        EXPECT_EQ(encontrada, c.linea) << c.empleado;
    }
}

TEST_F(DorvaTest, APageWhoseTypeHasNoEntryShowsTheMessageAndSuppressesItsLines) {
    // Adds the type that gives the report its third page, and must come before the run reads the
    // store.
    TipoSinEntrada();
    Correr();
    ASSERT_EQ(Layout().QCKReporte->PageCount(), 3);
    // Page 3: type header, detail, employee line, type footer and summary
    // suppressed; the cost-centre header and total line print.
    const std::vector<std::string> tercera(bandas_.end() - 11, bandas_.end());
    EXPECT_EQ(tercera, (std::vector<std::string>{"PageHeaderBand1", "ColumnHeaderBand1", "(QRBndIniTipo)", "QRBndCCOS",
                                                 "(QRGroup1)", "(DetailBand1)", "(QRBndFoo_Grp_Empl)",
                                                 "QRBndFooCcost", "(QRBndFinTipo)", "(SummaryBand1)",
                                                 "PageFooterBand1"}));
    // The column header of page 3 carries the message and no titles; the
    // cost-centre total line prints without amounts.
    const std::vector<std::string> cabeceras = Lineas({"ColumnHeaderBand1", "QRBndFooCcost"});
    EXPECT_EQ(cabeceras[cabeceras.size() - 2],
              "ColumnHeaderBand1 QRLblACT_USUA=Usuario QRLblACT_HORA=Hora QRLblACT_ESTA=Op. QRLabel20=No Hay "
              "Información De Los Grupos Seleccionados En El Rango De Fecha Fijado.");
    EXPECT_EQ(cabeceras.back(), "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo :");
    EXPECT_FALSE(RNmDORVA::gBoHayInfo);
    EXPECT_EQ(RNmDORVA::gSmIndTipo, 51);
}

TEST_F(DorvaTest, TitlesTotalAndSubCaptionsForOneTwoAndFiveGroups) {
    CincoGrupos();
    // The first five groups belong to type 1 and fill page 1. The sixth belongs to type 2 and
    // stands alone on page 2.
    Correr({.Grupos = {"Salario", "Horas extra y recargos", "Auxilios", "Bonificaciones", "Incapacidades",
                       "Seguridad social"}});
    ASSERT_EQ(Layout().QCKReporte->PageCount(), 2);
    const struct {
        int pagina;
        std::vector<std::string> titulos;  // Columna1 .. Columna6
        // The count includes TOTAL: five groups give 6 and one group gives 2.
        int conSubtitulo;                  // columns with "Valor" and "Cant"
    } casos[] = {
        {1, {"Salario", "Horas extra y recargos", "Auxilios", "Bonificaciones", "Incapacidades", "TOTAL"}, 6},
        {2, {"Seguridad social", "TOTAL", "", "", "", ""}, 2},
    };
    const quickreport::TQuickRep& rep = *Layout().QCKReporte;
    for (const auto& c : casos) {
        SCOPED_TRACE("page " + std::to_string(c.pagina));
        // n is the number of groups on the page, so column n + 1 is TOTAL. On page 2 n is 1, TOTAL
        // is column 2 and columns 3 to 6 must be blank.
        const int n = c.conSubtitulo - 1;
        for (int k = 1; k <= 6; ++k) {
            // An empty caption prints nothing.
            const auto titulo = Impreso(rep, c.pagina, "Columna" + std::to_string(k));
            EXPECT_EQ(titulo.empty() ? "" : titulo[0]->Text, c.titulos[static_cast<std::size_t>(k - 1)]) << k;
            // Columns past TOTAL have only their empty title checked, since there is no printed
            // text whose font or alignment could be read.
            if (k > n + 1) continue;
            // Ends the test before titulo[0] is read from an empty list.
            ASSERT_EQ(titulo.size(), 1u);
            const bool total = k == n + 1;
            EXPECT_EQ(titulo[0]->Font.Bold, total) << k;
            EXPECT_EQ(titulo[0]->HAlign, total ? pages::THAlign::Right : pages::THAlign::Left) << k;
            const auto val = Impreso(rep, c.pagina, "TitVal" + std::to_string(k));
            const auto can = Impreso(rep, c.pagina, "TitCan" + std::to_string(k));
            EXPECT_EQ(val.empty() ? "" : val[0]->Text, k <= c.conSubtitulo ? "Valor" : "") << k;
            EXPECT_EQ(can.empty() ? "" : can[0]->Text, k <= c.conSubtitulo ? "Cant" : "") << k;
        }
    }
    // With five groups the TOTAL column is the sixth of every line.
    const std::vector<std::string> lineas = Lineas({"QRBndFoo_Grp_Empl", "QRBndFooCcost", "QRBndFinTipo"});
    // The order is 101, 102, total of centre 10, 103, total of centre 20, total of the type. The
    // indexes 0, 2 and 5 rely on 104 having no line.
    EXPECT_EQ(lineas[0],
              "QRBndFoo_Grp_Empl QRDBText2=101 QRLabel7=Ana Ruiz Valor1=1,000.50 Valor2=10.00 Valor3=100.00 "
              "Valor4=20.00 Valor5=30.00 Valor6=1,160.50 Cant1=30.00 Cant2=2.00 Cant3=1.00 Cant4=3.00 Cant5=4.00 "
              "Cant6=40.00");
    // The three added groups have amounts for 101 alone, so their 10, 20 and 30 pass unchanged
    // into this total and the next: 3000.50 + 10 + 300 + 20 + 30 = 3360.50.
    EXPECT_EQ(lineas[2],
              "QRBndFooCcost QRLabel10=Total  por Ctro. de Costo : TotalCC1=3,000.50 TotalCC2=10.00 "
              "TotalCC3=300.00 TotalCC4=20.00 TotalCC5=30.00 TotalCC6=3,360.50 CantCC1=60.00 CantCC2=2.00 "
              "CantCC3=3.00 CantCC4=3.00 CantCC5=4.00 CantCC6=72.00");
    // In the type total the sixth column has names of its own, SubTotalT and SubCantT. With fewer
    // groups TOTAL goes in the numbered fields, such as SubTotal3 for two groups.
    EXPECT_EQ(lineas[5],
              "QRBndFinTipo QRLabel23=Total  por Tipo : SubTotal1=5,000.50 SubTotal2=10.00 SubTotal3=(200.00) "
              "SubTotal4=20.00 SubTotal5=30.00 SubTotalT=4,860.50 SubCant1=85.00 SubCant2=2.00 SubCant3=(7.00) "
              "SubCant4=3.00 SubCant5=4.00 SubCantT=87.00");
}

TEST_F(DorvaTest, ANewPagePerTypeAndTheSameTitleOnEveryPage) {
    TipoSinEntrada();
    Correr({.Subtitulo = "Enero 2024"});
    const quickreport::TQuickRep& rep = *Layout().QCKReporte;
    ASSERT_EQ(rep.PageCount(), 3);
    // Indexed from 0 while pages count from 1, hence the p - 1 below.
    const char* tipos[] = {"1", "2", nullptr};  // the type header of page 3 is suppressed
    for (int p = 1; p <= 3; ++p) {
        const auto titulo = Impreso(rep, p, "QRSysDatReportTitle");
        ASSERT_EQ(titulo.size(), 1u) << p;
        // The request's subtitle is appended to the fixed title after a space.
        EXPECT_EQ(titulo[0]->Text, "NOMINA - Grupos de Conceptos Enero 2024") << p;
        const auto tipo = Impreso(rep, p, "QRDBText5");
        if (tipos[p - 1]) {
            ASSERT_EQ(tipo.size(), 1u) << p;
            EXPECT_EQ(tipo[0]->Text, tipos[p - 1]);
        } else {
            // The type code is printed by the type header alone, so suppressing that band leaves
            // no text for it on the page.
            EXPECT_TRUE(tipo.empty());
        }
    }
}

TEST_F(DorvaTest, SpreadsheetCellsOfOneRunWithExportTicked) {
    Correr({.Excel = true});
    // Columns 4 to 15 are six pairs of value and quantity. Two groups and TOTAL take 4 to 9, and
    // the other three pairs are still written as empty cells.
    const std::string vacias6 = " 10= 11= 12= 13= 14= 15=";
    // Each entry is a row number followed by column=text. The title rows appear once, while the
    // column headings return at row 22 for type 2, whose rows continue below those of type 1 on
    // the same sheet.
    const std::vector<std::string> esperadas{
        "2: 1=NOMINA - Grupos de Conceptos",
        "3: 1=" + Layout().QRLblDescripcion->Caption(),
        "6: 2=Código Empleado 4=Salario 6=Auxilios 8=TOTAL 10= 12= 14=",
        "7: 4=Valor 5=Cant 6=Valor 7=Cant 8=Valor 9=Cant" + vacias6,
        "8: 1=Tipo de Grupo: 2=1 3=Devengados",
        "9: 2=Centro de Costo : 3=10 4=Gerencia general                        ",
        "10: 3=Empleado",
        "11: 2=101 3=Ana Ruiz 4=1,000.50 5=30.00 6=100.00 7=1.00 8=1,100.50 9=31.00" + vacias6,
        "12: 3=Empleado",
        "13: 2=102 3=Beto Paz 4=2,000.00 5=30.00 6=200.00 7=2.00 8=2,200.00 9=32.00" + vacias6,
        "14: 2=Total  por Ctro. de Costo : 4=3,000.50 5=60.00 6=300.00 7=3.00 8=3,300.50 9=63.00" + vacias6,
        "15: 2=Centro de Costo : 3=20 4=Administración y finanzas               ",
        "16: 3=Empleado",
        "17: 2=103 3=Carla Gil 4=1,500.00 5=15.00 6=0.00 7=0.00 8=1,500.00 9=15.00" + vacias6,
        "18: 3=Empleado",
        // a suppressed line's row keeps the captions its labels hold
        "19: 2=104 3=Carla Gil 4=500.00 5=10.00 6=(500.00) 7=(10.00) 8=0.00 9=0.00 10=0.00 11=0.00 12=0.00 "
        "13=0.00 14=0.00 15=0.00",
        "20: 2=Total  por Ctro. de Costo : 4=2,000.00 5=25.00 6=(500.00) 7=(10.00) 8=1,500.00 9=15.00" + vacias6,
        "21: 2=Total  por Tipo :  4=5,000.50 5=85.00 6=(200.00) 7=(7.00) 8=4,800.50 9=78.00" + vacias6,
        "22: 2=Código Empleado 4=Seguridad social 6=TOTAL 8= 10= 12= 14=",
        "23: 4=Valor 5=Cant 6=Valor 7=Cant 8= 9=" + vacias6,
        "24: 1=Tipo de Grupo: 2=2 3=Deducciones",
        "25: 2=Centro de Costo : 3=10 4=Gerencia general                        ",
        "26: 3=Empleado",
        "27: 2=101 3=Ana Ruiz 4=(40.00) 5=(1.00) 6=(40.00) 7=(1.00) 8= 9=" + vacias6,
        "28: 2=Total  por Ctro. de Costo : 4=(40.00) 5=(1.00) 6=(40.00) 7=(1.00) 8= 9=" + vacias6,
        "29: 2=Centro de Costo : 3=20 4=Administración y finanzas               ",
        "30: 3=Empleado",
        "31: 2=103 3=Carla Gil 4=(120.00) 5=(2.00) 6=(120.00) 7=(2.00) 8= 9=" + vacias6,
        "32: 2=Total  por Ctro. de Costo : 4=(120.00) 5=(2.00) 6=(120.00) 7=(2.00) 8= 9=" + vacias6,
        "33: 2=Total  por Tipo :  4=(160.00) 5=(3.00) 6=(160.00) 7=(3.00) 8= 9=" + vacias6,
    };
    EXPECT_EQ(Filas(), esperadas);
    // The rows come one after the other: every call is on the row of the call before or the next.
    for (std::size_t i = 1; i < filas_.size(); ++i) EXPECT_GE(filas_[i], filas_[i - 1]);
    // Alignment and bold: texts 2, values 4, quantities 0; the type rows bold.
    const TCelda& valor = celdas_[11][2];
    const TCelda& cantidad = celdas_[11][3];
    EXPECT_EQ(valor.Alineamiento, 4);
    EXPECT_EQ(cantidad.Alineamiento, 0);
    EXPECT_EQ(celdas_[11][0].Alineamiento, 2);
    EXPECT_TRUE(celdas_[2][0].Negrilla);
    EXPECT_TRUE(celdas_[8][0].Negrilla);
    // Rows 21 and 20 have the same columns, and position 5 is the TOTAL value in column 8 of both.
    // Only the type total is bold, not the cost-centre total.
    EXPECT_TRUE(celdas_[21][5].Negrilla);
    EXPECT_FALSE(celdas_[20][5].Negrilla);
}

TEST_F(DorvaTest, NoCellIsAskedForWithExportUnticked) {
    Correr({.Excel = false});
    // Shows that the layout did run, so the empty cell list comes from the unticked export and not
    // from a run that produced nothing.
    EXPECT_GT(Layout().QCKReporte->PageCount(), 0);
    EXPECT_TRUE(celdas_.empty());
}

TEST_F(DorvaTest, ThePreparedLayoutRendersAsAPdf) {
    Correr({.Subtitulo = "Enero"});
    const std::string pdf = (dir_ / "dorva.pdf").string();
    // Renders the pages Correr has already prepared, so the PDF shows the same figures as the band
    // tests.
    render::RenderPdf(Layout().QCKReporte->PreparedPages(), pdf);
    const std::string texto = PdfText(pdf);
    const std::string info = PdfInfo(pdf);
    // The spaces are part of pdfinfo's aligned output and must match exactly. There is one page
    // per type, and 14 by 8.5 inches at 72 points each gives 1008 x 612.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  1008 x 612 pts"), std::string::npos) << info;  // Legal, landscape
    for (const char* visto : {"NOMINA - Grupos de Conceptos Enero", "Código Empleado", "Salario", "Auxilios", "TOTAL",
                              "Ana Ruiz", "1,000.50", "1,100.50", "por Ctro. de Costo", "3,300.50",
                              "(500.00)", "4,800.50", "Seguridad social", "(160.00)", "Deducciones"})
        EXPECT_NE(texto.find(visto), std::string::npos) << visto << "\n" << texto;
    // The employee whose columns cancel has no line.
    EXPECT_EQ(texto.find("Dario Sol"), std::string::npos);
}
