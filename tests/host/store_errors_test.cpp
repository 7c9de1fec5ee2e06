// A store the run cannot use: the user reads what is wrong with it, with its
// path, in the host's words, and the run ends with a failure.  So does a run
// whose statement script could not be written whole.
#include <sys/resource.h>

#include <functional>

#include "appserver/server_fixture.h"
#include "appserver/sqlite_db.h"
#include "host_fixture.h"

namespace {

class StoreErrors : public HostTest {
protected:
    std::vector<std::string> Request(const appserver::TDemoStore& s) const {
        return {"run", "--store", s.StorePath, "--user", "DEMO", "--secret-file", s.SecretPath, "--company", "1",
                "--from", "2024-01-01", "--to", "2024-03-31", "--group", "Salario", "--pdf", Folder.File("out.pdf")};
    }
};

TEST_F(StoreErrors, ADamagedStoreOrOneWithoutATableIsNamedWithItsPath) {
    struct TCase {
        const char* Name;
        std::function<void(const std::string&)> Spoil;
        std::string Message;  // after the store's path
    } cases[] = {
        {"missing", [](const std::string& s) { appserver::TSqliteDb(s, appserver::TSqliteDb::TMode::ReadWrite).Exec("DROP TABLE NM_AGRUC"); },
         " has no table NM_AGRUC: it was made by another version"},
        {"damaged", [](const std::string& s) { test_appserver::DamageTable(s, "NM_ACUMU"); },
         " is damaged: database disk image is malformed"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        appserver::TDemoStore s = DemoStore(std::string(c.Name) + ".db");
        c.Spoil(s.StorePath);
        const THostRun r = Host(Request(s));
        EXPECT_NE(r.Status, 0);
        EXPECT_NE(r.LastErrLine().find("The store " + s.StorePath + c.Message), std::string::npos) << r.Err;
    }
}

TEST_F(StoreErrors, AStoreLockedByAnotherProgramIsBusyNotNoStore) {
    appserver::TDemoStore s = DemoStore("store.db");
    appserver::TSqliteDb writer(s.StorePath, appserver::TSqliteDb::TMode::ReadWrite);
    writer.Exec("BEGIN EXCLUSIVE");
    const THostRun r = Host(Request(s));
    writer.Exec("ROLLBACK");
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.LastErrLine().find("The store " + s.StorePath +
                                   " is busy: another program holds a lock on it. Try again once it has finished"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(r.Err.find("Not a Morvex store"), std::string::npos) << r.Err;
}

TEST_F(StoreErrors, ARunWhoseStatementScriptStopsShortFailsAfterItsLastStatement) {
    // A store of some thousand rows, whose request's script is larger than its PDF.
    appserver::TDemoStore s = appserver::CreateDemoStore(Folder.File("store.db"), "small", 1);
    const std::string script = Folder.File("script.sql");
    Set("MORVEX_STATEMENT_SCRIPT", script);
    const std::vector<std::string> request = Request(s);
    const THostRun whole = Host(request, "whole");
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    const auto size = std::filesystem::file_size(script);
    std::filesystem::remove(script);
    // A file-size limit a little short of the whole script: only the last
    // statement, the last call of the run, meets it (every other file of the
    // run is smaller).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limit = saved;
    limit.rlim_cur = size - 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const THostRun cut = Host(request, "cut");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::unsetenv("MORVEX_STATEMENT_SCRIPT");
    EXPECT_EQ(cut.Status, 1) << cut.Err;
    EXPECT_NE(cut.Err.find("The statement script " + script + " could not be written (File too large): it is incomplete"),
              std::string::npos)
        << cut.Err;
    EXPECT_EQ(cut.LastErrLine(), "mnmdorva: the statement script is incomplete");
    EXPECT_LT(std::filesystem::file_size(script), size);
}

} // namespace
