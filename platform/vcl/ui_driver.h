#pragma once
// The user-interface driver.  There is no screen: everything a person would
// see or answer passes through the one driver installed in the process (by
// the host or by a test): message boxes and their answers, modal dialogs
// (colour, save, printer set-up, query-by-example, about, notes, a modal
// form), the report preview (it receives the prepared pages and returns
// when "closed") and the error display of the error library.
//
// The platform calls the driver from inside its modal wrappers (see
// TApplication::ModalStarted), so the modal-state events fire around every
// call.  Without an installed driver the default TScriptedDriver answers.
//
// Long work (a statement on the server, the walk of a report's rows, the
// writing of a PDF or a spreadsheet) tells the driver how far it has come
// (Progress); a driver that shows nothing of it ignores the calls.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/pages/pages.h"
#include "platform/vcl/set.h"

namespace vcl {

// What a modal window ended with (also the message box answers).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// The answer a button gives (mbHelp gives none).
TModalResult ModalResultOf(TMsgDlgBtn button);
// "mrYes", "mrNo", ...; a number for anything else.
std::string ModalResultName(TModalResult result);
// "warning", "error", "information", "confirmation", "custom".
std::string MsgDlgTypeName(TMsgDlgType type);
// "Yes,No" for the buttons offered, in the class library's order.
std::string ButtonNames(TMsgDlgButtons buttons);

// How far one piece of long work has come.
struct TProgressStep {
    // What is under way, as "kind name": "statement QryAgrupado", "report
    // frxRptNmDORVA QryAgrupado" (a report walking one dataset's rows),
    // "pdf /path/preview.pdf", "xls /path/RptNmDORVA.xls".
    std::string Task;
    // What Done and Total count: "rows", "pages", "steps".
    std::string Unit;
    long long Done = 0;
    // -1 while the size is not known.
    long long Total = -1;
    // The last step of the task (also when it failed).
    bool Finished = false;
};

class TUiDriver {
public:
    virtual ~TUiDriver();

    // A message box: returns the answer, one of the buttons' results.
    virtual TModalResult MessageBox(TMsgDlgType kind, const std::string& caption, const std::string& text,
                                    TMsgDlgButtons buttons) = 0;
    // A modal dialog of the given kind ("color", "save", "printersetup",
    // "qbe", "about", "notes", "form", "help", ...).  The payload carries the
    // dialog's settings in and the user's choices out; the result is whether
    // the user confirmed.
    virtual bool ExecuteDialog(const std::string& kind, nlohmann::json& payload) = 0;
    // The preview window: shows the prepared pages and returns when closed.
    virtual void Preview(const std::string& title, const pages::TPreparedPages& pages) = 0;
    // The same, for pages that stay as they are: a driver that keeps what it
    // was shown may keep these without a copy.
    virtual void PreviewKept(const std::string& title, std::shared_ptr<const pages::TPreparedPages> pages) {
        Preview(title, *pages);
    }
    // The error library's display: the title, the one-letter kind, the
    // exception's class name and message (both empty without an exception).
    virtual void ShowError(const std::string& title, const std::string& kind, const std::string& className,
                           const std::string& message) = 0;
    // Long work reports how far it has come; the default shows nothing.
    virtual void Progress(const TProgressStep& step);
};

// The driver in force: the installed one, else the default scripted driver.
TUiDriver& UiDriver();
// Installs a driver (not owned); null puts the default back.
void SetUiDriver(TUiDriver* driver);

// Installs a driver for the life of a scope and puts the previous one back.
class TUiDriverScope {
public:
    explicit TUiDriverScope(TUiDriver& driver);
    ~TUiDriverScope();
    TUiDriverScope(const TUiDriverScope&) = delete;
    TUiDriverScope& operator=(const TUiDriverScope&) = delete;

private:
    TUiDriver* previous_;
};

// One piece of long work reporting to the driver in force: the start when
// it is made, then a step whenever the done count passes another hundredth
// of the total (or, with no total known, another `every` units), and the
// last step when finished (or destroyed unfinished, when the work failed).
// Step is cheap enough to call on every row.  Work started while another
// task is under way is part of that task and reports nothing of its own
// (a statement opened for each row of a report's walk).
class TProgressTask {
public:
    TProgressTask(std::string task, std::string unit, long long total, long long every = 1000);
    ~TProgressTask();
    TProgressTask(const TProgressTask&) = delete;
    TProgressTask& operator=(const TProgressTask&) = delete;

    void Step(long long done) {
        if (reporting_ && done >= next_) Report(done, false);
    }
    // The last step: `done` units in all.
    void Finish(long long done);
    // Finish with the total (or the last step's count when no total is known).
    void Finish();
    // Whether any task is under way.
    static bool Active();

private:
    void Report(long long done, bool finished);

    TProgressStep step_;
    long long every_;
    long long next_ = 0;
    bool reporting_;
    bool finished_ = false;
};

} // namespace vcl
