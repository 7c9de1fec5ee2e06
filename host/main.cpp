// mnmdorva: the host program of the concept-group report module.  The
// commands and their options are described in host/README.md.
//
// Exit statuses: 0 done; 1 the request or command failed or was refused;
// 2 a usage error (an unknown command or option, a missing option, a value an
// option does not take), said in one line that points at the command's help.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "host/arguments.h"
#include "host/commands.h"
#include "host/launch_session.h"
#include "platform/rtl/exceptions.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// "mnmdorva store user add": the chosen command, as far as it was parsed.
std::string CommandPath(const CLI::App& app) {
    std::string path = "mnmdorva";
    for (const CLI::App* at = &app;;) {
        const std::vector<CLI::App*> chosen = at->get_subcommands();
        if (chosen.empty()) return path;
        at = chosen.front();
        path += " " + at->get_name();
    }
}

CLI::App& Deepest(CLI::App& app) {
    CLI::App* at = &app;
    for (std::vector<CLI::App*> chosen; !(chosen = at->get_subcommands()).empty();) at = chosen.front();
    return *at;
}

int Usage(const CLI::App& app, const std::string& message) {
    std::cerr << "mnmdorva: " << message << "; see `" << CommandPath(app) << " --help`\n";
    return kUsage;
}

// The message of a parse error in the host's words: an argument where a
// command is expected names the commands there are.
std::string UsageMessage(CLI::App& app, const CLI::ParseError& e) {
    CLI::App& at = Deepest(app);
    const std::vector<CLI::App*> commands = at.get_subcommands([](CLI::App*) { return true; });
    if (!commands.empty()) {
        std::vector<std::string> extras = at.remaining();
        std::string names;
        for (const CLI::App* c : commands) names += (names.empty() ? "" : ", ") + c->get_name();
        const std::string where = CommandPath(app) == "mnmdorva" ? "" : CommandPath(app).substr(9) + " ";
        if (!extras.empty() && extras.front().rfind("-", 0) != 0)
            return "unknown command '" + where + extras.front() + "'; the commands are " + names;
        if (dynamic_cast<const CLI::RequiredError*>(&e)) return "a command is missing; the commands are " + names;
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string extras;
        for (const std::string& x : at.remaining()) extras += (extras.empty() ? "" : " ") + x;
        return "unknown option or argument: " + extras;
    }
    return e.what();
}

} // namespace

int main(int argc, char** argv) {
    // Over a file size limit (ulimit -f) a write fails with EFBIG and the
    // host says which file it could not write, instead of dying silently.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Host of the payroll concept-group report module (MNmDORVA)", "mnmdorva"};
    app.get_formatter()->column_width(34);
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("mnmdorva ") + MNMDORVA_VERSION, "Print the version and exit");
    app.footer("Each command has its own help: mnmdorva COMMAND --help");
    host::AddLoadCommand(app);
    host::AddStoreCommands(app);
    host::AddRunCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Usage(app, UsageMessage(app, e));
    }
    try {
        return host::RunSelected(app);
    } catch (const host::EUsage& e) {
        return Usage(app, e.what());
    } catch (const host::EAlreadyShown&) {
        // The module's own message box said why.
    } catch (const rtl::Exception& e) {
        std::cerr << "mnmdorva: " << e.Message() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "mnmdorva: " << e.what() << "\n";
    }
    return kFailed;
}
