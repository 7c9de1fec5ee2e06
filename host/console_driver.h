#pragma once
// The host's user-interface driver on a terminal: the module's messages and
// error displays are printed once each through the console (message boxes
// with the answer given), the dialogs and the preview only as traces
// (--verbose), the progress of long work as the console shows it.  The
// questions are answered from the answers given on the command line (then
// with the defaults).  The query-by-example dialog is answered with the
// person's selection when every field it names is one the dialog offers,
// and cancelled otherwise.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/console_output.h"
#include "platform/vcl/scripted_driver.h"

namespace host {

class TConsoleDriver : public vcl::TScriptedDriver {
public:
    TConsoleDriver(const std::vector<std::string>& answers, TConsoleOutput& console);
    ~TConsoleDriver() override;

    // The selection for the next query-by-example dialog: {"conditions":
    // [{"field": ...}, ...], "orderings": [...]}.  When a condition names a
    // field the dialog does not offer, the dialog is cancelled and the
    // request refused with the fields it offers.
    void AnswerSelection(nlohmann::json selection);

    // Whether the module refused the session or the request (an error
    // display or an error message box was shown, and printed), and why.
    bool Refused() const { return refused_; }
    const std::string& LastError() const { return lastError_; }
    // Why the last selection was not given to the dialog; empty when it was.
    const std::string& SelectionRefusal() const { return selectionRefusal_; }

    bool ExecuteDialog(const std::string& kind, nlohmann::json& payload) override;

private:
    TConsoleOutput& console_;
    vcl::TUiDriverScope scope_;
    std::optional<nlohmann::json> selection_;
    bool refused_ = false;
    std::string lastError_;
    std::string selectionRefusal_;
};

// What a person reads of an interaction: "Esta Seguro ... (answered Yes)",
// "error: Error En El Rango de Fechas"; empty for what only traces show
// (dialogs, the preview).
std::string MessageLine(const vcl::TUiRecord& record);

} // namespace host
