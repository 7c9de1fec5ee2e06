#pragma once
// A page of a report template: the paper, its orientation and margins (in
// millimetres) and the bands printed on it.  Every page of a report
// belongs to the report that owns it, in the order of creation.
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/report/engine/bands.h"
#include "platform/report/engine/component.h"

namespace report {

enum class TPageOrientation { Portrait, Landscape };

class TReportPage : public TReportComponent {
public:
    using TReportComponent::TReportComponent;

    // The paper as the template gives it; a landscape page turns it so that
    // its longer side runs across.
    double PaperWidth = 210;
    double PaperHeight = 297;
    TPageOrientation Orientation = TPageOrientation::Portrait;
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;

    // Report units (1/96 inch), orientation applied.
    double PageWidth() const;
    double PageHeight() const;
    // The printable area's left edge and its top and bottom.
    double LeftEdge() const;
    double TopEdge() const;
    double BottomEdge() const;
    double PrintableWidth() const;

    std::vector<TBand*> Bands() const;

    void SetParentComponent(classes::TComponent* parent) override;

    static void DescribeClass(classes::TClassBuilder<TReportPage>& b);

protected:
    bool AcceptsChild(const TReportComponent& child) const override;
};

} // namespace report
