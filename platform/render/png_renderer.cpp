// RenderPng: one PNG image per prepared page.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <memory>
#include <string_view>

#include "platform/os/atomic_file.h"
#include "platform/pages/figures.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/cairo_stream.h"
#include "platform/render/page_painter.h"
#include "platform/render/render.h"

namespace render {
namespace {

// cairo's image surfaces are limited to this many pixels on a side.
constexpr double MaxImageSide = 32767;

std::string PagePath(const std::string& folder, const std::string& baseName, std::size_t pageNumber) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%03zu.png", pageNumber);
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + baseName + suffix;
}

// baseName + "-" + a page number of three digits or more + ".png".
bool IsPageName(std::string_view name, const std::string& baseName) {
    constexpr std::string_view Extension = ".png";
    if (name.size() < baseName.size() + 1 + 3 + Extension.size() || name.substr(0, baseName.size()) != baseName ||
        name[baseName.size()] != '-' || name.substr(name.size() - Extension.size()) != Extension)
        return false;
    const std::string_view number = name.substr(baseName.size() + 1, name.size() - baseName.size() - 1 - Extension.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Paints the page on white and writes it to out, still under its
// temporary name.
void WritePage(const pages::TPreparedPage& page, double dpi, os::TAtomicFile& out) {
    const double scale = dpi / pages::UnitsPerInch;
    const double width = std::round(page.Width * scale), height = std::round(page.Height * scale);
    if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide)
        throw RenderError(out.Path(), "the page of " + std::to_string(static_cast<long long>(width)) + " x " +
                                          std::to_string(static_cast<long long>(height)) +
                                          " pixels is outside the image size limits");

    TSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height)));
    {
        TCairoPtr cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        cairo_scale(cr.get(), scale, scale);
        PaintPage(cr.get(), page);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw RenderError(out.Path(), cairo_status_to_string(cairo_status(cr.get())));
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), WriteToOutputFile, &out);
    out.Close();  // raises the system's reason when writing failed
    if (status != CAIRO_STATUS_SUCCESS) throw RenderError(out.Path(), cairo_status_to_string(status));
}

// Removes the pages of baseName in the folder that are not among `keep`:
// those of an earlier, longer report, so that the folder holds one report.
void RemoveOtherPages(const std::string& folder, const std::string& baseName, const std::vector<std::string>& keep) {
    std::set<std::string> kept;
    for (const std::string& path : keep) kept.insert(std::filesystem::path(path).filename().string());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsPageName(name, baseName) && !kept.count(name) && !entry.is_directory(ec)) {
            std::error_code removing;
            if (!std::filesystem::remove(entry.path(), removing))
                throw RenderError(entry.path().string(), "an earlier page cannot be removed: " + removing.message());
        }
    }
}

} // namespace

std::vector<std::string> RenderPng(const pages::TPreparedPages& pages, const std::string& folder,
                                   const std::string& baseName, double dpi) {
    const std::string first = PagePath(folder, baseName, 1);
    if (baseName.empty() || baseName.find('/') != std::string::npos)
        throw RenderError(first, "the base name must be a file name without folders");
    if (!std::isfinite(dpi) || dpi <= 0) throw RenderError(first, "the resolution must be a positive number of dots per inch");
    if (const std::string figure = pages::FindNonFiniteFigure(pages); !figure.empty()) throw RenderError(first, figure);

    // Pages that a killed run left half-written, of any page number.
    os::RemoveStaleTemporaries(folder, [&baseName](std::string_view name) { return IsPageName(name, baseName); });

    // Every page is written under a temporary name first and the names are
    // swapped in at the end, so a failure leaves none of the pages behind.
    try {
        std::vector<std::unique_ptr<os::TAtomicFile>> outputs;
        for (std::size_t i = 0; i < pages.Pages.size(); ++i) {
            const pages::TPreparedPage& page = pages.Pages[i];
            const std::string path = PagePath(folder, baseName, i + 1);
            if (!HasPaperSize(page))
                throw RenderError(path, "page " + std::to_string(i + 1) + " has no valid paper size");
            outputs.push_back(std::make_unique<os::TAtomicFile>(path, 0600));  // the user's alone
            WritePage(page, dpi, *outputs.back());
        }
        std::vector<std::string> paths;
        for (const auto& out : outputs) {
            out->Commit();
            paths.push_back(out->Path());
        }
        // Only once the new pages are in place: a failure leaves the
        // earlier report whole.
        RemoveOtherPages(folder, baseName, paths);
        return paths;
    } catch (const os::EFileWriteError& e) {
        throw RenderError(e.Path(), e.Reason());
    }
}

} // namespace render
