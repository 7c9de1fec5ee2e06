// Prepared pages exported to .xls and read back with xlrd.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xls/figure_parser.h"
#include "platform/xls/workbook.h"
#include "platform/xls/xls_error.h"
#include "platform/xls/xls_export.h"
#include "libreoffice.h"
#include "page_fixtures.h"
#include "scratch_folder.h"
#include "xls_reader.h"

using namespace xls;

namespace {

// The alignment codes a .xls cell format stores, compared below with the plain ints in TReadXf:
// horizontal 2 is centred, vertical 0 is top.
constexpr int XlrdCentre = 2, XlrdTop = 0;

// One page of a payroll summary: a blank line, a title across the page,
// column headings, two employees and a total.  Columns (by the edges 0, 76,
// 340, 440, 490, 980, 981.54): code, name, value, quantity, and two filling
// the title's width.  Rows: the blank line, a gap, the title, a gap, the
// headings, the employees and the total.
pages::TPreparedPage PayrollPage() {
    pages::TPreparedPage page = LegalLandscapePage();
    pages::TPagePicture logo;
    // The picture's sides at 900 and 960 fall inside the column 490 to 980, and its top and bottom
    // at 40 and 70 inside the heading row 40 to 72. The expected six columns and eight rows
    // therefore hold only if pictures add no edges to the grid.
    logo.Left = 900;
    logo.Top = 40;
    logo.Width = 60;
    logo.Height = 30;
    page.Objects = {
        Text(0, 0, 980, 16, ""),
        Bold(Text(0, 18.24, 981.54, 19.12, "NOMINA - Grupos de Conceptos"), 12),
        Bold(Text(0, 40, 340, 32, "Código Empleado")),
        Aligned(Bold(Text(340, 40, 100, 32, "Valor")), pages::THAlign::Center),
        Bold(Text(440, 40, 50, 32, "Cant")),
        Text(0, 72, 76, 16, "0012"),
        Text(76, 72, 264, 16, "Peña Ñúñez, José"),
        Text(340, 72, 100, 16, "1,234.50"),
        Text(440, 72, 50, 16, "-3.00"),
        Text(0, 88, 76, 16, "0013"),
        Text(76, 88, 264, 16, "Muñoz Ortiz, Ana"),
        Text(340, 88, 100, 16, "(130.00)"),
        Text(440, 88, 50, 16, "0.00"),
        Bold(Text(0, 104, 340, 16, "TOTAL")),
        Bold(Text(340, 104, 100, 16, "1,104.50")),
        Text(440, 104, 50, 16, "31/01/2024"),
        pages::TPageLine{0, 120, 980, 120},
        logo,
    };
    // get_if gives null for the line and the picture, so only the texts lose their word wrap. The
    // Wrap check in the first test rests on this.
    for (auto& object : page.Objects)
        if (auto* text = std::get_if<pages::TPageText>(&object)) text->WordWrap = false;
    return page;
}

// The file name is fixed, so a second call with the same folder exports over the first file; the
// first book is already in memory by then. The log is checked with EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value.
TReadBook ExportAndRead(const pages::TPreparedPages& pages, const TScratchFolder& folder,
                        const XlsExportOptions& options = {}) {
    const std::string path = folder.File("RptNmRTiCo.xls");
    ExportPagesToXls(pages, path, options);
    TReadBook book = ReadXls(path);
    EXPECT_EQ(book.Log, "") << "xlrd complained";
    return book;
}

// Wraps pages into a report with a title. The sheet is still expected to be called "Hoja1", so the
// title does not name it.
pages::TPreparedPages Pages(std::vector<pages::TPreparedPage> pages) {
    pages::TPreparedPages prepared;
    prepared.Title = "Resumen de nómina";
    prepared.Pages = std::move(pages);
    return prepared;
}

TEST(XlsExport, PayrollPageBecomesTypedStyledCells) {
    TScratchFolder folder;
    const TReadBook book = ExportAndRead(Pages({PayrollPage()}), folder);
    ASSERT_EQ(book.Sheets.size(), 1u);
    const TReadSheet& s = book.Sheets[0];
    EXPECT_EQ(s.Name, "Hoja1");
    // The box edges 0, 16, 18.24, 37.36, 40, 72, 88, 104 and 120 bound eight rows; the two narrow
    // gaps around the title count as rows of their own, which puts the title in row 2 and the
    // headings in row 4.
    EXPECT_EQ(s.Rows, 8);
    EXPECT_EQ(s.ColumnWidths.size(), 6u);  // every grid column has its width
    EXPECT_EQ(s.ColumnWidths.at(0), ColumnWidthFromPixels(76));
    EXPECT_EQ(s.ColumnWidths.at(2), ColumnWidthFromPixels(100));
    EXPECT_EQ(s.ColumnWidths.at(5), ColumnWidthFromPixels(2));  // 980 to 981.54, in whole pixels
    EXPECT_EQ(s.RowHeights.at(5), 240);                         // 16 px = 12 pt

    // Value is JSON so that one table can hold both strings and numbers and compare them directly
    // with what the reader returned.
    struct TExpected {
        int Row, Col;
        std::string Type;
        nlohmann::json Value;
    };
    // Codes such as "0012" must stay text, since a number would lose the leading zeros, and the
    // date stays text too. "(130.00)" has to arrive as -130. "Valor" is in column 2 because the
    // heading before it covers columns 0 and 1.
    for (const TExpected& e : std::vector<TExpected>{
             {2, 0, "text", "NOMINA - Grupos de Conceptos"},
             {4, 0, "text", "Código Empleado"},
             {4, 2, "text", "Valor"},
             {4, 3, "text", "Cant"},
             {5, 0, "text", "0012"},
             {5, 1, "text", "Peña Ñúñez, José"},
             {5, 2, "number", 1234.5},
             {5, 3, "number", -3.0},
             {6, 0, "text", "0013"},
             {6, 1, "text", "Muñoz Ortiz, Ana"},
             {6, 2, "number", -130.0},
             {6, 3, "number", 0.0},
             {7, 0, "text", "TOTAL"},
             {7, 2, "number", 1104.5},
             {7, 3, "text", "31/01/2024"},
         }) {
        // At gives an optional, so the ASSERT must stop the test before an absent cell is
        // dereferenced.
        const auto cell = s.At(e.Row, e.Col);
        ASSERT_TRUE(cell) << e.Row << "," << e.Col;
        EXPECT_EQ(cell->Type, e.Type) << e.Row << "," << e.Col;
        EXPECT_EQ(cell->Value, e.Value) << e.Row << "," << e.Col;
    }
    EXPECT_FALSE(s.At(0, 0));  // the blank line keeps its row but has no cell
    // The page has 18 objects; without the blank text, the line and the picture 15 remain. The
    // columns a merged box covers beyond its first add no cells.
    EXPECT_EQ(s.Cells.size(), 15u);

    // Figures show as the report printed them; texts stay General.
    EXPECT_EQ(book.XfOf(*s.At(6, 2)).Format, FigureNumberFormat);
    EXPECT_EQ(book.XfOf(*s.At(5, 2)).Format, FigureNumberFormat);
    EXPECT_EQ(book.XfOf(*s.At(5, 3)).Format, MinusFigureNumberFormat);  // "-3.00", not "(3.00)"
    EXPECT_EQ(book.XfOf(*s.At(5, 0)).Format, "General");
    // Fonts and alignment of the objects.
    const TReadXf& title = book.XfOf(*s.At(2, 0));
    EXPECT_TRUE(title.Bold);
    // Font heights are in twips, 20 to a point: the 12 pt title gives 240, and the 10 pt default
    // gives the 200 checked below.
    EXPECT_EQ(title.Height, 240);
    EXPECT_EQ(title.Font, "Arial");
    EXPECT_TRUE(book.XfOf(*s.At(7, 2)).Bold);
    EXPECT_TRUE(book.XfOf(*s.At(7, 0)).Bold);
    EXPECT_FALSE(book.XfOf(*s.At(6, 2)).Bold);
    EXPECT_EQ(book.XfOf(*s.At(6, 2)).Height, 200);
    EXPECT_EQ(book.XfOf(*s.At(4, 2)).HAlign, XlrdCentre);
    EXPECT_EQ(book.XfOf(*s.At(4, 2)).VAlign, XlrdTop);
    EXPECT_FALSE(book.XfOf(*s.At(5, 1)).Wrap);

    // Boxes wider than a column are merged over the columns they span.
    std::vector<std::vector<int>> merged = s.Merged;
    // Sorting makes the comparison independent of the order in which the merged ranges were
    // written.
    std::sort(merged.begin(), merged.end());
    // The title from 0 to 981.54 crosses all six columns, while the code heading and "TOTAL", both
    // 0 to 340, cross two. The blank text is 980 wide but has no cell, so no range is expected for
    // row 0.
    EXPECT_EQ(merged, (std::vector<std::vector<int>>{{2, 3, 0, 6}, {4, 5, 0, 2}, {7, 8, 0, 2}}));

    ASSERT_EQ(book.Setups.size(), 1u);
    EXPECT_EQ(book.Setups[0].Paper, 5);  // Legal
    EXPECT_TRUE(book.Setups[0].Landscape);
}

TEST(XlsExport, PagesGoBelowOneAnotherWithPageBreaks) {
    TScratchFolder folder;
    const pages::TPreparedPages pages = Pages({PayrollPage(), PayrollPage(), PayrollPage()});
    const TReadBook book = ExportAndRead(pages, folder);
    const TReadSheet& s = book.Sheets.at(0);
    EXPECT_EQ(s.Rows, 24);
    // A break is recorded at the first row of the second and third pages, 8 and 16; the first page
    // needs none.
    EXPECT_EQ(s.PageBreaks, (std::vector<int>{8, 16}));
    // A cell keeps its place within its page: row 6 of the second page is sheet row 8 + 6 = 14.
    EXPECT_EQ(s.At(8 + 6, 2)->Value, -130.0);
    EXPECT_EQ(s.At(16 + 7, 0)->Value, "TOTAL");
    // Three merged ranges per page, as in the single-page test, times three pages.
    EXPECT_EQ(s.Merged.size(), 9u);

    // Turning both options off must not move any cell: the last total is still found at row 16 +
    // 7.
    const TReadBook plain = ExportAndRead(pages, folder, {.PageBreaks = false, .MergeCells = false});
    EXPECT_TRUE(plain.Sheets.at(0).PageBreaks.empty());
    EXPECT_TRUE(plain.Sheets.at(0).Merged.empty());
    EXPECT_EQ(plain.Sheets.at(0).At(16 + 7, 0)->Value, "TOTAL");
}

TEST(XlsExport, SeparatorsAndSheetNameFromTheOptions) {
    TScratchFolder folder;
    pages::TPreparedPage page = LegalLandscapePage();
    // With '.' for thousands and ',' for decimals the first two texts are figures. The third has
    // them the other way round, so it must stay text instead of being read as some other number.
    page.Objects = {Text(0, 0, 100, 16, "1.234,50"), Text(100, 0, 100, 16, "(130,00)"),
                    Text(200, 0, 100, 16, "1,234.50")};
    const TReadBook book = ExportAndRead(
        Pages({page}), folder, {.ThousandSeparator = '.', .DecimalSeparator = ',', .SheetName = "Resumen"});
    const TReadSheet& s = book.Sheets.at(0);
    EXPECT_EQ(s.Name, "Resumen");
    EXPECT_EQ(s.At(0, 0)->Value, 1234.5);
    EXPECT_EQ(s.At(0, 1)->Value, -130.0);
    EXPECT_EQ(s.At(0, 2)->Type, "text");
    // Format codes in the file are independent of the locale; Excel shows the
    // user's own separators.
    EXPECT_EQ(book.XfOf(*s.At(0, 0)).Format, FigureNumberFormat);
}

TEST(XlsExport, EveryFigureTheReportWritesIsANumberCell) {
    // The texts the report's two patterns give, earnings "#,##0.00" and
    // deductions "(#,##0.00)", for amounts above, at and below zero; the
    // column sums what they mean.
    struct TCase {
        std::string Text;
        double Value;
        std::string Format;
    };
    // The value alone cannot tell which pattern printed it, so the format has to. Zero appears as
    // "0.00" or "(0.00)", and a negative as "-3.00" or "(130.00)". In "-(25.00)" the parentheses
    // mean a deduction and the minus turns it back, which gives +25.
    const std::vector<TCase> cases{
        {"1,234.50", 1234.5, FigureNumberFormat},    {"0.00", 0.0, FigureNumberFormat},
        {"-3.00", -3.0, MinusFigureNumberFormat},    {"(130.00)", -130.0, FigureNumberFormat},
        {"(0.00)", 0.0, DeductionFigureNumberFormat}, {"-(25.00)", 25.0, DeductionFigureNumberFormat},
        {"(154,182,278.27)", -154182278.27, FigureNumberFormat},
    };
    pages::TPreparedPage page = LegalLandscapePage();
    // Each case is placed 16 units below the last, so case i lands in sheet row i. All the boxes
    // start at 340, and as nothing lies to their left that edge becomes column 0.
    for (std::size_t i = 0; i < cases.size(); ++i)
        page.Objects.emplace_back(std::in_place_type<pages::TPageText>,
                                  Text(340, 16.0 * static_cast<double>(i), 100, 16, cases[i].Text));
    TScratchFolder folder;
    const TReadBook book = ExportAndRead(Pages({page}), folder);
    const TReadSheet& s = book.Sheets.at(0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto cell = s.At(static_cast<int>(i), 0);
        ASSERT_TRUE(cell) << cases[i].Text;
        EXPECT_EQ(cell->Type, "number") << cases[i].Text;
        // The comparison is exact, so -154182278.27 must come back as the very double the literal
        // gives, with no rounding on the way.
        EXPECT_EQ(cell->Value, cases[i].Value) << cases[i].Text;
        EXPECT_EQ(book.XfOf(*cell).Format, cases[i].Format) << cases[i].Text;
    }
}

TEST(XlsExport, LongReportContinuesOnFurtherSheets) {
    // 70 pages of 1000 lines: 70000 rows, 65536 on "Hoja1" and the rest on
    // "Hoja2", each page still starting with a page break.
    TScratchFolder folder;
    std::vector<pages::TPreparedPage> pages(70, LegalLandscapePage());
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (int line = 0; line < 1000; ++line) {
            // n numbers the lines through the whole report, so the text of a cell shows which
            // report line reached that row.
            const std::size_t n = p * 1000 + line;
            pages[p].Objects.push_back(Text(0, 16.0 * line, 100, 16, "Empleado " + std::to_string(n)));
            pages[p].Objects.push_back(Text(100, 16.0 * line, 100, 16, std::to_string(n % 1000) + ".25"));
        }
    const TReadBook book = ExportAndRead(Pages(std::move(pages)), folder);
    ASSERT_EQ(book.Sheets.size(), 2u);
    const TReadSheet& first = book.Sheets[0];
    const TReadSheet& second = book.Sheets[1];
    EXPECT_EQ(first.Name, "Hoja1");
    EXPECT_EQ(second.Name, "Hoja2");
    EXPECT_EQ(first.Rows, 65536);
    EXPECT_EQ(second.Rows, 70000 - 65536);
    EXPECT_EQ(first.At(65535, 0)->Value, "Empleado 65535");
    EXPECT_EQ(second.At(0, 0)->Value, "Empleado 65536");
    EXPECT_EQ(second.At(4463, 0)->Value, "Empleado 69999");
    EXPECT_EQ(second.At(4463, 1)->Value, 999.25);
    // Pages 2 to 66 start on the first sheet, at rows 1000 to 65000, which makes 65 breaks.
    EXPECT_EQ(first.PageBreaks.size(), 65u);
    // Page 66 runs over the sheet limit, and its remaining 464 lines fill rows 0 to 463 here. Page
    // 67 therefore starts at 66000 - 65536 = 464, and the continued page gets no break at row 0.
    EXPECT_EQ(second.PageBreaks, (std::vector<int>{464, 1464, 2464, 3464}));
    // Two cells for each of the 70000 lines: none is lost or written twice where the sheets meet.
    EXPECT_EQ(first.Cells.size() + second.Cells.size(), 140000u);
}

// A workbook needs at least one sheet, so a report without pages still produces one, with no rows.
TEST(XlsExport, EmptyReportGivesAnEmptySheet) {
    TScratchFolder folder;
    const TReadBook book = ExportAndRead(pages::TPreparedPages{}, folder);
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0].Rows, 0);
}

TEST(XlsExport, FailuresNameTheFileAndLeaveNothingBehind) {
    TScratchFolder folder;
    pages::TPreparedPage wide = LegalLandscapePage();
    // 300 boxes side by side, 4 units each, need 300 columns, while a .xls sheet holds at most
    // 256.
    for (int col = 0; col < 300; ++col)
        wide.Objects.emplace_back(std::in_place_type<pages::TPageText>, Text(4.0 * col, 0, 4, 16, "c"));
    const pages::TPreparedPages pages = Pages({PayrollPage()});
    const std::string path = folder.File("RptNmRTiCo.xls");

    // One export that must be refused. Path is kept per case because the error has to give back
    // exactly the path it was called with.
    struct TFailure {
        std::string Why;
        pages::TPreparedPages Pages;
        std::string Path;
        XlsExportOptions Options;
        std::string Message;  // part of what()
    };
    for (const TFailure& f : std::vector<TFailure>{
             {"too many columns", Pages({wide}), path, {}, "300 columns"},
             {"missing folder", pages, folder.File("MNmDorva/RptNmRTiCo.xls"), {}, "No such file or directory"},
             {"equal separators", pages, path, {.ThousandSeparator = ',', .DecimalSeparator = ','}, "separators"},
             {"bad sheet name", pages, path, {.SheetName = "Hoja/1"}, "sheet name"},
         }) {
        // ADD_FAILURE does not throw, so a missing error is recorded and the loop goes on. An
        // exception of another type passes this catch and fails the test.
        try {
            ExportPagesToXls(f.Pages, f.Path, f.Options);
            ADD_FAILURE() << f.Why << ": no error";
        } catch (const XlsWriteError& e) {
            EXPECT_EQ(e.Path(), f.Path) << f.Why;
            EXPECT_NE(std::string(e.what()).find(f.Path), std::string::npos) << f.Why << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(f.Message), std::string::npos) << f.Why << ": " << e.what();
        }
        // The whole folder is listed, not just the target path, so a leftover temporary file would
        // be noticed too. The cases share the folder, so each has to leave it empty for the next.
        EXPECT_TRUE(folder.Entries().empty()) << f.Why;
    }
}

TEST(XlsExport, LibreOfficeConvertsTheFile) {
    // A missing LibreOffice fails the test instead of skipping it.
    ASSERT_TRUE(LibreOfficeInstalled()) << "LibreOffice (soffice) is missing: run scripts/install-deps.sh";
    TScratchFolder folder;
    const std::string path = folder.File("RptNmRTiCo.xls");
    ExportPagesToXls(Pages({PayrollPage()}), path);
    const std::string text = FileText(ConvertToCsv({path}, folder.Path()).at(0));
    EXPECT_NE(text.find("NOMINA - Grupos de Conceptos"), std::string::npos) << text;
    // The CSV holds the cells as displayed, so this checks the number formats with a second
    // reader: 1234.5 shows as "1,234.50", in quotes because of its comma, and -3 keeps its minus
    // sign.
    EXPECT_NE(text.find("0012,\"Peña Ñúñez, José\",\"1,234.50\",-3.00"), std::string::npos) << text;
    EXPECT_NE(text.find("0013,\"Muñoz Ortiz, Ana\",(130.00),0.00"), std::string::npos) << text;
}

} // namespace

namespace {

TEST(XlsExport, ANonFiniteFigureIsRefusedNamingItsRowAndNoFileIsWritten) {
    pages::TPreparedPages pages = RowWithFigure("Total  por Ctro. de Costo:", "Totcc2", "(inf.00)");
    // The same row now stands on both pages, and the error must name page 1, the first of them.
    pages.Pages.push_back(pages.Pages.front());
    TScratchFolder folder;
    const std::string path = folder.File("r.xls");
    try {
        ExportPagesToXls(pages, path);
        ADD_FAILURE() << "written";
    } catch (const XlsWriteError& e) {
        // Reason is compared as a whole and holds no path, unlike what(). The double space in the
        // row's label must be kept as it is.
        EXPECT_EQ(e.Reason(), "page 1, the row \"Total  por Ctro. de Costo:\": Totcc2 is \"(inf.00)\", a sum that is "
                              "not a finite number");
    }
    EXPECT_TRUE(folder.Entries().empty());
}

} // namespace
