#pragma once
// The font of a report text: name, size in points, style and colour, read
// from a template as Font.Name = 'Arial', Font.Size = 8,
// Font.Style = [fsBold, fsItalic], Font.Color = clWindowText.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/pages/pages.h"

namespace report {

class TReportFont : public classes::TPersistent {
public:
    std::string Name = "Arial";
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    pages::TRgb Color = 0x000000;

    pages::TFontSpec Spec() const;

    static void DescribeClass(classes::TClassBuilder<TReportFont>& b);
};

} // namespace report
