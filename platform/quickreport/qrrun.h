#pragma once
// One run of a banded report (TQuickRep::Prepare): walks the report's
// dataset and prints its bands onto prepared pages, in the order told at the
// top of quickrep.h.
#include "platform/pages/pages.h"

namespace quickreport {

class TQuickRep;

class TQRRun {
public:
    TQRRun(TQuickRep& report, pages::TPreparedPages& pages);
    ~TQRRun();
    TQRRun(const TQRRun&) = delete;
    TQRRun& operator=(const TQRRun&) = delete;

    void Execute();
    void RequestNewPage();
    int PageNumber() const { return pageNo_; }

private:
    TQuickRep& report_;
    pages::TPreparedPages& pages_;
    int pageNo_ = 0;
};

} // namespace quickreport
