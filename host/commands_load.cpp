// mnmdorva load: loads the module by path, calls its load entry point with
// the nine launch arguments, prints the window handle, resizes on request
// and unloads.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <stdexcept>

#include "host/arguments.h"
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

// The module's message for a server that no registration names is the
// platform's; a new user needs the step that registers one.
void SayWhenNotRegistered(const TConsoleDriver& driver) {
    if (driver.LastError().find("Class not registered") != std::string::npos)
        std::cerr << "mnmdorva: no application server is registered for the computer the module asked for; run "
                     "`mnmdorva store register STORE` first\n";
}

struct TLoadOptions {
    std::string module;
    std::vector<std::string> args;
    std::vector<int> resize;
    std::vector<std::string> answers;
} g;

int Load() {
    if (g.args.size() != 9) throw EUsage("load takes exactly nine launch arguments after --");
    TConsoleDriver driver(g.answers, Console());
    TModuleLibrary module(g.module.empty() ? DefaultModulePath() : g.module);
    std::uintptr_t handle = module.Load(g.args);
    try {
        StopWhenTerminated();
    } catch (...) {
        module.Unload();
        SayWhenNotRegistered(driver);
        throw;
    }
    std::cout << "window " << handle << "\n";
    if (g.resize.size() == 2) {
        module.Resize(g.resize[0], g.resize[1]);
        std::cout << "resized to at most " << g.resize[0] << " x " << g.resize[1] << "\n";
    }
    module.Unload();
    std::cout << "unloaded\n";
    SayWhenNotRegistered(driver);
    return driver.Refused() ? 1 : 0;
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
    load->add_option("--module", g.module, "The module library (default: libMNmDORVA.so beside this program)")
        ->type_name("FILE");
    load->add_option("--resize", g.resize, "Resize the form to at most HEIGHT WIDTH")
        ->expected(2)
        ->type_name("N");
    load->add_option("--answer", g.answers,
                     Wrapped("Answer the next question (yes, no, ok, cancel), in order (repeatable)"))
        ->type_name("ANSWER");
    load->add_option("args", g.args, "The nine launch arguments, after --")->type_name("ARG");
    AddVerboseOption(*load);
    load->footer(
        "The launch arguments, in order, as the suite's menu passes them:\n"
        "  1  not read by this module\n"
        "  2  protocol: DCOM (another is handed to the server with argument 4)\n"
        "  3  passed to the server's login as its first value (empty)\n"
        "  4  computer of the application server (empty: this computer)\n"
        "  5  user code\n"
        "  6  the user's login secret\n"
        "  7  company code and a type letter, 1D (the login tells the user's own type)\n"
        "  8  extra conditions of the record selection, AND ... (empty: none)\n"
        "  9  text and date of the About box: MNmDORVA;DD/MM/YYYY HH:MM:SS\n"
        "Launch token: before it launches a module, the suite's menu leaves the text MNmDORVA in\n"
        "$MORVEX_RUNTIME_DIR/morvex/launch-params (mode 0600, in a folder of mode 0700), for example\n"
        "  mkdir -m 700 -p \"$MORVEX_RUNTIME_DIR/morvex\"\n"
        "  (umask 077; printf MNmDORVA > \"$MORVEX_RUNTIME_DIR/morvex/launch-params\")\n"
        "The module takes the token and empties it; a user who needs it is refused without one.\n"
        "The store must be registered first: mnmdorva store register STORE.\n"
        "Example, the arguments `run` builds:\n"
        "  mnmdorva load -- \"\" DCOM \"\" \"\" DEMO \"$(cat demo-output/store.db.secret)\" 1D \"\" \\\n"
        "      \"MNmDORVA;01/03/2024 10:00:00\"");
    load->callback([] { SetAction(Load); });
}

} // namespace host
