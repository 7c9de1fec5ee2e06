/*
 * Runs modal dialogs by exchanging JSON with the user interface driver. A dialog component writes
 * its properties into a payload, the driver runs the dialog named by Kind, and on confirmation the
 * component reads its properties back from the same payload. The free functions reach the driver
 * directly for other modal windows, previews and error displays. Every call to the driver is made
 * inside a TModalScope.
 */
#include "platform/vcl/dialogs.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "platform/vcl/printers.h"
#include "platform/vcl/resource_values.h"
#include "platform/vcl/ui_driver.h"

namespace vcl {

namespace {
// Serves both directions: reading the option set from a resource and naming the set options in the
// payload. An option missing here could do neither.
const std::vector<std::pair<const char*, TOpenOption>> kOpenOptions = {
    {"ofReadOnly", ofReadOnly},
    {"ofOverwritePrompt", ofOverwritePrompt},
    {"ofHideReadOnly", ofHideReadOnly},
    {"ofNoChangeDir", ofNoChangeDir},
    {"ofShowHelp", ofShowHelp},
    {"ofNoValidate", ofNoValidate},
    {"ofAllowMultiSelect", ofAllowMultiSelect},
    {"ofExtensionDifferent", ofExtensionDifferent},
    {"ofPathMustExist", ofPathMustExist},
    {"ofFileMustExist", ofFileMustExist},
    {"ofCreatePrompt", ofCreatePrompt},
    {"ofShareAware", ofShareAware},
    {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
    {"ofNoTestFileCreate", ofNoTestFileCreate},
    {"ofNoNetworkButton", ofNoNetworkButton},
    {"ofNoLongNames", ofNoLongNames},
    {"ofOldStyleDialog", ofOldStyleDialog},
    {"ofNoDereferenceLinks", ofNoDereferenceLinks},
    {"ofEnableIncludeNotify", ofEnableIncludeNotify},
    {"ofEnableSizing", ofEnableSizing},
    {"ofDontAddToRecent", ofDontAddToRecent},
    {"ofForceShowHidden", ofForceShowHidden}};

// Whether the last part of a Windows or native path has an extension.
bool HasExtension(const std::string& path) {
    auto slash = path.find_last_of("\\/");
    auto dot = path.rfind('.');
    // The dot must follow the last slash and have something after it. "C:\v1.2\report" has its dot
    // at 5 and its slash at 7, so it has no extension, and neither has "report."; ".txt" counts as
    // having one.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < path.size();
}
} // namespace

// ------------------------------------------------------------------ common dialogs

TCommonDialog::TCommonDialog(classes::TComponent* owner) : classes::TComponent(owner) {}

bool TCommonDialog::Execute() {
    nlohmann::json payload = nlohmann::json::object();
    // Filled before OnShow, so the driver gets the properties as they were before that handler
    // ran.
    Payload(payload);
    TModalScope modal;
    OnShow(this);
    bool confirmed = UiDriver().ExecuteDialog(Kind(), payload);
    // A cancelled dialog leaves the properties untouched. OnClose comes after this, so its handler
    // sees the new values; an exception from Answer skips OnClose.
    if (confirmed) Answer(payload);
    OnClose(this);
    return confirmed;
}

void TCommonDialog::DescribeClass(classes::TClassBuilder<TCommonDialog>& b) {
    using T = TCommonDialog;
    b.Prop("HelpContext", &T::HelpContext).Event("OnShow", &T::OnShow).Event("OnClose", &T::OnClose);
}

void TColorDialog::Payload(nlohmann::json& p) const { p["Color"] = Color; }

// Takes a colour as a number or as text that StringToColor understands. An answer without one
// keeps the present colour, and any other JSON type raises an error.
void TColorDialog::Answer(const nlohmann::json& p) {
    if (!p.contains("Color")) return;
    const auto& c = p["Color"];
    if (c.is_number_integer()) Color = c.get<TColor>();
    else if (c.is_string()) Color = StringToColor(c.get<std::string>());
    else throw rtl::EConvertError("The colour dialog's answer is no colour: " + c.dump());
}

void TColorDialog::DescribeClass(classes::TClassBuilder<TColorDialog>& b) {
    using T = TColorDialog;
    b.Setter("Color", [](T& d, const classes::TResValue& v, classes::TReader&) { d.Color = ColorValue(v); })
        .Strings("CustomColors.Strings", [](T& d) -> rtl::TStrings& { return d.CustomColors; });
}

void TOpenDialog::Payload(nlohmann::json& p) const {
    p["Title"] = Title;
    p["DefaultExt"] = DefaultExt;
    p["Filter"] = Filter;
    p["FilterIndex"] = FilterIndex;
    p["FileName"] = FileName;
    p["InitialDir"] = InitialDir;
    nlohmann::json options = nlohmann::json::array();
    // Only options that are set are listed, by name and in the order of the table.
    for (const auto& [name, o] : kOpenOptions)
        if (Options.Contains(o)) options.push_back(name);
    p["Options"] = options;
}

void TOpenDialog::Answer(const nlohmann::json& p) {
    // A missing value or one of the wrong type is passed over, and the property keeps what it had.
    if (p.contains("FileName") && p["FileName"].is_string()) FileName = p["FileName"].get<std::string>();
    if (p.contains("FilterIndex") && p["FilterIndex"].is_number_integer()) FilterIndex = p["FilterIndex"].get<int>();
    // DefaultExt is expected without its dot: "report" with "txt" becomes "report.txt", while
    // "report.doc" stays as it is. This also applies to a name the driver left unchanged.
    if (!FileName.empty() && !DefaultExt.empty() && !HasExtension(FileName)) FileName += "." + DefaultExt;
}

void TOpenDialog::DescribeClass(classes::TClassBuilder<TOpenDialog>& b) {
    using T = TOpenDialog;
    b.Prop("Title", &T::Title)
        .Prop("DefaultExt", &T::DefaultExt)
        .Prop("Filter", &T::Filter)
        .Prop("FilterIndex", &T::FilterIndex)
        .Prop("FileName", &T::FileName)
        .Prop("InitialDir", &T::InitialDir)
        .Setter("Options", [](T& d, const classes::TResValue& v, classes::TReader&) {
            // Assigns the complete set, so options the resource does not name are off.
            d.Options = SetValue<TOpenOption>(v, kOpenOptions);
        });
}

// The values come from the object Printer() returns, not from the dialog, and Answer writes them
// back there.
void TPrinterSetupDialog::Payload(nlohmann::json& p) const {
    TPrinter& printer = Printer();
    p["Printers"] = printer.Printers.Items();
    p["PrinterIndex"] = printer.PrinterIndex();
    p["Orientation"] = OrientationName(printer.Orientation);
    p["Copies"] = printer.Copies;
}

void TPrinterSetupDialog::Answer(const nlohmann::json& p) {
    TPrinter& printer = Printer();
    if (p.contains("PrinterIndex") && p["PrinterIndex"].is_number_integer())
        printer.SetPrinterIndex(p["PrinterIndex"].get<int>());
    if (p.contains("Orientation") && p["Orientation"].is_string()) {
        std::string o = p["Orientation"].get<std::string>();
        // Compared without regard to case. An unknown name raises an error before the copies are
        // read, but after the printer index was set.
        if (rtl::SameText(o, "poLandscape")) printer.Orientation = poLandscape;
        else if (rtl::SameText(o, "poPortrait")) printer.Orientation = poPortrait;
        else throw rtl::EConvertError("'" + o + "' is no printer orientation");
    }
    // At least one copy is kept: an answer of 0 or -3 becomes 1.
    if (p.contains("Copies") && p["Copies"].is_number_integer()) printer.Copies = std::max(1, p["Copies"].get<int>());
}

// ------------------------------------------------------------------ other modal windows

bool ExecuteModalDialog(const std::string& kind, nlohmann::json& payload) {
    // No events fire here, and the caller reads the answer from its own payload. The result tells
    // whether the dialog was confirmed.
    TModalScope modal;
    return UiDriver().ExecuteDialog(kind, payload);
}

void ShowPreviewWindow(const std::string& title, const pages::TPreparedPages& pages) {
    // The pages stay the caller's and are only lent to the driver.
    TModalScope modal;
    UiDriver().Preview(title, pages);
}

void ShowPreviewWindow(const std::string& title, std::shared_ptr<const pages::TPreparedPages> pages) {
    TModalScope modal;
    // Hands the driver a share in the pages, so they can outlive the caller's own pointer.
    UiDriver().PreviewKept(title, std::move(pages));
}

void ShowErrorDisplay(const std::string& title, const std::string& kind, const std::string& className,
                      const std::string& message) {
    TModalScope modal;
    UiDriver().ShowError(title, kind, className, message);
}

// The dialogs descend from TComponent, not TControl, so they have no parent window or bounds of
// their own.
MORVEX_REGISTER_CLASS(TCommonDialog, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TColorDialog, TCommonDialog, nullptr)
MORVEX_REGISTER_CLASS(TOpenDialog, TCommonDialog, nullptr)
MORVEX_REGISTER_CLASS(TSaveDialog, TOpenDialog, nullptr)
MORVEX_REGISTER_CLASS(TPrinterSetupDialog, TCommonDialog, nullptr)

} // namespace vcl
