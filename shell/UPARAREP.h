#pragma once
// UPARAREP: the base parameter form that every report module of the suite
// shares (company box, notes, logo, query-by-example, print and preview
// buttons, subtitle, parameter grid, status bar, menu), the user session it
// opens against the application server, and the module-wide launch
// parameters and session values.
#include <cstdint>
#include <string>

#include "platform/data/db.h"
#include "platform/maker/components.h"
#include "platform/rtl/stringlist.h"
#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

namespace UPARAREP {

// Launch parameters, written by the load entry points.
extern std::string gStProtocolo;     // argument 2: "DCOM" or another word
extern std::string gStArgumento3;    // argument 3: first element of the login input
extern std::string gStServidorApp;   // argument 4: computer of the application server
extern std::string gStArgUsuario;    // argument 5: connection user code
extern std::string gStArgumento6;    // argument 6: the login secret
extern std::string gStEmpresaTipo;   // argument 7: company code, user type letter, flags
extern std::string gStArgumentos;    // argument 8, reduced by the tokeniser
extern std::string gStAcercaTexto;   // argument 9 before the ";"
extern std::string gStAcercaFecha;   // argument 9 after the ";": a date-time text

// The identity of the application server, fixed at every load.
extern std::string gStServidorGUID;
extern std::string gStServidorProgID;
extern std::string gStEnsambladoGUID;
extern std::string gStEnsambladoNombre;
extern std::string gStEnsambladoToken;

// Session values.
extern std::string gStMotor;         // "ORA", "MSSQL" or "PG"
extern std::string gStPrograma;
extern std::string gStUsuario;
extern std::string gStUsuarioRed;
extern std::string gStParamLogin;
extern std::string gStCodEmpr;
extern std::string gStEmprInicial;
extern std::int16_t gSmPosTipo;
extern std::string gStTipoUsua;
extern bool gBoVerAuditoria;
extern std::string gStIPLocal;
extern std::int32_t gInDatoSesion;
extern std::string gStServidorBD;
extern std::string gStBaseDatos;
extern std::uintptr_t gHwTareas;
extern bool gBoColoresCambiados;

class TfrmFormaReporte : public maker::TFrmCliAncestro {
public:
    explicit TfrmFormaReporte(classes::TComponent* owner);
    ~TfrmFormaReporte() override;
    static void DescribeClass(classes::TClassBuilder<TfrmFormaReporte>& b);

    // Components, in the order of the form's declaration.
    data::TDataSource* DtsFrm = nullptr;
    vcl::TMainMenu* MnPrincipal = nullptr;
    vcl::TMenuItem* Archivo1 = nullptr;
    vcl::TMenuItem* PrepararPgina1 = nullptr;
    vcl::TMenuItem* Imprimir1 = nullptr;
    vcl::TMenuItem* PresentacinPreliminar1 = nullptr;
    vcl::TColorDialog* ColorGrilla = nullptr;
    vcl::TPopupMenu* PpMGrilla = nullptr;
    vcl::TMenuItem* ColorFoco1 = nullptr;
    vcl::TMenuItem* DesactivarColores1 = nullptr;
    vcl::TMenuItem* ColoresDefault1 = nullptr;
    vcl::TMenuItem* ColorFilaA1 = nullptr;
    vcl::TMenuItem* ColorFilaB1 = nullptr;
    vcl::TMenuItem* Exportar1 = nullptr;
    vcl::TMenuItem* Texto1 = nullptr;
    vcl::TMenuItem* Dbase1 = nullptr;
    vcl::TMenuItem* Paradox1 = nullptr;
    vcl::TSaveDialog* Exportar = nullptr;
    vcl::TMenuItem* Vacio01 = nullptr;
    vcl::TMenuItem* InfoBde = nullptr;
    maker::SClientDataSet* QryGnUempr = nullptr;
    maker::SDCOMConnection* DCOMCnction = nullptr;
    vcl::TApplicationEvents* ApplicationEvents = nullptr;
    vcl::TPanel* PnlFrmPrncpal = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TScrollBox* ScBFrm = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TPanel* PnlOkCancel = nullptr;
    maker::TMSDBQbe* DBQbe1 = nullptr;
    vcl::TBitBtn* BitBtnImprimir = nullptr;
    vcl::TBitBtn* BitBtnAyuda = nullptr;
    vcl::TBitBtn* BitBtnPrelimin = nullptr;
    vcl::TBitBtn* BitBtnCancelar = nullptr;
    vcl::TEdit* EdtTitulo = nullptr;
    maker::TMorvexDBgrid* DBGFrm = nullptr;
    vcl::TPanel* PnlStatus = nullptr;
    vcl::TPanel* PnlHint = nullptr;
    vcl::TPanel* pnlEmpresa = nullptr;
    vcl::TDBText* dbtEmpresa = nullptr;
    vcl::TPanel* pnlUsuario = nullptr;
    vcl::TPanel* pnlPrograma = nullptr;
    vcl::TPanel* pnlMotor = nullptr;
    data::TDataSource* DtsGnEmpre = nullptr;
    data::TClientDataSet* CdsGnEmpre = nullptr;
    vcl::TGridPanel* GridPanel1 = nullptr;
    vcl::TPanel* PnlMenu = nullptr;
    maker::TMNotas* NotasMorvex = nullptr;
    maker::TMsCmbCodigo* cmbEmpresa = nullptr;
    vcl::TPanel* PnlMorvex = nullptr;
    vcl::TImage* ImgMorvex = nullptr;
    data::TSmallintField* CdsGnEmpreCOD_EMPR = nullptr;
    data::TStringField* CdsGnEmpreINI_EMPR = nullptr;
    data::TStringField* CdsGnEmpreNOM_EMPR = nullptr;
    data::TBlobField* CdsGnEmpreBMP_REPO = nullptr;
    data::TFloatField* CdsGnEmpreNIT_EMPR = nullptr;
    data::TSmallintField* CdsGnEmprePAI_EMPR = nullptr;

    // Fields.
    bool gBoTraza = false;
    std::string gStSvrVersion;
    std::string gStSvrDate;
    std::uintptr_t gHMSdError = 0;
    std::uintptr_t gHMSdGnFunci = 0;
    std::uint32_t gWrTamano = 0;
    char16_t* gStMachine = nullptr;
    std::string gStMaquina;
    std::int16_t gSmCantHilos = 0;
    bool TrazaActiva() const { return gBoTraza; }
    // The caption the preview hook gives the preview window being shown.
    std::string gStTituloPreview;

    // Size constraints set by the host through the resize entry points.
    void CambiarAltura(int Alto);
    void CambiarTamano(int Alto, int Ancho);

    // Session start (bound to OnShow) and its steps.
    void FormCreate(rtl::TObject* Sender);
    void ConfigurarConexion();
    void AsignarEventosAplicacion();
    rtl::TStringList* DireccionesIP();
    void NombreMaquina();
    bool ValidarAcceso(const std::string& pStRazon, bool pBoBloqueado, bool pBoOtro);
    void ValidarTipoUsuario();

    // Component preparation.
    void PrepararComponentes();
    void AsignarServidor();

    // Company selection and session display.
    void LlenarEmpresas(rtl::TStrings& pLsCodigos, rtl::TStrings& pLsNombres);
    void SeleccionarEmpresa();
    void AsignarFormatoFecha(const std::string& pStFormato);
    void InicializarConsulta();
    void AbrirGrilla();
    void AgregarOpcionesMenu();
    void ActualizarGlyphNotas();
    void MostrarInfoConexion(const std::string& pStMotor, const std::string& pStBase, const std::string& pStServidor);
    void ColorearPaneles(vcl::TColor pColor);
    void cmbEmpresaChange(rtl::TObject* Sender);
    void ActivarQBE(rtl::TObject* Sender);
    void QBE1Click(rtl::TObject* Sender);
    void MostrarAdmonTareas(rtl::TObject* Sender);

    // Error display.
    void AppException(rtl::TObject* Sender, rtl::Exception* E);

    // Grid colours, chosen from the grid's popup menu.
    void CustomColor(rtl::TObject* Sender);
    void ColorFoco1Click(rtl::TObject* Sender);
    void ColorFilaA1Click(rtl::TObject* Sender);
    void ColorFilaB1Click(rtl::TObject* Sender);
    void ColoresDefault1Click(rtl::TObject* Sender);
    void DesactivarColores1Click(rtl::TObject* Sender);

    // Closing: offers to keep changed colours, then reports the exit.
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void GuardarColores();

    // Export of the grid's dataset: 1 tab-separated text, 2 the client
    // dataset's XML data packet; `pStArchivo` is a Windows path.
    void Texto1Click(rtl::TObject* Sender);
    void ExportarGrilla(std::int16_t pSmTipo, const std::string& pStArchivo);
    bool CampoExportable(const data::TField* pFdCampo) const;

    // Hints, keys, modal state, about box.
    void MostrarAyuda(rtl::TObject* Sender);
    void ObjectMouseEnter(rtl::TObject* Sender);
    void ObjectMouseLeave(rtl::TObject* Sender);
    void MostrarHintControl(rtl::TObject* Control);
    void RestaurarHint();
    void FormKeyPress(rtl::TObject* Sender, char16_t& Key);
    void ApplicationEventsModalBegin(rtl::TObject* Sender);
    void ApplicationEventsModalEnd(rtl::TObject* Sender);
    void ImgMorvexClick(rtl::TObject* Sender);
    void NotasMorvexClick(rtl::TObject* Sender);
    void BitBtnAyudaClick(rtl::TObject* Sender);
    void BitBtnCancelarClick(rtl::TObject* Sender);

    // The preview hook for report modules: every report owned by one of the
    // given components shows its preview captioned with the application's
    // title, with the system menu alone.
    void TvAsignarRptPreview(const std::vector<classes::TComponent*>& components);
    void TvRptPreview(rtl::TObject* Sender);
    // A named function of the application server through the form's
    // connection; the out arguments are cleared first.
    int ExecRemoteFunction(const std::string& FunctionName, const rtl::Variant& pDataIn, rtl::Variant& pDataOut,
                           std::string& pStError);
};

} // namespace UPARAREP
