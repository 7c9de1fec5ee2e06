/*
 * Holds the process-wide driver pointer, gives results and names to message-box buttons and types,
 * and thins the progress of long work down to the steps a driver is shown. UiDriver looks the
 * pointer up on each call, so a driver installed halfway through a task receives that task's next
 * step. Tasks share a counter: one made while it is zero reports, one made inside another stays
 * silent, and the destructor lowers it again.
 */
#include "platform/vcl/ui_driver.h"

#include "platform/vcl/scripted_driver.h"

namespace vcl {

namespace {
TUiDriver* gInstalled = nullptr;
int gTasksUnderWay = 0;

// Indexed by the button's enum value, so the order must follow TMsgDlgBtn.
constexpr const char* kButtonNames[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore",
                                        "All", "NoToAll", "YesToAll", "Help", "Close"};
} // namespace

TUiDriver::~TUiDriver() = default;

void TUiDriver::Progress(const TProgressStep&) {}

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
    // The position is the result's value; 12, one past mrClose, comes out as "12".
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

// The saved pointer may be null, which brings the default driver back. Nested scopes must end in
// the reverse of the order they began.
TUiDriverScope::TUiDriverScope(TUiDriver& driver) : previous_(gInstalled) { gInstalled = &driver; }
TUiDriverScope::~TUiDriverScope() { gInstalled = previous_; }

TProgressTask::TProgressTask(std::string task, std::string unit, long long total, long long every)
    : every_(every > 0 ? every : 1), reporting_(gTasksUnderWay == 0) {
    ++gTasksUnderWay;
    step_.Task = std::move(task);
    step_.Unit = std::move(unit);
    step_.Total = total < 0 ? -1 : total;
    if (reporting_) Report(0, false);
}

TProgressTask::~TProgressTask() {
    if (!finished_) {
        try {
            Finish(step_.Done);
        } catch (...) {
            // a driver failing on the last step must not hide the failure
            // that ends the work
        }
    }
    --gTasksUnderWay;
}

void TProgressTask::Finish(long long done) {
    if (finished_) return;
    // Set before the report, so that a driver which throws here is not called again from the
    // destructor.
    finished_ = true;
    if (reporting_) Report(done, true);
}

void TProgressTask::Finish() { Finish(step_.Total >= 0 ? step_.Total : step_.Done); }

bool TProgressTask::Active() { return gTasksUnderWay > 0; }

void TProgressTask::Report(long long done, bool finished) {
    step_.Done = done;
    step_.Finished = finished;
    if (step_.Total > 0) {
        // the next hundredth: the smallest count whose percentage is higher
        const long long percent = done * 100 / step_.Total;
        // With a total of 250 and 7 done, percent is 2 and next_ becomes (3 * 250 + 99) / 100 = 8,
        // the first count that reaches 3 percent. Adding 99 rounds the division up.
        next_ = ((percent + 1) * step_.Total + 99) / 100;
    } else {
        next_ = done + every_;
    }
    UiDriver().Progress(step_);
}

} // namespace vcl
