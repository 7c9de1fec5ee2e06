#pragma once
// The report kit's export components: the spreadsheet export (an Excel
// 97-2003 workbook built from the pages laid out as a grid of cells) and the
// PDF export.  File names are Windows paths, as the module gives them.
#include "platform/report/engine/export_filter.h"

namespace report {

class TfrxXLSExport : public TReportExportFilter {
public:
    using TReportExportFilter::TReportExportFilter;
    static void DescribeClass(classes::TClassBuilder<TfrxXLSExport>& b);

    bool PageBreaks = true;
    bool MergeCells = true;
    bool ExportPictures = true;
    bool ExportStyles = true;
    bool Wysiwyg = true;
    bool AsText = false;
    bool Background = true;
    bool FastExport = true;
    bool EmptyLines = true;
    bool SuppressPageHeadersFooters = false;
    bool DataOnly = false;

    void Export(const pages::TPreparedPages& pages) override;
};

class TfrxPDFExport : public TReportExportFilter {
public:
    using TReportExportFilter::TReportExportFilter;
    static void DescribeClass(classes::TClassBuilder<TfrxPDFExport>& b);
    std::string Author;
    std::string Subject;
    void Export(const pages::TPreparedPages& pages) override;
};

} // namespace report
