#pragma once
// Small prepared pages built by hand for the tests of what reads them (the
// renderers, the spreadsheet export).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/pages/pages.h"

// Letter paper, landscape: 11 x 8.5 inches.
inline pages::TPreparedPage LetterLandscape() {
    pages::TPreparedPage page;
    page.Width = 11 * pages::UnitsPerInch;
    page.Height = 8.5 * pages::UnitsPerInch;
    return page;
}

// Legal paper, landscape, as the payroll reports print.
inline pages::TPreparedPage LegalLandscapePage() {
    pages::TPreparedPage page;
    page.Width = pages::MillimetresToUnits(355.6);
    page.Height = pages::MillimetresToUnits(215.9);
    return page;
}

// A4 paper, portrait.
inline pages::TPreparedPage A4Portrait() {
    pages::TPreparedPage page;
    page.Width = pages::MillimetresToUnits(210);
    page.Height = pages::MillimetresToUnits(297);
    return page;
}

// A text box at (left, top), width x height report units, in the default
// font (10 pt Arial).
inline pages::TPageText Text(double left, double top, double width, double height, std::string text,
                              pages::THAlign hAlign = pages::THAlign::Left,
                              pages::TVAlign vAlign = pages::TVAlign::Top) {
    pages::TPageText t;
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = height;
    t.Text = std::move(text);
    t.HAlign = hAlign;
    t.VAlign = vAlign;
    return t;
}

inline pages::TPageText Bold(pages::TPageText text, double size = 10) {
    text.Font.Bold = true;
    text.Font.Size = size;
    return text;
}

inline pages::TPageText Aligned(pages::TPageText text, pages::THAlign align) {
    text.HAlign = align;
    return text;
}

inline pages::TPageLine Line(double x1, double y1, double x2, double y2, double width = 1,
                              pages::TRgb colour = 0x000000) {
    return pages::TPageLine{x1, y1, x2, y2, width, colour};
}

inline pages::TPagePicture Picture(double left, double top, double width, double height,
                                    std::vector<std::uint8_t> data) {
    pages::TPagePicture p;
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Height = height;
    p.Data = std::move(data);
    return p;
}

// One page holding one row of a report: its label and a figure (named as
// the report object that printed it), as a sum that overflowed leaves it.
inline pages::TPreparedPages RowWithFigure(const std::string& label, const std::string& name,
                                           const std::string& figure) {
    pages::TPreparedPage page;
    page.Width = 400;
    page.Height = 300;
    pages::TPageText value = Text(200, 52, 80, 15, figure);
    value.Name = name;
    page.Objects = {Text(10, 50, 100, 15, label), value};
    pages::TPreparedPages pages;
    pages.Pages = {page};
    return pages;
}
