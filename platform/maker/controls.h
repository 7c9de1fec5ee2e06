#pragma once
// The maker's input components: the data grid with its row colours, the
// notes button, the code combo and list boxes, the date picker, the field,
// query, level, political-division and time buttons, and the navigator.
#include <string>

#include "platform/maker/connection.h"
#include "platform/rtl/stringlist.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/stdctrls.h"

namespace maker {

class TMorvexDBgrid : public vcl::TDBGrid {
public:
    explicit TMorvexDBgrid(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TMorvexDBgrid>& b);

    vcl::TColor ColorFilaA = vcl::clWhite;
    vcl::TColor ColorFilaB = vcl::clWhite;
    vcl::TColor ColorFoco = vcl::clBlue;
    bool ColoresActivos = true;
    // Code "F", "A" or "B" with a colour; "G" with a null value puts the
    // default colours back (off false) or switches colouring off (off true).
    void EstablecerColores(bool pBoApagar, char pChCodigo, const rtl::Variant& pVrValor);
};

class TMNotas : public vcl::TSpeedButton {
public:
    explicit TMNotas(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TMNotas>& b);

    std::string TituloForma;
    std::string Forma;
    std::string Usuario;
    void SetServidor(SDCOMConnection* connection) { servidor_ = connection; }
    // Whether the application server keeps notes for the form code.
    bool ExistenNotas();
    // A click opens the notes dialog for the form code.
    void Click() override;

private:
    classes::TRef<SDCOMConnection> servidor_;
};

class TMsCmbCodigo : public vcl::TComboBox {
public:
    using vcl::TComboBox::TComboBox;
    static void DescribeClass(classes::TClassBuilder<TMsCmbCodigo>&) {}
    // One code text per item, position for position.
    rtl::TStringList Codigos;
};

class TMsListCodigo : public vcl::TListBox {
public:
    using vcl::TListBox::TListBox;
    static void DescribeClass(classes::TClassBuilder<TMsListCodigo>&) {}
    rtl::TStringList Codigos;
};

// The date picker: writes the date a person picks into its field.
class TMsFecha : public vcl::TSpeedButton {
public:
    explicit TMsFecha(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TMsFecha>& b);
    std::string DatField;
    data::TDataSource* DataSource() const { return dataSource_.get(); }
    void SetDataSource(data::TDataSource* s) { dataSource_ = s; }
    void Click() override;

private:
    classes::TRef<data::TDataSource> dataSource_;
};

class TMPField : public vcl::TSpeedButton {
public:
    using vcl::TSpeedButton::TSpeedButton;
    static void DescribeClass(classes::TClassBuilder<TMPField>&) {}
    void SetServidor(SDCOMConnection* c) { servidor_ = c; }

private:
    classes::TRef<SDCOMConnection> servidor_;
};

class TMPQuery : public vcl::TSpeedButton {
public:
    using vcl::TSpeedButton::TSpeedButton;
    static void DescribeClass(classes::TClassBuilder<TMPQuery>&) {}
    void SetServidor(SDCOMConnection* c) { servidor_ = c; }
    std::string Programa;
    std::string Usuario;

private:
    classes::TRef<SDCOMConnection> servidor_;
};

class TMNivel : public vcl::TSpeedButton {
public:
    using vcl::TSpeedButton::TSpeedButton;
    static void DescribeClass(classes::TClassBuilder<TMNivel>&) {}
};

class TMsDivPol : public vcl::TSpeedButton {
public:
    using vcl::TSpeedButton::TSpeedButton;
    static void DescribeClass(classes::TClassBuilder<TMsDivPol>&) {}
};

class TMsHora : public vcl::TSpeedButton {
public:
    using vcl::TSpeedButton::TSpeedButton;
    static void DescribeClass(classes::TClassBuilder<TMsHora>&) {}
};

// A navigator button.
class TNavButton : public vcl::TSpeedButton {
public:
    using vcl::TSpeedButton::TSpeedButton;
    std::string ClassName() const override { return "TNavButton"; }
};

// The data navigator: its buttons are child controls of class TNavButton.
class TMNavegador : public vcl::TWinControl {
public:
    explicit TMNavegador(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<TMNavegador>& b);
    rtl::TStringList Hints;
};

// The navigator's button hints, in button order.
extern const char* const BtnHintOpcion[12];

} // namespace maker
