#pragma once
// The bands of a banded printed report.  A band belongs to the report it is
// nested in (in the resource: `object PageHeaderBand1: TQRBand` inside
// `object QCKReporte: TQuickRep`); the printable components nested in a band
// belong to that band.  All of them are owned by the form.
//
//   object QRBndCCOS: TQRGroup                 a group header
//     Height = 6.3                             millimetres
//     Expression = 'QryAgrupado.COD_CCOS'      DataSet.Field or Field of the report's dataset
//     FooterBand = QRBndFooCcost               the group footer that closes the group
//     Master = QCKReporte
//     ForceNewPage = True                      a new page unless the page holds no band yet
//     BeforePrint = QRBndCCOSBeforePrint
//     AfterPrint = QRBndCCOSAfterPrint
//   end
//   object QRBndFooCcost: TQRBand
//     BandType = rbGroupFooter
//     Height = 9.8
//   end
//
// Group headers nest in the order the report holds them, the first
// outermost.  What a run does with the bands is told in quickrep.h.
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/vcl/colors.h"

namespace quickreport {

class TQuickRep;
using TCustomQuickRep = TQuickRep;
class TQRPrintable;

enum TQRBandType {
    rbTitle,
    rbPageHeader,
    rbDetail,
    rbPageFooter,
    rbSummary,
    rbGroupHeader,
    rbGroupFooter,
    rbSubDetail,
    rbColumnHeader,
    rbOverlay,
    rbChild
};

// "rbPageHeader", ...
std::string BandTypeName(TQRBandType type);

class TQRCustomBand : public classes::TComponent {
public:
    explicit TQRCustomBand(classes::TComponent* owner);

    TQRBandType BandType = rbTitle;
    double Height = 0;           // millimetres
    double Width = 0;            // as the resource keeps it; a band prints across the page's printable width
    bool Enabled = true;         // a disabled band takes no part in a run
    bool ForceNewPage = false;   // starts a new page before it prints (not on a page that holds nothing yet)
    bool ForceNewColumn = false;
    vcl::TColor Color = vcl::clWhite;
    bool TransparentBand = true;

    // Before the band prints: setting PrintBand to False suppresses it (it
    // takes no room and prints nothing); the run goes on as before.
    classes::TEvent<TQRCustomBand*, bool&> BeforePrint;
    // After the band's turn, whether it printed (BandPrinted) or not.
    classes::TEvent<TQRCustomBand*, bool> AfterPrint;

    TQuickRep* ParentReport() const { return report_.get(); }
    void SetParentReport(TQuickRep* report);
    // The printable components nested in the band, in the order they were created.
    std::vector<TQRPrintable*> Printables() const;

    void SetParentComponent(classes::TComponent* parent) override;

    static void DescribeClass(classes::TClassBuilder<TQRCustomBand>& b);

private:
    classes::TRef<TQuickRep> report_;
};

class TQRBand : public TQRCustomBand {
public:
    using TQRCustomBand::TQRCustomBand;
    static void DescribeClass(classes::TClassBuilder<TQRBand>&) {}
};

// A child band prints right after its parent band, and only when it prints.
class TQRChildBand : public TQRCustomBand {
public:
    explicit TQRChildBand(classes::TComponent* owner);
    classes::TRef<TQRCustomBand> ParentBand;
    static void DescribeClass(classes::TClassBuilder<TQRChildBand>& b);
};

// A group header.  The group changes when Expression's value on the row
// differs from the previous row's.
class TQRGroup : public TQRCustomBand {
public:
    explicit TQRGroup(classes::TComponent* owner);

    std::string Expression;
    classes::TRef<TQRCustomBand> FooterBand;
    classes::TRef<classes::TComponent> Master;  // the report (the only master the facility walks)
    // Prints the header again at the top of every page the group continues on.
    bool ReprintOnNewPage = false;

    static void DescribeClass(classes::TClassBuilder<TQRGroup>& b);
};

} // namespace quickreport
