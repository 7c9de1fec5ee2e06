// UPARAREP: grid colours, closing (the exit report) and the grid's text
// export.
#include <fstream>
#include <memory>

#include "platform/os/inifile.h"
#include "platform/os/files.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"
#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/msgbox.h"
#include "shell/UPARAREP.h"

namespace UPARAREP {

namespace {
constexpr const char* kArchivoTextos = "c:\\Morvex\\Version\\textos.ini";
}

void TfrmFormaReporte::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    if (gBoColoresCambiados &&
        vcl::MessageDlg("Desea Guardar La Nueva Configuración de Colores de La Grilla", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) == vcl::mrYes) {
        os::TIniFile ini(kArchivoTextos);
        ini.WriteString("GRILLA", "ColorFilaA", vcl::ColorToString(DBGFrm->ColorFilaA));
        ini.WriteString("GRILLA", "ColorFilaB", vcl::ColorToString(DBGFrm->ColorFilaB));
        ini.WriteString("GRILLA", "ColorFoco", vcl::ColorToString(DBGFrm->ColorFoco));
        ini.UpdateFile();
    }
    // The exit report never stops the close.
    try {
        rtl::Variant programa = gStPrograma;
        DCOMCnction->AppServer().Invoke("ActualizarSalidas", {&programa});
    } catch (...) {
    }
}

} // namespace UPARAREP
