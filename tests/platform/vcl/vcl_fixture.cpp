/*
 * Supplies the form that the tests create, along with the state they run in. The resource text and
 * two generated bitmaps go into a module table, and registering TTestForm with that module lets
 * the form be built from the text, its fields and handlers matched by the names given in
 * DescribeClass. The handlers write to the form's log, which the tests compare. SetUp installs the
 * recording driver and resets the shared application; TearDown destroys the form and runs pending
 * work before the driver is removed.
 */
#include "vcl_fixture.h"

#include "platform/classes/classinfo.h"

namespace vcltest {

namespace {

// The tests rely on these numbers and on the tab orders, which differ on purpose from the order of
// the text: Combo1 comes after Panel1 here but has TabOrder 0. Every object and handler name must
// have its match in DescribeClass.
const char kTestForm[] = R"(object TestForm: TTestForm
  Caption = 'Prueba'
  BorderStyle = bsNone
  ClientWidth = 400
  ClientHeight = 300
  KeyPreview = True
  Menu = MainMenu1
  Visible = True
  OnShow = FormShow
  OnKeyPress = FormKeyPress
  object Panel1: TPanel
    Height = 50
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 1
    object Edit1: TEdit
      Left = 8
      Top = 8
      TabOrder = 1
      OnChange = Edit1Change
      OnEnter = Edit1Enter
      OnExit = Edit1Exit
    end
    object Button1: TButton
      Left = 200
      Top = 8
      Caption = '&Aceptar'
      Hint = 'Aceptar|Acepta los datos'
      ModalResult = 1
      TabOrder = 0
      OnClick = Button1Click
    end
  end
  object Combo1: TComboBox
    Style = csDropDownList
    Items.Strings = (
      'uno'
      'dos'
      'tres')
    TabOrder = 0
    OnChange = Combo1Change
  end
  object Radio1: TRadioGroup
    Caption = 'Fuente'
    Items.Strings = (
      'Acumulados'
      'Pren'#243'mina')
    ItemIndex = 0
    TabOrder = 2
    OnClick = Radio1Click
  end
  object Check1: TCheckBox
    Caption = 'Valor'
    Checked = True
    TabOrder = 3
    OnClick = Check1Click
  end
  object List1: TListBox
    Left = 10
    Top = 120
    Width = 200
    Height = 46
    Style = lbOwnerDrawFixed
    ItemHeight = 14
    MultiSelect = True
    Items.Strings = (
      'Salario'
      'Horas extra'
      'Bonos'
      'Descuentos')
    TabOrder = 4
    OnDrawItem = List1DrawItem
  end
  object Client1: TPanel
    Align = alClient
    TabOrder = 5
    object Fecha1: TSpeedButton
      Left = 4
      Top = 4
      Hint = 'Fecha'
      Flat = True
      GlyphResource = 'FECHA'
      NumGlyphs = 2
    end
    object Logo: TImage
      Left = 40
      Top = 4
      Stretch = True
      PictureResource = 'logo'
    end
  end
  object MainMenu1: TMainMenu
    object Archivo1: TMenuItem
      Caption = '&Archivo'
      object Salir1: TMenuItem
        Caption = 'Salir'
        ShortCut = 32849
        OnClick = Salir1Click
      end
    end
  end
  object AppEvents: TApplicationEvents
    OnModalBegin = AppEventsModalBegin
    OnModalEnd = AppEventsModalEnd
  end
end
)";

// Two glyphs of 25 by 25 side by side, to go with NumGlyphs = 2. Both vectors must stay above
// kTable, which copies their addresses and sizes when it is initialised, and must not be resized
// later.
std::vector<unsigned char> gGlyph = MakeBmp(50, 25, 8);
std::vector<unsigned char> gLogo = MakeBmp(3, 2);

// "Fecha" and "LOGO" differ in case from the names in the form text, so finding them depends on a
// lookup that ignores case. The text's size leaves out its closing zero, and the null entry ends
// the table.
const rtl::ResourceEntry kTable[] = {
    {"TTestForm", "dfm", reinterpret_cast<const unsigned char*>(kTestForm), sizeof kTestForm - 1},
    {"Fecha", "bmp", gGlyph.data(), gGlyph.size()},
    {"LOGO", "bmp", gLogo.data(), gLogo.size()},
    {nullptr, nullptr, nullptr, 0}};

} // namespace

// Builds an uncompressed bitmap in memory: a 14-byte file header, a 40-byte info header, a palette
// for 8 bits or fewer, then the pixels. For 50 by 25 at 8 bits the palette takes 1024 bytes, the
// pixels start at 14 + 40 + 1024 = 1078, and the file has 1078 + 52 * 25 = 2378 bytes.
std::vector<unsigned char> MakeBmp(int width, int height, int bits) {
    auto le32 = [](std::vector<unsigned char>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto le16 = [](std::vector<unsigned char>& b, std::uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    // Bitmap rows are padded to a multiple of four bytes: 50 pixels at 8 bits give (400 + 31) / 32
    // = 13 words, so 52 bytes.
    int rowBytes = ((width * bits + 31) / 32) * 4;
    int palette = bits <= 8 ? (1 << bits) * 4 : 0;
    std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette);
    std::vector<unsigned char> b = {'B', 'M'};
    le32(b, offset + static_cast<std::uint32_t>(rowBytes * height));
    le32(b, 0);
    le32(b, offset);
    le32(b, 40);
    le32(b, static_cast<std::uint32_t>(width));
    le32(b, static_cast<std::uint32_t>(height));
    le16(b, 1);
    le16(b, static_cast<std::uint16_t>(bits));
    // The remaining 24 bytes of the info header. Zero means no compression and, for the colours
    // used, the full palette of 1 << bits entries.
    for (int i = 0; i < 6; ++i) le32(b, 0);
    b.resize(b.size() + static_cast<std::size_t>(palette + rowBytes * height), 0);
    return b;
}

const rtl::TResourceModule& TestResources() {
    // Built on the first call, which must come after kTable is initialised. The registration at
    // the end of the file meets this, as globals in one file are initialised from top to bottom.
    static const rtl::TResourceModule resources(kTable);
    return resources;
}

TTestForm* TestForm = nullptr;

void TTestForm::FormShow(rtl::TObject*) {
    log.push_back("FormShow");
    referenceSetDuringShow = TestForm == this;
}

void TTestForm::FormKeyPress(rtl::TObject*, char16_t& key) {
    // Logged before the key is changed, so the log shows the code that arrived and not its
    // replacement.
    log.push_back("Form.OnKeyPress " + std::to_string(static_cast<int>(key)));
    if (key == u'#') key = 0;  // the form swallows this one
    if (key == u'a') key = u'A';
}

void TTestForm::Button1Click(rtl::TObject*) {
    log.push_back("Button1.OnClick");
    // A test sets buttonFailure to make the click fail; the click is logged either way.
    if (!buttonFailure.empty()) throw rtl::EConvertError(buttonFailure);
}

void TTestForm::List1DrawItem(vcl::TWinControl*, int index, vcl::TRect rect, vcl::TOwnerDrawState state) {
    // A selected item is drawn with "* " in front, which makes the selection visible in the drawn
    // text.
    List1->Canvas().TextRect(rect, rect.Left + 3, rect.Top,
                             std::string(state.Contains(vcl::odSelected) ? "* " : "") + List1->Items.Get(index));
}

void TTestForm::DescribeClass(classes::TClassBuilder<TTestForm>& b) {
    using T = TTestForm;
    b.Field("Panel1", &T::Panel1)
        .Field("Edit1", &T::Edit1)
        .Field("Button1", &T::Button1)
        .Field("Combo1", &T::Combo1)
        .Field("Radio1", &T::Radio1)
        .Field("Check1", &T::Check1)
        .Field("List1", &T::List1)
        .Field("Client1", &T::Client1)
        .Field("Fecha1", &T::Fecha1)
        .Field("Logo", &T::Logo)
        .Field("MainMenu1", &T::MainMenu1)
        .Field("Archivo1", &T::Archivo1)
        .Field("Salir1", &T::Salir1)
        .Field("AppEvents", &T::AppEvents)
        .Method("FormShow", &T::FormShow)
        .Method("FormKeyPress", &T::FormKeyPress)
        .Method("Edit1Change", &T::Edit1Change)
        .Method("Edit1Enter", &T::Edit1Enter)
        .Method("Edit1Exit", &T::Edit1Exit)
        .Method("Button1Click", &T::Button1Click)
        .Method("Combo1Change", &T::Combo1Change)
        .Method("Radio1Click", &T::Radio1Click)
        .Method("Check1Click", &T::Check1Click)
        .Method("List1DrawItem", &T::List1DrawItem)
        .Method("Salir1Click", &T::Salir1Click)
        .Method("AppEventsModalBegin", &T::AppEventsModalBegin)
        .Method("AppEventsModalEnd", &T::AppEventsModalEnd);
}

void TVclTest::SetUp() {
    scope_ = std::make_unique<vcl::TUiDriverScope>(driver);
    vcl::TApplication& app = vcl::Application();
    // The application and screen objects outlive a single test, so handlers, title, hint and
    // cursor left by an earlier one are reset here.
    app.OnException.Clear();
    app.OnHint.Clear();
    app.OnModalBegin.Clear();
    app.OnModalEnd.Clear();
    app.SetTitle("Prueba");
    app.SetHint("");
    vcl::Screen().SetCursor(vcl::crDefault);
}

void TVclTest::TearDown() {
    delete TestForm;
    TestForm = nullptr;
    // Forms waiting for release are destroyed here, while the test's driver is still in place;
    // scope_ must therefore be reset last.
    vcl::Application().ProcessMessages();
    scope_.reset();
}

TTestForm& TVclTest::CreateTestForm() {
    // CreateForm sets TestForm itself, once the form has been read and shown. The returned
    // reference holds until TearDown, or until a test deletes the form.
    vcl::Application().CreateForm(TestForm);
    return *TestForm;
}

MORVEX_REGISTER_CLASS(TTestForm, vcl::TForm, &TestResources())

} // namespace vcltest
