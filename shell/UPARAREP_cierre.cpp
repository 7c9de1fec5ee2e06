// UPARAREP: grid colours, closing (the colours kept on request, the exit
// report) and the export of the grid's dataset.
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "platform/data/client_dataset.h"
#include "platform/os/atomic_file.h"
#include "platform/os/inifile.h"
#include "platform/os/winpath.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/variant.h"
#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/msgbox.h"
#include "platform/vcl/screen.h"
#include "shell/UPARAREP.h"

namespace UPARAREP {

namespace {

constexpr const char* kArchivoTextos = "c:\\Morvex\\Version\\textos.ini";
constexpr const char* kSeccionGrilla = "GRILLA";

// Text in the system's ANSI code page (Windows-1252).  Latin-1 characters
// keep their code; the printable characters of 0x80-0x9F are taken from
// their Unicode code points; anything the code page lacks becomes '?', as
// the system's conversion does.
char CaracterAnsi(char32_t c) {
    static constexpr std::array<char16_t, 32> kAltos = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kAltos.size(); ++i)
        if (kAltos[i] != 0 && kAltos[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

std::string TextoAnsi(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : rtl::CodePoints(utf8)) out += CaracterAnsi(c);
    return out;
}

// Runs each clean-up step even when an earlier one fails, and remembers the
// first failure so that it can be raised once everything has been undone.
class TLimpieza {
public:
    template <class F>
    void Paso(F&& paso) noexcept {
        try {
            paso();
        } catch (...) {
            if (!fallo_) fallo_ = std::current_exception();
        }
    }
    void Fallo(std::exception_ptr e) noexcept {
        if (!fallo_) fallo_ = std::move(e);
    }
    void Relanzar() const {
        if (fallo_) std::rethrow_exception(fallo_);
    }

private:
    std::exception_ptr fallo_;
};

} // namespace

// ------------------------------------------------------------------ grid colours

void TfrmFormaReporte::CustomColor(rtl::TObject* Sender) {
    if (!ColorGrilla->Execute()) return;
    const rtl::Variant color(static_cast<std::int32_t>(ColorGrilla->Color));
    if (Sender == ColorFoco1) DBGFrm->EstablecerColores(false, 'F', color);
    if (Sender == ColorFilaA1) DBGFrm->EstablecerColores(false, 'A', color);
    if (Sender == ColorFilaB1) DBGFrm->EstablecerColores(false, 'B', color);
    // A confirmed choice counts as a change whichever item asked for it.
    gBoColoresCambiados = true;
}

void TfrmFormaReporte::ColorFoco1Click(rtl::TObject* Sender) { CustomColor(Sender); }
void TfrmFormaReporte::ColorFilaA1Click(rtl::TObject* Sender) { CustomColor(Sender); }
void TfrmFormaReporte::ColorFilaB1Click(rtl::TObject* Sender) { CustomColor(Sender); }

void TfrmFormaReporte::ColoresDefault1Click(rtl::TObject*) {
    DBGFrm->EstablecerColores(false, 'G', rtl::Variant::Null());
    gBoColoresCambiados = true;
}

void TfrmFormaReporte::DesactivarColores1Click(rtl::TObject*) {
    DBGFrm->EstablecerColores(true, 'G', rtl::Variant::Null());
    gBoColoresCambiados = true;
}

// ------------------------------------------------------------------ closing

void TfrmFormaReporte::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    // A failure to keep the colours ends the close before the exit report
    // and goes to the error display.
    if (gBoColoresCambiados &&
        vcl::MessageDlg("Desea Guardar La Nueva Configuración de Colores de La Grilla", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) == vcl::mrYes)
        GuardarColores();
    // The exit report never stops the close.
    try {
        rtl::Variant programa = gStPrograma;
        DCOMCnction->AppServer().Invoke("ActualizarSalidas", {&programa});
    } catch (...) {
    }
}

void TfrmFormaReporte::GuardarColores() {
    // Each write replaces the file at once, so a failure raises at the key
    // that could not be written.
    os::TIniFile ini(kArchivoTextos);
    ini.WriteString(kSeccionGrilla, "ColorFilaA", vcl::ColorToString(DBGFrm->ColorFilaA));
    ini.WriteString(kSeccionGrilla, "ColorFilaB", vcl::ColorToString(DBGFrm->ColorFilaB));
    ini.WriteString(kSeccionGrilla, "ColorFoco", vcl::ColorToString(DBGFrm->ColorFoco));
}

// ------------------------------------------------------------------ grid export

void TfrmFormaReporte::Texto1Click(rtl::TObject*) {
    Exportar->DefaultExt = "txt";
    Exportar->Filter = "Texto|*.txt";
    if (Exportar->Execute()) ExportarGrilla(1, Exportar->FileName);
}

bool TfrmFormaReporte::CampoExportable(const data::TField* pFdCampo) const {
    static const std::array<std::string, 3> kAuditoria = {"act_usua", "act_hora", "act_esta"};
    static const std::array<std::string, 3> kAuditoriaMayus = {"ACT_USUA", "ACT_HORA", "ACT_ESTA"};
    const auto& auditoria = DBQbe1->SQLUpperCase ? kAuditoriaMayus : kAuditoria;
    if (pFdCampo->Calculated() || pFdCampo->Lookup()) return false;
    if (gBoVerAuditoria) return true;
    for (const auto& nombre : auditoria)
        if (pFdCampo->FieldName() == nombre) return false;
    return true;
}

void TfrmFormaReporte::ExportarGrilla(std::int16_t pSmTipo, const std::string& pStArchivo) {
    if (pSmTipo != 1 && pSmTipo != 2) return;
    data::TDataSet* ds = DtsFrm->DataSet();
    if (!ds) throw rtl::EInvalidOperation(Name() + ": the grid has no dataset to export");
    const std::string archivo = os::NativePath(pStArchivo);

    if (pSmTipo == 2) {
        auto* cds = dynamic_cast<data::TClientDataSet*>(ds);
        if (!cds) throw rtl::EInvalidOperation(ds->Name() + " is no client dataset: it has no data packet to save");
        vcl::Screen().SetCursor(vcl::crHourGlass);
        TLimpieza limpieza;
        limpieza.Paso([&] { cds->SaveToFile(archivo); });
        vcl::Screen().SetCursor(vcl::crDefault);
        limpieza.Relanzar();
        return;
    }

    // Kind 1: one tab-separated line per record, gathered first and written
    // in the clean-up, so that a failure while reading the records still
    // leaves the lines read before it.
    std::vector<std::string> lineas;
    vcl::Screen().SetCursor(vcl::crHourGlass);
    ds->DisableControls();
    data::TBookmark marca = ds->GetBookmark();
    TLimpieza limpieza;
    try {
        ds->First();
        while (!ds->Eof()) {
            std::string linea;
            bool primero = true;
            for (int i = 0; i < ds->FieldCount(); ++i) {
                const data::TField* campo = ds->Fields()[i];
                if (!CampoExportable(campo)) continue;
                if (!primero) linea += '\t';
                linea += campo->AsString();
                primero = false;
            }
            lineas.push_back(std::move(linea));
            ds->Next();
        }
    } catch (...) {
        limpieza.Fallo(std::current_exception());
    }
    limpieza.Paso([&] {
        std::string texto;
        for (const auto& linea : lineas) texto += TextoAnsi(linea) + "\r\n";
        os::WriteFileAtomically(archivo, texto);
    });
    lineas.clear();
    limpieza.Paso([&] { ds->GotoBookmark(marca); });
    ds->FreeBookmark(marca);
    limpieza.Paso([&] { ds->EnableControls(); });
    vcl::Screen().SetCursor(vcl::crDefault);
    limpieza.Relanzar();
}

} // namespace UPARAREP
