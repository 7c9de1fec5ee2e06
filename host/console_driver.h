#pragma once
// The host's user-interface driver on a terminal: every message, dialog,
// preview and error the module shows is printed on standard error, and the
// questions are answered from the answers given on the command line (then
// with the defaults, which the record says).
#include <string>
#include <vector>

#include "platform/vcl/scripted_driver.h"

namespace host {

class TConsoleDriver {
public:
    explicit TConsoleDriver(const std::vector<std::string>& answers);
    ~TConsoleDriver();
    vcl::TScriptedDriver& Script() { return driver_; }
    // Whether the module refused the session or the request (an error
    // display or an error message box was shown).
    bool Refused() const { return refused_; }
    const std::string& LastError() const { return lastError_; }

private:
    vcl::TScriptedDriver driver_;
    vcl::TUiDriverScope scope_;
    bool refused_ = false;
    std::string lastError_;
};

} // namespace host
