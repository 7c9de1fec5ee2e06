#pragma once
// What the host prints, and where.  Standard error carries the host's steps
// ("== Company 1"), the module's messages (once each) and, on a terminal,
// one line of progress that each new step rewrites; standard output carries
// the results: where the outputs went ("pdf: /path/file.pdf").  The driver's
// traces (every dialog with its payload, the preview) are printed only when
// verbose.  Nothing of the progress is printed when standard error is not a
// terminal.
#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/vcl/ui_driver.h"

namespace host {

class TConsoleOutput {
public:
    TConsoleOutput(std::ostream& out, std::ostream& err, bool verbose, bool terminal);
    ~TConsoleOutput();

    bool Verbose() const { return verbose_; }
    bool Terminal() const { return terminal_; }

    // One step of the host: "== what".
    void Step(const std::string& what);
    // Where an output went: "kind: where".
    void Result(const std::string& kind, const std::string& where);
    // A message of the module, as the person would read it.
    void Message(const std::string& text);
    // A trace of the driver: only when verbose.
    void Trace(const std::string& text);
    // Progress of long work: only on a terminal, one line rewritten in place
    // (its last step too) and wiped by the next line printed.
    void Progress(const vcl::TProgressStep& step);

private:
    void WipeProgress();

    std::ostream& out_;
    std::ostream& err_;
    bool verbose_;
    bool terminal_;
    bool progressShown_ = false;
};

// The line that shows a progress step, in the person's words: "Preview:
// 1,200 of 5,000 rows (24%)", "Grouping the accumulations: running",
// "PDF: 3 of 40 pages (7%)", "Spreadsheet: 3 of 3 steps (100%)".
std::string ProgressLine(const vcl::TProgressStep& step);

// Whether standard error goes to a terminal.
bool StandardErrorIsTerminal();

// The host's console for this run (made by the command from its options);
// the default prints nothing verbose and shows progress when standard error
// is a terminal.
TConsoleOutput& Console();
// Declares --verbose on a command; the console follows it.
void AddVerboseOption(CLI::App& command);

} // namespace host
