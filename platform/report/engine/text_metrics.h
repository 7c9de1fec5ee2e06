#pragma once
// The room a text needs: the height of a memo's text laid out in its box
// width the way the renderers lay it out (pango at 96 units per inch,
// unhinted metrics, the same font substitutes), so that a stretched band
// grows to what the PDF and the images will show.
#include "platform/pages/pages.h"

namespace report {

// Height in report units of text.Text in text.Width (wrapped when
// text.WordWrap); 0 for an empty text.
double MeasureTextHeight(const pages::TPageText& text);

} // namespace report
