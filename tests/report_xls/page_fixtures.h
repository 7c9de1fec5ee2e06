#pragma once
// Small prepared pages built by hand for the spreadsheet export's tests.
#include <string>
#include <utility>

#include "platform/report/pages.h"

// A text box at (left, top), width x height report units, 10 pt Arial.
inline report::TPageText Text(double left, double top, double width, double height, std::string text) {
    report::TPageText t;
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = height;
    t.Text = std::move(text);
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

// Legal paper, landscape, as the payroll reports print.
inline report::TPreparedPage LegalLandscapePage() {
    report::TPreparedPage page;
    page.Width = report::MillimetresToUnits(355.6);
    page.Height = report::MillimetresToUnits(215.9);
    return page;
}
