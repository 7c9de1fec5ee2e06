/*
 * Runs the parameter form in which the user picks company, source, dates and concept groups before
 * asking for the report. Creating the form opens the capture record with today's dates, changing
 * the company reloads the group lists, and accepting another source rewrites the source query. The
 * handlers work on datasets of the shared data module, so that module has to exist before the
 * form. The rest are small services, such as testing whether a group is selected and turning a
 * column number into spreadsheet letters.
 */
#include "engine/UMNmRTiCo.h"

#include "engine/DMNmRTiCo.h"
#include "layouts/RNmDORVA.h"
#include "layouts/RNmRTCRE.h"
#include "layouts/RNmRTiCo.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "platform/vcl/msgbox.h"
#include "shell/UGnGeneral.h"
#include "shell/module_resources.h"

namespace UMNmRTiCo {

using namespace DMNmRTiCo;

TFrmNmRTiCo* FrmNmRTiCo = nullptr;

TFrmNmRTiCo::TFrmNmRTiCo(classes::TComponent* owner) : UPARAREP::TfrmFormaReporte(owner) {}
TFrmNmRTiCo::~TFrmNmRTiCo() {
    // Only the instance the global points to clears it, so destroying another one does not lose
    // the current form.
    if (FrmNmRTiCo == this) FrmNmRTiCo = nullptr;
}

void TFrmNmRTiCo::FormCreate(rtl::TObject* Sender) {
    DtsFrm->SetDataSet(DtmNmRTiCo->QryNmFuente);
    DBQbe1->SetDataset(DtmNmRTiCo->QryNmFuente);
    // Assigned before the base handler, so the base already runs with this program's name.
    UPARAREP::gStPrograma = "MNmDORVA";
    UPARAREP::TfrmFormaReporte::FormCreate(Sender);
    vcl::Application().SetHint("Reporte de Grupos de Conceptos por Valor y Cantidad");
    DtmNmRTiCo->QryCapturar->Open();
    // Opens a new record and leaves it in insert state; the date edits start from the two values
    // set below.
    DtmNmRTiCo->QryCapturar->Insert();
    DtmNmRTiCo->QryCapturar->FieldByName("fec_inic")->SetAsDateTime(rtl::Date());
    DtmNmRTiCo->QryCapturar->FieldByName("fec_fina")->SetAsDateTime(rtl::Date());
    // The index a refused source change goes back to until some change has been accepted.
    gSmFuenteAnt = 0;
    gBoConfirmarFuente = true;
}

void TFrmNmRTiCo::cmbEmpresaChange(rtl::TObject* Sender) {
    UPARAREP::TfrmFormaReporte::cmbEmpresaChange(Sender);
    maker::SClientDataSet* empresa = DtmNmRTiCo->QryGnEmpre;
    empresa->Close();
    // The company code is read from the application's Tag only after the base handler has run, and
    // it is narrowed to 16 bits for the parameter.
    empresa->Params().ParamByName("PSM_COD_EMPR").SetAsSmallInt(static_cast<std::int16_t>(vcl::Application().Tag));
    empresa->Open();
    AbrirPorEmpresa(DtmNmRTiCo->QryTipoGrupos);
    AbrirPorEmpresa(DtmNmRTiCo->QryGrupoConc);
    // Names, codes and the second list are parallel: index i means the same group in all three.
    // They are cleared and filled together, because a leftover entry in one would shift the rest.
    ListBox1->Items.Clear();
    ListBox1->Codigos.Clear();
    ListBox2->Items.Clear();
    data::TDataSet* grupos = DtmNmRTiCo->QryGrupoConc;
    for (grupos->First(); !grupos->Eof(); grupos->Next()) {
        ListBox1->Items.Add(grupos->FieldByName("nom_gruc")->AsString());
        ListBox1->Codigos.Add(grupos->FieldByName("cod_gruc")->AsString());
        // Joins type and group code in one text: type 2 and group 15 give 2:15.
        ListBox2->Items.Add(grupos->FieldByName("cod_tgru")->AsString() + ":" +
                            grupos->FieldByName("cod_gruc")->AsString());
    }
}

void TFrmNmRTiCo::RBFuenteClick(rtl::TObject*) {
    // The refusal branch below sets the radio group back itself; this test keeps that from asking
    // the question a second time.
    if (!gBoConfirmarFuente) return;
    if (vcl::MessageDlg("Esta Seguro Desea Cambiar La Fuente de Información", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) == vcl::mrYes) {
        maker::SClientDataSet* fuente = DtmNmRTiCo->QryNmFuente;
        // Closed before its text changes, since the open rows belong to the old source.
        fuente->Close();
        fuente->SQL.Clear();
        fuente->SQL.Add("SELECT A.COD_EMPR, A.COD_EMPL, A.NRO_CONT, A.TIP_SALA,");
        fuente->SQL.Add("       A.COD_TNOM, A.COD_CENP, A.COD_CONC, A.COD_ACUM,");
        fuente->SQL.Add("       A.NUM_CUOT, A.TIP_NOMI, A.PER_ACUM, A.MES_ACUM,");
        fuente->SQL.Add("       A.NUM_DIAS, A.FEC_ACUM, A.FEC_INIC, A.FEC_FINA,");
        fuente->SQL.Add("       A.CAN_ACUM, A.VAL_ACUM, A.VAL_TOTA, A.NUM_DIAR,");
        fuente->SQL.Add("       A.VAL_REAL, A.COD_ARBO, A.IDE_ARBO, A.COD_CCOS,");
        fuente->SQL.Add("       A.COD_NIV1, A.COD_NIV2, A.COD_NIV3, A.COD_NIV4,");
        fuente->SQL.Add("       A.COD_NIV5, A.COD_NIV6, A.COD_NIV7, B.COD_GRUC,");
        fuente->SQL.Add("       A.ACT_USUA, A.ACT_HORA, A.ACT_ESTA");
        // The caption decides the table: an option whose text starts with A reads NM_ACUMU and any
        // other reads NM_PRENO, so rewording the options can change the source.
        gStTablaFuente = rtl::StartsStr("A", RBFuente->Items.Get(RBFuente->ItemIndex())) ? "NM_ACUMU" : "NM_PRENO";
        fuente->SQL.Add("FROM " + gStTablaFuente + " A, NM_AGRUC B");
        // The join repeats a row for each group its concept belongs to: a concept in two groups
        // gives two rows that differ in COD_GRUC. A concept without a group drops out.
        fuente->SQL.Add("WHERE A.COD_CONC = B.COD_CONC");
        fuente->SQL.Add("  AND A.COD_EMPR = B.COD_EMPR");
        // Comes after the whole statement is in place, so the filter component starts from the new
        // text.
        DBQbe1->Inicializar(UPARAREP::gBoVerAuditoria);
        // Stored only after acceptance, so a later refusal returns to the source really in use.
        gSmFuenteAnt = static_cast<std::int16_t>(RBFuente->ItemIndex());
    } else {
        // Switched off just around the change of index and on again afterwards; left off, later
        // source changes would be ignored.
        gBoConfirmarFuente = false;
        RBFuente->SetItemIndex(gSmFuenteAnt);
        RBFuente->SetFocus();
        gBoConfirmarFuente = true;
    }
}

// Draws the type name before the group name, while the item itself holds only the group name. The
// group is found by its code, so equal names do not mix. Both datasets end on the located rows,
// and an inactive dataset or an unknown code draws nothing.
void TFrmNmRTiCo::ListBox1DrawItem(vcl::TWinControl*, int Index, vcl::TRect Rect, vcl::TOwnerDrawState) {
    data::TDataSet* grupos = DtmNmRTiCo->QryGrupoConc;
    data::TDataSet* tipos = DtmNmRTiCo->QryTipoGrupos;
    if (!grupos->Active()) return;
    if (!grupos->Locate("cod_gruc", rtl::Variant(ListBox1->Codigos.Get(Index)))) return;
    if (!tipos->Active()) return;
    if (!tipos->Locate("cod_tgru", rtl::Variant(grupos->FieldByName("cod_tgru")->AsInteger()))) return;
    ListBox1->Canvas().TextRect(Rect, Rect.Left + 3, Rect.Top,
                                tipos->FieldByName("nom_tgru")->AsString() + " - " +
                                    grupos->FieldByName("nom_gruc")->AsString());
}

void TFrmNmRTiCo::DtsFrmDataChange(rtl::TObject*, data::TField*) {
    LblNroReg->SetCaption("Nro. de Registros : " + std::to_string(DtmNmRTiCo->QryNmFuente->RecordCount()));
}

void TFrmNmRTiCo::PrepararPgina1Click(rtl::TObject*) { RNmDORVA::RptNmDORVA->PrinterSetupDialog1->Execute(); }

void TFrmNmRTiCo::ObjectMouseLeave(rtl::TObject* Sender) { UPARAREP::TfrmFormaReporte::ObjectMouseLeave(Sender); }

// Compares by name, so when two groups share a name, selecting either one answers true. Reads the
// global form, which must exist.
bool GrupoSeleccionado(const std::string& Nombre) {
    bool seleccionado = false;
    maker::TMsListCodigo* lista = FrmNmRTiCo->ListBox1;
    for (int i = 0; i < lista->Items.Count(); ++i)
        if (lista->Selected(i) && lista->Items.Get(i) == Nombre) seleccionado = true;
    return seleccionado;
}

std::string TFrmNmRTiCo::CodiUsua() { return UPARAREP::gStUsuario; }
std::string TFrmNmRTiCo::Driver() { return UPARAREP::gStMotor; }

// ------------------------------------------------------------------ spreadsheet cells

std::string TFrmNmRTiCo::GetColumnCharacters(std::int32_t IntNumber) {
    // Values outside the two-letter range are clamped: below 1 gives A, and above 702, which is 26
    // * 26 + 26, gives ZZ.
    if (IntNumber < 1) return "A";
    if (IntNumber > 702) return "ZZ";
    if (IntNumber <= 26) return std::string(1, static_cast<char>(64 + IntNumber));
    int q = IntNumber / 26, r = IntNumber % 26;
    // A remainder of zero means the last letter is Z and the first one steps back: 52 gives q = 2,
    // r = 0 and so AZ. Otherwise both parts map directly: 28 gives q = 1, r = 2 and so AB.
    if (r == 0) return {static_cast<char>(64 + q - 1), 'Z'};
    return {static_cast<char>(64 + q), static_cast<char>(64 + r)};
}

void TFrmNmRTiCo::ExcelCeldaAsignarValor(std::int16_t pSmColumna, std::int16_t pSmFila, const std::string& pStTexto,
                                         std::int16_t pSmAlineamiento, bool pBoNegrilla) {
    // The observer is optional and gets the arguments as they came, before the address is worked
    // out.
    if (OnCeldaAsignada) OnCeldaAsignada(pSmColumna, pSmFila, pStTexto, pSmAlineamiento, pBoNegrilla);
    // No spreadsheet is open in this module: the cell's address is worked
    // out and nothing is written.
    std::string celda = GetColumnCharacters(pSmColumna) + std::to_string(pSmFila);
    (void)celda;
}

void TFrmNmRTiCo::ConnectExcell() {
    try {
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("Error al Conectarse a Excel: " + e.Message());
    }
}

void TFrmNmRTiCo::DesconnectExcell() {}

} // namespace UMNmRTiCo

namespace UMNmRTiCo {

// Pairs each component and handler with a text name. The text is separate from the C++ identifier,
// so renaming a member does not rename what is registered.
void TFrmNmRTiCo::DescribeClass(classes::TClassBuilder<TFrmNmRTiCo>& b) {
    using T = TFrmNmRTiCo;
    b.Field("Panel1", &T::Panel1).Field("GroupBox1", &T::GroupBox1).Field("GroupBox2", &T::GroupBox2)
        .Field("Label2", &T::Label2).Field("DBEdtfec_inic", &T::DBEdtfec_inic).Field("Label3", &T::Label3)
        .Field("DBEdtfec_fina", &T::DBEdtfec_fina).Field("MsFecha1", &T::MsFecha1).Field("MsFecha2", &T::MsFecha2)
        .Field("ListBox11", &T::ListBox11).Field("GroupBox3", &T::GroupBox3).Field("CBValor", &T::CBValor)
        .Field("CBCant", &T::CBCant).Field("LblNroReg", &T::LblNroReg).Field("RBFuente", &T::RBFuente)
        .Field("ListBox1", &T::ListBox1).Field("ChkBxResumido", &T::ChkBxResumido)
        .Field("ChkExportarAExcel", &T::ChkExportarAExcel).Field("ListBox2", &T::ListBox2);
    b.Method("FormCreate", &T::FormCreate)
        .Method("BitBtnProceso", &T::BitBtnProceso)
        .Method("cmbEmpresaChange", &T::cmbEmpresaChange)
        .Method("PrepararPgina1Click", &T::PrepararPgina1Click)
        .Method("DtsFrmDataChange", &T::DtsFrmDataChange)
        .Method("RBFuenteClick", &T::RBFuenteClick)
        .Method("ListBox1DrawItem", &T::ListBox1DrawItem)
        .Method("ObjectMouseLeave", &T::ObjectMouseLeave);
}

MORVEX_REGISTER_CLASS(TFrmNmRTiCo, UPARAREP::TfrmFormaReporte, &ModuleResources())

} // namespace UMNmRTiCo
