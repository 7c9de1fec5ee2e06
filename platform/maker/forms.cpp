/*
 * Gives client forms one call for the server's named functions, and feeds the about box.
 * PGn_Acercade stores the texts and has to run before the box is shown, because ModalPayload
 * copies whatever is stored at that moment.
 */
#include "platform/maker/forms.h"

namespace maker {

TFrmGnAcerc* FrmGnAcerc = nullptr;

int TFrmCliAncestro::ExecRemoteFunction(SDCOMConnection* pConexion, const std::string& FunctionName,
                                        const rtl::Variant& pDataIn, rtl::Variant& pDataOut, std::string& pStError) {
    // Invoke wants modifiable variants, so the inputs are copied and the caller's stay untouched.
    // The outputs are assigned after the call; if it raises, they keep their old values.
    rtl::Variant nombre = FunctionName, entrada = pDataIn, salida, error = std::string();
    int resultado = pConexion->AppServer().Invoke("ExecRemoteFunction", {&nombre, &entrada, &salida, &error}).AsInteger();
    pDataOut = salida;
    pStError = error.AsString();
    // A nonzero result is returned, not raised, so callers have to check it.
    return resultado;
}

void TFrmGnAcerc::PGn_Acercade(const std::string& pStTitulo, const std::string& pStPrograma,
                               const std::string& pStFecha, const std::string& pStTexto,
                               const std::string& pStFechaServidor, const std::string& pStVersionServidor) {
    titulo_ = pStTitulo;
    programa_ = pStPrograma;
    fecha_ = pStFecha;
    texto_ = pStTexto;
    fechaServidor_ = pStFechaServidor;
    versionServidor_ = pStVersionServidor;
    SetCaption("Acerca de " + pStTitulo);
}

void TFrmGnAcerc::ModalPayload(nlohmann::json& payload) const {
    vcl::TForm::ModalPayload(payload);
    payload["title"] = titulo_;
    payload["program"] = programa_;
    payload["date"] = fecha_;
    payload["text"] = texto_;
    payload["serverDate"] = fechaServidor_;
    payload["serverVersion"] = versionServidor_;
}

MORVEX_REGISTER_CLASS(TFrmCliAncestro, vcl::TForm, nullptr)
MORVEX_REGISTER_CLASS(TFrmGnAcerc, vcl::TForm, nullptr)

} // namespace maker
