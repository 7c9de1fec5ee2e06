#pragma once
// How the bands of a page fit together, from the order the template
// declares them in:
//
//   page header, page footer, report summary   one of each at most
//   header?  group header*  master data  group footer*
//                                              one data section; the group
//                                              headers nest, the first
//                                              outermost; the footers close
//                                              them innermost first
//
// A page may have several data sections; they print one after the other
// (the second master data walks its dataset after the first is done).
#include <vector>

#include "platform/report/engine/bands.h"
#include "platform/report/engine/expression.h"
#include "platform/report/engine/page.h"

namespace report {

struct TDataSection {
    THeader* header = nullptr;
    std::vector<TGroupHeader*> groups;   // outermost first
    std::vector<TGroupFooter*> footers;  // footers[i] closes groups[i]; null when none
    TMasterData* master = nullptr;
};

struct TPagePlan {
    TReportPage* page = nullptr;
    TPageHeader* pageHeader = nullptr;
    TPageFooter* pageFooter = nullptr;
    TReportSummary* summary = nullptr;
    std::vector<TDataSection> sections;

    // Raises EReportError naming the band that is out of place.
    static TPagePlan Build(TReportPage& page);
};

// A group header's condition, parsed.  The engine compares it on the row
// after the current one without moving there, so it may refer only to
// fields of its master data's dataset, and to at least one of them.
// Raises EReportError otherwise.
TExpression GroupCondition(const TGroupHeader& group, const TMasterData& master);

} // namespace report
