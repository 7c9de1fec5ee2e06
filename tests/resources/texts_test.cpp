// What the templates print from their datasets and variables: the page
// frame of the previews on every page, the heading rows of the spreadsheet
// twins once, the type, cost-centre and employee lines, and the detail
// count.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "template_bench.h"

using templates::PageTexts;
using templates::TTemplateBench;
using Texts = std::vector<std::string>;

// The bench's default rows hold two group types, and its GroupHeader1OnBeforePrint handler asks
// for a new page once a type footer has printed. Each preview therefore gives two pages, and the
// whole frame is checked on both.
TEST(TemplateTexts, ThePreviewsFrameEveryPageWithCompanyTitleAndFooter) {
    for (const char* name : {"frxRptNmDORVA", "frxRptNmRTiCo", "frxRptNmRTCRE"}) {
        SCOPED_TRACE(name);
        TTemplateBench bench(name);
        const pages::TPreparedPages& pages = bench.Prepare();
        ASSERT_EQ(pages.Pages.size(), 2u);
        // Keeps the first picture in page order and is looked at after the loop. It points into
        // the prepared pages owned by bench.rpt, so the report must not be prepared again before
        // the checks below.
        const pages::TPageObject* firstPicture = nullptr;
        for (std::size_t i = 0; i < pages.Pages.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            const pages::TPreparedPage& page = pages.Pages[i];
            EXPECT_EQ(PageTexts(page, "QryGnEmpreNOM_EMPR"), Texts{"INDUSTRIAS ANDINAS S.A."});
            EXPECT_EQ(PageTexts(page, "Memo1"), Texts{"NOMINA - Grupos de Conceptos"});
            // The bench gives the number as the double 900123456.0; it has to print without
            // decimals or separators.
            EXPECT_EQ(PageTexts(page, "QryGnEmpreNIT_EMPR"), Texts{"NIT: 900123456"});
            // The description line of the latest request, not an earlier one.
            EXPECT_EQ(PageTexts(page, "CdsTitulosTitulo"), Texts{"Del 01/02/2000 al 29/02/2000"});
            EXPECT_EQ(PageTexts(page, "SysMemo1"), Texts{"Página: " + std::to_string(i + 1)});
            // Date and time change from run to run, so just the fixed caption is compared:
            // rfind(text, 0) returns 0 exactly when the string starts with that text. If the memo
            // is not on the page, at(0) throws and the test fails.
            EXPECT_EQ(PageTexts(page, "SysMemo2").at(0).rfind("Fecha: ", 0), 0u);
            EXPECT_EQ(PageTexts(page, "SysMemo3").at(0).rfind("Hora: ", 0), 0u);
            // The program name here and the user below are the answers of the bench's OnGetValue
            // handler.
            EXPECT_EQ(PageTexts(page, "Memo3"), Texts{"MorveX: MNmDorva"});
            EXPECT_EQ(PageTexts(page, "Memo4"), Texts{"Usuario: ADMIN"});
            EXPECT_EQ(PageTexts(page, "Memo6"), Texts{"Tolvane"});
            // The footer stands at the foot of the printable area.
            const pages::TPageText* footer = TextNamed(page, "Memo3");
            ASSERT_NE(footer, nullptr);
            EXPECT_NEAR(footer->Top + footer->Height, bench.rpt.Pages().front()->BottomEdge(), 1e-6);
            for (const auto& o : page.Objects)
                if (std::holds_alternative<pages::TPagePicture>(o) && !firstPicture) firstPicture = &o;
        }
        ASSERT_NE(firstPicture, nullptr) << "no company logo";
        const auto& logo = std::get<pages::TPagePicture>(*firstPicture);
        EXPECT_EQ(logo.Name, "Picture1");
        EXPECT_TRUE(logo.Center);
        EXPECT_NEAR(logo.Left, bench.LeftEdge(), 1e-6);
        EXPECT_NEAR(logo.Width, 151.18, 1e-6);
        EXPECT_NEAR(logo.Height, 94.49, 1e-6);
        // Collected over both pages, so a single text also proves that the count prints once per
        // report and not once per page. The six are the rows of GroupedRows(), not the five
        // employee groups.
        EXPECT_EQ(TextsNamed(pages, bench.info.countMemo), Texts{"Número de Registros de Detalle: 6"});
        // The page footer asks for its two variables once a page, and nothing else is asked.
        EXPECT_EQ(bench.asked.size(), 4u);
        EXPECT_EQ(std::count(bench.asked.begin(), bench.asked.end(), "gStNomProg"), 2);
        EXPECT_EQ(std::count(bench.asked.begin(), bench.asked.end(), "gStCodUsua"), 2);
    }
}

TEST(TemplateTexts, TheTwinsHaveNoPageFrameAndPrintTheirHeadingRowsOnce) {
    for (const char* name : {"frxRptNmDORVAExcel", "frxRptNmRTiCoExcel", "frxRptNmRTCREExcel"}) {
        SCOPED_TRACE(name);
        TTemplateBench bench(name);
        // This looks at the bands of the loaded template before anything is prepared; the searches
        // further down check the printed result.
        for (report::TBand* band : bench.rpt.Pages().front()->Bands()) {
            EXPECT_NE(band->Kind(), report::TBandKind::PageHeader) << band->Name();
            EXPECT_NE(band->Kind(), report::TBandKind::PageFooter) << band->Name();
        }
        const pages::TPreparedPages& pages = bench.Prepare();
        // The break between the types comes from the bench's script handler and not from a page
        // frame, so the twins have two pages as well.
        ASSERT_EQ(pages.Pages.size(), 2u);
        EXPECT_EQ(PageTexts(pages.Pages[0], "Memo1"), Texts{"NOMINA - Grupos de Conceptos"});
        EXPECT_EQ(PageTexts(pages.Pages[0], "CdsTitulosTitulo"), Texts{"Del 01/02/2000 al 29/02/2000"});
        EXPECT_TRUE(PageTexts(pages.Pages[1], "Memo1").empty());
        for (const char* frame : {"MorveX", "Usuario", "Página", "Fecha", "Hora", "INDUSTRIAS", "NIT"})
            EXPECT_FALSE(templates::AnyTextContains(pages, frame)) << frame;
        for (const auto& page : pages.Pages)
            for (const auto& o : page.Objects) EXPECT_FALSE(std::holds_alternative<pages::TPagePicture>(o));
        // The two variables belong to the page footer, and without one the value callback is not
        // reached.
        EXPECT_TRUE(bench.asked.empty());
        EXPECT_FALSE(templates::AnyTextContains(pages, "Registros de Detalle"));
    }
}

TEST(TemplateTexts, GroupLinesNameTheTypeTheCostCentreAndTheEmployeeOfTheClosingGroup) {
    struct Case {
        const char* name;
        const char* typeMemo;
        Texts types;
        std::vector<std::pair<const char*, Texts>> lines;  // memo -> texts in page order
    };
    // Six rows give five employee lines, because 1001 has two groups in type 1 that share one
    // line. Type 1 gives 1001, 1002 and 1003, type 2 gives 1001 and 1003. The names lose their
    // padding: "  ANA MARIA " and "GOMEZ    " print as "ANA MARIA GOMEZ".
    const Texts employeesPreview = {"1001 ANA MARIA GOMEZ", "1002 LUIS RUIZ", "1003 CARLOS PEREZ",
                                    "1001 ANA MARIA GOMEZ", "1003 CARLOS PEREZ"};
    // Two of the twins put the code and the name in separate memos; frxRptNmRTCREExcel keeps both
    // in one, like the previews.
    const Texts names = {"ANA MARIA GOMEZ", "LUIS RUIZ", "CARLOS PEREZ", "ANA MARIA GOMEZ", "CARLOS PEREZ"};
    const Texts codes = {"1001", "1002", "1003", "1001", "1003"};
    const Texts centresTwin = {"Centro de Costo : 10 ADMINISTRACION", "Centro de Costo : 20 VENTAS",
                               "Centro de Costo : 10 ADMINISTRACION", "Centro de Costo : 20 VENTAS"};
    const Texts typesTwin = {"Tipo de Grupo 1 DEVENGADOS", "Tipo de Grupo 2 DEDUCCIONES"};
    const std::vector<std::pair<const char*, Texts>> previewLines = {
        {"QryAgrupadoCOD_EMPL", employeesPreview},
        {"QryAgrupadoCOD_CCOS", {"10", "20", "10", "20"}},
        {"QryAgrupadoDtfNmbCcost", {"ADMINISTRACION", "VENTAS", "ADMINISTRACION", "VENTAS"}},
        {"Memo8", {"Centro de Costo :", "Centro de Costo :", "Centro de Costo :", "Centro de Costo :"}},
        {"Memo17", Texts(4, "Total  por Ctro. de Costo:")},
        {"Memo18", Texts(2, "Total  por Tipo :")},
    };
    const Case cases[] = {
        {"frxRptNmDORVA", "QryAgrupadoCOD_TGRU", {"1 DEVENGADOS", "2 DEDUCCIONES"}, previewLines},
        {"frxRptNmRTiCo", "QryAgrupadoCOD_TGRU", {"1 DEVENGADOS", "2 DEDUCCIONES"}, previewLines},
        {"frxRptNmRTCRE", "QryAgrupadoCOD_TGRU", {"1 DEVENGADOS", "2 DEDUCCIONES"}, previewLines},
        {"frxRptNmDORVAExcel", "Memo7", typesTwin,
         {{"Memo2", codes}, {"QryAgrupadoCOD_EMPL", names}, {"Memo8", centresTwin}}},
        {"frxRptNmRTiCoExcel", "Memo7", typesTwin,
         {{"Memo22", codes}, {"QryAgrupadoCOD_EMPL", names}, {"Memo8", centresTwin}}},
        {"frxRptNmRTCREExcel", "Memo7", typesTwin, {{"QryAgrupadoCOD_EMPL", employeesPreview}, {"Memo8", centresTwin}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplateBench bench(c.name);
        const pages::TPreparedPages& pages = bench.Prepare();
        EXPECT_EQ(TextsNamed(pages, c.typeMemo), c.types);
        for (const auto& [memo, texts] : c.lines) EXPECT_EQ(TextsNamed(pages, memo), texts) << memo;
        // Memo7 has two roles: in the previews it is a fixed caption beside the type, in the twins
        // it is the type line itself, already compared through typeMemo.
        if (bench.info.preview) {
            EXPECT_EQ(TextsNamed(pages, "Memo7"), Texts(2, "Tipo de Grupo"));
        }
        // Here the number of lines matters, one for each of the two types; the text is not
        // compared.
        EXPECT_EQ(TextsNamed(pages, "Memo9").size(), 2u);
    }
}
