#pragma once
// Where a request's outputs go: the preview as a PDF (the given file; with
// neither a PDF nor a PNG folder given, TEMPLATE.pdf in the current folder,
// so that a preview is never thrown away), as PNG pages on request, and the
// .xls the module wrote.  Each is printed
// as a result line of the console.
#include <string>

#include "host/console_output.h"
#include "platform/pages/pages.h"

namespace host {

struct TRequestOutputs {
    std::string Pdf;        // empty: DefaultPdfPath, unless PNG pages are asked for
    std::string PngFolder;  // empty: no PNG pages
    std::string Xls;        // the spreadsheet the module wrote; empty: none
};

// The PDF of a preview without --pdf: the preview's title (its template's
// name) with ".pdf", in the current folder; characters that cannot stand in
// a file name become "_".
std::string DefaultPdfPath(const pages::TPreparedPages& pages);

// The spreadsheet file the module writes for the chosen report.
std::string SpreadsheetFileName(bool summary, bool value, bool quantity);

void WriteOutputs(const pages::TPreparedPages& pages, const TRequestOutputs& outputs, TConsoleOutput& console);

} // namespace host
