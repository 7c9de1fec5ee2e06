// The base form's error display, connection line and date re-formatting,
// on a form logged in to a generated store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "module_session.h"
#include "platform/report/engine/report.h"
#include "platform/rtl/bstr.h"
#include "platform/rtl/datetime.h"

namespace {

// Keeps the global short date format across each test, because the login and the date test both
// work on it.
class ShellTest : public ModuleSession {
protected:
    void SetUp() override {
        formato_ = rtl::FormatSettings().ShortDateFormat;
        ModuleSession::SetUp();
        driver_.Reset();
    }
    void TearDown() override {
        // The base teardown runs first, so nothing done while the session closes can replace the
        // restored format.
        ModuleSession::TearDown();
        rtl::FormatSettings().ShortDateFormat = formato_;
    }
    std::string formato_;
};

} // namespace

TEST_F(ShellTest, ExceptionsAreShownWithTheirKindLetter) {
    struct Case { std::function<void()> raise; const char* kind; const char* className; };
    const Case cases[] = {
        {[] { throw rtl::EOutOfResources("sin recursos"); }, "R", "EOutOfResources"},
        {[] { throw rtl::EDatabaseError("QryX: Field 'Y' not found"); }, "D", "EDatabaseError"},
        {[] { throw rtl::EConvertError("'x' is not a valid integer value"); }, "C", "EConvertError"},
        {[] { throw rtl::Exception("Error En El Rango de Fechas"); }, "X", "Exception"},
    };
    for (const auto& c : cases) {
        driver_.Reset();
        try {
            c.raise();
        } catch (rtl::Exception& e) {
            // The exception was caught by reference, so its real type survives; a copy as
            // rtl::Exception would lose the class that the kind letter and class name depend on.
            form_->AppException(nullptr, &e);
        }
        auto shown = driver_.RecordOf(vcl::TUiInteraction::Error);
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0].Kind, c.kind);
        EXPECT_EQ(shown[0].ClassName, c.className);
        EXPECT_EQ(shown[0].Caption, "Reporte de Grupos de Conceptos por Valos y Cantidad");
    }
    driver_.Reset();
    // A null exception is still reported, under its own letter G.
    form_->AppException(nullptr, nullptr);
    auto none = driver_.RecordOf(vcl::TUiInteraction::Error);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].Kind, "G");
    // Out of memory is raised again, not shown; the library stays loaded.
    const std::uintptr_t handle = form_->gHMSdError;
    // Read after the displays above, so a nonzero handle is expected by now; the same value must
    // remain after the rethrow.
    EXPECT_NE(handle, 0u);
    rtl::EOutOfMemory oom("Out of memory");
    EXPECT_THROW(form_->AppException(nullptr, &oom), rtl::EOutOfMemory);
    EXPECT_EQ(form_->gHMSdError, handle);
}

TEST_F(ShellTest, ConnectionLineAndEngineColours) {
    struct Case { const char* engine; bool trace; const char* line; vcl::TColor colour; };
    // For ORA the line shows BD as the server, leaves Base blank and omits SRV. With tracing on,
    // the panel takes the trace colour in place of the engine's, as the two PG rows show.
    const Case cases[] = {
        {"ORA", false, "    Motor :ORA  Base :   Servidor : BD     Protocolo: DCOM", vcl::RGB(255, 0, 0)},
        {"MSSQL", false, "    Motor :MSSQL  Base : BD  Servidor : SRV     Protocolo: DCOM", vcl::RGB(0, 0, 255)},
        {"PG", false, "    Motor :PG  Base : BD  Servidor : SRV     Protocolo: DCOM", vcl::RGB(0, 128, 0)},
        {"PG", true, "    Motor :PG  Base : BD  Servidor : SRV     Protocolo: DCOM", vcl::RGB(255, 255, 6)},
    };
    for (const auto& c : cases) {
        form_->gBoTraza = c.trace;
        form_->MostrarInfoConexion(c.engine, "BD", "SRV");
        EXPECT_EQ(form_->InfoBde->Caption(), c.line);
        EXPECT_EQ(form_->pnlMotor->Color, c.colour) << c.engine << c.trace;
    }
    // Another engine leaves the panel's colour as it was.
    form_->gBoTraza = false;
    // None of the table's colours, so an unwanted assignment would show.
    form_->pnlMotor->Color = vcl::clBtnFace;
    form_->MostrarInfoConexion("DB2", "BD", "SRV");
    EXPECT_EQ(form_->pnlMotor->Color, vcl::clBtnFace);
}

TEST_F(ShellTest, LoginDateFormatRewritesTheAboutDate) {
    // The login gave the store's format; read the about date again under a
    // day-first format and write it year-first.
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    // Day-first, 05/07 is 5 July and must come out as 2019/07/05. A month-first reading would give
    // 2019/05/07.
    UPARAREP::gStAcercaFecha = "05/07/2019 10:30:00";
    // The old text is parsed with the format in force before the call, so that format has to be
    // set first. The new one is also handed to DBQbe1.
    form_->AsignarFormatoFecha("yyyy/mm/dd");
    EXPECT_EQ(UPARAREP::gStAcercaFecha, "2019/07/05 10:30:00");
    EXPECT_EQ(form_->DBQbe1->FormatoFecha, "yyyy/mm/dd");
    // Text that does not parse as a date is kept as it is, and no exception escapes.
    UPARAREP::gStAcercaFecha = "no es fecha";
    form_->AsignarFormatoFecha("dd/mm/yyyy");
    EXPECT_EQ(UPARAREP::gStAcercaFecha, "no es fecha");
}

TEST_F(ShellTest, NotesButtonTakesTheFormsCodeAndShowsWhetherNotesExist) {
    EXPECT_EQ(form_->NotasMorvex->Forma, "FrmNmRTiCo");
    EXPECT_EQ(form_->NotasMorvex->Hint, "Notas Reporte de Grupos de Conceptos por Valos y Cantidad");
    // The demo store keeps one note for the form: the "notes exist" glyph.
    EXPECT_TRUE(form_->NotasMorvex->ExistenNotas());
    // The pixel format tells the two glyphs apart: 8-bit when notes exist, 24-bit when there are
    // none.
    EXPECT_EQ(form_->NotasMorvex->Glyph.PixelFormat(), vcl::pf8bit);
    // A code without notes in the store; ActualizarGlyphNotas must then switch to the other glyph.
    form_->NotasMorvex->Forma = "OtraForma";
    EXPECT_FALSE(form_->NotasMorvex->ExistenNotas());
    form_->ActualizarGlyphNotas();
    EXPECT_EQ(form_->NotasMorvex->Glyph.PixelFormat(), vcl::pf24bit);
}

TEST_F(ShellTest, PreviewHookCaptionsTheReportsOfTheGivenComponents) {
    // Has only a summary band with fixed text, so the report can be shown without a dataset.
    const char* plantilla = R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    PaperWidth = 279.4
    PaperHeight = 215.9
    object ReportSummary1: TfrxReportSummary
      Height = 20
      object Memo1: TfrxMemoView
        Width = 200
        Height = 16
        Text = 'Resumen'
      end
    end
  end
end
)";
    // Owns propio and deletes it on leaving the test, which is why that one is created with new.
    // suelto has no owner and is a plain local.
    classes::TComponent modulo(nullptr);
    auto* propio = new report::TReport(&modulo);
    propio->SetName("RptPropio");
    propio->LoadFromText(plantilla, "RptPropio");
    report::TReport suelto(nullptr);
    suelto.SetName("RptSuelto");
    suelto.LoadFromText(plantilla, "RptSuelto");
    // Only reports owned by the components given are hooked, not the components themselves.
    form_->TvAsignarRptPreview({&modulo, &suelto});
    ASSERT_TRUE(propio->ShowReport(true));
    ASSERT_TRUE(suelto.ShowReport(true));
    // Records follow the order of the ShowReport calls: propio first, suelto second.
    auto previews = driver_.RecordOf(vcl::TUiInteraction::Preview);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].Caption, "Reporte de Grupos de Conceptos por Valos y Cantidad");
    EXPECT_NE(previews[1].Caption, "Reporte de Grupos de Conceptos por Valos y Cantidad");
}

TEST_F(ShellTest, RemoteFunctionsGoThroughTheFormsConnection) {
    // Both outputs start with old content to show that the call overwrites them: the error is
    // cleared on success and the result on failure.
    rtl::Variant salida = std::string("antes");
    std::string error = "antes";
    EXPECT_EQ(form_->ExecRemoteFunction("ExistenNotas", rtl::Variant(std::string("FrmNmRTiCo")), salida, error), 0);
    EXPECT_TRUE(salida.AsBoolean());
    EXPECT_EQ(error, "");
    // An unknown function is reported by the return value 1 and a message, not by an exception.
    EXPECT_EQ(form_->ExecRemoteFunction("NoExiste", rtl::Variant(), salida, error), 1);
    EXPECT_TRUE(salida.IsEmpty());
    EXPECT_EQ(error, "Función remota desconocida: NoExiste");
}

TEST_F(ShellTest, ResizeTakesEveryIntegerWithoutOverflow) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case { int alto, ancho, maxHeight, maxWidth; };
    // The frame takes 18 from the height and 2 from the width, so 600 by 800 gives 582 by 798, and
    // a result of zero or less becomes 0. For the height, kMin + 18 is the lowest value whose
    // subtraction still fits an int; kMin + 17 is the first that would overflow.
    const Case cases[] = {
        {600, 800, 582, 798},
        {18, 2, 0, 0},            // exactly the frame: no limit
        {17, 1, 0, 0},            // below it: negative, no limit
        {kMin + 18, kMin + 2, 0, 0},
        {kMin + 17, kMin + 1, 0, 0},
        {kMin, kMin, 0, 0},
        {kMax, kMax, kMax - 18, kMax - 2},
    };
    // Before each variant the size is set to 1000 by 1000, giving limits of 982 and 998, so a call
    // that did nothing could not pass on the previous result. The functions take no form, yet act
    // on form_.
    for (const auto& c : cases) {
        ::CambiarTamano(1000, 1000);
        ::CambiarTamano(c.alto, c.ancho);
        EXPECT_EQ(form_->Constraints.MaxHeight(), c.maxHeight) << c.alto;
        EXPECT_EQ(form_->Constraints.MaxWidth(), c.maxWidth) << c.ancho;
        ::CambiarTamano(1000, 1000);
        ::CambiarAltura(c.alto);
        // CambiarAltura takes only a height, so the width is not checked here.
        EXPECT_EQ(form_->Constraints.MaxHeight(), c.maxHeight) << c.alto;
        // The W variant receives the numbers as text. These locals own the strings and must
        // outlive the call that borrows their pointers.
        rtl::TBstr alto(std::to_string(c.alto)), ancho(std::to_string(c.ancho));
        ::CambiarTamano(1000, 1000);
        ::CambiarTamanoW(alto.get(), ancho.get());
        EXPECT_EQ(form_->Constraints.MaxHeight(), c.maxHeight) << c.alto;
        EXPECT_EQ(form_->Constraints.MaxWidth(), c.maxWidth) << c.ancho;
    }
}
