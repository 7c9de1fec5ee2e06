/*
 * Collects the contents of a workbook in memory and refuses values outside the limits of the
 * format as they are set. Each cell setter checks its position and style, then its value, and
 * hands a small record to Put; texts and styles are kept once in tables of the workbook, and cells
 * refer to them by index. Cells may arrive in any order: Put notes when the order breaks, and
 * Cells() sorts and removes repeats when the list is next read.
 */
#include "platform/xls/workbook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/xls/utf16.h"
#include "platform/rtl/strings.h"

namespace xls {
namespace {

// Width of the digit "0" of Arial 10 pt at 96 dpi, the unit of column widths.
constexpr double DigitWidthPixels = 7.0;
constexpr double CellPaddingPixels = 5.0;
// The product is 65280, which still fits the 16-bit width.
constexpr std::uint16_t MaxColumnWidth = 255 * 256;
constexpr double MaxRowHeightPoints = 409.5;
// The largest 32-bit value is itself refused as a row, so that row + 1 cannot wrap to zero.
constexpr std::uint32_t RowLimit = std::numeric_limits<std::uint32_t>::max();

// The column takes the low 16 bits, so comparing keys compares rows first and then columns. Row 2,
// column 3 gives 2 * 65536 + 3 = 131075.
std::uint64_t PositionKey(const TCell& cell) { return (std::uint64_t{cell.Row} << 16) | cell.Col; }

std::string CellName(std::uint32_t row, std::uint32_t col) {
    return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

} // namespace

std::uint16_t ColumnWidthFromPixels(double pixels) {
    // The negated test also sends NaN to 0, which the cast below could not take.
    if (!(pixels > 0)) return 0;
    // Widths are in 1/256 of a digit: 64 pixels give 2340. The tiny addend stops a rounding error
    // just below a whole number from costing a unit.
    const double width = std::floor(pixels * 256.0 / DigitWidthPixels + 1e-9);
    return static_cast<std::uint16_t>(std::min<double>(width, MaxColumnWidth));
}

std::uint16_t ColumnWidthFromCharacters(double characters) {
    if (!(characters > 0)) return 0;
    // The text width is rounded to whole pixels before the padding is added: 8.43 characters give
    // 59 + 5 = 64 pixels.
    return ColumnWidthFromPixels(std::floor(characters * DigitWidthPixels + 0.5) + CellPaddingPixels);
}

bool IsValidSheetName(const std::string& name) {
    if (!rtl::IsValidUtf8(name)) return false;
    // The length is counted in UTF-16 code units, so a character beyond U+FFFF counts as two.
    const std::u16string wide = rtl::Utf8ToUtf16(name);
    if (wide.empty() || wide.size() > MaxSheetNameLength) return false;
    if (wide.front() == u'\'' || wide.back() == u'\'') return false;
    return wide.find_first_of(u":\\/?*[]") == std::u16string::npos;
}

// --- TStringTable ----------------------------------------------------------

std::uint32_t TStringTable::Add(std::u16string text) {
    // Equal texts share one index, which is the position in Strings; both containers must
    // therefore grow together.
    if (const auto found = Index.find(text); found != Index.end()) return found->second;
    const auto index = static_cast<std::uint32_t>(Strings.size());
    Strings.push_back(std::move(text));
    // The key comes from Strings.back() because text has been moved from.
    Index.emplace(Strings.back(), index);
    return index;
}

// --- TSheet ----------------------------------------------------------------

TSheet::TSheet(std::string name, TWorkbook& book) : SheetName(std::move(name)), Book(book) {}

// The setters call this before changing anything, so a refused cell leaves the sheet as it was.
// The column check also makes their casts to 16 bits lossless.
void TSheet::CheckPosition(std::uint32_t row, std::uint32_t col, TStyleId style) const {
    if (row >= RowLimit)
        throw std::out_of_range("sheet \"" + SheetName + "\": row " + std::to_string(row) + " is out of range");
    if (col >= MaxColumns)
        throw std::out_of_range("sheet \"" + SheetName + "\": column " + std::to_string(col) +
                                " is beyond the last column of a sheet (255)");
    if (style >= Book.StyleList.size())
        throw std::out_of_range("sheet \"" + SheetName + "\": unknown style " + std::to_string(style));
}

// While the cells arrive in order, a repeated position can only be the last one and is replaced at
// once. The first step backwards, such as column 2 after column 3 in one row, clears Ordered; from
// then on cells are simply appended and repeats wait for Cells().
void TSheet::Put(const TCell& cell) {
    if (Ordered && !CellList.empty()) {
        const std::uint64_t last = PositionKey(CellList.back()), key = PositionKey(cell);
        if (key == last) {
            CellList.back() = cell;
            return;
        }
        Ordered = key > last;
    }
    CellList.push_back(cell);
    RowEnd = std::max(RowEnd, cell.Row + 1);
}

void TSheet::SetText(std::uint32_t row, std::uint32_t col, std::string_view utf8, TStyleId style) {
    CheckPosition(row, col, style);
    std::u16string text;
    // The error is thrown again with the sheet and cell added, since the conversion knows only the
    // byte offset.
    try {
        text = StrictUtf8ToUtf16(utf8);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("sheet \"" + SheetName + "\", " + CellName(row, col) + ": " + e.what());
    }
    if (text.size() > MaxTextLength)
        throw std::invalid_argument("sheet \"" + SheetName + "\", " + CellName(row, col) + ": the text has " +
                                    std::to_string(text.size()) + " characters; a cell holds at most 32767");
    Put({.Row = row,
         .Col = static_cast<std::uint16_t>(col),
         .Style = style,
         .String = Book.StringList.Add(std::move(text)),
         .Kind = TCellKind::Text});
}

void TSheet::SetNumber(std::uint32_t row, std::uint32_t col, double value, TStyleId style) {
    CheckPosition(row, col, style);
    if (!std::isfinite(value))
        throw std::invalid_argument("sheet \"" + SheetName + "\", " + CellName(row, col) +
                                    ": the number is not finite");
    Put({.Row = row,
         .Col = static_cast<std::uint16_t>(col),
         .Style = style,
         .Kind = TCellKind::Number,
         .Number = value});
}

void TSheet::SetBlank(std::uint32_t row, std::uint32_t col, TStyleId style) {
    CheckPosition(row, col, style);
    Put({.Row = row, .Col = static_cast<std::uint16_t>(col), .Style = style, .Kind = TCellKind::Blank});
}

void TSheet::SetColumnWidth(std::uint32_t col, std::uint16_t width) {
    if (col >= MaxColumns)
        throw std::out_of_range("sheet \"" + SheetName + "\": column " + std::to_string(col) +
                                " is beyond the last column of a sheet (255)");
    // A width that is too large is cut to the maximum, whereas a bad row height throws.
    Widths[col] = std::min(width, MaxColumnWidth);
}

void TSheet::SetRowHeight(std::uint32_t row, double points) {
    if (row >= RowLimit)
        throw std::out_of_range("sheet \"" + SheetName + "\": row " + std::to_string(row) + " is out of range");
    // The negated range test refuses NaN as well.
    if (!(points >= 0 && points <= MaxRowHeightPoints))
        throw std::invalid_argument("sheet \"" + SheetName + "\": row height " + std::to_string(points) +
                                    " points is outside 0 to 409.5");
    // Heights are kept in twentieths of a point: 12.75 becomes 255, and the maximum 409.5 becomes
    // 8190.
    Heights[row] = static_cast<std::uint16_t>(std::lround(points * 20));
}

void TSheet::Merge(const TCellRange& range) {
    // Both ends of the range are inclusive, so equal first and last values are valid.
    if (range.FirstRow > range.LastRow || range.FirstCol > range.LastCol || range.LastCol >= MaxColumns ||
        range.LastRow >= RowLimit)
        throw std::out_of_range("sheet \"" + SheetName + "\": invalid merged range from " +
                                CellName(range.FirstRow, range.FirstCol) + " to " +
                                CellName(range.LastRow, range.LastCol));
    if (range.FirstRow == range.LastRow && range.FirstCol == range.LastCol) return;  // one cell: nothing to merge
    MergedRanges.push_back(range);
}

void TSheet::AddPageBreak(std::uint32_t row) {
    if (row > 0) Breaks.insert(row);  // the first row always starts a page
}

// Although const, this may reorder and shorten the stored list. The reference returned is to that
// list itself, so later setter calls change what it shows.
const std::vector<TCell>& TSheet::Cells() const {
    if (!Ordered) {
        // Stability matters: cells at one position keep the order in which they were set, so the
        // last one wins below. Setting rows 5, 2 and 5 again in one column leaves row 2 and the
        // second row 5.
        std::stable_sort(CellList.begin(), CellList.end(),
                         [](const TCell& a, const TCell& b) { return PositionKey(a) < PositionKey(b); });
        // Of the cells set at one position the last one set stays.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < CellList.size(); ++i) {
            if (kept > 0 && PositionKey(CellList[kept - 1]) == PositionKey(CellList[i]))
                CellList[kept - 1] = CellList[i];
            else
                CellList[kept++] = CellList[i];
        }
        CellList.resize(kept);
        // Put may now compare with the last cell again, as the list is sorted and free of repeats.
        Ordered = true;
    }
    return CellList;
}

std::uint32_t TSheet::RowCount() const {
    // A row with only a height counts too: with the last cell in row 9 and a height on row 20, the
    // result is 21. Merged ranges and page breaks do not extend it.
    return Heights.empty() ? RowEnd : std::max(RowEnd, Heights.rbegin()->first + 1);
}

// --- TWorkbook -------------------------------------------------------------

TWorkbook::TWorkbook() { AddStyle(TCellStyle{}); }

TSheet& TWorkbook::AddSheet(const std::string& name) {
    if (!IsValidSheetName(name))
        throw std::invalid_argument("invalid sheet name \"" + name +
                                    "\": it needs 1 to 31 characters, none of : \\ / ? * [ ], and no apostrophe "
                                    "at either end");
    // Names are compared in folded form, so "Data" and "DATA" clash.
    const std::u16string folded = UpperCased(rtl::Utf8ToUtf16(name));
    for (const auto& sheet : SheetList)
        if (UpperCased(rtl::Utf8ToUtf16(sheet->Name())) == folded)
            throw std::invalid_argument("the sheet name \"" + name + "\" is already used");
    SheetList.push_back(std::unique_ptr<TSheet>(new TSheet(name, *this)));
    // Sheets are held by pointer, so this reference stays valid when more sheets are added.
    return *SheetList.back();
}

std::size_t TWorkbook::TStyleHash::operator()(const TCellStyle& style) const {
    std::size_t hash = std::hash<std::string>{}(style.Font.Name);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<double>{}(style.Font.Size));
    // The flags and alignments are packed into one number before mixing: bold with word wrap
    // contributes 1 + 8 = 9. Overlapping bits would cost only extra collisions, not wrong matches.
    mix((style.Font.Bold ? 1u : 0u) | (style.Font.Italic ? 2u : 0u) | (style.Font.Underline ? 4u : 0u) |
        (style.WordWrap ? 8u : 0u) | (static_cast<unsigned>(style.HAlign) << 4) |
        (static_cast<unsigned>(style.VAlign) << 8));
    mix(std::hash<std::string>{}(style.NumberFormat));
    return hash;
}

TStyleId TWorkbook::AddStyle(const TCellStyle& style) {
    TCellStyle normal = style;
    normal.Font.Size = std::round(style.Font.Size * 20) / 20;  // the file keeps twentieths of a point
    // Looking up the rounded style lets sizes 10 and 10.02 share one id. A style found here passed
    // the checks below when it was added, and it is still returned when the table is full.
    if (const auto found = StyleIndex.find(normal); found != StyleIndex.end()) return found->second;

    // Invalid UTF-8 is reported as length 0, so the tests for empty text refuse it too.
    const auto length = [](const std::string& text) {
        return rtl::IsValidUtf8(text) ? rtl::Utf8ToUtf16(text).size() : std::size_t{0};
    };
    const std::size_t nameLength = length(normal.Font.Name);
    if (nameLength == 0 || nameLength > 31)
        throw std::invalid_argument("invalid font name \"" + normal.Font.Name +
                                    "\": it needs 1 to 31 characters of UTF-8");
    if (!(normal.Font.Size >= 1 && normal.Font.Size <= 409))
        throw std::invalid_argument("font size " + std::to_string(style.Font.Size) +
                                    " is outside 1 to 409 points");
    const std::size_t formatLength = length(normal.NumberFormat);
    if (formatLength == 0 || formatLength > 255)
        throw std::invalid_argument("invalid number format \"" + normal.NumberFormat +
                                    "\": it needs 1 to 255 characters of UTF-8");
    // This comes before either container changes, so a refused style leaves both as they were.
    if (StyleList.size() >= MaxCellStyles)
        throw std::length_error("a workbook holds at most " + std::to_string(MaxCellStyles) +
                                " different cell styles");
    // The id is the position in StyleList, which CheckPosition relies on when it compares a style
    // with the size of the list.
    const auto id = static_cast<TStyleId>(StyleList.size());
    StyleList.push_back(normal);
    StyleIndex.emplace(std::move(normal), id);
    return id;
}

} // namespace xls
