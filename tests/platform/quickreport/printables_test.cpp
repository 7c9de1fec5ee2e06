// What the printable components put on the prepared pages: system data,
// database texts, the boxes of labels by alignment and size, shapes; the
// page sizes; a run read back from the PDF renderer by pdftotext; the
// preview through the user-interface driver.
#include <gtest/gtest.h>

#include "platform/render/render.h"
#include "platform/rtl/datetime.h"
#include "platform/vcl/scripted_driver.h"
#include "platform/vcl/ui_driver.h"
#include "poppler_tools.h"
#include "qr_fixture.h"
#include "page_reading.h"
#include "scratch_folder.h"
#include "text_order.h"

using namespace qrtest;
using pages::MillimetresToUnits;
using V = rtl::Variant;

namespace {

std::vector<V> Row(int tipo, int empl, double valor) { return {V(std::int16_t(tipo)), V(empl), V(valor)}; }

// The property lines must come with their own eight-space indent and line ends; only the object's
// frame is added here.
std::string Printable(const std::string& cls, const std::string& name, const std::string& props) {
    return "      object " + name + ": " + cls + "\n" + props + "      end\n";
}

// Unlike Band() in the fixture, this connects no handlers and adds no label, so the texts on a
// prepared page come from the given objects alone.
std::string BandWith(const std::string& name, const std::string& type, double height, const std::string& objects) {
    return "    object " + name + ": TQRBand\n      BandType = " + type + "\n      Height = " + std::to_string(height) +
           "\n" + objects + "    end\n";
}

// A page header with page number and title, a detail with the employee and
// value, a summary with the detail count.
std::string FrameReport(const std::string& detailHeight = "5") {
    // The #243 and #250 between the quoted pieces are character codes of the resource text format,
    // which the reader joins to the pieces around them: the title reads "Nómina de prueba". The
    // Mask has a second section for negative values, and the two numeric columns are placed so
    // that employee and value share one line.
    return Report("    Options = [FirstPageHeader, LastPageFooter]\n    ReportTitle = 'N'#243'mina de prueba'\n",
                  BandWith("PH", "rbPageHeader", 15,
                           Printable("TQRSysData", "Titulo", "        Left = 5\n        Top = 1\n        Width = 50\n"
                                                             "        Height = 5\n        Data = qrsReportTitle\n"
                                                             "        Text = 'Reporte: '\n") +
                               Printable("TQRSysData", "Pagina", "        Left = 150\n        Top = 1\n        Width = 20\n"
                                                                 "        Height = 5\n        Data = qrsPageNumber\n") +
                               Printable("TQRSysData", "Fecha", "        Left = 150\n        Top = 6\n        Width = 20\n"
                                                                "        Height = 5\n        Data = qrsDate\n")) +
                      BandWith("DT", "rbDetail", std::stod(detailHeight),
                               Printable("TQRDBText", "Empl", "        Left = 5\n        Width = 20\n        Height = 4\n"
                                                              "        DataSet = Qry\n        DataField = 'EMPL'\n") +
                                   Printable("TQRDBText", "Valor", "        Left = 80\n        Width = 30\n        Height = 4\n"
                                                                   "        Alignment = taRightJustify\n"
                                                                   "        DataSet = Qry\n        DataField = 'VALOR'\n"
                                                                   "        Mask = '#,##0.00;(#,##0.00)'\n")) +
                      BandWith("SM", "rbSummary", 8,
                               Printable("TQRLabel", "Registros", "        Left = 5\n        Width = 60\n        Height = 4\n"
                                                                  "        Caption = 'N'#250'mero de Registros:'\n") +
                                   Printable("TQRSysData", "Cuenta", "        Left = 70\n        Width = 10\n"
                                                                     "        Height = 4\n        Data = qrsDetailCount\n")));
}

} // namespace

// The three rows cover a positive, a negative and a zero value, and the tall detail forces a
// second page so that page number and repeated title can be checked as well.
TEST(QuickReportPrintables, SystemDataShowTitlePageDateAndTheRowsWalked) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10, 1234.5), Row(1, 11, -2), Row(1, 12, 0)});
    host.Load(FrameReport("100"));  // two details a page
    host.Rep->Prepare();
    const pages::TPreparedPages& pp = host.Rep->PreparedPages();
    ASSERT_EQ(pp.Pages.size(), 2u);
    // The Text property is put in front of the title on the page, while pp.Title further down
    // holds the title without it.
    EXPECT_EQ(TextsNamed(pp, "Titulo"), (std::vector<std::string>{"Reporte: Nómina de prueba", "Reporte: Nómina de prueba"}));
    EXPECT_EQ(TextsNamed(pp, "Pagina"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(TextsNamed(pp, "Fecha"), (std::vector<std::string>(2, rtl::DateToStr(rtl::Date()))));
    EXPECT_EQ(TextsNamed(pp, "Empl"), (std::vector<std::string>{"10", "11", "12"}));
    // 1234.5 and 0 use the first section of the mask; -2 uses the second, which shows the
    // parentheses in place of the sign.
    EXPECT_EQ(TextsNamed(pp, "Valor"), (std::vector<std::string>{"1,234.50", "(2.00)", "0.00"}));
    // The summary prints on page 2, which holds a single detail, so 3 shows that the count runs
    // over all pages and does not start again on each.
    EXPECT_EQ(TextsNamed(pp, "Cuenta"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(pp.Title, "Nómina de prueba");
    EXPECT_NEAR(pp.Pages[0].Width, MillimetresToUnits(215.9), 1e-6);
    EXPECT_NEAR(pp.Pages[0].Height, MillimetresToUnits(279.4), 1e-6);
}

// With AutoSize the box keeps the edge or centre that the alignment fixes and extends as far as
// the paper allows. Left keeps 40 and runs to 215.9, a width of 175.9; right keeps the edge at 70
// and starts at 0; centre keeps the middle at 55 and reaches 55 to both sides, a width of 110. A
// fixed size keeps the component's 30 mm, and AlignToBand takes the width of the band.
TEST(QuickReportPrintables, TextBoxesFollowAlignmentAutoSizeAndFixedSize) {
    struct Case {
        std::string props;
        double left, width;  // millimetres from the paper's left edge
        pages::THAlign align;
        bool wrap;
    };
    // The paper is 215.9 mm wide, the band spans 10 .. 205.9 mm; the
    // component sits at 40 .. 70 mm.
    const std::vector<Case> cases = {
        {"        AutoSize = True\n", 40, 175.9, pages::THAlign::Left, false},
        {"        AutoSize = True\n        Alignment = taRightJustify\n", 0, 70, pages::THAlign::Right, false},
        {"        AutoSize = True\n        Alignment = taCenter\n", 0, 110, pages::THAlign::Center, false},
        {"        AutoSize = False\n        Alignment = taRightJustify\n", 40, 30, pages::THAlign::Right, true},
        {"        AutoSize = False\n        WordWrap = False\n", 40, 30, pages::THAlign::Left, false},
        {"        AlignToBand = True\n        Alignment = taRightJustify\n", 10, 195.9, pages::THAlign::Right, false},
    };
    for (const Case& c : cases) {
        TQRTestHost host(nullptr);
        host.SetRows({Row(1, 10, 1)});
        // The case's properties come last, after those all cases share. The component's Left of 30
        // counts from the band, which begins at the 10 mm margin, hence 40 on the paper.
        host.Load(Report("", BandWith("DT", "rbDetail", 10,
                                      Printable("TQRLabel", "L", "        Left = 30\n        Top = 2\n        Width = 30\n"
                                                                 "        Height = 4\n        Caption = 'Texto'\n"
                                                                 "        Font.Name = 'Times New Roman'\n"
                                                                 "        Font.Size = 11\n        Font.Style = [fsBold]\n" +
                                                                     c.props))));
        host.Rep->Prepare();
        const pages::TPageText* t = TextNamed(host.Rep->PreparedPages().Pages.at(0), "L");
        ASSERT_NE(t, nullptr) << c.props;
        EXPECT_NEAR(t->Left, MillimetresToUnits(c.left), 1e-6) << c.props;
        EXPECT_NEAR(t->Width, MillimetresToUnits(c.width), 1e-6) << c.props;
        // Alignment and size move the box only sideways; the top stays at margin plus the
        // component's Top in each case.
        EXPECT_NEAR(t->Top, MillimetresToUnits(10 + 2), 1e-6) << c.props;
        EXPECT_EQ(t->HAlign, c.align) << c.props;
        // Wrapping is expected only for the fixed-size box that leaves WordWrap unstated. The
        // AutoSize and AlignToBand boxes hold their text on one line.
        EXPECT_EQ(t->WordWrap, c.wrap) << c.props;
        EXPECT_EQ(t->Font.Name, "Times New Roman");
        EXPECT_EQ(t->Font.Size, 11);
        EXPECT_TRUE(t->Font.Bold);
        EXPECT_FALSE(t->Font.Italic);
    }
}

TEST(QuickReportPrintables, ShapesDrawTheirLinesAndUnboundTextsPrintNothing) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10, 1)});
    // The line is 198.4 mm long, more than the 195.9 mm of the band, and the text component names
    // neither a dataset nor a field.
    host.Load(Report("", BandWith("CH", "rbColumnHeader", 13,
                                  Printable("TQRShape", "Linea", "        Left = 0\n        Top = 0.3\n        Width = 198.4\n"
                                                                 "        Height = 1\n        Shape = qrsHorLine\n"
                                                                 "        Pen.Width = 3\n") +
                                      Printable("TQRDBText", "Suelto", "        Left = 5\n        Width = 20\n"
                                                                       "        Height = 4\n"))));
    host.Rep->Prepare();
    const auto& page = host.Rep->PreparedPages().Pages.at(0);
    std::vector<pages::TPageLine> lines;
    for (const auto& o : page.Objects) {
        if (auto* l = std::get_if<pages::TPageLine>(&o)) lines.push_back(*l);
        // An unbound text must leave no object at all on the page, not one with an empty string.
        EXPECT_FALSE(std::holds_alternative<pages::TPageText>(o));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].X1, MillimetresToUnits(10), 1e-6);
    // The shape keeps its full width and is not cut at the right margin: it ends at 208.4 mm, past
    // the band's end at 205.9 mm.
    EXPECT_NEAR(lines[0].X2, MillimetresToUnits(10 + 198.4), 1e-6);
    // A horizontal line runs through the middle of its shape, so half of the 1 mm Height is added
    // to the Top of 0.3 mm.
    EXPECT_NEAR(lines[0].Y1, MillimetresToUnits(10 + 0.3 + 0.5), 1e-6);
    EXPECT_EQ(lines[0].Y1, lines[0].Y2);
    // The pen width goes to the page as the plain number of the property, without the conversion
    // from millimetres that the coordinates get.
    EXPECT_EQ(lines[0].Width, 3);
}

// A paper name alone gives its portrait size, and landscape swaps the two sides: A4 becomes 297 by
// 210. In the first case Width and Length are already stated for landscape and must not be swapped
// a second time. Custom paper takes its size from the two properties.
TEST(QuickReportPrintables, PaperSizeAndOrientationGiveThePage) {
    struct Case {
        std::string settings;
        double width, length;
    };
    const std::vector<Case> cases = {
        {"    Page.PaperSize = Legal\n    Page.Orientation = poLandscape\n    Page.Width = 355.6\n    Page.Length = 215.9\n",
         355.6, 215.9},
        {"    Page.PaperSize = Legal\n", 215.9, 355.6},
        {"    Page.PaperSize = A4\n    Page.Orientation = poLandscape\n", 297, 210},
        {"    Page.PaperSize = Custom\n    Page.Width = 100\n    Page.Length = 150\n", 100, 150},
    };
    for (const Case& c : cases) {
        TQRTestHost host(nullptr);
        host.SetRows({Row(1, 10, 1)});
        host.Load(Report(c.settings, BandWith("DT", "rbDetail", 5, "")));
        // The size must be settled once the resource is read, before any run, because code may ask
        // for it then. The prepared page repeats it in page units.
        EXPECT_NEAR(host.Rep->Page.Width(), c.width, 1e-9) << c.settings;
        EXPECT_NEAR(host.Rep->Page.Length(), c.length, 1e-9) << c.settings;
        host.Rep->Prepare();
        EXPECT_NEAR(host.Rep->PreparedPages().Pages.at(0).Width, MillimetresToUnits(c.width), 1e-6) << c.settings;
        EXPECT_NEAR(host.Rep->PreparedPages().Pages.at(0).Height, MillimetresToUnits(c.length), 1e-6) << c.settings;
    }
    // Turning the page from code turns the paper.
    TQRTestHost host(nullptr);
    // Report() sets Letter in portrait, so turning it swaps 215.9 by 279.4. The printable width is
    // then 279.4 less the left and right margins of 10 mm each.
    host.Load(Report("", ""));
    host.Rep->Page.Orientation = vcl::poLandscape;
    EXPECT_NEAR(host.Rep->Page.Width(), 279.4, 1e-9);
    EXPECT_NEAR(host.Rep->Page.PrintableWidth(), 259.4, 1e-9);
}

TEST(QuickReportPrintables, TheRenderedReportReadsBackInTheOrderItPrinted) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10, 1234.5), Row(1, 11, -2), Row(1, 12, 0)});
    host.Load(FrameReport("100"));
    host.Rep->Prepare();
    TScratchFolder folder;
    const std::string pdf = folder.File("banded.pdf");
    render::RenderPdf(host.Rep->PreparedPages(), pdf);
    const std::string text = PdfText(pdf);
    // pdftotext ends each page with a form feed, so the "\f" entries also fix where the pages
    // break: two details on the first, the third detail and the summary on the second. The date is
    // left out of the list.
    const std::vector<std::string> expected = {"Reporte: Nómina de prueba", "1", "10", "1,234.50", "11", "(2.00)", "\f",
                                               "Reporte: Nómina de prueba", "2", "12", "0.00",
                                               "Número de Registros:", "3", "\f"};
    EXPECT_TRUE(HoldsInOrder(text, expected));
    // The report title also has to reach the document information of the PDF, which is read apart
    // from the text on the pages.
    EXPECT_NE(PdfInfo(pdf).find("Nómina de prueba"), std::string::npos);
}

TEST(QuickReportPrintables, PreviewHandsThePagesToTheDriverOrToOnPreview) {
    // The driver is declared before the scope that refers to it, so at the end of the test the
    // scope goes first and the driver is still alive.
    vcl::TScriptedDriver driver;
    vcl::TUiDriverScope scope(driver);
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10, 1)});
    host.Load(FrameReport());
    // No Prepare comes before this call: Preview runs the report itself and then shows the result.
    host.Rep->Preview();
    ASSERT_NE(driver.LastPreview(), nullptr);
    EXPECT_EQ(driver.LastPreview()->Pages.size(), 1u);
    EXPECT_EQ(driver.LastPreview()->Title, "Nómina de prueba");

    int seen = 0;
    // The pages of the run above are still there, so ShowPreparedReport can show them without
    // another Prepare. The counter starts at 0, and a 1 proves that the handler was called and got
    // the single page.
    host.Rep->OnPreview = [&](const pages::TPreparedPages& p) { seen = static_cast<int>(p.Pages.size()); };
    host.Rep->ShowPreparedReport();
    EXPECT_EQ(seen, 1);
}
