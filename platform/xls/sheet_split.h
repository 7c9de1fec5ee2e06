#pragma once
// How the sheets of a workbook become the sheets of the file: a sheet of
// more than 65536 rows goes on over further sheets of 65536 rows each.
//
// The further sheets are named after it: a name ending in a number counts on
// from it ("Hoja1", "Hoja2", ...), any other gets " (2)", " (3)", ...
// appended, shortened at the front part to stay within 31 characters; a name
// that another sheet already has (regardless of case) is passed over.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xls/workbook.h"

namespace xls {

// One sheet of the file: up to 65536 rows of a workbook sheet.
struct TSheetPart {
    const TSheet* Sheet = nullptr;
    std::string Name;
    std::uint32_t FirstRow = 0;              // the workbook sheet's row shown as row 0
    std::size_t CellBegin = 0, CellEnd = 0;  // its cells, as indexes into Sheet->Cells()
};

// The file's sheets in order: every workbook sheet (at least one part even
// when empty) followed by its further parts.
std::vector<TSheetPart> SplitSheets(const TWorkbook& book);

} // namespace xls
