// mnmdorva store ...: stores of the application server and its registration.
#include <iostream>
#include <optional>
#include <sstream>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "host/arguments.h"
#include "host/commands.h"
#include "host/commands_internal.h"
#include "host/secret_input.h"
#include "platform/rtl/strings.h"

namespace host {

namespace {

// One set of options serves the create, add and register subcommands. They can share path because
// the parser lets exactly one of them be chosen.
struct TStoreOptions {
    std::string path;
    std::string demo;
    std::string seed = "1";
    bool force = false;
    // user add
    std::string code, name, type, companies, secretFile, blockReason, programs;
    // Each setting has a pair of flags rather than one, so that giving neither can mean "leave it
    // as it is".
    bool blocked = false, unblocked = false, token = false, noToken = false;
    // register
    std::string computer;
} g;

// The demo text is both switch and size: empty makes an empty store, anything else goes to
// CreateDemoStore as the size. The seed is looked at only in the second case.
int StoreCreate() {
    if (!g.demo.empty()) {
        appserver::TDemoStore s = appserver::CreateDemoStore(g.path, g.demo, SeedArgument(g.seed, "--seed"), g.force);
        std::cout << "store " << s.StorePath << ": " << s.Companies << " companies, " << s.EmployeesPerCompany
                  << " employees each, " << s.AccumulationRows << " accumulated and " << s.PrePayrollRows
                  << " pre-payroll rows\n"
                  << "demo user " << appserver::kDemoUser << ", secret in " << s.SecretPath << "\n";
        return 0;
    }
    appserver::CreateStore(g.path, g.force);
    std::cout << "store " << g.path << " created\n";
    return 0;
}

// Copies only what was given into the change, so that changing a user leaves the other settings
// alone. An empty text counts as not given, so this command cannot blank a name or a block reason.
int UserAdd() {
    appserver::TUserChange c;
    c.Code = g.code;
    if (!g.name.empty()) c.Name = g.name;
    if (!g.type.empty()) c.TypeText = g.type;
    if (!g.companies.empty()) c.Companies = CompanyListArgument(g.companies, "--companies");
    if (!g.programs.empty()) {
        std::vector<std::string> p;
        std::stringstream in(g.programs);
        // Splits at commas and drops empty items: "A,,B" gives A and B. Spaces are kept, so "A, B"
        // gives a second item that starts with a space.
        for (std::string item; std::getline(in, item, ',');)
            if (!item.empty()) p.push_back(item);
        // Assigned even when no item was left: "," sets an empty list, while omitting the option
        // sets nothing.
        c.Programs = p;
    }
    // The secret comes from a file or standard input, so it does not appear on the command line.
    if (!g.secretFile.empty()) c.Secret = ReadSecret(g.secretFile);
    if (g.blocked) c.Blocked = true;
    // Comes after the blocked flag, so with both flags given the user ends up unblocked. The token
    // flags below follow the same order.
    if (g.unblocked) c.Blocked = false;
    if (!g.blockReason.empty()) c.BlockReason = g.blockReason;
    if (g.token) c.TokenRequired = true;
    if (g.noToken) c.TokenRequired = false;
    // The code is passed as typed and trimmed only in the printed line. The result tells a new
    // user from a changed one.
    bool added = appserver::SaveUser(g.path, c);
    std::cout << "user " << rtl::Trim(g.code) << (added ? " added" : " changed") << "\n";
    return 0;
}

// An empty computer name is passed on as it is and stands for this computer.
int Register() {
    appserver::TServerRegistrationRequest r;
    r.StorePath = g.path;
    r.Computer = g.computer;
    std::string file = appserver::RegisterServer(r);
    std::cout << "server registered in " << file << "\n";
    return 0;
}

} // namespace

void AddStoreCommands(CLI::App& app) {
    CLI::App* store = app.add_subcommand("store", "Create and administer application-server stores");
    // Exactly one subcommand is required, so "store" alone is a parse error instead of a run
    // without an action. The user level below does the same.
    store->require_subcommand(1);

    CLI::App* create = store->add_subcommand("create", "Create a store (empty, or filled with demo data)");
    create->add_option("path", g.path, "The store file")->required();
    create->add_option("--demo", g.demo, "Fill with demo data: tiny, small, medium, large or a row count");
    create->add_option("--seed", g.seed, "Seed of the demo data (the same seed gives the same store)");
    create->add_flag("--force", g.force, "Replace an existing file");
    // The intermediate levels have no callback, so the action recorded is that of the innermost
    // command.
    create->callback([] { SetAction(StoreCreate); });

    CLI::App* user = store->add_subcommand("user", "Users of a store");
    user->require_subcommand(1);
    CLI::App* add = user->add_subcommand("add", "Add a user or change one (the secret is read from a file or -)");
    add->add_option("path", g.path, "The store file")->required();
    add->add_option("--code", g.code, "User code")->required();
    add->add_option("--name", g.name, "User name");
    add->add_option("--type", g.type, "Type letter C, D or A and its flags, e.g. DSNNNS");
    add->add_option("--companies", g.companies, "Company codes the user may work with, e.g. 1,2");
    add->add_option("--programs", g.programs, "Programs the user may run (* for all)");
    add->add_option("--secret-file", g.secretFile, "File holding the login secret, or - for standard input");
    add->add_flag("--blocked", g.blocked, "Block the user");
    add->add_flag("--unblocked", g.unblocked, "Unblock the user");
    add->add_option("--block-reason", g.blockReason, "Reason shown to a blocked user");
    add->add_flag("--token-required", g.token, "Require the launch token");
    add->add_flag("--no-token-required", g.noToken, "Do not require the launch token");
    add->callback([] { SetAction(UserAdd); });

    CLI::App* reg = store->add_subcommand("register", "Register the application server on this store");
    reg->add_option("path", g.path, "The store file")->required();
    reg->add_option("--computer", g.computer, "Computer name the module asks for (empty: this computer)");
    reg->callback([] { SetAction(Register); });
}

} // namespace host
