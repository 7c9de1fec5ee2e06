/*
 * Ties the property names of a form resource to the fields of the export filter components and
 * registers their classes. Each DescribeClass names only what its own class adds; TextEncoding
 * sits on the base class, which the registrations at the end give as parent of the other filters.
 */
#include "platform/quickreport/qrfilters.h"

#include "platform/vcl/resource_values.h"

namespace quickreport {

void TQRExportFilter::DescribeClass(classes::TClassBuilder<TQRExportFilter>& b) {
    b.Setter("TextEncoding", [](TQRExportFilter& f, const classes::TResValue& v, classes::TReader&) {
        // An enumeration arrives as a name, so a setter turns it into a value through this table;
        // a new encoding needs a row here.
        f.TextEncoding = vcl::EnumValue<TQRTextEncoding>(v,
                                                         {{"DefaultEncoding", DefaultEncoding},
                                                          {"AnsiEncoding", AnsiEncoding},
                                                          {"UTF8Encoding", UTF8Encoding},
                                                          {"UnicodeEncoding", UnicodeEncoding}},
                                                         "TextEncoding");
    });
}

// Runs before properties are read, so Arial 12 stands where the resource leaves LinkFont's
// settings out.
TQRHTMLFilter::TQRHTMLFilter(classes::TComponent* owner) : TQRExportFilter(owner) {
    LinkFont.SetName("Arial");
    LinkFont.SetSize(12);
}

void TQRHTMLFilter::DescribeClass(classes::TClassBuilder<TQRHTMLFilter>& b) {
    using T = TQRHTMLFilter;
    // LinkFont is a member held by value: Nested hands out its address and the filter keeps
    // ownership.
    b.Prop("MultiPage", &T::MultiPage)
        .Prop("PageLinks", &T::PageLinks)
        .Prop("FinalPage", &T::FinalPage)
        .Prop("FirstLastLinks", &T::FirstLastLinks)
        .Prop("ConcatCount", &T::ConcatCount)
        .Nested("LinkFont", [](T& f) -> rtl::TObject* { return &f.LinkFont; });
}

void TQRCSVFilter::DescribeClass(classes::TClassBuilder<TQRCSVFilter>& b) {
    b.Prop("Separator", &TQRCSVFilter::Separator);
}

MORVEX_REGISTER_CLASS(TQRExportFilter, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TQRTextFilter, TQRExportFilter, nullptr)
MORVEX_REGISTER_CLASS(TQRHTMLFilter, TQRExportFilter, nullptr)
MORVEX_REGISTER_CLASS(TQRCSVFilter, TQRExportFilter, nullptr)

} // namespace quickreport
