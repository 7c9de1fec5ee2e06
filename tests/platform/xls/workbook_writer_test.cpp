// The workbook model and its BIFF8 writer, read back with xlrd.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/xls/biff8_writer.h"
#include "platform/xls/workbook.h"
#include "platform/xls/xls_error.h"
#include "ended_process.h"
#include "scratch_folder.h"
#include "xls_reader.h"

using namespace xls;

namespace {

// xlrd's numbering of alignments.
constexpr int XlrdLeft = 1, XlrdCentre = 2, XlrdRight = 3, XlrdTop = 0, XlrdVCentre = 1, XlrdBottom = 2;

// Saves, reads back and makes the checks that hold for any workbook: a silent reader and no record
// above 8224 bytes of data, the BIFF8 limit. They are EXPECTs because an ASSERT cannot be used in
// a function that returns a value, so the caller still gets the book after a failure. Two saves
// into one folder need different names, or the second replaces the first.
TReadBook SaveAndRead(const TWorkbook& book, const TScratchFolder& folder, const std::string& name = "book.xls") {
    const std::string path = folder.File(name);
    SaveWorkbook(book, path);
    TReadBook read = ReadXls(path);
    EXPECT_EQ(read.Log, "") << "xlrd complained";
    EXPECT_LE(read.LongestRecord, 8224);
    return read;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WorkbookWriter, CellsKeepTheirTypesAndValues) {
    TScratchFolder folder;
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Datos");
    const TStyleId framed = book.AddStyle({.Font = {}, .HAlign = THorizontalAlign::Centre});
    sheet.SetText(0, 0, "Código Empleado");
    sheet.SetText(0, 1, "NÓMINA AÑO 2024 – Peña");  // the dash is beyond Latin-1: stored as UTF-16
    // Digits set as text must come back as text, or the leading zeros of a code would be lost.
    sheet.SetText(0, 2, "0012");
    sheet.SetNumber(1, 0, 1234.5);
    sheet.SetNumber(1, 1, -130);
    sheet.SetNumber(1, 2, 1e300);
    sheet.SetBlank(2, 3, framed);
    sheet.SetText(3, 0, "línea uno\nlínea dos");
    // An empty text is still a text cell, unlike the blank at (2, 3), which carries nothing but
    // its style.
    sheet.SetText(3, 1, "");
    sheet.SetText(4, 255, "last column");
    sheet.SetText(5, 0, "emoji \xF0\x9F\x98\x80");  // a surrogate pair

    const TReadBook read = SaveAndRead(book, folder);
    ASSERT_EQ(read.Sheets.size(), 1u);
    const TReadSheet& s = read.Sheets[0];
    EXPECT_EQ(s.Name, "Datos");
    // The extent is one past the highest index used: row 5 gives 6 rows and column 255 gives 256
    // columns, the most a BIFF8 sheet has.
    EXPECT_EQ(s.Rows, 6);
    EXPECT_EQ(s.Cols, 256);
    struct TExpected {
        int Row, Col;
        std::string Type;
        // A JSON value lets one table hold both strings and numbers, and comparing it checks the
        // kind of the value as well.
        nlohmann::json Value;
    };
    for (const TExpected& e : std::vector<TExpected>{
             {0, 0, "text", "Código Empleado"},
             {0, 1, "text", "NÓMINA AÑO 2024 – Peña"},
             {0, 2, "text", "0012"},
             {1, 0, "number", 1234.5},
             {1, 1, "number", -130.0},
             {1, 2, "number", 1e300},
             {2, 3, "blank", ""},
             {3, 0, "text", "línea uno\nlínea dos"},
             {3, 1, "text", ""},
             {4, 255, "text", "last column"},
             {5, 0, "text", "emoji \xF0\x9F\x98\x80"},
         }) {
        // The cell is tested before it is dereferenced; the ASSERT ends the test at a missing one.
        const auto cell = s.At(e.Row, e.Col);
        ASSERT_TRUE(cell) << e.Row << "," << e.Col;
        EXPECT_EQ(cell->Type, e.Type) << e.Row << "," << e.Col;
        EXPECT_EQ(cell->Value, e.Value) << e.Row << "," << e.Col;
    }
    EXPECT_EQ(read.XfOf(*s.At(2, 3)).HAlign, XlrdCentre);
}

TEST(WorkbookWriter, CellsSetOutOfOrderOrTwiceComeOutOrderedWithTheLastValue) {
    TScratchFolder folder;
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    sheet.SetNumber(5, 2, 1);
    sheet.SetNumber(1, 0, 2);
    // Replaces a cell that is no longer the last one set, and changes it from a number to a text.
    sheet.SetText(5, 2, "replaced");
    sheet.SetNumber(0, 7, 3);
    sheet.SetNumber(0, 7, 4);  // replaces the cell just set
    // Copies the sheet out, because the book returned by SaveAndRead is a temporary and a
    // reference into it would dangle.
    const TReadSheet s = SaveAndRead(book, folder).Sheets.at(0);
    // Five calls touch three positions. A replaced cell must not be written a second time.
    EXPECT_EQ(s.Cells.size(), 3u);
    EXPECT_EQ(s.At(5, 2)->Value, "replaced");
    EXPECT_EQ(s.At(1, 0)->Value, 2.0);
    EXPECT_EQ(s.At(0, 7)->Value, 4.0);
}

TEST(WorkbookWriter, StylesGiveFontsFormatsAndAlignments) {
    TScratchFolder folder;
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    const TCellStyle figure{.Font = {.Name = "Arial", .Size = 8},
                            .HAlign = THorizontalAlign::Right,
                            .NumberFormat = "#,##0.00;(#,##0.00)"};
    const TCellStyle title{
        .Font = {.Name = "Courier New", .Size = 12, .Bold = true, .Italic = true, .Underline = true},
        .HAlign = THorizontalAlign::Centre,
        .VAlign = TVerticalAlign::Top,
        .WordWrap = true};
    // Differs from figure in its alignments alone, so it needs a style of its own but no new font
    // or number format.
    TCellStyle figureLeft = figure;
    figureLeft.HAlign = THorizontalAlign::Left;
    figureLeft.VAlign = TVerticalAlign::Centre;
    const TStyleId figureId = book.AddStyle(figure);
    EXPECT_EQ(book.AddStyle(figure), figureId);  // the same style is one style
    const TStyleId titleId = book.AddStyle(title);
    const TStyleId leftId = book.AddStyle(figureLeft);
    const TStyleId percentId = book.AddStyle({.Font = {}, .NumberFormat = "0.0%"});
    sheet.SetNumber(0, 0, 1.5, figureId);
    sheet.SetText(0, 1, "Título", titleId);
    sheet.SetNumber(0, 2, -2, leftId);
    sheet.SetNumber(0, 3, 0.25, percentId);
    sheet.SetText(0, 4, "plain");

    const TReadBook read = SaveAndRead(book, folder);
    const TReadSheet& s = read.Sheets.at(0);
    // These are references into read, which has to stay alive for the checks below.
    const TReadXf& a = read.XfOf(*s.At(0, 0));
    const TReadXf& t = read.XfOf(*s.At(0, 1));
    const TReadXf& l = read.XfOf(*s.At(0, 2));
    const TReadXf& p = read.XfOf(*s.At(0, 3));
    const TReadXf& g = read.XfOf(*s.At(0, 4));
    EXPECT_EQ(a.Format, "#,##0.00;(#,##0.00)");
    EXPECT_EQ(a.Font, "Arial");
    // Font heights are stored in twentieths of a point: 8 pt is 160, 12 pt is 240 and the default
    // 10 pt is 200.
    EXPECT_EQ(a.Height, 160);
    EXPECT_FALSE(a.Bold);
    EXPECT_EQ(a.HAlign, XlrdRight);
    // figure sets no vertical alignment, so this is the default.
    EXPECT_EQ(a.VAlign, XlrdBottom);
    EXPECT_FALSE(a.Wrap);
    EXPECT_EQ(t.Font, "Courier New");
    EXPECT_EQ(t.Height, 240);
    EXPECT_TRUE(t.Bold);
    EXPECT_TRUE(t.Italic);
    EXPECT_TRUE(t.Underline);
    EXPECT_EQ(t.HAlign, XlrdCentre);
    EXPECT_EQ(t.VAlign, XlrdTop);
    EXPECT_TRUE(t.Wrap);
    EXPECT_EQ(t.Format, "General");
    // One font and one format record serve both figure styles.
    EXPECT_EQ(l.FontIndex, a.FontIndex);
    // FormatKey identifies the format record, so equal keys show that the text was stored once,
    // which comparing the format texts could not prove.
    EXPECT_EQ(l.FormatKey, a.FormatKey);
    EXPECT_EQ(l.HAlign, XlrdLeft);
    EXPECT_EQ(l.VAlign, XlrdVCentre);
    EXPECT_EQ(p.Format, "0.0%");
    EXPECT_NE(p.FormatKey, a.FormatKey);
    EXPECT_EQ(g.Format, "General");
    EXPECT_EQ(g.Font, "Arial");
    EXPECT_EQ(g.Height, 200);
    // A cell set without a style uses the default font, which must be the first in the file.
    EXPECT_EQ(g.FontIndex, 0);
}

TEST(WorkbookWriter, SharedStringsOutgrowingARecordContinue) {
    // Thousands of texts, one longer than a record in one byte per character
    // and one in two bytes, and texts repeated many times.
    TScratchFolder folder;
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    std::string latin(20000, 'x');
    // Puts a varying letter at every 97th place: 'a' at 0, 't' at 97 (97 % 26 = 19), 'm' at 194.
    // In a run of equal letters, bytes mixed up at a record boundary could go unnoticed.
    for (std::size_t i = 0; i < latin.size(); i += 97) latin[i] = 'a' + i % 26;
    // ñ is within Latin-1, so the text still takes one byte per character, 20001 in all, although
    // its UTF-8 form is a byte longer.
    latin += "ñ";
    std::string wide;
    // Ω is beyond Latin-1, and one such character makes the whole text two bytes wide: 9000
    // characters take 18000 bytes, more than two records hold.
    for (int i = 0; i < 9000; ++i) wide += i % 2 ? "Ω" : "z";
    sheet.SetText(0, 0, latin);
    sheet.SetText(0, 1, wide);
    for (std::uint32_t row = 1; row <= 3000; ++row) {
        // Each third row adds a dash and a euro sign beyond Latin-1, so narrow and wide texts
        // alternate in the table and the record boundaries fall among both kinds.
        sheet.SetText(row, 0, "Empleado número " + std::to_string(row) + (row % 3 ? "" : " – €"));
        sheet.SetText(row, 1, row % 2 ? "Sí" : "No");
    }
    const TReadBook read = SaveAndRead(book, folder);
    // The two long texts alone take about 38000 bytes, which is more than four records; the 3000
    // numbered ones need many more. at() throws if the file has no such record.
    EXPECT_GE(read.RecordCounts.at("0x003C"), 10);  // CONTINUE
    const TReadSheet& s = read.Sheets.at(0);
    EXPECT_EQ(s.At(0, 0)->Value, latin);
    EXPECT_EQ(s.At(0, 1)->Value, wide);
    for (std::uint32_t row = 1; row <= 3000; ++row) {
        // ASSERT stops at the first wrong row, since one slip in the table would usually spoil the
        // thousands after it.
        ASSERT_EQ(s.At(row, 0)->Value, "Empleado número " + std::to_string(row) + (row % 3 ? "" : " – €")) << row;
        ASSERT_EQ(s.At(row, 1)->Value, row % 2 ? "Sí" : "No") << row;
    }
}

TEST(WorkbookWriter, ColumnWidthsRowHeightsMergesPageBreaksAndPageSetup) {
    TScratchFolder folder;
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    sheet.SetColumnWidth(0, ColumnWidthFromPixels(340));
    sheet.SetColumnWidth(1, ColumnWidthFromPixels(100));
    sheet.SetColumnWidth(2, ColumnWidthFromPixels(100));
    sheet.SetColumnWidth(5, ColumnWidthFromCharacters(8.43));
    sheet.SetRowHeight(0, 12);
    // Row 40 has a height but no cell, and the height must be written all the same.
    sheet.SetRowHeight(40, 24.5);
    sheet.SetText(0, 0, "merged title");
    sheet.Merge({.FirstRow = 0, .LastRow = 0, .FirstCol = 0, .LastCol = 2});
    sheet.Merge({.FirstRow = 2, .LastRow = 4, .FirstCol = 1, .LastCol = 1});
    sheet.Merge({.FirstRow = 7, .LastRow = 7, .FirstCol = 7, .LastCol = 7});  // one cell: nothing to merge
    // Breaks are given here out of order, twice and at row 0; the file must list each remaining
    // one once, in ascending order.
    sheet.AddPageBreak(30);
    sheet.AddPageBreak(10);
    sheet.AddPageBreak(30);
    sheet.AddPageBreak(0);  // the first row starts a page anyway
    sheet.SetPageSetup({.Paper = TPaperSize::Legal, .Landscape = true});
    book.AddSheet("Vacía").SetText(0, 0, "x");

    const TReadBook read = SaveAndRead(book, folder);
    const TReadSheet& s = read.Sheets.at(0);
    // 340 / 7 * 256 is 12434.28 and 100 / 7 * 256 is 3657.14; the fraction is dropped.
    EXPECT_EQ(s.ColumnWidths.at(0), 12434);  // 340 px of 7 px digits, in 1/256
    EXPECT_EQ(s.ColumnWidths.at(1), 3657);
    EXPECT_EQ(s.ColumnWidths.at(2), 3657);
    // 8.43 characters of 7 px and 5 px of padding come to 64 px, and 64 / 7 * 256 = 2340.57 is cut
    // to 2340.
    EXPECT_EQ(s.ColumnWidths.at(5), 2340);  // Excel's default width, 64 px
    // Row heights are in twentieths of a point: 12 * 20 = 240, and 24.5 * 20 = 490 below.
    EXPECT_EQ(s.RowHeights.at(0), 240);
    EXPECT_EQ(s.RowHeights.at(40), 490);
    // Merge takes the last row and column as included, while xlrd gives the end one past them:
    // rows 2 to 4 of column 1 read as 2, 5, 1, 2.
    EXPECT_EQ(s.Merged, (std::vector<std::vector<int>>{{0, 1, 0, 3}, {2, 5, 1, 2}}));
    EXPECT_EQ(s.PageBreaks, (std::vector<int>{10, 30}));
    ASSERT_EQ(read.Setups.size(), 2u);
    // 5 is Excel's paper code for Legal.
    EXPECT_EQ(read.Setups[0].Paper, 5);
    EXPECT_TRUE(read.Setups[0].Landscape);
    EXPECT_FALSE(read.Setups[0].PrinterDefaults);
    EXPECT_TRUE(read.Setups[1].PrinterDefaults);  // nothing set: the printer's own
    EXPECT_EQ(read.Sheets.at(1).Name, "Vacía");
    EXPECT_TRUE(read.Sheets.at(1).PageBreaks.empty());
}

TEST(WorkbookWriter, RowsBeyondASheetContinueOnFurtherSheets) {
    // 70000 rows: 65536 on the first sheet, the rest on "Hoja2"; a merged
    // area across the boundary is cut there, a break on it is the new sheet.
    TScratchFolder folder;
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    for (std::uint32_t row = 0; row < 70000; ++row) {
        sheet.SetNumber(row, 0, row);
        sheet.SetText(row, 1, "fila " + std::to_string(row % 100));
    }
    sheet.SetRowHeight(69999, 30);
    // Rows 65530 to 65535 stay merged on the first sheet. The remainder, rows 0 to 4 of the
    // second, is not merged there.
    sheet.Merge({.FirstRow = 65530, .LastRow = 65540, .FirstCol = 2, .LastCol = 3});
    // Lies wholly past the boundary, so it moves to the second sheet with 65536 taken off its
    // rows: 4 and 5, read back as 4 to 6.
    sheet.Merge({.FirstRow = 65540, .LastRow = 65541, .FirstCol = 4, .LastCol = 4});
    sheet.AddPageBreak(40000);
    sheet.AddPageBreak(65536);
    sheet.AddPageBreak(66000);

    const TReadBook read = SaveAndRead(book, folder);
    ASSERT_EQ(read.Sheets.size(), 2u);
    const TReadSheet& first = read.Sheets[0];
    const TReadSheet& second = read.Sheets[1];
    EXPECT_EQ(first.Name, "Hoja1");
    EXPECT_EQ(second.Name, "Hoja2");
    EXPECT_EQ(first.Rows, 65536);
    EXPECT_EQ(second.Rows, 70000 - 65536);
    EXPECT_EQ(first.At(65535, 0)->Value, 65535.0);
    EXPECT_EQ(second.At(0, 0)->Value, 65536.0);
    // Row 69999 of the model is row 69999 - 65536 = 4463 of the second sheet; its text, height and
    // number must all move together.
    EXPECT_EQ(second.At(4463, 0)->Value, 69999.0);
    EXPECT_EQ(second.At(4463, 1)->Value, "fila 99");
    EXPECT_EQ(second.RowHeights.at(4463), 600);
    EXPECT_EQ(first.Merged, (std::vector<std::vector<int>>{{65530, 65536, 2, 4}}));
    EXPECT_EQ(second.Merged, (std::vector<std::vector<int>>{{4, 6, 4, 5}}));
    EXPECT_EQ(first.PageBreaks, (std::vector<int>{40000}));
    // The break at 65536 would be at row 0 of this sheet, so it is absent, and 66000 becomes 464.
    EXPECT_EQ(second.PageBreaks, (std::vector<int>{66000 - 65536}));
    std::size_t cells = first.Cells.size() + second.Cells.size();
    // Two cells in each of 70000 rows: none lost or doubled at the cut.
    EXPECT_EQ(cells, 140000u);
}

TEST(WorkbookWriter, FurtherSheetsAreNamedAfterTheirSheet) {
    // One cell far down is enough to need further sheets.
    TScratchFolder folder;
    TWorkbook book;
    // Row 140000 lies in the third block of 65536 rows. The second block has no cells, yet it
    // still gets its sheet.
    book.AddSheet("Hoja1").SetText(140000, 0, "third part");
    book.AddSheet("hoja3").SetText(0, 0, "taken name");
    book.AddSheet("Nómina").SetText(70000, 0, "second part");
    book.AddSheet(std::string(31, 'L')).SetText(70000, 0, "long name");
    // 28 UTF-16 units, the last two one character: shortened, it goes whole.
    book.AddSheet(std::string(26, 'E') + "\U0001F4B0").SetText(70000, 0, "beyond U+FFFF");
    const TReadBook read = SaveAndRead(book, folder);
    std::vector<std::string> names;
    for (const TReadSheet& s : read.Sheets) names.push_back(s.Name);
    // A name ending in a number counts on, but "Hoja3" is taken by "hoja3", since case does not
    // matter and sheets added later count too; hence "Hoja4". Other names get " (2)", shortened to
    // stay within 31 UTF-16 units: 27 L's and 4 characters make 31. The name of 28 units would
    // reach 32, so its last character goes, both halves of it, which leaves 30.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Hoja1", "Hoja2", "Hoja4", "hoja3", "Nómina", "Nómina (2)",
                                        std::string(31, 'L'), std::string(27, 'L') + " (2)",
                                        std::string(26, 'E') + "\U0001F4B0", std::string(26, 'E') + " (2)"}));
    // Two full sheets come before it: 140000 - 131072 = row 8928.
    EXPECT_EQ(read.Sheets[2].At(140000 - 2 * 65536, 0)->Value, "third part");
    EXPECT_EQ(read.Sheets[5].At(70000 - 65536, 0)->Value, "second part");
}

TEST(WorkbookWriter, RefusesWhatAFileCannotHold) {
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    EXPECT_THROW(sheet.SetText(0, 256, "x"), std::out_of_range);
    EXPECT_THROW(sheet.SetNumber(0, 300, 1), std::out_of_range);
    EXPECT_THROW(sheet.SetColumnWidth(256, 100), std::out_of_range);
    // Style ids are checked when the cell is set, so a wrong one is refused here and not at the
    // save.
    EXPECT_THROW(sheet.SetText(0, 0, "x", 99), std::out_of_range);  // no such style
    EXPECT_THROW(sheet.SetText(0, 0, "bad \xC3"), std::invalid_argument);
    EXPECT_THROW(sheet.SetText(0, 0, "overlong \xC0\xAF"), std::invalid_argument);
    EXPECT_THROW(sheet.SetText(0, 0, std::string(32768, 'x')), std::invalid_argument);
    // 32767 characters is the most an Excel cell holds; this pins the limit from the accepted
    // side.
    EXPECT_NO_THROW(sheet.SetText(0, 0, std::string(32767, 'x')));
    EXPECT_THROW(sheet.SetNumber(0, 0, std::nan("")), std::invalid_argument);
    EXPECT_THROW(sheet.SetNumber(0, 0, std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW(sheet.SetRowHeight(0, 410), std::invalid_argument);
    // The last row may equal the first but not come before it.
    EXPECT_THROW(sheet.Merge({.FirstRow = 3, .LastRow = 2, .FirstCol = 0, .LastCol = 1}), std::out_of_range);
    EXPECT_THROW(sheet.Merge({.FirstRow = 0, .LastRow = 1, .FirstCol = 0, .LastCol = 256}), std::out_of_range);

    EXPECT_THROW(book.AddStyle({.Font = {.Name = ""}}), std::invalid_argument);
    EXPECT_THROW(book.AddStyle({.Font = {.Name = std::string(32, 'F')}}), std::invalid_argument);
    EXPECT_THROW(book.AddStyle({.Font = {.Size = 0}}), std::invalid_argument);
    EXPECT_THROW(book.AddStyle({.Font = {.Size = 410}}), std::invalid_argument);
    EXPECT_THROW(book.AddStyle({.Font = {}, .NumberFormat = ""}), std::invalid_argument);
    // Starts at 1 because a new workbook already holds its default style. The number in each
    // format keeps the styles different, as equal ones would share an id and never fill the table.
    for (std::size_t i = 1; i < MaxCellStyles; ++i)
        book.AddStyle({.Font = {}, .NumberFormat = "0;" + std::to_string(i)});
    // An exact count also shows that the styles refused above left no entry behind.
    EXPECT_EQ(book.Styles().size(), MaxCellStyles);
    EXPECT_THROW(book.AddStyle({.Font = {}, .NumberFormat = "0.000"}), std::length_error);
}

TEST(WorkbookWriter, CellTextMustBeWellFormedUtf8) {
    // A workbook refuses what it could only store as replacement characters,
    // and names the cell and the first bad byte.
    struct TCase {
        const char* Why;
        std::string Text;
        std::size_t BadByte;
    };
    // BadByte counts bytes, not characters: in "Peña " the ñ takes two, so the cut sequence after
    // the blank starts at 6. The literal "Pe\xC3" "a" is split because the escape would otherwise
    // take the 'a' as another hex digit.
    const TCase refused[] = {
        {"stray continuation byte", "ab\x80", 2},
        {"missing continuation byte", "Pe\xC3" "a", 2},
        {"truncated at the end", "Peña \xE2\x82", 6},
        {"overlong form", "x\xE0\x80\xAF", 1},
        {"surrogate", "\xED\xA0\x80", 0},
        {"above U+10FFFF", "ok \xF4\x90\x80\x80", 3},
        {"no lead byte", "\xFE", 0},
    };
    TWorkbook book;
    TSheet& sheet = book.AddSheet("Hoja1");
    for (const TCase& c : refused) {
        try {
            // The message counts rows and columns from 0, as the calls do.
            sheet.SetText(2, 1, c.Text);
            // Unlike FAIL, this goes on with the remaining cases.
            ADD_FAILURE() << c.Why << ": accepted";
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            // The closing bracket makes the number match whole: without it, 2 would also be found
            // in 20.
            const std::string at = "at byte " + std::to_string(c.BadByte) + ")";
            EXPECT_NE(what.find("row 2, column 1"), std::string::npos) << c.Why << ": " << what;
            EXPECT_NE(what.find(at), std::string::npos) << c.Why << ": " << what;
        }
    }
    // A replacement character that the text really holds is text like any other.
    for (const std::string& text : {std::string("\xEF\xBF\xBD"), std::string("\xF0\x9F\x92\xB0 \xF4\x8F\xBF\xBF")})
        EXPECT_NO_THROW(sheet.SetText(0, 0, text)) << text;
}

TEST(WorkbookWriter, RefusesBadSheetNames) {
    TWorkbook book;
    book.AddSheet("Hoja1");
    // Besides the length and the characters Excel forbids, this covers an apostrophe at either
    // end, a name that differs from "Hoja1" in case alone, and bytes that are not UTF-8.
    for (const std::string& name :
         {std::string(), std::string(32, 'a'), std::string("a:b"), std::string("a/b"), std::string("a\\b"),
          std::string("a?b"), std::string("a*b"), std::string("a[b"), std::string("a]b"), std::string("'ab"),
          std::string("ab'"), std::string("HOJA1"), std::string("bad\xFF")}) {
        EXPECT_THROW(book.AddSheet(name), std::invalid_argument) << name;
    }
    EXPECT_NO_THROW(book.AddSheet(std::string(31, 'a')));
    // Blanks and brackets must stay allowed, as the names made for further sheets contain them.
    EXPECT_NO_THROW(book.AddSheet("Año 2024 (enero)"));
}

TEST(WorkbookWriter, FailedSaveLeavesNoFileAndKeepsThePreviousOne) {
    TScratchFolder folder;
    TWorkbook book;
    book.AddSheet("Hoja1").SetText(0, 0, "nuevo");

    // A folder that does not exist.
    const std::string missing = folder.File("no-such-folder/book.xls");
    try {
        SaveWorkbook(book, missing);
        FAIL() << "saved into a missing folder";
    } catch (const XlsWriteError& e) {
        EXPECT_EQ(e.Path(), missing);
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    // Neither the missing folder nor a temporary file may have been created.
    EXPECT_TRUE(folder.Entries().empty());

    // A path that names a folder.
    std::filesystem::create_directory(folder.File("sub"));
    EXPECT_THROW(SaveWorkbook(book, folder.File("sub")), XlsWriteError);
    // The save into a path that is a folder must clear away its own temporary file, both beside
    // that folder and inside it.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"sub"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("sub")));

    // A workbook without sheets fails before the previous file is touched.
    const std::string target = folder.File("book.xls");
    { std::ofstream(target) << "previous"; }
    TWorkbook empty;
    EXPECT_THROW(SaveWorkbook(empty, target), XlsWriteError);
    EXPECT_EQ(ReadAll(target), "previous");

    // Saving over it replaces it whole.
    SaveWorkbook(book, target);
    EXPECT_EQ(ReadXls(target).Sheets.at(0).At(0, 0)->Value, "nuevo");
    // The list also shows that no temporary file stays behind after a save that succeeds.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"book.xls", "sub"}));
}

TEST(WorkbookWriter, TheFileIsPrivateAndAKilledRunsTemporaryGoes) {
    TScratchFolder folder;
    TWorkbook book;
    book.AddSheet("Hoja1").SetText(0, 0, "nómina");
    const std::string target = folder.File("RptNmDORVA.xls");
    // The id of a process that has already ended, so the temporary file named with it below looks
    // like one left by a killed run.
    const std::string ended = std::to_string(RunInProcessThatEnds());
    std::ofstream(folder.File(".RptNmDORVA.xls.tmp-" + ended + "-0-0")) << "half";
    // Under this mask an ordinary new file would be readable by everyone (0644), so the 0600 below
    // must come from the writer itself. The mask belongs to the whole process and is put back for
    // the tests that follow.
    const mode_t old = ::umask(022);
    SaveWorkbook(book, target);
    ::umask(old);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"RptNmDORVA.xls"}));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // 07777 keeps the permission bits with setuid, setgid and sticky, and drops the file type that
    // st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadXls(target).Sheets.at(0).At(0, 0)->Value, "nómina");
}

} // namespace
