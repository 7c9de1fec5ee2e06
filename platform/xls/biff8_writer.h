#pragma once
// Writes a TWorkbook as an Excel 97-2003 file: a BIFF8 "Workbook" stream
// inside a compound document.
//
// A sheet with more rows than a BIFF8 sheet holds (65536) goes on over
// further sheets, named as sheet_split.h says.  A merged range is kept on the
// sheet of its top-left cell and cut at that sheet's last row; a page break
// on the first row of a further sheet is dropped, as a sheet starts a page
// anyway.  Excel keeps at most 1026 manual page breaks per sheet; later ones
// are left to its automatic breaks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/xls/workbook.h"

namespace xls {

// The bytes of the Workbook stream, padded with zeros to at least 4096 bytes
// so the stream lives in regular sectors as Excel expects.  Throws
// std::invalid_argument for a workbook without sheets.
std::vector<std::uint8_t> BuildWorkbookStream(const TWorkbook& book);

// Writes the file to a temporary name in the target's folder and renames it
// over the target when complete; throws XlsWriteError (path and reason) on
// any failure, leaving the target as it was.  The file is readable by its
// owner only (0600); a temporary that a killed run left is removed first.
void SaveWorkbook(const TWorkbook& book, const std::string& path);

} // namespace xls
