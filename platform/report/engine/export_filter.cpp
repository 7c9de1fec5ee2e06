/*
 * Publishes the settings that export filters share as properties, so that a resource can set them
 * by name, and registers the base class under the name TfrxCustomExportFilter.
 */
#include "platform/report/engine/export_filter.h"

namespace report {

void TReportExportFilter::DescribeClass(classes::TClassBuilder<TReportExportFilter>& b) {
    b.Prop("FileName", &TReportExportFilter::FileName)
        .Prop("ShowDialog", &TReportExportFilter::ShowDialog)
        .Prop("ShowProgress", &TReportExportFilter::ShowProgress)
        .Prop("OverwritePrompt", &TReportExportFilter::OverwritePrompt)
        .Prop("OpenAfterExport", &TReportExportFilter::OpenAfterExport)
        .Prop("UseFileCache", &TReportExportFilter::UseFileCache);
}

MORVEX_REGISTER_CLASS_NAMED(TReportExportFilter, "TfrxCustomExportFilter", classes::TComponent, nullptr)

} // namespace report
