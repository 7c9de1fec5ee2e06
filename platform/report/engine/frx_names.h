#pragma once
// The names the module's code knows the report kit's classes by, for the
// classes of this engine.  Templates use the same names for the classes
// (object Memo1: TfrxMemoView).
#include "platform/report/engine/bands.h"
#include "platform/report/engine/export_filter.h"
#include "platform/report/engine/page.h"
#include "platform/report/engine/views.h"

namespace report {

class TReport;

using TfrxReport = TReport;
using TfrxReportPage = TReportPage;
using TfrxBand = TBand;
using TfrxPageHeader = TPageHeader;
using TfrxPageFooter = TPageFooter;
using TfrxHeader = THeader;
using TfrxGroupHeader = TGroupHeader;
using TfrxGroupFooter = TGroupFooter;
using TfrxMasterData = TMasterData;
using TfrxReportSummary = TReportSummary;
using TfrxView = TReportView;
using TfrxMemoView = TMemoView;
using TfrxSysMemoView = TSysMemoView;
using TfrxLineView = TLineView;
using TfrxPictureView = TPictureView;
using TfrxCustomExportFilter = TReportExportFilter;

} // namespace report
