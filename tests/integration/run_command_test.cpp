// What `run` and `demo` tell the person: which company the user cannot
// choose and why, that a run serves its store to itself, why a report came
// out empty, that a sum that overflows is refused, and that the demo asks for
// groups its store fills.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "appserver/admin.h"
#include "host_runner.h"

namespace {

// Runs the host program as a person would and checks its exit status, its messages and the files
// it leaves. Before each test the fixture runs `demo` to fill a store, and the tests then start
// `run` against that store through Request or DemoRequest. Every request names the same out.pdf,
// so that file's presence or absence tells whether a report was written. Tests that need other
// data change the store before they start the run.
class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is given relative while store_ looks for it under runner.folder, so the
        // runner has to start the program there. A failed ASSERT in SetUp keeps gtest from running
        // the test body.
        const THostRun demo = runner.Run({"demo", "--folder", "demo"});
        ASSERT_EQ(demo.Status, 0) << demo.Err;
        demoErr_ = demo.Err;
        store_ = runner.folder.File("demo/store.db");
    }

    // The caller's options follow the fixed ones. The secret goes in as a file path, so its text
    // does not stand among the arguments.
    THostRun Request(const std::string& user, const std::string& secretFile, std::vector<std::string> more) {
        std::vector<std::string> args = {"run", "--store", store_, "--user", user, "--secret-file", secretFile,
                                         "--pdf", runner.folder.File("out.pdf")};
        args.insert(args.end(), more.begin(), more.end());
        return runner.Run(args);
    }
    THostRun DemoRequest(std::vector<std::string> more) {
        return Request("DEMO", runner.folder.File("demo/store.db.secret"), std::move(more));
    }

    // Accumulation rows of company 1 in a concept group, by name.
    long long GroupRows(const std::string& group) {
        // The connection is read-only, so counting cannot alter the store under test.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(store_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) FROM NM_ACUMU a JOIN NM_AGRUC m ON m.COD_EMPR = a.COD_EMPR AND "
                           "m.COD_CONC = a.COD_CONC JOIN NM_GRUCO g ON g.COD_EMPR = a.COD_EMPR AND g.COD_GRUC = "
                           "m.COD_GRUC WHERE a.COD_EMPR = 1 AND g.NOM_GRUC = ?",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, group.c_str(), -1, SQLITE_TRANSIENT);
        // COUNT(*) yields one row even when nothing matches, so 0 means an empty group and -1
        // means the query itself failed. The caller asks for more than 0 and so rejects both.
        const long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        // The statement is finalized first because sqlite3_close refuses to close a connection
        // that still has one open.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    THostRunner runner;
    std::string store_, demoErr_;
};

TEST_F(RunCommandTest, ACompanyTheUserCannotChooseIsToldApartFromOneTheStoreLacks) {
    // A user of company 1 only; the store has companies 1 and 2.
    appserver::TUserChange ana;
    ana.Code = "ANA";
    ana.Secret = "secreto-de-ana";
    ana.TypeText = "DSSSSS";
    ana.Companies = std::vector<int>{1};
    ana.Programs = std::vector<std::string>{"*"};
    appserver::SaveUser(store_, ana);
    const std::string secret = runner.folder.File("ana.secret");
    // The temporary stream is destroyed at the end of this statement, so the text is on disk and
    // the file closed before the permissions change and the run reads it. The file ends in a
    // newline that the saved secret does not have.
    std::ofstream(secret) << "secreto-de-ana\n";
    // The default option replaces the permissions, which leaves access to the owner alone.
    std::filesystem::permissions(secret, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    struct TCase {
        const char* company;
        const char* said;
    } cases[] = {
        {"7", "the store has no company 7; the companies the user may choose are 1 Comercial Andina S.A.S.\n"},
        {"2", "the user may not work with company 2; the companies the user may choose are 1 Comercial Andina S.A.S.\n"},
    };
    // Company 7 is in no row of the store and company 2 is there but not in the user's list. The
    // messages differ in their first half and end with the same list of companies.
    for (const TCase& c : cases) {
        const THostRun run = Request("ANA", secret, {"--company", c.company, "--from", "2000-01-01", "--to", "2020-12-31"});
        EXPECT_EQ(run.Status, 1) << c.company;
        EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
        EXPECT_FALSE(std::filesystem::exists(runner.folder.File("out.pdf")));
    }
}

TEST_F(RunCommandTest, ARunSaysItServesItsStoreToItselfAndRegistersNothing) {
    const THostRun run = DemoRequest({"--company", "1", "--from", "2000-01-01", "--to", "2020-12-31"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find("== Serving the store " + store_ + " to this run\n"), std::string::npos) << run.Err;
    // The demo's own messages, kept by SetUp, are held to the same rule as those of the run.
    for (const std::string& err : {run.Err, demoErr_}) EXPECT_EQ(err.find("Registering"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(runner.folder.File("servers.json")));
}

TEST_F(RunCommandTest, AnEmptyReportIsWrittenAndSaidWhy) {
    struct TCase {
        const char* name;
        std::vector<std::string> options;
        // The last three cases share a group. The second differs from "rows" only in its dates and
        // the third only in its selection, so each reason has a single cause.
        const char* reason;  // nullptr: the report has rows
    } cases[] = {
        {"no group", {"--from", "2000-01-01", "--to", "2030-12-31"}, "no concept group was chosen"},
        {"empty period", {"--from", "1990-01-01", "--to", "1990-12-31", "--group", "Salario"},
         "the chosen groups have no accumulations in the period"},
        {"selection matching nothing",
         {"--from", "2000-01-01", "--to", "2030-12-31", "--group", "Salario", "--select", "COD_EMPL = 999999"},
         "the record selection matches no source record"},
        {"rows", {"--from", "2000-01-01", "--to", "2030-12-31", "--group", "Salario"}, nullptr},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A PDF left by the case before would satisfy the existence check below.
        std::filesystem::remove(runner.folder.File("out.pdf"));
        // The option is appended to the case itself, which is why the loop takes it by non-const
        // reference.
        c.options.insert(c.options.end(), {"--company", "1"});
        const THostRun run = DemoRequest(c.options);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(std::filesystem::exists(runner.folder.File("out.pdf")));
        if (c.reason) {
            EXPECT_NE(run.Err.find(std::string("note: the report is empty: ") + c.reason + "\n"), std::string::npos)
                << run.Err;
            // An empty report is still a success: status 0, a PDF and one page.
            EXPECT_NE(run.Out.find("preview: 1 page(s)"), std::string::npos) << run.Out;
        } else {
            EXPECT_EQ(run.Err.find("empty"), std::string::npos) << run.Err;
        }
    }
}

TEST_F(RunCommandTest, ASumThatOverflowsIsRefusedNamingItsRowAndNothingIsWritten) {
    // Two accumulations of one employee near the largest double: their sum
    // is an infinity.
    sqlite3* db = nullptr;
    // The change is made on a connection of its own, closed before the run opens the store. Each
    // value fits in a double, whose limit is about 1.797e308, but 1.7e308 + 1.7e308 does not.
    ASSERT_EQ(sqlite3_open(store_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE NM_ACUMU SET VAL_ACUM = 1.7e308 WHERE COD_EMPR = 1 AND COD_EMPL = "
                           "(SELECT MIN(COD_EMPL) FROM NM_ACUMU WHERE COD_EMPR = 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string documents = runner.folder.File("documents");
    for (const bool excel : {false, true}) {
        SCOPED_TRACE(excel ? "with the spreadsheet" : "preview only");
        std::vector<std::string> options = {"--company", "1", "--from", "2000-01-01", "--to", "2030-12-31",
                                            "--group", "Salario", "--documents", documents};
        if (excel) options.push_back("--excel");
        const THostRun run = DemoRequest(options);
        EXPECT_EQ(run.Status, 1) << run.Err;
        // The streams are joined so that the check holds whichever of them carries the message.
        const std::string said = run.Out + run.Err;
        EXPECT_NE(said.find("page 1, the row \""), std::string::npos) << said;
        EXPECT_NE(said.find("is \"inf.00\", a sum that is not a finite number"), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(runner.folder.File("out.pdf")));
        // The workbook must be missing on both passes, and on the second it was asked for.
        EXPECT_FALSE(std::filesystem::exists(documents + "/Tolvane/Morvex/MNmDorva/RptNmDORVA.xls"));
    }
}

TEST_F(RunCommandTest, TheDemoAsksForGroupsItsStoreFills) {
    const std::string mark = "== Concept groups: ";
    const std::size_t at = demoErr_.find(mark);
    ASSERT_NE(at, std::string::npos) << demoErr_;
    // The added separator ends the last name like the others, so the loop needs no special case:
    // "A, B" becomes "A, B, " and gives two names. A group name containing ", " would be split.
    std::string list = demoErr_.substr(at + mark.size(), demoErr_.find('\n', at) - at - mark.size()) + ", ";
    int groups = 0;
    for (std::size_t comma; (comma = list.find(", ")) != std::string::npos; list.erase(0, comma + 2), ++groups)
        EXPECT_GT(GroupRows(list.substr(0, comma)), 0) << list.substr(0, comma);
    // The lower bound keeps the test from passing on a list too short to mean anything.
    EXPECT_GE(groups, 2);
}

} // namespace
