#pragma once
// Report colours (0xRRGGBB) as cairo sources.
#include <cairo.h>

#include "platform/pages/pages.h"

namespace render {

inline void SetSourceColour(cairo_t* cr, pages::TRgb colour) {
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         (colour & 0xFF) / 255.0);
}

} // namespace render
