#pragma once
// Paints one prepared page onto a cairo context, for whichever surface the
// caller writes (PDF page or image).
#include <cairo.h>

#include "platform/pages/pages.h"

namespace render {

// True when the page has a finite, positive paper size.
bool HasPaperSize(const pages::TPreparedPage& page);

// cr must map one user unit to one report unit (1/96 inch) with the origin
// at the top-left corner of the paper.  Objects are painted in page order,
// so later ones cover earlier ones.
void PaintPage(cairo_t* cr, const pages::TPreparedPage& page);

} // namespace render
