/*
 * Sorts the enabled bands of a report into the plan of a run. One pass over Bands() fills the
 * single slots and the groups and sets footers and child bands aside; later passes pair these with
 * their groups and parents, so a footer or child may come before the band it belongs to. Whatever
 * does not fit throws, so a caller gets a complete plan or none. The plan holds plain pointers and
 * owns no band: the report's bands must outlive it.
 */
#include "platform/quickreport/qrplan.h"

#include <algorithm>

#include "platform/quickreport/quickrep.h"

namespace quickreport {

namespace {

// Being noreturn, it lets Build use a pointer right after its check without an else branch.
[[noreturn]] void Misfit(const TQuickRep& report, const TQRCustomBand& band, const std::string& why) {
    throw EQuickReportError("Band " + band.Name() + " of " + report.Name() + ": " + why);
}

// The slot is taken by reference to fill the plan's own pointer. On a second band of the type the
// message blames the later band and names the earlier one in brackets.
void TakeSingle(TQRCustomBand*& slot, TQRCustomBand* band, const TQuickRep& report) {
    if (slot) Misfit(report, *band, "the report has a " + BandTypeName(band->BandType) + " already (" + slot->Name() + ")");
    slot = band;
}

} // namespace

TQRPlan TQRPlan::Build(const TQuickRep& report) {
    TQRPlan plan;
    std::vector<TQRCustomBand*> groupFooters;
    std::vector<TQRChildBand*> children;
    for (TQRCustomBand* band : report.Bands()) {
        // Skipped before its type is looked at, so a disabled second title or overlay band raises
        // nothing.
        if (!band->Enabled) continue;
        switch (band->BandType) {
        case rbPageHeader: TakeSingle(plan.pageHeader, band, report); break;
        case rbTitle: TakeSingle(plan.title, band, report); break;
        case rbColumnHeader: TakeSingle(plan.columnHeader, band, report); break;
        case rbDetail: TakeSingle(plan.detail, band, report); break;
        case rbSummary: TakeSingle(plan.summary, band, report); break;
        case rbPageFooter: TakeSingle(plan.pageFooter, band, report); break;
        case rbGroupHeader: {
            // BandType is a value apart from the C++ class, so the cast checks that the two agree
            // before group members are used.
            auto* group = dynamic_cast<TQRGroup*>(band);
            if (!group) Misfit(report, *band, "a group header must be a TQRGroup");
            plan.groups.push_back(group);
            break;
        }
        case rbGroupFooter: groupFooters.push_back(band); break;
        case rbChild: {
            auto* child = dynamic_cast<TQRChildBand*>(band);
            if (!child) Misfit(report, *band, "a child band must be a TQRChildBand");
            children.push_back(child);
            break;
        }
        case rbSubDetail:
        case rbOverlay: Misfit(report, *band, BandTypeName(band->BandType) + " bands are not supported");
        }
    }

    // Each turn pushes one expression and one footer, null included, which keeps both lists in
    // step with plan.groups by index.
    for (TQRGroup* group : plan.groups) {
        // A group with no master set is accepted as the report's own.
        if (group->Master && group->Master.get() != &report)
            Misfit(report, *group, "its master must be the report, not " + group->Master->Name());
        if (group->Expression.empty()) Misfit(report, *group, "a group needs an expression");
        TQRExpression e;
        try {
            e = TQRExpression::Parse(group->Expression);
            e.Bind(report);
        } catch (EQuickReportError& err) {
            // The parser does not know whose expression it reads, so the group's name is put in
            // front. The catch is by reference and the bare throw passes on the same, now changed,
            // exception.
            err.SetMessage(group->Name() + ": " + err.Message());
            throw;
        }
        // The group's end is found on the next row, read without moving:
        // that works for the report's own dataset only.
        for (data::TDataSet* ds : e.DataSets())
            if (ds && ds != report.DataSet())
                Misfit(report, *group, "its expression may read only the report's dataset, not " + ds->Name());
        plan.expressions.push_back(std::move(e));

        TQRCustomBand* footer = group->FooterBand.get();
        if (footer) {
            // Checked before Enabled is looked at, so even a disabled footer must be a group
            // footer of this report.
            if (footer->ParentReport() != &report || footer->BandType != rbGroupFooter)
                Misfit(report, *group, "its footer " + footer->Name() + " is no group footer of the report");
            if (std::find(plan.footers.begin(), plan.footers.end(), footer) != plan.footers.end())
                Misfit(report, *footer, "it closes two groups");
            // A disabled footer counts as none. It was not put in groupFooters either, so the
            // check below does not miss it.
            if (!footer->Enabled) footer = nullptr;
        }
        plan.footers.push_back(footer);
    }
    // Also raises for an enabled footer whose group is disabled, since that group never entered
    // plan.groups.
    for (TQRCustomBand* footer : groupFooters)
        if (std::find(plan.footers.begin(), plan.footers.end(), footer) == plan.footers.end())
            Misfit(report, *footer, "no group has it as its footer");

    for (TQRChildBand* child : children) {
        TQRCustomBand* parent = child->ParentBand.get();
        if (!parent || parent->ParentReport() != &report) Misfit(report, *child, "a child band needs a parent band of the report");
        // Children of one parent keep the order of Bands(). The parent may itself be a child band,
        // which makes a chain of entries.
        plan.children[parent].push_back(child);
    }
    return plan;
}

} // namespace quickreport
