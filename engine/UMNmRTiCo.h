#pragma once
// UMNmRTiCo: the module's parameter form and main window: source, date
// range, concept groups and options of the concept-group report, and the
// print and preview request.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/maker/components.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dbctrls.h"
#include "shell/UPARAREP.h"

namespace UMNmRTiCo {

class TFrmNmRTiCo : public UPARAREP::TfrmFormaReporte {
public:
    explicit TFrmNmRTiCo(classes::TComponent* owner);
    ~TFrmNmRTiCo() override;
    static void DescribeClass(classes::TClassBuilder<TFrmNmRTiCo>& b);

    vcl::TPanel* Panel1 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TDBEdit* DBEdtfec_inic = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TDBEdit* DBEdtfec_fina = nullptr;
    maker::TMsFecha* MsFecha1 = nullptr;
    maker::TMsFecha* MsFecha2 = nullptr;
    vcl::TListBox* ListBox11 = nullptr;
    vcl::TGroupBox* GroupBox3 = nullptr;
    vcl::TCheckBox* CBValor = nullptr;
    vcl::TCheckBox* CBCant = nullptr;
    vcl::TLabel* LblNroReg = nullptr;
    vcl::TRadioGroup* RBFuente = nullptr;
    maker::TMsListCodigo* ListBox1 = nullptr;
    vcl::TCheckBox* ChkBxResumido = nullptr;
    vcl::TCheckBox* ChkExportarAExcel = nullptr;
    vcl::TListBox* ListBox2 = nullptr;

    std::int32_t LCID = 0;
    std::int16_t gSmNroFila = 0;

    // Published handlers.
    void FormCreate(rtl::TObject* Sender);
    void BitBtnProceso(rtl::TObject* Sender);
    void cmbEmpresaChange(rtl::TObject* Sender);
    void PrepararPgina1Click(rtl::TObject* Sender);
    void IniciarVariables();
    void DtsFrmDataChange(rtl::TObject* Sender, data::TField* Field);
    void RBFuenteClick(rtl::TObject* Sender);
    void ListBox1DrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State);
    void ObjectMouseLeave(rtl::TObject* Sender);

    // Public services.
    void ValidarDatos();
    void ConnectExcell();
    void DesconnectExcell();
    void ExcelCeldaAsignarValor(std::int16_t pSmColumna, std::int16_t pSmFila, const std::string& pStTexto,
                                std::int16_t pSmAlineamiento, bool pBoNegrilla);
    static std::string GetColumnCharacters(std::int32_t IntNumber);
    // Told of every cell ExcelCeldaAsignarValor is asked to write, with its
    // arguments (the printed layouts' spreadsheet rows, observed by tests).
    std::function<void(std::int16_t pSmColumna, std::int16_t pSmFila, const std::string& pStTexto,
                       std::int16_t pSmAlineamiento, bool pBoNegrilla)>
        OnCeldaAsignada;
    std::string CodiUsua();
    std::string Driver();

    // The description line of the current request.
    std::string LineaDescripcion() const;
};

extern TFrmNmRTiCo* FrmNmRTiCo;

// Whether a concept-group name is selected in the parameter form's list.
bool GrupoSeleccionado(const std::string& Nombre);

} // namespace UMNmRTiCo
