#pragma once
// Prepared pages: what a report run (a template or a banded layout) yields and what the preview, the PDF and
// PNG renderers and the spreadsheet export consume.  Positions and sizes are
// in report units of 1/96 inch, measured from the top-left corner of the
// paper (margins already applied); font sizes are in points.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pages {

// Colours are 0xRRGGBB.
using TRgb = std::uint32_t;

struct TFontSpec {
    std::string Name = "Arial";
    double Size = 10.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TRgb Color = 0x000000;
};

enum class THAlign { Left, Right, Center, Justify };
enum class TVAlign { Top, Center, Bottom };

// A text box.  The text is clipped to the box; WordWrap breaks lines at
// blanks inside the box width, otherwise every line of the text is one line.
struct TPageText {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;            // UTF-8, "\n" separates lines
    TFontSpec Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    std::string Name;            // the report object that produced it
};

// A straight line from (X1, Y1) to (X2, Y2).
struct TPageLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double Width = 1.0;
    TRgb Color = 0x000000;
};

// A picture: the bytes of a BMP or PNG file, drawn into the box.
struct TPagePicture {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Data;
    bool Center = true;          // centre the picture in the box
    bool Stretch = false;        // scale to the box (keeping proportions when KeepAspect)
    bool KeepAspect = true;
    std::string Name;
};

using TPageObject = std::variant<TPageText, TPageLine, TPagePicture>;

struct TPreparedPage {
    double Width = 0, Height = 0;  // paper size in report units
    std::vector<TPageObject> Objects;
};

struct TPreparedPages {
    std::string Title;           // the report's name, for document metadata
    std::vector<TPreparedPage> Pages;
};

// 1/96 inch per unit.
constexpr double UnitsPerInch = 96.0;
constexpr double MillimetresToUnits(double mm) { return mm * UnitsPerInch / 25.4; }

} // namespace pages
