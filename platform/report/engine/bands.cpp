/*
 * Links the band classes to the report's component tree and to the class registry that describes
 * their properties. The DescribeClass functions bind property names to members, and the
 * registrations at the end give each class its registered name and its parent. When a report runs,
 * a band hands out its views through Objects, and a master data band finds its dataset by name
 * through the report it belongs to.
 */
#include "platform/report/engine/bands.h"

#include "platform/report/engine/report.h"

namespace report {

namespace {

// Handler names are written either as texts or as bare names.
std::string HandlerName(const classes::TResValue& v) {
    return v.kind == classes::TResValue::Kind::Ident ? v.text : v.AsString();
}

} // namespace

// Builds a new list at each call, in child order, which LayoutBand keeps for its output. The
// pointers remain the band's.
std::vector<TReportView*> TBand::Objects() const {
    std::vector<TReportView*> out;
    for (TReportComponent* c : Children())
        if (auto* v = dynamic_cast<TReportView*>(c)) out.push_back(v);
    return out;
}

// Accepts exactly the kind of child that Objects returns.
bool TBand::AcceptsChild(const TReportComponent& child) const {
    return dynamic_cast<const TReportView*>(&child) != nullptr;
}

// The two handler properties go through setters so that a bare name and a quoted text both end up
// as a plain string.
void TBand::DescribeClass(classes::TClassBuilder<TBand>& b) {
    b.Prop("Height", &TBand::Height)
        .Prop("Visible", &TBand::Visible)
        .Prop("Stretched", &TBand::Stretched)
        .Setter("OnBeforePrint",
                [](TBand& band, const classes::TResValue& v, classes::TReader&) { band.OnBeforePrint = HandlerName(v); })
        .Setter("OnAfterPrint",
                [](TBand& band, const classes::TResValue& v, classes::TReader&) { band.OnAfterPrint = HandlerName(v); });
}

void TGroupHeader::DescribeClass(classes::TClassBuilder<TGroupHeader>& b) {
    b.Prop("Condition", &TGroupHeader::Condition);
}

// Looked up at each call, so a changed DataSetName takes effect at once. Callers must expect null,
// as a band outside a report has no dataset.
IReportDataSet* TMasterData::DataSet() const {
    TReport* r = Report();
    return r ? r->FindDataSet(DataSetName) : nullptr;
}

void TMasterData::DescribeClass(classes::TClassBuilder<TMasterData>& b) {
    b.Prop("DataSetName", &TMasterData::DataSetName);
}

// Having no default label lets a compiler warn when a new kind lacks a name; the return after the
// switch answers for values outside the enumeration.
const char* BandKindName(TBandKind kind) {
    switch (kind) {
    case TBandKind::PageHeader: return "page header";
    case TBandKind::PageFooter: return "page footer";
    case TBandKind::Header: return "header";
    case TBandKind::GroupHeader: return "group header";
    case TBandKind::GroupFooter: return "group footer";
    case TBandKind::MasterData: return "master data";
    case TBandKind::ReportSummary: return "report summary";
    }
    return "band";
}

// The quoted name is separate from the C++ class name, so renaming a class here does not change
// the name it is registered under.
MORVEX_REGISTER_CLASS_NAMED(TBand, "TfrxBand", TReportComponent, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TPageHeader, "TfrxPageHeader", TBand, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TPageFooter, "TfrxPageFooter", TBand, nullptr)
MORVEX_REGISTER_CLASS_NAMED(THeader, "TfrxHeader", TBand, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TGroupHeader, "TfrxGroupHeader", TBand, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TGroupFooter, "TfrxGroupFooter", TBand, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TMasterData, "TfrxMasterData", TBand, nullptr)
MORVEX_REGISTER_CLASS_NAMED(TReportSummary, "TfrxReportSummary", TBand, nullptr)

} // namespace report
