#pragma once
// The export formats a banded report may offer in its preview's save box:
// plain text, HTML and comma-separated values.  They are components with
// their settings and nothing more: no export runs through them.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/vcl/font.h"

namespace quickreport {

enum TQRTextEncoding { DefaultEncoding, AnsiEncoding, UTF8Encoding, UnicodeEncoding };

class TQRExportFilter : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    TQRTextEncoding TextEncoding = DefaultEncoding;
    static void DescribeClass(classes::TClassBuilder<TQRExportFilter>& b);
};

class TQRTextFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    static void DescribeClass(classes::TClassBuilder<TQRTextFilter>&) {}
};

class TQRHTMLFilter : public TQRExportFilter {
public:
    explicit TQRHTMLFilter(classes::TComponent* owner);
    bool MultiPage = false;
    bool PageLinks = false;
    int FinalPage = 0;
    bool FirstLastLinks = false;
    int ConcatCount = 1;
    vcl::TFont LinkFont;
    static void DescribeClass(classes::TClassBuilder<TQRHTMLFilter>& b);
};

class TQRCSVFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    std::string Separator = ",";
    static void DescribeClass(classes::TClassBuilder<TQRCSVFilter>& b);
};

} // namespace quickreport
