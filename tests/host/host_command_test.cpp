// The built host program as a person meets it: what it prints on pipes and
// on a terminal, where the preview goes, and how it refuses names that are
// not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host_runner.h"
#include "platform/rtl/datetime.h"

namespace {

// Counts matches that don't overlap: "aa" is found twice in "aaaa". The sought text must not be
// empty, as the search would then never move on.
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class HostCommandTest : public ::testing::Test {
protected:
    // One request on the demo store made by `demo`: the salary group from
    // 2000 to today, with more options.
    THostRun Request(std::vector<std::string> more) {
        // The first request of a test makes the store and later ones reuse it, so a test with
        // several requests pays for it once.
        if (!std::filesystem::exists(runner.folder.File("demo/store.db"))) {
            const THostRun demo = runner.Run({"demo", "--folder", "demo"});
            // An ASSERT can't stand here, because it returns without a value and this function has
            // to return a run.
            EXPECT_EQ(demo.Status, 0) << demo.Err;
        }
        // The paths are relative to the runner's folder, where the demo command has put the store
        // and its secret file.
        std::vector<std::string> args = {"run", "--store", "demo/store.db", "--user", "DEMO", "--secret-file",
                                         "demo/store.db.secret", "--company", "1", "--from", "2000-01-01", "--to",
                                         rtl::FormatDateTime("yyyy'-'mm'-'dd", rtl::Date())};
        // The default group is added only when the caller names none, so a case about --group
        // sends its own value alone.
        if (std::find(more.begin(), more.end(), "--group") == more.end()) more.insert(more.end(), {"--group", "Salario"});
        args.insert(args.end(), more.begin(), more.end());
        return runner.Run(args);
    }

    // A member of the fixture, so each test starts with its own runner and no store from another
    // test.
    THostRunner runner;
};

TEST_F(HostCommandTest, OnPipesTheHostPrintsItsStepsInEnglishAndWhereTheOutputsWentOnce) {
    const THostRun run = runner.Run({"demo", "--folder", "demo"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string today = rtl::FormatDateTime("yyyy'-'mm'-'dd", rtl::Date());
    for (const std::string step : {"== Demo store (tiny) in ", "== Logging in as DEMO\n", "== Company 1\n",
                                    "== Record selection: 0 condition(s)\n", "== Preview\n"})
        EXPECT_EQ(Occurrences(run.Err, step), 1u) << step << "\n" << run.Err;
    EXPECT_NE(run.Err.find("== Dates 2000-01-01 to " + today + "\n"), std::string::npos) << run.Err;
    // No driver traces, no progress, no words of the module's own language.
    for (const std::string trace : {"dialog qbe", "preview '", "\x1b[", "\r", "Fechas", "Empresa", "Presentación"})
        EXPECT_EQ(run.Err.find(trace), std::string::npos) << trace << "\n" << run.Err;
    EXPECT_EQ(Occurrences(run.Out, "page(s)"), 1u) << run.Out;
    EXPECT_NE(run.Out.find("pdf: " + runner.folder.File("demo/preview.pdf") + "\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("xls: " + runner.folder.File("demo/documents/Tolvane/Morvex/MNmDorva/RptNmDORVA.xls")),
              std::string::npos)
        << run.Out;
}

TEST_F(HostCommandTest, OnATerminalTheLongWorkShowsItsProgress) {
    const THostRun run = runner.RunOnTerminal({"demo", "--folder", "demo"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    for (const std::string line :
         {"Statement QryAgrupado: running", "Report frxRptNmDORVA (QryAgrupado): 0 of ",
          "Report frxRptNmDORVAExcel (QryAgrupado): 0 of ", "Spreadsheet RptNmDORVA.xls: ", "PDF preview.pdf: "})
        EXPECT_NE(run.Out.find("\r" + line), std::string::npos) << line << "\n" << run.Out;
    EXPECT_NE(run.Out.find("(100%)"), std::string::npos);
    EXPECT_NE(run.Out.find("pdf: "), std::string::npos);
}

TEST_F(HostCommandTest, VerbosePrintsTheDriversTraces) {
    const THostRun run = runner.Run({"demo", "--folder", "demo", "--verbose"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The same two traces must be absent in the test on pipes, so together the tests tie them to
    // --verbose.
    EXPECT_NE(run.Err.find("dialog qbe {"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("preview 'frxRptNmDORVA': "), std::string::npos) << run.Err;
}

TEST_F(HostCommandTest, WithoutPdfOrPngThePreviewGoesToATemplatePdfInTheCurrentFolder) {
    THostRun run = Request({});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The file bears the name of the report template, as no option names one.
    const std::string pdf = runner.folder.File("frxRptNmDORVA.pdf");
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(run.Out.find("pdf: " + pdf + "\n"), std::string::npos) << run.Out;
    // Without this removal the file of the first run would still be there and the check after the
    // second run would fail.
    std::filesystem::remove(pdf);

    // Asking for page images replaces the default PDF.
    run = Request({"--png", "pages"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The folder is printed as it was given, and pages are numbered from 001.
    EXPECT_NE(run.Out.find("png: pages/pagina-001.png\n"), std::string::npos) << run.Out;
}

TEST_F(HostCommandTest, RefusalsArePrintedOnceAndNameWhatThereIs) {
    // Messages are sought as parts of the error text, so the lists of groups and fields may go on
    // after the names shown. The ones that end in a newline must end there.
    struct TCase {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--select", "FEC_ACUM = abc"}, "error: El valor 'abc' no es una fecha válida para Fecha Acumulado\n"},
        {{"--group", "Salarios"},
         "mnmdorva: --group: the company has no concept group Salarios; its groups are Salario, Horas extra y "
         "recargos, Auxilios, "},
        {{"--select", "FOO = 1"},
         "mnmdorva: --select: the source has no field FOO; its fields are COD_EMPR (Código. Empresa), COD_EMPL "
         "(Identificación), "},
    };
    for (const TCase& c : cases) {
        const THostRun run = Request(c.options);
        EXPECT_NE(run.Status, 0);
        // One occurrence, because a refusal could be reported both where it arises and where the
        // program ends.
        EXPECT_EQ(Occurrences(run.Err, c.message), 1u) << run.Err;
        // An internal control name would mean nothing to the person who typed the option.
        EXPECT_EQ(run.Err.find("ListBox1"), std::string::npos) << run.Err;
        // A refused request must not announce an output.
        EXPECT_EQ(run.Out.find("pdf: "), std::string::npos) << run.Out;
    }
    // A confirmation reads as the module asks it, with the answer given.
    const THostRun prenomina = Request({"--source", "prenomina"});
    EXPECT_EQ(Occurrences(prenomina.Err, "Esta Seguro Desea Cambiar La Fuente de Información (answered Yes)\n"), 1u)
        << prenomina.Err;
}

TEST_F(HostCommandTest, RunHelpSaysTheSubtitleIsNotInTheTemplates) {
    // Help is asked for without a store or any other option and still has to exit with 0.
    const THostRun run = runner.Run({"run", "--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("only the printed layouts print it"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("--verbose"), std::string::npos) << run.Out;
}

} // namespace
