/*
 * Turns a person's selection into a new statement for the dataset and reopens it. Click offers the
 * fields to the query dialog, QbeRequestFromAnswer checks the answer, and Aplicar builds the
 * statement and runs it. Statements start from base_, which Inicializar takes from the dataset, so
 * a new selection replaces the last one instead of piling up on it. Inicializar therefore has to
 * run before any query, once the dataset holds its own statement.
 */
#include "platform/maker/qbe.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"

namespace maker {

namespace {
bool EsAuditoria(const std::string& name) {
    return rtl::SameText(name, "ACT_USUA") || rtl::SameText(name, "ACT_HORA") || rtl::SameText(name, "ACT_ESTA");
}
} // namespace

TMSDBQbe::TMSDBQbe(classes::TComponent* owner) : vcl::TSpeedButton(owner) {}

// Has to be called again when the dataset is given a different base statement; otherwise the next
// query goes back to the old one.
void TMSDBQbe::Inicializar(bool pBoAuditoria) {
    auditoria_ = pBoAuditoria;
    base_ = dataSet_ ? dataSet_->CommandText() : std::string();
    ultima_ = {};
}

std::vector<TQbeField> TMSDBQbe::Campos() const {
    std::vector<TQbeField> out;
    if (!dataSet_) return out;
    const data::TFields& fields = dataSet_->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const data::TField* f = fields[i];
        // Calculated and lookup fields have no column in the statement to set a condition on.
        if (f->FieldKind() != data::TFieldKind::fkData) continue;
        // With auditoria_ false, the audit columns are missing both from the dialog and from the
        // fields handed to BuildQbeStatement.
        if (!auditoria_ && EsAuditoria(f->FieldName())) continue;
        out.push_back({f->FieldName(), f->DisplayLabel(), f->DataType()});
    }
    return out;
}

void TMSDBQbe::Reabrir(const std::string& statement, bool openAlways) {
    // Read before Close, which would make it false. Mquery leaves a closed dataset closed, while
    // Aplicar opens it in either case.
    const bool abierto = dataSet_->Active();
    dataSet_->Close();
    dataSet_->SetCommandText(statement);
    if (abierto || openAlways) dataSet_->Open();
}

void TMSDBQbe::Mquery(const std::string& pStCondicion) {
    if (!dataSet_) return;
    Reabrir(BuildQbeStatement(base_, Campos(), {}, pStCondicion, SQLUpperCase, FormatoFecha), false);
}

void TMSDBQbe::Aplicar(const TQbeRequest& request) {
    if (!dataSet_) throw rtl::Exception("La selección no tiene un conjunto de datos");
    // The company's rows only: the company code joins the conditions when
    // the statement carries the company column.
    TQbeRequest r = request;
    // The fields are collected while the dataset still stands as it was, before Reabrir closes it.
    std::vector<TQbeField> campos = Campos();
    bool conEmpresa = false;
    for (const auto& c : campos)
        if (rtl::SameText(c.Name, "COD_EMPR")) conEmpresa = true;
    // With CodigoEmpresa "01", the condition COD_EMPR = 01 goes in front of the person's own. An
    // empty code adds no condition.
    if (conEmpresa && !CodigoEmpresa.empty()) r.Conditions.insert(r.Conditions.begin(), {"COD_EMPR", "=", {CodigoEmpresa}});
    std::string statement = BuildQbeStatement(base_, campos, r, "", SQLUpperCase, FormatoFecha);
    Reabrir(statement, true);
    // Keeps the request as it was given, without the company condition, and only after the
    // reopening succeeded.
    ultima_ = request;
}

// A missing key gives an empty text, but a key of the wrong type raises, so a malformed answer
// stops before the dataset is touched.
TQbeRequest QbeRequestFromAnswer(const nlohmann::json& payload) {
    TQbeRequest r;
    auto text = [](const nlohmann::json& j, const char* key) -> std::string {
        if (!j.contains(key)) return {};
        if (!j[key].is_string()) throw rtl::Exception(std::string("La selección trae un valor no válido en ") + key);
        return j[key].get<std::string>();
    };
    if (payload.contains("conditions") && payload["conditions"].is_array())
        for (const auto& c : payload["conditions"]) {
            TQbeCondition cond{text(c, "field"), text(c, "operator"), {}};
            // A "values" array wins over a single "value": {"value": "5"} gives the one value 5,
            // and with neither key the list stays empty.
            if (c.contains("values") && c["values"].is_array())
                for (const auto& v : c["values"]) {
                    if (!v.is_string()) throw rtl::Exception("La selección trae un valor no válido");
                    cond.Values.push_back(v.get<std::string>());
                }
            else if (c.contains("value"))
                cond.Values.push_back(text(c, "value"));
            r.Conditions.push_back(std::move(cond));
        }
    // An ordering is descending only for a true boolean; a missing "descending" or a text such as
    // "yes" sorts ascending.
    if (payload.contains("orderings") && payload["orderings"].is_array())
        for (const auto& o : payload["orderings"])
            r.Orderings.push_back({text(o, "field"), o.contains("descending") && o["descending"].is_boolean() &&
                                                         o["descending"].get<bool>()});
    return r;
}

void TMSDBQbe::Click() {
    vcl::TSpeedButton::Click();
    if (!dataSet_) return;
    std::vector<TQbeField> campos = Campos();
    nlohmann::json payload;
    payload["fields"] = nlohmann::json::array();
    for (const auto& c : campos)
        payload["fields"].push_back({{"name", c.Name}, {"label", c.Label}, {"type", data::FieldTypeName(c.Type)}});
    payload["operators"] = QbeOperators();
    payload["conditions"] = nlohmann::json::array();
    payload["orderings"] = nlohmann::json::array();
    bool aceptado;
    {
        // The modal scope ends with this block, so the query in Aplicar runs after it is over.
        vcl::TModalScope modal;
        aceptado = vcl::UiDriver().ExecuteDialog("qbe", payload);
    }
    if (!aceptado) return;
    Aplicar(QbeRequestFromAnswer(payload));
}

void TMSDBQbe::DescribeClass(classes::TClassBuilder<TMSDBQbe>& b) {
    b.Prop("PermiteFiltro", &TMSDBQbe::PermiteFiltro).Prop("SQLUpperCase", &TMSDBQbe::SQLUpperCase);
}

MORVEX_REGISTER_CLASS(TMSDBQbe, vcl::TSpeedButton, nullptr)

} // namespace maker
