#pragma once
// The host's commands.  Each Add* declares its subcommands and their
// options on the application; RunSelected runs the one the user chose and
// returns the exit status.
#include <CLI/CLI.hpp>

namespace host {

void AddLoadCommand(CLI::App& app);
void AddStoreCommands(CLI::App& app);
void AddRunCommands(CLI::App& app);
int RunSelected(CLI::App& app);

// The folder of the running program (where the module and its libraries lie).
std::string ProgramFolder();
// The module library beside the program.
std::string DefaultModulePath();

} // namespace host
