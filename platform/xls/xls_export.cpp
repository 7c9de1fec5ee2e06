#include "platform/xls/xls_export.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/pages/figures.h"
#include "platform/xls/biff8_writer.h"
#include "platform/xls/figure_parser.h"
#include "platform/xls/page_grid.h"
#include "platform/xls/workbook.h"
#include "platform/xls/xls_error.h"
#include "platform/vcl/ui_driver.h"

namespace xls {
namespace {

// Report units are 1/96 inch, which is a pixel at 96 dpi.
constexpr double PointsPerUnit = 72.0 / pages::UnitsPerInch;
constexpr double MaxRowPoints = 409.5;

THorizontalAlign HorizontalOf(pages::THAlign align) {
    switch (align) {
    case pages::THAlign::Left: return THorizontalAlign::Left;
    case pages::THAlign::Right: return THorizontalAlign::Right;
    case pages::THAlign::Center: return THorizontalAlign::Centre;
    case pages::THAlign::Justify: return THorizontalAlign::Justify;
    }
    return THorizontalAlign::General;
}

TVerticalAlign VerticalOf(pages::TVAlign align) {
    switch (align) {
    case pages::TVAlign::Top: return TVerticalAlign::Top;
    case pages::TVAlign::Center: return TVerticalAlign::Centre;
    case pages::TVAlign::Bottom: return TVerticalAlign::Bottom;
    }
    return TVerticalAlign::Bottom;
}

// The paper of a page, recognised by its size in either orientation.
TPageSetup PageSetupOf(const pages::TPreparedPage& page) {
    struct TPaper {
        TPaperSize Size;
        double ShortMm, LongMm;
    };
    static constexpr std::array<TPaper, 5> papers{{{TPaperSize::Letter, 215.9, 279.4},
                                                   {TPaperSize::Legal, 215.9, 355.6},
                                                   {TPaperSize::A3, 297.0, 420.0},
                                                   {TPaperSize::A4, 210.0, 297.0},
                                                   {TPaperSize::A5, 148.0, 210.0}}};
    constexpr double toleranceMm = 1.5;
    TPageSetup setup;
    setup.Landscape = page.Width > page.Height;
    const double shortMm = std::min(page.Width, page.Height) / pages::MillimetresToUnits(1);
    const double longMm = std::max(page.Width, page.Height) / pages::MillimetresToUnits(1);
    for (const TPaper& paper : papers)
        if (std::abs(shortMm - paper.ShortMm) <= toleranceMm && std::abs(longMm - paper.LongMm) <= toleranceMm)
            setup.Paper = paper.Size;
    return setup;
}

TCellStyle StyleOf(const pages::TPageText& text, const char* numberFormat, bool multiLine) {
    TCellStyle style;
    style.Font.Name = text.Font.Name;
    style.Font.Size = std::clamp(text.Font.Size, 1.0, 409.0);
    style.Font.Bold = text.Font.Bold;
    style.Font.Italic = text.Font.Italic;
    style.Font.Underline = text.Font.Underline;
    style.HAlign = HorizontalOf(text.HAlign);
    style.VAlign = VerticalOf(text.VAlign);
    style.NumberFormat = numberFormat;
    style.WordWrap = text.WordWrap || multiLine;
    return style;
}

void FillWorkbook(TWorkbook& book, const TPageGrid& grid, const pages::TPreparedPages& pages,
                  const XlsExportOptions& opt) {
    TSheet& sheet = book.AddSheet(opt.SheetName);
    if (!pages.Pages.empty()) sheet.SetPageSetup(PageSetupOf(pages.Pages.front()));

    // Widths from the edges rounded to whole pixels, so that the columns add
    // up to the report's width instead of drifting by rounding each one.
    for (std::size_t col = 0; col < grid.ColumnCount(); ++col) {
        const double pixels = std::round(grid.ColumnEdges[col + 1]) - std::round(grid.ColumnEdges[col]);
        sheet.SetColumnWidth(static_cast<std::uint32_t>(col), ColumnWidthFromPixels(std::max(pixels, 1.0)));
    }
    for (std::size_t row = 0; row < grid.RowHeights.size(); ++row)
        sheet.SetRowHeight(static_cast<std::uint32_t>(row),
                           std::min(grid.RowHeights[row] * PointsPerUnit, MaxRowPoints));
    if (opt.PageBreaks)
        for (std::uint32_t row : grid.PageStartRows) sheet.AddPageBreak(row);

    for (const TGridCell& cell : grid.Cells) {
        const std::optional<TFigure> figure = ParseFigure(cell.Text, opt.ThousandSeparator, opt.DecimalSeparator);
        const TStyleId style = book.AddStyle(StyleOf(*cell.Object, figure ? figure->NumberFormat : "General",
                                                     cell.Text.find('\n') != std::string::npos));
        if (figure)
            sheet.SetNumber(cell.Row, cell.Col, figure->Value, style);
        else
            sheet.SetText(cell.Row, cell.Col, cell.Text, style);
        if (opt.MergeCells && (cell.RowSpan > 1 || cell.ColSpan > 1))
            sheet.Merge({.FirstRow = cell.Row,
                         .LastRow = cell.Row + cell.RowSpan - 1,
                         .FirstCol = static_cast<std::uint16_t>(cell.Col),
                         .LastCol = static_cast<std::uint16_t>(cell.Col + cell.ColSpan - 1)});
    }
}

} // namespace

void ExportPagesToXls(const pages::TPreparedPages& pages, const std::string& path, const XlsExportOptions& opt) {
    // Three steps: the grid of the pages, the cells, the file.
    vcl::TProgressTask progress("xls " + path, "steps", 3);
    TWorkbook book;
    try {
        if (opt.ThousandSeparator == opt.DecimalSeparator)
            throw std::invalid_argument("the thousands and decimal separators are both '" +
                                        std::string(1, opt.DecimalSeparator) + "'");
        if (const std::string figure = pages::FindNonFiniteFigure(pages); !figure.empty())
            throw std::invalid_argument(figure);
        const TPageGrid grid = BuildPageGrid(pages, opt.EdgeTolerance);
        if (grid.ColumnCount() > MaxColumns)
            throw std::invalid_argument("the report's layout needs " + std::to_string(grid.ColumnCount()) +
                                        " columns; a sheet holds at most " + std::to_string(MaxColumns));
        progress.Step(1);
        FillWorkbook(book, grid, pages, opt);
        progress.Step(2);
    } catch (const std::exception& e) {
        throw XlsWriteError(path, e.what());
    }
    SaveWorkbook(book, path);
    progress.Finish();
}

} // namespace xls
