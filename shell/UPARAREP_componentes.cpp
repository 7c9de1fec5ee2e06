// UPARAREP: the base form's class description and the preparation of the
// maker's components (glyphs, sizes, hint hooks, connection).
#include <memory>

#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"
#include "shell/UPARAREP.h"
#include "shell/module_resources.h"

namespace UPARAREP {

// Gets the maker's components ready by walking the form's own component list and testing each
// entry's class. One pass gives the buttons their glyph, size and hover hooks; the other,
// AsignarServidor, hands out the connection and the session values. Neither pass reads what the
// other sets. The class description ties component and handler names to members, and the
// registration at the end names the ancestor and the module resources, from which the glyphs are
// also loaded.
void TfrmFormaReporte::PrepararComponentes() {
    auto glyph = std::make_unique<vcl::TBitmap>();
    // One bitmap serves every button: the next load overwrites it and it is freed when the method
    // returns, so this relies on Assign copying the picture. NumGlyphs 2 means the resource holds
    // two button states side by side.
    auto ponerGlyph = [&](vcl::TSpeedButton* boton, const char* recurso) {
        glyph->LoadFromResourceName(ModuleResources(), recurso);
        boton->NumGlyphs = 2;
        boton->Glyph.Assign(*glyph);
        boton->SetHeight(28);
        boton->SetWidth(28);
    };
    // Captures only this, by value, because the handlers run after this method has returned;
    // references to its locals, as ponerGlyph holds, would dangle by then.
    auto ganchosHint = [this](vcl::TControl* c) {
        c->OnMouseEnter.Bind(this, "ObjectMouseEnter", [this](rtl::TObject* s) { ObjectMouseEnter(s); });
        c->OnMouseLeave.Bind(this, "ObjectMouseLeave", [this](rtl::TObject* s) { ObjectMouseLeave(s); });
    };
    for (int i = 0; i < ComponentCount(); ++i) {
        classes::TComponent* c = Components(i);
        if (auto* x = dynamic_cast<maker::TMPField*>(c)) { ponerGlyph(x, "MPFIELD"); ganchosHint(x); }
        // The form's own notes button is left out by name, so its glyph and hooks are not touched
        // here; AsignarServidor does include it.
        if (auto* x = dynamic_cast<maker::TMNotas*>(c); x && x->Name() != "NotasMorvex") {
            ponerGlyph(x, "NOTAS");
            ganchosHint(x);
        }
        if (auto* x = dynamic_cast<maker::TMsFecha*>(c)) ponerGlyph(x, "Fecha");
        if (auto* x = dynamic_cast<maker::TMPQuery*>(c)) { ponerGlyph(x, "MPQUERY"); ganchosHint(x); }
        if (auto* x = dynamic_cast<maker::TMsDivPol*>(c)) ponerGlyph(x, "MsDivPol");
        if (auto* x = dynamic_cast<maker::TMsHora*>(c)) ponerGlyph(x, "MsHora");
        // Here the exception is made by pointer: DBQbe1 keeps what it has, and other QBE buttons
        // get the glyph.
        if (auto* x = dynamic_cast<maker::TMSDBQbe*>(c); x && x != DBQbe1) { ponerGlyph(x, "QBE"); ganchosHint(x); }
        if (auto* x = dynamic_cast<maker::TMNivel*>(c)) ponerGlyph(x, "MNivel");
        if (auto* x = dynamic_cast<maker::TMNavegador*>(c)) {
            x->SetHeight(28);
            // Hints already set are kept. The check also stops a second run from adding twelve
            // more, and BtnHintOpcion must have at least twelve entries.
            if (x->Hints.Count() == 0)
                for (int k = 0; k < 12; ++k) x->Hints.Add(maker::BtnHintOpcion[k]);
            for (int k = 0; k < x->ControlCount(); ++k) {
                vcl::TControl* hijo = x->Controls(k);
                // The hooks go on the navigator's inner buttons rather than on the navigator, so
                // each button shows its own hint; they are recognised by class name.
                if (hijo->ClassName() == "TNavButton") ganchosHint(hijo);
            }
        }
    }
}

// DCOMCnction, gStPrograma and gStUsuario must hold their session values before this runs, because
// the components are given them as they stand now.
void TfrmFormaReporte::AsignarServidor() {
    for (int i = 0; i < ComponentCount(); ++i) {
        classes::TComponent* c = Components(i);
        if (auto* x = dynamic_cast<maker::TMPField*>(c)) x->SetServidor(DCOMCnction);
        if (auto* x = dynamic_cast<maker::TMPQuery*>(c)) {
            x->SetServidor(DCOMCnction);
            x->Programa = gStPrograma;
            x->Usuario = gStUsuario;
        }
        if (auto* x = dynamic_cast<maker::TMNotas*>(c)) {
            x->SetServidor(DCOMCnction);
            x->Usuario = gStUsuario;
            x->Forma = Name();
            // MostrarHintControl puts this same text in the panel for hooked notes buttons; an
            // application titled Nomina gives "Notas Nomina".
            x->Hint = "Notas " + vcl::Application().Title();
            x->ShowHint = true;
        }
    }
}

// Each string repeats a member's name and the compiler does not compare the two, so renaming or
// adding a component or handler means changing this list as well.
void TfrmFormaReporte::DescribeClass(classes::TClassBuilder<TfrmFormaReporte>& b) {
    using T = TfrmFormaReporte;
    b.Field("DtsFrm", &T::DtsFrm).Field("MnPrincipal", &T::MnPrincipal).Field("Archivo1", &T::Archivo1)
        .Field("PrepararPgina1", &T::PrepararPgina1).Field("Imprimir1", &T::Imprimir1)
        .Field("PresentacinPreliminar1", &T::PresentacinPreliminar1).Field("ColorGrilla", &T::ColorGrilla)
        .Field("PpMGrilla", &T::PpMGrilla).Field("ColorFoco1", &T::ColorFoco1)
        .Field("DesactivarColores1", &T::DesactivarColores1).Field("ColoresDefault1", &T::ColoresDefault1)
        .Field("ColorFilaA1", &T::ColorFilaA1).Field("ColorFilaB1", &T::ColorFilaB1)
        .Field("Exportar1", &T::Exportar1).Field("Texto1", &T::Texto1).Field("Dbase1", &T::Dbase1)
        .Field("Paradox1", &T::Paradox1).Field("Exportar", &T::Exportar).Field("Vacio01", &T::Vacio01)
        .Field("InfoBde", &T::InfoBde).Field("QryGnUempr", &T::QryGnUempr).Field("DCOMCnction", &T::DCOMCnction)
        .Field("ApplicationEvents", &T::ApplicationEvents).Field("PnlFrmPrncpal", &T::PnlFrmPrncpal)
        .Field("Panel2", &T::Panel2).Field("ScBFrm", &T::ScBFrm).Field("Label1", &T::Label1)
        .Field("PnlOkCancel", &T::PnlOkCancel).Field("DBQbe1", &T::DBQbe1)
        .Field("BitBtnImprimir", &T::BitBtnImprimir).Field("BitBtnAyuda", &T::BitBtnAyuda)
        .Field("BitBtnPrelimin", &T::BitBtnPrelimin).Field("BitBtnCancelar", &T::BitBtnCancelar)
        .Field("EdtTitulo", &T::EdtTitulo).Field("DBGFrm", &T::DBGFrm).Field("PnlStatus", &T::PnlStatus)
        .Field("PnlHint", &T::PnlHint).Field("pnlEmpresa", &T::pnlEmpresa).Field("dbtEmpresa", &T::dbtEmpresa)
        .Field("pnlUsuario", &T::pnlUsuario).Field("pnlPrograma", &T::pnlPrograma).Field("pnlMotor", &T::pnlMotor)
        .Field("DtsGnEmpre", &T::DtsGnEmpre).Field("CdsGnEmpre", &T::CdsGnEmpre)
        .Field("GridPanel1", &T::GridPanel1).Field("PnlMenu", &T::PnlMenu).Field("NotasMorvex", &T::NotasMorvex)
        .Field("cmbEmpresa", &T::cmbEmpresa).Field("PnlMorvex", &T::PnlMorvex).Field("ImgMorvex", &T::ImgMorvex)
        .Field("CdsGnEmpreCOD_EMPR", &T::CdsGnEmpreCOD_EMPR).Field("CdsGnEmpreINI_EMPR", &T::CdsGnEmpreINI_EMPR)
        .Field("CdsGnEmpreNOM_EMPR", &T::CdsGnEmpreNOM_EMPR).Field("CdsGnEmpreBMP_REPO", &T::CdsGnEmpreBMP_REPO)
        .Field("CdsGnEmpreNIT_EMPR", &T::CdsGnEmpreNIT_EMPR).Field("CdsGnEmprePAI_EMPR", &T::CdsGnEmprePAI_EMPR);
    // Event handlers are listed; helpers such as GuardarColores and ExportarGrilla are not. Names
    // passed to Bind, such as ObjectMouseEnter, are spelled the same way here.
    b.Method("FormCreate", &T::FormCreate)
        .Method("FormClose", &T::FormClose)
        .Method("CustomColor", &T::CustomColor)
        .Method("ColorFoco1Click", &T::ColorFoco1Click)
        .Method("ColorFilaA1Click", &T::ColorFilaA1Click)
        .Method("ColorFilaB1Click", &T::ColorFilaB1Click)
        .Method("ColoresDefault1Click", &T::ColoresDefault1Click)
        .Method("DesactivarColores1Click", &T::DesactivarColores1Click)
        .Method("Texto1Click", &T::Texto1Click)
        .Method("FormKeyPress", &T::FormKeyPress)
        .Method("cmbEmpresaChange", &T::cmbEmpresaChange)
        .Method("ImgMorvexClick", &T::ImgMorvexClick)
        .Method("NotasMorvexClick", &T::NotasMorvexClick)
        .Method("BitBtnAyudaClick", &T::BitBtnAyudaClick)
        .Method("BitBtnCancelarClick", &T::BitBtnCancelarClick)
        .Method("ObjectMouseEnter", &T::ObjectMouseEnter)
        .Method("ObjectMouseLeave", &T::ObjectMouseLeave)
        .Method("ApplicationEventsModalBegin", &T::ApplicationEventsModalBegin)
        .Method("ApplicationEventsModalEnd", &T::ApplicationEventsModalEnd)
        .Method("AppException", &T::AppException)
        .Method("MostrarAyuda", &T::MostrarAyuda)
        .Method("ActivarQBE", &T::ActivarQBE)
        .Method("QBE1Click", &T::QBE1Click)
        .Method("MostrarAdmonTareas", &T::MostrarAdmonTareas)
        .Method("TvRptPreview", &T::TvRptPreview);
}

MORVEX_REGISTER_CLASS(TfrmFormaReporte, maker::TFrmCliAncestro, &ModuleResources())

} // namespace UPARAREP
