#pragma once
// The non-interactive driver: it records every interaction in order (what
// was shown, with which caption, text and buttons, and what was answered)
// and answers from a queue of scripted answers.  When the queue is empty it
// either answers with a default or refuses, as chosen; a default answer is
// recorded as such (Scripted false), so "no script" is always visible in
// the record:
//   - a message box with an OK button answers OK; one offering Yes and No
//     answers the configured confirmation default (mrNo unless set); any
//     other answers Cancel when offered, else its first button;
//   - a dialog is cancelled;
//   - the preview is closed at once; the error display needs no answer.
// Progress steps are kept in a record of their own (ProgressRecord), apart
// from the interactions.
// A scripted answer of the wrong sort (a dialog answer for a message box, a
// dialog of another kind, a button the box does not offer) raises
// EInvalidOperation, so a test that scripted the wrong thing fails loudly.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/ui_driver.h"

namespace vcl {

enum class TUiInteraction { Message, Dialog, Preview, Error };

struct TUiRecord {
    TUiInteraction Interaction = TUiInteraction::Message;
    // Message: "warning", "error", "information", "confirmation", "custom";
    // dialog: its kind; preview: "preview"; error display: the kind letter.
    std::string Kind;
    std::string Caption;    // the box's caption, the preview's or error display's title
    std::string Text;       // the message text; the exception's message
    std::string ClassName;  // the exception's class (error display)
    TMsgDlgButtons Buttons;
    TModalResult Result = mrNone;  // the message box's answer
    bool Accepted = false;         // the dialog's answer
    bool Scripted = false;         // answered from the script, not by default
    nlohmann::json Payload;        // the dialog's payload as it was handed back
    int PageCount = 0;             // preview
    // One line for messages: "confirmation 'Confirm': Esta Seguro ... -> mrNo (default)".
    std::string Describe() const;
};

class TScriptedDriver : public TUiDriver {
public:
    enum TUnscripted { UseDefaults, Refuse };

    TScriptedDriver() = default;

    // The script.
    void AnswerMessage(TModalResult answer);
    // The next dialog must be of this kind (any letter case); `values` are
    // merged into its payload when it is accepted.
    void AnswerDialog(std::string kind, bool accepted, nlohmann::json values = nlohmann::json::object());
    int PendingAnswers() const { return static_cast<int>(queue_.size()); }

    // What happens without a script.
    void SetUnscripted(TUnscripted policy) { unscripted_ = policy; }
    void SetConfirmationDefault(TModalResult answer) { confirmationDefault_ = answer; }

    // The record.
    const std::vector<TUiRecord>& Record() const { return record_; }
    std::vector<TUiRecord> RecordOf(TUiInteraction interaction) const;
    const pages::TPreparedPages* LastPreview() const { return lastPreview_.get(); }
    const std::vector<TProgressStep>& ProgressRecord() const { return progress_; }
    // Empties the records, the script and the last preview and restores the
    // default policy.
    void Reset();
    // Called after each interaction is recorded (the host prints it).
    std::function<void(const TUiRecord&)> OnRecord;
    // Called after each progress step is recorded.
    std::function<void(const TProgressStep&)> OnProgress;

    TModalResult MessageBox(TMsgDlgType kind, const std::string& caption, const std::string& text,
                            TMsgDlgButtons buttons) override;
    bool ExecuteDialog(const std::string& kind, nlohmann::json& payload) override;
    void Preview(const std::string& title, const pages::TPreparedPages& pages) override;
    void PreviewKept(const std::string& title, std::shared_ptr<const pages::TPreparedPages> pages) override;
    void ShowError(const std::string& title, const std::string& kind, const std::string& className,
                   const std::string& message) override;
    void Progress(const TProgressStep& step) override;

private:
    struct TAnswer {
        bool dialog = false;
        TModalResult result = mrNone;
        std::string kind;
        bool accepted = false;
        nlohmann::json values;
    };
    std::optional<TAnswer> Next(const std::string& what);
    void Add(TUiRecord r);

    std::deque<TAnswer> queue_;
    std::vector<TUiRecord> record_;
    std::vector<TProgressStep> progress_;
    std::shared_ptr<const pages::TPreparedPages> lastPreview_;
    TUnscripted unscripted_ = UseDefaults;
    TModalResult confirmationDefault_ = mrNo;
};

// The process's default driver (the one in force when none is installed).
TScriptedDriver& DefaultDriver();

} // namespace vcl
