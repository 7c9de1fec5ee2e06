#pragma once
// One run of a banded report (TQuickRep::Prepare): walks the report's
// dataset and prints its bands onto prepared pages, in the order told at the
// top of quickrep.h.
#include <cstddef>

#include "platform/pages/page_breaks.h"
#include "platform/pages/pages.h"
#include "platform/quickreport/qrplan.h"
#include "platform/quickreport/qrprintables.h"

namespace quickreport {

class TQuickRep;

class TQRRun {
public:
    // The pages of the run are appended to `pages`.
    TQRRun(TQuickRep& report, pages::TPreparedPages& pages);
    TQRRun(const TQRRun&) = delete;
    TQRRun& operator=(const TQRRun&) = delete;

    void Execute();
    void RequestNewPage();
    int PageNumber() const { return pageNo_; }

private:
    void WalkRows(data::TDataSet& data);
    void PrintGroupHeader(std::size_t level);
    // A band below the column header; returns whether it printed.
    bool PrintBody(TQRCustomBand& band);
    // A band of the page frame at a given height, across the printable width.
    bool PrintFrame(TQRCustomBand& band, double top);
    void Draw(const TQRCustomBand& band, double left, double top, double width);
    void NextColumnOrPage();
    void TakeNewPageRequest();
    void StartPage();
    void EndPage(bool last);
    TQRPrintContext Context() const;

    TQuickRep& report_;
    pages::TPreparedPages& pages_;
    TQRPlan plan_;

    // Geometry in report units.
    double left_ = 0, top_ = 0, bottomEdge_ = 0, printWidth_ = 0, columnWidth_ = 0, columnSpace_ = 0;
    int columns_ = 1;

    rtl::TDateTime started_ = 0;
    int pageNo_ = 0;
    int column_ = 0;
    pages::TNewPageRequest newPage_;
    bool bodyUsed_ = false;    // the page holds a band below its column header
    std::size_t openGroups_ = 0;  // the group headers printed whose footers have not come yet
    double y_ = 0;        // where the next band goes
    double bodyTop_ = 0;  // below the column header
    double bottom_ = 0;   // above the room kept for the page footer
};

} // namespace quickreport
