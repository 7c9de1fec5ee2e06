#include "host/console_output.h"

#include <unistd.h>

#include <iostream>

#include "platform/rtl/numfmt.h"

namespace host {

namespace {

// Read once, when Console() makes its instance; a later change has no effect.
bool gVerbose = false;

std::string Count(long long n) { return rtl::FormatFloat("#,##0", static_cast<double>(n)); }

} // namespace

// The streams are held by reference and must outlive this object.
TConsoleOutput::TConsoleOutput(std::ostream& out, std::ostream& err, bool verbose, bool terminal)
    : out_(out), err_(err), verbose_(verbose), terminal_(terminal) {}

TConsoleOutput::~TConsoleOutput() { WipeProgress(); }

void TConsoleOutput::WipeProgress() {
    // With nothing shown no escape sequence is written, which keeps them out of redirected output.
    if (!progressShown_) return;
    err_ << "\r\x1b[K" << std::flush;
    progressShown_ = false;
}

void TConsoleOutput::Step(const std::string& what) {
    WipeProgress();
    err_ << "== " << what << "\n";
}

void TConsoleOutput::Result(const std::string& kind, const std::string& where) {
    // Wiped even though the result goes to the other stream, since both may end up on the same
    // terminal.
    WipeProgress();
    out_ << kind << ": " << where << "\n" << std::flush;
}

void TConsoleOutput::Message(const std::string& text) {
    WipeProgress();
    err_ << text << "\n";
}

void TConsoleOutput::Trace(const std::string& text) {
    if (!verbose_) return;
    WipeProgress();
    err_ << text << "\n";
}

void TConsoleOutput::Progress(const vcl::TProgressStep& step) {
    if (!terminal_) return;
    // The last step of a task is shown too, so that every task is seen to
    // end (100%, or "done"); the next line wipes it.
    err_ << "\r" << ProgressLine(step) << "\x1b[K" << std::flush;
    progressShown_ = true;
}

namespace {

// What a statement of the module does, in the person's words.
std::string StatementWords(const std::string& dataset) {
    struct TWords {
        const char* dataset;
        const char* words;
    };
    static constexpr TWords words[] = {
        {"QryAgrupado", "Grouping the accumulations"},   {"QryNmFuente", "Reading the source records"},
        {"QryGnEmpre", "Reading the companies"},         {"QryEmpleados", "Reading the employees"},
        {"QryBiEmple", "Reading the employees"},         {"QryGnCcost", "Reading the cost centres"},
        {"QryTipoGrupos", "Reading the concept groups"}, {"QryGrupoConc", "Reading the concept groups"},
        {"QryNmGruco", "Reading the concept groups"},    {"QryNmGruco2", "Reading the concept groups"},
        {"QryTiposG", "Reading the concept groups"},     {"QryCodGrupos", "Reading the concept groups"},
        {"QryArGrupos", "Reading the concept groups"},   {"QryNmTgruc", "Reading the group types"},
    };
    for (const TWords& w : words)
        if (dataset == w.dataset) return w.words;
    return "Asking the server";
}

} // namespace

std::string ProgressLine(const vcl::TProgressStep& step) {
    const std::size_t space = step.Task.find(' ');
    const std::string kind = step.Task.substr(0, space);
    const std::string name = space == std::string::npos ? "" : step.Task.substr(space + 1);
    std::string label = kind;
    if (kind == "statement") label = StatementWords(name);
    else if (kind == "pdf") label = "PDF";
    else if (kind == "xls") label = "Spreadsheet";
    else if (kind == "report") {
        // "frxRptNmDORVA QryAgrupado": the report, then the dataset it walks;
        // the spreadsheet's twin of the preview's report bears "Excel".
        const std::string report = name.substr(0, name.find(' '));
        label = report.find("Excel") != std::string::npos ? "Spreadsheet" : "Preview";
    }
    std::string line = label + ": ";
    if (step.Total > 0)
        line += Count(step.Done) + " of " + Count(step.Total) + " " + step.Unit + " (" +
                std::to_string(step.Done * 100 / step.Total) + "%)";
    else if (step.Done > 0)
        line += Count(step.Done) + " " + step.Unit + (step.Finished ? " (done)" : "");
    else
        line += step.Finished ? "done" : "running";
    return line;
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

TConsoleOutput& Console() {
    // Made on first use, once the options are read.
    static TConsoleOutput console(std::cout, std::cerr, gVerbose, StandardErrorIsTerminal());
    return console;
}

void AddVerboseOption(CLI::App& command) {
    command.add_flag("--verbose", gVerbose, "Also print the user-interface driver's traces (dialogs, previews)");
}

} // namespace host
