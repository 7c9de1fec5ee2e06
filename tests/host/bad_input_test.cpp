// Inputs the host refuses before anything is launched or written, each with
// one line that says what is wrong with it.
#include "host_fixture.h"
#include "platform/rtl/strings.h"

namespace {

// Gives every test a fresh demo store plus two paths of the wrong kind: a folder where a plain
// file is wanted, and a plain file where a folder is wanted.
class BadInput : public HostTest {
protected:
    // The store is made anew for each test, so a user added or changed in one can't be seen by
    // another.
    void SetUp() override {
        store_ = DemoStore("store.db");
        std::filesystem::create_directories(Folder.File("a-folder"));
        std::ofstream(Folder.File("a-file")) << "x";
    }

    // A whole request with one option replaced or added.
    std::vector<std::string> Run(const std::vector<std::pair<std::string, std::string>>& changes) const {
        // These defaults make up a whole request, so a refusal can be laid to the change a case
        // makes. The --pdf path is fixed because the test later looks for that very file.
        std::vector<std::pair<std::string, std::string>> options = {
            {"--store", store_.StorePath}, {"--user", "DEMO"},      {"--secret-file", store_.SecretPath},
            {"--company", "1"},            {"--from", "2024-01-01"}, {"--to", "2024-12-31"},
            {"--group", "Salario"},        {"--pdf", Folder.File("report.pdf")}};
        for (const auto& [name, value] : changes) {
            bool replaced = false;
            // The loop also sees options appended by earlier changes, so when a name is listed
            // twice in the changes the later value wins.
            for (auto& o : options)
                if (o.first == name) o.second = value, replaced = true;
            // Options without a default, such as --select, --excel or --source, go to the end.
            if (!replaced) options.emplace_back(name, value);
        }
        std::vector<std::string> args = {"run"};
        for (const auto& [name, value] : options) {
            args.push_back(name);
            // An empty value stands for a bare flag: {"--excel", ""} yields just "--excel". The
            // company is excepted, so that an empty string really reaches the host as its value
            // and is refused as ''.
            if (!value.empty() || name == "--company") args.push_back(value);
        }
        return args;
    }

    appserver::TDemoStore store_;
};

TEST_F(BadInput, IsRefusedWithOneClearLine) {
    const std::string nul = SecretFile("nul.secret", std::string("yyJhWkgD\0rest\n", 14));
    const std::string dir = Folder.File("a-folder");
    const std::string add = "mnmdorva store user add", run = "mnmdorva run";
    struct TCase {
        std::vector<std::string> Args;
        std::string Message;
        std::string Help;  // the command whose help a usage error points at; "" for a failure (status 1)
    } cases[] = {
        // Commands and options.
        {{"frobnicate"}, "unknown command 'frobnicate'; the commands are load, store, run, demo", "mnmdorva"},
        {{"store", "frob"}, "unknown command 'store frob'; the commands are create, user, register",
         "mnmdorva store"},
        {{}, "a command is missing; the commands are load, store, run, demo", "mnmdorva"},
        {{"store", "create"}, "path is required", "mnmdorva store create"},
        {{"run", "--store", "x"}, "--user is required", run},
        {{"store", "create", Folder.File("new.db"), "--frob"}, "unknown option or argument: --frob",
         "mnmdorva store create"},
        {{"load", "--", "1", "2"}, "load takes exactly nine launch arguments after --", "mnmdorva load"},
        // Numbers.
        {{"store", "user", "add", store_.StorePath, "--code", "NUEVO", "--companies", "abc"},
         "--companies takes company codes separated by commas (\"1,2\"), not 'abc'", add},
        {{"store", "user", "add", store_.StorePath, "--code", "NUEVO", "--companies", "1,2x"},
         "--companies takes company codes separated by commas (\"1,2\"), not '2x'", add},
        {Run({{"--company", ""}}), "--company takes a company code (decimal digits), not ''", run},
        {Run({{"--company", "0x1"}}), "--company takes a company code (decimal digits), not '0x1'", run},
        {Run({{"--company", "99999999999"}}), "--company takes a company code (decimal digits), not '99999999999'",
         run},
        {{"store", "create", Folder.File("new.db"), "--demo", "tiny", "--seed", "-1"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '-1'", "mnmdorva store create"},
        {{"demo", "--folder", Folder.File("demo"), "--seed", "1e3"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '1e3'", "mnmdorva demo"},
        // Dates.
        {Run({{"--from", "2024-01-01x"}}), "--from takes a date as YYYY-MM-DD, not '2024-01-01x'", run},
        {Run({{"--from", "2024-1-1"}}), "--from takes a date as YYYY-MM-DD, not '2024-1-1'", run},
        {Run({{"--to", " 2024-01-01"}}), "--to takes a date as YYYY-MM-DD, not ' 2024-01-01'", run},
        {Run({{"--to", "2024-02-30"}}), "--to 2024-02-30: the date does not exist (that month has 29 days)", run},
        {Run({{"--from", "2023-02-29"}}), "--from 2023-02-29: the date does not exist (that month has 28 days)", run},
        {Run({{"--from", "2024-13-01"}}), "--from 2024-13-01: the date does not exist (there is no month 13)", run},
        {Run({{"--from", "2024-12-31"}, {"--to", "2024-01-01"}, {"--source", "prenomina"}}),
         "--from 2024-12-31 is after --to 2024-01-01", run},
        {Run({{"--source", "nomina"}}), "--source is acumulados or prenomina, not 'nomina'", run},
        // Selections.
        {Run({{"--select", "NRO_CONT = \xC3\x28"}}), "--select is not UTF-8 text", run},
        {Run({{"--select", "COD_CCOS is empty 10"}}), "--select 'COD_CCOS is empty 10': is empty takes no value", run},
        {Run({{"--select", "COD_CCOS like 10%"}}),
         "--select 'COD_CCOS like 10%': the operator 'like' is not one of =, <>, <, <=, >, >=, between, in, "
         "starts with, is empty",
         run},
        {Run({{"--select", "COD_CCOS!=10"}}),
         "--select 'COD_CCOS!=10': the operator '!=' is not one of =, <>, <, <=, >, >=, between, in, starts with, "
         "is empty",
         run},
        {Run({{"--select", "COD_CCOS starts 1"}}),
         "--select 'COD_CCOS starts 1': the operator 'starts' is not one of =, <>, <, <=, >, >=, between, in, "
         "starts with, is empty",
         run},
        {Run({{"--select", "COD_CCOS"}}), "--select takes \"FIELD OPERATOR VALUE\", not 'COD_CCOS'", run},
        // Files and folders.
        {Run({{"--excel", ""}, {"--documents", Folder.File("a-file/docs")}}),
         "the documents folder " + Folder.File("a-file/docs") + " cannot be written: Not a directory", ""},
        {Run({{"--secret-file", dir}}), "the secret file " + dir + " is not a plain file", ""},
        {Run({{"--secret-file", nul}}), "the secret in " + nul + " holds a control character", ""},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const THostRun r = Host(c.Args, "case-" + std::to_string(n++));
        std::string args;
        for (const std::string& a : c.Args) args += " [" + a + "]";
        const std::string line =
            "mnmdorva: " + c.Message + (c.Help.empty() ? "" : "; see `" + c.Help + " --help`");
        EXPECT_EQ(r.Status, c.Help.empty() ? 1 : 2) << args;
        // A usage error is all that is said; a failure is the last word after the steps.
        if (c.Help.empty()) EXPECT_EQ(r.LastErrLine(), line) << args << "\n" << r.Err;
        else EXPECT_EQ(r.ErrLines(), std::vector<std::string>{line}) << args << "\n" << r.Err;
        EXPECT_FALSE(std::filesystem::exists(Folder.File("report.pdf"))) << args;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder.File("new.db")));
}

TEST_F(BadInput, AddRefusesAnExistingCodeAndChangeChangesIt) {
    const std::string secret = SecretFile("new.secret", "clave-nueva-1\n");
    auto demo = [&] {
        for (const appserver::TUserInfo& u : appserver::ListUsers(store_.StorePath))
            if (u.Code == "DEMO") return u;
        ADD_FAILURE() << "no user DEMO";
        return appserver::TUserInfo{};
    };
    const appserver::TUserInfo before = demo();
    // The code as the login finds it: without blanks around it, in any letter case.
    for (const std::string code : {"DEMO ", " DEMO", "demo"}) {
        const THostRun r = Host({"store", "user", "add", store_.StorePath, "--code", code, "--type", "CSNNNN",
                                 "--companies", "2", "--secret-file", secret});
        EXPECT_EQ(r.Status, 1) << code;
        EXPECT_EQ(r.LastErrLine(), "mnmdorva: a user " + std::string(rtl::Trim(code)) + " exists already in " +
                                       store_.StorePath +
                                       " (codes compare without surrounding blanks and letter case); --change "
                                       "changes it")
            << r.Err;
        EXPECT_EQ(demo().TypeText, before.TypeText) << code;
        EXPECT_EQ(demo().Companies, before.Companies) << code;
    }
    const THostRun changed = Host({"store", "user", "add", store_.StorePath, "--code", "demo ", "--change", "--type",
                                   "CSNNNN", "--companies", "2", "--secret-file", secret});
    ASSERT_EQ(changed.Status, 0) << changed.Err;
    EXPECT_EQ(changed.Out, "user demo changed\n");
    EXPECT_EQ(demo().TypeText, "CSNNNN");
    EXPECT_EQ(demo().Companies, std::vector<int>{2});
    EXPECT_EQ(appserver::ListUsers(store_.StorePath).size(), 1u);

    const THostRun missing = Host({"store", "user", "add", store_.StorePath, "--code", "NADIE", "--change", "--name",
                                   "Nadie"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.LastErrLine(), "mnmdorva: there is no user NADIE in " + store_.StorePath +
                                         " to change (without --change, store user add adds it)");
}

TEST_F(BadInput, AUserCodeHoldsOnlyCharactersThatCanBeTyped) {
    const std::string secret = SecretFile("new.secret", "clave-nueva-1\n");
    struct TCase {
        std::string Code;
        std::string Message;
    } cases[] = {
        {"BL\tOQ", "A user code may not hold control characters"},
        {"DE\xC2\xA0MO", "A user code holds only letters A to Z, digits and -_.@#$&+, not 'DE\xC2\xA0MO'"},
        {"JOS\xC3\x89", "A user code holds only letters A to Z, digits and -_.@#$&+, not 'JOS\xC3\x89'"},
        {"AN A", "A user code holds only letters A to Z, digits and -_.@#$&+, not 'AN A'"},
        {"ANA;", "A user code holds only letters A to Z, digits and -_.@#$&+, not 'ANA;'"},
    };
    for (const TCase& c : cases) {
        const THostRun r = Host({"store", "user", "add", store_.StorePath, "--code", c.Code, "--type", "DSNNNS",
                                 "--secret-file", secret});
        EXPECT_EQ(r.Status, 1) << c.Code;
        EXPECT_EQ(r.LastErrLine(), "mnmdorva: " + c.Message) << r.Err;
    }
    EXPECT_EQ(appserver::ListUsers(store_.StorePath).size(), 1u);
    const THostRun ok = Host({"store", "user", "add", store_.StorePath, "--code", "ana.m-1", "--type", "DSNNNS",
                              "--secret-file", secret});
    EXPECT_EQ(ok.Status, 0) << ok.Err;
}

} // namespace
