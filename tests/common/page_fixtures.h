#pragma once
// Small prepared pages built by hand for the tests of what reads them (the
// renderers, the spreadsheet export).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/pages.h"

// Letter paper, landscape: 11 x 8.5 inches.
inline report::TPreparedPage LetterLandscape() {
    report::TPreparedPage page;
    page.Width = 11 * report::UnitsPerInch;
    page.Height = 8.5 * report::UnitsPerInch;
    return page;
}

// Legal paper, landscape, as the payroll reports print.
inline report::TPreparedPage LegalLandscapePage() {
    report::TPreparedPage page;
    page.Width = report::MillimetresToUnits(355.6);
    page.Height = report::MillimetresToUnits(215.9);
    return page;
}

// A4 paper, portrait.
inline report::TPreparedPage A4Portrait() {
    report::TPreparedPage page;
    page.Width = report::MillimetresToUnits(210);
    page.Height = report::MillimetresToUnits(297);
    return page;
}

// A text box at (left, top), width x height report units, in the default
// font (10 pt Arial).
inline report::TPageText Text(double left, double top, double width, double height, std::string text,
                              report::THAlign hAlign = report::THAlign::Left,
                              report::TVAlign vAlign = report::TVAlign::Top) {
    report::TPageText t;
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = height;
    t.Text = std::move(text);
    t.HAlign = hAlign;
    t.VAlign = vAlign;
    return t;
}

inline report::TPageText Bold(report::TPageText text, double size = 10) {
    text.Font.Bold = true;
    text.Font.Size = size;
    return text;
}

inline report::TPageText Aligned(report::TPageText text, report::THAlign align) {
    text.HAlign = align;
    return text;
}

inline report::TPageLine Line(double x1, double y1, double x2, double y2, double width = 1,
                              report::TRgb colour = 0x000000) {
    return report::TPageLine{x1, y1, x2, y2, width, colour};
}

inline report::TPagePicture Picture(double left, double top, double width, double height,
                                    std::vector<std::uint8_t> data) {
    report::TPagePicture p;
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Height = height;
    p.Data = std::move(data);
    return p;
}
