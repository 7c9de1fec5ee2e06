#include "platform/xls/biff8_writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "platform/os/atomic_file.h"
#include "platform/xls/biff_buffer.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/sheet_split.h"
#include "platform/xls/utf16.h"
#include "platform/xls/xls_error.h"
#include "platform/rtl/strings.h"

namespace xls {
namespace {

// Record types.
constexpr std::uint16_t RecBof = 0x0809, RecEof = 0x000A, RecCodepage = 0x0042, RecWindowProtect = 0x0019,
                        RecProtect = 0x0012, RecPassword = 0x0013, RecWindow1 = 0x003D, RecBackup = 0x0040,
                        RecHideObj = 0x008D, RecDateMode = 0x0022, RecPrecision = 0x000E, RecBookBool = 0x00DA,
                        RecFont = 0x0031, RecFormat = 0x041E, RecXf = 0x00E0, RecStyle = 0x0293,
                        RecBoundSheet = 0x0085, RecSst = 0x00FC, RecExtSst = 0x00FF, RecContinue = 0x003C,
                        RecDefaultRowHeight = 0x0225, RecWsBool = 0x0081, RecHPageBreaks = 0x001B,
                        RecSetup = 0x00A1, RecDefColWidth = 0x0055, RecColInfo = 0x007D, RecDimensions = 0x0200,
                        RecRow = 0x0208, RecLabelSst = 0x00FD, RecNumber = 0x0203, RecBlank = 0x0201,
                        RecWindow2 = 0x023E, RecMergedCells = 0x00E5;

constexpr std::uint16_t CodepageUtf16 = 1200;
constexpr std::uint16_t FirstCellXf = 16;  // XFs 0-14 are styles, 15 the default cell format
constexpr std::uint16_t DefaultCellXf = 15;
constexpr std::uint16_t FirstCustomFormat = 164;  // numbers below are Excel's built-in formats
constexpr std::uint16_t DefaultRowTwips = 255;    // 12.75 points
constexpr std::uint32_t RowsPerBlock = 32;        // rows per group of ROW records, as Excel writes them
constexpr std::size_t MaxPageBreaks = 1026;
constexpr std::size_t RangesPerMergeRecord = 1026;
constexpr std::size_t MinimumStreamSize = 4096;

// --- Fonts, number formats and XFs ----------------------------------------

// The distinct fonts and number formats of the workbook's styles, numbered as
// the XF records refer to them.
class TFormatting {
public:
    explicit TFormatting(const TWorkbook& book) {
        for (const TCellStyle& style : book.Styles()) {
            const auto alignment =
                static_cast<std::uint8_t>(static_cast<unsigned>(style.HAlign) | (style.WordWrap ? 0x08u : 0u) |
                                          (static_cast<unsigned>(style.VAlign) << 4));
            CellXfs.push_back({FontIndex(style.Font), FormatIndex(style.NumberFormat), alignment});
        }
    }

    void Write(TBiffBuffer& out) const {
        // Fonts 0 to 3 are the default font, as Excel writes them; the file
        // numbers fonts without an index 4.
        for (int i = 0; i < 4; ++i) WriteFont(out, TCellFont{});
        for (const TCellFont& font : Fonts) WriteFont(out, font);
        for (std::size_t i = 0; i < FormatCodes.size(); ++i) {
            out.Begin(RecFormat);
            out.U16(static_cast<std::uint16_t>(FirstCustomFormat + i));
            out.LongString(rtl::Utf8ToUtf16(FormatCodes[i]));
            out.End();
        }
        // Style XFs (locked, no parent, bottom-aligned): Normal, then the
        // fourteen outline-level styles Excel expects, with the fonts Excel
        // gives them.  Then the default cell format and one XF per cell style.
        WriteXf(out, {0, 0, 0x20}, 0xFFF5, 0x0000);
        for (std::uint16_t i = 1; i < 15; ++i)
            WriteXf(out, {static_cast<std::uint16_t>(i < 3 ? 1 : i < 5 ? 2 : 0), 0, 0x20}, 0xFFF5, 0xF400);
        WriteXf(out, {0, 0, 0x20}, 0x0001, 0x0000);
        // Cell XFs: locked, parent style Normal; the upper bits say that each
        // sets its own number format, font, alignment, border, pattern and
        // protection.
        for (const TXfFields& xf : CellXfs) WriteXf(out, xf, 0x0001, 0xFC00);
        out.Begin(RecStyle);  // the built-in style Normal is XF 0
        out.U16(0x8000);
        out.U8(0);
        out.U8(0xFF);
        out.End();
    }

private:
    using TFontKey = std::tuple<std::string, long, bool, bool, bool>;
    struct TXfFields {
        std::uint16_t Font = 0;
        std::uint16_t Format = 0;
        std::uint8_t Alignment = 0;  // horizontal, wrap, vertical
    };

    static TFontKey KeyOf(const TCellFont& font) {
        return {font.Name, std::lround(font.Size * 20), font.Bold, font.Italic, font.Underline};
    }

    std::uint16_t FontIndex(const TCellFont& font) {
        if (KeyOf(font) == KeyOf(TCellFont{})) return 0;
        const auto [it, added] =
            FontIndexes.try_emplace(KeyOf(font), static_cast<std::uint16_t>(Fonts.size() + 5));
        if (added) Fonts.push_back(font);
        return it->second;
    }

    std::uint16_t FormatIndex(const std::string& code) {
        if (code == "General") return 0;
        const auto [it, added] =
            FormatIndexes.try_emplace(code, static_cast<std::uint16_t>(FirstCustomFormat + FormatCodes.size()));
        if (added) FormatCodes.push_back(code);
        return it->second;
    }

    static void WriteFont(TBiffBuffer& out, const TCellFont& font) {
        out.Begin(RecFont);
        out.U16(static_cast<std::uint16_t>(std::lround(font.Size * 20)));  // twips
        // Bit 0 repeats the bold weight, as older readers take boldness from it.
        out.U16(static_cast<std::uint16_t>((font.Bold ? 0x0001 : 0x0000) | (font.Italic ? 0x0002 : 0x0000)));
        out.U16(0x7FFF);                 // automatic colour
        out.U16(font.Bold ? 700 : 400);  // weight
        out.U16(0);                      // neither superscript nor subscript
        out.U8(font.Underline ? 0x01 : 0x00);
        out.U8(0);  // font family: not known
        out.U8(0);  // character set: ANSI
        out.U8(0);
        out.ShortString(rtl::Utf8ToUtf16(font.Name));
        out.End();
    }

    static void WriteXf(TBiffBuffer& out, const TXfFields& xf, std::uint16_t flags, std::uint16_t attributes) {
        out.Begin(RecXf);
        out.U16(xf.Font);
        out.U16(xf.Format);
        out.U16(flags);
        out.U8(xf.Alignment);
        out.U8(0);            // no rotation
        out.U16(attributes);  // no indent; which attributes the XF sets
        out.Zeros(8);         // no borders, no pattern
        out.U16(0x20C0);      // pattern colours: system foreground and background
        out.End();
    }

    std::vector<TCellFont> Fonts;
    std::map<TFontKey, std::uint16_t> FontIndexes;
    std::vector<std::string> FormatCodes;  // custom formats in index order
    std::map<std::string, std::uint16_t> FormatIndexes;
    std::vector<TXfFields> CellXfs;  // one per cell style, in style order
};

// --- Shared strings ------------------------------------------------------

// The shared string table: SST, with CONTINUE records where it outgrows a
// record, then EXTSST, the index Excel uses to find strings in it.
void WriteSharedStrings(TBiffBuffer& out, const TStringTable& strings, std::uint32_t references) {
    const std::size_t count = strings.Size();
    const std::size_t perBucket = std::max<std::size_t>(8, (count + 127) / 128);
    std::vector<std::pair<std::uint32_t, std::uint16_t>> buckets;  // stream position, offset in its record

    out.Begin(RecSst);
    out.U32(references);
    out.U32(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::u16string& text = strings[static_cast<std::uint32_t>(i)];
        const bool latin1 = FitsLatin1(text);
        const std::size_t charSize = latin1 ? 1 : 2;
        // The count and option byte stay with the first character.
        if (out.RoomLeft() < 3 + (text.empty() ? 0 : charSize)) {
            out.End();
            out.Begin(RecContinue);
        }
        if (i % perBucket == 0)
            buckets.emplace_back(static_cast<std::uint32_t>(out.Position()),
                                 static_cast<std::uint16_t>(out.Position() - out.OpenRecordPosition()));
        out.U16(static_cast<std::uint16_t>(text.size()));
        out.U8(latin1 ? 0x00 : 0x01);
        std::size_t done = 0;
        while (done < text.size()) {
            std::size_t room = out.RoomLeft() / charSize;
            if (room == 0) {
                // A string split over records repeats its option byte.
                out.End();
                out.Begin(RecContinue);
                out.U8(latin1 ? 0x00 : 0x01);
                room = out.RoomLeft() / charSize;
            }
            const std::size_t take = std::min(room, text.size() - done);
            out.Characters(std::u16string_view(text).substr(done, take), latin1);
            done += take;
        }
    }
    out.End();

    out.Begin(RecExtSst);
    out.U16(static_cast<std::uint16_t>(perBucket));
    for (const auto& [position, offset] : buckets) {
        out.U32(position);
        out.U16(offset);
        out.U16(0);
    }
    out.End();
}

// --- Workbook globals ----------------------------------------------------

void WriteBof(TBiffBuffer& out, std::uint16_t kind) {
    out.Begin(RecBof);
    out.U16(0x0600);  // BIFF8
    out.U16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
    out.U16(0x0DBB);  // build and year of the application format
    out.U16(0x07CC);
    out.U32(0x00000000);  // file history
    out.U32(0x00000006);  // lowest BIFF version that can read the file
    out.End();
}

void WriteSimple(TBiffBuffer& out, std::uint16_t type, std::uint16_t value) {
    out.Begin(type);
    out.U16(value);
    out.End();
}

void WriteEof(TBiffBuffer& out) {
    out.Begin(RecEof);
    out.End();
}

// Writes the globals and returns, per sheet part, the stream position of the
// BOUNDSHEET field that must receive the position of the sheet's BOF.
std::vector<std::size_t> WriteGlobals(TBiffBuffer& out, const TWorkbook& book,
                                      const std::vector<TSheetPart>& parts) {
    WriteBof(out, 0x0005);
    WriteSimple(out, RecCodepage, CodepageUtf16);
    WriteSimple(out, RecWindowProtect, 0);
    WriteSimple(out, RecProtect, 0);
    WriteSimple(out, RecPassword, 0);

    out.Begin(RecWindow1);
    out.U16(0);  // window position and size, in twips
    out.U16(0);
    out.U16(0x4000);
    out.U16(0x2000);
    out.U16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
    out.U16(0);       // the active sheet
    out.U16(0);       // the first sheet tab shown
    out.U16(1);       // sheets selected
    out.U16(0x0258);  // width of the tab bar, in 1/1000 of the window
    out.End();

    WriteSimple(out, RecBackup, 0);
    WriteSimple(out, RecHideObj, 0);
    WriteSimple(out, RecDateMode, 0);   // dates count from 1900
    WriteSimple(out, RecPrecision, 1);  // full precision
    WriteSimple(out, RecBookBool, 0);

    TFormatting(book).Write(out);

    std::vector<std::size_t> offsets;
    for (const TSheetPart& part : parts) {
        out.Begin(RecBoundSheet);
        offsets.push_back(out.Position());
        out.U32(0);  // patched once the sheet's position is known
        out.U8(0);   // visible
        out.U8(0);   // worksheet
        out.ShortString(rtl::Utf8ToUtf16(part.Name));
        out.End();
    }

    std::uint32_t references = 0;
    for (const auto& sheet : book.Sheets())
        for (const TCell& cell : sheet->Cells()) references += cell.Kind == TCellKind::Text;
    WriteSharedStrings(out, book.Strings(), references);
    WriteEof(out);
    return offsets;
}

// --- Worksheet -----------------------------------------------------------

void WritePageSetup(TBiffBuffer& out, const TPageSetup& setup) {
    const bool printerDefaults = setup.Paper == TPaperSize::Undefined && !setup.Landscape;
    out.Begin(RecSetup);
    out.U16(static_cast<std::uint16_t>(setup.Paper));
    out.U16(100);  // scale, per cent
    out.U16(1);    // first page number
    out.U16(1);    // fit to one page wide ...
    out.U16(1);    // ... and one tall, when fitting is switched on (it is not)
    out.U16(static_cast<std::uint16_t>((setup.Landscape ? 0x0000 : 0x0002) | (printerDefaults ? 0x0004 : 0x0000)));
    out.U16(600);  // resolution, dots per inch
    out.U16(600);
    out.F64(0.5);  // header and footer margins, inches
    out.F64(0.5);
    out.U16(1);  // copies
    out.End();
}

void WriteColumnWidths(TBiffBuffer& out, const TSheet& sheet) {
    const auto& widths = sheet.ColumnWidths();
    for (std::uint32_t col = 0; col < MaxColumns;) {
        if (!widths[col]) {
            ++col;
            continue;
        }
        std::uint32_t last = col;
        while (last + 1 < MaxColumns && widths[last + 1] == widths[col]) ++last;
        out.Begin(RecColInfo);
        out.U16(static_cast<std::uint16_t>(col));
        out.U16(static_cast<std::uint16_t>(last));
        out.U16(*widths[col]);
        out.U16(DefaultCellXf);
        out.U16(0x0002);  // width set by the user
        out.U16(0);
        out.End();
        col = last + 1;
    }
}

// A row of the part that needs a ROW record: it holds cells or has its own height.
struct TRowEntry {
    std::uint32_t Row = 0;  // in the part
    std::uint16_t FirstCol = 0, EndCol = 0;
    std::optional<std::uint16_t> Twips;
    std::size_t CellBegin = 0, CellEnd = 0;
};

std::vector<TRowEntry> CollectRows(const TSheetPart& part) {
    const std::vector<TCell>& cells = part.Sheet->Cells();
    const auto& heights = part.Sheet->RowHeights();
    const std::uint64_t partEnd = std::uint64_t{part.FirstRow} + MaxRowsPerSheet;
    auto height = heights.lower_bound(part.FirstRow);
    const auto heightEnd =
        partEnd > 0xFFFFFFFFu ? heights.end() : heights.lower_bound(static_cast<std::uint32_t>(partEnd));
    std::vector<TRowEntry> rows;
    std::size_t cell = part.CellBegin;
    while (cell < part.CellEnd || height != heightEnd) {
        const std::uint32_t row = std::min(cell < part.CellEnd ? cells[cell].Row : 0xFFFFFFFFu,
                                           height != heightEnd ? height->first : 0xFFFFFFFFu);
        TRowEntry entry;
        entry.Row = row - part.FirstRow;
        entry.CellBegin = cell;
        while (cell < part.CellEnd && cells[cell].Row == row) ++cell;
        entry.CellEnd = cell;
        if (entry.CellEnd > entry.CellBegin) {
            entry.FirstCol = cells[entry.CellBegin].Col;
            entry.EndCol = static_cast<std::uint16_t>(cells[entry.CellEnd - 1].Col + 1);
        }
        if (height != heightEnd && height->first == row) entry.Twips = (height++)->second;
        rows.push_back(entry);
    }
    return rows;
}

void WriteDimensions(TBiffBuffer& out, const std::vector<TRowEntry>& rows) {
    // The rows and columns that hold cells, last ones excluded; all zero for
    // a sheet without cells.
    std::uint32_t firstRow = 0, endRow = 0;
    std::uint16_t firstCol = 0xFFFF, endCol = 0;
    for (const TRowEntry& row : rows) {
        if (row.CellEnd == row.CellBegin) continue;
        if (endRow == 0) firstRow = row.Row;
        endRow = row.Row + 1;
        firstCol = std::min(firstCol, row.FirstCol);
        endCol = std::max(endCol, row.EndCol);
    }
    if (endRow == 0) firstCol = 0;
    out.Begin(RecDimensions);
    out.U32(firstRow);
    out.U32(endRow);
    out.U16(firstCol);
    out.U16(endCol);
    out.U16(0);
    out.End();
}

void WriteCells(TBiffBuffer& out, const TSheetPart& part, const std::vector<TRowEntry>& rows) {
    const std::vector<TCell>& cells = part.Sheet->Cells();
    for (std::size_t block = 0; block < rows.size();) {
        std::size_t blockEnd = block;
        while (blockEnd < rows.size() && rows[blockEnd].Row / RowsPerBlock == rows[block].Row / RowsPerBlock)
            ++blockEnd;
        for (std::size_t r = block; r < blockEnd; ++r) {
            const TRowEntry& row = rows[r];
            out.Begin(RecRow);
            out.U16(static_cast<std::uint16_t>(row.Row));
            out.U16(row.FirstCol);
            out.U16(row.EndCol);
            out.U16(row.Twips.value_or(DefaultRowTwips));
            out.U16(0);
            out.U16(0);
            // Bit 8 is always set; bit 6 marks a height of its own; the upper
            // word is the default cell XF.
            out.U32(0x0100u | (row.Twips ? 0x0040u : 0u) | (std::uint32_t{DefaultCellXf} << 16));
            out.End();
        }
        for (std::size_t r = block; r < blockEnd; ++r) {
            for (std::size_t c = rows[r].CellBegin; c < rows[r].CellEnd; ++c) {
                const TCell& cell = cells[c];
                const auto xf = static_cast<std::uint16_t>(FirstCellXf + cell.Style);
                switch (cell.Kind) {
                case TCellKind::Text: out.Begin(RecLabelSst); break;
                case TCellKind::Number: out.Begin(RecNumber); break;
                case TCellKind::Blank: out.Begin(RecBlank); break;
                }
                out.U16(static_cast<std::uint16_t>(rows[r].Row));
                out.U16(cell.Col);
                out.U16(xf);
                if (cell.Kind == TCellKind::Text) out.U32(cell.String);
                if (cell.Kind == TCellKind::Number) out.F64(cell.Number);
                out.End();
            }
        }
        block = blockEnd;
    }
}

void WritePageBreaks(TBiffBuffer& out, const TSheetPart& part) {
    const auto& breaks = part.Sheet->PageBreaks();
    std::vector<std::uint16_t> rows;
    for (auto it = breaks.upper_bound(part.FirstRow);
         it != breaks.end() && *it - part.FirstRow < MaxRowsPerSheet && rows.size() < MaxPageBreaks; ++it)
        rows.push_back(static_cast<std::uint16_t>(*it - part.FirstRow));
    if (rows.empty()) return;
    out.Begin(RecHPageBreaks);
    out.U16(static_cast<std::uint16_t>(rows.size()));
    for (std::uint16_t row : rows) {
        out.U16(row);  // the first row of the new page
        out.U16(0);    // across all columns
        out.U16(255);
    }
    out.End();
}

void WriteMerges(TBiffBuffer& out, const TSheetPart& part) {
    std::vector<TCellRange> ranges;
    const std::uint64_t partEnd = std::uint64_t{part.FirstRow} + MaxRowsPerSheet;
    for (const TCellRange& range : part.Sheet->Merges()) {
        if (range.FirstRow < part.FirstRow || range.FirstRow >= partEnd) continue;
        TCellRange local = range;
        local.FirstRow -= part.FirstRow;
        local.LastRow =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(range.LastRow, partEnd - 1) - part.FirstRow);
        if (local.FirstRow == local.LastRow && local.FirstCol == local.LastCol) continue;
        ranges.push_back(local);
    }
    for (std::size_t first = 0; first < ranges.size(); first += RangesPerMergeRecord) {
        const std::size_t count = std::min(RangesPerMergeRecord, ranges.size() - first);
        out.Begin(RecMergedCells);
        out.U16(static_cast<std::uint16_t>(count));
        for (std::size_t i = first; i < first + count; ++i) {
            out.U16(static_cast<std::uint16_t>(ranges[i].FirstRow));
            out.U16(static_cast<std::uint16_t>(ranges[i].LastRow));
            out.U16(ranges[i].FirstCol);
            out.U16(ranges[i].LastCol);
        }
        out.End();
    }
}

void WriteSheet(TBiffBuffer& out, const TSheetPart& part, bool active) {
    const std::vector<TRowEntry> rows = CollectRows(part);
    WriteBof(out, 0x0010);
    out.Begin(RecDefaultRowHeight);
    out.U16(0);
    out.U16(DefaultRowTwips);
    out.End();
    WriteSimple(out, RecWsBool, 0x04C1);  // automatic page breaks shown, outline symbols below and right
    WritePageBreaks(out, part);
    WritePageSetup(out, part.Sheet->PageSetup());
    WriteSimple(out, RecDefColWidth, 8);
    WriteColumnWidths(out, *part.Sheet);
    WriteDimensions(out, rows);
    WriteCells(out, part, rows);

    out.Begin(RecWindow2);
    // Gridlines, headings, zero values, default grid colour, outline symbols;
    // the active sheet is also selected and shown.
    out.U16(static_cast<std::uint16_t>(0x00B6 | (active ? 0x0600 : 0x0000)));
    out.U16(0);     // top row shown
    out.U16(0);     // left column shown
    out.U16(0x40);  // grid colour: automatic
    out.U16(0);
    out.U16(0);  // zoom levels: default
    out.U16(0);
    out.U32(0);
    out.End();

    WriteMerges(out, part);
    WriteEof(out);
}

} // namespace

std::vector<std::uint8_t> BuildWorkbookStream(const TWorkbook& book) {
    if (book.Sheets().empty()) throw std::invalid_argument("the workbook has no sheet");
    const std::vector<TSheetPart> parts = SplitSheets(book);

    std::size_t estimate = 4096 + book.Strings().Size() * 16;
    for (const auto& sheet : book.Sheets()) estimate += sheet->Cells().size() * 18;
    TBiffBuffer out;
    out.Reserve(estimate);

    const std::vector<std::size_t> offsets = WriteGlobals(out, book, parts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (out.Position() > 0xFFFFFFFFu) throw std::length_error("the workbook exceeds 4 GiB");
        out.PatchU32(offsets[i], static_cast<std::uint32_t>(out.Position()));
        WriteSheet(out, parts[i], i == 0);
    }
    std::vector<std::uint8_t> stream = out.Take();
    if (stream.size() < MinimumStreamSize) stream.resize(MinimumStreamSize, 0);
    return stream;
}

void SaveWorkbook(const TWorkbook& book, const std::string& path) {
    std::vector<std::uint8_t> stream;
    try {
        stream = BuildWorkbookStream(book);
    } catch (const std::exception& e) {
        throw XlsWriteError(path, e.what());
    }
    try {
        os::RemoveStaleTemporariesOf(path);  // left by a run that was killed
        os::TAtomicFile file(path, 0600);  // the report's data is the user's alone
        // A refused write stops the document there: Close() raises why.
        WriteCompoundFile({{"Workbook", stream}}, [&file](std::span<const std::uint8_t> bytes) {
            if (!file.Write(bytes)) file.Close();
        });
        file.Commit();
    } catch (const os::EFileWriteError& e) {
        throw XlsWriteError(path, e.Reason());
    } catch (const std::exception& e) {
        throw XlsWriteError(path, e.what());
    }
}

} // namespace xls
