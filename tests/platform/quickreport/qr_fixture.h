#pragma once
// A small host for the banded-report tests: a component that owns a client
// dataset "Qry" (columns TIPO, EMPL, VALOR) and reads a report from resource
// text, with handlers that log every band's turn as "p<page> <band> <EMPL of
// the current row>" and suppress the bands a test names.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/reader.h"
#include "platform/data/db.h"
#include "platform/quickreport/quickrep.h"

namespace qrtest {

using quickreport::TCustomQuickRep;
using quickreport::TQRCustomBand;
using rtl::Variant;

class TQRTestHost : public classes::TComponent {
public:
    explicit TQRTestHost(classes::TComponent* owner) : classes::TComponent(owner) {
        SetName("Host");
        Qry = new data::TClientDataSet(this);
        Qry->SetName("Qry");
    }

    data::TClientDataSet* Qry = nullptr;
    quickreport::TQuickRep* Rep = nullptr;

    std::vector<std::string> log;        // BeforePrint of bands and of the report
    std::vector<std::string> printed;    // AfterPrint: "<band> <0|1>"
    std::set<std::string> suppress;      // bands whose BeforePrint sets PrintBand False
    bool printReport = true;
    std::function<void(TQRCustomBand&)> onBefore;

    // Rows of (TIPO, EMPL, VALOR).
    void SetRows(const std::vector<std::vector<Variant>>& rows) {
        remote::TDataPacket p;
        p.Columns = {{"TIPO", remote::TPacketType::SmallInt},
                     {"EMPL", remote::TPacketType::Integer},
                     {"VALOR", remote::TPacketType::Float}};
        p.Rows = rows;
        Qry->SetDataPacket(std::move(p));
    }

    void Load(const std::string& text) {
        classes::TReader r(this, "TEST");
        r.Read(classes::ParseResource(text, "TEST"));
        r.Finish();
    }

    std::string Row() const {
        if (!Qry->Active() || Qry->IsEmpty()) return "-";
        return Qry->FieldByName("EMPL")->AsString();
    }

    void BandBefore(TQRCustomBand* sender, bool& printBand) {
        log.push_back("p" + std::to_string(Rep->PageNumber()) + " " + sender->Name() + " " + Row());
        if (suppress.count(sender->Name())) printBand = false;
        if (onBefore) onBefore(*sender);
    }
    void BandAfter(TQRCustomBand* sender, bool bandPrinted) {
        printed.push_back(sender->Name() + (bandPrinted ? " 1" : " 0"));
    }
    void ReportBefore(TCustomQuickRep*, bool& printReport_) {
        log.push_back("report");
        printReport_ = printReport;
    }

    static void DescribeClass(classes::TClassBuilder<TQRTestHost>& b) {
        b.Field("Rep", &TQRTestHost::Rep)
            .Method("BandBefore", &TQRTestHost::BandBefore)
            .Method("BandAfter", &TQRTestHost::BandAfter)
            .Method("ReportBefore", &TQRTestHost::ReportBefore);
    }
};

// A band of the test report: its type, height in millimetres and handlers,
// with one label "<name>Lbl" showing the band's name.
inline std::string Band(const std::string& name, const std::string& type, double height,
                        const std::string& extra = "") {
    return "    object " + name + ": TQRBand\n      BandType = " + type + "\n      Height = " + std::to_string(height) +
           "\n      BeforePrint = BandBefore\n      AfterPrint = BandAfter\n" + extra +
           "      object " + name + "Lbl: TQRLabel\n        Left = 1\n        Top = 0.5\n        Width = 20\n"
           "        Height = 4\n        Caption = '" + name + "'\n      end\n    end\n";
}

inline std::string Group(const std::string& name, const std::string& expression, const std::string& footer,
                         double height, const std::string& extra = "") {
    return "    object " + name + ": TQRGroup\n      Expression = '" + expression + "'\n      FooterBand = " + footer +
           "\n      Master = Rep\n      Height = " + std::to_string(height) +
           "\n      BeforePrint = BandBefore\n      AfterPrint = BandAfter\n" + extra + "    end\n";
}

// A report on Letter paper, portrait, margins of 10 mm, with the given
// settings and bands.
inline std::string Report(const std::string& settings, const std::string& bands) {
    return "object Host: TQRTestHost\n  object Rep: TQuickRep\n    Page.PaperSize = Letter\n"
           "    Page.Orientation = poPortrait\n    Page.TopMargin = 10\n    Page.BottomMargin = 10\n"
           "    Page.LeftMargin = 10\n    Page.RightMargin = 10\n    DataSet = Qry\n"
           "    BeforePrint = ReportBefore\n" + settings + bands + "  end\nend\n";
}

// Type and employee groups with their footers, a detail band, summary, page
// header and footer, column header.
inline std::string TypeAndEmployeeBands(const std::string& typeExtra = "ForceNewPage = True\n",
                                        double detailHeight = 5) {
    return Band("PH", "rbPageHeader", 20) + Band("CH", "rbColumnHeader", 10) +
           Group("GT", "Qry.TIPO", "FT", 6, "      " + typeExtra) + Group("GE", "Qry.EMPL", "FE", 5) +
           Band("DT", "rbDetail", detailHeight) + Band("FE", "rbGroupFooter", 5) + Band("FT", "rbGroupFooter", 8) +
           Band("SM", "rbSummary", 7) + Band("PF", "rbPageFooter", 10);
}

} // namespace qrtest
