/*
 * Names and writes the files of a finished request and prints a console line for each.
 * WriteOutputs reports the page count first, then renders the PDF and the PNG pages as asked; the
 * spreadsheet is only announced, not written here.
 */
#include "host/request_outputs.h"

#include <filesystem>

#include "platform/report/render/render.h"

namespace host {

std::string DefaultPdfPath(const pages::TPreparedPages& pages) {
    std::string name = pages.Title.empty() ? "preview" : pages.Title;
    // A title "A/B: 1" gives "A_B_ 1.pdf". The unsigned cast keeps UTF-8 bytes above 0x7F from
    // counting as control characters.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (name == "." || name == "..") name = "preview";
    return (std::filesystem::current_path() / (name + ".pdf")).string();
}

std::string SpreadsheetFileName(bool summary, bool value, bool quantity) {
    // Neither option ticks both boxes, as the form starts.
    if (summary) return "RptNmRTCREE.xls";
    // Exactly one of the two ticked picks the first name; both or neither, the second.
    return value != quantity ? "RptNmRTiCo.xls" : "RptNmDORVA.xls";
}

void WriteOutputs(const pages::TPreparedPages& pages, const TRequestOutputs& outputs, TConsoleOutput& console) {
    console.Result("preview", std::to_string(pages.Pages.size()) + " page(s)");
    if (!outputs.Pdf.empty() || outputs.PngFolder.empty()) {
        const std::string pdf = outputs.Pdf.empty() ? DefaultPdfPath(pages) : outputs.Pdf;
        report::render::RenderPdf(pages, pdf);
        console.Result("pdf", pdf);
    }
    if (!outputs.PngFolder.empty()) {
        std::filesystem::create_directories(outputs.PngFolder);
        for (const std::string& p : report::render::RenderPng(pages, outputs.PngFolder, "pagina"))
            console.Result("png", p);
    }
    if (!outputs.Xls.empty()) console.Result("xls", outputs.Xls);
}

} // namespace host
