// What the host prints: steps and messages on standard error, results on
// standard output, traces only when verbose, progress only on a terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "host/console_output.h"

namespace {

// A total of -1 is how the cases below say that the amount of work is not known.
vcl::TProgressStep Step(std::string task, std::string unit, long long done, long long total, bool finished = false) {
    vcl::TProgressStep s;
    s.Task = std::move(task);
    s.Unit = std::move(unit);
    s.Done = done;
    s.Total = total;
    s.Finished = finished;
    return s;
}

TEST(ConsoleOutput, ProgressLinesNameTheWorkAndHowFarItCame) {
    struct TCase {
        vcl::TProgressStep step;
        const char* line;
    } cases[] = {
        {Step("report frxRptNmDORVA QryAgrupado", "rows", 1234, 9730), "Preview: 1,234 of 9,730 rows (12%)"},
        {Step("report frxRptNmDORVAExcel QryAgrupado", "rows", 5, 10), "Spreadsheet: 5 of 10 rows (50%)"},
        {Step("statement QryAgrupado", "rows", 0, -1), "Grouping the accumulations: running"},
        {Step("statement QryAgrupado", "rows", 25000, -1, true), "Grouping the accumulations: 25,000 rows (done)"},
        {Step("statement QryGnEmpre", "rows", 0, -1, true), "Reading the companies: done"},
        {Step("statement QryOtra", "rows", 0, -1), "Asking the server: running"},
        {Step("pdf /tmp/out/frxRptNmDORVA.pdf", "pages", 12, 38), "PDF: 12 of 38 pages (31%)"},
        {Step("xls /docs/RptNmDORVA.xls", "steps", 3, 3, true), "Spreadsheet: 3 of 3 steps (100%)"},
        {Step("store", "rows", 0, 0), "store: running"},
    };
    for (const TCase& c : cases) EXPECT_EQ(host::ProgressLine(c.step), c.line);
}

TEST(ConsoleOutput, ProgressOnlyOnATerminalAndWipedByTheNextLine) {
    for (const bool terminal : {true, false}) {
        std::ostringstream out, err;
        {
            host::TConsoleOutput console(out, err, false, terminal);
            console.Step("Preview");
            console.Progress(Step("report frxRpt QryAgrupado", "rows", 0, 10));
            console.Progress(Step("report frxRpt QryAgrupado", "rows", 5, 10));
            console.Message("error: Error En El Rango de Fechas");
            console.Progress(Step("pdf a.pdf", "pages", 1, 2));
            console.Progress(Step("pdf a.pdf", "pages", 2, 2, true));
            console.Result("pdf", "/tmp/a.pdf");
        }
        EXPECT_EQ(out.str(), "pdf: /tmp/a.pdf\n");
        if (terminal)
            EXPECT_EQ(err.str(),
                      "== Preview\n"
                      "\rPreview: 0 of 10 rows (0%)\x1b[K"
                      "\rPreview: 5 of 10 rows (50%)\x1b[K"
                      "\r\x1b[K"
                      "error: Error En El Rango de Fechas\n"
                      "\rPDF: 1 of 2 pages (50%)\x1b[K"
                      "\rPDF: 2 of 2 pages (100%)\x1b[K"
                      "\r\x1b[K");
        else
            EXPECT_EQ(err.str(), "== Preview\nerror: Error En El Rango de Fechas\n");
    }
}

TEST(ConsoleOutput, TracesOnlyWhenVerbose) {
    for (const bool verbose : {true, false}) {
        std::ostringstream out, err;
        host::TConsoleOutput console(out, err, verbose, false);
        // The braces must come out as they are, so the text can't be used as a format string.
        console.Trace("dialog qbe {} -> accepted");
        EXPECT_EQ(err.str(), verbose ? "dialog qbe {} -> accepted\n" : "");
    }
}

} // namespace
