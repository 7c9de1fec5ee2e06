#include "platform/render/text_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/colour.h"
#include "platform/render/font_map.h"

namespace render {
namespace {

// A text of one line keeps this far (report units) from either side of its
// box, as a report kit's text objects do, so that it stands apart from a
// neighbour whose box touches or even overlaps its own.
constexpr double LineMargin = 2.0;

// A line this much (report units) narrower than its box is one that
// wrapping leaves whole, whatever pango's rounding of widths.
constexpr double WrapSlack = 1.0;

TFontDescriptionPtr FontDescription(const pages::TFontSpec& font, double size) {
    TFontDescriptionPtr desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), FontFamilyFor(font.Name).c_str());
    pango_font_description_set_size(desc.get(), static_cast<gint>(std::lround(size * PANGO_SCALE)));
    pango_font_description_set_weight(desc.get(), font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc.get(), font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

bool Finite(const pages::TPageText& t) {
    return std::isfinite(t.Left) && std::isfinite(t.Top) && std::isfinite(t.Width) && std::isfinite(t.Height) &&
           std::isfinite(t.Font.Size);
}

} // namespace

TTextPainter::TTextPainter(cairo_t* cr) : Cr(cr), Context(pango_cairo_create_context(cr)) {
    // Point sizes are converted at 96 units per inch, which makes one pango
    // pixel one report unit.  Unhinted metrics and unrounded glyph positions
    // give the same line breaks in the PDF and in images of any resolution.
    pango_cairo_context_set_resolution(Context.get(), pages::UnitsPerInch);
    TFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(Context.get(), options.get());
    pango_context_set_round_glyph_positions(Context.get(), FALSE);
}

TPangoLayoutPtr TTextPainter::Layout(const pages::TPageText& t, double size, bool wrap) const {
    TPangoLayoutPtr layout(pango_layout_new(Context.get()));
    TFontDescriptionPtr desc = FontDescription(t.Font, size);
    pango_layout_set_font_description(layout.get(), desc.get());
    if (t.Font.Underline) {
        TAttrListPtr attrs(pango_attr_list_new());
        pango_attr_list_insert(attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout.get(), attrs.get());
    }

    // Pango needs valid UTF-8; stray bytes become U+FFFD rather than
    // losing the whole text.
    gchar* valid = g_utf8_make_valid(t.Text.data(), static_cast<gssize>(t.Text.size()));
    pango_layout_set_text(layout.get(), valid, -1);
    g_free(valid);

    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    switch (t.HAlign) {
    case pages::THAlign::Left: case pages::THAlign::Justify: alignment = PANGO_ALIGN_LEFT; break;
    case pages::THAlign::Right: alignment = PANGO_ALIGN_RIGHT; break;
    case pages::THAlign::Center: alignment = PANGO_ALIGN_CENTER; break;
    }
    pango_layout_set_alignment(layout.get(), alignment);
    if (wrap) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::lround(t.Width * PANGO_SCALE)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
        // The last line of each paragraph stays left-aligned, as usual.
        pango_layout_set_justify(layout.get(), t.HAlign == pages::THAlign::Justify);
    }
    return layout;
}

void TTextPainter::Paint(const pages::TPageText& t) {
    if (t.Text.empty() || !Finite(t) || t.Width <= 0 || t.Height <= 0 || t.Font.Size <= 0) return;
    // A text of one line is drawn unwrapped even when it may wrap, so it is
    // laid out unwrapped first.  Most texts are such a line, well inside its
    // box, which wrapping would leave as it is: that layout is the one drawn,
    // made once.  Any other text that may wrap is laid out wrapped as well.
    TPangoLayoutPtr layout = Layout(t, t.Font.Size, false);
    TPangoLayoutPtr unwrapped;

    PangoRectangle logical;
    double lx = 0, ly = 0, lw = 0, lh = 0;
    const auto measure = [&] {
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        lx = static_cast<double>(logical.x) / PANGO_SCALE;
        ly = static_cast<double>(logical.y) / PANGO_SCALE;
        lw = static_cast<double>(logical.width) / PANGO_SCALE;
        lh = static_cast<double>(logical.height) / PANGO_SCALE;
    };
    // Where the block's top goes for the box's vertical alignment.
    const auto top = [&] {
        switch (t.VAlign) {
        case pages::TVAlign::Top: break;
        case pages::TVAlign::Center: return t.Top - ly + (t.Height - lh) / 2;
        case pages::TVAlign::Bottom: return t.Top - ly + t.Height - lh;
        }
        return t.Top - ly;
    };
    const auto baseline = [&] { return static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE; };
    // A line too wide for its room (a figure, a word that cannot wrap) is
    // never cut: the font shrinks just enough for it to fit.  The width
    // follows the size nearly in proportion; a few rounds absorb the rest.
    const auto shrinkTo = [&](double room, bool wrap) {
        double size = t.Font.Size;
        for (int round = 0; round < 6 && lw > room; ++round) {
            size *= room / lw * (round == 0 ? 1.0 : 0.99);
            layout = Layout(t, size, wrap);
            measure();
        }
    };
    measure();
    if (t.WordWrap && !(pango_layout_get_line_count(layout.get()) == 1 && lw + WrapSlack <= t.Width)) {
        unwrapped = std::move(layout);
        layout = Layout(t, t.Font.Size, true);
        measure();
    }

    double x = t.Left, y = top();
    if (pango_layout_get_line_count(layout.get()) == 1) {
        // One line, placed here between the box's margins; shrunk, it keeps
        // its baseline so that it still reads on one line with its neighbours.
        const double margin = std::min(LineMargin, t.Width / 4);
        const double room = t.Width - 2 * margin;
        if (unwrapped) {
            layout = std::move(unwrapped);
            measure();
        }
        if (lw > room) {
            const double line = y + baseline();
            shrinkTo(room, false);
            y = line - baseline();
        }
        switch (t.HAlign) {
        case pages::THAlign::Right: x = t.Left + t.Width - margin - lw - lx; break;
        case pages::THAlign::Center: x = t.Left + (t.Width - lw) / 2 - lx; break;
        case pages::THAlign::Left: case pages::THAlign::Justify: x = t.Left + margin - lx; break;
        }
    } else {
        // Lines of a paragraph fill the box; a word wider than the box
        // shrinks them all.  A wrapped layout is as wide as the box and
        // pango aligns its lines in it; without wrapping pango aligns the
        // lines against the longest one, and the block is placed here.
        if (lw > t.Width) {
            shrinkTo(t.Width, t.WordWrap);
            y = top();
        }
        if (!t.WordWrap) {
            switch (t.HAlign) {
            case pages::THAlign::Right: x = t.Left + t.Width - lw - lx; break;
            case pages::THAlign::Center: x = t.Left + (t.Width - lw) / 2 - lx; break;
            case pages::THAlign::Left: case pages::THAlign::Justify: x = t.Left - lx; break;
            }
        }
    }

    cairo_save(Cr);
    cairo_rectangle(Cr, t.Left, t.Top, t.Width, t.Height);
    cairo_clip(Cr);
    SetSourceColour(Cr, t.Font.Color);
    cairo_move_to(Cr, x, y);
    pango_cairo_show_layout(Cr, layout.get());
    cairo_restore(Cr);
}

} // namespace render
