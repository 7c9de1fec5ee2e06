// DMNmRTiCo: the report templates' value callbacks, which answer the
// report variables from the request state and the login values.
#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"

namespace DMNmRTiCo {

namespace {

// Names are compared exactly, letter case included; each test stands alone
// and a name that matches none leaves the value as the report kit passed it.
void Responder(const std::string& VarName, rtl::Variant& Value, bool pBoOpciones) {
    if (VarName == "gStCodUsua") Value = UMNmRTiCo::FrmNmRTiCo->CodiUsua();
    if (VarName == "gStNomProg") Value = std::string("MNmDorva");
    if (VarName == "gInGrupos") Value = gInGrupos;
    if (VarName == "gBoMuestra") Value = gBoMuestra;
    if (VarName == "gStTitulo1") Value = gStTitulo1;
    if (VarName == "gStTitulo2") Value = gStTitulo2;
    if (VarName == "gStTitulo3") Value = gStTitulo3;
    if (VarName == "gStTitulo4") Value = gStTitulo4;
    if (VarName == "gStTitulo5") Value = gStTitulo5;
    if (VarName == "gStTitulo6") Value = gStTitulo6;
    if (VarName == "gInNumColum") Value = gInNumColum;
    for (int k = 1; k <= 5; ++k)
        if (VarName == "gSmGrupoTitulo" + std::to_string(k)) Value = gArGrupoTitulo[static_cast<std::size_t>(k - 1)];
    if (!pBoOpciones) return;
    if (VarName == "gBoValor") Value = gBoValor;
    if (VarName == "gBoCant") Value = gBoCant;
}

} // namespace

void TDtmNmRTiCo::frxRptNmDORVAGetValue(const std::string& VarName, rtl::Variant& Value) { Responder(VarName, Value, false); }
void TDtmNmRTiCo::frxRptNmDORVAExcelGetValue(const std::string& VarName, rtl::Variant& Value) { Responder(VarName, Value, false); }
void TDtmNmRTiCo::frxRptNmRTiCoGetValue(const std::string& VarName, rtl::Variant& Value) { Responder(VarName, Value, true); }
void TDtmNmRTiCo::frxRptNmRTiCoExcelGetValue(const std::string& VarName, rtl::Variant& Value) { Responder(VarName, Value, true); }
void TDtmNmRTiCo::frxRptNmRTCREGetValue(const std::string& VarName, rtl::Variant& Value) { Responder(VarName, Value, true); }
void TDtmNmRTiCo::frxRptNmRTCREExcelGetValue(const std::string& VarName, rtl::Variant& Value) { Responder(VarName, Value, true); }

} // namespace DMNmRTiCo
