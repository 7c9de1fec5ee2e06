// The parameter form's hint panel, Tab moves, modal state, about box and
// help button, on a form logged in to a generated store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "module_session.h"
#include "platform/vcl/application.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/msgbox.h"
#include "platform/vcl/user_actions.h"
#include "shell/UPARAREP.h"

namespace {

// Keeps the program name and the application's help file, both global, across each test, so a test
// may overwrite them freely without affecting the next one.
class HelpTest : public ModuleSession {
protected:
    void SetUp() override {
        // Read before the base SetUp, so the values kept are those from before the session and its
        // form existed.
        programa_ = UPARAREP::gStPrograma;
        archivoAyuda_ = vcl::Application().HelpFile;
        ModuleSession::SetUp();
        // Tests below expect exact record counts, so whatever the driver gathered while the
        // session was being set up must not be counted.
        driver_.Reset();
    }
    void TearDown() override {
        // The callbacks capture locals of the test body by reference, and those are gone by now.
        // Clearing the hook first keeps the base teardown from calling into them.
        driver_.OnRecord = nullptr;
        ModuleSession::TearDown();
        UPARAREP::gStPrograma = programa_;
        vcl::Application().HelpFile = archivoAyuda_;
    }

    // The caption PnlHint is designed with, read from the base form's resource.
    static std::string DesignCaptionOfHintPanel() {
        std::ifstream in(std::string(MORVEX_SOURCE_DIR) + "/resources/TfrmFormaReporte.dfm");
        std::string line;
        bool inPanel = false;
        // Takes only a quoted caption that starts and ends on its line. The greedy group runs up
        // to the last quote, so quotes inside the text are returned as written in the resource.
        const std::regex caption(R"(^\s*Caption = '(.*)'\s*$)");
        while (std::getline(in, line)) {
            // The flag is never cleared, so the first matching Caption line after the panel's
            // opening line is the one returned.
            if (line.find("object PnlHint:") != std::string::npos) inPanel = true;
            std::smatch m;
            if (inPanel && std::regex_match(line, m, caption)) return m[1];
        }
        // Also reached when the resource cannot be opened, because getline then fails at once.
        return {};
    }

    vcl::TWinControl& Control(const char* name) { return vcl::user::Find<vcl::TWinControl>(*form_, name); }

    // Presses a key on the form's key-press handler with Shift held or not.
    char16_t Press(char16_t key, bool shift) {
        // The scope must be a named local: the Shift state has to last until the handler has
        // returned.
        vcl::TKeyboardStateScope state(shift ? vcl::TShiftState{vcl::ssShift} : vcl::TShiftState{});
        // The handler takes the key by reference and zeroes it when it consumes it. Callers
        // therefore read u'\0' as handled and the original key as left alone.
        form_->FormKeyPress(form_, key);
        return key;
    }

    // The folder c under the session's directory plays drive c:, so this path and kAyudaIni name
    // the same file and must change together.
    std::filesystem::path HelpIni() const { return dir_ / "c" / "Morvex" / "Version" / "help.ini"; }
    void WriteHelpIni(const std::string& text) {
        // An output stream does not create missing folders, and without them the write would fail
        // silently.
        std::filesystem::create_directories(HelpIni().parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the form looks for it.
        std::ofstream(HelpIni()) << text;
    }

    std::string programa_;
    std::string archivoAyuda_;
};

constexpr const char* kAyudaIni = "c:\\Morvex\\Version\\help.ini";

} // namespace

TEST_F(HelpTest, HintPanelFollowsTheApplicationsHint) {
    // Every change of the application's hint reaches the panel as it is,
    // an empty hint and an unsplit short|long hint included.
    for (const char* hint : {"Imprimir", "Corto|Largo", "", "Presentación Preliminar"}) {
        vcl::Application().SetHint(hint);
        EXPECT_EQ(form_->PnlHint->Caption(), hint);
    }
    vcl::Application().SetHint("Otra");
    // Changes the panel without touching the application's hint. MostrarAyuda must then copy the
    // current hint again although no hint change triggered it.
    form_->PnlHint->SetCaption("x");
    form_->MostrarAyuda(nullptr);
    EXPECT_EQ(form_->PnlHint->Caption(), "Otra");
}

TEST_F(HelpTest, MouseEnterShowsAControlsHintAndLeaveRestoresTheMark) {
    const std::string marca = DesignCaptionOfHintPanel();
    // Pins the literal text, so a failed read of the resource stops the test here and not in the
    // comparisons below.
    ASSERT_EQ(marca, "Tolvane - MorveX HCM");

    // Direct calls: what enters decides whether the panel changes.
    form_->BitBtnImprimir->Hint = "Corto|Largo";
    form_->BitBtnPrelimin->Hint = "";
    struct Case { rtl::TObject* sender; const char* expected; };
    const Case cases[] = {
        {form_->BitBtnImprimir, "Corto|Largo"},  // the hint as stored
        {form_->BitBtnPrelimin, "antes"},        // a control without a hint: unchanged
        {form_->DtsFrm, "antes"},                // not a control: unchanged
        {nullptr, "antes"},
    };
    for (const auto& c : cases) {
        // A known caption tells a panel left alone from one that was given an empty hint.
        form_->PnlHint->SetCaption("antes");
        form_->ObjectMouseEnter(c.sender);
        EXPECT_EQ(form_->PnlHint->Caption(), c.expected);
        // Leaving restores the mark for each sender in the table, even the data source and null,
        // whose entering changed nothing.
        form_->ObjectMouseLeave(c.sender);
        EXPECT_EQ(form_->PnlHint->Caption(), marca);
    }
}

// Uses simulated mouse events instead of calling the handlers, so it also fails when one of these
// controls is not connected to them.
TEST_F(HelpTest, MouseOverTheHookedControlsShowsTheirHintsThenTheMark) {
    const std::string marca = DesignCaptionOfHintPanel();
    vcl::TControl* hooked[] = {form_->DBQbe1, form_->BitBtnImprimir, form_->BitBtnPrelimin, form_->NotasMorvex,
                               form_->ImgMorvex};
    for (vcl::TControl* c : hooked) {
        // Entering a control without a hint leaves the panel unchanged, so an empty hint would
        // make the next check fail for a reason other than a missing handler.
        ASSERT_FALSE(c->Hint.empty()) << c->Name();
        vcl::user::MouseEnter(*c);
        EXPECT_EQ(form_->PnlHint->Caption(), c->Hint) << c->Name();
        vcl::user::MouseLeave(*c);
        EXPECT_EQ(form_->PnlHint->Caption(), marca) << c->Name();
    }
}

TEST_F(HelpTest, TabMovesTheFocusAmongTheFormsControlsAndWraps) {
    struct Case { const char* from; bool shift; const char* to; };
    // The order is a ring: forward from EdtTitulo gives cmbEmpresa, and backward from cmbEmpresa
    // gives EdtTitulo. A change in the form's tab order or in what is visible changes these names.
    const Case cases[] = {
        {nullptr, false, "cmbEmpresa"},              // nothing focused: the first control
        {"DBEdtfec_inic", false, "DBEdtfec_fina"},
        {"DBEdtfec_fina", true, "DBEdtfec_inic"},
        {"BitBtnImprimir", false, "DBGFrm"},         // the hidden buttons are passed over
        {"DBEdtfec_inic", true, "DBGFrm"},           // into another panel
        {"ChkExportarAExcel", false, "RBFuente"},
        {"EdtTitulo", false, "cmbEmpresa"},          // the hidden lists are passed over, then wraps
        {"cmbEmpresa", true, "EdtTitulo"},           // wraps backwards
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from ? c.from : "(none)") + (c.shift ? " shift+tab" : " tab"));
        // Each case sets its own starting focus, so the rows do not depend on one another.
        if (c.from) vcl::user::Focus(Control(c.from));
        else form_->SetActiveControl(nullptr);
        EXPECT_EQ(Press(u'\t', c.shift), u'\0');
        // Stops here on null, since the next line dereferences the active control.
        ASSERT_NE(form_->ActiveControl(), nullptr);
        EXPECT_EQ(form_->ActiveControl()->Name(), c.to);
    }
}

// Tab can move the focus into DBGFrm, as the previous test shows, but once there the key is passed
// on in both directions and the form does not move the focus.
TEST_F(HelpTest, KeysOtherThanTabAndTabInTheGridAreLeftAlone) {
    struct Case { const char* focus; char16_t key; bool shift; };
    const Case cases[] = {
        {"DBEdtfec_inic", u'a', false}, {"DBEdtfec_inic", u'\r', false}, {"EdtTitulo", u'\x1b', true},
        {"EdtTitulo", u' ', false},     {"DBGFrm", u'\t', false},       {"DBGFrm", u'\t', true},
    };
    for (const auto& c : cases) {
        // Printed as a number because some of these keys are control characters, for example 13
        // for return and 27 for escape.
        SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(int(c.key)));
        vcl::TWinControl& focused = Control(c.focus);
        vcl::user::Focus(focused);
        EXPECT_EQ(Press(c.key, c.shift), c.key);
        EXPECT_EQ(form_->ActiveControl(), &focused);
    }
}

TEST_F(HelpTest, FormAndGridAreDisabledWhileAMessageBoxIsUp) {
    std::vector<std::pair<bool, bool>> during;
    // The state has to be sampled inside the callback, while the box is up; by the time MessageDlg
    // returns, both are enabled again.
    driver_.OnRecord = [&](const vcl::TUiRecord&) {
        during.emplace_back(form_->Enabled(), form_->DBGFrm->Enabled());
    };
    // The second box shows that disabling works repeatedly and not just for the first message.
    for (int i = 0; i < 2; ++i) vcl::MessageDlg("Aviso", vcl::mtInformation, {vcl::mbOK});
    // Without the exact count, the loop below would pass on an empty vector.
    ASSERT_EQ(during.size(), 2u);
    for (const auto& [formEnabled, gridEnabled] : during) {
        EXPECT_FALSE(formEnabled);
        EXPECT_FALSE(gridEnabled);
    }
    EXPECT_TRUE(form_->Enabled());
    EXPECT_TRUE(form_->DBGFrm->Enabled());
}

TEST_F(HelpTest, AboutBoxGetsTheSixTextsAndIsFreed) {
    UPARAREP::gStAcercaTexto = "Texto de la version";
    UPARAREP::gStAcercaFecha = "2019/07/05 10:30:00";
    form_->gStSvrDate = "2024/01/31";
    form_->gStSvrVersion = "9.4.2";
    // Starts as false, so the test also fails if the callback never runs.
    bool disabledDuring = false;
    driver_.OnRecord = [&](const vcl::TUiRecord&) {
        disabledDuring = !form_->Enabled() && !form_->DBGFrm->Enabled();
    };
    // A cursor other than the default makes its reset visible at the end.
    vcl::Screen().SetCursor(vcl::crHourGlass);
    vcl::user::Click(*form_->ImgMorvex);

    auto dialogs = driver_.RecordOf(vcl::TUiInteraction::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Kind, "about");
    const auto& p = dialogs[0].Payload;
    const std::pair<const char*, std::string> texts[] = {
        {"title", form_->NotasMorvex->TituloForma}, {"program", "MNmDORVA"},
        {"date", "2019/07/05 10:30:00"},            {"text", "Texto de la version"},
        {"serverDate", "2024/01/31"},               {"serverVersion", "9.4.2"},
    };
    // The fallback text makes an absent key fail and keeps it distinct from a key with an empty
    // value.
    for (const auto& [key, value] : texts) EXPECT_EQ(p.value(key, std::string("<none>")), value) << key;
    // The title was compared with this same property above, so two empty strings would have
    // matched there.
    EXPECT_FALSE(form_->NotasMorvex->TituloForma.empty());
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(form_->Enabled());
    EXPECT_EQ(maker::FrmGnAcerc, nullptr);
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
}

TEST_F(HelpTest, AboutBoxIsFreedWhenItsDisplayFails) {
    // A script for another dialog makes the driver refuse the about box.
    driver_.AnswerDialog("help", true);
    vcl::Screen().SetCursor(vcl::crHourGlass);
    // Calls the handler directly so the exception arrives here without passing through event
    // dispatch. The checks after it show that the cleanup also happens on this path.
    EXPECT_THROW(form_->ImgMorvexClick(form_->ImgMorvex), rtl::EInvalidOperation);
    EXPECT_EQ(maker::FrmGnAcerc, nullptr);
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
    EXPECT_TRUE(form_->Enabled());
}

TEST_F(HelpTest, HelpButtonNeedsTheIniFileAndTheModulesKey) {
    const std::string sinArchivo = std::string("Archivo ") + kAyudaIni + "\r" + "No Existe en el Disco Duro!!";
    // Each case appends the module key, the second and third letters of the program name in upper
    // case: MNmDORVA gives NM. The one-letter name M has none, so its message ends after "Para
    // Modulo ".
    const std::string sinClave = std::string("No Existe Seccion en Archivo ") + kAyudaIni + "\rPara Modulo ";
    struct Case {
        const char* name;
        std::optional<std::string> ini;  // nothing: no help.ini on the disk
        const char* programa;
        std::string message;             // empty: help is shown
    };
    // A key with an empty value, or one outside [AYUDAS], counts as absent and gives the same
    // message as a missing key.
    const Case cases[] = {
        {"no file", std::nullopt, "MNmDORVA", sinArchivo},
        {"other module only", "[AYUDAS]\nGN=c:\\Morvex\\Ayuda\\general.hlp\n", "MNmDORVA", sinClave + "NM"},
        {"empty value", "[AYUDAS]\nNM=\n", "MNmDORVA", sinClave + "NM"},
        {"key in another section", "[OTRAS]\nNM=c:\\Morvex\\Ayuda\\nomina.hlp\n", "MNmDORVA", sinClave + "NM"},
        {"one-letter program", "[AYUDAS]\nNM=c:\\Morvex\\Ayuda\\nomina.hlp\n", "M", sinClave},
        {"lower-case program", "[AYUDAS]\nNM=c:\\Morvex\\Ayuda\\nomina.hlp\n", "mnmdorva", ""},
        {"key present", "[AYUDAS]\nGN=general.hlp\nNM=c:\\Morvex\\Ayuda\\nomina.hlp\n", "MNmDORVA", ""},
    };
    form_->HelpContext = 731;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver_.Reset();
        // Keeps one case's file from reaching the next. Removing a file that does not exist only
        // returns false, so the first pass works too.
        std::filesystem::remove(HelpIni());
        if (c.ini) WriteHelpIni(*c.ini);
        UPARAREP::gStPrograma = c.programa;
        // A marker value: a failed lookup must leave it in place, and a successful one must
        // replace it.
        vcl::Application().HelpFile = "anterior.hlp";
        vcl::Screen().SetCursor(vcl::crHourGlass);

        form_->BitBtnAyudaClick(form_->BitBtnAyuda);

        auto messages = driver_.RecordOf(vcl::TUiInteraction::Message);
        auto dialogs = driver_.RecordOf(vcl::TUiInteraction::Dialog);
        if (!c.message.empty()) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].Kind, "information");
            EXPECT_EQ(messages[0].Text, c.message);
            EXPECT_EQ(messages[0].Buttons, vcl::TMsgDlgButtons{vcl::mbOK});
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(vcl::Application().HelpFile, "anterior.hlp");
            EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(vcl::Application().HelpFile, "c:\\Morvex\\Ayuda\\nomina.hlp");
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].Kind, "help");
            EXPECT_EQ(dialogs[0].Payload.value("HelpFile", std::string()), "c:\\Morvex\\Ayuda\\nomina.hlp");
            // The fallback of -1 cannot be mistaken for the 731 set on the form before the loop.
            EXPECT_EQ(dialogs[0].Payload.value("Context", -1), 731);
        }
    }
}
