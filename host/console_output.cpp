/*
 * Prints the host's results on one stream and its steps, messages and progress on another. A
 * progress line stays open on the terminal and progressShown_ remembers it, so the other printing
 * methods wipe it before they write. Console() hands out one shared instance, made on first use
 * from the verbose flag, so it must not be called before the options are parsed.
 */
#include "host/console_output.h"

#include <unistd.h>

#include <iostream>

#include "platform/rtl/numfmt.h"

namespace host {

namespace {

// Read once, when Console() makes its instance; a later change has no effect.
bool gVerbose = false;

std::string Count(long long n) { return rtl::FormatFloat("#,##0", static_cast<double>(n)); }

// The file name of a path.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
    if (step.Finished) {
        WipeProgress();
        return;
    }
    // The text is written over the previous one, and the erase sequence after it removes what is
    // left of a longer line.
    err_ << "\r" << ProgressLine(step) << "\x1b[K" << std::flush;
    progressShown_ = true;
}

std::string ProgressLine(const vcl::TProgressStep& step) {
    struct TKind {
        const char* kind;
        const char* label;
    };
    static constexpr TKind kinds[] = {{"statement", "Statement"}, {"report", "Report"}, {"pdf", "PDF"},
                                      {"xls", "Spreadsheet"}};
    // The task is a kind, a space and a name. "pdf /tmp/preview.pdf" at 3 of 40 pages gives "PDF
    // preview.pdf: 3 of 40 pages (7%)", as 300 / 40 is rounded down.
    const std::size_t space = step.Task.find(' ');
    std::string kind = step.Task.substr(0, space), name = space == std::string::npos ? "" : step.Task.substr(space + 1);
    std::string label = kind;
    // A kind not in the table keeps its own word as the label.
    for (const TKind& k : kinds)
        if (kind == k.kind) label = k.label;
    if (kind == "pdf" || kind == "xls") name = BaseName(name);
    if (kind == "report") {
        // "frxRptNmDORVA QryAgrupado": the report, then the dataset it walks
        const std::size_t second = name.find(' ');
        if (second != std::string::npos) name = name.substr(0, second) + " (" + name.substr(second + 1) + ")";
    }
    std::string line = label + (name.empty() ? "" : " " + name) + ": ";
    // The percentage is computed only with a positive total, which also avoids a division by zero.
    // Without one the count alone is shown, or "running" before anything is done.
    if (step.Total > 0)
        line += Count(step.Done) + " of " + Count(step.Total) + " " + step.Unit + " (" +
                std::to_string(step.Done * 100 / step.Total) + "%)";
    else if (step.Done > 0)
        line += Count(step.Done) + " " + step.Unit;
    else
        line += "running";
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
