#pragma once
// The content of an Excel 97-2003 workbook before it is written: sheets of
// text, number and blank cells, each cell with a style (font, alignment,
// number format, word wrap), column widths, row heights, merged areas,
// horizontal page breaks and the page setup.  biff8_writer.h writes it.
//
// Rows are counted from 0 without the file format's limit of 65536 rows per
// sheet: the writer continues a longer sheet on further sheets.  Columns are
// counted from 0 and limited to 256 (0..255), which the file format cannot
// exceed.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xls {

constexpr std::uint32_t MaxRowsPerSheet = 65536;
constexpr std::uint32_t MaxColumns = 256;
constexpr std::size_t MaxCellStyles = 4000;   // cell formats Excel 97-2003 accepts in one workbook
constexpr std::size_t MaxTextLength = 32767;  // characters in one cell
constexpr std::size_t MaxSheetNameLength = 31;

enum class THorizontalAlign : std::uint8_t { General = 0, Left = 1, Centre = 2, Right = 3, Justify = 5 };
enum class TVerticalAlign : std::uint8_t { Top = 0, Centre = 1, Bottom = 2, Justify = 3 };

struct TCellFont {
    std::string Name = "Arial";
    double Size = 10.0;  // points; kept to the file's resolution of 1/20 point
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TCellFont&) const = default;
};

struct TCellStyle {
    TCellFont Font;
    THorizontalAlign HAlign = THorizontalAlign::General;
    TVerticalAlign VAlign = TVerticalAlign::Bottom;
    std::string NumberFormat = "General";  // "General" or an Excel format code such as "#,##0.00"
    bool WordWrap = false;
    bool operator==(const TCellStyle&) const = default;
};

// A style registered with TWorkbook::AddStyle; DefaultStyle is TCellStyle{}.
using TStyleId = std::uint16_t;
constexpr TStyleId DefaultStyle = 0;

enum class TCellKind : std::uint8_t { Blank, Text, Number };

struct TCell {
    std::uint32_t Row = 0;
    std::uint16_t Col = 0;
    TStyleId Style = DefaultStyle;
    std::uint32_t String = 0;  // Text: index into the workbook's string table
    TCellKind Kind = TCellKind::Blank;
    double Number = 0;  // Number: the value
};

// A rectangle of cells, both ends included.
struct TCellRange {
    std::uint32_t FirstRow = 0, LastRow = 0;
    std::uint16_t FirstCol = 0, LastCol = 0;
};

// Paper sizes as the file numbers them.
enum class TPaperSize : std::uint16_t { Undefined = 0, Letter = 1, A3 = 8, A4 = 9, A5 = 11, Legal = 5 };

struct TPageSetup {
    TPaperSize Paper = TPaperSize::Undefined;  // Undefined leaves the printer's default
    bool Landscape = false;
};

// Column widths are kept as the file stores them: 1/256 of the width of the
// digit "0" in the default font (Arial 10 pt, 7 pixels at 96 dpi), cell
// padding included.
std::uint16_t ColumnWidthFromPixels(double pixels);
std::uint16_t ColumnWidthFromCharacters(double characters);

// The unique texts of a workbook, in the order first added, as UTF-16.
class TStringTable {
public:
    TStringTable() = default;
    TStringTable(const TStringTable&) = delete;  // the index points into this table's strings
    TStringTable& operator=(const TStringTable&) = delete;

    std::uint32_t Add(std::u16string text);
    const std::u16string& operator[](std::uint32_t index) const { return Strings[index]; }
    std::size_t Size() const { return Strings.size(); }

private:
    std::deque<std::u16string> Strings;  // a deque never moves its elements, so the views stay valid
    std::unordered_map<std::u16string_view, std::uint32_t> Index;
};

class TWorkbook;

// A sheet of a workbook, made by TWorkbook::AddSheet.
class TSheet {
public:
    TSheet(const TSheet&) = delete;
    TSheet& operator=(const TSheet&) = delete;

    const std::string& Name() const { return SheetName; }

    // Setting a cell that is already set replaces it.  Throw
    // std::out_of_range for a column beyond 255 or an unknown style and
    // std::invalid_argument for text that is not UTF-8 or is longer than
    // 32767 characters, or a number that is not finite.
    void SetText(std::uint32_t row, std::uint32_t col, std::string_view utf8, TStyleId style = DefaultStyle);
    void SetNumber(std::uint32_t row, std::uint32_t col, double value, TStyleId style = DefaultStyle);
    void SetBlank(std::uint32_t row, std::uint32_t col, TStyleId style);

    // Width as from ColumnWidthFromPixels / ColumnWidthFromCharacters.
    void SetColumnWidth(std::uint32_t col, std::uint16_t width);
    // Height in points, 0 to 409.5; kept to 1/20 point.
    void SetRowHeight(std::uint32_t row, double points);
    // Merges the range into one cell showing its top-left cell.  Ranges must
    // not overlap one another (Excel refuses files where they do).
    void Merge(const TCellRange& range);
    // The given row starts a new printed page.
    void AddPageBreak(std::uint32_t row);
    void SetPageSetup(const TPageSetup& setup) { Setup = setup; }

    // The cells ordered by row, then column; at most one per position.
    // Orders them on first use after cells were set out of order, so it is
    // not to be called from two threads at once.
    const std::vector<TCell>& Cells() const;
    const std::array<std::optional<std::uint16_t>, MaxColumns>& ColumnWidths() const { return Widths; }
    const std::map<std::uint32_t, std::uint16_t>& RowHeights() const { return Heights; }  // twips
    const std::vector<TCellRange>& Merges() const { return MergedRanges; }
    const std::set<std::uint32_t>& PageBreaks() const { return Breaks; }
    const TPageSetup& PageSetup() const { return Setup; }
    // One more than the last row that holds a cell or a row height (0 when none).
    std::uint32_t RowCount() const;

private:
    friend class TWorkbook;
    TSheet(std::string name, TWorkbook& book);
    void CheckPosition(std::uint32_t row, std::uint32_t col, TStyleId style) const;
    void Put(const TCell& cell);

    std::string SheetName;
    TWorkbook& Book;
    // Cells are appended; the rare caller that sets them out of order pays
    // for one sort when they are read.
    mutable std::vector<TCell> CellList;
    mutable bool Ordered = true;
    std::uint32_t RowEnd = 0;
    std::array<std::optional<std::uint16_t>, MaxColumns> Widths{};
    std::map<std::uint32_t, std::uint16_t> Heights;
    std::vector<TCellRange> MergedRanges;
    std::set<std::uint32_t> Breaks;
    TPageSetup Setup;
};

class TWorkbook {
public:
    TWorkbook();
    // Sheets refer to their workbook, so it stays where it was made.
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    // Adds a sheet.  The name must have 1 to 31 characters, none of
    // : \ / ? * [ ], not begin or end with an apostrophe, and differ from the
    // other sheets' names regardless of case; std::invalid_argument otherwise.
    TSheet& AddSheet(const std::string& name);

    // Registers a style and returns its id; the same style gives the same id.
    // std::invalid_argument for an empty or over-long font name or number
    // format, or a font size outside 1..409 points; std::length_error past
    // MaxCellStyles different styles.
    TStyleId AddStyle(const TCellStyle& style);

    const std::vector<std::unique_ptr<TSheet>>& Sheets() const { return SheetList; }
    const std::vector<TCellStyle>& Styles() const { return StyleList; }
    const TStringTable& Strings() const { return StringList; }

private:
    friend class TSheet;
    struct TStyleHash {
        std::size_t operator()(const TCellStyle& style) const;
    };
    TStringTable StringList;
    std::vector<TCellStyle> StyleList;
    std::unordered_map<TCellStyle, TStyleId, TStyleHash> StyleIndex;
    std::vector<std::unique_ptr<TSheet>> SheetList;
};

// True when the name is acceptable as a sheet name (see AddSheet).
bool IsValidSheetName(const std::string& name);

} // namespace xls
