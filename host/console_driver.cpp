/*
 * Connects the module's user interface to the terminal. Records arrive through OnRecord, are
 * turned into a line by MessageLine and go to the console, and an error among them marks the
 * request as refused. Answers have to be queued before the action that raises the question. A
 * selection is kept until the next query-by-example dialog, where ExecuteDialog checks its fields
 * and queues either the selection or a cancel before the base class runs the dialog.
 */
#include "host/console_driver.h"

#include <stdexcept>

#include "host/form_choices.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"

namespace host {

namespace {

// Case does not matter: "Yes" gives mrYes. An unknown word throws, which also stops the driver's
// constructor.
vcl::TModalResult Answer(const std::string& text) {
    std::string a = rtl::LowerCase(text);
    if (a == "yes" || a == "si" || a == "sí") return vcl::mrYes;
    if (a == "no") return vcl::mrNo;
    if (a == "ok") return vcl::mrOk;
    if (a == "cancel") return vcl::mrCancel;
    throw std::invalid_argument("unknown answer " + text + " (yes, no, ok, cancel)");
}

// "Yes" for mrYes.
std::string AnswerName(vcl::TModalResult result) {
    std::string name = vcl::ModalResultName(result);
    return name.rfind("mr", 0) == 0 ? name.substr(2) : name;
}

} // namespace

// A carriage return in a message starts its next line.
std::string MessageText(const std::string& text) {
    std::string lines;
    // "A\rB" and "A\r\nB" both become two lines: a return is dropped when a line feed follows and
    // replaced by one otherwise.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') lines += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n') lines += '\n';
    }
    return lines;
}

std::string MessageLine(const vcl::TUiRecord& r) {
    switch (r.Interaction) {
    case vcl::TUiInteraction::Message: {
        // A box with OK as its sole button offers no choice, so its answer is not printed.
        const bool choice = r.Buttons != vcl::TMsgDlgButtons{vcl::mbOK};
        const std::string prefix = r.Kind == "confirmation" || r.Kind == "custom" ? "" : r.Kind + ": ";
        return prefix + MessageText(r.Text) +
               (choice ? " (answered " + AnswerName(r.Result) + (r.Scripted ? "" : " by default") + ")" : "");
    }
    case vcl::TUiInteraction::Error: return "error: " + MessageText(r.Text);
    case vcl::TUiInteraction::Dialog:
    case vcl::TUiInteraction::Preview: return {};
    }
    return {};
}

TConsoleDriver::TConsoleDriver(const std::vector<std::string>& answers, TConsoleOutput& console)
    : console_(console), scope_(*this) {
    // Queued in the order given, one for each question.
    for (const std::string& a : answers) AnswerMessage(Answer(a));
    // Both handlers capture this, so the driver must stay at the same address while they are in
    // use.
    OnRecord = [this](const vcl::TUiRecord& r) {
        // Once the module has ended the application its reason has been
        // said; what the rest of the session start shows after that (no
        // session on the server, ...) is told only to those who ask.
        const bool ended = vcl::Application().Terminated();
        if (console_.Verbose()) {
            console_.Trace(r.Describe());
        } else if (std::string line = MessageLine(r); !line.empty() && !ended) {
            console_.Message(line);
        }
        // Errors after the application has ended do not count as refusals.
        if (ended) return;
        if (r.Interaction == vcl::TUiInteraction::Error ||
            (r.Interaction == vcl::TUiInteraction::Message && r.Kind == "error")) {
            // Not reset afterwards: one error marks the whole session, while the text is that of
            // the latest.
            refused_ = true;
            lastError_ = r.Text;
        }
    };
    OnProgress = [this](const vcl::TProgressStep& step) { console_.Progress(step); };
}

TConsoleDriver::~TConsoleDriver() = default;

void TConsoleDriver::AnswerSelection(nlohmann::json selection) {
    selection_ = std::move(selection);
    // Cleared so that SelectionRefusal speaks of this selection and not of an earlier one.
    selectionRefusal_.clear();
}

bool TConsoleDriver::ExecuteDialog(const std::string& kind, nlohmann::json& payload) {
    if (selection_ && rtl::SameText(kind, "qbe")) {
        nlohmann::json selection = std::move(*selection_);
        // Used once: a second dialog finds no selection here.
        selection_.reset();
        const std::vector<std::string> unknown = UnknownSelectFields(selection, payload);
        if (unknown.empty()) {
            AnswerDialog(kind, true, std::move(selection));
        } else {
            // Cancels the dialog; the reason is kept for the caller, who has to ask for it.
            AnswerDialog(kind, false);
            selectionRefusal_ = UnknownSelectFieldsText(unknown, payload);
        }
    }
    return vcl::TScriptedDriver::ExecuteDialog(kind, payload);
}

} // namespace host
