/*
 * Walks the objects of a page in order and sends each to the painter for its type; lines are drawn
 * here, texts and pictures elsewhere.
 */
#include "platform/render/page_painter.h"

#include <cmath>
#include <variant>

#include "platform/render/colour.h"
#include "platform/render/picture_painter.h"
#include "platform/render/text_painter.h"

namespace render {
namespace {

void PaintLine(cairo_t* cr, const pages::TPageLine& line) {
    // A line with a NaN or infinite figure is left out whole, before the context is touched.
    if (!std::isfinite(line.X1) || !std::isfinite(line.Y1) || !std::isfinite(line.X2) || !std::isfinite(line.Y2) ||
        !std::isfinite(line.Width))
        return;
    // Keeps the pen settings and colour from leaking into the objects painted after this line.
    cairo_save(cr);
    // A line of no width is drawn one unit wide, the thinnest a pen draws.
    cairo_set_line_width(cr, line.Width > 0 ? line.Width : 1.0);
    // Square ends make the lines of a frame meet at closed corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    SetSourceColour(cr, line.Color);
    cairo_move_to(cr, line.X1, line.Y1);
    cairo_line_to(cr, line.X2, line.Y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Merges the lambdas into one callable, so std::visit picks the one that fits the object's type.
template <class... F> struct TOverloaded : F... { using F::operator()...; };
template <class... F> TOverloaded(F...) -> TOverloaded<F...>;

} // namespace

bool HasPaperSize(const pages::TPreparedPage& page) {
    // The finite test is needed because infinity also passes the test for greater than zero.
    return std::isfinite(page.Width) && std::isfinite(page.Height) && page.Width > 0 && page.Height > 0;
}

void PaintPage(cairo_t* cr, const pages::TPreparedPage& page) {
    TTextPainter text(cr);
    for (const pages::TPageObject& object : page.Objects)
        std::visit(TOverloaded{
                       [&](const pages::TPageText& t) { text.Paint(t); },
                       [&](const pages::TPageLine& l) { PaintLine(cr, l); },
                       [&](const pages::TPagePicture& p) { PaintPicture(cr, p); },
                   },
                   object);
}

} // namespace render
