#include "platform/render/picture_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/picture_decoder.h"

namespace render {

void PaintPicture(cairo_t* cr, const pages::TPagePicture& p) {
    if (!std::isfinite(p.Left) || !std::isfinite(p.Top) || !std::isfinite(p.Width) || !std::isfinite(p.Height) ||
        p.Width <= 0 || p.Height <= 0)
        return;
    TSurfacePtr image = DecodePicture(p.Data);
    if (!image) return;

    const double iw = cairo_image_surface_get_width(image.get());
    const double ih = cairo_image_surface_get_height(image.get());
    const double fit = std::min(p.Width / iw, p.Height / ih);
    double sx = 1, sy = 1;
    if (p.Stretch) {
        sx = p.KeepAspect ? fit : p.Width / iw;
        sy = p.KeepAspect ? fit : p.Height / ih;
    } else if (fit < 1) {
        sx = sy = fit;
    }
    double x = p.Left, y = p.Top;
    if (p.Center) {
        // Whole units keep a picture at natural size on the pixel grid of
        // a 96 dpi image, so it is not blurred by resampling.
        x += std::round((p.Width - iw * sx) / 2);
        y += std::round((p.Height - ih * sy) / 2);
    }

    cairo_save(cr);
    cairo_rectangle(cr, p.Left, p.Top, p.Width, p.Height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, image.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE) {
        // Rasterising a scaled picture fades its edges into the page; paint
        // only the picture's own rectangle with its edge pixels repeated
        // outwards to keep them sharp.  PDF viewers draw the edges sharp
        // themselves, and there padding would only enlarge the embedded image.
        cairo_rectangle(cr, 0, 0, iw, ih);
        cairo_clip(cr);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    }
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace render
