#pragma once
// Lays the text objects of prepared pages on one grid of rows and columns,
// the pages one below the other, as the spreadsheet export needs them.
//
// Columns: the distinct left and right edges of the texts of all pages,
// after snapping edges closer than the tolerance to the first of them, are
// the column boundaries; the leftmost edge is the left of column 0.  Rows:
// likewise from the top and bottom edges, page by page; the rows of a page
// follow those of the page before.  Every text gives its edges, an empty one
// too (so blank lines of the report keep their height), but only a text with
// something other than blanks gives a cell.  Boxes narrower or lower than
// the tolerance show nothing in the report and are left out.  Lines and
// pictures are not part of the grid.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pages/pages.h"

namespace xls {

struct TGridCell {
    std::uint32_t Row = 0;
    std::uint32_t Col = 0;
    // The rows and columns the text's box covers, at least 1; trimmed so that
    // no two cells' areas overlap and no area covers another cell.
    std::uint32_t RowSpan = 1;
    std::uint32_t ColSpan = 1;
    // The text; texts of boxes that start in the same cell are joined by
    // line breaks, in page order, so nothing is lost.
    std::string Text;
    const pages::TPageText* Object = nullptr;  // the first of them, for its font and alignment
};

struct TPageGrid {
    std::vector<double> ColumnEdges;           // report units; column k spans [k], [k+1]
    std::vector<double> RowHeights;            // report units
    std::vector<std::uint32_t> PageStartRows;  // first row of every page that has rows
    std::vector<TGridCell> Cells;              // ordered by row, then column

    std::size_t ColumnCount() const { return ColumnEdges.empty() ? 0 : ColumnEdges.size() - 1; }
};

// `tolerance` (report units, > 0) is the distance under which two edges are
// one.  The texts must outlive the grid (cells point at them).
TPageGrid BuildPageGrid(const pages::TPreparedPages& pages, double tolerance = 1.0);

} // namespace xls
