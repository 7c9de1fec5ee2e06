// mnmdorva: the host program of the concept-group report module.
//
//   mnmdorva load [--module PATH] [--resize H W] -- ARG1 ... ARG9
//   mnmdorva store create PATH [--demo SIZE --seed N] [--force]
//   mnmdorva store user add PATH --code CODE --type TEXT [--companies 1,2] [--secret-file F|-] ...
//   mnmdorva store register PATH [--computer NAME]
//   mnmdorva run ...       one whole report request (see --help)
//   mnmdorva demo          a demo store and one request on it
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "host/commands.h"
#include "host/launch_session.h"
#include "platform/rtl/exceptions.h"

int main(int argc, char** argv) {
    // Over a file size limit (ulimit -f) a write fails with EFBIG and the
    // host says which file it could not write, instead of dying silently.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Host of the payroll concept-group report module (MNmDORVA)"};
    app.require_subcommand(1);
    host::AddLoadCommand(app);
    host::AddStoreCommands(app);
    host::AddRunCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    try {
        return host::RunSelected(app);
    } catch (const host::EAlreadyShown&) {
        // The module's own message box said why.
    } catch (const rtl::Exception& e) {
        std::cerr << "mnmdorva: " << e.Message() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "mnmdorva: " << e.what() << "\n";
    }
    return 1;
}
