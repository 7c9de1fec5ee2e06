/*
 * Turns text boxes into grid cells in two passes over the pages. The first gathers the column
 * edges of all pages, since a cell's column is only known once the shared boundaries are final;
 * the second builds the rows of each page and places its cells. The cells are then sorted, joined
 * where they start together and trimmed where they overlap, in that order, because each step
 * relies on the one before.
 */
#include "platform/xls/page_grid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace xls {
namespace {

// Whether a text box shows anything at all (see page_grid.h).
bool IsVisible(const pages::TPageText& text, double tolerance) {
    // The minimum size keeps the two edges of a box from snapping to one boundary, so its spans
    // come out as at least 1.
    return std::isfinite(text.Left) && std::isfinite(text.Top) && std::isfinite(text.Width) &&
        std::isfinite(text.Height) && text.Width >= tolerance && text.Height >= tolerance;
}

bool HasContent(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

// Sorts the edges and keeps the first of every run of edges that lie within
// `tolerance` of it.
std::vector<double> SnapEdges(std::vector<double> edges, double tolerance) {
    std::sort(edges.begin(), edges.end());
    std::vector<double> boundaries;
    // The distance is measured from the boundary kept last, not from the previous edge, so a chain
    // of close edges does not collapse into one. With tolerance 1, the edges 10, 10.6 and 11.2
    // give the boundaries 10 and 11.2.
    for (double edge : edges)
        if (boundaries.empty() || edge - boundaries.back() >= tolerance) boundaries.push_back(edge);
    return boundaries;
}

// The boundary an edge was snapped to.
std::uint32_t BoundaryOf(const std::vector<double>& boundaries, double edge) {
    // Finds the last boundary not beyond the edge: with boundaries 10 and 11.2, edge 10.6 gives 0.
    // The edge must be one of those passed to SnapEdges, as an edge before the first boundary
    // would wrap below zero.
    return static_cast<std::uint32_t>(std::upper_bound(boundaries.begin(), boundaries.end(), edge) -
                                      boundaries.begin() - 1);
}

bool Before(const TGridCell& a, const TGridCell& b) { return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col; }

// Texts whose boxes start in the same cell become one cell.
void JoinSharedCells(std::vector<TGridCell>& cells) {
    // Needs sorted cells, so that those sharing a position are neighbours. The first of them keeps
    // its spans and Object and only gains text; the others are dropped as the list is compacted in
    // place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (kept > 0 && cells[kept - 1].Row == cells[i].Row && cells[kept - 1].Col == cells[i].Col) {
            cells[kept - 1].Text += '\n';
            cells[kept - 1].Text += cells[i].Text;
        } else if (kept != i) {
            cells[kept++] = std::move(cells[i]);
        } else {
            ++kept;
        }
    }
    cells.resize(kept);
}

// Trims the spans of overlapping boxes, in reading order: a cell's area
// stops before the next cell of its row, before columns that an earlier
// cell's area already covers, and before the first row below that has a
// cell within its columns.  Excel refuses overlapping merged areas.
void TrimSpans(std::vector<TGridCell>& cells, std::size_t columns) {
    std::vector<std::uint32_t> coveredUntil(columns, 0);  // per column: first row not covered from above
    std::uint32_t anyCoveredUntil = 0;
    const auto hasCellIn = [&cells](std::uint32_t row, std::uint32_t firstCol, std::uint32_t endCol) {
        TGridCell probe;
        probe.Row = row;
        probe.Col = firstCol;
        // The search may run while spans are being trimmed, because trimming leaves Row and Col,
        // and so the order, unchanged.
        const auto found = std::lower_bound(cells.begin(), cells.end(), probe, Before);
        return found != cells.end() && found->Row == row && found->Col < endCol;
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        TGridCell& cell = cells[i];
        if (i + 1 < cells.size() && cells[i + 1].Row == cell.Row)
            cell.ColSpan = std::min(cell.ColSpan, cells[i + 1].Col - cell.Col);
        // The cell's own column needs no check: an earlier area above it was already cut short
        // before this row. The scan starts at the next column and is skipped when no area reaches
        // this row.
        if (anyCoveredUntil > cell.Row)
            for (std::uint32_t k = 1; k < cell.ColSpan; ++k)
                if (coveredUntil[cell.Col + k] > cell.Row) {
                    cell.ColSpan = k;
                    break;
                }
        // The width must be final by now, since it decides which cells below count as being in the
        // way.
        for (std::uint32_t k = 1; k < cell.RowSpan; ++k)
            if (hasCellIn(cell.Row + k, cell.Col, cell.Col + cell.ColSpan)) {
                cell.RowSpan = k;
                break;
            }
        if (cell.RowSpan > 1) {
            const std::uint32_t until = cell.Row + cell.RowSpan;
            // Overwriting loses nothing, as these columns were just found uncovered at this row. A
            // cell in row 2 with a RowSpan of 3 stores 5, the first free row.
            std::fill_n(coveredUntil.begin() + cell.Col, cell.ColSpan, until);
            anyCoveredUntil = std::max(anyCoveredUntil, until);
        }
    }
}

} // namespace

TPageGrid BuildPageGrid(const pages::TPreparedPages& pages, double tolerance) {
    // Written as a negation so that NaN is refused too.
    if (!(tolerance > 0)) throw std::invalid_argument("the edge tolerance of the page grid must be positive");
    TPageGrid grid;

    std::vector<double> edges;
    for (const pages::TPreparedPage& page : pages.Pages)
        for (const pages::TPageObject& object : page.Objects)
            if (const auto* text = std::get_if<pages::TPageText>(&object); text && IsVisible(*text, tolerance)) {
                edges.push_back(text->Left);
                edges.push_back(text->Left + text->Width);
            }
    grid.ColumnEdges = SnapEdges(std::move(edges), tolerance);

    std::uint32_t firstRow = 0;
    for (const pages::TPreparedPage& page : pages.Pages) {
        std::vector<double> rowEdges;
        for (const pages::TPageObject& object : page.Objects)
            if (const auto* text = std::get_if<pages::TPageText>(&object); text && IsVisible(*text, tolerance)) {
                rowEdges.push_back(text->Top);
                rowEdges.push_back(text->Top + text->Height);
            }
        // A page without visible texts adds no entry to PageStartRows, so positions in that list
        // are not page numbers.
        if (rowEdges.empty()) continue;
        const std::vector<double> rows = SnapEdges(std::move(rowEdges), tolerance);
        grid.PageStartRows.push_back(firstRow);
        for (std::size_t k = 0; k + 1 < rows.size(); ++k) grid.RowHeights.push_back(rows[k + 1] - rows[k]);

        for (const pages::TPageObject& object : page.Objects) {
            const auto* text = std::get_if<pages::TPageText>(&object);
            if (!text || !IsVisible(*text, tolerance) || !HasContent(text->Text)) continue;
            TGridCell cell;
            cell.Row = firstRow + BoundaryOf(rows, text->Top);
            cell.RowSpan = firstRow + BoundaryOf(rows, text->Top + text->Height) - cell.Row;
            cell.Col = BoundaryOf(grid.ColumnEdges, text->Left);
            cell.ColSpan = BoundaryOf(grid.ColumnEdges, text->Left + text->Width) - cell.Col;
            cell.Text = text->Text;
            cell.Object = text;
            grid.Cells.push_back(std::move(cell));
        }
        // Boundaries outnumber rows by one: three boundaries make two rows.
        firstRow += static_cast<std::uint32_t>(rows.size() - 1);
    }

    // Stability keeps texts with the same position in page order, which is the order they are
    // joined in.
    std::stable_sort(grid.Cells.begin(), grid.Cells.end(), Before);
    JoinSharedCells(grid.Cells);
    TrimSpans(grid.Cells, grid.ColumnCount());
    return grid;
}

} // namespace xls
