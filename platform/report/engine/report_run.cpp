/*
 * Runs the report script's main block, then for each page plan opens a page, walks the data
 * sections row by row and prints the summary band. PrintBand takes a body band through its
 * handlers, its layout, a page change if it lacks room, and placement at y_. StartPage and EndPage
 * print page headers and footers through PrintPageBand, which can't change the page. While a band
 * is laid out, its expressions come back through FieldValue, NameValue and RowCount, which depend
 * on the current plan, section, printing band and row counters, so these must be set before any
 * layout.
 */
#include "platform/report/engine/report_run.h"

#include "platform/report/engine/report.h"
#include "platform/report/engine/report_error.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/ui_driver.h"

namespace report {

namespace {

// Sizes in report units come from millimetre conversions and template
// decimals; a band that overshoots the page by less than this still fits.
constexpr double kTolerance = 1e-6;

// Evaluates a group condition on the row after the current one.
class TNextRowScope : public IExpressionScope {
public:
    explicit TNextRowScope(const IReportDataSet& dataSet) : dataSet_(dataSet) {}

    bool NoNextRow() const { return noNextRow_; }

    // Without a following row the variant stays as constructed and only the flag tells, so the
    // caller checks NoNextRow along with the value. The flag isn't reset, which is why each row
    // gets a new scope.
    rtl::Variant FieldValue(const std::string&, const std::string& field) override {
        rtl::Variant v;
        if (!dataSet_.PeekNextValue(field, v)) noNextRow_ = true;
        return v;
    }
    // GroupCondition lets nothing else through.
    rtl::Variant NameValue(const std::string& name) override {
        throw EReportError("A group condition cannot read " + name);
    }
    rtl::Variant RowCount(const std::string& band) override {
        throw EReportError("A group condition cannot count " + band);
    }

private:
    const IReportDataSet& dataSet_;
    bool noNextRow_ = false;
};

} // namespace

// Page numbers continue from the pages present: with 3 there, the first StartPage makes page 4.
TReportRun::TReportRun(TReport& report, std::vector<TPagePlan> plans, pages::TPreparedPages& pages)
    : report_(report), plans_(std::move(plans)), pages_(pages), pageNo_(static_cast<int>(pages.Pages.size())) {}

void TReportRun::Execute() {
    // Read once, so Date and Time show the same moment on every page of the run.
    started_ = rtl::Now();
    report_.Script().RunMainBlock();
    for (const TPagePlan& plan : plans_) {
        // Must come before plan_ moves on, because EndPage prints the footer of the plan that
        // plan_ points to.
        if (pageOpen_) EndPage();
        plan_ = &plan;
        StartPage();
        for (const TDataSection& section : plan.sections) WalkSection(section);
        section_ = nullptr;
        if (plan.summary) PrintBand(*plan.summary);
    }
    if (pageOpen_) EndPage();
}

void TReportRun::WalkSection(const TDataSection& section) {
    section_ = &section;
    TMasterData& master = *section.master;
    IReportDataSet& data = report_.DataSet(master.DataSetName);
    const std::size_t levels = section.groups.size();
    std::vector<TExpression> conditions;
    for (TGroupHeader* g : section.groups) conditions.push_back(GroupCondition(*g, master));
    rowsAtGroupStart_.assign(levels, 0);

    data.First();
    // An empty dataset prints nothing for its section, not even the section header.
    if (data.Eof()) return;
    vcl::TProgressTask progress("report " + report_.Name() + " " + master.DataSetName, "rows", data.RecordCount());
    long long done = 0;
    if (section.header) PrintBand(*section.header);

    std::vector<rtl::Variant> values(levels);
    std::size_t opening = 0;  // the outermost group that starts on this row
    while (!data.Eof()) {
        for (std::size_t i = 0; i < levels; ++i) values[i] = conditions[i].Evaluate(*this);
        for (std::size_t i = opening; i < levels; ++i) {
            // The baseline for COUNT in this group's footer, taken before the group's first row is
            // counted.
            rowsAtGroupStart_[i] = rows_[&master];
            PrintBand(*section.groups[i]);
        }
        PrintBand(master);

        // Which groups end with this row: compared on the next row while
        // the dataset stays here, so that the footers see this row.
        std::size_t closing = levels;
        TNextRowScope next(data);
        // The outermost changed group decides. With three levels and a change at level 1, closing
        // becomes 1: footers 2 and 1 print now, headers 1 and 2 before the next row, and group 0
        // stays open.
        for (std::size_t i = 0; i < levels && closing == levels; ++i) {
            rtl::Variant v = conditions[i].Evaluate(next);
            if (next.NoNextRow() || !v.Equals(values[i])) closing = i;
        }
        // The test compares before the decrement, so i runs from levels - 1 down to closing
        // without wrapping below zero. With closing equal to levels nothing prints.
        for (std::size_t i = levels; i-- > closing;)
            if (section.footers[i]) PrintBand(*section.footers[i]);

        data.Next();
        opening = closing;
        progress.Step(++done);
    }
    progress.Finish(done);
}

void TReportRun::RunHandler(const std::string& name, TBand& band) {
    if (!name.empty()) report_.Script().Run(name, band);
}

// LayoutBand evaluates the band's expressions through this object, and RowCount looks at printing_
// to choose what to count. The earlier value is put back on both ways out.
TBandImage TReportRun::Layout(TBand& band) {
    const TBand* outer = printing_;
    printing_ = &band;
    try {
        TBandImage image = LayoutBand(band, *this);
        printing_ = outer;
        return image;
    } catch (...) {
        printing_ = outer;
        throw;
    }
}

void TReportRun::PrintBand(TBand& band) {
    RunHandler(band.OnBeforePrint, band);
    // A page asked for in OnBeforePrint starts before this band is laid out; one asked for in
    // OnAfterPrint starts after it.
    TakeNewPageRequest();
    if (band.Visible) {
        TBandImage image = Layout(band);
        // With the body from 100 to 1000 and y_ at 950, a band 80 high moves to a new page. The
        // second test keeps a band taller than the body from moving on when it already stands at
        // the top, where a fresh page would give no more room.
        if (y_ + image.Height > bottom_ + kTolerance && y_ > bodyTop_ + kTolerance) {
            EndPage();
            StartPage();
            image = Layout(band);  // again, for what depends on the page
        }
        PlaceBandImage(image, plan_->page->LeftEdge(), y_, pages_.Pages.back());
        y_ += image.Height;
        // Counted after any page change, so the snapshot in StartPage leaves this row out and it
        // belongs to the page it stands on.
        if (band.Kind() == TBandKind::MasterData) ++rows_[static_cast<const TMasterData*>(&band)];
    }
    RunHandler(band.OnAfterPrint, band);
    TakeNewPageRequest();
}

// The flag makes RequestNewPage refuse while these handlers run, since a page change from here
// would print headers and footers within each other. It is lowered on an exception too.
void TReportRun::PrintPageBand(TBand& band, bool atFoot) {
    inPageBand_ = true;
    try {
        RunHandler(band.OnBeforePrint, band);
        if (band.Visible) {
            TBandImage image = Layout(band);
            // A footer is set up from the bottom edge by its laid-out height and leaves y_ alone;
            // a header pushes y_ down.
            double top = atFoot ? plan_->page->BottomEdge() - image.Height : y_;
            PlaceBandImage(image, plan_->page->LeftEdge(), top, pages_.Pages.back());
            if (!atFoot) y_ += image.Height;
        }
        RunHandler(band.OnAfterPrint, band);
    } catch (...) {
        inPageBand_ = false;
        throw;
    }
    inPageBand_ = false;
}

// Only notes the wish; PrintBand carries it out once the handler has returned. Several calls from
// one handler give one new page.
void TReportRun::RequestNewPage() {
    if (!pageOpen_) throw EReportError("A new page can only be started while bands print");
    if (inPageBand_) throw EReportError("A new page cannot be started while the page header or footer prints");
    newPageRequested_ = true;
}

void TReportRun::TakeNewPageRequest() {
    if (!newPageRequested_) return;
    newPageRequested_ = false;
    EndPage();
    StartPage();
}

void TReportRun::StartPage() {
    const TReportPage& page = *plan_->page;
    pages::TPreparedPage prepared;
    prepared.Width = page.PageWidth();
    prepared.Height = page.PageHeight();
    pages_.Pages.push_back(std::move(prepared));
    ++pageNo_;
    pageOpen_ = true;
    // Taken before the header prints, because COUNT in the header already subtracts these values.
    for (const auto& [band, count] : rows_) rowsAtPageStart_[band] = count;
    y_ = page.TopEdge();
    bottom_ = page.BottomEdge();
    // The footer is laid out only when the page ends, so its room is set aside beforehand from its
    // current Height.
    if (plan_->pageFooter && plan_->pageFooter->Visible) bottom_ -= plan_->pageFooter->Height;
    if (plan_->pageHeader) PrintPageBand(*plan_->pageHeader, false);
    bodyTop_ = y_;
}

void TReportRun::EndPage() {
    if (plan_->pageFooter) PrintPageBand(*plan_->pageFooter, true);
    // A finished page keeps no room for objects it will not get: a long
    // report holds hundreds of pages.
    if (!pages_.Pages.empty()) pages_.Pages.back().Objects.shrink_to_fit();
    pageOpen_ = false;
}

rtl::Variant TReportRun::FieldValue(const std::string& dataSet, const std::string& field) {
    return report_.DataSet(dataSet).Value(field);
}

// The system names are tried first, so a report variable called Date can't be reached under that
// name.
rtl::Variant TReportRun::NameValue(const std::string& name) {
    if (rtl::SameText(name, "Page#")) return rtl::Variant(pageNo_);
    if (rtl::SameText(name, "Date")) return rtl::Variant::FromDate(rtl::DateOf(started_));
    if (rtl::SameText(name, "Time")) return rtl::Variant(rtl::TimeToStr(started_));
    return report_.Variable(name);
}

// Subtracts the baseline that suits the printing band: with 12 rows printed and 9 when the group
// began, its footer gets 3. A footer outside the counted band's own section gets the run's total.
rtl::Variant TReportRun::RowCount(const std::string& bandName) {
    auto* master = dynamic_cast<const TMasterData*>(report_.FindObject(bandName));
    if (!master) throw EReportError("COUNT(" + bandName + "): " + bandName + " is no master data band");
    long total = rows_[master];
    if (printing_ && section_ && section_->master == master && printing_->Kind() == TBandKind::GroupFooter)
        for (std::size_t i = 0; i < section_->footers.size(); ++i)
            if (section_->footers[i] == printing_) return rtl::Variant(static_cast<int>(total - rowsAtGroupStart_[i]));
    if (printing_ && (printing_->Kind() == TBandKind::PageHeader || printing_->Kind() == TBandKind::PageFooter))
        return rtl::Variant(static_cast<int>(total - rowsAtPageStart_[master]));
    return rtl::Variant(static_cast<int>(total));
}

} // namespace report
