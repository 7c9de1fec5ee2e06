#pragma once
// DMNmRTiCo: the data module of the concept-group report: its remote
// datasets, the grouped statements, the row detail and column titles, the
// report templates' value callbacks, and the request state that the
// parameter form, the templates and the printed layouts share.
#include <array>
#include <cstdint>
#include <string>

#include "platform/data/db.h"
#include "platform/maker/components.h"
#include "platform/report/engine/db_dataset.h"
#include "platform/report/engine/report.h"
#include "platform/report/exports.h"
#include "platform/vcl/forms.h"

namespace DMNmRTiCo {

struct TGrupos {
    std::string Nom_Grupo;
    std::int16_t Cod_Grupo = 0;
};

struct TGrupoTipos {
    std::array<TGrupos, 6> Grupos;  // slots 1..6 are Grupos[0..5]
    std::int16_t Cod_Tipo = 0;
    std::int16_t Can_Grupos = 0;
};

class TDtmNmRTiCo : public vcl::TDataModule {
public:
    explicit TDtmNmRTiCo(classes::TComponent* owner);
    ~TDtmNmRTiCo() override;
    static void DescribeClass(classes::TClassBuilder<TDtmNmRTiCo>& b);

    maker::SClientDataSet* QryNmFuente = nullptr;
    maker::SClientDataSet* QryGrupoConc = nullptr;
    maker::SClientDataSet* QryCapturar = nullptr;
    maker::SClientDataSet* QryAgrupado = nullptr;
    maker::SClientDataSet* QryCodGrupos = nullptr;
    maker::SClientDataSet* QryNmGruco = nullptr;
    maker::SClientDataSet* QryEmpleados = nullptr;
    maker::SClientDataSet* QryTipoGrupos = nullptr;
    maker::SClientDataSet* QryTiposG = nullptr;
    maker::SClientDataSet* QryGnCcost = nullptr;
    maker::SClientDataSet* QryGnEmpre = nullptr;
    maker::SClientDataSet* QryBiEmple = nullptr;
    maker::SClientDataSet* QryNmGruco2 = nullptr;
    maker::SClientDataSet* QryArGrupos = nullptr;
    maker::SClientDataSet* QryNmTgruc = nullptr;
    maker::SClientDataSet* QryAgrupado2 = nullptr;
    data::TClientDataSet* CdsTitulos = nullptr;
    data::TDataSource* DtsCaptura = nullptr;
    data::TDataSource* DtsAgrupado = nullptr;
    data::TDateTimeField* QryCapturarfec_inic = nullptr;
    data::TDateTimeField* QryCapturarfec_fina = nullptr;
    data::TSmallintField* QryTiposGcod_tgru = nullptr;
    data::TStringField* QryNmGruconom_gruc = nullptr;
    data::TSmallintField* QryNmGrucocod_gruc = nullptr;
    data::TStringField* CdsTitulosTitulo = nullptr;

    // The six report templates, their report datasets and export components.
    report::TfrxReport* frxRptNmDORVA = nullptr;
    report::TfrxReport* frxRptNmDORVAExcel = nullptr;
    report::TfrxReport* frxRptNmRTiCo = nullptr;
    report::TfrxReport* frxRptNmRTiCoExcel = nullptr;
    report::TfrxReport* frxRptNmRTCRE = nullptr;
    report::TfrxReport* frxRptNmRTCREExcel = nullptr;
    report::TfrxXLSExport* frxXLSExport1 = nullptr;
    report::TfrxPDFExport* frxPDFExport1 = nullptr;

    // Binds the templates' scripts once the resource has been read.
    void Loaded() override;

    void Inicializar();
    void ActualizarFuente();

    void QryCapturarfec_inicValidate(data::TField* Sender);
    void QryCapturarfec_finaValidate(data::TField* Sender);
    void QryAgrupadoAfterScroll(data::TDataSet* DataSet);

    void frxRptNmDORVAGetValue(const std::string& VarName, rtl::Variant& Value);
    void frxRptNmDORVAExcelGetValue(const std::string& VarName, rtl::Variant& Value);
    void frxRptNmRTiCoGetValue(const std::string& VarName, rtl::Variant& Value);
    void frxRptNmRTiCoExcelGetValue(const std::string& VarName, rtl::Variant& Value);
    void frxRptNmRTCREGetValue(const std::string& VarName, rtl::Variant& Value);
    void frxRptNmRTCREExcelGetValue(const std::string& VarName, rtl::Variant& Value);
};

extern TDtmNmRTiCo* DtmNmRTiCo;

extern bool gBoConfirmarFuente;
extern std::int16_t gSmFuenteAnt;
extern std::string gStTablaFuente;
extern std::array<TGrupoTipos, 50> gArGrupoTipos;  // entries 1..50 are [0..49]
extern bool gBoCant;
extern bool gBoValor;
extern std::int32_t gInGrupos;
extern bool gBoMuestra;
extern std::string gStTipoAnt;
extern std::string gStTitulo1, gStTitulo2, gStTitulo3, gStTitulo4, gStTitulo5, gStTitulo6;
extern std::int32_t gInNumColum;
// The group codes behind gStTitulo1..5 (-1 where a title has no group), so
// that each column of an employee line takes its own group's figures.
extern std::array<std::int16_t, 5> gArGrupoTitulo;

// Closes the dataset, sets its CODEMPR to the current company and reopens it.
void AbrirPorEmpresa(data::TDataSet* pDataSet);

// Pieces of the grouped statements, kept apart so that they can be checked
// line by line.
std::string LineaMedidas(bool pBoCant, bool pBoValor);
std::string ClausulaFuente(const std::string& pStComando, int pInEmpresa);

} // namespace DMNmRTiCo
