/*
 * Holds a font's attributes and calls OnChange when one of them really changes. Each setter
 * compares, stores and then notifies, and Assign does the same for all attributes at once. Only
 * the height is stored; the point size is worked out from it. Resource values pass through the
 * same setters and so notify as well.
 */
#include "platform/vcl/font.h"

#include <cmath>
#include <cstdlib>

#include "platform/vcl/resource_values.h"

namespace vcl {

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }
} // namespace

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(std::string name) {
    // Setting the value it already has must not count as a change, since OnChange makes a control
    // stop following its parent's font.
    if (name == name_) return;
    name_ = std::move(name);
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    Changed();
}

// A height of -11 gives 8.25, so 8 points, and SetSize(8) gives -11 again. Not every height
// survives the round trip: -14 reads as 11 points, which sets -15.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::SetCharset(int charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

void TFont::Assign(const TFont& o) {
    // Also covers assigning a font to itself. OnChange is not copied: it belongs to the font's
    // owner. A new attribute has to be added both below and in SameAs.
    if (SameAs(o)) return;
    name_ = o.name_;
    height_ = o.height_;
    style_ = o.style_;
    color_ = o.color_;
    charset_ = o.charset_;
    Changed();
}

bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
           charset_ == o.charset_;
}

void TFont::DescribeClass(classes::TClassBuilder<TFont>& b) {
    using classes::TReader;
    using classes::TResValue;
    b.Setter("Name", [](TFont& f, const TResValue& v, TReader&) { f.SetName(v.AsString()); })
        .Setter("Height", [](TFont& f, const TResValue& v, TReader&) { f.SetHeight(static_cast<int>(v.AsInteger())); })
        .Setter("Size", [](TFont& f, const TResValue& v, TReader&) { f.SetSize(static_cast<int>(v.AsInteger())); })
        .Setter("Color", [](TFont& f, const TResValue& v, TReader&) { f.SetColor(ColorValue(v)); })
        .Setter("Style",
                [](TFont& f, const TResValue& v, TReader&) {
                    f.SetStyle(SetValue<TFontStyle>(
                        v, {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                            {"fsStrikeOut", fsStrikeOut}}));
                })
        .Setter("Charset", [](TFont& f, const TResValue& v, TReader&) {
            // A resource may give a number, taken as it stands, or one of the two names below; any
            // other name raises.
            if (v.kind == TResValue::Kind::Integer) return f.SetCharset(static_cast<int>(v.integer));
            const std::string& id = v.AsIdent();
            if (rtl::SameText(id, "ANSI_CHARSET")) f.SetCharset(ANSI_CHARSET);
            else if (rtl::SameText(id, "DEFAULT_CHARSET")) f.SetCharset(DEFAULT_CHARSET);
            else throw rtl::EReadError("Invalid property value " + id + " for Charset");
        });
}

MORVEX_REGISTER_CLASS(TFont, classes::TPersistent, nullptr)

} // namespace vcl
