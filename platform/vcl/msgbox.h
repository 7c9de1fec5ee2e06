#pragma once
// Message boxes: the class library's message dialog (MessageDlg, with a
// type and buttons), its plain message (ShowMessage) and the Windows-style
// message box (Application().MessageBox, with MB_ flags).  All go through
// the driver, are modal (the modal events fire around them) and return the
// driver's answer.  A carriage return in a text starts a new line.
#include <string>

#include "platform/vcl/ui_driver.h"

namespace vcl {

// Buttons of a Windows message box (the low four bits of the flags).
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_ABORTRETRYIGNORE = 0x02;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_RETRYCANCEL = 0x05;
// Icons (the next four bits).
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = 0x40;
// Answers, the same numbers as the modal results.
constexpr int IDOK = mrOk;
constexpr int IDCANCEL = mrCancel;
constexpr int IDABORT = mrAbort;
constexpr int IDRETRY = mrRetry;
constexpr int IDIGNORE = mrIgnore;
constexpr int IDYES = mrYes;
constexpr int IDNO = mrNo;

// The message dialog's caption: "Warning", "Error", "Information",
// "Confirm"; the application's title for mtCustom.
std::string MessageDlgCaption(TMsgDlgType type);
// The kind and buttons a Windows message box's flags stand for.
TMsgDlgType MessageBoxKind(int flags);
TMsgDlgButtons MessageBoxButtons(int flags);

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// A message with an OK button, captioned with the application's title.
void ShowMessage(const std::string& text);

} // namespace vcl
