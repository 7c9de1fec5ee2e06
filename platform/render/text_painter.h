#pragma once
// Lays out and paints report text boxes with pango, one pango context per
// page so that font loading and metrics are shared by all of its texts.
#include <cairo.h>

#include "platform/pages/pages.h"
#include "platform/render/cairo_handles.h"

namespace render {

class TTextPainter {
public:
    // cr must already map one user unit to one report unit; the painter
    // keeps using it, so it must outlive the painter.
    explicit TTextPainter(cairo_t* cr);

    // Draws the text clipped to its box, aligned and wrapped as it asks.  A
    // text of one line keeps a small margin from the sides of its box; one
    // wider than its box is drawn in a font just small enough to fit.
    void Paint(const pages::TPageText& text);

private:
    TPangoLayoutPtr Layout(const pages::TPageText& text, double size, bool wrap) const;

    cairo_t* Cr;
    TPangoContextPtr Context;
};

} // namespace render
