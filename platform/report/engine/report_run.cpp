/*
 * Prints page plans onto prepared pages, keeping a running height as each section's dataset is
 * walked. Execute starts a page for each plan and passes its sections to WalkSection, whose
 * callbacks send headers, rows and footers through PrintBand. Body bands can break the page there,
 * while StartPage and EndPage add the page header and footer through PrintPageBand. Laying out a
 * band calls back into the run for fields, names and counts, so the page number, row counters and
 * printing_ must be up to date before Layout.
 */
#include "platform/report/engine/report_run.h"

#include "platform/pages/group_walk.h"
#include "platform/report/engine/report.h"
#include "platform/report/engine/report_error.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/ui_driver.h"

namespace report {

namespace {

// Evaluates a group condition on the row after the current one.
class TNextRowScope : public IExpressionScope {
public:
    explicit TNextRowScope(const IReportDataSet& dataSet) : dataSet_(dataSet) {}

    bool NoNextRow() const { return noNextRow_; }

    // The dataset name can be ignored because GroupCondition admits only fields of the master
    // data's dataset. When there is no next row the value stays Empty and the flag stays set, so
    // the flag must be read after the evaluation.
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

// The rows of a data section for the group walk: the keys are the values of
// the group conditions; each move steps the progress of the walk.
class TSectionRows {
public:
    using Key = rtl::Variant;

    TSectionRows(IReportDataSet& data, const std::vector<TExpression>& conditions, IExpressionScope& scope,
                 const std::string& task)
        : data_(data), conditions_(conditions), scope_(scope), progress_(task, "rows", data.RecordCount()) {}

    bool AtEnd() const { return data_.Eof(); }
    void Next() {
        data_.Next();
        progress_.Step(++done_);
    }
    Key CurrentKey(std::size_t level) { return conditions_[level].Evaluate(scope_); }
    // A fresh scope per call starts with its flag clear. When this returns false, key was computed
    // without a next row and means nothing.
    bool NextKey(std::size_t level, Key& key) {
        TNextRowScope next(data_);
        key = conditions_[level].Evaluate(next);
        return !next.NoNextRow();
    }
    bool SameKey(const Key& next, const Key& current) const { return next.Equals(current); }
    void Finish() { progress_.Finish(done_); }

private:
    IReportDataSet& data_;
    const std::vector<TExpression>& conditions_;
    IExpressionScope& scope_;
    vcl::TProgressTask progress_;
    long long done_ = 0;
};

} // namespace

// The page number starts at the count of pages already there and StartPage increments it first:
// after 3 existing pages the first new one is 4.
TReportRun::TReportRun(TReport& report, std::vector<TPagePlan> plans, pages::TPreparedPages& pages)
    : report_(report), plans_(std::move(plans)), pages_(pages), pageNo_(static_cast<int>(pages.Pages.size())) {}

void TReportRun::Execute() {
    // Taken once, so Date and Time read the same on every page however long the run takes.
    started_ = rtl::Now();
    report_.Script().RunMainBlock();
    for (const TPagePlan& plan : plans_) {
        // The previous plan's last page must close before plan_ changes, because EndPage prints
        // the footer of the current plan_.
        if (newPage_.PageOpen()) EndPage();
        plan_ = &plan;
        StartPage();
        for (const TDataSection& section : plan.sections) WalkSection(section);
        section_ = nullptr;
        if (plan.summary) PrintBand(*plan.summary);
    }
    if (newPage_.PageOpen()) EndPage();
}

void TReportRun::WalkSection(const TDataSection& section) {
    section_ = &section;
    TMasterData& master = *section.master;
    IReportDataSet& data = report_.DataSet(master.DataSetName);
    std::vector<TExpression> conditions;
    for (TGroupHeader* g : section.groups) conditions.push_back(GroupCondition(*g, master));
    rowsAtGroupStart_.assign(conditions.size(), 0);

    data.First();
    // An empty dataset prints nothing of its section, not even the header band; the page itself
    // stays.
    if (data.Eof()) return;
    TSectionRows rows(data, conditions, *this, "report " + report_.Name() + " " + master.DataSetName);
    if (section.header) PrintBand(*section.header);
    pages::WalkGroups(
        rows, conditions.size(),
        [&](std::size_t level) {
            // Noted before the group's first row prints, as the base for COUNT in the footer: a
            // group opening after 12 rows and closing at 17 counts 5.
            rowsAtGroupStart_[level] = rows_[&master];
            PrintBand(*section.groups[level]);
        },
        [&] { PrintBand(master); },
        [&](std::size_t level) {
            if (section.footers[level]) PrintBand(*section.footers[level]);
        });
    rows.Finish();
}

void TReportRun::RunHandler(const std::string& name, TBand& band) {
    if (!name.empty()) report_.Script().Run(name, band);
}

// RowCount picks its counting rule from printing_, so the former value is put back even when the
// layout throws.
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
    // Taken before the layout, so a break asked for in OnBeforePrint puts this band on the new
    // page.
    TakeNewPageRequest();
    if (band.Visible) {
        TBandImage image = Layout(band);
        if (pages::NeedsNewPage(y_, image.Height, bottom_, bodyTop_)) {
            EndPage();
            StartPage();
            image = Layout(band);  // again, for what depends on the page
        }
        PlaceBandImage(image, plan_->page->LeftEdge(), y_, pages_.Pages.back());
        y_ += image.Height;
        // Counted only after any page break, so a row that moves to a new page is missing from the
        // old footer's count and belongs to the new page.
        if (band.Kind() == TBandKind::MasterData) ++rows_[static_cast<const TMasterData*>(&band)];
    }
    RunHandler(band.OnAfterPrint, band);
    TakeNewPageRequest();
}

// Neither checks the fit nor takes new page requests, since StartPage and EndPage call it and a
// break here would re-enter them. A footer is set upwards from the bottom edge: with the edge at
// 1000 and a height of 40 it starts at 960, and y_ does not move.
void TReportRun::PrintPageBand(TBand& band, bool atFoot) {
    pages::TNewPageRequest::TFrameScope frame(newPage_);
    RunHandler(band.OnBeforePrint, band);
    if (band.Visible) {
        TBandImage image = Layout(band);
        double top = atFoot ? plan_->page->BottomEdge() - image.Height : y_;
        PlaceBandImage(image, plan_->page->LeftEdge(), top, pages_.Pages.back());
        if (!atFoot) y_ += image.Height;
    }
    RunHandler(band.OnAfterPrint, band);
}

// Only records the request; PrintBand acts on it once the handler has returned.
void TReportRun::RequestNewPage() {
    switch (newPage_.Ask()) {
    case pages::TNewPageRequest::TRefusal::None:
        return;
    case pages::TNewPageRequest::TRefusal::NoPageOpen:
        throw EReportError("A new page can only be started while bands print");
    case pages::TNewPageRequest::TRefusal::FramePrinting:
        throw EReportError("A new page cannot be started while the page header or footer prints");
    }
}

void TReportRun::TakeNewPageRequest() {
    if (!newPage_.Take()) return;
    EndPage();
    StartPage();
}

// The page is added and numbered before its header prints, because the header is placed on the
// last page and may show Page#. The row counts are copied first too, so COUNT in a page header
// gives 0.
void TReportRun::StartPage() {
    const TReportPage& page = *plan_->page;
    pages::TPreparedPage prepared;
    prepared.Width = page.PageWidth();
    prepared.Height = page.PageHeight();
    pages_.Pages.push_back(std::move(prepared));
    ++pageNo_;
    newPage_.PageOpened();
    for (const auto& [band, count] : rows_) rowsAtPageStart_[band] = count;
    y_ = page.TopEdge();
    bottom_ = page.BottomEdge();
    if (plan_->pageFooter && plan_->pageFooter->Visible) bottom_ -= plan_->pageFooter->Height;
    if (plan_->pageHeader) PrintPageBand(*plan_->pageHeader, false);
    bodyTop_ = y_;
}

void TReportRun::EndPage() {
    if (plan_->pageFooter) PrintPageBand(*plan_->pageFooter, true);
    // A finished page keeps no room for objects it will not get: a long
    // report holds hundreds of pages.
    if (!pages_.Pages.empty()) pages_.Pages.back().Objects.shrink_to_fit();
    newPage_.PageClosed();
}

rtl::Variant TReportRun::FieldValue(const std::string& dataSet, const std::string& field) {
    return report_.DataSet(dataSet).Value(field);
}

rtl::Variant TReportRun::NameValue(const std::string& name) {
    if (rtl::SameText(name, "Page#")) return rtl::Variant(pageNo_);
    if (rtl::SameText(name, "Date")) return rtl::Variant::FromDate(rtl::DateOf(started_));
    if (rtl::SameText(name, "Time")) return rtl::Variant(rtl::TimeToStr(started_));
    return report_.Variable(name);
}

// A group footer subtracts the base of its own level, but only for the master band of the section
// being walked; for another band it gets the run's total. A band that has printed no rows yet
// counts 0.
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
