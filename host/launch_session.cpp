#include "host/launch_session.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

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

// The launch name of a run of this host: "run-<pid>-<random>".
constexpr std::string_view kRunPrefix = "launch-params.run-";

// Removes the launch texts that runs killed part-way left behind: those of
// processes that have ended.  Failures are ignored; the folder is private.
void RemoveStaleRunTokens() {
    const std::string folder = os::PendingLaunchFolder();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, kRunPrefix.size()) != kRunPrefix) continue;
        const std::string_view rest = name.substr(kRunPrefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos) continue;
        pid_t pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9' || pid > 4'000'000) { digits = false; break; }
            pid = pid * 10 + (c - '0');
        }
        if (!digits || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink((folder + "/" + std::string(name)).c_str());
    }
    ::closedir(dir);
}

} // namespace

void RegisterStoreForThisProcess(const std::string& store) {
    appserver::TServerRegistrationRequest request;
    request.StorePath = store;
    appserver::RegisterServerInProcess(request);
}

TOwnLaunchToken::TOwnLaunchToken(std::string_view text) {
    RemoveStaleRunTokens();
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
