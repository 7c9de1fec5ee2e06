/*
 * Converts a template page's paper and margins from millimetres to report units and decides what
 * may be nested where. The edges and the printable width are worked out anew from the properties
 * on each call, so a changed margin or orientation shows at once. Bands keeps the order of the
 * children, which the page plan reads as the order of declaration.
 */
#include "platform/report/engine/page.h"

#include <algorithm>

#include "platform/report/engine/report.h"
#include "platform/report/engine/report_error.h"
#include "platform/pages/pages.h"

namespace report {

double TReportPage::PageWidth() const {
    // Landscape takes the longer side as the width whichever way round the paper is given: 279.4
    // by 215.9 mm is 11 by 8.5 inches, so 1056 units across and 816 down.
    double w = pages::MillimetresToUnits(PaperWidth), h = pages::MillimetresToUnits(PaperHeight);
    return Orientation == TPageOrientation::Landscape ? std::max(w, h) : std::min(w, h);
}

double TReportPage::PageHeight() const {
    double w = pages::MillimetresToUnits(PaperWidth), h = pages::MillimetresToUnits(PaperHeight);
    return Orientation == TPageOrientation::Landscape ? std::min(w, h) : std::max(w, h);
}

double TReportPage::LeftEdge() const { return pages::MillimetresToUnits(LeftMargin); }
double TReportPage::TopEdge() const { return pages::MillimetresToUnits(TopMargin); }
double TReportPage::BottomEdge() const { return PageHeight() - pages::MillimetresToUnits(BottomMargin); }
double TReportPage::PrintableWidth() const { return PageWidth() - LeftEdge() - pages::MillimetresToUnits(RightMargin); }

std::vector<TBand*> TReportPage::Bands() const {
    std::vector<TBand*> out;
    for (TReportComponent* c : Children())
        if (auto* b = dynamic_cast<TBand*>(c)) out.push_back(b);
    return out;
}

bool TReportPage::AcceptsChild(const TReportComponent& child) const {
    return dynamic_cast<const TBand*>(&child) != nullptr;
}

void TReportPage::SetParentComponent(classes::TComponent* parent) {
    // The parent is checked but not stored, since a page belongs to its report by ownership. A
    // null parent fails the cast and raises too.
    if (!dynamic_cast<TReport*>(parent) || parent != Owner())
        throw EReportError(Name() + " (" + ClassName() + ") must be placed directly in its report");
}

void TReportPage::DescribeClass(classes::TClassBuilder<TReportPage>& b) {
    b.Prop("PaperWidth", &TReportPage::PaperWidth)
        .Prop("PaperHeight", &TReportPage::PaperHeight)
        .Enum("Orientation", &TReportPage::Orientation,
              {{"poPortrait", TPageOrientation::Portrait}, {"poLandscape", TPageOrientation::Landscape}})
        .Prop("LeftMargin", &TReportPage::LeftMargin)
        .Prop("RightMargin", &TReportPage::RightMargin)
        .Prop("TopMargin", &TReportPage::TopMargin)
        .Prop("BottomMargin", &TReportPage::BottomMargin);
}

MORVEX_REGISTER_CLASS_NAMED(TReportPage, "TfrxReportPage", TReportComponent, nullptr)

} // namespace report
