#include "shell/UGnGeneral.h"

#include "platform/os/files.h"
#include "platform/os/shell_folders.h"
#include "platform/os/winpath.h"
#include "platform/rtl/exceptions.h"

namespace UGnGeneral {

namespace {

// Everything up to and including the last backslash or colon.
std::string ParteDirectorio(const std::string& ruta) {
    auto corte = ruta.find_last_of("\\:");
    return corte == std::string::npos ? std::string() : ruta.substr(0, corte + 1);
}

std::string ParteArchivo(const std::string& ruta) {
    auto corte = ruta.find_last_of("\\:");
    return corte == std::string::npos ? ruta : ruta.substr(corte + 1);
}

} // namespace

std::string NormalizarRuta(const std::string& pStRuta) {
    std::string dir = ParteDirectorio(pStRuta);
    std::size_t b = 0, e = dir.size();
    while (b < e && static_cast<unsigned char>(dir[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(dir[e - 1]) <= 32) --e;
    dir = dir.substr(b, e - b);
    const bool red = dir.rfind("\\\\", 0) == 0;
    std::string limpio;
    for (std::size_t i = 0; i < dir.size(); ++i) {
        if (dir[i] == '\\' && i + 1 < dir.size() && dir[i + 1] == '\\') {
            limpio += '\\';
            ++i;  // the pair becomes one; pairs do not overlap
        } else {
            limpio += dir[i];
        }
    }
    if (red) limpio.insert(limpio.begin(), '\\');
    if (limpio.empty() || limpio.back() != '\\') limpio += '\\';
    return limpio + ParteArchivo(pStRuta);
}

std::string CarpetaEspecial(int pInCarpeta, bool pBoCrear) { return os::SpecialFolderPath(pInCarpeta, pBoCrear); }

std::string RutaEspecial(int pInCarpeta, const std::string& pStSubRuta, bool pBoCrear) {
    std::string ruta;
    if (pStSubRuta.empty()) {
        ruta = CarpetaEspecial(pInCarpeta, false);
    } else {
        ruta = CarpetaEspecial(pInCarpeta, false);
        if (ruta.empty() || ruta.back() != '\\') ruta += '\\';
        ruta += pStSubRuta;
    }
    ruta = NormalizarRuta(ruta);
    if (pBoCrear) {
        try {
            std::string dir = ParteDirectorio(ruta);
            // The folders made here hold the user's reports: theirs alone.
            if (!os::DirectoryExists(dir)) os::CreateNativeFolders(os::NativePath(dir), 0700);
        } catch (...) {
            // A folder that cannot be made shows when the caller writes there.
        }
    }
    return ruta;
}

std::string RutaDocumentos(const std::string& pStSubRuta, bool pBoCrear) {
    return RutaEspecial(CSIDL_PERSONAL, pStSubRuta, pBoCrear);
}

std::string RutaUsuario(const std::string& pStSubCarpeta, bool pBoCrear) {
    return RutaDocumentos("\\Tolvane\\Morvex\\" + pStSubCarpeta, pBoCrear);
}

data::TField* RecrearCampo(data::TDataSet* pDataSet, const std::string& pStNombre,
                           const classes::TClassInfo* pClaseCampo, bool pBoCrear, int pInTamano) {
    if (!pBoCrear) return nullptr;
    std::string etiqueta;
    data::TField* viejo = pDataSet->FindField(pStNombre);
    if (viejo) {
        etiqueta = viejo->DisplayLabel();
        pDataSet->Fields().Remove(viejo);
        // A field that an earlier re-creation made belongs to the dataset
        // and nothing else refers to it: it goes, so that re-creating a
        // field on every row of a long report does not pile fields up.  A
        // field of the resource stays with its owner.
        if (viejo->Owner() == pDataSet) {
            delete viejo;
            viejo = nullptr;
        }
    }
    auto* nuevo = data::CreateField(pClaseCampo, pDataSet);
    nuevo->SetFieldName(pStNombre);
    nuevo->SetFieldKind(data::TFieldKind::fkData);
    nuevo->SetSize(pInTamano);
    if (!etiqueta.empty()) nuevo->SetDisplayLabel(etiqueta);
    nuevo->SetDataSet(pDataSet);
    return nuevo;
}

} // namespace UGnGeneral
