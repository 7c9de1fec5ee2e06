// mnmdorva load: loads the module by path, calls its load entry point with
// the nine launch arguments, prints the window handle, resizes on request
// and unloads.
#include <unistd.h>

#include <climits>
#include <iostream>

#include "host/commands.h"
#include "host/commands_internal.h"
#include "host/console_driver.h"
#include "host/console_output.h"
#include "host/launch_session.h"
#include "host/module_library.h"

namespace host {

namespace {

// Filled while the command line is parsed, by the callback of the chosen subcommand, and empty
// until then.
std::function<int()> gAction;

struct TLoadOptions {
    std::string module;
    std::vector<std::string> args;
    std::vector<int> resize;
    std::vector<std::string> answers;
} g;

int Load() {
    // The parser accepts a command line with no launch arguments, since the option is not marked
    // required; this check catches that case.
    if (g.args.size() != 9) throw std::runtime_error("load takes exactly nine launch arguments after --");
    // Made before the module is loaded, so that questions raised during the load find their
    // answers queued. An unknown answer word throws here, with nothing loaded yet.
    TConsoleDriver driver(g.answers, Console());
    TModuleLibrary module(g.module.empty() ? DefaultModulePath() : g.module);
    std::uintptr_t handle = module.Load(g.args);
    try {
        StopWhenTerminated();
    } catch (...) {
        // Without this the exception would skip the Unload at the end.
        module.Unload();
        throw;
    }
    std::cout << "window " << handle << "\n";
    if (g.resize.size() == 2) {
        module.Resize(g.resize[0], g.resize[1]);
        std::cout << "resized to at most " << g.resize[0] << " x " << g.resize[1] << "\n";
    }
    module.Unload();
    std::cout << "unloaded\n";
    // An error shown by the module gives status 2 even though the load and unload went through.
    return driver.Refused() ? 2 : 0;
}

} // namespace

void SetAction(std::function<int()> action) { gAction = std::move(action); }

int RunSelected(CLI::App&) {
    if (!gAction) throw std::runtime_error("no command chosen");
    return gAction();
}

std::string ProgramFolder() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the path is built from the returned length. On
    // failure the current folder stands in.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    // A program at /opt/app/mnmdorva gives /opt/app.
    return path.substr(0, path.rfind('/'));
}

std::string DefaultModulePath() { return ProgramFolder() + "/libMNmDORVA.so"; }

void AddLoadCommand(CLI::App& app) {
    CLI::App* load = app.add_subcommand("load", "Load the module with nine launch arguments, then unload it");
    load->add_option("--module", g.module, "The module library (default: libMNmDORVA.so beside this program)");
    load->add_option("--resize", g.resize, "Resize the form to at most HEIGHT WIDTH")->expected(2);
    load->add_option("--answer", g.answers, "Answer the next question (yes, no, ok, cancel), in order");
    load->add_option("args", g.args, "The nine launch arguments, after --")->expected(9);
    AddVerboseOption(*load);
    // Only records the action; RunSelected runs it after parsing.
    load->callback([] { SetAction(Load); });
}

} // namespace host
