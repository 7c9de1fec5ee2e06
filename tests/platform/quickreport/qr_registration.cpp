// The test host's class, registered once for the program.
#include "qr_fixture.h"

namespace qrtest {
MORVEX_REGISTER_CLASS(TQRTestHost, classes::TComponent, nullptr)
} // namespace qrtest
