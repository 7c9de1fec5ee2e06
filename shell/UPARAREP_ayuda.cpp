// UPARAREP: the hint panel, Tab moves, the modal state, the about box, the
// notes and help buttons.
#include "platform/os/inifile.h"
#include "platform/report/engine/report.h"
#include "platform/vcl/dialogs.h"
#include "platform/os/files.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "platform/vcl/msgbox.h"
#include "shell/UPARAREP.h"

namespace UPARAREP {

namespace {
// Answers the smaller user actions on the base report form: hover hints, Tab moves, the about box,
// help and cancel. PnlHint carries the hint text, and leaving a control puts the brand text back.
// Modal windows switch the form and its grids off and on again as a pair. Report previews run
// through a handler that TvAsignarRptPreview installs, with the window caption passed along in
// gStTituloPreview.
constexpr const char* kMarcaMorvex = "Tolvane - MorveX HCM";
constexpr const char* kArchivoAyuda = "c:\\Morvex\\Version\\help.ini";
} // namespace

void TfrmFormaReporte::MostrarAyuda(rtl::TObject*) { PnlHint->SetCaption(vcl::Application().Hint()); }

void TfrmFormaReporte::ObjectMouseEnter(rtl::TObject* Sender) {
    if (dynamic_cast<vcl::TControl*>(Sender)) MostrarHintControl(Sender);
}

void TfrmFormaReporte::MostrarHintControl(rtl::TObject* Control) {
    auto* c = dynamic_cast<vcl::TControl*>(Control);
    if (c && !c->Hint.empty()) PnlHint->SetCaption(c->Hint);
}

void TfrmFormaReporte::ObjectMouseLeave(rtl::TObject*) { RestaurarHint(); }

void TfrmFormaReporte::RestaurarHint() { PnlHint->SetCaption(kMarcaMorvex); }

void TfrmFormaReporte::FormKeyPress(rtl::TObject*, char16_t& Key) {
    // A focused grid keeps its own Tab handling, so its key presses pass through untouched.
    if (dynamic_cast<vcl::TCustomDBGrid*>(ActiveControl())) return;
    bool shift = vcl::ShiftDown();
    if (Key == u'\t') {
        if (vcl::TWinControl* next = FindNextControl(ActiveControl(), !shift, true, false)) {
            next->SetFocus();
        }
        Key = 0;
    }
}

void TfrmFormaReporte::ApplicationEventsModalBegin(rtl::TObject*) {
    SetEnabled(false);
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* g = dynamic_cast<vcl::TDBGrid*>(Components(i))) g->SetEnabled(false);
        if (auto* g = dynamic_cast<maker::TMorvexDBgrid*>(Components(i))) g->SetEnabled(false);
    }
    vcl::Application().ProcessMessages();
}

void TfrmFormaReporte::ApplicationEventsModalEnd(rtl::TObject*) {
    SetEnabled(true);
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* g = dynamic_cast<vcl::TDBGrid*>(Components(i))) g->SetEnabled(true);
        if (auto* g = dynamic_cast<maker::TMorvexDBgrid*>(Components(i))) g->SetEnabled(true);
    }
    vcl::Application().ProcessMessages();
}

void TfrmFormaReporte::ImgMorvexClick(rtl::TObject*) {
    // The guard is declared before the dialog is created, so its destructor runs on a normal
    // return and on an exception alike: it frees the dialog, clears the shared pointer and
    // restores the cursor.
    struct TLimpieza {
        ~TLimpieza() {
            delete maker::FrmGnAcerc;
            maker::FrmGnAcerc = nullptr;
            vcl::Screen().SetCursor(vcl::crDefault);
        }
    } limpieza;
    maker::FrmGnAcerc = new maker::TFrmGnAcerc(this);
    maker::FrmGnAcerc->PGn_Acercade(NotasMorvex->TituloForma, gStPrograma, gStAcercaFecha, gStAcercaTexto,
                                    gStSvrDate, gStSvrVersion);
    maker::FrmGnAcerc->ShowModal();
}

void TfrmFormaReporte::NotasMorvexClick(rtl::TObject*) { ActualizarGlyphNotas(); }

void TfrmFormaReporte::BitBtnCancelarClick(rtl::TObject*) { Close(); }

void TfrmFormaReporte::BitBtnAyudaClick(rtl::TObject*) {
    // The key is two characters from position 2, in upper case; counting from 1 as Pascal's Copy
    // does, a program code of xgn01 gives GN.
    std::string clave = rtl::UpperCase(rtl::Copy(gStPrograma, 2, 2));
    if (!os::FileExists(kArchivoAyuda)) {
        vcl::MessageDlg(std::string("Archivo ") + kArchivoAyuda + "\rNo Existe en el Disco Duro!!", vcl::mtInformation,
                        {vcl::mbOK});
        vcl::Screen().SetCursor(vcl::crDefault);
        return;
    }
    os::TIniFile ini(kArchivoAyuda);
    // The empty default makes a missing section, a missing key and an empty value all end in the
    // same message below.
    std::string archivo = ini.ReadString("AYUDAS", clave, "");
    if (archivo.empty()) {
        vcl::MessageDlg(std::string("No Existe Seccion en Archivo ") + kArchivoAyuda + "\rPara Modulo " + clave,
                        vcl::mtInformation, {vcl::mbOK});
        vcl::Screen().SetCursor(vcl::crDefault);
        return;
    }
    // The file has to be set before HelpContext is called, which opens a topic in it; topic 0 is
    // used when there is no main form.
    vcl::Application().HelpFile = archivo;
    vcl::TCustomForm* principal = vcl::Application().MainForm();
    vcl::Application().HelpContext(principal ? principal->HelpContext : 0);
}

void TfrmFormaReporte::TvAsignarRptPreview(const std::vector<classes::TComponent*>& components) {
    for (classes::TComponent* c : components) {
        if (!c) continue;
        for (int i = 0; i < c->ComponentCount(); ++i) {
            auto* rpt = dynamic_cast<report::TReport*>(c->Components(i));
            if (!rpt) continue;
            // The handler keeps raw pointers to the form and the report, so both must be alive
            // whenever a preview fires.
            rpt->OnPreview.Bind(this, "TvRptPreview", [this, rpt](const pages::TPreparedPages& pages) {
                // The window exists while it shows: the hook sets it up first.
                gStTituloPreview.clear();
                TvRptPreview(rpt);
                // The caption was cleared before the hook ran, so an earlier report's title cannot
                // reappear; if the hook sets none, the report's name is used.
                vcl::ShowPreviewWindow(gStTituloPreview.empty() ? rpt->Name() : gStTituloPreview, pages);
            });
        }
    }
}

void TfrmFormaReporte::TvRptPreview(rtl::TObject* Sender) {
    auto* rpt = dynamic_cast<report::TReport*>(Sender);
    // Only a report whose preview is being shown has a window to adjust.
    if (!rpt || rpt->PreparedPages().Pages.empty()) return;
    gStTituloPreview = vcl::Application().Title();
}

int TfrmFormaReporte::ExecRemoteFunction(const std::string& FunctionName, const rtl::Variant& pDataIn,
                                         rtl::Variant& pDataOut, std::string& pStError) {
    // Cleared before the call so that a failure leaves no earlier result behind; pDataIn must be a
    // different object from pDataOut, or the input is lost here.
    pDataOut = rtl::Variant();
    pStError.clear();
    return maker::TFrmCliAncestro::ExecRemoteFunction(DCOMCnction, FunctionName, pDataIn, pDataOut, pStError);
}

} // namespace UPARAREP
