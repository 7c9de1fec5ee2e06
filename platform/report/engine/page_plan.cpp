/*
 * Sorts a page's bands into single bands and data sections in one pass. Build keeps a header and
 * group headers pending until a master data band claims them, then lets the footers that follow
 * close that section's groups. The plan holds plain pointers to the bands, so it must not outlive
 * them. GroupCondition checks a group against the master data it was paired with.
 */
#include "platform/report/engine/page_plan.h"

#include "platform/report/engine/report_error.h"
#include "platform/rtl/strings.h"

namespace report {

namespace {

[[noreturn]] void Misplaced(const TReportPage& page, const TBand& band, const std::string& why) {
    throw EReportError("Band " + band.Name() + " of " + page.Name() + ": " + why);
}

// The cast is unchecked, so the slot's class B must be the one that goes with the band's kind.
template <class B>
void TakeSingle(B*& slot, TBand* band, const TReportPage& page) {
    if (slot) Misplaced(page, *band, std::string("a page has only one ") + BandKindName(band->Kind()));
    slot = static_cast<B*>(band);
}

} // namespace

TPagePlan TPagePlan::Build(TReportPage& page) {
    TPagePlan plan;
    plan.page = &page;
    THeader* pendingHeader = nullptr;
    std::vector<TGroupHeader*> pendingGroups;
    TDataSection* current = nullptr;
    std::size_t footersTaken = 0;  // of the current section

    for (TBand* band : page.Bands()) {
        switch (band->Kind()) {
        case TBandKind::PageHeader: TakeSingle(plan.pageHeader, band, page); break;
        case TBandKind::PageFooter: TakeSingle(plan.pageFooter, band, page); break;
        case TBandKind::ReportSummary: TakeSingle(plan.summary, band, page); break;
        case TBandKind::Header:
            if (pendingHeader || !pendingGroups.empty())
                Misplaced(page, *band, "a header must come before the group headers of its master data");
            pendingHeader = static_cast<THeader*>(band);
            break;
        case TBandKind::GroupHeader: {
            auto* g = static_cast<TGroupHeader*>(band);
            if (g->Condition.empty()) Misplaced(page, *band, "a group header needs a condition");
            pendingGroups.push_back(g);
            break;
        }
        case TBandKind::MasterData: {
            auto* m = static_cast<TMasterData*>(band);
            if (m->DataSetName.empty()) Misplaced(page, *band, "a master data band needs a DataSetName");
            TDataSection s;
            s.header = pendingHeader;
            s.groups = std::move(pendingGroups);
            // One slot for each group from the start, so a group without a footer keeps null.
            s.footers.assign(s.groups.size(), nullptr);
            s.master = m;
            plan.sections.push_back(std::move(s));
            // Adding a section may move the earlier ones in memory, so the pointer is taken anew
            // after each push.
            current = &plan.sections.back();
            footersTaken = 0;
            pendingHeader = nullptr;
            // A moved-from vector has no guaranteed content; the next section must start with
            // none.
            pendingGroups.clear();
            break;
        }
        case TBandKind::GroupFooter:
            if (!pendingGroups.empty() || pendingHeader)
                Misplaced(page, *band, "a group footer must follow the master data of its group");
            if (!current || footersTaken >= current->groups.size())
                Misplaced(page, *band, "there is no group header left for this footer to close");
            // With two groups the first footer goes to footers[1], the inner group, and the second
            // to footers[0]; a third is refused above. A single footer leaves the outer group's
            // slot null.
            current->footers[current->groups.size() - 1 - footersTaken] = static_cast<TGroupFooter*>(band);
            ++footersTaken;
            break;
        }
    }
    if (pendingHeader) Misplaced(page, *pendingHeader, "no master data band follows this header");
    if (!pendingGroups.empty()) Misplaced(page, *pendingGroups.front(), "no master data band follows this group header");
    return plan;
}

TExpression GroupCondition(const TGroupHeader& group, const TMasterData& master) {
    auto fail = [&](const std::string& why) -> void {
        throw EReportError("Condition of " + group.Name() + " (" + group.Condition + ") " + why);
    };
    TExpression condition;
    try {
        condition = TExpression::Parse(group.Condition);
    } catch (EReportError& e) {
        // Caught by non-const reference, so the group's name put in front stays in the exception
        // that is rethrown.
        e.SetMessage(group.Name() + ": " + e.Message());
        throw;
    }
    bool anyField = false;
    for (const TExprReference& r : condition.References()) {
        if (r.kind != TExprReference::Kind::Field || !rtl::SameText(r.name, master.DataSetName))
            fail("may refer only to fields of " + master.DataSetName + ", the dataset of " + master.Name());
        anyField = true;
    }
    // A condition without references, such as a constant, passes the loop untouched and is stopped
    // here.
    if (!anyField) fail("refers to no field of " + master.DataSetName);
    return condition;
}

} // namespace report
