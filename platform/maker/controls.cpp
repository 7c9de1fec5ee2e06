/*
 * Carries the behaviour of the maker's input controls: row colours, the notes and date dialogs,
 * and the navigator's buttons. Both dialog buttons run the inherited click, fill a JSON payload
 * and hand it to the user-interface driver, which puts the person's answer in the same payload. An
 * accepted answer then goes to the application server (notes) or into the dataset's field (date).
 * A button without its server or data source stops after the inherited click.
 */
#include "platform/maker/controls.h"

#include "platform/classes/reader.h"
#include "platform/data/db.h"
#include "platform/rtl/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"

namespace maker {

// The index is the button's position, so the order here and the length of twelve have to match the
// buttons the navigator's constructor creates.
const char* const BtnHintOpcion[12] = {"Primer registro", "Registro anterior", "Registro siguiente",
                                       "Último registro", "Insertar registro", "Borrar registro",
                                       "Modificar registro", "Grabar cambios", "Cancelar cambios",
                                       "Refrescar datos", "Aplicar actualizaciones", "Cancelar actualizaciones"};

// ------------------------------------------------------------------ grid

TMorvexDBgrid::TMorvexDBgrid(classes::TComponent* owner) : vcl::TDBGrid(owner) {}

// Setting a single colour also switches colouring on, while 'G' ignores pVrValor. After 'G' with
// pBoApagar true, for example, an 'F' call brings colouring back with the new focus colour and the
// row colours held before.
void TMorvexDBgrid::EstablecerColores(bool pBoApagar, char pChCodigo, const rtl::Variant& pVrValor) {
    switch (pChCodigo) {
    case 'F': ColorFoco = pVrValor.AsInteger(); ColoresActivos = true; break;
    case 'A': ColorFilaA = pVrValor.AsInteger(); ColoresActivos = true; break;
    case 'B': ColorFilaB = pVrValor.AsInteger(); ColoresActivos = true; break;
    case 'G':
        if (pBoApagar) {
            ColoresActivos = false;
        } else {
            ColorFilaA = vcl::clWhite;
            ColorFilaB = vcl::clWhite;
            ColorFoco = vcl::clBlue;
            ColoresActivos = true;
        }
        break;
    // An unknown code changes nothing, so it leaves without the repaint below.
    default: return;
    }
    Repaint();
}

void TMorvexDBgrid::DescribeClass(classes::TClassBuilder<TMorvexDBgrid>& b) {
    // Builds one setter per colour member. The form resource may hold a colour as an identifier,
    // looked up by name, or as a plain number, and both forms have to load.
    auto color = [](vcl::TColor TMorvexDBgrid::*member) {
        return [member](TMorvexDBgrid& g, const classes::TResValue& v, classes::TReader&) {
            g.*member = v.kind == classes::TResValue::Kind::Ident ? vcl::StringToColor(v.AsIdent())
                                                                 : static_cast<vcl::TColor>(v.AsInteger());
        };
    };
    b.Setter("ColorFilaA", color(&TMorvexDBgrid::ColorFilaA))
        .Setter("ColorFilaB", color(&TMorvexDBgrid::ColorFilaB))
        .Setter("ColorFoco", color(&TMorvexDBgrid::ColorFoco));
}

// ------------------------------------------------------------------ notes

TMNotas::TMNotas(classes::TComponent* owner) : vcl::TSpeedButton(owner) {}

bool TMNotas::ExistenNotas() {
    if (!servidor_) return false;
    // Invoke takes pointers, so each argument needs a named variable that outlives the call. The
    // order is function name, data in, data out, error text; the server writes its answer into the
    // last two.
    rtl::Variant nombre = std::string("ExistenNotas"), forma = Forma, salida, error = std::string();
    if (servidor_->AppServer().Invoke("ExecRemoteFunction", {&nombre, &forma, &salida, &error}).AsInteger() != 0)
        throw rtl::Exception(error.AsString());
    return salida.AsBoolean();
}

void TMNotas::Click() {
    vcl::TSpeedButton::Click();
    if (!servidor_) return;
    rtl::Variant nombre = std::string("LeerNotas"), forma = Forma, salida, error = std::string();
    // The notes are read before the dialog opens, so a refusal by the server raises here and no
    // dialog appears.
    if (servidor_->AppServer().Invoke("ExecRemoteFunction", {&nombre, &forma, &salida, &error}).AsInteger() != 0)
        throw rtl::Exception(error.AsString());
    nlohmann::json payload = {{"form", Forma}, {"title", TituloForma}, {"user", Usuario}};
    payload["notes"] = nlohmann::json::array();
    // Both bounds are inclusive: bounds 0 and 2 give three notes. An answer that is no array
    // leaves the list empty and the dialog still opens, so a first note can be written.
    if (salida.IsArray())
        for (int i = salida.LowBound(); i <= salida.HighBound(); ++i) payload["notes"].push_back(salida[i].AsString());
    vcl::TModalScope modal;
    if (!vcl::UiDriver().ExecuteDialog("notes", payload)) return;
    // A missing, non-text or empty "new" means there is nothing to save.
    if (payload.contains("new") && payload["new"].is_string() && !payload["new"].get<std::string>().empty()) {
        rtl::Variant guardar = std::string("GuardarNota");
        // GuardarNota takes its input as one array, the form code first and the note's text
        // second.
        rtl::Variant datos = rtl::Variant::ArrayOf({rtl::Variant(Forma), rtl::Variant(payload["new"].get<std::string>())});
        rtl::Variant nada, err = std::string();
        if (servidor_->AppServer().Invoke("ExecRemoteFunction", {&guardar, &datos, &nada, &err}).AsInteger() != 0)
            throw rtl::Exception(err.AsString());
    }
}

void TMNotas::DescribeClass(classes::TClassBuilder<TMNotas>& b) {
    b.Prop("TituloForma", &TMNotas::TituloForma).Prop("Forma", &TMNotas::Forma);
}

// ------------------------------------------------------------------ date picker

TMsFecha::TMsFecha(classes::TComponent* owner) : vcl::TSpeedButton(owner) {}

void TMsFecha::Click() {
    vcl::TSpeedButton::Click();
    data::TDataSet* ds = dataSource_ ? dataSource_->DataSet() : nullptr;
    if (!ds || DatField.empty()) return;
    data::TField* f = ds->FieldByName(DatField);
    nlohmann::json payload = {{"field", DatField}};
    // A null field sends no "date" key at all, which is how the dialog can tell that there is no
    // current date.
    if (!f->IsNull()) payload["date"] = rtl::DateToStr(f->AsDateTime());
    vcl::TModalScope modal;
    if (!vcl::UiDriver().ExecuteDialog("date", payload)) return;
    if (!payload.contains("date") || !payload["date"].is_string()) return;
    // Converted before Edit, so a text that fails to convert leaves the dataset's state as it was.
    // The answer has to be in the format DateToStr writes.
    rtl::TDateTime d = rtl::StrToDate(payload["date"].get<std::string>());
    // A record already being edited or inserted keeps its state; Edit is for the other states. The
    // new date is not posted here.
    if (ds->State() != data::TDataSetState::dsEdit && ds->State() != data::TDataSetState::dsInsert) ds->Edit();
    f->SetAsDateTime(d);
}

void TMsFecha::DescribeClass(classes::TClassBuilder<TMsFecha>& b) {
    b.Prop("DatField", &TMsFecha::DatField)
        .Ref<data::TDataSource>("DataSource", std::function<void(TMsFecha&, data::TDataSource*)>(
                                                  [](TMsFecha& o, data::TDataSource* s) { o.SetDataSource(s); }));
}

// ------------------------------------------------------------------ navigator

TMNavegador::TMNavegador(classes::TComponent* owner) : vcl::TWinControl(owner) {
    // The navigator is both owner and parent of each button. Creation order decides which hint of
    // BtnHintOpcion belongs to which button.
    for (int i = 0; i < 12; ++i) {
        auto* boton = new TNavButton(this);
        boton->SetParent(this);
    }
}

void TMNavegador::DescribeClass(classes::TClassBuilder<TMNavegador>& b) {
    b.Strings("Hints.Strings", [](TMNavegador& n) -> rtl::TStrings& { return n.Hints; });
}

// Each entry pairs a class with its direct base. TNavButton has none, since the navigator creates
// its buttons itself.
MORVEX_REGISTER_CLASS(TMorvexDBgrid, vcl::TDBGrid, nullptr)
MORVEX_REGISTER_CLASS(TMNotas, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMsCmbCodigo, vcl::TComboBox, nullptr)
MORVEX_REGISTER_CLASS(TMsListCodigo, vcl::TListBox, nullptr)
MORVEX_REGISTER_CLASS(TMsFecha, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMPField, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMPQuery, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMNivel, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMsDivPol, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMsHora, vcl::TSpeedButton, nullptr)
MORVEX_REGISTER_CLASS(TMNavegador, vcl::TWinControl, nullptr)

} // namespace maker
