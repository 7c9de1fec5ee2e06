#pragma once
// TMSDBQbe: the query-by-example button.  Bound to a dataset, it takes that
// dataset's statement as its base; a click opens the selection-and-ordering
// dialog (through the user-interface driver), writes the person's
// conditions and orderings after the base statement (qbe_sql.h) and reopens
// the dataset with the selected rows.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/client_dataset.h"
#include "platform/maker/controls.h"
#include "platform/maker/qbe_sql.h"
#include "platform/vcl/buttons.h"

namespace maker {

// The conditions and orderings of the dialog's answer: "conditions" (each
// with "field", "operator" and "values", or one "value") and "orderings"
// (each with "field" and "descending").  Raises rtl::Exception for a value
// that is not a text.
TQbeRequest QbeRequestFromAnswer(const nlohmann::json& payload);

class TMSDBQbe : public vcl::TSpeedButton {
public:
    explicit TMSDBQbe(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TMSDBQbe>& b);

    bool PermiteFiltro = false;
    bool SQLUpperCase = false;
    std::string FormatoFecha;
    std::string CodigoEmpresa;

    void SetDataset(data::TClientDataSet* dataSet) { dataSet_ = dataSet; }
    data::TClientDataSet* Dataset() const { return dataSet_.get(); }
    // Takes the bound dataset's statement as the base; the audit fields are
    // offered only when the user may see them.
    void Inicializar(bool pBoAuditoria);
    // The base statement with one more condition; the dataset is reopened
    // when it was open.
    void Mquery(const std::string& pStCondicion);
    // The dialog, then the new statement and the reopened dataset.
    void Click() override;
    // Applies a selection without the dialog (what the dialog returns).
    void Aplicar(const TQbeRequest& request);

    const std::string& Base() const { return base_; }

private:
    std::vector<TQbeField> Campos() const;
    void Reabrir(const std::string& statement, bool openAlways);

    classes::TRef<data::TClientDataSet> dataSet_;
    std::string base_;
    bool auditoria_ = false;
    TQbeRequest ultima_;
};

} // namespace maker
