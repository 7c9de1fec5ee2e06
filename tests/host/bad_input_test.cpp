// Inputs the host refuses before anything is launched or written, each with
// one line that says what is wrong with it.
#include "host_fixture.h"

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
    // The length has to be given, since a string built from the bare literal would stop at the
    // NUL. It counts 8 characters, the NUL, 4 more and the newline: 14.
    const std::string nul = SecretFile("nul.secret", std::string("yyJhWkgD\0rest\n", 14));
    // The folder exists already, so the refusal is about its kind and not about a missing file.
    const std::string dir = Folder.File("a-folder");
    // Each case is close to valid input: 2024-02-30 has the right shape but is no day, 99999999999
    // is all digits yet refused, and the reversed range holds two good dates. In the UTF-8 case
    // \xC3 opens a two-byte sequence and \x28 can't continue it.
    struct TCase {
        std::vector<std::string> Args;
        // The text without the program's prefix, which the comparison adds.
        std::string Message;
    } cases[] = {
        // Numbers.
        {{"store", "user", "add", store_.StorePath, "--code", "NUEVO", "--companies", "abc"},
         "--companies takes company codes separated by commas (\"1,2\"), not 'abc'"},
        {{"store", "user", "add", store_.StorePath, "--code", "NUEVO", "--companies", "1,2x"},
         "--companies takes company codes separated by commas (\"1,2\"), not '2x'"},
        {Run({{"--company", ""}}), "--company takes a company code (decimal digits), not ''"},
        {Run({{"--company", "0x1"}}), "--company takes a company code (decimal digits), not '0x1'"},
        {Run({{"--company", "99999999999"}}), "--company takes a company code (decimal digits), not '99999999999'"},
        {{"store", "create", Folder.File("new.db"), "--demo", "tiny", "--seed", "-1"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"demo", "--folder", Folder.File("demo"), "--seed", "1e3"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '1e3'"},
        // Dates.
        {Run({{"--from", "2024-01-01x"}}), "--from takes a date as YYYY-MM-DD, not '2024-01-01x'"},
        {Run({{"--from", "2024-1-1"}}), "--from takes a date as YYYY-MM-DD, not '2024-1-1'"},
        {Run({{"--to", " 2024-01-01"}}), "--to takes a date as YYYY-MM-DD, not ' 2024-01-01'"},
        {Run({{"--to", "2024-02-30"}}), "--to takes a date as YYYY-MM-DD, not '2024-02-30'"},
        {Run({{"--from", "2024-12-31"}, {"--to", "2024-01-01"}, {"--source", "prenomina"}}),
         "--from 2024-12-31 is after --to 2024-01-01"},
        // Selections.
        {Run({{"--select", "NRO_CONT = \xC3\x28"}}), "--select is not UTF-8 text"},
        {Run({{"--select", "COD_CCOS is empty 10"}}), "--select 'COD_CCOS is empty 10': is empty takes no value"},
        // Files and folders.
        {Run({{"--excel", ""}, {"--documents", Folder.File("a-file/docs")}}),
         "the documents folder " + Folder.File("a-file/docs") + " cannot be written: Not a directory"},
        {Run({{"--secret-file", dir}}), "the secret file " + dir + " is not a plain file"},
        {Run({{"--secret-file", nul}}), "the secret in " + nul + " holds a control character"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        // The running number gives each case its own output files, case-0.out, case-1.out and so
        // on, which stay apart while the test runs.
        const THostRun r = Host(c.Args, "case-" + std::to_string(n++));
        std::string args;
        for (const std::string& a : c.Args) args += " [" + a + "]";
        // A host that could not be started leaves -1 and would pass here, but its error text then
        // fails the comparison of the last line.
        EXPECT_NE(r.Status, 0) << args;
        // The last error line must match in full; steps printed before it are allowed.
        EXPECT_EQ(r.LastErrLine(), "mnmdorva: " + c.Message) << args << "\n" << r.Err;
        EXPECT_FALSE(std::filesystem::exists(Folder.File("report.pdf"))) << args;
    }
    // One look after the loop is enough, because nothing in the loop removes the file if a case
    // made it.
    EXPECT_FALSE(std::filesystem::exists(Folder.File("new.db")));
}

TEST_F(BadInput, ACodeWithBlanksChangesTheUserItNames) {
    const std::string secret = SecretFile("new.secret", "clave-nueva-1\n");
    // Name and block are set here and left out of the command below, so they can only survive if
    // the change keeps what it isn't given.
    appserver::SaveUser(store_.StorePath, {.Code = "BLOQ", .Name = "Bloqueada", .Secret = "clave-vieja",
                                           .TypeText = "CSNNNS", .Blocked = true, .BlockReason = "Retiro"});
    // The blank after BLOQ must not make a second user.
    const THostRun r = Host({"store", "user", "add", store_.StorePath, "--code", "BLOQ ", "--type", "DSNNNS",
                             "--secret-file", secret});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The word "changed" and the code without its blank show that the existing user was found.
    EXPECT_EQ(r.Out, "user BLOQ changed\n");
    for (const appserver::TUserInfo& u : appserver::ListUsers(store_.StorePath))
        if (u.Code == "BLOQ") {
            EXPECT_EQ(u.Name, "Bloqueada");
            EXPECT_TRUE(u.Blocked);
        }
    // A tab inside the code is refused, unlike the blank at the end of the one before.
    const THostRun bad = Host({"store", "user", "add", store_.StorePath, "--code", "BL\tOQ", "--type", "DSNNNS",
                               "--secret-file", secret});
    EXPECT_NE(bad.Status, 0);
    EXPECT_EQ(bad.LastErrLine(), "mnmdorva: A user code may not hold control characters");
}

} // namespace
