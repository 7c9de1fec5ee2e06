/*
 * Turns the bands of a report into prepared pages in one pass over its dataset. Execute fixes the
 * geometry, opens the first page and hands the rows to the group walk, whose callbacks send group
 * headers, details and footers to PrintBody. PrintBody advances the shared cursor (y_, column_)
 * and breaks columns or pages through EndPage and StartPage, which print the frame bands at their
 * own places. openGroups_ must be right before a band prints, since a page break inside its turn
 * reads it to reprint headers.
 */
#include "platform/quickreport/qrrun.h"

#include <algorithm>

#include "platform/pages/group_walk.h"
#include "platform/quickreport/quickrep.h"

namespace quickreport {

namespace {

using pages::MillimetresToUnits;

// The report's dataset for the group walk: the keys are the values of the
// group expressions, the next row's read through a peek at its record.  The
// report counts the rows entered, so that the bands of a row (its group
// headers first) see it counted.
class TReportRows {
public:
    using Key = rtl::Variant;

    TReportRows(data::TDataSet& data, const std::vector<TQRExpression>& expressions, long& entered)
        : data_(data), expressions_(expressions), entered_(entered) {
        // Counts the first row here and later ones in Next. With three rows the count goes 1, 2, 3
        // and stays 3 at the end, so the last footers and the summary see 3.
        if (!data_.Eof()) ++entered_;
    }

    bool AtEnd() const { return data_.Eof(); }
    void Next() {
        data_.Next();
        if (!data_.Eof()) ++entered_;
    }
    Key CurrentKey(std::size_t level) { return expressions_[level].Evaluate(nullptr); }
    bool NextKey(std::size_t level, Key& key) {
        int recNo = data_.RecNo();
        // Record numbers start at 1: on row 5 of 5 there is no next key, so the walk closes its
        // groups.
        if (recNo < 1 || recNo >= data_.RecordCount()) return false;
        // The peek must stay in scope while the expression is evaluated; without it the key would
        // come from the current row.
        data::TRecordPeek next = data_.PeekRecord(recNo + 1);
        key = expressions_[level].Evaluate(nullptr);
        return true;
    }
    bool SameKey(const Key& next, const Key& current) const { return next.Equals(current); }

private:
    data::TDataSet& data_;
    const std::vector<TQRExpression>& expressions_;
    long& entered_;
};

} // namespace

TQRRun::TQRRun(TQuickRep& report, pages::TPreparedPages& pages) : report_(report), pages_(pages) {}

void TQRRun::Execute() {
    report_.OnPrepare(&report_);
    // The plan and the geometry below are taken after OnPrepare but before BeforePrint, so margins
    // or columns changed in BeforePrint no longer move the bands.
    plan_ = TQRPlan::Build(report_);

    const TQRPage& page = report_.Page;
    left_ = MillimetresToUnits(page.LeftMargin);
    top_ = MillimetresToUnits(page.TopMargin);
    bottomEdge_ = MillimetresToUnits(page.Length() - page.BottomMargin);
    printWidth_ = MillimetresToUnits(page.PrintableWidth());
    columns_ = std::max(1, page.Columns);
    columnSpace_ = MillimetresToUnits(page.ColumnSpace);
    // With a print width of 200, three columns and a space of 10, each column is (200 - 20) / 3 =
    // 60 wide, and they start at 0, 70 and 140 from the left margin.
    columnWidth_ = (printWidth_ - (columns_ - 1) * columnSpace_) / columns_;
    if (printWidth_ <= 0 || bottomEdge_ <= top_)
        throw EQuickReportError("The margins of " + report_.Name() + " leave no room on the page");

    started_ = rtl::Now();
    bool printReport = true;
    report_.BeforePrint(&report_, printReport);
    if (!printReport) return;

    // Asked for only after BeforePrint, so a dataset assigned by that handler is the one walked.
    data::TDataSet* data = report_.DataSet();
    if (data && !data->Active()) data->Open();
    if (data) data->First();
    // A report without a dataset counts as empty: with PrintIfEmpty it still prints its page frame
    // and summary.
    bool empty = !data || data->IsEmpty();
    if (empty && !report_.PrintIfEmpty) return;

    StartPage();
    if (!empty) WalkRows(*data);
    if (plan_.summary) PrintBody(*plan_.summary);
    EndPage(true);
}

void TQRRun::WalkRows(data::TDataSet& data) {
    TReportRows rows(data, plan_.expressions, report_.detailCount_);
    pages::WalkGroups(
        rows, plan_.groups.size(), [this](std::size_t level) { PrintGroupHeader(level); },
        [this] {
            if (plan_.detail) PrintBody(*plan_.detail);
        },
        [this](std::size_t level) {
            // The closing group no longer counts as open: if the footer of level 1 moves to a new
            // page, only the header of level 0 is reprinted there.
            openGroups_ = level;
            if (plan_.footers[level]) PrintBody(*plan_.footers[level]);
        });
}

void TQRRun::PrintGroupHeader(std::size_t level) {
    // While the header prints, only the outer groups are open; otherwise a page break in its own
    // turn would print it twice.
    openGroups_ = level;
    PrintBody(*plan_.groups[level]);
    openGroups_ = level + 1;
}

bool TQRRun::PrintBody(TQRCustomBand& band) {
    // A band that starts a page or column does so before its handler runs,
    // so that the handler and the new page's frame see the same row.
    if (band.ForceNewPage && bodyUsed_) {
        EndPage(false);
        StartPage();
    } else if (band.ForceNewColumn && bodyUsed_) {
        NextColumnOrPage();
    }
    bool print = true;
    band.BeforePrint(&band, print);
    if (print) {
        // Read after the handler, so a height it sets decides both the fit and the advance of y_.
        double height = MillimetresToUnits(band.Height);
        if (pages::NeedsNewPage(y_, height, bottom_, bodyTop_)) NextColumnOrPage();
        Draw(band, left_ + column_ * (columnWidth_ + columnSpace_), y_, columnWidth_);
        y_ += height;
        bodyUsed_ = true;
    }
    band.AfterPrint(&band, print);
    report_.OnBandTurn(&band, print);
    // Taken before the children print, so a page requested by this band's handlers puts its
    // children on the new page.
    TakeNewPageRequest();
    if (print) {
        auto children = plan_.children.find(&band);
        if (children != plan_.children.end())
            for (TQRCustomBand* child : children->second) PrintBody(*child);
    }
    return print;
}

bool TQRRun::PrintFrame(TQRCustomBand& band, double top) {
    // For the length of this scope a request for a new page is refused, as a break here would
    // start a page from within StartPage or EndPage.
    pages::TNewPageRequest::TFrameScope frame(newPage_);
    bool print = true;
    band.BeforePrint(&band, print);
    if (print) Draw(band, left_, top, printWidth_);
    band.AfterPrint(&band, print);
    report_.OnBandTurn(&band, print);
    return print;
}

void TQRRun::Draw(const TQRCustomBand& band, double left, double top, double width) {
    TQRPrintContext context = Context();
    pages::TPreparedPage& page = pages_.Pages.back();
    for (const TQRPrintable* p : band.Printables())
        if (p->Enabled) p->Print(context, left, top, width, page);
}

void TQRRun::NextColumnOrPage() {
    // A new column restarts below the column header without reprinting group headers; only a new
    // page does that. With three columns, columns 0 and 1 move on and column 2 ends the page.
    if (column_ + 1 < columns_) {
        ++column_;
        y_ = bodyTop_;
        return;
    }
    EndPage(false);
    StartPage();
}

void TQRRun::RequestNewPage() {
    // Only records the request; the break itself waits for TakeNewPageRequest at the end of the
    // band's turn.
    switch (newPage_.Ask()) {
    case pages::TNewPageRequest::TRefusal::None:
        return;
    case pages::TNewPageRequest::TRefusal::NoPageOpen:
        throw EQuickReportError("A new page can only be started while the bands of " + report_.Name() + " print");
    case pages::TNewPageRequest::TRefusal::FramePrinting:
        throw EQuickReportError("A new page cannot be started while the page header, column header or page footer of " +
                                report_.Name() + " prints");
    }
}

void TQRRun::TakeNewPageRequest() {
    if (!newPage_.Take()) return;
    EndPage(false);
    StartPage();
}

void TQRRun::StartPage() {
    const TQRPage& page = report_.Page;
    pages::TPreparedPage prepared;
    prepared.Width = MillimetresToUnits(page.Width());
    prepared.Height = MillimetresToUnits(page.Length());
    // Draw writes to the last page in the list, so the old page's footer must be printed before
    // this append.
    pages_.Pages.push_back(std::move(prepared));
    ++pageNo_;
    column_ = 0;
    newPage_.PageOpened();
    y_ = top_;
    // The footer's room is kept on every page, even where the footer is then suppressed or left
    // out as the last one.
    bottom_ = bottomEdge_ - (plan_.pageFooter ? MillimetresToUnits(plan_.pageFooter->Height) : 0);
    report_.OnStartPage(&report_);

    auto frame = [this](TQRCustomBand* band) {
        // A suppressed band leaves y_ alone, so the next frame band moves up into its place.
        if (band && PrintFrame(*band, y_)) y_ += MillimetresToUnits(band->Height);
    };
    if (pageNo_ > 1 || report_.Options.Contains(FirstPageHeader)) frame(plan_.pageHeader);
    if (pageNo_ == 1) frame(plan_.title);
    frame(plan_.columnHeader);
    bodyTop_ = y_;
    // The groups that go on across the page show their headers again; the
    // page counts as holding nothing yet all the same.
    bodyUsed_ = false;
    for (std::size_t i = 0; i < openGroups_; ++i)
        if (plan_.groups[i]->ReprintOnNewPage) PrintBody(*plan_.groups[i]);
    bodyUsed_ = false;
}

void TQRRun::EndPage(bool last) {
    if (plan_.pageFooter && (!last || report_.Options.Contains(LastPageFooter)))
        PrintFrame(*plan_.pageFooter, bottomEdge_ - MillimetresToUnits(plan_.pageFooter->Height));
    report_.OnEndPage(&report_);
    newPage_.PageClosed();
}

TQRPrintContext TQRRun::Context() const {
    TQRPrintContext c;
    c.Report = &report_;
    c.PageNumber = pageNo_;
    c.ColumnNumber = column_ + 1;
    c.Started = started_;
    c.DetailCount = report_.detailCount_;
    return c;
}

} // namespace quickreport
