// UPARAREP: the application-wide exception handler, which shows every
// exception through the maker's error-display library with a kind letter.
#include "platform/os/dynlib.h"
#include "platform/rtl/bstr.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/application.h"
#include "shell/UPARAREP.h"

namespace UPARAREP {

namespace {
using TPGnMostrarError = void (*)(std::uintptr_t, rtl::BSTR, rtl::BSTR, int, rtl::Exception*);

// The kind letter of an exception; empty for an out-of-memory error, which
// is raised again instead of shown.
const char* TipoError(const rtl::Exception* E) {
    if (!E) return "G";
    if (dynamic_cast<const rtl::EOutOfResources*>(E)) return "R";
    if (dynamic_cast<const rtl::EOutOfMemory*>(E)) return "";
    if (dynamic_cast<const rtl::EDatabaseError*>(E)) return "D";
    if (dynamic_cast<const rtl::EConvertError*>(E)) return "C";
    return "X";
}
} // namespace

void TfrmFormaReporte::AppException(rtl::TObject*, rtl::Exception* E) {
    struct TCursor {
        ~TCursor() { vcl::Screen().SetCursor(vcl::crDefault); }
    } cursor;
    if (gHMSdError == 0) gHMSdError = reinterpret_cast<std::uintptr_t>(os::LoadLibrary("MSdError.dll"));
    if (gHMSdError == 0)
        throw rtl::Exception("No se ha sido posible cargar la librería de Errores: MSdError.dll.");
    auto mostrar = reinterpret_cast<TPGnMostrarError>(
        os::GetProcAddress(reinterpret_cast<os::HMODULE>(gHMSdError), "PGnMostrarError"));
    if (!mostrar) return;
    std::string tipo = TipoError(E);
    if (tipo.empty()) throw rtl::EOutOfMemory(rtl::msg::OutOfMemory());
    rtl::TBstr titulo(NotasMorvex->TituloForma), letra(tipo);
    mostrar(Handle(), titulo.get(), letra.get(), 0, E);
}

} // namespace UPARAREP
