#pragma once
// The printable components of a band: labels, database texts and images,
// system data, shapes and expressions.  Positions and sizes are millimetres
// from the band's top-left corner:
//
//   object Valor1: TQRLabel
//     Left = 85.3  Top = 0.3  Width = 15.0  Height = 3.7
//     Alignment = taRightJustify
//     AutoSize = True
//     Caption = 'Valor1'
//     Font.Name = 'Arial'  Font.Size = 8  Font.Style = [fsBold]
//   end
//
// A text prints in the box the component's place gives, on its background
// colour unless Transparent.  With AutoSize (the default of labels, database
// texts and system data) the box follows the text, as the component grows
// and shrinks with what it shows: a left-aligned text keeps its left edge, a
// right-aligned one its right edge (Left + Width) and a centred one its
// centre; the text may reach the paper's edge.  With AutoSize False (a fixed
// size) the text is clipped to the box, and wraps inside it with WordWrap.
// AlignToBand aligns the text with the band's own edges instead.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/data/dataset.h"
#include "platform/pages/pages.h"
#include "platform/rtl/datetime.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/control.h"
#include "platform/vcl/font.h"

namespace quickreport {

class TQuickRep;
class TQRCustomBand;

// What a printable may show of the run that prints it.
struct TQRPrintContext {
    const TQuickRep* Report = nullptr;
    int PageNumber = 0;
    int ColumnNumber = 1;
    rtl::TDateTime Started = 0;  // the moment the run began: date and time of the report
    long DetailCount = 0;        // rows walked so far in the run, the current one included
};

class TQRPrintable : public classes::TComponent {
public:
    explicit TQRPrintable(classes::TComponent* owner);

    double Left = 0, Top = 0, Width = 0, Height = 0;  // millimetres
    vcl::TAlignment Alignment = vcl::taLeftJustify;
    bool AlignToBand = false;
    bool AutoSize = false;
    bool AutoStretch = false;
    bool WordWrap = true;
    bool Transparent = false;
    bool Enabled = true;          // a disabled component prints nothing
    vcl::TColor Color = vcl::clWhite;
    vcl::TFont Font;              // Arial 10 unless the resource says otherwise
    bool ParentFont = false;

    TQRCustomBand* ParentBand() const { return band_.get(); }
    void SetParentBand(TQRCustomBand* band);
    void SetParentComponent(classes::TComponent* parent) override;

    // Appends what the component shows to the page; the band's top-left
    // corner and width are in report units.
    virtual void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
                       pages::TPreparedPage& page) const = 0;

    static void DescribeClass(classes::TClassBuilder<TQRPrintable>& b);

protected:
    // A text box at the component's place, laid out as the header says.
    void PrintText(const std::string& text, double bandLeft, double bandTop, double bandWidth,
                   pages::TPreparedPage& page) const;

private:
    classes::TRef<TQRCustomBand> band_;
};

class TQRLabel : public TQRPrintable {
public:
    explicit TQRLabel(classes::TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c) { caption_ = std::move(c); }

    void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
               pages::TPreparedPage& page) const override;

    static void DescribeClass(classes::TClassBuilder<TQRLabel>& b);

private:
    std::string caption_;
};

// The display text of a field of the current row; nothing without a dataset
// or field.  Mask, when given, formats a number (FormatFloat).
class TQRDBText : public TQRPrintable {
public:
    explicit TQRDBText(classes::TComponent* owner);

    classes::TRef<data::TDataSet> DataSet;
    std::string DataField;
    std::string Mask;

    // The text it would print now; empty without a dataset, field or row.
    // Raises when the field does not exist.
    std::string Text() const;

    void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
               pages::TPreparedPage& page) const override;

    static void DescribeClass(classes::TClassBuilder<TQRDBText>& b);
};

// A picture held by a blob field of the current row (BMP or PNG bytes).
class TQRDBImage : public TQRPrintable {
public:
    explicit TQRDBImage(classes::TComponent* owner);

    classes::TRef<data::TDataSet> DataSet;
    std::string DataField;
    bool Center = true;
    bool Stretch = false;

    void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
               pages::TPreparedPage& page) const override;

    static void DescribeClass(classes::TClassBuilder<TQRDBImage>& b);
};

enum TQRSysDataType {
    qrsTime,         // the time the run began, long time format
    qrsDate,         // the date the run began, short date format
    qrsDateTime,
    qrsPageNumber,
    qrsReportTitle,
    qrsDetailCount,  // rows walked so far (in the summary: all of them)
    qrsDetailNo      // number of the row being printed
};

class TQRSysData : public TQRPrintable {
public:
    explicit TQRSysData(classes::TComponent* owner);

    TQRSysDataType Data = qrsTime;
    std::string Text;  // printed before the value

    std::string Value(const TQRPrintContext& context) const;

    void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
               pages::TPreparedPage& page) const override;

    static void DescribeClass(classes::TClassBuilder<TQRSysData>& b);
};

enum TQRShapeType { qrsRectangle, qrsCircle, qrsVertLine, qrsHorLine, qrsTopAndBottom, qrsRightAndLeft, qrsRoundRect };

class TQRPen : public classes::TPersistent {
public:
    int Width = 1;  // pixels of the design, 96 to the inch
    vcl::TColor Color = vcl::clBlack;
    static void DescribeClass(classes::TClassBuilder<TQRPen>& b);
};

// Lines: a horizontal line through the middle of the box, a vertical one,
// the box's top and bottom or its sides, or its outline (rectangle, circle
// and rounded rectangle print their outline).
class TQRShape : public TQRPrintable {
public:
    explicit TQRShape(classes::TComponent* owner);

    TQRShapeType Shape = qrsRectangle;
    TQRPen Pen;

    void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
               pages::TPreparedPage& page) const override;

    static void DescribeClass(classes::TClassBuilder<TQRShape>& b);
};

// An expression: 'text' literals, DataSet.Field or Field of the report's
// dataset, and the report's functions PAGENUMBER, COLUMNNUMBER, REPORTTITLE,
// DETAILCOUNT, joined with +.
class TQRExpr : public TQRPrintable {
public:
    explicit TQRExpr(classes::TComponent* owner);

    std::string Expression;
    std::string Mask;

    void Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
               pages::TPreparedPage& page) const override;

    static void DescribeClass(classes::TClassBuilder<TQRExpr>& b);
};

} // namespace quickreport
