#pragma once
// Bands: the horizontal strips a report page is built from.  Which kinds a
// page has and in which order they are declared decide how the engine
// prints them (see page_plan.h).  A band's events name procedures of the
// report's script (script.h), which run whether or not the band is visible.
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/report/engine/component.h"
#include "platform/report/engine/views.h"

namespace report {

class IReportDataSet;

enum class TBandKind { PageHeader, PageFooter, Header, GroupHeader, GroupFooter, MasterData, ReportSummary };

class TBand : public TReportComponent {
public:
    using TReportComponent::TReportComponent;

    virtual TBandKind Kind() const = 0;

    double Height = 0;
    // Looked at after OnBeforePrint has run: a hidden band prints nothing
    // and takes no room.
    bool Visible = true;
    // Grows to hold objects whose content needs more room (see views.h).
    bool Stretched = false;
    // Names of script procedures; empty for none.
    std::string OnBeforePrint;
    std::string OnAfterPrint;

    std::vector<TReportView*> Objects() const;

    static void DescribeClass(classes::TClassBuilder<TBand>& b);

protected:
    bool AcceptsChild(const TReportComponent& child) const override;
};

// At the top of every page.
class TPageHeader : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::PageHeader; }
    static void DescribeClass(classes::TClassBuilder<TPageHeader>&) {}
};

// At the bottom of every page; its room is kept free on every page.
class TPageFooter : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::PageFooter; }
    static void DescribeClass(classes::TClassBuilder<TPageFooter>&) {}
};

// Printed once before the first row of the master data declared after it.
class THeader : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::Header; }
    static void DescribeClass(classes::TClassBuilder<THeader>&) {}
};

// Printed before the first row of each run of rows with equal values of its
// condition, an expression such as QryAgrupado."COD_TGRU" that may refer
// only to fields of its master data's dataset.  Group headers declared one
// after the other nest, the first outermost.
class TGroupHeader : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::GroupHeader; }
    std::string Condition;
    static void DescribeClass(classes::TClassBuilder<TGroupHeader>& b);
};

// Closes a group: the first footer after a master data closes the innermost
// group, the next one the group around it, and so on.  It prints while the
// dataset still stands on the last row of the group.
class TGroupFooter : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::GroupFooter; }
    static void DescribeClass(classes::TClassBuilder<TGroupFooter>&) {}
};

// Printed once per row of its dataset, named by the dataset's user name.
class TMasterData : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::MasterData; }
    std::string DataSetName;
    // The report's dataset of that user name, or null.
    IReportDataSet* DataSet() const;
    static void DescribeClass(classes::TClassBuilder<TMasterData>& b);
};

// Printed once after all the data of its page.
class TReportSummary : public TBand {
public:
    using TBand::TBand;
    TBandKind Kind() const override { return TBandKind::ReportSummary; }
    static void DescribeClass(classes::TClassBuilder<TReportSummary>&) {}
};

const char* BandKindName(TBandKind kind);

} // namespace report
