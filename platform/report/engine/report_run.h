#pragma once
// One run of a report: walks the pages' data sections and prints their
// bands onto prepared pages.
//
// For each data section the master dataset is walked from its first row.
// Before a row, the group headers from the outermost group that changed
// down to the innermost print (all of them on the first row); then the
// master data band prints.  Before the dataset leaves the row, the group
// conditions are compared with the next row's values, read without moving
// (IReportDataSet::PeekNextValue); the groups that change there, or all of
// them on the last row, close innermost first with their footers, so a
// footer and its handlers see the dataset on the last row of its group.
//
// Every band runs its OnBeforePrint handler first; only then is its
// visibility looked at.  A hidden band prints nothing and takes no room;
// its OnAfterPrint handler runs all the same.  A band that does not fit
// below what the page already holds goes to a new page, which gets the
// page footer and header.  COUNT(band) in a group footer counts the rows of
// that group, in a page header or footer the rows of the page, elsewhere
// the rows of the whole run; only rows printed visibly count.
#include <map>
#include <vector>

#include "platform/report/engine/band_layout.h"
#include "platform/report/engine/expression.h"
#include "platform/report/engine/page_plan.h"
#include "platform/pages/page_breaks.h"
#include "platform/pages/pages.h"
#include "platform/rtl/datetime.h"

namespace report {

class TReport;

class TReportRun : private IExpressionScope {
public:
    // New pages are appended to `pages`; their numbers follow the pages
    // already there.
    TReportRun(TReport& report, std::vector<TPagePlan> plans, pages::TPreparedPages& pages);

    void Execute();

    void RequestNewPage();
    int PageNo() const { return pageNo_; }

private:
    void WalkSection(const TDataSection& section);
    void PrintBand(TBand& band);
    void PrintPageBand(TBand& band, bool atFoot);
    TBandImage Layout(TBand& band);
    void RunHandler(const std::string& name, TBand& band);
    void TakeNewPageRequest();
    void StartPage();
    void EndPage();

    rtl::Variant FieldValue(const std::string& dataSet, const std::string& field) override;
    rtl::Variant NameValue(const std::string& name) override;
    rtl::Variant RowCount(const std::string& band) override;

    TReport& report_;
    std::vector<TPagePlan> plans_;
    pages::TPreparedPages& pages_;
    const TPagePlan* plan_ = nullptr;
    const TDataSection* section_ = nullptr;

    rtl::TDateTime started_ = 0;
    int pageNo_ = 0;
    pages::TNewPageRequest newPage_;
    double y_ = 0;        // where the next band goes
    double bodyTop_ = 0;  // below the page header
    double bottom_ = 0;   // above the room kept for the page footer

    const TBand* printing_ = nullptr;              // the band whose expressions are evaluated
    std::map<const TMasterData*, long> rows_;       // visible rows printed in the run
    std::map<const TMasterData*, long> rowsAtPageStart_;
    std::vector<long> rowsAtGroupStart_;            // of the section being walked, per group level
};

} // namespace report
