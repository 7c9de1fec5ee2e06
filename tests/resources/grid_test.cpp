// Where the templates put things: the paper, the heights of the heading
// bands, the column slots of the figure cells with their alignment and
// font, the sub-headings and grand totals that stay hidden until the
// script shows them, and cells that print what the script writes.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "template_bench.h"

using pages::THAlign;
using templates::TTemplateBench;

namespace {

// Positions are sums of doubles, so they are compared within this tolerance and not for equality.
constexpr double kEps = 1e-6;

// The first text of that name in the prepared pages; fails the test when
// there is none.
const pages::TPageText& FirstText(const pages::TPreparedPages& pages, const std::string& name) {
    // Pages are searched in order, so a name printed several times gives its earliest occurrence.
    // No copy is made: the reference lasts only as long as the text it points to.
    for (const pages::TPreparedPage& p : pages.Pages)
        if (const pages::TPageText* t = TextNamed(p, name)) return *t;
    // gtest reports an exception that leaves a test body as a failure of that test, so callers
    // need no null check.
    throw std::runtime_error(name + " was not printed");
}

} // namespace

TEST(TemplateGrid, PagesAndHeadingBandsStandWhereTheTemplatesPutThem) {
    struct Case {
        const char* name;
        double pageWidth;       // landscape, in units
        double headingHeight;   // page header of a preview, Header1 of a twin
        double typeHeader;      // GroupHeader1
    };
    // With 96 units to the inch, 1056 is 11 inches and 1344 is 14, and the height of 816 checked
    // below is 8.5. The Excel templates use the wider paper.
    const Case cases[] = {
        {"frxRptNmDORVA", 1056, 112, 92},       {"frxRptNmRTiCo", 1056, 94.49, 92},
        {"frxRptNmRTCRE", 1056, 94.49, 92},     {"frxRptNmDORVAExcel", 1344, 76, 76},
        {"frxRptNmRTiCoExcel", 1344, 82.49, 64}, {"frxRptNmRTCREExcel", 1344, 80, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplateBench bench(c.name);
        const report::TReportPage& page = *bench.rpt.Pages().front();
        // The margins are 10 mm, about 37.8 units, on each side, so a page 1056 wide leaves about
        // 980.41 to print on. The tolerance here is wider than kEps.
        EXPECT_NEAR(page.PrintableWidth(), c.pageWidth - 2 * pages::MillimetresToUnits(10), 1e-2);
        EXPECT_NEAR(page.TopEdge(), pages::MillimetresToUnits(10), kEps);
        // The local name pages does not hide the namespace in pages::TPreparedPage below, because
        // a name before :: is looked up only among namespaces, types and templates.
        const pages::TPreparedPages& pages = bench.Prepare();
        for (const pages::TPreparedPage& p : pages.Pages) {
            EXPECT_NEAR(p.Width, c.pageWidth, kEps);
            EXPECT_NEAR(p.Height, 816, kEps);  // 215.9 mm
        }
        // The type header follows the heading band on the first page; on
        // the second page only a preview's page header comes before it.
        const double typeTop1 = TextNamed(pages.Pages[0], "Memo9")->Top;
        EXPECT_NEAR(typeTop1, bench.TopEdge() + c.headingHeight, kEps);
        // For frxRptNmDORVAExcel, Memo9 stands 76 units below the top edge on the first page and
        // right at the edge on the second. For frxRptNmDORVA it is 112 below on both.
        EXPECT_NEAR(TextNamed(pages.Pages[1], "Memo9")->Top, bench.TopEdge() + (bench.info.preview ? c.headingHeight : 0),
                    kEps);
        // Memo8 marks the band that follows the type header: in frxRptNmDORVA it stands 112 + 92 =
        // 204 units below the top edge.
        EXPECT_NEAR(TextNamed(pages.Pages[0], "Memo8")->Top, typeTop1 + c.typeHeader, kEps);
    }
}

TEST(TemplateGrid, FigureAndTitleCellsStandOnTheColumnSlots) {
    // One cell as it must print. left is counted from the left edge of the printable area, not
    // from the edge of the paper.
    struct Case {
        const char* name;
        const char* object;
        double left, width;
        pages::THAlign align;
        double size;
        bool bold;
        const char* rowMate;  // an object of the same band at its top
        const char* text;     // the design text
    };
    const pages::THAlign L = pages::THAlign::Left, R = pages::THAlign::Right, C = pages::THAlign::Center;
    // Cases of one template stand together, because the loop below loads and prepares a template
    // again whenever the name changes from one case to the next.
    const Case cases[] = {
        // The reference preview: employee line, cost-centre and type totals, titles.
        {"frxRptNmDORVA", "Valor1", 228, 90, R, 7, false, "QryAgrupadoCOD_EMPL", "1"},
        {"frxRptNmDORVA", "Valor6", 882, 58, R, 7, false, "QryAgrupadoCOD_EMPL", "6"},
        {"frxRptNmDORVA", "Cant1", 319, 40, R, 7, false, "QryAgrupadoCOD_EMPL", "1"},
        {"frxRptNmDORVA", "Cant5", 842, 40, L, 7, false, "QryAgrupadoCOD_EMPL", "5"},
        {"frxRptNmDORVA", "Cant6", 939, 40, R, 7, false, "QryAgrupadoCOD_EMPL", "6"},
        {"frxRptNmDORVA", "Totcc3", 489, 90, R, 7, false, "Memo17", "3"},
        {"frxRptNmDORVA", "TotccCan4", 712, 40, R, 7, false, "Memo17", "4"},
        {"frxRptNmDORVA", "TotTipo2", 358, 90, R, 6, true, "Memo18", "2"},
        {"frxRptNmDORVA", "TotTipoCant6", 939, 40, R, 6, true, "Memo18", "6"},
        {"frxRptNmDORVA", "Memo10", 228, 130, C, 10, true, "Memo9", ""},
        {"frxRptNmDORVA", "Memo15", 880, 100, C, 10, true, "Memo9", ""},
        // Value or quantity: totals right-aligned as the reference.
        {"frxRptNmRTiCo", "Totcc3", 489, 90, R, 7, false, "Memo17", "3"},
        {"frxRptNmRTiCo", "TotTipo5", 753, 90, R, 6, true, "Memo18", "5"},
        {"frxRptNmRTiCo", "Cant5", 842, 40, L, 7, false, "QryAgrupadoCOD_EMPL", "5"},
        // Summary: totals left-aligned, the employee line as the reference.
        {"frxRptNmRTCRE", "Totcc3", 489, 90, L, 7, false, "Memo17", "3"},
        {"frxRptNmRTCRE", "TotTipoCant2", 448, 40, L, 6, true, "Memo18", "2"},
        {"frxRptNmRTCRE", "Valor4", 621, 90, R, 7, false, "QryAgrupadoCOD_EMPL", "4"},
        {"frxRptNmRTCRE", "Cant5", 842, 40, L, 7, false, "QryAgrupadoCOD_EMPL", "5"},
        // The twins: every figure cell left-aligned on the spreadsheet grid.
        {"frxRptNmDORVAExcel", "Valor1", 339, 100, L, 8, false, "Memo2", "1"},
        {"frxRptNmDORVAExcel", "Cant6", 1199, 50, L, 8, false, "Memo2", "6"},
        {"frxRptNmDORVAExcel", "TotTipo4", 794, 100, L, 8, true, "Memo18", "4"},
        {"frxRptNmDORVAExcel", "Memo15", 1098, 100, C, 10, true, "Memo9", ""},
        {"frxRptNmRTiCoExcel", "TotTipo1", 339, 100, L, 7, true, "Memo18", "1"},
        {"frxRptNmRTiCoExcel", "Totcc2", 491, 100, L, 8, false, "Memo17", "2"},
        {"frxRptNmRTiCoExcel", "Cant3", 743, 50, L, 8, false, "Memo22", "3"},
        {"frxRptNmRTCREExcel", "TotccCan5", 1047, 50, L, 8, false, "Memo17", "5"},
        {"frxRptNmRTCREExcel", "TotTipo6", 1098, 100, L, 8, true, "Memo18", "6"},
        {"frxRptNmRTCREExcel", "Memo12", 642, 100, C, 10, true, "Memo9", ""},
    };
    std::string loaded;
    std::unique_ptr<TTemplateBench> bench;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.object);
        // Preparing a report is the costly step, so the bench is kept for as long as the cases
        // name the same template.
        if (loaded != c.name) {
            bench = std::make_unique<TTemplateBench>(c.name);
            bench->Prepare();
            loaded = c.name;
        }
        // Fetched again for every case, since a change of template destroys the bench that an
        // earlier reference pointed into.
        const pages::TPreparedPages& pages = bench->rpt.PreparedPages();
        const pages::TPageText& t = FirstText(pages, c.object);
        EXPECT_NEAR(t.Left, bench->LeftEdge() + c.left, kEps);
        EXPECT_NEAR(t.Width, c.width, kEps);
        EXPECT_EQ(t.HAlign, c.align);
        EXPECT_EQ(t.Font.Name, "Arial");
        EXPECT_DOUBLE_EQ(t.Font.Size, c.size);
        EXPECT_EQ(t.Font.Bold, c.bold);
        // Sharing a top with a known object of the band shows that the cell prints on that band's
        // line, without fixing the band's own position here. Both lookups take the first
        // occurrence.
        EXPECT_NEAR(t.Top, FirstText(pages, c.rowMate).Top, kEps);
        // No handler is added in this test, so the cells print the text they were designed with.
        EXPECT_EQ(t.Text, c.text);
    }
}

TEST(TemplateGrid, SubHeadingsAreHiddenUntilShownAndThenStandOverTheSlots) {
    // The sixth slot has widths of its own: in the previews its headings are 50 units wide where
    // the other slots have 65.
    struct Case {
        const char* name;
        std::array<double, 6> valor, cant;
        double valorWidth6, cantWidth6;
        pages::THAlign valorAlign;
    };
    // In the twins a quantity heading starts 101 units right of its value heading, one unit past
    // the value's width of 100: 339 and 440. In the previews the distance is 64, and 52 in the
    // sixth slot.
    const std::array<double, 6> twinValor = {339, 491, 642, 794, 946, 1098}, twinCant = {440, 592, 743, 895, 1047, 1199};
    const std::array<double, 6> previewValor = {228, 360, 488, 620, 748, 880}, previewCant = {292, 424, 552, 684, 812, 932};
    const Case cases[] = {
        {"frxRptNmDORVA", previewValor, previewCant, 50, 50, pages::THAlign::Center},
        {"frxRptNmRTiCo", previewValor, previewCant, 50, 50, pages::THAlign::Center},
        {"frxRptNmRTCRE", previewValor, previewCant, 50, 50, pages::THAlign::Left},
        {"frxRptNmDORVAExcel", twinValor, twinCant, 100, 50, pages::THAlign::Center},
        {"frxRptNmRTCREExcel", twinValor, twinCant, 100, 50, pages::THAlign::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplateBench bench(c.name);
        // The flags are read before the first Prepare, so this checks the state the template
        // itself gives the headings.
        for (int k = 1; k <= 6; ++k)
            for (const char* prefix : {"TitVal", "TitCant"})
                EXPECT_FALSE(bench.rpt.Object<report::TMemoView>(prefix + std::to_string(k)).Visible);
        bench.Prepare();
        // Hidden headings must leave no text at all in the prepared pages, so the word is searched
        // for everywhere and not only under their names.
        EXPECT_FALSE(templates::AnyTextContains(bench.rpt.PreparedPages(), "Valor"));

        // The handler has to be registered before the second Prepare, because it runs during it,
        // just before the band prints. It captures the bench by reference, which works because
        // both live until the end of this loop turn.
        bench.also["GroupHeader1OnBeforePrint"] = [&bench](report::TBand&) {
            for (int k = 1; k <= 6; ++k)
                for (const char* prefix : {"TitVal", "TitCant"})
                    bench.rpt.Object<report::TMemoView>(prefix + std::to_string(k)).Visible = true;
        };
        const pages::TPreparedPages& pages = bench.Prepare();
        // The title cell is taken as 32 units high, and both sub-headings must start exactly where
        // it ends.
        const double titleBottom = FirstText(pages, "Memo10").Top + 32;
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            const pages::TPageText& valor = FirstText(pages, "TitVal" + std::to_string(k));
            const pages::TPageText& cant = FirstText(pages, "TitCant" + std::to_string(k));
            EXPECT_EQ(valor.Text, "Valor");
            EXPECT_EQ(cant.Text, "Cant");
            // Object names count from 1 and the arrays from 0, so TitVal3 is compared with
            // valor[2], which is 488 in a preview.
            EXPECT_NEAR(valor.Left, bench.LeftEdge() + c.valor[k - 1], kEps);
            EXPECT_NEAR(cant.Left, bench.LeftEdge() + c.cant[k - 1], kEps);
            EXPECT_NEAR(valor.Width, k == 6 ? c.valorWidth6 : (bench.info.preview ? 65 : 100), kEps);
            EXPECT_NEAR(cant.Width, k == 6 ? c.cantWidth6 : (bench.info.preview ? 65 : 50), kEps);
            EXPECT_NEAR(valor.Top, titleBottom, kEps);
            EXPECT_NEAR(cant.Top, titleBottom, kEps);
            EXPECT_EQ(valor.HAlign, c.valorAlign);
            EXPECT_EQ(cant.HAlign, pages::THAlign::Center);
        }
    }
    // The value-or-quantity twin has no sub-headings at all.
    TTemplateBench twin("frxRptNmRTiCoExcel");
    // This is why frxRptNmRTiCoExcel is not in the table above: the loop looks up TitVal1 to
    // TitCant6 in every template it lists.
    EXPECT_EQ(twin.rpt.FindObject("TitVal1"), nullptr);
    EXPECT_EQ(twin.rpt.FindObject("TitCant1"), nullptr);
}

TEST(TemplateGrid, GrandTotalCellsAreHiddenUntilShownAndStandOnTheirOwnPitch) {
    struct Case {
        const char* name;
        std::array<double, 6> left;
        double width;
        bool totalLabelShown;  // Memo2 "Total"
    };
    // In the two previews the totals are 92 units apart, 228, 320, 412 and so on, and do not
    // follow the value headings at 228, 360, 488. In the twin they share the left edges of the
    // value headings.
    const Case cases[] = {
        {"frxRptNmRTiCo", {228, 320, 412, 504, 596, 688}, 90, true},
        {"frxRptNmRTiCoExcel", {339, 491, 642, 794, 946, 1098}, 100, true},
        {"frxRptNmRTCRE", {228, 320, 412, 504, 596, 688}, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTemplateBench bench(c.name);
        // All checks on the hidden state are made before the second Prepare, which lays the pages
        // out again with the cells visible.
        const pages::TPreparedPages& hidden = bench.Prepare();
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(TextsNamed(hidden, "MemTotal" + std::to_string(k)).empty());
        // Where the label is shown, it must print exactly once in the whole report, not once per
        // page or group.
        EXPECT_EQ(TextsNamed(hidden, "Memo2").size(), c.totalLabelShown ? 1u : 0u);

        // Memo2 is switched on along with the totals because frxRptNmRTCRE hides it, and the
        // checks below use it as the reference for the row's top.
        bench.also["ReportSummary1OnBeforePrint"] = [&bench](report::TBand&) {
            for (const char* name : {"Memo2", "MemTotal1", "MemTotal2", "MemTotal3", "MemTotal4", "MemTotal5", "MemTotal6"})
                bench.rpt.Object<report::TMemoView>(name).Visible = true;
        };
        const pages::TPreparedPages& pages = bench.Prepare();
        const pages::TPageText& label = FirstText(pages, "Memo2");
        EXPECT_EQ(label.Text, "Total");
        for (int k = 1; k <= 6; ++k) {
            const pages::TPageText& cell = FirstText(pages, "MemTotal" + std::to_string(k));
            EXPECT_NEAR(cell.Left, bench.LeftEdge() + c.left[k - 1], kEps) << k;
            EXPECT_NEAR(cell.Width, c.width, kEps) << k;
            EXPECT_NEAR(cell.Top, label.Top, kEps) << k;
            // Only visibility was changed, so the cells print empty; the figures have to come from
            // a script.
            EXPECT_EQ(cell.Text, "") << k;
            EXPECT_EQ(cell.HAlign, bench.info.preview ? pages::THAlign::Right : pages::THAlign::Left) << k;
        }
    }
}

TEST(TemplateGrid, CellsFilledByTheScriptPrintItsTextAsItStands) {
    // A concept-group name may hold brackets; the title cells and figure
    // cells carry no expressions, so nothing in them is evaluated.
    for (const templates::TTemplateInfo& info : templates::AllTemplates()) {
        SCOPED_TRACE(info.name);
        TTemplateBench bench(info.name);
        // Both texts are set when the type header is about to print, although Totcc1 belongs to a
        // later band, on the line of Memo17. The text must still be there when that band prints.
        bench.also["GroupHeader1OnBeforePrint"] = [&bench](report::TBand&) {
            bench.rpt.Object<report::TMemoView>("Memo10").Text = "Horas [extra] <diurnas>";
            bench.rpt.Object<report::TMemoView>("Totcc1").Text = "(1,234.50)";
        };
        const pages::TPreparedPages& pages = bench.Prepare();
        // Evaluating [extra] as an expression, or reading <diurnas> as markup, would change the
        // text, so an exact match shows that neither happened.
        EXPECT_EQ(FirstText(pages, "Memo10").Text, "Horas [extra] <diurnas>");
        EXPECT_EQ(FirstText(pages, "Totcc1").Text, "(1,234.50)");
    }
}
