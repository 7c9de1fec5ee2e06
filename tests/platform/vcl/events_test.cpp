// What fires when: properties set from code against the user's own actions,
// keys with a previewing form, the mouse and the hint, shortcuts and menus,
// and exceptions that escape handlers.
#include <gtest/gtest.h>

#include <functional>

#include "platform/vcl/msgbox.h"
#include "platform/vcl/user_actions.h"
#include "vcl_fixture.h"

using namespace vcltest;
namespace user = vcl::user;

using EventTest = TVclTest;

TEST_F(EventTest, CodeAndUserFireWhatTheClassLibraryFires) {
    struct Case {
        const char* what;
        std::function<void(TTestForm&)> act;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {"combo index from code", [](TTestForm& f) { f.Combo1->SetItemIndex(1); }, {}},
        {"combo chosen by the user", [](TTestForm& f) { user::SelectItem(*f.Combo1, 1); }, {"Combo1.OnChange dos"}},
        {"combo chosen again", [](TTestForm& f) {
             user::SelectItem(*f.Combo1, 2);
             user::SelectItemByText(*f.Combo1, "tres");
         }, {"Combo1.OnChange tres", "Combo1.OnChange tres"}},
        {"radio index from code", [](TTestForm& f) {
             f.Radio1->SetItemIndex(1);
             f.Radio1->SetItemIndex(1);
         }, {"Radio1.OnClick 1"}},
        {"radio item clicked", [](TTestForm& f) {
             user::RadioItem(*f.Radio1, 1);
             user::RadioItemByText(*f.Radio1, "Prenómina");  // already chosen: nothing
         }, {"Radio1.OnClick 1"}},
        {"check box from code", [](TTestForm& f) {
             f.Check1->SetChecked(false);
             f.Check1->SetChecked(false);
         }, {"Check1.OnClick off"}},
        {"check box ticked by the user", [](TTestForm& f) {
             user::CheckBox(*f.Check1, true);  // already ticked: no click
             user::CheckBox(*f.Check1, false);
             user::Click(*f.Check1);
         }, {"Check1.OnClick off", "Check1.OnClick on"}},
        {"edit text from code", [](TTestForm& f) { f.Edit1->SetText("x"); }, {"Edit1.OnChange x"}},
        {"edit typed into", [](TTestForm& f) {
             f.Edit1->SetText("viejo");
             f.log.clear();
             user::TypeText(*f.Edit1, "ñu");
         }, {"Edit1.OnEnter", "Form.OnKeyPress 241", "Edit1.OnChange ñ", "Form.OnKeyPress 117", "Edit1.OnChange ñu"}},
        {"edit emptied", [](TTestForm& f) {
             f.Edit1->SetText("viejo");
             f.log.clear();
             user::TypeText(*f.Edit1, "");
         }, {"Edit1.OnEnter", "Form.OnKeyPress 8", "Edit1.OnChange "}},
        {"button clicked", [](TTestForm& f) { user::Click(*f.Button1); }, {"Button1.OnClick"}},
    };
    for (const Case& c : cases) {
        TTestForm& f = CreateTestForm();
        f.log.clear();
        c.act(f);
        EXPECT_EQ(f.log, c.fired) << c.what;
        delete TestForm;
        TestForm = nullptr;
    }
}

TEST_F(EventTest, UserActionsOnHiddenOrDisabledControlsAreRefused) {
    TTestForm& f = CreateTestForm();
    f.log.clear();
    f.Button1->SetEnabled(false);
    EXPECT_THROW(user::Click(*f.Button1), rtl::EInvalidOperation);
    f.Button1->SetEnabled(true);
    f.Panel1->SetEnabled(false);  // its children cannot be reached either
    EXPECT_THROW(user::Click(*f.Button1), rtl::EInvalidOperation);
    f.Panel1->SetEnabled(true);
    f.Combo1->SetVisible(false);
    EXPECT_THROW(user::SelectItem(*f.Combo1, 0), rtl::EInvalidOperation);
    f.Combo1->SetVisible(true);
    EXPECT_THROW(user::SelectItem(*f.Combo1, 9), rtl::EListError);
    EXPECT_THROW(user::Click(*f.Radio1), rtl::EInvalidOperation);
    EXPECT_THROW(user::SelectListItems(*f.List1, {7}), rtl::EListError);
    EXPECT_TRUE(f.log.empty());
}

TEST_F(EventTest, ButtonClickGivesTheFormItsModalResultAndTheFocus) {
    TTestForm& f = CreateTestForm();
    user::Click(*f.Button1);
    EXPECT_EQ(f.ModalResult(), vcl::mrOk);
    EXPECT_TRUE(f.Button1->Focused());
    EXPECT_EQ(f.ActiveControl(), f.Button1);
}

TEST_F(EventTest, ExceptionsFromHandlersReachApplicationOnException) {
    TTestForm& f = CreateTestForm();
    f.buttonFailure = "'x' is not a valid integer value";
    rtl::TObject* sender = nullptr;
    std::string cls, message;
    vcl::Application().OnException = [&](rtl::TObject* s, rtl::Exception* e) {
        sender = s;
        cls = e->ClassName();
        message = e->Message();
    };
    user::Click(*f.Button1);
    EXPECT_EQ(sender, f.Button1);
    EXPECT_EQ(cls, "EConvertError");
    EXPECT_EQ(message, "'x' is not a valid integer value");
    EXPECT_TRUE(driver.Record().empty());
    // From code the exception goes to the caller.
    EXPECT_THROW(f.Button1->Click(), rtl::EConvertError);
}

TEST_F(EventTest, UnhandledExceptionsAreShownAndAbortIsSilent) {
    TTestForm& f = CreateTestForm();
    f.buttonFailure = "Fecha inválida";
    user::Click(*f.Button1);
    ASSERT_EQ(driver.Record().size(), 1u);
    EXPECT_EQ(driver.Record()[0].Kind, "error");
    EXPECT_EQ(driver.Record()[0].Caption, "Prueba");
    EXPECT_EQ(driver.Record()[0].Text, "Fecha inválida.");
    // A handler that fails in turn has its own exception shown, once.
    vcl::Application().OnException = [](rtl::TObject*, rtl::Exception*) {
        throw rtl::Exception("No se ha sido posible cargar la librería de Errores: MSdError.dll.");
    };
    user::Click(*f.Button1);
    ASSERT_EQ(driver.Record().size(), 2u);
    EXPECT_EQ(driver.Record()[1].Text, "No se ha sido posible cargar la librería de Errores: MSdError.dll.");
    f.Button1->OnClick = [](rtl::TObject*) { throw rtl::EAbort("Operation aborted"); };
    user::Click(*f.Button1);
    EXPECT_EQ(driver.Record().size(), 2u);
    // An exception of another kind than the run time's reaches the handler
    // as Exception; one during OnShow does too.
    std::vector<std::string> seen;
    vcl::Application().OnException = [&](rtl::TObject*, rtl::Exception* e) {
        seen.push_back(e->ClassName() + ": " + e->Message());
    };
    f.Button1->OnClick = [](rtl::TObject*) { throw std::runtime_error("fuera"); };
    user::Click(*f.Button1);
    f.Hide();
    f.OnShow = [](rtl::TObject*) { throw rtl::EDatabaseError("sin conexión"); };
    f.Show();
    EXPECT_EQ(seen, (std::vector<std::string>{"Exception: fuera", "EDatabaseError: sin conexión"}));
}

TEST_F(EventTest, KeysReachThePreviewingFormFirst) {
    TTestForm& f = CreateTestForm();
    user::Focus(*f.Edit1);
    f.log.clear();
    user::PressKey(f, u'a');  // the form turns it into 'A'
    user::PressKey(f, u'#');  // the form swallows it
    EXPECT_EQ(f.Edit1->Text(), "A");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form.OnKeyPress 97", "Edit1.OnChange A", "Form.OnKeyPress 35"}));
    // Without a previewing form the control has the key alone.
    f.KeyPreview = false;
    f.log.clear();
    std::vector<int> editKeys;
    f.Edit1->OnKeyPress = [&](rtl::TObject*, char16_t& k) { editKeys.push_back(k); };
    user::PressKey(f, u'b');
    EXPECT_EQ(editKeys, std::vector<int>{'b'});
    EXPECT_EQ(f.log, std::vector<std::string>{"Edit1.OnChange Ab"});
}

TEST_F(EventTest, ShiftStateHoldsWhileTheKeyIsHandled) {
    TTestForm& f = CreateTestForm();
    user::Focus(*f.Radio1);
    // Tab handling as a hosted form does it: the form moves the focus.
    f.OnKeyPress = [&](rtl::TObject*, char16_t& key) {
        if (key != u'\t') return;
        f.SelectNext(f.ActiveControl(), !vcl::ShiftDown(), true);
        key = 0;
    };
    user::PressKey(f, u'\t');
    EXPECT_TRUE(f.Check1->Focused());
    user::PressKey(f, u'\t', {vcl::ssShift});
    user::PressKey(f, u'\t', {vcl::ssShift});
    EXPECT_TRUE(f.Edit1->Focused());
    EXPECT_FALSE(vcl::ShiftDown());
}

TEST_F(EventTest, MouseEnterAndLeaveAndTheApplicationHint) {
    TTestForm& f = CreateTestForm();
    std::vector<std::string> seen;
    vcl::Application().OnHint = [&](rtl::TObject*) { seen.push_back("hint " + vcl::Application().Hint()); };
    f.Button1->OnMouseEnter = [&](rtl::TObject*) { seen.push_back("enter"); };
    f.Button1->OnMouseLeave = [&](rtl::TObject*) { seen.push_back("leave"); };
    user::MouseEnter(*f.Button1);
    user::MouseLeave(*f.Button1);
    user::MouseEnter(*f.Edit1);  // no hint of its own nor its parents'
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "hint Acepta los datos", "leave", "hint "}));
    EXPECT_EQ(vcl::GetShortHint(f.Button1->Hint), "Aceptar");
    f.Edit1->SetVisible(false);
    EXPECT_THROW(user::MouseEnter(*f.Edit1), rtl::EInvalidOperation);
}

TEST_F(EventTest, ShortcutsAndMenuItems) {
    TTestForm& f = CreateTestForm();
    f.log.clear();
    EXPECT_TRUE(user::PressShortCut(f, "Alt+Q"));
    EXPECT_FALSE(user::PressShortCut(f, "Ctrl+Q"));
    // Items added in code answer their shortcuts too.
    auto* qbe = new vcl::TMenuItem(&f);
    qbe->SetCaption("QBE");
    qbe->ShortCut = vcl::ShortCut("Ctrl+Q");
    qbe->OnClick = [&](rtl::TObject*) { f.log.push_back("QBE.OnClick"); };
    f.Archivo1->Add(qbe);
    EXPECT_TRUE(user::PressShortCut(f, vcl::ShortCut('Q', {vcl::ssCtrl})));
    user::ClickMenuItem(*f.Salir1);
    f.Salir1->Enabled = false;
    EXPECT_FALSE(user::PressShortCut(f, "Alt+Q"));
    EXPECT_THROW(user::ClickMenuItem(*f.Salir1), rtl::EInvalidOperation);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Salir1.OnClick", "QBE.OnClick", "Salir1.OnClick"}));
}

TEST_F(EventTest, ShortcutTexts) {
    struct Case {
        const char* text;
        vcl::TShortCut value;
        const char* written;
    };
    const Case cases[] = {
        {"Alt+Q", vcl::scAlt | 'Q', "Alt+Q"},
        {"ctrl+q", vcl::scCtrl | 'Q', "Ctrl+Q"},
        {"Ctrl+Shift+F5", vcl::scCtrl | vcl::scShift | 0x74, "Shift+Ctrl+F5"},
        {"Del", 0x2E, "Del"},
        {"Ctrl+Alt+Enter", vcl::scCtrl | vcl::scAlt | 0x0D, "Ctrl+Alt+Enter"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcl::TextToShortCut(c.text), c.value) << c.text;
        EXPECT_EQ(vcl::ShortCutToText(c.value), c.written) << c.text;
    }
    EXPECT_EQ(vcl::TextToShortCut("Alt+"), vcl::scNone);
    EXPECT_EQ(vcl::TextToShortCut("Hyper+Q"), vcl::scNone);
    EXPECT_THROW(vcl::ShortCut("Alt+QQ"), rtl::EConvertError);
}
