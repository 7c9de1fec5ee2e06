#pragma once
// Paints report pictures: centred in their box at natural size (one pixel
// per report unit) when they fit, scaled down keeping their proportions when
// they do not, and scaled to the box when Stretch is set.
#include <cairo.h>

#include "platform/pages/pages.h"

namespace render {

// Draws the picture clipped to its box; a picture whose bytes cannot be
// decoded is left out and the rest of the page is not affected.
void PaintPicture(cairo_t* cr, const pages::TPagePicture& picture);

} // namespace render
