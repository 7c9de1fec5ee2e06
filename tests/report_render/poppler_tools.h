#pragma once
// Runs the poppler command-line readers on a PDF and returns what they print,
// so the tests judge the PDF with a reader we did not write.
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

// Runs command through the shell and returns its standard output; throws
// when it cannot be started or does not exit with 0.
inline std::string CommandOutput(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::string output;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    if (status != 0) throw std::runtime_error("command failed (" + std::to_string(status) + "): " + command);
    return output;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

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
