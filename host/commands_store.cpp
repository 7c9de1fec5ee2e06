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

struct TStoreOptions {
    std::string path;
    std::string demo;
    std::uint64_t seed = 1;
    bool force = false;
    // user add
    std::string code, name, type, secretFile, blockReason;
    std::optional<std::vector<int>> companies;
    std::optional<std::vector<std::string>> programs;
    bool change = false, blocked = false, unblocked = false, token = false, noToken = false;
    // register
    std::string computer;
} g;

int StoreCreate() {
    if (!g.demo.empty()) {
        appserver::TDemoStore s = appserver::CreateDemoStore(g.path, g.demo, g.seed, g.force);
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

int UserAdd() {
    appserver::TUserChange c;
    c.Code = g.code;
    if (!g.name.empty()) c.Name = g.name;
    if (!g.type.empty()) c.TypeText = g.type;
    c.Companies = g.companies;
    c.Programs = g.programs;
    if (!g.secretFile.empty()) c.Secret = ReadSecret(g.secretFile);
    if (g.blocked) c.Blocked = true;
    if (g.unblocked) c.Blocked = false;
    if (!g.blockReason.empty()) c.BlockReason = g.blockReason;
    if (g.token) c.TokenRequired = true;
    if (g.noToken) c.TokenRequired = false;
    const std::string code = rtl::Trim(g.code);
    if (g.change) {
        if (!appserver::ChangeUser(g.path, c))
            throw std::runtime_error("there is no user " + code + " in " + g.path + " to change (without --change, "
                                     "store user add adds it)");
        std::cout << "user " << code << " changed\n";
    } else {
        if (!appserver::AddUser(g.path, c))
            throw std::runtime_error("a user " + code + " exists already in " + g.path +
                                     " (codes compare without surrounding blanks and letter case); --change "
                                     "changes it");
        std::cout << "user " << code << " added\n";
    }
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

// Program names separated by commas; empty items are skipped.
std::vector<std::string> ProgramListArgument(const std::string& text, const std::string& option) {
    std::vector<std::string> out;
    std::stringstream in(TextArgument(text, option));
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

} // namespace

void AddStoreCommands(CLI::App& app) {
    CLI::App* store = app.add_subcommand("store", "Create and administer application-server stores");
    store->require_subcommand(1);

    CLI::App* create = store->add_subcommand("create", "Create a store (empty, or filled with demo data)");
    create->add_option("path", g.path, "The store file")->required()->type_name("PATH");
    create->add_option("--demo", g.demo, "Fill with demo data: tiny, small, medium, large or a row count")
        ->type_name("SIZE");
    AddReadOption<std::uint64_t>(*create, "--seed", g.seed, SeedArgument,
                                 "Seed of the demo data (the same seed gives the same store)")
        ->type_name("N")
        ->default_str("1");
    create->add_flag("--force", g.force, "Replace an existing file");
    create->footer("Example:\n  mnmdorva store create nomina.db --demo small --seed 7");
    create->callback([] { SetAction(StoreCreate); });

    CLI::App* user = store->add_subcommand("user", "Users of a store");
    user->require_subcommand(1);
    CLI::App* add = user->add_subcommand("add", "Add a user, or change one with --change");
    add->add_option("path", g.path, "The store file")->required()->type_name("PATH");
    add->add_option("--code", g.code,
                    Wrapped("User code: 1 to 8 letters A to Z, digits or " +
                            std::string(appserver::UserCodePunctuation()) +
                            "; compared without surrounding blanks and letter case"))
        ->required()
        ->type_name("CODE");
    add->add_flag("--change", g.change, "Change the existing user of that code instead of adding one");
    add->add_option("--name", g.name, "User name")->type_name("TEXT");
    add->add_option("--type", g.type,
                    Wrapped("Type letter C, D or A and up to five flags S or N, e.g. DSNNNS: A and D are "
                            "admitted (A also sees the audit fields), C only with a fifth flag S"))
        ->type_name("TYPE");
    AddReadOption<std::optional<std::vector<int>>>(
        *add, "--companies", g.companies,
        [](const std::string& text, const std::string& option) { return CompanyListArgument(text, option); },
        "Company codes the user may work with, e.g. 1,2")
        ->type_name("LIST");
    AddReadOption<std::optional<std::vector<std::string>>>(
        *add, "--programs", g.programs,
        [](const std::string& text, const std::string& option) { return ProgramListArgument(text, option); },
        "Programs the user may run, separated by commas (* for all)")
        ->type_name("LIST");
    add->add_option("--secret-file", g.secretFile,
                    Wrapped("File holding the login secret (mode 0600), or - for standard input (a prompt on a "
                            "terminal)"))
        ->type_name("FILE");
    add->add_flag("--blocked", g.blocked, "Block the user");
    add->add_flag("--unblocked", g.unblocked, "Unblock the user");
    add->add_option("--block-reason", g.blockReason, "Reason shown to a blocked user")->type_name("TEXT");
    add->add_flag("--token-required", g.token, "Require the launch token");
    add->add_flag("--no-token-required", g.noToken, "Do not require the launch token");
    add->footer("A new user needs --type and --secret-file.  Examples:\n"
                "  mnmdorva store user add nomina.db --code ANA --type DSNNNS --companies 1,2 \\\n"
                "      --secret-file ana.secret\n"
                "  mnmdorva store user add nomina.db --code ANA --change --blocked --block-reason Retiro");
    add->callback([] { SetAction(UserAdd); });

    CLI::App* reg = store->add_subcommand("register", "Register the application server on this store");
    reg->add_option("path", g.path, "The store file")->required()->type_name("PATH");
    reg->add_option("--computer", g.computer, "Computer name the module asks for (empty: this computer)")
        ->type_name("NAME");
    reg->footer("Example:\n  mnmdorva store register nomina.db");
    reg->callback([] { SetAction(Register); });
}

} // namespace host
