#include "shell/UPARAREP.h"

#include <limits>
#include <memory>

#include "platform/os/dynlib.h"
#include "platform/os/names.h"
#include "platform/os/registry.h"
#include "platform/rtl/bstr.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/variant.h"
#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/msgbox.h"
#include "shell/module_resources.h"

namespace UPARAREP {

// gStEmpresaTipo has two lives: ConfigurarConexion reads it as a launch argument, then FormCreate
// replaces it with the login reply before ValidarTipoUsuario reads it.
std::string gStProtocolo, gStArgumento3, gStServidorApp, gStArgUsuario, gStArgumento6, gStEmpresaTipo,
    gStArgumentos, gStAcercaTexto, gStAcercaFecha;
std::string gStServidorGUID, gStServidorProgID, gStEnsambladoGUID, gStEnsambladoNombre, gStEnsambladoToken;
std::string gStMotor, gStPrograma, gStUsuario, gStUsuarioRed, gStParamLogin, gStCodEmpr, gStEmprInicial;
// The 1-based place of the type letter in gStEmpresaTipo, found in the launch argument and used
// again on the server's text.
std::int16_t gSmPosTipo = 0;
std::string gStTipoUsua;
bool gBoVerAuditoria = false;
std::string gStIPLocal;
std::int32_t gInDatoSesion = 0;
std::string gStServidorBD, gStBaseDatos;
std::uintptr_t gHwTareas = 0;
bool gBoColoresCambiados = false;

namespace {

using rtl::Variant;

// The key and value under the current user that carry the one-shot launch
// token, and the launch-parameter library that carries the other one.
constexpr const char* kClaveToken = "CoSymUndoAsq";
constexpr const char* kValorToken = "CusVerM";

// The launch-parameter library's two routines, as this unit calls them.
using TGetParams = void (*)(rtl::BSTR* text);
using TSetParams = void (*)(rtl::BSTR text);

} // namespace

TfrmFormaReporte::TfrmFormaReporte(classes::TComponent* owner) : maker::TFrmCliAncestro(owner) {}
TfrmFormaReporte::~TfrmFormaReporte() {
    // The session start hooked the application's exception and hint events
    // to this form; once the form is gone they lead nowhere rather than to
    // a freed form.
    vcl::TApplication& app = vcl::Application();
    // The test on Data leaves alone a handler that another object has bound since.
    if (app.OnException.Data() == this) app.OnException.Clear();
    if (app.OnHint.Data() == this) app.OnHint.Clear();
}

// ------------------------------------------------------------------ size

namespace {
// The host's size less the frame, without overflow: a size so negative that
// the subtraction would leave the integer range stays the most negative
// size, which like every negative maximum means no limit.
int MenosMarco(int pInTamano, int pInMarco) {
    // The limit is moved up by the frame instead of subtracting first, so the test itself cannot
    // overflow as long as the frame is not negative. A host size of 600 with a frame of 18 gives
    // 582; a size of 10 gives -8, hence no limit.
    return pInTamano < std::numeric_limits<int>::min() + pInMarco ? std::numeric_limits<int>::min()
                                                                  : pInTamano - pInMarco;
}
} // namespace

void TfrmFormaReporte::CambiarAltura(int Alto) { Constraints.SetMaxHeight(MenosMarco(Alto, 18)); }

void TfrmFormaReporte::CambiarTamano(int Alto, int Ancho) {
    Constraints.SetMaxHeight(MenosMarco(Alto, 18));
    Constraints.SetMaxWidth(MenosMarco(Ancho, 2));
}

// ------------------------------------------------------------------ session start

void TfrmFormaReporte::FormCreate(rtl::TObject* Sender) {
    vcl::TApplication& app = vcl::Application();
    app.SetTitle(NotasMorvex->TituloForma);
    {
        std::unique_ptr<rtl::TStringList> ips(DireccionesIP());
        // A host whose name cannot be looked up has no address: the session
        // goes on with an empty one rather than failing on the list.
        gStIPLocal = ips->Count() > 0 ? ips->Get(0) : std::string();
    }
    DBQbe1->Flat = false;
    // The connection must be configured before SetConnected opens it. The application's events are
    // bound before that too, so hints and errors raised during the login already lead to this
    // form.
    PrepararComponentes();
    ConfigurarConexion();
    AsignarEventosAplicacion();
    DCOMCnction->SetConnected(true);
    // Outside DCOM the connection carries no computer name, so the server's name is handed over by
    // this call once connected, and before the login.
    if (gStProtocolo != "DCOM") {
        Variant protocolo = gStProtocolo, servidor = gStServidorApp;
        DCOMCnction->AppServer().Invoke("Set_Appserver", {&protocolo, &servidor});
    }

    // Both bounds count, so 0 to 7 makes eight elements. The server reads them by position; the
    // company code must be numeric text.
    Variant entrada = Variant::CreateArray(0, 7);
    entrada[0] = gStArgumento3;
    entrada[1] = gStUsuario;
    entrada[2] = gStParamLogin;
    entrada[3] = gStTipoUsua;
    entrada[4] = rtl::StrToInt(gStCodEmpr);
    entrada[5] = gStPrograma;
    entrada[6] = gStIPLocal;
    entrada[7] = gStProtocolo;
    // Starts with no elements; the call receives its address and puts the reply there.
    Variant salida = Variant::CreateArray(0, -1);
    Variant error = std::string();
    int resultado = DCOMCnction->AppServer().Invoke("ProgramLogin", {&entrada, &salida, &error}).AsInteger();
    // A result of 1 ends the start with the server's own message. A result of 2 goes on but needs
    // a launch token below.
    if (resultado == 1) throw rtl::Exception("Error al iniciar sesión: " + error.AsString());

    NombreMaquina();

    // The one-shot launch token: both sources are emptied whatever they held.
    std::string lStTokenLibreria, lStTokenRegistro;
    if (os::HMODULE lib = os::LoadLibrary("MSdParams.dll")) {
        // Each routine is looked up and used on its own, and the text is read before it is
        // cleared. Without the library or GetParams this token stays empty, which is no error yet.
        auto getParams = reinterpret_cast<TGetParams>(os::GetProcAddress(lib, "GetParams"));
        auto setParams = reinterpret_cast<TSetParams>(os::GetProcAddress(lib, "SetParams"));
        if (getParams) {
            rtl::TBstr texto;
            getParams(texto.out());
            lStTokenLibreria = texto.str();
        }
        if (setParams) {
            rtl::TBstr vacio("");
            setParams(vacio.get());
        }
    }
    {
        // KEY_WOW64_64KEY selects the 64-bit view of the registry, also for a 32-bit process.
        os::TRegistry reg(os::KEY_ALL_ACCESS | os::KEY_WOW64_64KEY);
        reg.SetRootKey(os::HKEY_CURRENT_USER);
        try {
            // A missing key just leaves the token empty; a failure while reading or clearing
            // closes the key and travels on.
            if (reg.KeyExists(kClaveToken) && reg.OpenKey(kClaveToken, false)) {
                lStTokenRegistro = reg.ReadString(kValorToken);
                reg.WriteString(kValorToken, "");
            }
        } catch (...) {
            reg.CloseKey();
            throw;
        }
        reg.CloseKey();
    }
    // A token from either source is enough, and one is demanded only when the login answered 2.
    if (lStTokenLibreria.empty() && lStTokenRegistro.empty() && resultado == 2)
        throw rtl::Exception(
            "No ha ejecutado el programa a través del Menú MORVEX HCM o el tiempo de sesión ha sido superado.");

    // The reply is read by position too: 3 is the reason for a refusal, 4 whether the user is
    // blocked, 6 whether there are companies to offer, 7 and 8 their codes and names.
    bool lBoOtro = salida[5].AsBoolean();
    bool lBoBloqueado = salida[4].AsBoolean();
    std::string lStRazon = salida[3].AsString();
    // ValidarAcceso has already told the user why, so all that remains is to end the application
    // and skip the rest of the start.
    if (!ValidarAcceso(lStRazon, lBoBloqueado, lBoOtro)) {
        app.Terminate();
        return;
    }
    app.SetTitle(NotasMorvex->TituloForma);
    gStMotor = salida[0].AsString();
    gStEmpresaTipo = salida[11].AsString();
    // Must follow the assignment of gStEmpresaTipo, since the permission is read from the server's
    // text.
    ValidarTipoUsuario();
    AsignarServidor();
    if (salida[6].AsBoolean()) {
        {
            rtl::TStringList codigos, nombres;
            codigos.SetCommaText(salida[7].AsString());
            nombres.SetCommaText(salida[8].AsString());
            LlenarEmpresas(codigos, nombres);
        }
        SeleccionarEmpresa();
        AsignarFormatoFecha(salida[13].AsString());
        InicializarConsulta();
        AgregarOpcionesMenu();
        ActualizarGlyphNotas();
        gStSvrVersion = salida[9].AsString();
        gStSvrDate = salida[10].AsString();
        gInDatoSesion = salida[12].AsInteger();
        // Elements 14 and 15 are optional: a reply that ends at 13 leaves gSmCantHilos and
        // gBoTraza as they were. A count of 0, sent or left over, becomes 1.
        if (salida.HighBound() >= 14) gSmCantHilos = salida[14].AsSmallInt();
        if (gSmCantHilos == 0) gSmCantHilos = 1;
        if (salida.HighBound() >= 15) gBoTraza = salida[15].AsBoolean();
        MostrarInfoConexion(salida[0].AsString(), salida[1].AsString(), salida[2].AsString());
    } else {
        app.MessageBox("El Usuario \"" + gStUsuario + "\" no tiene permisos para la(s) empresa(s) del sistema.",
                       app.Title(), vcl::MB_ICONERROR | vcl::MB_OK);
    }
}

void TfrmFormaReporte::ConfigurarConexion() {
    {
        char16_t nombre[256] = {};
        // One less than the buffer, so the last element stays zero and ends the text.
        std::uint32_t tamano = 255;
        gStUsuarioRed = os::GetUserNameW(nombre, &tamano) ? rtl::Utf16ToUtf8(nombre) : std::string();
    }
    // Cleared first, so that an argument left empty does not keep a value from an earlier start.
    gStUsuario.clear();
    gStParamLogin.clear();
    gStCodEmpr.clear();
    if (!gStArgUsuario.empty()) {
        gStUsuario = gStArgUsuario;
        pnlUsuario->SetCaption(gStUsuarioRed + ":" + gStUsuario);
        NotasMorvex->Usuario = gStUsuario;
    }
    if (!gStArgumento6.empty()) gStParamLogin = gStArgumento6;
    if (!gStEmpresaTipo.empty()) {
        // The text is a company code, a type letter and flags. C is looked for first, then D, then
        // A, and Pos gives 0 when there is none. "12C0000S" gives position 3, company "12" and
        // type "C".
        long pos = rtl::Pos("C", gStEmpresaTipo);
        if (pos == 0) pos = rtl::Pos("D", gStEmpresaTipo);
        if (pos == 0) pos = rtl::Pos("A", gStEmpresaTipo);
        if (pos == 0) throw rtl::Exception("Tipo de Usuario Invalido");
        gSmPosTipo = static_cast<std::int16_t>(pos);
        gStCodEmpr = rtl::Copy(gStEmpresaTipo, 1, pos - 1);
        gStEmprInicial = gStCodEmpr;
        gStTipoUsua = rtl::Copy(gStEmpresaTipo, pos, 1);
    }
    DCOMCnction->ComputerName = gStServidorApp;
    DCOMCnction->ServerGUID = gStServidorGUID;
    DCOMCnction->ServerName = gStServidorProgID;
    DCOMCnction->SetServerGUID("");
    DCOMCnction->SetServerName("");
    DCOMCnction->PublicKeyToken = "";
    // Any other protocol replaces the DCOM values set above with the assembly's identity, this
    // time through the setters as well as the fields.
    if (gStProtocolo != "DCOM") {
        DCOMCnction->ComputerName = "";
        DCOMCnction->ServerGUID = gStEnsambladoGUID;
        DCOMCnction->SetServerGUID(gStEnsambladoGUID);
        DCOMCnction->ServerName = gStEnsambladoNombre;
        DCOMCnction->SetServerName(gStEnsambladoNombre);
        DCOMCnction->PublicKeyToken = gStEnsambladoToken;
    }
}

void TfrmFormaReporte::AsignarEventosAplicacion() {
    vcl::TApplication& app = vcl::Application();
    // The form given to Bind is what the destructor compares with Data; the lambdas hold a bare
    // pointer to it, so they must not outlive it.
    app.OnHint.Bind(this, "MostrarAyuda", [this](rtl::TObject* s) { MostrarAyuda(s); });
    app.OnException.Bind(this, "AppException", [this](rtl::TObject* s, rtl::Exception* e) { AppException(s, e); });
}

rtl::TStringList* TfrmFormaReporte::DireccionesIP() {
    // The caller owns the list, which is empty when no address is found.
    auto* lista = new rtl::TStringList;
    for (const std::string& ip : os::LocalIPv4Addresses()) lista->Add(ip);
    return lista;
}

void TfrmFormaReporte::NombreMaquina() {
    gWrTamano = 50;
    // The parentheses zero the buffer, so a failed call leaves an empty name. The call also
    // overwrites gWrTamano, which is why it is set to 50 each time.
    gStMachine = new char16_t[gWrTamano]();
    os::GetComputerNameW(gStMachine, &gWrTamano);
    gStMaquina = rtl::Utf16ToUtf8(gStMachine);
    delete[] gStMachine;
    gStMachine = nullptr;
}

bool TfrmFormaReporte::ValidarAcceso(const std::string& pStRazon, bool pBoBloqueado, bool) {
    // Tested before the block, so a missing user is refused even when the server reports none. The
    // last parameter plays no part in the decision.
    if (gStUsuario.empty()) {
        vcl::MessageDlg("MorveX\rNo Existe Usuario de Conexión a MorveX!!", vcl::mtError, {vcl::mbOK});
        return false;
    }
    if (!pBoBloqueado) return true;
    // If the box with the server's reason fails, a general text is shown instead; access is
    // refused either way.
    try {
        vcl::Application().MessageBox("MorveX\r" + pStRazon, NotasMorvex->TituloForma, vcl::MB_ICONERROR | vcl::MB_OK);
    } catch (const rtl::Exception&) {
        vcl::Application().MessageBox("MorveX\rVerifique Permisos de Usuarios y Empresas. Bloqueado Acceso!",
                                      NotasMorvex->TituloForma, vcl::MB_ICONERROR | vcl::MB_OK);
    }
    return false;
}

void TfrmFormaReporte::ValidarTipoUsuario() {
    gBoVerAuditoria = false;
    bool permitido = false;
    if (!gStUsuario.empty()) {
        // A grants access and the audit view, D grants access, and C needs an S five places after
        // it: in "12C0000S" the letter is at 3 and the S at 8. Any other letter is refused.
        char32_t letra = rtl::CharAt(gStEmpresaTipo, gSmPosTipo);
        if (letra == U'A') {
            permitido = true;
            gBoVerAuditoria = true;
        } else if (letra == U'D') {
            permitido = true;
        } else if (letra == U'C') {
            permitido = rtl::CharAt(gStEmpresaTipo, gSmPosTipo + 5) == U'S';
        }
    }
    if (!permitido) {
        vcl::ShowMessage("El usuario No Tiene Permisos Para Acceder Al programa");
        vcl::Application().Terminate();
    }
}

void TfrmFormaReporte::DescribeClass(classes::TClassBuilder<TfrmFormaReporte>& b) {
    using T = TfrmFormaReporte;
    b.Field("DtsFrm", &T::DtsFrm).Field("MnPrincipal", &T::MnPrincipal).Field("Archivo1", &T::Archivo1)
        .Field("PrepararPgina1", &T::PrepararPgina1).Field("Imprimir1", &T::Imprimir1)
        .Field("PresentacinPreliminar1", &T::PresentacinPreliminar1).Field("ColorGrilla", &T::ColorGrilla)
        .Field("PpMGrilla", &T::PpMGrilla).Field("ColorFoco1", &T::ColorFoco1)
        .Field("DesactivarColores1", &T::DesactivarColores1).Field("ColoresDefault1", &T::ColoresDefault1)
        .Field("ColorFilaA1", &T::ColorFilaA1).Field("ColorFilaB1", &T::ColorFilaB1)
        .Field("Exportar1", &T::Exportar1).Field("Texto1", &T::Texto1).Field("Dbase1", &T::Dbase1)
        .Field("Paradox1", &T::Paradox1).Field("Exportar", &T::Exportar).Field("Vacio01", &T::Vacio01)
        .Field("InfoBde", &T::InfoBde).Field("QryGnUempr", &T::QryGnUempr).Field("DCOMCnction", &T::DCOMCnction)
        .Field("ApplicationEvents", &T::ApplicationEvents).Field("PnlFrmPrncpal", &T::PnlFrmPrncpal)
        .Field("Panel2", &T::Panel2).Field("ScBFrm", &T::ScBFrm).Field("Label1", &T::Label1)
        .Field("PnlOkCancel", &T::PnlOkCancel).Field("DBQbe1", &T::DBQbe1)
        .Field("BitBtnImprimir", &T::BitBtnImprimir).Field("BitBtnAyuda", &T::BitBtnAyuda)
        .Field("BitBtnPrelimin", &T::BitBtnPrelimin).Field("BitBtnCancelar", &T::BitBtnCancelar)
        .Field("EdtTitulo", &T::EdtTitulo).Field("DBGFrm", &T::DBGFrm).Field("PnlStatus", &T::PnlStatus)
        .Field("PnlHint", &T::PnlHint).Field("pnlEmpresa", &T::pnlEmpresa).Field("dbtEmpresa", &T::dbtEmpresa)
        .Field("pnlUsuario", &T::pnlUsuario).Field("pnlPrograma", &T::pnlPrograma).Field("pnlMotor", &T::pnlMotor)
        .Field("DtsGnEmpre", &T::DtsGnEmpre).Field("CdsGnEmpre", &T::CdsGnEmpre)
        .Field("GridPanel1", &T::GridPanel1).Field("PnlMenu", &T::PnlMenu).Field("NotasMorvex", &T::NotasMorvex)
        .Field("cmbEmpresa", &T::cmbEmpresa).Field("PnlMorvex", &T::PnlMorvex).Field("ImgMorvex", &T::ImgMorvex)
        .Field("CdsGnEmpreCOD_EMPR", &T::CdsGnEmpreCOD_EMPR).Field("CdsGnEmpreINI_EMPR", &T::CdsGnEmpreINI_EMPR)
        .Field("CdsGnEmpreNOM_EMPR", &T::CdsGnEmpreNOM_EMPR).Field("CdsGnEmpreBMP_REPO", &T::CdsGnEmpreBMP_REPO)
        .Field("CdsGnEmpreNIT_EMPR", &T::CdsGnEmpreNIT_EMPR).Field("CdsGnEmprePAI_EMPR", &T::CdsGnEmprePAI_EMPR);
    b.Method("FormCreate", &T::FormCreate)
        .Method("FormClose", &T::FormClose)
        .Method("CustomColor", &T::CustomColor)
        .Method("ColorFoco1Click", &T::ColorFoco1Click)
        .Method("ColorFilaA1Click", &T::ColorFilaA1Click)
        .Method("ColorFilaB1Click", &T::ColorFilaB1Click)
        .Method("ColoresDefault1Click", &T::ColoresDefault1Click)
        .Method("DesactivarColores1Click", &T::DesactivarColores1Click)
        .Method("Texto1Click", &T::Texto1Click)
        .Method("FormKeyPress", &T::FormKeyPress)
        .Method("cmbEmpresaChange", &T::cmbEmpresaChange)
        .Method("ImgMorvexClick", &T::ImgMorvexClick)
        .Method("NotasMorvexClick", &T::NotasMorvexClick)
        .Method("BitBtnAyudaClick", &T::BitBtnAyudaClick)
        .Method("BitBtnCancelarClick", &T::BitBtnCancelarClick)
        .Method("ObjectMouseEnter", &T::ObjectMouseEnter)
        .Method("ObjectMouseLeave", &T::ObjectMouseLeave)
        .Method("ApplicationEventsModalBegin", &T::ApplicationEventsModalBegin)
        .Method("ApplicationEventsModalEnd", &T::ApplicationEventsModalEnd)
        .Method("AppException", &T::AppException)
        .Method("MostrarAyuda", &T::MostrarAyuda)
        .Method("ActivarQBE", &T::ActivarQBE)
        .Method("QBE1Click", &T::QBE1Click)
        .Method("MostrarAdmonTareas", &T::MostrarAdmonTareas)
        .Method("TvRptPreview", &T::TvRptPreview);
}

MORVEX_REGISTER_CLASS(TfrmFormaReporte, maker::TFrmCliAncestro, &ModuleResources())

} // namespace UPARAREP
