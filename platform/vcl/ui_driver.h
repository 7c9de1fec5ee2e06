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
    // The error library's display: the title, the one-letter kind, the
    // exception's class name and message (both empty without an exception).
    virtual void ShowError(const std::string& title, const std::string& kind, const std::string& className,
                           const std::string& message) = 0;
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

} // namespace vcl
