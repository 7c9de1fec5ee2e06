#pragma once
// UGnGeneral: the maker's general routines the module uses: folder paths
// under the user's special folders (the per-user output folder), path
// tidying, and the re-creation of a client dataset's field with another
// field class.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/data/db.h"

namespace UGnGeneral {

constexpr int CSIDL_PERSONAL = 5;

std::string NormalizarRuta(const std::string& pStRuta);
data::TField* RecrearCampo(data::TDataSet* pDataSet, const std::string& pStNombre,
                           const classes::TClassInfo* pClaseCampo, bool pBoCrear, int pInTamano);
std::string RutaUsuario(const std::string& pStSubCarpeta, bool pBoCrear);
std::string RutaDocumentos(const std::string& pStSubRuta, bool pBoCrear);
std::string RutaEspecial(int pInCarpeta, const std::string& pStSubRuta, bool pBoCrear);
std::string CarpetaEspecial(int pInCarpeta, bool pBoCrear);

} // namespace UGnGeneral
