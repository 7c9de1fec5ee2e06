#pragma once
// Runs the built host program in a scratch folder, with a registry, token
// folder and documents folder of its own, either with its output going to
// pipes or to a terminal (a pseudo-terminal), and returns what it printed.
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_output.h"
#include "scratch_folder.h"

struct THostRun {
    int Status = -1;
    std::string Out;  // standard output (on a terminal: everything)
    std::string Err;  // standard error (empty on a terminal)
};

class THostRunner {
public:
    THostRunner() {
        env_ = "MORVEX_REGISTRY=" + Quoted(folder.File("servers.json")) + " MORVEX_HKCU=" +
               Quoted(folder.File("hkcu.json")) + " MORVEX_RUNTIME_DIR=" + Quoted(folder.File("run")) +
               " MORVEX_DOCUMENTS=" + Quoted(folder.File("docs")) + " XDG_DATA_HOME=" + Quoted(folder.File("data"));
    }

    static std::string Program() { return std::string(MORVEX_BIN_DIR) + "/mnmdorva"; }

    // The program with these arguments (each one word), in the folder, its
    // output to pipes and `input` on a pipe to its standard input.
    THostRun Run(const std::vector<std::string>& args, const std::string& input = "") const {
        const std::string err = folder.File("stderr.txt");
        const std::string command = "cd " + Quoted(folder.Path()) + " && printf %s " + Quoted(input) + " | " + env_ +
                                    " " + CommandLine(args) + " 2>" + Quoted(err) + "; echo \"#status $?\"";
        THostRun run;
        run.Out = CommandOutput(command);
        const std::size_t mark = run.Out.rfind("#status ");
        run.Status = std::atoi(run.Out.c_str() + mark + 8);
        run.Out.resize(mark);
        run.Err = CommandOutput("cat " + Quoted(err));
        return run;
    }

    // The same on a terminal: standard output and error both go to it; once
    // the program has printed `prompt`, `input` is typed on the terminal.
    THostRun RunOnTerminal(const std::vector<std::string>& args, const std::string& prompt = "",
                           const std::string& input = "") const {
        const std::string command = "cd " + Quoted(folder.Path()) + " && exec env " + env_ + " " + CommandLine(args);
        int master = -1;
        const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
        if (pid < 0) throw std::runtime_error("cannot open a pseudo-terminal");
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        THostRun run;
        char buffer[4096];
        bool typed = prompt.empty();
        for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) {
            run.Out.append(buffer, got);
            if (!typed && run.Out.find(prompt) != std::string::npos) {
                typed = true;
                if (::write(master, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
                    throw std::runtime_error("cannot type on the pseudo-terminal");
            }
        }
        ::close(master);
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    TScratchFolder folder;

private:
    static std::string CommandLine(const std::vector<std::string>& args) {
        std::string line = Quoted(Program());
        for (const std::string& a : args) line += " " + Quoted(a);
        return line;
    }

    std::string env_;
};
