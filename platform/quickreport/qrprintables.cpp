/*
 * Turns the components nested in a band into text boxes, lines and pictures on a prepared page.
 * The DescribeClass methods first map the resource's property names to members; during a run each
 * Print call then reads the current row or the run's context and appends its result to the page.
 * The text kinds differ only in how they find their text and share PrintText for the box, while
 * images and shapes place themselves. Band positions arrive in report units, but a component's own
 * position and size are in millimetres and are converted before the two are added. Print is const,
 * so one component can print again for each row or page without carrying anything over.
 */
#include "platform/quickreport/qrprintables.h"

#include <algorithm>

#include "platform/data/field_classes.h"
#include "platform/quickreport/qrbands.h"
#include "platform/quickreport/qrexpression.h"
#include "platform/quickreport/quickrep.h"
#include "platform/rtl/numfmt.h"
#include "platform/vcl/resource_values.h"

namespace quickreport {

namespace {

using pages::MillimetresToUnits;

// Left alignment leaves the switch and shares the last return, so a value outside the enumeration
// also gives Left.
pages::THAlign HAlignOf(vcl::TAlignment a) {
    switch (a) {
    case vcl::taRightJustify: return pages::THAlign::Right;
    case vcl::taCenter: return pages::THAlign::Center;
    case vcl::taLeftJustify: break;
    }
    return pages::THAlign::Left;
}

// Swaps the red and blue bytes and leaves green in place. ColorToRGB comes first because the
// shifts need plain colour channels. For example 0xC08040 has red 0x40, green 0x80 and blue 0xC0,
// and becomes 0x4080C0.
pages::TRgb RgbOf(vcl::TColor c) {
    vcl::TColor rgb = vcl::ColorToRGB(c);
    // TColor keeps blue in the high byte, as the class library does.
    return static_cast<pages::TRgb>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The page gets its own copy of the font's values, so changing the component's font between two
// bands does not alter texts already placed.
pages::TFontSpec SpecOf(const vcl::TFont& f) {
    pages::TFontSpec s;
    s.Name = f.Name();
    s.Size = f.Size();
    s.Bold = f.Style().Contains(vcl::fsBold);
    s.Italic = f.Style().Contains(vcl::fsItalic);
    s.Underline = f.Style().Contains(vcl::fsUnderline);
    s.Color = RgbOf(f.Color());
    return s;
}

// The text a field shows, through the mask for numbers.
std::string FieldText(const data::TField& field, const std::string& mask) {
    // The null test comes before the mask: a null number prints as nothing, not as a formatted
    // zero.
    if (field.IsNull()) return {};
    if (!mask.empty()) {
        // The mask applies to numeric types only. A date or a text field with a mask falls through
        // to its display text.
        switch (field.DataType()) {
        case data::TFieldType::ftSmallint:
        case data::TFieldType::ftInteger:
        case data::TFieldType::ftWord:
        case data::TFieldType::ftLargeint:
        case data::TFieldType::ftFloat:
        case data::TFieldType::ftCurrency: return rtl::FormatFloat(mask, field.AsFloat());
        default: break;
        }
    }
    return field.DisplayText();
}

// The field of the current row, or null when there is no row to read.
const data::TField* CurrentField(const data::TDataSet* dataSet, const std::string& fieldName) {
    // The null test must stay first, since the later ones use the dataset. An unset field name, a
    // closed dataset or an empty one is no error here: the caller gets null and prints nothing.
    if (!dataSet || fieldName.empty() || !dataSet->Active() || dataSet->IsEmpty()) return nullptr;
    return dataSet->FieldByName(fieldName);
}

} // namespace

// ------------------------------------------------------------------ printable

TQRPrintable::TQRPrintable(classes::TComponent* owner) : classes::TComponent(owner) {
    // These are defaults for a component whose resource gives no font; the Font entry in
    // DescribeClass writes into this same object later.
    Font.SetName("Arial");
    Font.SetSize(10);
}

void TQRPrintable::SetParentBand(TQRCustomBand* band) { band_ = band; }

void TQRPrintable::SetParentComponent(classes::TComponent* parent) {
    auto* band = dynamic_cast<TQRCustomBand*>(parent);
    // The report itself is not a band, so a printable placed directly in it is refused at loading:
    // without a band it would have no origin for its position.
    if (!band) throw rtl::EReadError(Name() + " must lie in a band, not in " + parent->Name());
    SetParentBand(band);
}

void TQRPrintable::PrintText(const std::string& text, double bandLeft, double bandTop, double bandWidth,
                             pages::TPreparedPage& page) const {
    // An empty text adds no object at all, which is how null fields and missing rows leave the
    // page untouched.
    if (text.empty()) return;
    pages::TPageText t;
    t.Name = Name();
    t.Text = text;
    t.Font = SpecOf(Font);
    t.HAlign = HAlignOf(Alignment);
    double left = bandLeft + MillimetresToUnits(Left);
    double width = MillimetresToUnits(Width);
    double paperRight = page.Width;
    t.Top = bandTop + MillimetresToUnits(Top);
    t.Height = MillimetresToUnits(Height);
    // AlignToBand wins over AutoSize. The component's Left and Width then have no effect, and
    // Alignment places the text between the band's edges.
    if (AlignToBand) {
        t.Left = bandLeft;
        t.Width = bandWidth;
        t.WordWrap = false;
    } else if (AutoSize) {
        // The box follows the text: it keeps the edge the alignment holds
        // and may reach the paper's edge on the other side.
        t.WordWrap = false;
        // The text is not measured here; the box just gets all the room its alignment allows. The
        // max and min calls keep it from becoming narrower than designed when it lies near or
        // beyond the paper's edge.
        switch (Alignment) {
        case vcl::taLeftJustify:
            // The left edge holds. At left 100 and width 50 on paper 800 wide, the box becomes 700
            // wide; at left 780 only 20 units remain, so the designed 50 stays.
            t.Left = left;
            t.Width = std::max(width, paperRight - left);
            break;
        case vcl::taRightJustify:
            // The right edge holds at left + width. With left 100 and width 50 the box runs from 0
            // to 150; a negative left is kept, not moved to 0.
            t.Left = std::min(0.0, left);
            t.Width = left + width - t.Left;
            break;
        case vcl::taCenter: {
            // The centre holds, so both sides grow equally, up to the nearer paper edge. With left
            // 100, width 50 and paper 800 the centre is 125, half is max(25, min(125, 675)) = 125,
            // and the box runs from 0 to 250.
            double centre = left + width / 2;
            double half = std::max(width / 2, std::min(centre, paperRight - centre));
            t.Left = centre - half;
            t.Width = 2 * half;
            break;
        }
        }
        // One line of the font at least.
        t.Height = std::max(t.Height, t.Font.Size * pages::UnitsPerInch / 72.0 * 1.2);
    } else {
        // Only in this case does the component's own WordWrap count; the other two keep each line
        // of the text whole.
        t.Left = left;
        t.Width = width;
        t.WordWrap = WordWrap;
    }
    page.Objects.emplace_back(std::move(t));
}

void TQRPrintable::DescribeClass(classes::TClassBuilder<TQRPrintable>& b) {
    using T = TQRPrintable;
    using classes::TReader;
    using classes::TResValue;
    // The strings are the names used in the resource, so renaming one stops existing forms from
    // setting that property. Setters stand where the resource value needs converting, such as an
    // alignment or a colour. Nested hands out the address of the component's own font, which the
    // component keeps owning.
    b.Prop("Left", &T::Left)
        .Prop("Top", &T::Top)
        .Prop("Width", &T::Width)
        .Prop("Height", &T::Height)
        .Setter("Alignment", [](T& p, const TResValue& v, TReader&) { p.Alignment = vcl::AlignmentValue(v, "Alignment"); })
        .Prop("AlignToBand", &T::AlignToBand)
        .Prop("AutoSize", &T::AutoSize)
        .Prop("AutoStretch", &T::AutoStretch)
        .Prop("WordWrap", &T::WordWrap)
        .Prop("Transparent", &T::Transparent)
        .Prop("Enabled", &T::Enabled)
        .Prop("ParentFont", &T::ParentFont)
        .Setter("Color", [](T& p, const TResValue& v, TReader&) { p.Color = vcl::ColorValue(v); })
        .Nested("Font", [](T& p) -> rtl::TObject* { return &p.Font; });
}

// ------------------------------------------------------------------ label

TQRLabel::TQRLabel(classes::TComponent* owner) : TQRPrintable(owner) { AutoSize = true; }

// A caption depends on neither the row nor the run, so the context is ignored.
void TQRLabel::Print(const TQRPrintContext&, double bandLeft, double bandTop, double bandWidth,
                     pages::TPreparedPage& page) const {
    PrintText(caption_, bandLeft, bandTop, bandWidth, page);
}

void TQRLabel::DescribeClass(classes::TClassBuilder<TQRLabel>& b) {
    b.Setter("Caption", [](TQRLabel& l, const classes::TResValue& v, classes::TReader&) { l.SetCaption(v.AsString()); });
}

// ------------------------------------------------------------------ database text

TQRDBText::TQRDBText(classes::TComponent* owner) : TQRPrintable(owner) { AutoSize = true; }

// Reads the dataset at the moment of the call, so the result follows the cursor: a group footer
// printed before the cursor moves on shows the last row of its group. A null field and a missing
// row both give an empty text.
std::string TQRDBText::Text() const {
    const data::TField* field = CurrentField(DataSet.get(), DataField);
    return field ? FieldText(*field, Mask) : std::string();
}

void TQRDBText::Print(const TQRPrintContext&, double bandLeft, double bandTop, double bandWidth,
                      pages::TPreparedPage& page) const {
    PrintText(Text(), bandLeft, bandTop, bandWidth, page);
}

void TQRDBText::DescribeClass(classes::TClassBuilder<TQRDBText>& b) {
    b.Ref("DataSet", &TQRDBText::DataSet).Prop("DataField", &TQRDBText::DataField).Prop("Mask", &TQRDBText::Mask);
}

// ------------------------------------------------------------------ database image

TQRDBImage::TQRDBImage(classes::TComponent* owner) : TQRPrintable(owner) {}

// The picture takes its designed box; the band's width, Alignment and AlignToBand play no part.
void TQRDBImage::Print(const TQRPrintContext&, double bandLeft, double bandTop, double,
                       pages::TPreparedPage& page) const {
    const data::TField* field = CurrentField(DataSet.get(), DataField);
    if (!field || field->IsNull()) return;
    rtl::Variant v = field->Value();
    pages::TPagePicture p;
    p.Name = Name();
    p.Left = bandLeft + MillimetresToUnits(Left);
    p.Top = bandTop + MillimetresToUnits(Top);
    p.Width = MillimetresToUnits(Width);
    p.Height = MillimetresToUnits(Height);
    p.Center = Center;
    // KeepAspect is not set here and keeps its default of true, so a stretched picture retains its
    // proportions.
    p.Stretch = Stretch;
    // The bytes are copied undecoded in both branches. A blob field gives them directly; other
    // field types go through their string form.
    if (auto* blob = dynamic_cast<const data::TBlobField*>(field)) {
        rtl::TBytes bytes = blob->AsBytes();
        p.Data.assign(bytes.begin(), bytes.end());
    } else {
        std::string s = field->AsString();
        p.Data.assign(s.begin(), s.end());
    }
    // A field can be non-null and still hold no bytes; it then adds no picture, so renderers do
    // not meet an empty one from here.
    if (p.Data.empty()) return;
    page.Objects.emplace_back(std::move(p));
}

void TQRDBImage::DescribeClass(classes::TClassBuilder<TQRDBImage>& b) {
    b.Ref("DataSet", &TQRDBImage::DataSet)
        .Prop("DataField", &TQRDBImage::DataField)
        .Prop("Center", &TQRDBImage::Center)
        .Prop("Stretch", &TQRDBImage::Stretch);
}

// ------------------------------------------------------------------ system data

TQRSysData::TQRSysData(classes::TComponent* owner) : TQRPrintable(owner) { AutoSize = true; }

// Dates and times come from the context's Started value, not from the clock, so pages printed with
// the same start show the same time. Both detail kinds read the same counter.
std::string TQRSysData::Value(const TQRPrintContext& c) const {
    std::string value;
    switch (Data) {
    case qrsTime: value = rtl::TimeToStr(c.Started); break;
    case qrsDate: value = rtl::DateToStr(c.Started); break;
    case qrsDateTime: value = rtl::DateTimeToStr(c.Started); break;
    case qrsPageNumber: value = std::to_string(c.PageNumber); break;
    // Without a report in the context the title is empty, and only the Text prefix prints.
    case qrsReportTitle: value = c.Report ? c.Report->ReportTitle : std::string(); break;
    case qrsDetailCount: value = std::to_string(c.DetailCount); break;
    case qrsDetailNo: value = std::to_string(c.DetailCount); break;
    }
    // Text is a prefix: "Page " with page number 3 gives "Page 3". No blank is inserted between
    // them.
    return Text + value;
}

void TQRSysData::Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
                       pages::TPreparedPage& page) const {
    PrintText(Value(context), bandLeft, bandTop, bandWidth, page);
}

void TQRSysData::DescribeClass(classes::TClassBuilder<TQRSysData>& b) {
    // The resource names the kind by its constant. A new kind needs a pair here as well as a case
    // in Value, otherwise it prints the prefix alone.
    b.Setter("Data", [](TQRSysData& s, const classes::TResValue& v, classes::TReader&) {
         s.Data = vcl::EnumValue<TQRSysDataType>(v,
                                                 {{"qrsTime", qrsTime},
                                                  {"qrsDate", qrsDate},
                                                  {"qrsDateTime", qrsDateTime},
                                                  {"qrsPageNumber", qrsPageNumber},
                                                  {"qrsReportTitle", qrsReportTitle},
                                                  {"qrsDetailCount", qrsDetailCount},
                                                  {"qrsDetailNo", qrsDetailNo}},
                                                 "Data");
     }).Prop("Text", &TQRSysData::Text);
}

// ------------------------------------------------------------------ shapes

void TQRPen::DescribeClass(classes::TClassBuilder<TQRPen>& b) {
    b.Prop("Width", &TQRPen::Width).Setter("Color", [](TQRPen& p, const classes::TResValue& v, classes::TReader&) {
        p.Color = vcl::ColorValue(v);
    });
}

TQRShape::TQRShape(classes::TComponent* owner) : TQRPrintable(owner) {}

// Works out the box's left, top, right and bottom edges in report units, then draws every shape
// from straight lines between them.
void TQRShape::Print(const TQRPrintContext&, double bandLeft, double bandTop, double,
                     pages::TPreparedPage& page) const {
    double l = bandLeft + MillimetresToUnits(Left), t = bandTop + MillimetresToUnits(Top);
    double r = l + MillimetresToUnits(Width), b = t + MillimetresToUnits(Height);
    auto line = [&](double x1, double y1, double x2, double y2) {
        pages::TPageLine ln;
        ln.X1 = x1;
        ln.Y1 = y1;
        ln.X2 = x2;
        ln.Y2 = y2;
        // The pen's width is passed on without a millimetre conversion, unlike the box: a width of
        // 1 stays 1.
        ln.Width = Pen.Width;
        ln.Color = RgbOf(Pen.Color);
        page.Objects.emplace_back(ln);
    };
    switch (Shape) {
    // Single lines run through the middle of the box, not along its edge: with top 100 and bottom
    // 120 the horizontal line lies at 110.
    case qrsHorLine: line(l, (t + b) / 2, r, (t + b) / 2); break;
    case qrsVertLine: line((l + r) / 2, t, (l + r) / 2, b); break;
    case qrsTopAndBottom:
        line(l, t, r, t);
        line(l, b, r, b);
        break;
    case qrsRightAndLeft:
        line(l, t, l, b);
        line(r, t, r, b);
        break;
    // Page objects offer no curves, so these three shapes all give the four sides of the box, each
    // side starting where the one before ended.
    case qrsRectangle:
    case qrsCircle:
    case qrsRoundRect:
        line(l, t, r, t);
        line(r, t, r, b);
        line(r, b, l, b);
        line(l, b, l, t);
        break;
    }
}

void TQRShape::DescribeClass(classes::TClassBuilder<TQRShape>& b) {
    b.Setter("Shape", [](TQRShape& s, const classes::TResValue& v, classes::TReader&) {
         s.Shape = vcl::EnumValue<TQRShapeType>(v,
                                                {{"qrsRectangle", qrsRectangle},
                                                 {"qrsCircle", qrsCircle},
                                                 {"qrsVertLine", qrsVertLine},
                                                 {"qrsHorLine", qrsHorLine},
                                                 {"qrsTopAndBottom", qrsTopAndBottom},
                                                 {"qrsRightAndLeft", qrsRightAndLeft},
                                                 {"qrsRoundRect", qrsRoundRect}},
                                                "Shape");
     }).Nested("Pen", [](TQRShape& s) -> rtl::TObject* { return &s.Pen; });
}

// ------------------------------------------------------------------ expressions

TQRExpr::TQRExpr(classes::TComponent* owner) : TQRPrintable(owner) { AutoSize = true; }

// The expression is evaluated anew at each printing, because its fields follow the current rows
// and names such as PAGENUMBER need the context of this very page.
void TQRExpr::Print(const TQRPrintContext& context, double bandLeft, double bandTop, double bandWidth,
                    pages::TPreparedPage& page) const {
    PrintText(EvaluateExpressionText(Expression, context, Mask), bandLeft, bandTop, bandWidth, page);
}

void TQRExpr::DescribeClass(classes::TClassBuilder<TQRExpr>& b) {
    b.Prop("Expression", &TQRExpr::Expression).Prop("Mask", &TQRExpr::Mask);
}

// Each entry names a class and its direct base, so a new kind of printable needs its own entry
// here. The pen stands under TPersistent because it is a part of a shape and not a component in a
// band.
MORVEX_REGISTER_CLASS(TQRPrintable, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TQRLabel, TQRPrintable, nullptr)
MORVEX_REGISTER_CLASS(TQRDBText, TQRPrintable, nullptr)
MORVEX_REGISTER_CLASS(TQRDBImage, TQRPrintable, nullptr)
MORVEX_REGISTER_CLASS(TQRSysData, TQRPrintable, nullptr)
MORVEX_REGISTER_CLASS(TQRPen, classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TQRShape, TQRPrintable, nullptr)
MORVEX_REGISTER_CLASS(TQRExpr, TQRPrintable, nullptr)

} // namespace quickreport
