/*
 * Sets up speed buttons and bitmap buttons and describes to the class registry how their
 * properties are read from a form resource. Simple values go straight into fields, while
 * enumerations are looked up by name and glyphs are loaded as bitmaps through the reader. A bitmap
 * button's kind passes through SetKind, so reading it also changes the caption, the modal result
 * and the Default and Cancel flags.
 */
#include "platform/vcl/buttons.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/resource_values.h"

namespace vcl {

namespace {
// Shared by the Layout setters of both classes; a new layout has to be added here before a
// resource can name it.
const std::vector<std::pair<const char*, TButtonLayout>> kLayouts = {
    {"blGlyphLeft", blGlyphLeft}, {"blGlyphRight", blGlyphRight}, {"blGlyphTop", blGlyphTop},
    {"blGlyphBottom", blGlyphBottom}};

// SetKind uses the kind's numeric value as the index into the table of these entries, so its rows
// must stay in the order of TBitBtnKind: bkRetry is 8 and picks the ninth row, "&Retry". A kind
// added to the enumeration needs a row at the same place, and a name in the "Kind" setter.
struct TKindInfo {
    const char* caption;
    TModalResult result;
};
// By kind: the caption and the modal result it gives.
constexpr TKindInfo kKinds[] = {{"", mrNone},         {"OK", mrOk},       {"Cancel", mrCancel}, {"&Help", mrNone},
                                {"&Yes", mrYes},      {"&No", mrNo},      {"&Close", mrNone},   {"Abort", mrAbort},
                                {"&Retry", mrRetry},  {"&Ignore", mrIgnore}, {"&All", mrAll}};
} // namespace

TSpeedButton::TSpeedButton(classes::TComponent* owner) : TControl(owner) { SetBounds(0, 0, 23, 22); }

void TSpeedButton::DescribeClass(classes::TClassBuilder<TSpeedButton>& b) {
    using T = TSpeedButton;
    using classes::TReader;
    using classes::TResValue;
    b.Prop("Flat", &T::Flat)
        .Setter("GlyphResource",
                [](T& s, const TResValue& v, TReader& r) {
                    // The property holds a resource name, not image data. The name serves twice:
                    // to find the resources to search, together with the type "bmp", and then to
                    // load the bitmap from them.
                    s.Glyph.LoadFromResourceName(ResourcesWith(r, v.AsString(), "bmp"), v.AsString());
                })
        .Prop("NumGlyphs", &T::NumGlyphs)
        .Prop("GroupIndex", &T::GroupIndex)
        .Prop("Down", &T::Down)
        .Prop("AllowAllUp", &T::AllowAllUp)
        .Setter("Layout", [](T& s, const TResValue& v, TReader&) { s.Layout = EnumValue(v, kLayouts, "Layout"); })
        .Prop("Margin", &T::Margin)
        .Prop("Spacing", &T::Spacing)
        .Prop("Transparent", &T::Transparent);
}

TBitBtn::TBitBtn(classes::TComponent* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    // bkCustom only records the kind; caption, modal result and flags keep whatever an earlier
    // kind or the caller gave them.
    if (kind == bkCustom) return;
    // Both flags are assigned, not just switched on: changing from bkOK to bkHelp clears Default
    // again.
    Default = kind == bkOK || kind == bkYes;
    Cancel = kind == bkCancel || kind == bkNo;
    // While a resource is loading, a caption already read is kept and only an empty one is filled
    // in. Outside loading the kind's caption replaces the present one.
    if (!Loading() || Caption().empty()) SetCaption(kKinds[kind].caption);
    // Unlike the caption, the modal result is replaced during loading too, so a value set before
    // the kind is lost and one set after it stays.
    ModalResult = kKinds[kind].result;
}

void TBitBtn::DescribeClass(classes::TClassBuilder<TBitBtn>& b) {
    using T = TBitBtn;
    using classes::TReader;
    using classes::TResValue;
    b.Setter("Kind",
             [](T& bb, const TResValue& v, TReader&) {
                 // Goes through SetKind and not the field, so the dependent properties follow.
                 bb.SetKind(EnumValue<TBitBtnKind>(v,
                                                {{"bkCustom", bkCustom},
                                                 {"bkOK", bkOK},
                                                 {"bkCancel", bkCancel},
                                                 {"bkHelp", bkHelp},
                                                 {"bkYes", bkYes},
                                                 {"bkNo", bkNo},
                                                 {"bkClose", bkClose},
                                                 {"bkAbort", bkAbort},
                                                 {"bkRetry", bkRetry},
                                                 {"bkIgnore", bkIgnore},
                                                 {"bkAll", bkAll}},
                                                "Kind"));
             })
        .Setter("GlyphResource",
                [](T& bb, const TResValue& v, TReader& r) {
                    bb.Glyph.LoadFromResourceName(ResourcesWith(r, v.AsString(), "bmp"), v.AsString());
                })
        .Prop("NumGlyphs", &T::NumGlyphs)
        .Setter("Layout", [](T& bb, const TResValue& v, TReader&) { bb.Layout = EnumValue(v, kLayouts, "Layout"); })
        .Prop("Margin", &T::Margin)
        .Prop("Spacing", &T::Spacing);
}

MORVEX_REGISTER_CLASS(TSpeedButton, TControl, nullptr)
MORVEX_REGISTER_CLASS(TBitBtn, TButton, nullptr)

} // namespace vcl
