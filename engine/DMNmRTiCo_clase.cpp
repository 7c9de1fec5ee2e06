// DMNmRTiCo: the data module's class description (its components and
// handlers as its resource names them) and the binding of the templates'
// scripts.
#include "engine/DMNmRTiCo.h"
#include "engine/DMNmRTiCo_guiones.h"
#include "shell/module_resources.h"

namespace DMNmRTiCo {

// The base call comes first. The template pointers are dereferenced without a test, so all six
// must have been filled from the resource by the time this runs.
void TDtmNmRTiCo::Loaded() {
    vcl::TDataModule::Loaded();
    // Templates go in pairs: both members share a script variant, and the last argument is true
    // for the Excel one.
    EnlazarGuion(*frxRptNmDORVA, TVarianteGuion::ValorYCantidad, false);
    EnlazarGuion(*frxRptNmDORVAExcel, TVarianteGuion::ValorYCantidad, true);
    EnlazarGuion(*frxRptNmRTiCo, TVarianteGuion::ValorOCantidad, false);
    EnlazarGuion(*frxRptNmRTiCoExcel, TVarianteGuion::ValorOCantidad, true);
    EnlazarGuion(*frxRptNmRTCRE, TVarianteGuion::Resumido, false);
    EnlazarGuion(*frxRptNmRTCREExcel, TVarianteGuion::Resumido, true);
}

// Links the names used in the resource to members of the class, in two parts: component and field
// pointers, then event handlers.
void TDtmNmRTiCo::DescribeClass(classes::TClassBuilder<TDtmNmRTiCo>& b) {
    using T = TDtmNmRTiCo;
    // The strings are the lookup keys, so renaming a member in C++ must leave its string unchanged
    // unless the resource is renamed with it. A new component needs an entry here besides its
    // declaration, or its pointer keeps the nullptr it starts with.
    b.Field("QryNmFuente", &T::QryNmFuente).Field("QryGrupoConc", &T::QryGrupoConc)
        .Field("QryCapturar", &T::QryCapturar).Field("QryAgrupado", &T::QryAgrupado)
        .Field("QryCodGrupos", &T::QryCodGrupos).Field("QryNmGruco", &T::QryNmGruco)
        .Field("QryEmpleados", &T::QryEmpleados).Field("QryTipoGrupos", &T::QryTipoGrupos)
        .Field("QryTiposG", &T::QryTiposG).Field("QryGnCcost", &T::QryGnCcost).Field("QryGnEmpre", &T::QryGnEmpre)
        .Field("QryBiEmple", &T::QryBiEmple).Field("QryNmGruco2", &T::QryNmGruco2)
        .Field("QryArGrupos", &T::QryArGrupos).Field("QryNmTgruc", &T::QryNmTgruc)
        .Field("QryAgrupado2", &T::QryAgrupado2).Field("CdsTitulos", &T::CdsTitulos)
        .Field("DtsCaptura", &T::DtsCaptura).Field("DtsAgrupado", &T::DtsAgrupado)
        .Field("QryCapturarfec_inic", &T::QryCapturarfec_inic).Field("QryCapturarfec_fina", &T::QryCapturarfec_fina)
        .Field("QryTiposGcod_tgru", &T::QryTiposGcod_tgru).Field("QryNmGruconom_gruc", &T::QryNmGruconom_gruc)
        .Field("QryNmGrucocod_gruc", &T::QryNmGrucocod_gruc).Field("CdsTitulosTitulo", &T::CdsTitulosTitulo)
        .Field("frxRptNmDORVA", &T::frxRptNmDORVA).Field("frxRptNmDORVAExcel", &T::frxRptNmDORVAExcel)
        .Field("frxRptNmRTiCo", &T::frxRptNmRTiCo).Field("frxRptNmRTiCoExcel", &T::frxRptNmRTiCoExcel)
        .Field("frxRptNmRTCRE", &T::frxRptNmRTCRE).Field("frxRptNmRTCREExcel", &T::frxRptNmRTCREExcel)
        .Field("frxXLSExport1", &T::frxXLSExport1).Field("frxPDFExport1", &T::frxPDFExport1);
    // Event handlers are matched by name as well. The two Validate handlers and the AfterScroll
    // one serve the datasets, and the GetValue ones serve the six templates, one each.
    b.Method("QryCapturarfec_inicValidate", &T::QryCapturarfec_inicValidate)
        .Method("QryCapturarfec_finaValidate", &T::QryCapturarfec_finaValidate)
        .Method("QryAgrupadoAfterScroll", &T::QryAgrupadoAfterScroll)
        .Method("frxRptNmDORVAGetValue", &T::frxRptNmDORVAGetValue)
        .Method("frxRptNmDORVAExcelGetValue", &T::frxRptNmDORVAExcelGetValue)
        .Method("frxRptNmRTiCoGetValue", &T::frxRptNmRTiCoGetValue)
        .Method("frxRptNmRTiCoExcelGetValue", &T::frxRptNmRTiCoExcelGetValue)
        .Method("frxRptNmRTCREGetValue", &T::frxRptNmRTCREGetValue)
        .Method("frxRptNmRTCREExcelGetValue", &T::frxRptNmRTCREExcelGetValue);
}

// Registers the class under its parent together with this module's resources, the source of the
// names listed above.
MORVEX_REGISTER_CLASS(TDtmNmRTiCo, vcl::TDataModule, &ModuleResources())

} // namespace DMNmRTiCo
