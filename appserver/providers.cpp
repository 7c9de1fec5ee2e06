#include "appserver/providers.h"

#include <array>

#include "platform/rtl/strings.h"

namespace appserver {
namespace {

constexpr std::array kProviders{
    // The data module's datasets that send their statements.
    TProvider{"DtsPNmFuente", ""},
    TProvider{"DtsPGrupoConc", ""},
    TProvider{"DtsPCapturar", ""},
    TProvider{"DtsPAgrupado", ""},
    TProvider{"DtsPAgrupado2", ""},
    TProvider{"DtsPCodGrupos", ""},
    TProvider{"DtsPNmGruco", ""},
    TProvider{"DtsPEmpleados", ""},
    TProvider{"DtsPTipoGrupos", ""},
    TProvider{"DtsPTiposG", ""},
    TProvider{"DtsPGnCcost", ""},
    // The column titles: the client sends them once a type has selected
    // groups; until then the report's walk opens the dataset as it is, with
    // its own parameters, and finds the group they name.
    TProvider{"DtsPArGrupos",
              "SELECT NOM_GRUC, COD_GRUC, COD_TGRU FROM NM_GRUCO "
              "WHERE COD_EMPR = :P_COD_EMPR AND COD_TGRU = :P_COD_TGRU AND COD_GRUC = :P_COD_GRUC"},
    // Lookups by key that send no statement.
    TProvider{"DtsGnEmpre",
              "SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR FROM GN_EMPRE "
              "WHERE COD_EMPR = :PSM_COD_EMPR"},
    TProvider{"DtsPBiEmple",
              "SELECT TIP_DOCU, COD_EMPL, COD_INTE, APE_EMPL, NOM_EMPL FROM BI_EMPLE "
              "WHERE COD_EMPR = :P_COD_EMPR AND COD_EMPL = :P_COD_EMPL"},
    TProvider{"DtsPNmGruco2",
              "SELECT COD_EMPR, COD_GRUC, NOM_GRUC, COD_TGRU, ACT_USUA, ACT_HORA, ACT_ESTA FROM NM_GRUCO "
              "WHERE COD_EMPR = :P_COD_EMPR AND COD_GRUC = :P_COD_GRUC"},
    TProvider{"DtsPNmTgruc",
              "SELECT COD_EMPR, COD_TGRU, NOM_TGRU, ACT_USUA, ACT_HORA, ACT_ESTA FROM NM_TGRUC "
              "WHERE COD_EMPR = :P_COD_EMPR AND COD_TGRU = :P_COD_TGRU"},
    // The companies of a user (the base form's QryGnUempr).
    TProvider{"DtsPGnUempr",
              "SELECT U.COD_USUA, U.COD_EMPR, E.NOM_EMPR FROM GN_UEMPR U, GN_EMPRE E "
              "WHERE U.COD_USUA = :P_COD_USUA AND E.COD_EMPR = U.COD_EMPR ORDER BY U.COD_EMPR"},
};

constexpr std::array<std::string_view, 3> kCompanyParameters{"CODEMPR", "PSM_COD_EMPR", "P_COD_EMPR"};

} // namespace

const TProvider* FindProvider(std::string_view name) {
    for (const TProvider& p : kProviders)
        if (rtl::SameText(p.Name, name)) return &p;
    return nullptr;
}

bool IsCompanyParameter(std::string_view name) {
    for (std::string_view p : kCompanyParameters)
        if (rtl::SameText(p, name)) return true;
    return false;
}

} // namespace appserver
