#pragma once
// The objects that sit on bands: memos (text with expressions), system
// memos, lines and pictures.  Positions and sizes are in report units of
// 1/96 inch from the top-left corner of the band.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/report/engine/component.h"
#include "platform/report/engine/font.h"
#include "platform/pages/pages.h"

namespace report {

// How an object's height follows its band when the band is stretched:
// kept, the height its content needs, or down to the bottom of the band.
enum class TStretchMode { DontStretch, ActualHeight, MaxHeight };
// How an object moves when objects above it grow: never, by their growth,
// or only as far as needed to clear an object that now overlaps it.
enum class TShiftMode { DontShift, Always, WhenOverlapped };

class TReportView : public TReportComponent {
public:
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    TStretchMode StretchMode = TStretchMode::DontStretch;
    TShiftMode ShiftMode = TShiftMode::Always;

    static void DescribeClass(classes::TClassBuilder<TReportView>& b);

protected:
    // Only the kinds below are created, from code or from a template.
    explicit TReportView(classes::TComponent* owner) : TReportComponent(owner) {}
};

class TMemoView : public TReportView {
public:
    explicit TMemoView(classes::TComponent* owner) : TReportView(owner) {}

    // Literal text with expressions in square brackets (see expression.h),
    // evaluated when the band prints; "\n" separates lines.
    std::string Text;
    TReportFont Font;
    pages::THAlign HAlign = pages::THAlign::Left;
    pages::TVAlign VAlign = pages::TVAlign::Top;
    bool WordWrap = true;
    // When false the text is printed as it stands, brackets and all.
    bool AllowExpressions = true;

    static void DescribeClass(classes::TClassBuilder<TMemoView>& b);
};

// A memo meant for the system values (page number, date, time, row counts);
// it reads them with the same expressions as any memo.
class TSysMemoView : public TMemoView {
public:
    using TMemoView::TMemoView;
    static void DescribeClass(classes::TClassBuilder<TSysMemoView>&) {}
};

// The pen of a line: Frame.Width, Frame.Color.
class TLineFrame : public classes::TPersistent {
public:
    double Width = 1;
    pages::TRgb Color = 0x000000;
    static void DescribeClass(classes::TClassBuilder<TLineFrame>& b);
};

// A straight line from (Left, Top) to (Left + Width, Top + Height).
class TLineView : public TReportView {
public:
    explicit TLineView(classes::TComponent* owner) : TReportView(owner) {}
    TLineFrame Frame;
    static void DescribeClass(classes::TClassBuilder<TLineView>& b);
};

// A picture read from a blob field (the bytes of a BMP or PNG file); a
// field without bytes prints nothing.
class TPictureView : public TReportView {
public:
    explicit TPictureView(classes::TComponent* owner) : TReportView(owner) {}
    std::string DataSetName;
    std::string DataField;
    bool Center = false;
    bool Stretched = true;
    bool KeepAspectRatio = true;
    static void DescribeClass(classes::TClassBuilder<TPictureView>& b);
};

} // namespace report
