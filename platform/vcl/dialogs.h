#pragma once
// Modal dialogs: the common dialogs (colour, open, save, printer set-up),
// which the driver runs with their settings as a payload and whose answers
// are read back from it; the preview window; the error display; and a
// general entry for the maker's own dialogs (query-by-example, notes).
// Each one is modal: the modal events fire around it.
//
// Payloads (keys as the driver sees them):
//   color         in and out: Color (a number, or a colour name out)
//   open, save    in: Title, DefaultExt, Filter, FilterIndex, FileName,
//                 InitialDir, Options (names); out: FileName, FilterIndex
//   printersetup  in: Printers (names), PrinterIndex, Orientation
//                 ("poPortrait" / "poLandscape"), Copies; out: the same
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/pages/pages.h"
#include "platform/rtl/stringlist.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/set.h"

namespace vcl {

class TCommonDialog : public classes::TComponent {
public:
    explicit TCommonDialog(classes::TComponent* owner);
    // Shows the dialog; true when the user confirmed, and then the dialog's
    // properties hold the user's choices.
    virtual bool Execute();
    int HelpContext = 0;
    classes::TNotifyEvent OnShow;
    classes::TNotifyEvent OnClose;
    static void DescribeClass(classes::TClassBuilder<TCommonDialog>& b);

protected:
    virtual std::string Kind() const = 0;
    virtual void Payload(nlohmann::json& payload) const = 0;
    virtual void Answer(const nlohmann::json& payload) = 0;
};

// Opens on the colour last chosen in it (black the first time).
class TColorDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    TColor Color = clBlack;
    rtl::TStringList CustomColors;
    static void DescribeClass(classes::TClassBuilder<TColorDialog>& b);

protected:
    std::string Kind() const override { return "color"; }
    void Payload(nlohmann::json& payload) const override;
    void Answer(const nlohmann::json& payload) override;
};

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    std::string Title;
    std::string DefaultExt;  // without the dot
    std::string Filter;      // "Texto|*.txt|Todos|*.*"
    int FilterIndex = 1;
    std::string FileName;
    std::string InitialDir;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
    static void DescribeClass(classes::TClassBuilder<TOpenDialog>& b);

protected:
    std::string Kind() const override { return "open"; }
    void Payload(nlohmann::json& payload) const override;
    // The chosen name gets the default extension when it has none, as the
    // dialog adds it.
    void Answer(const nlohmann::json& payload) override;
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    static void DescribeClass(classes::TClassBuilder<TSaveDialog>&) {}

protected:
    std::string Kind() const override { return "save"; }
};

// Shows the printers and changes the printer object (printers.h).
class TPrinterSetupDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    static void DescribeClass(classes::TClassBuilder<TPrinterSetupDialog>&) {}

protected:
    std::string Kind() const override { return "printersetup"; }
    void Payload(nlohmann::json& payload) const override;
    void Answer(const nlohmann::json& payload) override;
};

// A modal dialog of any kind through the driver (the maker's dialogs).
bool ExecuteModalDialog(const std::string& kind, nlohmann::json& payload);
// The preview window: returns when the driver has "closed" it.
void ShowPreviewWindow(const std::string& title, const pages::TPreparedPages& pages);
// The same for pages that stay as they are (the driver may keep them).
void ShowPreviewWindow(const std::string& title, std::shared_ptr<const pages::TPreparedPages> pages);
// The error library's display.
void ShowErrorDisplay(const std::string& title, const std::string& kind, const std::string& className,
                      const std::string& message);

} // namespace vcl
