// The scripted driver's record and queue, message boxes and dialogs through
// it, and the modal-state events around every modal window.
#include <gtest/gtest.h>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/msgbox.h"
#include "platform/vcl/printers.h"
#include "platform/vcl/user_actions.h"
#include "vcl_fixture.h"

using namespace vcltest;

using DriverTest = TVclTest;

TEST_F(DriverTest, AnswersFromTheQueueInOrderAndRecordsEverything) {
    driver.AnswerMessage(vcl::mrYes);
    driver.AnswerDialog("save", true, {{"FileName", "/tmp/grilla"}});
    driver.AnswerMessage(vcl::mrNo);
    EXPECT_EQ(vcl::MessageDlg("¿Cambiar?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}), vcl::mrYes);
    vcl::TSaveDialog save(nullptr);
    save.DefaultExt = "txt";
    save.Filter = "Texto|*.txt";
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/grilla.txt");  // the dialog adds the default extension
    EXPECT_EQ(vcl::Application().MessageBox("Otra vez", "Título", vcl::MB_YESNO | vcl::MB_ICONQUESTION), vcl::IDNO);
    EXPECT_EQ(driver.PendingAnswers(), 0);

    const auto& r = driver.Record();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Interaction, vcl::TUiInteraction::Message);
    EXPECT_EQ(r[0].Kind, "confirmation");
    EXPECT_EQ(r[0].Caption, "Confirm");
    EXPECT_EQ(r[0].Text, "¿Cambiar?");
    EXPECT_EQ(r[0].Buttons, (vcl::TMsgDlgButtons{vcl::mbYes, vcl::mbNo}));
    EXPECT_EQ(r[0].Result, vcl::mrYes);
    EXPECT_TRUE(r[0].Scripted);
    EXPECT_EQ(r[1].Interaction, vcl::TUiInteraction::Dialog);
    EXPECT_EQ(r[1].Kind, "save");
    EXPECT_EQ(r[1].Payload["Filter"], "Texto|*.txt");
    EXPECT_TRUE(r[1].Accepted);
    EXPECT_EQ(r[2].Caption, "Título");
    EXPECT_EQ(r[2].Describe(), "confirmation 'Título': Otra vez [Yes,No] -> mrNo");
}

TEST_F(DriverTest, WithoutAScriptTheDefaultAnswerIsRecordedAsSuch) {
    struct Case {
        vcl::TMsgDlgType type;
        vcl::TMsgDlgButtons buttons;
        vcl::TModalResult confirmationDefault;
        vcl::TModalResult answer;
    };
    const Case cases[] = {
        {vcl::mtInformation, {vcl::mbOK}, vcl::mrNo, vcl::mrOk},
        {vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, vcl::mrNo, vcl::mrNo},
        {vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, vcl::mrYes, vcl::mrYes},
        {vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel}, vcl::mrCancel, vcl::mrCancel},
        {vcl::mtWarning, {vcl::mbRetry, vcl::mbCancel}, vcl::mrNo, vcl::mrCancel},
        {vcl::mtError, {vcl::mbAbort, vcl::mbRetry, vcl::mbIgnore}, vcl::mrNo, vcl::mrAbort},
    };
    for (const Case& c : cases) {
        driver.Reset();
        driver.SetConfirmationDefault(c.confirmationDefault);
        EXPECT_EQ(vcl::MessageDlg("texto", c.type, c.buttons), c.answer) << vcl::ButtonNames(c.buttons);
        ASSERT_EQ(driver.Record().size(), 1u);
        EXPECT_FALSE(driver.Record()[0].Scripted);
        EXPECT_NE(driver.Record()[0].Describe().find("(default)"), std::string::npos);
    }
    vcl::TColorDialog color(nullptr);
    EXPECT_FALSE(color.Execute());  // an unscripted dialog is cancelled
    // Refusing makes an unscripted box an error.
    driver.SetUnscripted(vcl::TScriptedDriver::Refuse);
    EXPECT_THROW(vcl::ShowMessage("hola"), rtl::EInvalidOperation);
}

TEST_F(DriverTest, AScriptOfTheWrongSortFailsLoudly) {
    driver.AnswerDialog("color", true);
    EXPECT_THROW(vcl::ShowMessage("hola"), rtl::EInvalidOperation);
    driver.Reset();
    driver.AnswerMessage(vcl::mrYes);
    EXPECT_THROW(vcl::MessageDlg("solo OK", vcl::mtInformation, {vcl::mbOK}), rtl::EInvalidOperation);
    driver.Reset();
    driver.AnswerDialog("save", true);
    vcl::TColorDialog color(nullptr);
    EXPECT_THROW(color.Execute(), rtl::EInvalidOperation);
    EXPECT_EQ(vcl::Application().ModalLevel(), 0) << "a failed modal window still ends";
}

TEST_F(DriverTest, MessageBoxFlagsAndCaptions) {
    struct Case {
        int flags;
        const char* kind;
        vcl::TMsgDlgButtons buttons;
    };
    const Case cases[] = {
        {vcl::MB_OK | vcl::MB_ICONERROR, "error", {vcl::mbOK}},
        {vcl::MB_YESNO | vcl::MB_ICONQUESTION, "confirmation", {vcl::mbYes, vcl::mbNo}},
        {vcl::MB_OKCANCEL | vcl::MB_ICONWARNING, "warning", {vcl::mbOK, vcl::mbCancel}},
        {vcl::MB_RETRYCANCEL | vcl::MB_ICONINFORMATION, "information", {vcl::mbRetry, vcl::mbCancel}},
        {vcl::MB_YESNOCANCEL, "custom", {vcl::mbYes, vcl::mbNo, vcl::mbCancel}},
    };
    for (const Case& c : cases) {
        driver.Reset();
        vcl::Application().MessageBox("t", "c", c.flags);
        ASSERT_EQ(driver.Record().size(), 1u);
        EXPECT_EQ(driver.Record()[0].Kind, c.kind);
        EXPECT_EQ(driver.Record()[0].Buttons, c.buttons);
    }
    driver.Reset();
    vcl::ShowMessage("El usuario No Tiene Permisos");
    vcl::MessageDlg("MorveX\rNo Existe Usuario", vcl::mtError, {vcl::mbOK});
    EXPECT_EQ(driver.Record()[0].Kind, "custom");
    EXPECT_EQ(driver.Record()[0].Caption, "Prueba");  // the application's title
    EXPECT_EQ(driver.Record()[1].Caption, "Error");
    EXPECT_EQ(driver.Record()[1].Text, "MorveX\rNo Existe Usuario");
}

TEST_F(DriverTest, ModalEventsFireAroundTheOutermostModalWindow) {
    TTestForm& f = CreateTestForm();
    std::vector<std::string> app;
    vcl::Application().OnModalBegin = [&](rtl::TObject*) { app.push_back("begin"); };
    vcl::Application().OnModalEnd = [&](rtl::TObject*) { app.push_back("end"); };
    f.log.clear();
    vcl::MessageDlg("uno", vcl::mtInformation, {vcl::mbOK});
    {
        vcl::TModalScope outer;  // a modal window that opens a message box
        vcl::ShowMessage("dos");
        EXPECT_EQ(vcl::Application().ModalLevel(), 1);
    }
    pages::TPreparedPages pages;
    pages.Pages.resize(2);
    vcl::ShowPreviewWindow("Reporte", pages);
    EXPECT_EQ(f.log, (std::vector<std::string>{"modal begin", "modal end", "modal begin", "modal end", "modal begin",
                                               "modal end"}));
    EXPECT_EQ(app, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end"}));
    ASSERT_NE(driver.LastPreview(), nullptr);
    EXPECT_EQ(driver.LastPreview()->Pages.size(), 2u);
    EXPECT_EQ(driver.RecordOf(vcl::TUiInteraction::Preview)[0].PageCount, 2);
}

// A driver that, while a box is up, tries what a person would try on the
// form underneath.
class TProbingDriver : public vcl::TScriptedDriver {
public:
    std::function<void()> probe;
    vcl::TModalResult MessageBox(vcl::TMsgDlgType kind, const std::string& caption, const std::string& text,
                                 vcl::TMsgDlgButtons buttons) override {
        if (probe) probe();
        return vcl::TScriptedDriver::MessageBox(kind, caption, text, buttons);
    }
};

TEST_F(DriverTest, AFormDisabledWhileModalTakesNoUserAction) {
    TTestForm& f = CreateTestForm();
    f.AppEvents->OnModalBegin = [&](rtl::TObject*) { f.SetEnabled(false); };
    f.AppEvents->OnModalEnd = [&](rtl::TObject*) { f.SetEnabled(true); };
    TProbingDriver probing;
    vcl::TUiDriverScope scope(probing);
    bool refused = false;
    probing.probe = [&] {
        try {
            vcl::user::Click(*f.Button1);
        } catch (const rtl::EInvalidOperation&) {
            refused = true;
        }
    };
    vcl::MessageDlg("espere", vcl::mtInformation, {vcl::mbOK});
    EXPECT_TRUE(refused);
    EXPECT_TRUE(f.Enabled());
    f.log.clear();
    vcl::user::Click(*f.Button1);
    EXPECT_EQ(f.log, std::vector<std::string>{"Button1.OnClick"});
}

TEST_F(DriverTest, CommonDialogsCarryTheirSettingsBothWays) {
    vcl::TColorDialog color(nullptr);
    driver.AnswerDialog("color", true, {{"Color", "clBlue"}});
    driver.AnswerDialog("color", true, {{"Color", 0x00C0DCC1}});
    driver.AnswerDialog("color", false);
    EXPECT_TRUE(color.Execute());
    EXPECT_EQ(color.Color, vcl::clBlue);
    EXPECT_TRUE(color.Execute());
    EXPECT_EQ(driver.Record()[1].Payload["Color"], 0x00C0DCC1);
    EXPECT_FALSE(color.Execute());
    EXPECT_EQ(color.Color, 0x00C0DCC1) << "a cancelled dialog keeps the last colour";
    EXPECT_EQ(driver.Record()[2].Payload["Color"], 0x00C0DCC1) << "it opens on the last colour";

    vcl::Printer().Printers.Clear();
    vcl::Printer().Printers.Add("PDF");
    vcl::Printer().Printers.Add("Laser");
    vcl::TPrinterSetupDialog setup(nullptr);
    driver.AnswerDialog("printersetup", true, {{"PrinterIndex", 1}, {"Orientation", "poLandscape"}});
    EXPECT_TRUE(setup.Execute());
    EXPECT_EQ(vcl::Printer().PrinterName(), "Laser");
    EXPECT_EQ(vcl::Printer().Orientation, vcl::poLandscape);
    EXPECT_EQ(driver.Record()[3].Payload["Printers"], nlohmann::json::array({"PDF", "Laser"}));
    driver.AnswerDialog("printersetup", true, {{"PrinterIndex", 5}});
    EXPECT_THROW(setup.Execute(), rtl::EInvalidOperation);
    vcl::Printer().Orientation = vcl::poPortrait;

    vcl::TSaveDialog save(nullptr);
    save.DefaultExt = "txt";
    driver.AnswerDialog("save", true, {{"FileName", "c:\\datos\\grilla.csv"}});
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "c:\\datos\\grilla.csv");  // an extension of its own stays
}

TEST_F(DriverTest, HelpGoesToTheDriverOnlyWithAHelpFile) {
    vcl::Application().HelpFile.clear();
    EXPECT_FALSE(vcl::Application().HelpContext(7));
    EXPECT_TRUE(driver.Record().empty());
    vcl::Application().HelpFile = "c:\\Morvex\\Ayuda\\nomina.hlp";
    driver.AnswerDialog("help", true);
    EXPECT_TRUE(vcl::Application().HelpContext(7));
    EXPECT_EQ(driver.Record()[0].Payload["Context"], 7);
    EXPECT_EQ(driver.Record()[0].Payload["HelpFile"], "c:\\Morvex\\Ayuda\\nomina.hlp");
    vcl::Application().HelpFile.clear();
}
