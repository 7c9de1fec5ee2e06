#pragma once
// What the tests of the visual layer share: a scripted driver installed for
// each test, the application's events cleared, and a form read from a small
// resource whose handlers write what they see into a log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/resources.h"
#include "platform/vcl/application.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/scripted_driver.h"

namespace vcltest {

// The test module's resources: the form below and two small bitmaps.
const rtl::TResourceModule& TestResources();

// A 24-bit bitmap file of the given size (every pixel black).
std::vector<unsigned char> MakeBmp(int width, int height, int bits = 24);

class TTestForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;

    vcl::TPanel* Panel1 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TComboBox* Combo1 = nullptr;
    vcl::TRadioGroup* Radio1 = nullptr;
    vcl::TCheckBox* Check1 = nullptr;
    vcl::TListBox* List1 = nullptr;
    vcl::TPanel* Client1 = nullptr;
    vcl::TSpeedButton* Fecha1 = nullptr;
    vcl::TImage* Logo = nullptr;
    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* Archivo1 = nullptr;
    vcl::TMenuItem* Salir1 = nullptr;
    vcl::TApplicationEvents* AppEvents = nullptr;

    std::vector<std::string> log;
    // What the form's global reference held while OnShow ran.
    bool referenceSetDuringShow = true;
    // Set to make Button1Click raise this exception's copy.
    std::string buttonFailure;

    void FormShow(rtl::TObject*);
    void FormKeyPress(rtl::TObject*, char16_t& key);
    void Edit1Change(rtl::TObject*) { log.push_back("Edit1.OnChange " + Edit1->Text()); }
    void Edit1Enter(rtl::TObject*) { log.push_back("Edit1.OnEnter"); }
    void Edit1Exit(rtl::TObject*) { log.push_back("Edit1.OnExit"); }
    void Button1Click(rtl::TObject*);
    void Combo1Change(rtl::TObject*) { log.push_back("Combo1.OnChange " + Combo1->Text()); }
    void Radio1Click(rtl::TObject*) { log.push_back("Radio1.OnClick " + std::to_string(Radio1->ItemIndex())); }
    void Check1Click(rtl::TObject*) { log.push_back(std::string("Check1.OnClick ") + (Check1->Checked() ? "on" : "off")); }
    void List1DrawItem(vcl::TWinControl* control, int index, vcl::TRect rect, vcl::TOwnerDrawState state);
    void Salir1Click(rtl::TObject*) { log.push_back("Salir1.OnClick"); }
    void AppEventsModalBegin(rtl::TObject*) { log.push_back("modal begin"); }
    void AppEventsModalEnd(rtl::TObject*) { log.push_back("modal end"); }

    static void DescribeClass(classes::TClassBuilder<TTestForm>& b);
};

extern TTestForm* TestForm;

class TVclTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates TestForm through the application, as the module does.
    TTestForm& CreateTestForm();

    vcl::TScriptedDriver driver;

private:
    std::unique_ptr<vcl::TUiDriverScope> scope_;
};

} // namespace vcltest
