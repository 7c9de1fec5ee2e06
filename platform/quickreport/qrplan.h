#pragma once
// How the bands of a report fit together for a run: one page header,
// title, column header, detail, summary and page footer at most; the group
// headers, outermost first, each with the footer that closes it and its
// expression bound to the report's dataset; child bands after their parent.
// Disabled bands take no part.
#include <map>
#include <vector>

#include "platform/quickreport/qrbands.h"
#include "platform/quickreport/qrexpression.h"

namespace quickreport {

struct TQRPlan {
    TQRCustomBand* pageHeader = nullptr;
    TQRCustomBand* title = nullptr;
    TQRCustomBand* columnHeader = nullptr;
    TQRCustomBand* detail = nullptr;
    TQRCustomBand* summary = nullptr;
    TQRCustomBand* pageFooter = nullptr;
    std::vector<TQRGroup*> groups;           // outermost first
    std::vector<TQRCustomBand*> footers;     // footers[i] closes groups[i]; null when none
    std::vector<TQRExpression> expressions;  // expressions[i] of groups[i]
    std::map<const TQRCustomBand*, std::vector<TQRCustomBand*>> children;

    // Raises EQuickReportError naming the band that does not fit.
    static TQRPlan Build(const TQuickRep& report);
};

} // namespace quickreport
