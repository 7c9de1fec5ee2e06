/*
 * Reads a font's properties from a template and turns them into the record the pages library
 * takes. DescribeClass ties the property names to fields and setters, and Spec builds a fresh
 * record from the fields on each call.
 */
#include "platform/report/engine/font.h"

#include "platform/report/engine/colors.h"

namespace report {

pages::TFontSpec TReportFont::Spec() const {
    pages::TFontSpec f;
    f.Name = Name;
    f.Size = Size;
    f.Bold = Bold;
    f.Italic = Italic;
    f.Underline = Underline;
    f.Color = Color;
    return f;
}

void TReportFont::DescribeClass(classes::TClassBuilder<TReportFont>& b) {
    b.Prop("Name", &TReportFont::Name)
        .Prop("Size", &TReportFont::Size)
        .Setter("Style",
                [](TReportFont& f, const classes::TResValue& v, classes::TReader&) {
                    if (v.kind != classes::TResValue::Kind::Set)
                        throw rtl::EReadError("a set of font styles expected, not " + v.Describe());
                    // The set replaces the style as a whole: after [fsBold, fsItalic], reading
                    // [fsUnderline] leaves just the underline, and [] gives a plain font.
                    f.Bold = f.Italic = f.Underline = false;
                    for (const std::string& s : v.set) {
                        if (rtl::SameText(s, "fsBold")) f.Bold = true;
                        else if (rtl::SameText(s, "fsItalic")) f.Italic = true;
                        else if (rtl::SameText(s, "fsUnderline")) f.Underline = true;
                        else throw rtl::EReadError("Invalid font style " + s);
                    }
                })
        .Setter("Color", [](TReportFont& f, const classes::TResValue& v, classes::TReader&) {
            f.Color = ColorFromResource(v);
        });
}

MORVEX_REGISTER_CLASS(TReportFont, classes::TPersistent, nullptr)

} // namespace report
