/*
 * Checks the places a request's outputs are to go to, and writes the outputs. CheckOutputPlaces
 * probes the destinations by making and removing a file, and raises an error on the first that
 * fails. WriteOutputs renders the prepared pages to PDF and PNG, prints each result on the console
 * and gathers the failures into one exception at the end. Both follow the same rule for the PDF:
 * the named file, or a default one in the current folder when no PNG folder is given either.
 */
#include "host/request_outputs.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/os/files.h"
#include "platform/render/render.h"

namespace host {

std::string DefaultPdfPath(const pages::TPreparedPages& pages) {
    std::string name = pages.Title.empty() ? "preview" : pages.Title;
    // The cast to unsigned char keeps UTF-8 bytes from 0x80 up, which a signed char would make
    // negative and so less than 0x20. The title "A/B: x" becomes "A_B_ x".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (name == "." || name == "..") name = "preview";
    return (std::filesystem::current_path() / (name + ".pdf")).string();
}

std::string SpreadsheetFileName(bool summary, bool value, bool quantity) {
    // Neither option ticks both boxes, as the form starts.
    if (summary) return "RptNmRTCREE.xls";
    // Exactly one of the two ticked gives RptNmRTiCo.xls; both or neither give RptNmDORVA.xls.
    return value != quantity ? "RptNmRTiCo.xls" : "RptNmDORVA.xls";
}

namespace {

// A file can be made in the folder: a probe file is made and removed.
// "" when it can, else the reason.
std::string FolderTakesFiles(const std::string& folder) {
    std::string probe = (std::filesystem::path(folder) / ".mnmdorva-probe-XXXXXX").string();
    // mkstemp replaces the X's in place, so probe must be a writable string, and afterwards it
    // holds the name to unlink.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// A folder the host writes into.  With `make` a missing one is made now;
// without, the nearest folder that is there must take the new folders, which
// are made when the outputs are written (so a refused request leaves none).
void CheckOutputFolder(const std::string& folder, const std::string& what, bool make) {
    std::string reason;
    if (make) {
        std::string failedAt;
        reason = os::TryCreateNativeFolders(folder, 0700, &failedAt);
        // The folder where creation stopped is named only when it differs from the one asked for,
        // which the final message names anyway.
        if (!reason.empty() && failedAt != folder) reason = "cannot create " + failedAt + ": " + reason;
        if (reason.empty()) reason = FolderTakesFiles(folder);
    } else {
        std::error_code ec;
        // The path is made absolute so that the walk up has parents to try, at the latest the
        // root. For /a/b/c with only /a there, the probe file goes into /a.
        std::filesystem::path there = std::filesystem::absolute(folder, ec);
        while (!std::filesystem::exists(there, ec) && there.has_relative_path()) there = there.parent_path();
        if (!std::filesystem::is_directory(there, ec))
            reason = there == std::filesystem::absolute(folder, ec) ? "it is not a folder"
                                                                    : there.string() + " is not a folder";
        else
            reason = FolderTakesFiles(there.string());
    }
    if (!reason.empty()) throw std::runtime_error(what + " " + folder + " cannot be written: " + reason);
}

void CheckPdfFile(const std::string& pdf) {
    const auto refuse = [&](const std::string& why) {
        throw std::runtime_error("the PDF file " + pdf + " cannot be written: " + why);
    };
    std::error_code ec;
    if (std::filesystem::is_directory(pdf, ec)) refuse("it is a folder");
    // The PDF's parent folder must already exist, as it is not created here or when writing. A
    // bare "out.pdf" has an empty parent and is checked in ".".
    const std::filesystem::path parent = std::filesystem::path(pdf).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (!std::filesystem::exists(folder, ec)) refuse("the folder " + folder + " does not exist");
    if (!std::filesystem::is_directory(folder, ec)) refuse(folder + " is not a folder");
    const std::string reason = FolderTakesFiles(folder);
    if (!reason.empty()) refuse(reason);
}

} // namespace

void CheckOutputPlaces(const TOutputPlaces& places) {
    if (!places.Pdf.empty()) CheckPdfFile(places.Pdf);
    else if (places.PngFolder.empty()) CheckOutputFolder(".", "the current folder, where the PDF goes,", false);
    if (!places.PngFolder.empty()) CheckOutputFolder(places.PngFolder, "the PNG folder", false);
    // This folder is made now, unlike the PNG folder, which WriteOutputs creates.
    if (!places.Documents.empty()) CheckOutputFolder(places.Documents, "the documents folder", true);
}

void WriteOutputs(const pages::TPreparedPages& pages, const TRequestOutputs& outputs, TConsoleOutput& console) {
    console.Result("preview", std::to_string(pages.Pages.size()) + " page(s)");
    std::vector<std::string> written, failed;
    // The spreadsheet is not produced here: its path is only reported, and it counts as written
    // from the start.
    if (!outputs.Xls.empty()) written.push_back("the .xls " + outputs.Xls);
    // Each output is tried even when one before it failed, so that the
    // outputs that can be written are.
    const auto attempt = [&](const std::string& what, const auto& write) {
        try {
            write();
            written.push_back(what);
        } catch (const std::exception& e) {
            failed.push_back(what + " (" + e.what() + ")");
        }
    };
    if (!outputs.Pdf.empty() || outputs.PngFolder.empty()) {
        const std::string pdf = outputs.Pdf.empty() ? DefaultPdfPath(pages) : outputs.Pdf;
        attempt("the PDF " + pdf, [&] {
            render::RenderPdf(pages, pdf);
            // Printed only once RenderPdf has returned, so a PDF that failed is not announced as a
            // result.
            console.Result("pdf", pdf);
        });
    }
    if (!outputs.PngFolder.empty())
        attempt("the PNG pages in " + outputs.PngFolder, [&] {
            os::CreateNativeFolders(outputs.PngFolder, 0700);
            for (const std::string& p : render::RenderPng(pages, outputs.PngFolder, "pagina"))
                console.Result("png", p);
        });
    if (!outputs.Xls.empty()) console.Result("xls", outputs.Xls);
    if (failed.empty()) return;
    const auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : "; ") + item;
        return text.empty() ? std::string("nothing") : text;
    };
    // With a failed PDF and no other output, the text ends in "written: nothing".
    throw std::runtime_error("not every output was written: not written: " + list(failed) +
                             "; written: " + list(written));
}

} // namespace host
