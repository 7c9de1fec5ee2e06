/*
 * Pairs cairo, pango and GLib objects with the library call that releases them, as deleters for
 * std::unique_ptr.
 */
#pragma once
// Owning handles for the cairo and pango objects the renderers create, so
// that every exit path releases them.
#include <memory>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace render {

// Drops one reference. A drawing context holds its own reference to its surface, so the two
// handles may be released in either order.
struct TCairoSurfaceFree { void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); } };
struct TCairoFree { void operator()(cairo_t* c) const { cairo_destroy(c); } };
// Takes void* so that one deleter serves both PangoContext and PangoLayout, which are GObjects.
struct TGObjectFree { void operator()(void* o) const { g_object_unref(o); } };
struct TFontDescriptionFree { void operator()(PangoFontDescription* d) const { pango_font_description_free(d); } };
// Attribute lists are reference counted too, so a handle must own the reference it is given.
struct TAttrListFree { void operator()(PangoAttrList* l) const { pango_attr_list_unref(l); } };
struct TFontOptionsFree { void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); } };

using TSurfacePtr = std::unique_ptr<cairo_surface_t, TCairoSurfaceFree>;
using TCairoPtr = std::unique_ptr<cairo_t, TCairoFree>;
using TPangoContextPtr = std::unique_ptr<PangoContext, TGObjectFree>;
using TPangoLayoutPtr = std::unique_ptr<PangoLayout, TGObjectFree>;
using TFontDescriptionPtr = std::unique_ptr<PangoFontDescription, TFontDescriptionFree>;
using TAttrListPtr = std::unique_ptr<PangoAttrList, TAttrListFree>;
using TFontOptionsPtr = std::unique_ptr<cairo_font_options_t, TFontOptionsFree>;

} // namespace render
