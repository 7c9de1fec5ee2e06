/*
 * Cuts each workbook sheet into parts of at most MaxRowsPerSheet rows and names the parts after
 * the first. The names of all sheets are collected before any part is named, and each new name
 * joins the same list, so neither a later sheet nor an earlier part can be given the same name
 * twice.
 */
#include "platform/xls/sheet_split.h"

#include <algorithm>

#include "platform/xls/utf16.h"
#include "platform/rtl/strings.h"

namespace xls {
namespace {

// Names for the further parts of one sheet (see sheet_split.h).
class TContinuationNames {
public:
    // A trailing number is taken off and counted on from: "Hoja1" leaves "Hoja" with Next at 2.
    // Leading zeros are lost, so "Part01" goes on as "Part2". Ten or more digits are treated as
    // plain text, which keeps std::stoul within range.
    TContinuationNames(const std::string& name, std::vector<std::u16string>& used) : Used(used) {
        Base = rtl::Utf8ToUtf16(name);
        std::size_t digits = Base.size();
        while (digits > 0 && Base[digits - 1] >= u'0' && Base[digits - 1] <= u'9') --digits;
        if (digits < Base.size() && Base.size() - digits <= 9) {
            Next = std::stoul(rtl::Utf16ToUtf8(Base.substr(digits))) + 1;
            Base.resize(digits);
            Bracketed = false;
        }
    }

    std::string Take() {
        for (;; ++Next) {
            const std::u16string suffix =
                rtl::Utf8ToUtf16(Bracketed ? " (" + std::to_string(Next) + ")" : std::to_string(Next));
            // The suffix is kept whole and the front gives way: a name of 31 characters keeps its
            // first 27 before " (2)".
            std::u16string candidate =
                Base.substr(0, MaxSheetNameLength - std::min(suffix.size(), MaxSheetNameLength));
            // A character beyond U+FFFF is kept whole or not at all.
            if (!candidate.empty() && candidate.back() >= 0xD800 && candidate.back() <= 0xDBFF) candidate.pop_back();
            candidate += suffix;
            std::u16string upper = UpperCased(candidate);
            if (std::find(Used.begin(), Used.end(), upper) != Used.end()) continue;
            Used.push_back(std::move(upper));
            ++Next;
            return rtl::Utf16ToUtf8(candidate);
        }
    }

private:
    std::vector<std::u16string>& Used;  // upper-cased names of all sheets so far
    std::u16string Base;
    unsigned long Next = 2;
    bool Bracketed = true;
};

} // namespace

std::vector<TSheetPart> SplitSheets(const TWorkbook& book) {
    std::vector<std::u16string> used;
    for (const auto& sheet : book.Sheets()) used.push_back(UpperCased(rtl::Utf8ToUtf16(sheet->Name())));
    std::vector<TSheetPart> parts;
    for (const auto& sheet : book.Sheets()) {
        const std::vector<TCell>& cells = sheet->Cells();
        const std::uint64_t rows = sheet->RowCount();
        // Rounds up, so 70000 rows make 2 parts.
        const std::uint64_t count = std::max<std::uint64_t>(1, (rows + MaxRowsPerSheet - 1) / MaxRowsPerSheet);
        TContinuationNames names(sheet->Name(), used);
        // Runs on across the parts; since Cells() is ordered by row, each part begins where the
        // last one ended.
        std::size_t cell = 0;
        for (std::uint64_t k = 0; k < count; ++k) {
            TSheetPart part;
            part.Sheet = sheet.get();
            part.Name = k == 0 ? sheet->Name() : names.Take();
            part.FirstRow = static_cast<std::uint32_t>(k * MaxRowsPerSheet);
            part.CellBegin = cell;
            const std::uint64_t end = std::uint64_t{part.FirstRow} + MaxRowsPerSheet;
            while (cell < cells.size() && cells[cell].Row < end) ++cell;
            part.CellEnd = cell;
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

} // namespace xls
