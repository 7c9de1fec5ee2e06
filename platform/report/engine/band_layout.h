#pragma once
// What a band looks like when it prints: its visible objects with their
// texts evaluated, grown and shifted as the band's stretching asks, and the
// band's resulting height.
//
// In a stretched band, an object with StretchMode smActualHeight takes the
// height its text needs; an object below one that grew (their extents
// across overlapping, the upper one ending above the lower one's top) moves
// down by that growth (smAlways) or just enough to clear it
// (smWhenOverlapped).  The band becomes as tall as its lowest object, never
// less than its own height.  Objects with smMaxHeight then reach down to the
// bottom of the band, stretched or not.
#include <vector>

#include "platform/report/engine/bands.h"
#include "platform/report/engine/expression.h"
#include "platform/pages/pages.h"

namespace report {

struct TBandImage {
    double Height = 0;
    std::vector<pages::TPageObject> Objects;  // positions from the band's top-left corner
};

TBandImage LayoutBand(const TBand& band, IExpressionScope& scope);

// Moves the objects of an image by (dx, dy) and appends them to a page.
void PlaceBandImage(const TBandImage& image, double dx, double dy, pages::TPreparedPage& page);

// A memo's text, parsed (or taken as it stands when it allows no
// expressions).  Raises EReportError naming the memo.
TTextTemplate ParseMemoText(const TMemoView& memo);

} // namespace report
