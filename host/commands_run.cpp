// mnmdorva run / demo: one whole report request, acted as a person would:
// log in, pick the company, type the dates, choose the source (answering
// the confirmation), make the query-by-example selection, select the
// concept groups, tick the options and press preview; the preview is
// written as PDF (and PNG pages on request) and the .xls path printed
// (request_outputs.h).  What is printed goes through the console
// (console_output.h).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "host/arguments.h"
#include "host/commands.h"
#include "host/commands_internal.h"
#include "host/console_driver.h"
#include "host/console_output.h"
#include "host/form_choices.h"
#include "host/launch_session.h"
#include "host/module_library.h"
#include "host/request_actor.h"
#include "host/request_outputs.h"
#include "host/secret_input.h"
#include "platform/maker/components.h"
#include "platform/os/files.h"
#include "platform/os/shell_folders.h"
#include "platform/render/render.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/user_actions.h"

namespace host {

namespace {

struct TRunOptions {
    std::string store, user, secretFile, source = "acumulados", subtitle, pdf, png, documents, module;
    int company = 0;
    rtl::TDateTime from = 0, to = 0;
    std::vector<nlohmann::json> selects;
    std::vector<std::string> groups;
    bool value = false, quantity = false, summary = false, excel = false;
} g;

struct TDemoOptions {
    std::string folder = "demo-output";
    std::string size = "tiny";
    std::uint64_t seed = 1;
} gDemo;

// Each step is a user action: none follows once the module has ended the
// application.
void Step(const std::string& what) {
    // Checked before printing, so that a step which will not be taken is not announced.
    StopWhenTerminated();
    Console().Step(what);
}

// Every option checked before anything is launched.
void CheckRunOptions() {
    CheckDateRange(g.from, g.to);
    CheckOutputPlaces({.Pdf = g.pdf, .PngFolder = g.png, .Documents = g.excel ? os::DocumentsFolder() : ""});
}

// The request the options ask for, as the person makes it on the form.
TRequestChoices ChoicesFromOptions() {
    TRequestChoices c;
    c.Company = g.company;
    c.From = g.from;
    c.To = g.to;
    c.Subtitle = g.subtitle;
    c.PrePayroll = g.source != "acumulados";
    for (const nlohmann::json& s : g.selects) c.Selection["conditions"].push_back(s);
    c.Groups = g.groups;
    // With neither --value nor --quantity the form keeps both on.
    if (g.value || g.quantity) {
        c.Value = g.value;
        c.Quantity = g.quantity;
    }
    c.Summary = g.summary;
    c.Excel = g.excel;
    return c;
}

int Request() {
    if (!g.documents.empty()) ::setenv("MORVEX_DOCUMENTS", std::filesystem::absolute(g.documents).c_str(), 1);
    CheckRunOptions();
    const TRequestChoices choices = ChoicesFromOptions();

    // The run is its own application server: the module's session is served
    // in this process from the store, and nothing is registered for others.
    Step("Serving the store " + g.store + " to this run");
    RegisterStoreForThisProcess(g.store);
    const std::string secret = ReadSecret(g.secretFile);
    // What the suite's menu does before it launches a module: leave the
    // one-shot launch token.
    TOwnLaunchToken token("MNmDORVA");

    TConsoleDriver driver({}, Console());
    Step("Logging in as " + g.user);
    TModuleLibrary module(g.module.empty() ? DefaultModulePath() : g.module);
    // Launch argument 7: the company, then a type letter that only marks
    // where the code ends; the user's own type is the server's to tell (the
    // login's answer replaces this text), so an unknown user and a wrong
    // secret meet the same refusal.
    const std::vector<std::string> args = {"", "DCOM", "", "", g.user, secret, std::to_string(choices.Company) + "D",
                                           "", "MNmDORVA;" + rtl::DateTimeToStr(rtl::Now())};
    const std::uintptr_t handle = module.Load(args);
    struct TUnload {
        TModuleLibrary& m;
        ~TUnload() { m.Unload(); }
    } unload{module};
    StopWhenTerminated();
    if (driver.Refused()) throw EAlreadyShown(driver.LastError());

    const std::string store = g.store;
    if (!ActRequest(handle, driver, choices, Step,
                    [&store](int company) { return appserver::CompanyExists(store, company); }))
        return 1;
    const pages::TPreparedPages* pages = driver.LastPreview();
    if (!pages) throw std::runtime_error("the request showed no preview");
    if (choices.Groups.empty() || GroupedRows(driver) == 0)
        Console().Message("note: the report is empty: " + EmptyReportReason(choices, SourceRecords(driver)));
    TRequestOutputs outputs;
    outputs.Pdf = g.pdf;
    outputs.PngFolder = g.png;
    if (g.excel)
        outputs.Xls = os::DocumentsFolder() + "/Tolvane/Morvex/MNmDorva/" +
                      SpreadsheetFileName(g.summary, g.value, g.quantity);
    WriteOutputs(*pages, outputs, Console());
    return 0;
}

int Run() {
    const int status = Request();
    // The server writes the statement script until the module unloads: only
    // then is it known whether the script asked for is whole (its writer has
    // said why not).
    if (status == 0 && appserver::StatementScriptIncomplete())
        throw std::runtime_error("the statement script is incomplete");
    return status;
}

// The demo's groups: those its every store fills with accumulations, of
// both kinds (earnings and deductions).
const std::vector<std::string> kDemoGroups = {"Salario", "Horas extra y recargos", "Auxilios", "Seguridad social"};

int Demo() {
    os::CreateNativeFolders(gDemo.folder, 0700);
    const std::string folder = std::filesystem::absolute(gDemo.folder).string();
    Step("Demo store (" + gDemo.size + ") in " + folder);
    appserver::TDemoStore s =
        appserver::CreateDemoStore(folder + "/store.db", gDemo.size, gDemo.seed, true);
    g.store = s.StorePath;
    g.user = std::string(appserver::kDemoUser);
    g.secretFile = s.SecretPath;
    g.company = 1;
    g.from = rtl::EncodeDate(2000, 1, 1);
    g.to = rtl::Date();
    g.pdf = folder + "/preview.pdf";
    g.documents = folder + "/documents";
    g.excel = true;
    g.groups = kDemoGroups;
    return Run();
}

} // namespace

void AddRunCommands(CLI::App& app) {
    CLI::App* run = app.add_subcommand("run", "Run one whole report request as a person would");
    run->add_option("--store", g.store, "The store file")->required()->type_name("FILE");
    AddReadOption<std::string>(*run, "--user", g.user, TextArgument, "User code")->required()->type_name("CODE");
    run->add_option("--secret-file", g.secretFile, "File holding the login secret, or - for standard input")
        ->required()
        ->type_name("FILE");
    AddReadOption<int>(*run, "--company", g.company, CompanyArgument, "Company code")->required()->type_name("N");
    AddReadOption<rtl::TDateTime>(*run, "--from", g.from, DateArgument, "First date")->required()->type_name("DATE");
    AddReadOption<rtl::TDateTime>(*run, "--to", g.to, DateArgument, "Last date")->required()->type_name("DATE");
    AddReadOption<std::string>(*run, "--source", g.source, SourceArgument, "acumulados or prenomina")
        ->type_name("SOURCE")
        ->default_str("acumulados");
    AddRepeatedReadOption<nlohmann::json>(
        *run, "--select", g.selects, SelectArgument,
        Wrapped("A selection condition \"FIELD OP VALUE\" (repeatable); OP is one of " + SelectOperatorList()))
        ->type_name("CONDITION");
    AddRepeatedReadOption<std::string>(
        *run, "--group", g.groups, TextArgument,
        Wrapped("A concept group to report, by name: every item of the form's list bearing it (repeatable)"))
        ->type_name("NAME");
    run->add_flag("--value", g.value, Wrapped("Report values (with neither --value nor --quantity, both are on)"));
    run->add_flag("--quantity", g.quantity,
                  Wrapped("Report quantities (with neither --value nor --quantity, both are on)"));
    run->add_flag("--summary", g.summary, "The summary report");
    run->add_flag("--excel", g.excel, "Also write the spreadsheet");
    AddReadOption<std::string>(*run, "--subtitle", g.subtitle, TextArgument,
                               Wrapped("Subtitle of the request; only the printed layouts print it, the preview's "
                                       "templates (and so the PDF, the PNG pages and the .xls) do not"))
        ->type_name("TEXT");
    run->add_option("--pdf", g.pdf,
                    Wrapped("Write the preview as this PDF file (without --pdf and --png: TEMPLATE.pdf in the "
                            "current folder)"))
        ->type_name("FILE");
    run->add_option("--png", g.png, "Write the preview's pages as PNG files into this folder")->type_name("DIR");
    run->add_option("--documents", g.documents, "The documents folder the spreadsheet goes under")->type_name("DIR");
    run->add_option("--module", g.module, "The module library (default: beside this program)")->type_name("FILE");
    AddVerboseOption(*run);
    run->footer("Example:\n  mnmdorva run --store demo-output/store.db --user DEMO \\\n"
                "      --secret-file demo-output/store.db.secret --company 1 --from 2024-01-01 \\\n"
                "      --to 2024-03-31 --group Salario --excel");
    run->callback([] { SetAction(Run); });

    CLI::App* demo = app.add_subcommand("demo", "Create a demo store and run one request on it");
    demo->add_option("--folder", gDemo.folder, "Where the store and the outputs go")
        ->type_name("DIR")
        ->capture_default_str();
    demo->add_option("--size", gDemo.size, "Demo size: tiny, small, medium, large or a row count")
        ->type_name("SIZE")
        ->capture_default_str();
    AddReadOption<std::uint64_t>(*demo, "--seed", gDemo.seed, SeedArgument, "Seed of the demo data")
        ->type_name("N")
        ->default_str("1");
    AddVerboseOption(*demo);
    demo->footer("Example:\n  mnmdorva demo --folder /tmp/mnmdorva-demo --size small");
    demo->callback([] { SetAction(Demo); });
}

} // namespace host
