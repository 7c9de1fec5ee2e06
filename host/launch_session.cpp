#include "host/launch_session.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "appserver/admin.h"
#include "platform/os/pending_launch.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "platform/vcl/scripted_driver.h"
#include "platform/vcl/ui_driver.h"

namespace host {

namespace {

// The last non-empty line of a message ("MorveX\rthe reason": the reason).
std::string LastLine(const std::string& text) {
    std::string last, line;
    for (char c : text + "\n") {
        if (c == '\r' || c == '\n') {
            if (!rtl::Trim(line).empty()) last = rtl::Trim(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return last;
}

} // namespace

void RegisterStoreForThisProcess(const std::string& store) {
    appserver::TServerRegistrationRequest request;
    request.StorePath = store;
    appserver::RegisterServerInProcess(request);
}

TOwnLaunchToken::TOwnLaunchToken(std::string_view text) {
    std::random_device random;
    const std::string name = "run-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    ::setenv(os::kLaunchIdVariable, name.c_str(), 1);
    os::SetPendingLaunchText(text);
}

TOwnLaunchToken::~TOwnLaunchToken() {
    try {
        os::SetPendingLaunchText("");
    } catch (...) {
        // Nothing to report at the end of a run: the folder refused again.
    }
}

void StopWhenTerminated() {
    vcl::TApplication& app = vcl::Application();
    app.ProcessMessages();
    if (!app.Terminated()) return;
    std::string message;
    if (auto* driver = dynamic_cast<vcl::TScriptedDriver*>(&vcl::UiDriver())) {
        const std::vector<vcl::TUiRecord> shown = driver->RecordOf(vcl::TUiInteraction::Message);
        if (!shown.empty()) message = LastLine(shown.back().Text);
    }
    if (message.empty()) throw std::runtime_error("the module ended the application");
    throw EAlreadyShown(message);
}

} // namespace host
