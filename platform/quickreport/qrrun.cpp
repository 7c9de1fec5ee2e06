#include "platform/quickreport/qrrun.h"

#include "platform/quickreport/quickrep.h"

namespace quickreport {

TQRRun::TQRRun(TQuickRep& report, pages::TPreparedPages& pages) : report_(report), pages_(pages) {}
TQRRun::~TQRRun() = default;

void TQRRun::Execute() {
    bool print = true;
    report_.BeforePrint(&report_, print);
}

void TQRRun::RequestNewPage() {}

} // namespace quickreport
