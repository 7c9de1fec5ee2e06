// UPARAREP: the preparation of the maker's components (glyphs, sizes, hint
// hooks, connection).
#include <memory>

#include "platform/vcl/application.h"
#include "platform/vcl/graphics.h"
#include "shell/UPARAREP.h"
#include "shell/module_resources.h"

namespace UPARAREP {

// Walks the components the form owns and sets each one up by its class. The tests are separate
// ifs, not a chain, so a component that matches two classes gets both treatments and keeps the
// glyph loaded last.
void TfrmFormaReporte::PrepararComponentes() {
    auto glyph = std::make_unique<vcl::TBitmap>();
    auto ponerGlyph = [&](vcl::TSpeedButton* boton, const char* recurso) {
        glyph->LoadFromResourceName(ModuleResources(), recurso);
        boton->NumGlyphs = 2;
        boton->Glyph.Assign(*glyph);
        boton->SetHeight(28);
        boton->SetWidth(28);
    };
    // Not every button that gets a glyph is hooked: TMsFecha, TMsDivPol, TMsHora and TMNivel take
    // the picture and the 28 by 28 size only.
    auto ganchosHint = [this](vcl::TControl* c) {
        c->OnMouseEnter.Bind(this, "ObjectMouseEnter", [this](rtl::TObject* s) { ObjectMouseEnter(s); });
        c->OnMouseLeave.Bind(this, "ObjectMouseLeave", [this](rtl::TObject* s) { ObjectMouseLeave(s); });
    };
    for (int i = 0; i < ComponentCount(); ++i) {
        classes::TComponent* c = Components(i);
        if (auto* x = dynamic_cast<maker::TMPField*>(c)) { ponerGlyph(x, "MPFIELD"); ganchosHint(x); }
        if (auto* x = dynamic_cast<maker::TMNotas*>(c); x && x->Name() != "NotasMorvex") {
            ponerGlyph(x, "NOTAS");
            ganchosHint(x);
        }
        if (auto* x = dynamic_cast<maker::TMsFecha*>(c)) ponerGlyph(x, "Fecha");
        if (auto* x = dynamic_cast<maker::TMPQuery*>(c)) { ponerGlyph(x, "MPQUERY"); ganchosHint(x); }
        if (auto* x = dynamic_cast<maker::TMsDivPol*>(c)) ponerGlyph(x, "MsDivPol");
        if (auto* x = dynamic_cast<maker::TMsHora*>(c)) ponerGlyph(x, "MsHora");
        if (auto* x = dynamic_cast<maker::TMSDBQbe*>(c); x && x != DBQbe1) { ponerGlyph(x, "QBE"); ganchosHint(x); }
        if (auto* x = dynamic_cast<maker::TMNivel*>(c)) ponerGlyph(x, "MNivel");
        if (auto* x = dynamic_cast<maker::TMNavegador*>(c)) {
            x->SetHeight(28);
            // Hints that are already present are kept, so a second run adds none. An empty list
            // gets entries 0 to 11 of BtnHintOpcion.
            if (x->Hints.Count() == 0)
                for (int k = 0; k < 12; ++k) x->Hints.Add(maker::BtnHintOpcion[k]);
            // The navigator's buttons are reached as its child controls and picked by exact class
            // name, so a child of another class stays unhooked.
            for (int k = 0; k < x->ControlCount(); ++k) {
                vcl::TControl* hijo = x->Controls(k);
                if (hijo->ClassName() == "TNavButton") ganchosHint(hijo);
            }
        }
    }
}

// Hands over gStPrograma and gStUsuario as they stand at the call, so both must be set beforehand.
// Unlike PrepararComponentes, it includes NotasMorvex.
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
            x->Hint = "Notas " + vcl::Application().Title();
            x->ShowHint = true;
        }
    }
}

} // namespace UPARAREP
