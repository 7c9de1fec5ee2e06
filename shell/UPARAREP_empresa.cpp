// UPARAREP: the company box, the company-change protocol and the session
// display (date format, connection line, panel colours, run-time menu items).
#include <memory>

#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/variant.h"
#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"
#include "shell/UPARAREP.h"
#include "shell/module_resources.h"

namespace UPARAREP {

// Codigos and Items run in parallel: position i of one belongs to position i of the other, which
// is how the methods below turn ItemIndex into a code. The loop counts pLsCodigos, so pLsNombres
// needs at least as many entries.
void TfrmFormaReporte::LlenarEmpresas(rtl::TStrings& pLsCodigos, rtl::TStrings& pLsNombres) {
    cmbEmpresa->Codigos.Clear();
    cmbEmpresa->Items.Clear();
    for (int i = 0; i < pLsCodigos.Count(); ++i) {
        cmbEmpresa->Codigos.Add(pLsCodigos.Get(i));
        cmbEmpresa->Items.Add(pLsNombres.Get(i));
    }
}

// Shows the session's company in the box and puts its number in Tag, leaving gStCodEmpr as it is.
// With codes 1, 2, 5 and gStCodEmpr "5" the index becomes 2. The box must already hold a code,
// since position 0 is the fallback.
void TfrmFormaReporte::SeleccionarEmpresa() {
    int pos = -1;
    for (int i = 0; i < cmbEmpresa->Codigos.Count(); ++i)
        if (cmbEmpresa->Codigos.Get(i) == gStCodEmpr) {
            pos = i;
            break;
        }
    if (pos < 0) pos = 0;
    cmbEmpresa->SetItemIndex(pos);
    vcl::Application().Tag = rtl::StrToInt(cmbEmpresa->Codigos.Get(cmbEmpresa->ItemIndex()));
}

void TfrmFormaReporte::cmbEmpresaChange(rtl::TObject*) {
    gStCodEmpr = cmbEmpresa->Codigos.Get(cmbEmpresa->ItemIndex());
    vcl::Application().Tag = rtl::StrToInt(gStCodEmpr);
    // Bounds 0 to 0 make an array of one element, the company number.
    rtl::Variant empresa = rtl::Variant::CreateArray(0, 0);
    empresa[0] = static_cast<int>(vcl::Application().Tag);
    DCOMCnction->AppServer().Invoke("AsignaEmpresa", {&empresa});
    DBQbe1->CodigoEmpresa = gStCodEmpr;
    // 1=0 holds for no row, so a query with this condition selects nothing.
    DBQbe1->Mquery(" AND 1=0 ");
    CdsGnEmpre->Close();
    // Set between Close and Open so that the dataset is read again for the new company. The
    // parameter has 16 bits, which hold codes up to 32767.
    CdsGnEmpre->Params().ParamByName("PSM_COD_EMPR").SetAsSmallInt(static_cast<std::int16_t>(vcl::Application().Tag));
    CdsGnEmpre->Open();
    ColorearPaneles(gStCodEmpr == gStEmprInicial ? vcl::clBtnFace : vcl::clInfoBk);
}

// pnlMotor is left out because MostrarInfoConexion gives it the colour of the engine.
void TfrmFormaReporte::ColorearPaneles(vcl::TColor pColor) {
    PnlHint->Color = pColor;
    pnlUsuario->Color = pColor;
    pnlPrograma->Color = pColor;
    pnlEmpresa->Color = pColor;
}

void TfrmFormaReporte::AsignarFormatoFecha(const std::string& pStFormato) {
    rtl::TDateTime fecha = 0;
    // The text must be parsed while the old format is in force. If it is 31/01/2024 under
    // dd/mm/yyyy, it is written back below as 2024/01/31 under yyyy/mm/dd. Text that cannot be
    // read leaves fecha at 0 and stays unchanged.
    if (!rtl::TryStrToDateTime(gStAcercaFecha, fecha)) fecha = 0;
    rtl::FormatSettings().ShortDateFormat = pStFormato;
    // Keeps the VCL from replacing the format when the system's regional settings change.
    vcl::Application().UpdateFormatSettings = false;
    DBQbe1->FormatoFecha = pStFormato;
    if (fecha != 0) gStAcercaFecha = rtl::DateTimeToStr(fecha);
    vcl::TApplication& app = vcl::Application();
    // Reaches the QBE components directly under the application and those one level further down;
    // deeper ones are not visited.
    for (int i = 0; i < app.ComponentCount(); ++i) {
        classes::TComponent* c = app.Components(i);
        if (auto* q = dynamic_cast<maker::TMSDBQbe*>(c)) q->FormatoFecha = pStFormato;
        for (int k = 0; k < c->ComponentCount(); ++k)
            if (auto* q = dynamic_cast<maker::TMSDBQbe*>(c->Components(k))) q->FormatoFecha = pStFormato;
    }
}

void TfrmFormaReporte::InicializarConsulta() {
    DBQbe1->Inicializar(gBoVerAuditoria);
    // The company handler runs before AbrirGrilla, which opens the grid's dataset only if it is
    // still closed.
    if (cmbEmpresa->OnChange) cmbEmpresa->OnChange(cmbEmpresa);
    AbrirGrilla();
}

void TfrmFormaReporte::AbrirGrilla() {
    data::TDataSet* ds = DtsFrm->DataSet();
    if (ds && !ds->Active()) ds->Open();
    if (gBoVerAuditoria) {
        for (const char* campo : {"act_usua", "act_hora", "act_esta"}) {
            vcl::TColumn& col = DBGFrm->Columns.Add();
            col.SetFieldName(campo);
        }
    }
    vcl::Screen().SetCursor(vcl::crDefault);
}

void TfrmFormaReporte::AgregarOpcionesMenu() {
    // The module carries no "AYUDA" cursor: the slot stays empty.
    vcl::Screen().SetCursors(5, vcl::LoadCursor(ModuleResources(), "AYUDA"));
    vcl::Screen().SetCursor(vcl::crDefault);
    pnlPrograma->SetCaption(gStPrograma);
    // The form owns both new items and frees them, so the this captured by their handlers does not
    // outlive it.
    auto* tareas = new vcl::TMenuItem(this);
    tareas->SetCaption("Administrador de Tareas");
    tareas->ShortCut = vcl::ShortCut("Alt+Q");
    tareas->OnClick.Bind(this, "MostrarAdmonTareas", [this](rtl::TObject* s) { MostrarAdmonTareas(s); });
    Exportar1->Add(tareas);
    auto* qbe = new vcl::TMenuItem(this);
    qbe->SetCaption("QBE");
    qbe->ShortCut = vcl::ShortCut("Ctrl+Q");
    qbe->OnClick.Bind(this, "ActivarQBE", [this](rtl::TObject* s) { ActivarQBE(s); });
    Exportar1->Add(qbe);
}

void TfrmFormaReporte::MostrarAdmonTareas(rtl::TObject*) {
    // Restore and focus the task administrator's window, when there is one.
    if (auto* ventana = dynamic_cast<vcl::TWinControl*>(vcl::FindControl(gHwTareas))) {
        // A form is restored and shown before it gets the focus, because a hidden window cannot
        // take it; another kind of control is only focused.
        if (auto* forma = dynamic_cast<vcl::TCustomForm*>(ventana)) {
            forma->WindowState = vcl::wsNormal;
            forma->Show();
        }
        ventana->SetFocus();
    }
}

void TfrmFormaReporte::ActivarQBE(rtl::TObject*) { DBQbe1->Click(); }
void TfrmFormaReporte::QBE1Click(rtl::TObject*) { DBQbe1->Click(); }

void TfrmFormaReporte::ActualizarGlyphNotas() {
    vcl::TBitmap glyph;
    glyph.LoadFromResourceName(ModuleResources(), NotasMorvex->ExistenNotas() ? "NOTASB" : "NOTAS");
    NotasMorvex->Glyph.Assign(glyph);
    NotasMorvex->Repaint();
}

void TfrmFormaReporte::MostrarInfoConexion(const std::string& pStMotor, const std::string& pStBase,
                                           const std::string& pStServidor) {
    std::string linea = "    Motor :" + pStMotor;
    // For ORA the base name goes after Servidor and Base stays blank: base NOM gives "Base :
    // Servidor : NOM", and pStServidor is only kept in its global.
    if (pStMotor != "ORA") linea += "  Base : " + pStBase + "  Servidor : " + pStServidor;
    else linea += "  Base : " + std::string("  Servidor : ") + pStBase;
    linea += "     Protocolo: " + gStProtocolo;
    gStServidorBD = pStServidor;
    gStBaseDatos = pStBase;
    // An engine code other than these three leaves the colour as it was.
    if (pStMotor == "ORA") pnlMotor->Color = vcl::RGB(255, 0, 0);
    else if (pStMotor == "MSSQL") pnlMotor->Color = vcl::RGB(0, 0, 255);
    else if (pStMotor == "PG") pnlMotor->Color = vcl::RGB(0, 128, 0);
    // Comes after the engine colours so that yellow wins while tracing is on.
    if (gBoTraza) pnlMotor->Color = vcl::RGB(255, 255, 6);
    InfoBde->SetCaption(linea);
}

} // namespace UPARAREP
