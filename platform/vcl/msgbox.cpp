/*
 * Translates message types and Windows-style flags into captions, kinds and buttons, and shows the
 * box through the driver. ShowMessage is MessageDlg with a fixed type and a single button.
 */
#include "platform/vcl/msgbox.h"

#include "platform/vcl/application.h"

namespace vcl {

std::string MessageDlgCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
    }
    return Application().Title();
}

// Reads only the icon bits, while MessageBoxButtons reads the low four: 0x34 gives a warning
// (0x30) with Yes and No (0x04). An unknown icon gives mtCustom.
TMsgDlgType MessageBoxKind(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtCustom;
    }
}

TMsgDlgButtons MessageBoxButtons(int flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
    case MB_YESNO: return {mbYes, mbNo};
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return {mbOK};
    }
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    std::string caption = MessageDlgCaption(type);
    // Must stay alive across the driver's call, so that the modal state lasts until the answer is
    // there.
    TModalScope modal;
    return UiDriver().MessageBox(type, caption, text, buttons);
}

void ShowMessage(const std::string& text) { MessageDlg(text, mtCustom, {mbOK}); }

} // namespace vcl
