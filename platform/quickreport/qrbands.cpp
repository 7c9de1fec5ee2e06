/*
 * Connects the band classes to the resource reader and to the report that holds them. The
 * DescribeClass methods tell the reader which resource properties and events fill which members,
 * and the registrations at the end make the classes known with their ancestors. SetParentComponent
 * turns nesting in the resource into the link to the report, and Printables finds a band's
 * contents by asking each component for its band.
 */
#include "platform/quickreport/qrbands.h"

#include "platform/quickreport/qrnesting.h"
#include "platform/quickreport/quickrep.h"
#include "platform/vcl/resource_values.h"

namespace quickreport {

namespace {
// Serves both directions: the BandType property is read through it and BandTypeName searches it by
// value. A new band type needs an entry here.
const std::vector<std::pair<const char*, TQRBandType>> kBandTypes = {
    {"rbTitle", rbTitle},           {"rbPageHeader", rbPageHeader},   {"rbDetail", rbDetail},
    {"rbPageFooter", rbPageFooter}, {"rbSummary", rbSummary},         {"rbGroupHeader", rbGroupHeader},
    {"rbGroupFooter", rbGroupFooter}, {"rbSubDetail", rbSubDetail},   {"rbColumnHeader", rbColumnHeader},
    {"rbOverlay", rbOverlay},       {"rbChild", rbChild}};
} // namespace

std::string BandTypeName(TQRBandType type) {
    for (const auto& [name, t] : kBandTypes)
        if (t == type) return name;
    // A value that is not in the table comes out as its number instead of failing.
    return std::to_string(static_cast<int>(type));
}

TQRCustomBand::TQRCustomBand(classes::TComponent* owner) : classes::TComponent(owner) {}

void TQRCustomBand::SetParentReport(TQuickRep* report) { report_ = report; }

void TQRCustomBand::SetParentComponent(classes::TComponent* parent) {
    auto* report = dynamic_cast<TQuickRep*>(parent);
    // Raised before the link is set, so a misplaced band keeps the report it had.
    if (!report) throw rtl::EReadError("Band " + Name() + " must lie in a report, not in " + parent->Name());
    SetParentReport(report);
}

std::vector<TQRPrintable*> TQRCustomBand::Printables() const {
    // The form owns bands and printables alike, so ownership cannot tell what lies in this band;
    // each printable's ParentBand does.
    return NestedIn<TQRPrintable>(this, [](const TQRPrintable& p) { return p.ParentBand(); });
}

void TQRCustomBand::DescribeClass(classes::TClassBuilder<TQRCustomBand>& b) {
    using T = TQRCustomBand;
    using classes::TReader;
    using classes::TResValue;
    // BandType and Color are converted from the resource's value by a function; the plain members
    // below are bound directly.
    b.Setter("BandType", [](T& band, const TResValue& v, TReader&) {
         band.BandType = vcl::EnumValue(v, kBandTypes, "BandType");
     })
        .Prop("Height", &T::Height)
        .Prop("Width", &T::Width)
        .Prop("Enabled", &T::Enabled)
        .Prop("ForceNewPage", &T::ForceNewPage)
        .Prop("ForceNewColumn", &T::ForceNewColumn)
        .Prop("TransparentBand", &T::TransparentBand)
        .Setter("Color", [](T& band, const TResValue& v, TReader&) { band.Color = vcl::ColorValue(v); })
        .Event("BeforePrint", &T::BeforePrint)
        .Event("AfterPrint", &T::AfterPrint);
}

// The type is set here because the inherited default is rbTitle.
TQRChildBand::TQRChildBand(classes::TComponent* owner) : TQRCustomBand(owner) { BandType = rbChild; }

void TQRChildBand::DescribeClass(classes::TClassBuilder<TQRChildBand>& b) {
    b.Ref("ParentBand", &TQRChildBand::ParentBand);
}

// A group is a header by its class; the footer is a separate band, tied to it through FooterBand.
TQRGroup::TQRGroup(classes::TComponent* owner) : TQRCustomBand(owner) { BandType = rbGroupHeader; }

void TQRGroup::DescribeClass(classes::TClassBuilder<TQRGroup>& b) {
    b.Prop("Expression", &TQRGroup::Expression)
        .Ref("FooterBand", &TQRGroup::FooterBand)
        .Ref("Master", &TQRGroup::Master)
        .Prop("ReprintOnNewPage", &TQRGroup::ReprintOnNewPage);
}

MORVEX_REGISTER_CLASS(TQRCustomBand, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TQRBand, TQRCustomBand, nullptr)
MORVEX_REGISTER_CLASS(TQRChildBand, TQRCustomBand, nullptr)
MORVEX_REGISTER_CLASS(TQRGroup, TQRCustomBand, nullptr)

} // namespace quickreport
