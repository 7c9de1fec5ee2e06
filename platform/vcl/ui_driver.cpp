#include "platform/vcl/ui_driver.h"

#include "platform/vcl/scripted_driver.h"

namespace vcl {

namespace {
TUiDriver* gInstalled = nullptr;

constexpr const char* kButtonNames[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore",
                                        "All", "NoToAll", "YesToAll", "Help", "Close"};
} // namespace

TUiDriver::~TUiDriver() = default;

TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    case mbClose: return mrClose;
    }
    return mrNone;
}

std::string ModalResultName(TModalResult r) {
    static const char* kNames[] = {"mrNone", "mrOk",    "mrCancel",  "mrAbort",    "mrRetry", "mrIgnore",
                                   "mrYes",  "mrNo",    "mrAll",     "mrNoToAll", "mrYesToAll", "mrClose"};
    if (r >= 0 && r < static_cast<int>(std::size(kNames))) return kNames[r];
    return std::to_string(r);
}

std::string MsgDlgTypeName(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return "warning";
    case mtError: return "error";
    case mtInformation: return "information";
    case mtConfirmation: return "confirmation";
    case mtCustom: return "custom";
    }
    return "custom";
}

std::string ButtonNames(TMsgDlgButtons buttons) {
    std::string out;
    for (int b = mbYes; b <= mbClose; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) {
            if (!out.empty()) out += ',';
            out += kButtonNames[b];
        }
    return out;
}

TUiDriver& UiDriver() { return gInstalled ? *gInstalled : DefaultDriver(); }

void SetUiDriver(TUiDriver* driver) { gInstalled = driver; }

TUiDriverScope::TUiDriverScope(TUiDriver& driver) : previous_(gInstalled) { gInstalled = &driver; }
TUiDriverScope::~TUiDriverScope() { gInstalled = previous_; }

} // namespace vcl
