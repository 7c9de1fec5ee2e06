#include "host/console_driver.h"

#include <iostream>
#include <stdexcept>

#include "platform/rtl/strings.h"

namespace host {

namespace {
vcl::TModalResult Answer(const std::string& text) {
    std::string a = rtl::LowerCase(text);
    if (a == "yes" || a == "si" || a == "sí") return vcl::mrYes;
    if (a == "no") return vcl::mrNo;
    if (a == "ok") return vcl::mrOk;
    if (a == "cancel") return vcl::mrCancel;
    throw std::invalid_argument("unknown answer " + text + " (yes, no, ok, cancel)");
}
} // namespace

TConsoleDriver::TConsoleDriver(const std::vector<std::string>& answers) : scope_(driver_) {
    for (const std::string& a : answers) driver_.AnswerMessage(Answer(a));
    driver_.OnRecord = [this](const vcl::TUiRecord& r) {
        std::cerr << r.Describe() << "\n";
        if (r.Interaction == vcl::TUiInteraction::Error ||
            (r.Interaction == vcl::TUiInteraction::Message && r.Kind == "error")) {
            refused_ = true;
            lastError_ = r.Text;
        }
    };
}

TConsoleDriver::~TConsoleDriver() = default;

} // namespace host
