/*
 * Sends prepared pages to a workbook or a PDF through the xls and render libraries. Both filters
 * turn the Windows file name into a native path first, and raise a failure as EInOutError with the
 * original message. The DescribeClass functions tie property names to fields, and the
 * registrations at the end make both classes known to the class library.
 */
#include "platform/report/exports.h"

#include "platform/os/winpath.h"
#include "platform/render/render.h"
#include "platform/xls/xls_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"

namespace report {

void TfrxXLSExport::Export(const pages::TPreparedPages& pages) {
    xls::XlsExportOptions options;
    options.PageBreaks = PageBreaks;
    options.MergeCells = MergeCells;
    // Read from the process-wide settings at each export, so a separator changed between two
    // exports counts for the second.
    options.ThousandSeparator = rtl::FormatSettings().ThousandSeparator;
    options.DecimalSeparator = rtl::FormatSettings().DecimalSeparator;
    try {
        xls::ExportPagesToXls(pages, os::NativePath(FileName), options);
    } catch (const std::exception& e) {
        // The runtime's own exceptions derive from std::exception too, so even an EOutOfMemory
        // leaves here as EInOutError.
        throw rtl::EInOutError(e.what());
    }
}

void TfrxXLSExport::DescribeClass(classes::TClassBuilder<TfrxXLSExport>& b) {
    b.Prop("PageBreaks", &TfrxXLSExport::PageBreaks)
        .Prop("MergeCells", &TfrxXLSExport::MergeCells)
        .Prop("ExportPictures", &TfrxXLSExport::ExportPictures)
        .Prop("ExportStyles", &TfrxXLSExport::ExportStyles)
        .Prop("Wysiwyg", &TfrxXLSExport::Wysiwyg)
        .Prop("AsText", &TfrxXLSExport::AsText)
        .Prop("Background", &TfrxXLSExport::Background)
        .Prop("FastExport", &TfrxXLSExport::FastExport)
        .Prop("EmptyLines", &TfrxXLSExport::EmptyLines)
        .Prop("SuppressPageHeadersFooters", &TfrxXLSExport::SuppressPageHeadersFooters)
        .Prop("DataOnly", &TfrxXLSExport::DataOnly);
}

void TfrxPDFExport::Export(const pages::TPreparedPages& pages) {
    try {
        render::RenderPdf(pages, os::NativePath(FileName));
    } catch (const std::exception& e) {
        throw rtl::EInOutError(e.what());
    }
}

void TfrxPDFExport::DescribeClass(classes::TClassBuilder<TfrxPDFExport>& b) {
    b.Prop("Author", &TfrxPDFExport::Author).Prop("Subject", &TfrxPDFExport::Subject);
}

MORVEX_REGISTER_CLASS(TfrxXLSExport, TReportExportFilter, nullptr)
MORVEX_REGISTER_CLASS(TfrxPDFExport, TReportExportFilter, nullptr)

} // namespace report
