// Laying the text boxes of prepared pages on one grid of rows and columns.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <limits>
#include <stdexcept>

#include "platform/xls/page_grid.h"
#include "page_fixtures.h"

using namespace xls;

namespace {

// Where a test hands the result straight to BuildPageGrid, these pages are gone before the checks
// run, so such a test must not read a cell's Object.
pages::TPreparedPages OnePage(std::vector<pages::TPageObject> objects) {
    pages::TPreparedPages pages;
    pages.Pages.push_back(LegalLandscapePage());
    pages.Pages[0].Objects = std::move(objects);
    return pages;
}

// Returns a reference into grid.Cells, so the grid must outlive it. The whole text of the cell has
// to match: a text joined with another is not found by its own words. A missing text throws, which
// fails the test at once.
const TGridCell& CellWith(const TPageGrid& grid, const std::string& text) {
    for (const TGridCell& cell : grid.Cells)
        if (cell.Text == text) return cell;
    throw std::runtime_error("no cell \"" + text + "\"");
}

TEST(PageGrid, EdgesCloserThanTheToleranceAreOneBoundary) {
    const TPageGrid grid = BuildPageGrid(OnePage({
        Text(0, 0, 100, 16, "a"),
        Text(100.4, 0, 99.6, 16, "b"),  // left edge 0.4 from a's right edge
        Text(0, 16.9, 200.8, 16, "c"),  // top, bottom and right within 1 of others' edges
        Text(250, 0, 50, 32.5, "d"),
    }));
    // Sorted, the vertical edges are 0, 100, 100.4, 200, 200.8, 250 and 300. Of two near edges the
    // smaller value stays, so 100.4 becomes 100 and 200.8 becomes 200.
    EXPECT_EQ(grid.ColumnEdges, (std::vector<double>{0, 100, 200, 250, 300}));
    ASSERT_EQ(grid.RowHeights.size(), 2u);
    EXPECT_DOUBLE_EQ(grid.RowHeights[0], 16);
    // c's top 16.9 falls onto 16 and its bottom 32.9 onto d's 32.5, which leaves 32.5 - 16.
    EXPECT_DOUBLE_EQ(grid.RowHeights[1], 16.5);
    const TGridCell& b = CellWith(grid, "b");
    EXPECT_EQ(b.Row, 0u);
    EXPECT_EQ(b.Col, 1u);
    EXPECT_EQ(b.ColSpan, 1u);
    const TGridCell& c = CellWith(grid, "c");
    EXPECT_EQ(c.Row, 1u);
    EXPECT_EQ(c.ColSpan, 2u);
    const TGridCell& d = CellWith(grid, "d");
    // The empty strip from 200 to 250 is a column of its own, number 2, so d starts in column 3.
    EXPECT_EQ(d.Col, 3u);
    EXPECT_EQ(d.RowSpan, 2u);
}

TEST(PageGrid, PagesFollowOneAnotherWithTheirOwnRows) {
    pages::TPreparedPages pages;
    for (int p = 0; p < 3; ++p) pages.Pages.push_back(LegalLandscapePage());
    pages.Pages[0].Objects = {Text(0, 0, 100, 20, "p1 a"), Text(0, 20, 100, 16, "p1 b")};
    pages.Pages[1].Objects = {pages::TPageLine{0, 0, 100, 0}};  // nothing for the grid
    pages.Pages[2].Objects = {Text(0, 50, 100, 16, "p3 a"), Text(100, 40, 80, 40, "p3 b"),
                              Text(0, 66, 100, 14, "p3 c")};
    const TPageGrid grid = BuildPageGrid(pages);
    // Two entries for three pages: page 2 holds just a line, so it adds neither rows nor a start
    // row.
    EXPECT_EQ(grid.PageStartRows, (std::vector<std::uint32_t>{0, 2}));
    // Page 3's edges: 40, 50, 66, 80 give three rows after page 1's two.
    ASSERT_EQ(grid.RowHeights.size(), 5u);
    // Rows begin at the page's topmost text edge, 40, not at the top of the paper: 50 - 40 = 10,
    // then 16 and 14.
    EXPECT_DOUBLE_EQ(grid.RowHeights[2], 10);
    EXPECT_DOUBLE_EQ(grid.RowHeights[3], 16);
    EXPECT_DOUBLE_EQ(grid.RowHeights[4], 14);
    EXPECT_EQ(CellWith(grid, "p1 b").Row, 1u);
    EXPECT_EQ(CellWith(grid, "p3 a").Row, 3u);
    EXPECT_EQ(CellWith(grid, "p3 b").Row, 2u);
    EXPECT_EQ(CellWith(grid, "p3 b").RowSpan, 3u);
    EXPECT_EQ(CellWith(grid, "p3 c").Row, 4u);
    // Cells come in reading order.
    for (std::size_t i = 1; i < grid.Cells.size(); ++i)
        EXPECT_TRUE(grid.Cells[i - 1].Row < grid.Cells[i].Row ||
                    (grid.Cells[i - 1].Row == grid.Cells[i].Row && grid.Cells[i - 1].Col < grid.Cells[i].Col));
}

TEST(PageGrid, EmptyTextsShapeTheGridButGiveNoCell) {
    pages::TPagePicture picture;
    picture.Left = 500;
    picture.Top = 500;
    picture.Width = 50;
    picture.Height = 50;
    // The two blank texts have a real size, so their edges count although they print nothing. The
    // boxes too narrow, too low or without a position, the picture and the line must leave no
    // edge: 60, 76, 100, 500 and 900 appear nowhere in the result.
    const TPageGrid grid = BuildPageGrid(OnePage({
        Text(0, 0, 980, 16, ""),  // a blank first line
        Text(0, 18.24, 981.54, 19.12, "NOMINA - Grupos de Conceptos"),
        Text(0, 39, 980, 19.12, "  \n "),  // blanks only
        Text(0, 60, 0.5, 16, "too narrow to show"),
        Text(0, 60, 100, 0, "too low to show"),
        Text(std::numeric_limits<double>::quiet_NaN(), 60, 100, 16, "nowhere"),
        picture,
        pages::TPageLine{0, 100, 900, 100},
    }));
    ASSERT_EQ(grid.Cells.size(), 1u);
    EXPECT_EQ(grid.Cells[0].Text, "NOMINA - Grupos de Conceptos");
    EXPECT_EQ(grid.Cells[0].Row, 2u);  // below the blank line and the gap after it
    EXPECT_EQ(grid.ColumnEdges, (std::vector<double>{0, 980, 981.54}));
    EXPECT_EQ(grid.RowHeights.size(), 5u);  // 0, 16, 18.24, 37.36, 39, 58.12
}

TEST(PageGrid, TextsStartingInOneCellAreJoined) {
    // The cells point into the pages: they must outlive the grid.
    const auto pages = OnePage({
        Text(0, 0, 100, 16, "first"),
        Text(0.5, 0.5, 100, 16, "second"),
        Text(100, 0, 100, 16, "apart"),
    });
    // The second box is off by 0.5 on each side, so its edges fall onto the first one's and both
    // start in the same cell. The texts are joined in the order of the objects, and Object stays
    // with the first.
    const TPageGrid grid = BuildPageGrid(pages);
    ASSERT_EQ(grid.Cells.size(), 2u);
    EXPECT_EQ(grid.Cells[0].Text, "first\nsecond");
    EXPECT_EQ(grid.Cells[0].Object->Text, "first");
    EXPECT_EQ(grid.Cells[1].Text, "apart");
}

// Overlapping boxes: no cell's area may cover another cell or another area.
struct TOverlapCase {
    // Also names the test in the list, so it must be unique among the cases even after its blanks
    // become underscores.
    const char* Name;
    std::vector<pages::TPageText> Texts;
    // Expected (row, col, rowspan, colspan) per text, by text.
    std::map<std::string, std::array<std::uint32_t, 4>> Expected;
};

void PrintTo(const TOverlapCase& c, std::ostream* os) { *os << c.Name; }

class PageGridOverlapTest : public ::testing::TestWithParam<TOverlapCase> {};

TEST_P(PageGridOverlapTest, AreasAreTrimmed) {
    const TOverlapCase& c = GetParam();
    std::vector<pages::TPageObject> objects(c.Texts.begin(), c.Texts.end());
    const TPageGrid grid = BuildPageGrid(OnePage(objects));
    for (const auto& [text, area] : c.Expected) {
        const TGridCell& cell = CellWith(grid, text);
        // The extra parentheses keep the macro from taking the commas inside the braces as
        // separators of its own arguments.
        EXPECT_EQ((std::array<std::uint32_t, 4>{cell.Row, cell.Col, cell.RowSpan, cell.ColSpan}), area) << text;
    }
    // No two areas share a grid position.
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken;
    // Marks each covered position once; a second insert of the same position returns false. This
    // finds overlaps even if the expected areas of a case were written wrongly.
    for (const TGridCell& cell : grid.Cells)
        for (std::uint32_t r = 0; r < cell.RowSpan; ++r)
            for (std::uint32_t k = 0; k < cell.ColSpan; ++k)
                EXPECT_TRUE(taken.insert({cell.Row + r, cell.Col + k}).second) << cell.Text;
}

// An area gives way where another cell is in its path. "wide" spans columns 0 to 2 by its edges
// but stops before "inside" in column 1, and column 2 stays uncovered. "tall" would take three
// rows and keeps two, as "below" starts in row 2. "reaching" would take four columns from row 1;
// column 2 already belongs to the area begun in row 0, so it keeps two.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, PageGridOverlapTest,
    ::testing::Values(TOverlapCase{"wide box over the next one in its row",
                                   {Text(0, 0, 300, 16, "wide"), Text(100, 0, 100, 16, "inside")},
                                   {{"wide", {0, 0, 1, 1}}, {"inside", {0, 1, 1, 1}}}},
                      TOverlapCase{"tall box over a cell below",
                                   {Text(0, 0, 100, 48, "tall"), Text(0, 32, 100, 16, "below"),
                                    Text(100, 0, 50, 16, "x"), Text(100, 16, 50, 16, "y")},
                                   {{"tall", {0, 0, 2, 1}}, {"below", {2, 0, 1, 1}}}},
                      TOverlapCase{"box reaching into an area from its left",
                                   {Text(100, 0, 100, 48, "tall"), Text(0, 16, 300, 16, "reaching"),
                                    Text(0, 0, 50, 16, "x"), Text(0, 32, 50, 16, "z")},
                                   {{"tall", {0, 2, 3, 1}}, {"reaching", {1, 0, 1, 2}}}},
                      TOverlapCase{"stacked areas side by side stay whole",
                                   {Text(0, 0, 100, 32, "left"), Text(100, 0, 100, 32, "right"),
                                    Text(200, 0, 10, 16, "a"), Text(200, 16, 10, 16, "b")},
                                   {{"left", {0, 0, 2, 1}}, {"right", {0, 1, 2, 1}}}}),
    [](const ::testing::TestParamInfo<TOverlapCase>& info) {
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(PageGrid, RefusesANonPositiveTolerance) {
    EXPECT_THROW(BuildPageGrid(OnePage({}), 0), std::invalid_argument);
    EXPECT_THROW(BuildPageGrid(OnePage({}), -1), std::invalid_argument);
}

TEST(PageGrid, NoPagesGiveAnEmptyGrid) {
    // No text means no edges at all, and the column count must then be 0.
    const TPageGrid grid = BuildPageGrid(pages::TPreparedPages{});
    EXPECT_EQ(grid.ColumnCount(), 0u);
    EXPECT_TRUE(grid.RowHeights.empty());
    EXPECT_TRUE(grid.Cells.empty());
}

} // namespace
