/*
 * Measures how tall a text comes out when pango lays it out in a given width. MeasureTextHeight
 * builds a fresh layout on each call, over a context that MeasuringContext keeps for the calling
 * thread.
 */
#include "platform/report/engine/text_metrics.h"

#include <cmath>

#include "platform/render/cairo_handles.h"
#include "platform/render/font_map.h"

namespace report {

namespace {

using render::TFontDescriptionPtr;
using render::TFontOptionsPtr;
using render::TPangoContextPtr;
using render::TPangoLayoutPtr;

// One context per thread: creating it loads the font configuration.
PangoContext* MeasuringContext() {
    thread_local TPangoContextPtr context = [] {
        TPangoContextPtr c(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        // Ties font points to report units: at 96 per inch a 12 point font is 16 units high.
        pango_cairo_context_set_resolution(c.get(), pages::UnitsPerInch);
        TFontOptionsPtr options(cairo_font_options_create());
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c.get(), options.get());
        pango_context_set_round_glyph_positions(c.get(), FALSE);
        return c;
    }();
    return context.get();
}

} // namespace

double MeasureTextHeight(const pages::TPageText& t) {
    // Written as a negated test so that a NaN size also gives 0.
    if (t.Text.empty() || !(t.Font.Size > 0)) return 0;
    TPangoLayoutPtr layout(pango_layout_new(MeasuringContext()));
    TFontDescriptionPtr desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), render::FontFamilyFor(t.Font.Name).c_str());
    pango_font_description_set_size(desc.get(), static_cast<gint>(std::lround(t.Font.Size * PANGO_SCALE)));
    pango_font_description_set_weight(desc.get(), t.Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc.get(), t.Font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), desc.get());
    // Pango needs valid UTF-8, so bad bytes are replaced in a new copy. The layout keeps its own
    // copy, hence the free right after setting it.
    gchar* valid = g_utf8_make_valid(t.Text.data(), static_cast<gssize>(t.Text.size()));
    pango_layout_set_text(layout.get(), valid, -1);
    g_free(valid);
    // With no width set, lines break only at the text's own line breaks.
    if (t.WordWrap && t.Width > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::lround(t.Width * PANGO_SCALE)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

} // namespace report
