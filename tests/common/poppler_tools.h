#pragma once
// Runs the poppler command-line readers on a PDF and returns what they print,
// so the tests judge the PDF with a reader we did not write.
#include <string>

#include "command_output.h"

// The text of the PDF as `pdftotext -layout` lays it out; pages end with \f.
inline std::string PdfText(const std::string& pdf) {
    return CommandOutput("pdftotext -enc UTF-8 -layout " + Quoted(pdf) + " - 2>&1");
}

// `pdfinfo` for every page: title, page count and each page's size.
inline std::string PdfInfo(const std::string& pdf) {
    return CommandOutput("pdfinfo -enc UTF-8 -f 1 -l 9999 " + Quoted(pdf) + " 2>&1");
}

inline std::string PdfFonts(const std::string& pdf) { return CommandOutput("pdffonts " + Quoted(pdf) + " 2>&1"); }

inline std::string PdfImages(const std::string& pdf) { return CommandOutput("pdfimages -list " + Quoted(pdf) + " 2>&1"); }
