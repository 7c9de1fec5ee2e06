// RenderPdf: the prepared pages as one PDF document.
#include <cairo-pdf.h>

#include "platform/os/atomic_file.h"
#include "platform/pages/figures.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/cairo_stream.h"
#include "platform/render/page_painter.h"
#include "platform/render/render.h"
#include "platform/vcl/ui_driver.h"

namespace render {
namespace {

// With 96 units to the inch this is 0.75, so a page 800 units wide becomes 600 points.
constexpr double PointsPerUnit = 72.0 / pages::UnitsPerInch;

// Paints every page into a PDF document and writes it to out, still under
// its temporary name.
void WriteDocument(const pages::TPreparedPages& pages, os::TAtomicFile& out) {
    // Needs at least one page, which RenderPdf has checked.
    const pages::TPreparedPage& first = pages.Pages.front();
    TSurfacePtr surface(cairo_pdf_surface_create_for_stream(WriteToOutputFile, &out, first.Width * PointsPerUnit,
                                                            first.Height * PointsPerUnit));
#if CAIRO_VERSION >= CAIRO_VERSION_ENCODE(1, 16, 0)
    if (!pages.Title.empty()) {
        // Makes a new string with invalid bytes replaced, since PDF metadata is passed to cairo as
        // UTF-8; it has to be freed with g_free.
        gchar* title = g_utf8_make_valid(pages.Title.data(), static_cast<gssize>(pages.Title.size()));
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title);
        g_free(title);
    }
#endif
    {
        vcl::TProgressTask progress("pdf " + out.Path(), "pages", static_cast<long long>(pages.Pages.size()));
        long long done = 0;
        TCairoPtr cr(cairo_create(surface.get()));
        for (const pages::TPreparedPage& page : pages.Pages) {
            // The size must be set before anything is drawn on the page, as pages may differ in
            // size.
            cairo_pdf_surface_set_size(surface.get(), page.Width * PointsPerUnit, page.Height * PointsPerUnit);
            // Without the save and restore the scale would build up, and the second page would be
            // drawn at 0.75 * 0.75.
            cairo_save(cr.get());
            cairo_scale(cr.get(), PointsPerUnit, PointsPerUnit);
            PaintPage(cr.get(), page);
            cairo_restore(cr.get());
            cairo_show_page(cr.get());
            progress.Step(++done);
        }
        // A cairo context keeps its first error, so one check after the loop covers all pages.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw RenderError(out.Path(), cairo_status_to_string(cairo_status(cr.get())));
    }
    // Finishing writes the rest of the document through the callback, so the surface's status is
    // read only afterwards and out must still be open.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        out.Close();  // raises the system's reason when writing failed
        throw RenderError(out.Path(), cairo_status_to_string(status));
    }
}

} // namespace

void RenderPdf(const pages::TPreparedPages& pages, const std::string& path) {
    // The pages are checked before any file work begins.
    if (pages.Pages.empty()) throw RenderError(path, "the report has no pages");
    for (std::size_t i = 0; i < pages.Pages.size(); ++i)
        if (!HasPaperSize(pages.Pages[i]))
            throw RenderError(path, "page " + std::to_string(i + 1) + " has no valid paper size");
    if (const std::string figure = pages::FindNonFiniteFigure(pages); !figure.empty()) throw RenderError(path, figure);

    try {
        os::RemoveStaleTemporariesOf(path);  // left by a run that was killed
        os::TAtomicFile out(path, 0600);  // the report's data is the user's alone
        WriteDocument(pages, out);
        // Reached only when the whole document was written; an exception above skips it.
        out.Commit();
    } catch (const os::EFileWriteError& e) {
        // Gives write failures the same type as the refusals above.
        throw RenderError(e.Path(), e.Reason());
    }
}

} // namespace render
