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
    // Percentages are cut, not rounded: 3 of 40 is 7.5 and prints 7%, 2 of 3 prints 66%. Without a
    // positive total there is no percentage, only the count, or "running" while nothing is done.
    // Paths are cut to their last part.
    struct TCase {
        vcl::TProgressStep step;
        const char* line;
    } cases[] = {
        {Step("report frxRptNmDORVA QryAgrupado", "rows", 1200, 5000),
         "Report frxRptNmDORVA (QryAgrupado): 1,200 of 5,000 rows (24%)"},
        {Step("statement QryAgrupado", "rows", 0, -1), "Statement QryAgrupado: running"},
        {Step("statement QryAgrupado", "rows", 25000, -1), "Statement QryAgrupado: 25,000 rows"},
        {Step("pdf /tmp/out/frxRptNmDORVA.pdf", "pages", 3, 40), "PDF frxRptNmDORVA.pdf: 3 of 40 pages (7%)"},
        {Step("xls /docs/RptNmDORVA.xls", "steps", 2, 3), "Spreadsheet RptNmDORVA.xls: 2 of 3 steps (66%)"},
        {Step("store", "rows", 0, 0), "store: running"},
    };
    for (const TCase& c : cases) EXPECT_EQ(host::ProgressLine(c.step), c.line);
}

TEST(ConsoleOutput, ProgressOnlyOnATerminalAndWipedByTheNextLine) {
    // The same calls run both ways, so the two expected texts differ by the progress alone.
    for (const bool terminal : {true, false}) {
        std::ostringstream out, err;
        {
            // The inner block ends the console's life before the streams are read, so whatever it
            // writes on destruction counts too.
            host::TConsoleOutput console(out, err, false, terminal);
            console.Step("Preview");
            console.Progress(Step("report frxRpt QryAgrupado", "rows", 0, 10));
            console.Progress(Step("report frxRpt QryAgrupado", "rows", 5, 10));
            // A message that follows progress must first wipe that line, with a carriage return
            // and the erase sequence, or the old text would show behind it.
            console.Message("error: Error En El Rango de Fechas");
            console.Progress(Step("pdf a.pdf", "pages", 1, 2));
            // The finished step never prints "2 of 2"; after "1 of 2" the terminal gets just one
            // wipe, even with the result following.
            console.Progress(Step("pdf a.pdf", "pages", 2, 2, true));
            console.Result("pdf", "/tmp/a.pdf");
        }
        // Results stay free of progress and control sequences, on a terminal as well.
        EXPECT_EQ(out.str(), "pdf: /tmp/a.pdf\n");
        if (terminal)
            EXPECT_EQ(err.str(),
                      "== Preview\n"
                      "\rReport frxRpt (QryAgrupado): 0 of 10 rows (0%)\x1b[K"
                      "\rReport frxRpt (QryAgrupado): 5 of 10 rows (50%)\x1b[K"
                      "\r\x1b[K"
                      "error: Error En El Rango de Fechas\n"
                      "\rPDF a.pdf: 1 of 2 pages (50%)\x1b[K"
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
