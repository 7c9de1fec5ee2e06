/*
 * Lays out one run of a banded report on pages. Execute fixes the geometry, then walks the rows;
 * group headers, details, footers and the summary go through PrintBody, which moves a cursor down
 * the columns and breaks pages where needed. StartPage and EndPage print the frame around that
 * body through PrintFrame. All of them share the cursor, the current column and the count of open
 * groups, and StartPage must have added a page before Draw can print on it. A break can come in
 * the middle of PrintBody, and StartPage in turn calls PrintBody to reprint group headers.
 */
#include "platform/quickreport/qrrun.h"

#include <algorithm>

#include "platform/quickreport/quickrep.h"

namespace quickreport {

namespace {

using pages::MillimetresToUnits;

// Sizes come from millimetre conversions; a band that overshoots the page by
// less than this still fits.
constexpr double kTolerance = 1e-6;

// Leaves the flag as it was when the scope ends, also on failure.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = saved_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
    bool saved_;
};

} // namespace

TQRRun::TQRRun(TQuickRep& report, pages::TPreparedPages& pages) : report_(report), pages_(pages) {}

void TQRRun::Execute() {
    report_.OnPrepare(&report_);
    // The plan and the geometry below are taken once, after OnPrepare and ahead of BeforePrint, so
    // margins or columns that a later handler sets do not move the bands of this run.
    plan_ = TQRPlan::Build(report_);

    const TQRPage& page = report_.Page;
    left_ = MillimetresToUnits(page.LeftMargin);
    top_ = MillimetresToUnits(page.TopMargin);
    bottomEdge_ = MillimetresToUnits(page.Length() - page.BottomMargin);
    printWidth_ = MillimetresToUnits(page.PrintableWidth());
    columns_ = std::max(1, page.Columns);
    columnSpace_ = MillimetresToUnits(page.ColumnSpace);
    // The gaps lie between columns only, one fewer than the columns: a printable width of 190 with
    // 2 columns and a space of 10 gives (190 - 10) / 2 = 90 for each.
    columnWidth_ = (printWidth_ - (columns_ - 1) * columnSpace_) / columns_;
    if (printWidth_ <= 0 || bottomEdge_ <= top_)
        throw EQuickReportError("The margins of " + report_.Name() + " leave no room on the page");

    started_ = rtl::Now();
    bool printReport = true;
    report_.BeforePrint(&report_, printReport);
    if (!printReport) return;

    data::TDataSet* data = report_.DataSet();
    if (data && !data->Active()) data->Open();
    if (data) data->First();
    // A report without a dataset counts as empty. With PrintIfEmpty it still gets its page frame
    // and summary, but no groups or details.
    bool empty = !data || data->IsEmpty();
    if (empty && !report_.PrintIfEmpty) return;

    StartPage();
    if (!empty) WalkRows(*data);
    if (plan_.summary) PrintBody(*plan_.summary);
    EndPage(true);
}

void TQRRun::WalkRows(data::TDataSet& data) {
    const std::size_t levels = plan_.groups.size();
    std::vector<rtl::Variant> values(levels);
    std::size_t opening = 0;  // the outermost group that starts on this row
    while (!data.Eof()) {
        ++report_.detailCount_;
        for (std::size_t i = 0; i < levels; ++i) values[i] = plan_.expressions[i].Evaluate(nullptr);
        for (std::size_t i = opening; i < levels; ++i) PrintGroupHeader(i);
        if (plan_.detail) PrintBody(*plan_.detail);

        // Which groups end with this row: compared on the next row while
        // the dataset stays here, so that the footers see this row.
        std::size_t closing = 0;
        int recNo = data.RecNo();
        // On the last row closing stays 0 and every group ends. Otherwise it starts at levels,
        // meaning none ends, and drops to the outermost group whose value changes. From (North, 5)
        // to (North, 6) it becomes 1, so only the inner group ends; from (North, 5) to (South, 5)
        // it becomes 0, and the inner group ends too although its own value is the same.
        if (levels > 0 && recNo >= 1 && recNo < data.RecordCount()) {
            data::TRecordPeek next = data.PeekRecord(recNo + 1);
            closing = levels;
            for (std::size_t i = 0; i < levels && closing == levels; ++i)
                if (!plan_.expressions[i].Evaluate(nullptr).Equals(values[i])) closing = i;
        }
        // The index is unsigned, so it is tested before it is decremented; this lets the loop
        // reach group 0 and stop there.
        for (std::size_t i = levels; i-- > closing;) {
            // A group no longer counts as open while its own footer prints. If the footer moves to
            // a new page, only the headers of the groups around it are repeated there.
            openGroups_ = i;
            if (plan_.footers[i]) PrintBody(*plan_.footers[i]);
        }
        data.Next();
        opening = closing;
    }
}

void TQRRun::PrintGroupHeader(std::size_t level) {
    // Until its header has printed, the group is not open; otherwise a page break caused by this
    // header would reprint it on the new page and then print it again.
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
        double height = MillimetresToUnits(band.Height);
        // A band breaks only when something already stands above it in the column. One taller than
        // the whole body therefore prints at the top and overruns, instead of asking for new pages
        // without end.
        if (y_ + height > bottom_ + kTolerance && y_ > bodyTop_ + kTolerance) NextColumnOrPage();
        Draw(band, left_ + column_ * (columnWidth_ + columnSpace_), y_, columnWidth_);
        y_ += height;
        bodyUsed_ = true;
    }
    band.AfterPrint(&band, print);
    report_.OnBandTurn(&band, print);
    // The request waits until both handlers have run, and comes before the children, so these
    // print on the new page.
    TakeNewPageRequest();
    if (print) {
        auto children = plan_.children.find(&band);
        if (children != plan_.children.end())
            for (TQRCustomBand* child : children->second) PrintBody(*child);
    }
    return print;
}

bool TQRRun::PrintFrame(TQRCustomBand& band, double top) {
    TFlagScope frame(inFrame_);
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
    if (column_ + 1 < columns_) {
        ++column_;
        y_ = bodyTop_;
        return;
    }
    EndPage(false);
    StartPage();
}

void TQRRun::RequestNewPage() {
    if (!pageOpen_) throw EQuickReportError("A new page can only be started while the bands of " + report_.Name() + " print");
    if (inFrame_)
        throw EQuickReportError("A new page cannot be started while the page header, column header or page footer of " +
                                report_.Name() + " prints");
    newPageRequested_ = true;
}

void TQRRun::TakeNewPageRequest() {
    if (!newPageRequested_) return;
    newPageRequested_ = false;
    EndPage(false);
    StartPage();
}

void TQRRun::StartPage() {
    const TQRPage& page = report_.Page;
    pages::TPreparedPage prepared;
    prepared.Width = MillimetresToUnits(page.Width());
    prepared.Height = MillimetresToUnits(page.Length());
    pages_.Pages.push_back(std::move(prepared));
    ++pageNo_;
    column_ = 0;
    pageOpen_ = true;
    y_ = top_;
    // The footer's room is kept free even on a page where the footer is later left out or
    // suppressed, because that is not known yet.
    bottom_ = bottomEdge_ - (plan_.pageFooter ? MillimetresToUnits(plan_.pageFooter->Height) : 0);
    report_.OnStartPage(&report_);

    auto frame = [this](TQRCustomBand* band) {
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
    pageOpen_ = false;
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
