#pragma once
// Where a request's outputs go: the preview as a PDF (the given file; with
// neither a PDF nor a PNG folder given, TEMPLATE.pdf in the current folder,
// so that a preview is never thrown away), as PNG pages on request, and the
// .xls the module wrote.  Each is printed
// as a result line of the console.  The places are checked before the
// request runs, so that a request does not fail at its very end.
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

// The places of a request's outputs as the options give them.
struct TOutputPlaces {
    std::string Pdf;        // empty: a file in the current folder, unless PNG pages are asked for
    std::string PngFolder;  // empty: no PNG pages
    std::string Documents;  // the folder the module writes the .xls under; empty: no .xls
};

// Checks that each output can be written where it goes: the PDF's folder
// exists and takes a file (and the PDF is no folder); the PNG folder is a
// folder that takes files or can be made (it is made, 0700, when the pages
// are written); the documents folder, made now (0700) when missing, takes
// files.  Raises std::runtime_error naming the output,
// its path and the reason.
void CheckOutputPlaces(const TOutputPlaces& places);

// Writes the preview as PDF and PNG pages and prints each output written.
// When one cannot be written, the others are still tried; then raises
// std::runtime_error saying which outputs were written and which not, and
// why.
void WriteOutputs(const pages::TPreparedPages& pages, const TRequestOutputs& outputs, TConsoleOutput& console);

} // namespace host
