/*
 * Exposes the module to a host program through plain exported functions: load, unload, identity
 * queries and resizing. Loading copies nine texts into the shared settings, splits the argument
 * text, creates the data module and forms, and returns the main form's window handle. Unloading
 * destroys them in an order that keeps the data module alive until the forms are gone. The resize
 * calls reach the main form through one global pointer, which is null outside the loaded period.
 */
#include "entry/MNmDORVA.h"

#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"
#include "layouts/RNmDORVA.h"
#include "layouts/RNmRTCRE.h"
#include "layouts/RNmRTiCo.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "shell/UPARAREP.h"

namespace MNmDORVA {

// Another pointer to FrmNmRTiCo, typed as its base class. It owns nothing and must never be
// deleted.
UPARAREP::TfrmFormaReporte* gFrmReporte = nullptr;
// Owned here: each call of SepararParametros deletes the old list and makes a new one, so pointers
// into it do not survive another split.
rtl::TStringList* gLsParametros = nullptr;

namespace {

// The identity of the server side that serves this module.  They must match
// the server's registration.  The identity queries hand out their own
// copies, so they answer before any load.
constexpr char16_t kServidorGUID[] = u"{6F1E2B3A-9C4D-4E21-8B7A-3D5C9E0F1A24}";
constexpr char16_t kServidorProgID[] = u"MNmDorva.MNmDorvaDmr";
constexpr char16_t kEnsambladoGUID[] = u"{A3C5E7F9-1B2D-4F60-9E8C-7A6B5D4C3E2F}";
constexpr char16_t kEnsambladoNombre[] = u"MNmDorvaBD.MNmDorva";
constexpr char16_t kEnsambladoToken[] = u"5e3c1a9b7d2f4e60";

std::string Text(const char16_t* z) { return rtl::Utf16ToUtf8(z); }

void PutCopy(rtl::BSTR* result, const char16_t* value) {
    if (!result) return;
    // Frees what the caller's variable held, so it must contain null or a valid BSTR on entry. The
    // new string belongs to the caller.
    rtl::SysFreeString(*result);
    *result = rtl::SysAllocString(value);
}

// Gives out a pointer to the constant itself, which the caller must not free. The out parameter
// may be null, since the same pointer is also returned.
const char16_t* HandOut(const char16_t** out, const char16_t* value) {
    if (out) *out = value;
    return value;
}

template <class T>
void FreeAndNil(T*& ref) {
    T* obj = ref;
    // Cleared before the delete, so code that runs during destruction sees null and not an object
    // half gone. A null reference passes through harmlessly.
    ref = nullptr;
    delete obj;
}

} // namespace

// Splits the argument into gLsParametros and rewrites the argument itself. The text "AND A = 1" 5
// "AND B = 2", quotes included, leaves 5 in the list and AND A = 1 in the argument.
void SepararParametros(std::string& pStArgumento) {
    delete gLsParametros;
    gLsParametros = new rtl::TStringList;
    std::string rest = rtl::Trim(pStArgumento);
    while (!rest.empty()) {
        if (rest[0] == '"') {
            // A quoted token keeps its inner blanks.  Without a closing quote
            // the opening one is dropped and the rest is read as usual.
            auto close = rest.find('"', 1);
            if (close == std::string::npos) {
                rest = rtl::Trim(rest.substr(1));
                continue;
            }
            gLsParametros->Add(rtl::Trim(rest.substr(1, close - 1)));
            rest = rtl::Trim(rest.substr(close + 1));
            continue;
        }
        // A plain token runs up to a blank, a double quote or the end.
        std::size_t end = 0;
        while (end < rest.size() && rest[end] != ' ' && rest[end] != '"') ++end;
        gLsParametros->Add(rtl::Trim(rest.substr(0, end)));
        // The text is trimmed on every pass, so a plain token has at least one character and the
        // loop always moves forward.
        rest = rtl::Trim(rest.substr(end));
    }
    // The first "AND" token in text order is what the argument keeps; every
    // "AND" token leaves the list.
    std::string kept;
    // Going backwards keeps Delete from shifting entries not yet visited, and makes the last
    // assignment the first token in text order.
    for (int i = gLsParametros->Count() - 1; i >= 0; --i) {
        const std::string& token = gLsParametros->Get(i);
        // A prefix test that ignores letter case, so a token such as Andes counts too.
        if (rtl::StartsStr("AND", rtl::UpperCase(token))) {
            kept = token;
            gLsParametros->Delete(i);
        }
    }
    // Empty when no such token was found.
    pStArgumento = kept;
}

void CrearFormas() {
    vcl::TApplication& app = vcl::Application();
    // The data module comes first because the parameter form's FormCreate already uses its
    // datasets.
    app.CreateForm(DMNmRTiCo::DtmNmRTiCo);
    app.CreateForm(UMNmRTiCo::FrmNmRTiCo);
    app.CreateForm(RNmRTiCo::RptNmRTiCo);
    app.CreateForm(RNmDORVA::RptNmDORVA);
    app.CreateForm(RNmRTCRE::RptNmRTCRE);
    gFrmReporte = UMNmRTiCo::FrmNmRTiCo;
}

// The array counts from zero, so a[3] is the fourth text of the exported call. All settings are
// stored before CrearFormas, so the forms are created with them in place.
std::uintptr_t CargarModulo(const std::string (&a)[9]) {
    using namespace UPARAREP;
    gStServidorApp = a[3];
    gStArgUsuario = a[4];
    gStArgumento6 = a[5];
    gStEmpresaTipo = a[6];
    gStArgumentos = a[7];
    gStArgumento3 = a[2];
    // A blank argument skips the split and leaves gLsParametros as it was.
    if (!rtl::Trim(gStArgumentos).empty()) SepararParametros(gStArgumentos);
    gStProtocolo = a[1];
    gStServidorGUID = Text(kServidorGUID);
    gStServidorProgID = Text(kServidorProgID);
    gStEnsambladoGUID = Text(kEnsambladoGUID);
    gStEnsambladoNombre = Text(kEnsambladoNombre);
    gStEnsambladoToken = Text(kEnsambladoToken);
    // Text and date are separated by semicolons, and anything after a second one is dropped: A;B;C
    // gives A and B, while A alone gives A and an empty date.
    const std::string& acerca = a[8];
    auto first = acerca.find(';');
    gStAcercaTexto = acerca.substr(0, first);
    if (first == std::string::npos) {
        gStAcercaFecha.clear();
    } else {
        auto second = acerca.find(';', first + 1);
        gStAcercaFecha = acerca.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    gFrmReporte = nullptr;
    CrearFormas();
    return gFrmReporte->Handle();
}

} // namespace MNmDORVA

using namespace MNmDORVA;

std::uintptr_t MSdLoadDll(rtl::BSTR a1, rtl::BSTR a2, rtl::BSTR a3, rtl::BSTR a4, rtl::BSTR a5, rtl::BSTR a6,
                          rtl::BSTR a7, rtl::BSTR a8, rtl::BSTR a9) {
    const std::string args[9] = {rtl::BstrToUtf8(a1), rtl::BstrToUtf8(a2), rtl::BstrToUtf8(a3),
                                 rtl::BstrToUtf8(a4), rtl::BstrToUtf8(a5), rtl::BstrToUtf8(a6),
                                 rtl::BstrToUtf8(a7), rtl::BstrToUtf8(a8), rtl::BstrToUtf8(a9)};
    return CargarModulo(args);
}

std::uintptr_t MSdLoadDllW(const char16_t* a1, const char16_t* a2, const char16_t* a3, const char16_t* a4,
                           const char16_t* a5, const char16_t* a6, const char16_t* a7, const char16_t* a8,
                           const char16_t* a9) {
    // A null pointer stands for an empty text.
    const std::string args[9] = {Text(a1), Text(a2), Text(a3), Text(a4), Text(a5),
                                 Text(a6), Text(a7), Text(a8), Text(a9)};
    return CargarModulo(args);
}

// Takes down the layouts, then the main form, and the data module last because the forms use its
// datasets. A second call finds only null pointers and does nothing.
void MSdUnLoadDll() {
    FreeAndNil(RNmRTCRE::RptNmRTCRE);
    FreeAndNil(RNmDORVA::RptNmDORVA);
    FreeAndNil(RNmRTiCo::RptNmRTiCo);
    if (UMNmRTiCo::FrmNmRTiCo) {
        // Closing runs the form's close handler (the exit report) before it goes.
        UMNmRTiCo::FrmNmRTiCo->Close();
        // Cleared before the form is destroyed, so a resize call cannot reach a deleted object.
        gFrmReporte = nullptr;
        FreeAndNil(UMNmRTiCo::FrmNmRTiCo);
    }
    FreeAndNil(DMNmRTiCo::DtmNmRTiCo);
}

void getServerGuidNet(rtl::BSTR* result) { PutCopy(result, kEnsambladoGUID); }
void getServerNameNet(rtl::BSTR* result) { PutCopy(result, kEnsambladoNombre); }
void getServerPublicT(rtl::BSTR* result) { PutCopy(result, kEnsambladoToken); }
const char16_t* getServerGuidNetW(const char16_t** out) { return HandOut(out, kEnsambladoGUID); }
const char16_t* getServerNameNetW(const char16_t** out) { return HandOut(out, kEnsambladoNombre); }
const char16_t* getServerPublicTW(const char16_t** out) { return HandOut(out, kEnsambladoToken); }

void CambiarAltura(std::int32_t Alto) {
    // Before loading and after unloading the pointer is null, and the call is ignored.
    if (gFrmReporte) gFrmReporte->CambiarAltura(Alto);
}

void CambiarTamano(std::int32_t Alto, std::int32_t Ancho) {
    if (gFrmReporte) gFrmReporte->CambiarTamano(Alto, Ancho);
}

void CambiarTamanoW(rtl::BSTR Alto, rtl::BSTR Ancho) {
    // Both texts are converted before anything changes.
    int alto = rtl::StrToInt(rtl::BstrToUtf8(Alto));
    int ancho = rtl::StrToInt(rtl::BstrToUtf8(Ancho));
    CambiarTamano(alto, ancho);
}
