// UMNmRTiCo: the print and preview request.
#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"
#include "layouts/RNmDORVA.h"
#include "layouts/RNmRTCRE.h"
#include "layouts/RNmRTiCo.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "shell/UGnGeneral.h"

namespace UMNmRTiCo {

using namespace DMNmRTiCo;

// Runs first in the request, so a missing start date stops it before the option flags change or a
// query is reopened.
void TFrmNmRTiCo::ValidarDatos() {
    data::TDataSet* captura = DtmNmRTiCo->QryCapturar;
    if (DtmNmRTiCo->QryCapturarfec_inic->AsDateTime() == 0 || captura->FieldByName("fec_inic")->IsNull())
        throw rtl::Exception("Error En El Rango de Fechas");
}

void TFrmNmRTiCo::IniciarVariables() {
    // Worked out again from the selected option, because RBFuenteClick sets it only when a change
    // is accepted.
    gStTablaFuente = rtl::StartsStr("A", RBFuente->Items.Get(RBFuente->ItemIndex())) ? "NM_ACUMU" : "NM_PRENO";
    gBoCant = CBCant->Checked();
    gBoValor = CBValor->Checked();
    // Both refusals come before the datasets are initialized and opened, so a rejected request
    // leaves them as they were.
    if (!gBoValor && !gBoCant) throw rtl::Exception("No Ha Seleccionado Alguna Opción Del Reporte. Valor ó Cantidad.");
    if (!DtmNmRTiCo->QryNmFuente->Active()) throw rtl::Exception("No Ha Seleccionado Registros de Acumulados");
    DtmNmRTiCo->Inicializar();
    AbrirPorEmpresa(DtmNmRTiCo->QryEmpleados);
    AbrirPorEmpresa(DtmNmRTiCo->QryGnCcost);
    // Clears the layout's totals so that a second request does not add to the first.
    RNmRTCRE::gArValTotal.fill(0);
}

// Takes the source name from gStTablaFuente, so IniciarVariables has to run before it. The dates
// are the texts shown in the edits.
std::string TFrmNmRTiCo::LineaDescripcion() const {
    return std::string("Fuente Información : ") + (gStTablaFuente == "NM_ACUMU" ? "ACUMULADOS" : "PRENOMINA") + "." +
           "    Fecha Inicial : " + DBEdtfec_inic->Text() + "." + "    Fecha Final : " + DBEdtfec_fina->Text() + ".";
}

namespace {

// Called before each report run, so that neither the preview nor the twin starts with the type and
// titles of an earlier run.
void ReiniciarTipo() {
    gStTipoAnt = "-1000";
    gStTitulo1.clear();
    gStTitulo2.clear();
    gStTitulo3.clear();
    gStTitulo4.clear();
    gStTitulo5.clear();
}

} // namespace

// Validates, loads the options, refreshes the source and only then picks a template and shows it.
// An exception in the early steps ends the request before anything is shown.
void TFrmNmRTiCo::BitBtnProceso(rtl::TObject*) {
    vcl::Application().ProcessMessages();
    ValidarDatos();
    IniciarVariables();
    DtmNmRTiCo->ActualizarFuente();
    ReiniciarTipo();

    UGNREP50::TFrmFormaReporte50* diseno;
    report::TfrxReport* plantilla;
    report::TfrxReport* gemela;
    std::string archivo;
    // The summary option wins over the value and quantity boxes. IniciarVariables has refused the
    // case with neither box, so the last branch means exactly one is checked.
    if (ChkBxResumido->Checked()) {
        diseno = RNmRTCRE::RptNmRTCRE;
        plantilla = DtmNmRTiCo->frxRptNmRTCRE;
        gemela = DtmNmRTiCo->frxRptNmRTCREExcel;
        archivo = "RptNmRTCREE.xls";
    } else if (gBoValor && gBoCant) {
        diseno = RNmDORVA::RptNmDORVA;
        plantilla = DtmNmRTiCo->frxRptNmDORVA;
        gemela = DtmNmRTiCo->frxRptNmDORVAExcel;
        archivo = "RptNmDORVA.xls";
    } else {
        diseno = RNmRTiCo::RptNmRTiCo;
        plantilla = DtmNmRTiCo->frxRptNmRTiCo;
        gemela = DtmNmRTiCo->frxRptNmRTiCoExcel;
        archivo = "RptNmRTiCo.xls";
    }
    const std::string descripcion = LineaDescripcion();
    diseno->QCKReporte->Page.Orientation = vcl::poLandscape;
    diseno->QCKReporte->SetDataSet(DtmNmRTiCo->QryAgrupado);
    diseno->QRLblDescripcion->SetCaption(descripcion);

    data::TClientDataSet* titulos = DtmNmRTiCo->CdsTitulos;
    titulos->Append();
    titulos->FieldByName("Titulo")->SetAsString(descripcion);
    titulos->Post();

    plantilla->ShowReport(true);

    if (!ChkExportarAExcel->Checked()) return;
    report::TfrxXLSExport* exportar = DtmNmRTiCo->frxXLSExport1;
    exportar->ShowDialog = false;       // no options dialog
    exportar->OverwritePrompt = false;  // an earlier file is replaced
    const std::string carpeta = UGnGeneral::RutaUsuario("\\MNmDorva\\", true);
    exportar->FileName = carpeta + archivo;
    exportar->OpenAfterExport = false;
    // The twin is a second full run over the same data, so the type and titles left by the preview
    // are cleared again.
    ReiniciarTipo();
    // The pages must be prepared before they can be exported; the twin is never shown.
    gemela->PrepareReport(true);
    gemela->Export(exportar);
}

} // namespace UMNmRTiCo
