/*
 * A user-interface driver that answers from a script and records what it was asked. Answers are
 * queued beforehand and taken in order by Next, one for each message box or dialog, and an answer
 * that does not fit raises an error. When the queue is empty a default applies, unless the driver
 * is set to refuse. Messages, dialogs, previews and errors end in Add, which stores the record
 * before calling OnRecord; progress steps have a list and a callback of their own.
 */
#include "platform/vcl/scripted_driver.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace vcl {

std::string TUiRecord::Describe() const {
    // Marks answers that came from a default rather than the script. Previews and errors take no
    // answer, so their texts leave it out.
    std::string answered = Scripted ? "" : " (default)";
    switch (Interaction) {
    case TUiInteraction::Message:
        return Kind + " '" + Caption + "': " + Text + " [" + ButtonNames(Buttons) + "] -> " +
               ModalResultName(Result) + answered;
    case TUiInteraction::Dialog:
        return "dialog " + Kind + " " + Payload.dump() + " -> " + (Accepted ? "accepted" : "cancelled") + answered;
    case TUiInteraction::Preview:
        return "preview '" + Caption + "': " + std::to_string(PageCount) + " page(s)";
    case TUiInteraction::Error:
        return "error " + Kind + " '" + Caption + "': " + ClassName + ": " + Text;
    }
    return {};
}

// Nothing is checked here: whether the box offers such a button is known only when it is shown.
void TScriptedDriver::AnswerMessage(TModalResult answer) {
    TAnswer a;
    a.result = answer;
    queue_.push_back(std::move(a));
}

void TScriptedDriver::AnswerDialog(std::string kind, bool accepted, nlohmann::json values) {
    // The values are later merged into the dialog's payload, which works only for an object.
    // Checking now makes a bad script fail where it is written.
    if (!values.is_object()) throw rtl::EInvalidOperation("A dialog's scripted values must be an object");
    TAnswer a;
    a.dialog = true;
    a.kind = std::move(kind);
    a.accepted = accepted;
    a.values = std::move(values);
    queue_.push_back(std::move(a));
}

std::vector<TUiRecord> TScriptedDriver::RecordOf(TUiInteraction interaction) const {
    std::vector<TUiRecord> out;
    for (const auto& r : record_)
        if (r.Interaction == interaction) out.push_back(r);
    return out;
}

// Settings go back to their defaults along with the queue and the records, but the OnRecord and
// OnProgress callbacks stay in place.
void TScriptedDriver::Reset() {
    queue_.clear();
    record_.clear();
    progress_.clear();
    lastPreview_.reset();
    unscripted_ = UseDefaults;
    confirmationDefault_ = mrNo;
}

// The answer leaves the queue before the caller checks it, so one that does not fit is used up
// even though the caller then raises. An empty result tells the caller to choose a default.
std::optional<TScriptedDriver::TAnswer> TScriptedDriver::Next(const std::string& what) {
    if (queue_.empty()) {
        if (unscripted_ == Refuse) throw rtl::EInvalidOperation("No scripted answer for " + what);
        return std::nullopt;
    }
    TAnswer a = std::move(queue_.front());
    queue_.pop_front();
    return a;
}

void TScriptedDriver::Add(TUiRecord r) {
    record_.push_back(std::move(r));
    if (OnRecord) OnRecord(record_.back());
}

TModalResult TScriptedDriver::MessageBox(TMsgDlgType kind, const std::string& caption, const std::string& text,
                                         TMsgDlgButtons buttons) {
    TUiRecord r;
    r.Interaction = TUiInteraction::Message;
    r.Kind = MsgDlgTypeName(kind);
    r.Caption = caption;
    r.Text = text;
    r.Buttons = buttons;
    std::string what = "the message box '" + text + "'";
    // Whether some button of this box yields the given result; only buttons from mbYes to mbClose
    // are considered.
    auto offered = [&](TModalResult m) {
        for (int b = mbYes; b <= mbClose; ++b)
            if (buttons.Contains(static_cast<TMsgDlgBtn>(b)) && ModalResultOf(static_cast<TMsgDlgBtn>(b)) == m)
                return true;
        return false;
    };
    // A scripted answer must be for a message box and match an offered button. Without one, OK
    // comes first, so a box with OK and Cancel answers mrOk; then the confirmation default for Yes
    // with No, then Cancel, then whatever button there is.
    if (auto a = Next(what)) {
        if (a->dialog)
            throw rtl::EInvalidOperation("The scripted answer is for a dialog " + a->kind + ", but " + what +
                                         " was shown");
        if (!offered(a->result))
            throw rtl::EInvalidOperation("The scripted answer " + ModalResultName(a->result) + " is no button of " +
                                         what + " [" + ButtonNames(buttons) + "]");
        r.Result = a->result;
        r.Scripted = true;
    } else if (buttons.Contains(mbOK)) {
        r.Result = mrOk;
    } else if (buttons.Contains(mbYes) && buttons.Contains(mbNo)) {
        // A default that the box does not offer gives way to No: mrCancel on a box with only Yes
        // and No answers mrNo.
        r.Result = offered(confirmationDefault_) ? confirmationDefault_ : mrNo;
    } else if (buttons.Contains(mbCancel)) {
        r.Result = mrCancel;
    } else {
        // Stops at the first button in the enumeration's order, as the result is then no longer
        // mrNone.
        for (int b = mbYes; b <= mbClose && r.Result == mrNone; ++b)
            if (buttons.Contains(static_cast<TMsgDlgBtn>(b))) r.Result = ModalResultOf(static_cast<TMsgDlgBtn>(b));
        if (r.Result == mrNone) r.Result = mrOk;  // a box without buttons still closes
    }
    // Copied out first, because the record is moved away on the next line.
    TModalResult result = r.Result;
    Add(std::move(r));
    return result;
}

// The payload carries values in and out. It changes only when a scripted answer accepts the
// dialog; otherwise the caller gets it back as it was.
bool TScriptedDriver::ExecuteDialog(const std::string& kind, nlohmann::json& payload) {
    TUiRecord r;
    r.Interaction = TUiInteraction::Dialog;
    r.Kind = kind;
    if (auto a = Next("the dialog " + kind)) {
        if (!a->dialog)
            throw rtl::EInvalidOperation("The scripted answer " + ModalResultName(a->result) +
                                         " is for a message box, but the dialog " + kind + " was shown");
        if (!rtl::SameText(a->kind, kind))
            throw rtl::EInvalidOperation("The scripted answer is for a dialog " + a->kind + ", but the dialog " +
                                         kind + " was shown");
        r.Accepted = a->accepted;
        r.Scripted = true;
        if (a->accepted) {
            // A payload that is not an object is replaced by an empty one so that the merge can
            // work. Scripted keys overwrite and the others stay: a=1, b=2 merged with b=3 gives
            // a=1, b=3.
            if (!payload.is_object()) payload = nlohmann::json::object();
            payload.update(a->values);
        }
    }
    // Taken after the merge, so the record shows the values the caller receives.
    r.Payload = payload;
    bool accepted = r.Accepted;
    Add(std::move(r));
    return accepted;
}

// Copies the pages, so the kept preview does not depend on the caller's object; PreviewKept shares
// them instead.
void TScriptedDriver::Preview(const std::string& title, const pages::TPreparedPages& pages) {
    PreviewKept(title, std::make_shared<const pages::TPreparedPages>(pages));
}

void TScriptedDriver::PreviewKept(const std::string& title, std::shared_ptr<const pages::TPreparedPages> pages) {
    TUiRecord r;
    r.Interaction = TUiInteraction::Preview;
    r.Kind = "preview";
    r.Caption = title;
    // Read before the pointer is moved below; the pages must not be null. Records keep only this
    // count, and just the latest preview's pages are held.
    r.PageCount = static_cast<int>(pages->Pages.size());
    r.Scripted = false;
    lastPreview_ = std::move(pages);
    Add(std::move(r));
}

void TScriptedDriver::ShowError(const std::string& title, const std::string& kind, const std::string& className,
                                const std::string& message) {
    TUiRecord r;
    r.Interaction = TUiInteraction::Error;
    r.Kind = kind;
    r.Caption = title;
    r.ClassName = className;
    r.Text = message;
    Add(std::move(r));
}

void TScriptedDriver::Progress(const TProgressStep& step) {
    progress_.push_back(step);
    if (OnProgress) OnProgress(progress_.back());
}

TScriptedDriver& DefaultDriver() {
    static TScriptedDriver* d = new TScriptedDriver;  // outlives every module's static destructors
    return *d;
}

} // namespace vcl
