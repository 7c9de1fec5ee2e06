/*
 * Ties the view classes to the names templates use. Each DescribeClass lists the properties its
 * own class adds and the member behind each, and the registrations at the end give every class its
 * template name and its parent class.
 */
#include "platform/report/engine/views.h"

#include "platform/report/engine/colors.h"

namespace report {

void TReportView::DescribeClass(classes::TClassBuilder<TReportView>& b) {
    // The strings are the spellings found in templates, so a member or enum value can be renamed
    // here but its string can't.
    b.Prop("Left", &TReportView::Left)
        .Prop("Top", &TReportView::Top)
        .Prop("Width", &TReportView::Width)
        .Prop("Height", &TReportView::Height)
        .Prop("Visible", &TReportView::Visible)
        .Enum("StretchMode", &TReportView::StretchMode,
              {{"smDontStretch", TStretchMode::DontStretch},
               {"smActualHeight", TStretchMode::ActualHeight},
               {"smMaxHeight", TStretchMode::MaxHeight}})
        .Enum("ShiftMode", &TReportView::ShiftMode,
              {{"smDontShift", TShiftMode::DontShift},
               {"smAlways", TShiftMode::Always},
               {"smWhenOverlapped", TShiftMode::WhenOverlapped}});
}

void TMemoView::DescribeClass(classes::TClassBuilder<TMemoView>& b) {
    // Font is part of the memo itself: the lambda hands out the member's address, so nested
    // properties change this memo's font, and the object lives and dies with the memo. The
    // template value haBlock stands for justified text.
    b.Prop("Text", &TMemoView::Text)
        .Nested("Font", [](TMemoView& m) -> rtl::TObject* { return &m.Font; })
        .Enum("HAlign", &TMemoView::HAlign,
              {{"haLeft", pages::THAlign::Left}, {"haRight", pages::THAlign::Right}, {"haCenter", pages::THAlign::Center},
               {"haBlock", pages::THAlign::Justify}})
        .Enum("VAlign", &TMemoView::VAlign,
              {{"vaTop", pages::TVAlign::Top}, {"vaCenter", pages::TVAlign::Center}, {"vaBottom", pages::TVAlign::Bottom}})
        .Prop("WordWrap", &TMemoView::WordWrap)
        .Prop("AllowExpressions", &TMemoView::AllowExpressions);
}

void TLineFrame::DescribeClass(classes::TClassBuilder<TLineFrame>& b) {
    // Color goes through a setter because the template's value first has to be turned into a TRgb
    // by ColorFromResource.
    b.Prop("Width", &TLineFrame::Width).Setter("Color", [](TLineFrame& f, const classes::TResValue& v, classes::TReader&) {
        f.Color = ColorFromResource(v);
    });
}

void TLineView::DescribeClass(classes::TClassBuilder<TLineView>& b) {
    b.Nested("Frame", [](TLineView& l) -> rtl::TObject* { return &l.Frame; });
}

void TPictureView::DescribeClass(classes::TClassBuilder<TPictureView>& b) {
    // Both names are kept as plain text here; setting them does not look up a dataset or a field.
    b.Prop("DataSetName", &TPictureView::DataSetName)
        .Prop("DataField", &TPictureView::DataField)
        .Prop("Center", &TPictureView::Center)
        .Prop("Stretched", &TPictureView::Stretched)
        .Prop("KeepAspectRatio", &TPictureView::KeepAspectRatio);
}

// The parent named in each line follows the C++ base class. TLineFrame comes from TPersistent
// because it is a part of a line and not an object placed on a band.
MORVEX_REGISTER_CLASS_NAMED(TReportView, "TfrxView", TReportComponent, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TMemoView, "TfrxMemoView", TReportView, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TSysMemoView, "TfrxSysMemoView", TMemoView, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TLineFrame, "TfrxLineFrame", classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TLineView, "TfrxLineView", TReportView, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TPictureView, "TfrxPictureView", TReportView, nullptr)

} // namespace report
