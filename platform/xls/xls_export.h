#pragma once
// Exports prepared report pages as an Excel 97-2003 workbook (.xls).
//
// The pages go one below the other on one grid (see page_grid.h); every
// text with something in it becomes the cell at the row of its top and the
// column of its left, merged over the rows and columns its box spans.  A
// text that is exactly a figure (see figure_parser.h) becomes a number
// shown with a format that prints it as the report did ("#,##0.00;(#,##0.00)",
// "#,##0.00" for one written with a minus sign, "-(#,##0.00);(#,##0.00);(0.00)"
// for "(0.00)" and "-(x)"), so the sheet shows what the report printed and
// sums what it means; every other text stays text.
// Cells take the font (name, size, bold, italic, underline) and alignment of
// their text; column widths and row heights follow the grid, and the paper
// size and orientation follow the first page.  More rows than a sheet holds
// go on over further sheets (see biff8_writer.h).
#include <string>

#include "platform/pages/pages.h"

namespace xls {

struct XlsExportOptions {
    bool PageBreaks = true;        // a manual page break at the first row of every page but the first
    bool MergeCells = true;        // merge the cells a text's box spans
    char ThousandSeparator = ',';  // as the report prints figures
    char DecimalSeparator = '.';
    std::string SheetName = "Hoja1";  // further sheets, if any: "Hoja2", ...
    double EdgeTolerance = 1.0;       // report units under which two box edges are one grid line
};

// Writes the file (to a temporary name, renamed when complete).  Throws
// XlsWriteError naming the path and the reason on any failure: options that
// do not fit (equal separators, a bad sheet name), a grid of more than 256
// columns, a text that is a figure that is not a finite number
// (pages/figures.h, named by page and row), a folder that cannot take the file.  The target is then left as it
// was.
void ExportPagesToXls(const pages::TPreparedPages& pages, const std::string& path,
                      const XlsExportOptions& opt = {});

} // namespace xls
