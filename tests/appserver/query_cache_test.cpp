// The query runner's caches and its statement script: a cached answer is
// never stale, the answers are the same with and without the caches, and the
// script replays in the sqlite3 shell to the same rows.
#include <gtest/gtest.h>

#include "appserver/demo.h"
#include "appserver/query_runner.h"
#include "appserver/server.h"
#include "appserver/store.h"
#include "platform/rtl/exceptions.h"
#include "server_fixture.h"

using namespace appserver;
using remote::TDataPacket;
using remote::TPacketParam;

namespace {

// Grouping by employee makes SUM and MIN yield one row for an employee with matching movements and
// no row at all for one without. Because the sum is in the answer, raising VAL_ACUM on matching
// rows changes its text.
const char* kDetail =
    "SELECT A.COD_EMPL, SUM(A.VAL_ACUM) AS TOT_VALO, MIN(A.FEC_ACUM) AS PRIMERA FROM NM_ACUMU A "
    "WHERE A.COD_EMPR = :P_COD_EMPR AND A.COD_EMPL = :P_COD_EMPL AND A.FEC_ACUM >= :FEC_INIC "
    "GROUP BY A.COD_EMPL";

// Values for the three parameters of kDetail, under their names without the colon. The company
// goes in as a 16-bit integer, the employee as a double, just as SetUp reads it, and the start
// date as a date value.
std::vector<TPacketParam> Params(double employee) {
    return {{"P_COD_EMPR", rtl::Variant(static_cast<std::int16_t>(1))},
            {"P_COD_EMPL", rtl::Variant(employee)},
            {"FEC_INIC", rtl::Variant::FromDate(rtl::EncodeDate(2000, 1, 1))}};
}

// Both switches off gives the runner that the tests use as their reference: it must go to the
// store for its answer. The remaining options keep their defaults.
TQueryRunnerOptions Caches(bool statements, bool results) {
    TQueryRunnerOptions o;
    o.StatementCache = statements;
    o.ResultCache = results;
    return o;
}

// The rows as text, one line per row, values by their text form.
std::string Text(const TDataPacket& p) {
    // The first line holds each column's name and type number, so two answers with equal values
    // but different column types still compare as different. A null is spelled out, which keeps it
    // apart from an empty text: a row of 7 and null becomes "7|NULL|".
    std::string s;
    for (const auto& c : p.Columns) s += c.Name + ":" + std::to_string(static_cast<int>(c.Type)) + " ";
    s += "\n";
    for (const auto& row : p.Rows) {
        for (const auto& v : row) s += (v.IsNull() ? std::string("NULL") : v.AsString()) + "|";
        s += "\n";
    }
    return s;
}

// Each test gets a new fixture object, hence its own folder and store, so a test may change rows,
// indexes or the journal mode without touching another.
class QueryCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = CreateDemoStore(folder_.File("store.db"), "small", 3).StorePath;
        TSqliteDb db(store_, TSqliteDb::TMode::ReadOnly);
        // Ordering before the limit makes the choice repeatable: the lowest employee code that has
        // movements in company 1. Should there be none, the assertion below fails and the test
        // body is not run.
        TSqliteStmt q(db, "SELECT COD_EMPL FROM NM_ACUMU WHERE COD_EMPR = 1 ORDER BY COD_EMPL LIMIT 1");
        ASSERT_TRUE(q.Step());
        employee_ = q.Real(0);
    }
    // Opens a connection of its own, runs the SQL and drops the connection on return. The runner
    // under test therefore meets the change as one made by somebody else, already committed.
    void Change(const std::string& sql) {
        TStore store(store_);
        store.Db().Exec(sql);
    }

    test_appserver::TScratchFolder folder_;
    std::string store_;
    double employee_ = 0;
};

TEST_F(QueryCacheTest, AnAnswerIsNeverKeptPastAChangeOfTheStore) {
    TQueryRunner runner(store_);
    // The first run fills the cache and the second is answered from it, which is why the counter
    // stands at 1 after two calls.
    const std::string before = Text(runner.Run("T", kDetail, Params(employee_)));
    EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), before);
    EXPECT_EQ(runner.Counters().CachedAnswers, 1);

    // Another connection (here the server's own store) changes a value.
    Change("UPDATE NM_ACUMU SET VAL_ACUM = VAL_ACUM + 1000 WHERE COD_EMPR = 1 AND COD_EMPL = " +
           std::to_string(employee_));
    const std::string after = Text(runner.Run("T", kDetail, Params(employee_)));
    EXPECT_NE(after, before);
    // The counter has not moved, so the new text came from the store and not from a kept answer.
    EXPECT_EQ(runner.Counters().CachedAnswers, 1);
    // A new runner without caches reads the same store and gives the answer to compare with.
    EXPECT_EQ(after, Text(TQueryRunner(store_, Caches(false, false)).Run("T", kDetail, Params(employee_))));

    // A new index changes the schema: the kept statements go as well.
    Change("CREATE INDEX IX_PRUEBA ON NM_ACUMU (COD_EMPL, VAL_ACUM)");
    // An index may change how the rows are found but not what they are, so the text must stay
    // equal. The same runner is used on purpose: its prepared statement dates from before the
    // schema change.
    EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), after);
}

TEST_F(QueryCacheTest, AWithdrawnCompanyPermissionRefusesTheNextCall) {
    std::string secret = test_appserver::ReadFile(store_ + ".secret");
    // The file's last character is not part of the secret that the login expects.
    secret.pop_back();
    auto server = CreateAppServer(store_);
    // The calls below depend on this session. It logs in to company 1 while the records asked for
    // are those of company 2, so access rests on the user's list of companies and not on the
    // company of the login.
    ASSERT_EQ(test_appserver::CallLogin(*server, test_appserver::LoginInput("DEMO", secret, 1)).Result, 0);
    const std::vector<TPacketParam> company2 = {{"PSM_COD_EMPR", rtl::Variant(static_cast<std::int16_t>(2))}};
    // Asking twice gives the server the chance to keep the answer, so the refusal further down has
    // to win over a kept one.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(server->GetRecords("DtsGnEmpre", "", company2).Rows.size(), 1u);

    // The permission is withdrawn through a separate store object while the server runs and the
    // session stays open.
    TStore(store_).SetUserCompanies("DEMO", {1});
    try {
        server->GetRecords("DtsGnEmpre", "", company2);
        // Reached only when no exception was thrown. An exception of another type is not caught
        // here and fails the test as well.
        ADD_FAILURE() << "company 2 was still served";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "El usuario DEMO no tiene permisos para la empresa 2");
    }
    // Giving the permission back restores service in the same session without a new login, so a
    // refusal is not remembered either.
    TStore(store_).SetUserCompanies("DEMO", {1, 2});
    EXPECT_EQ(server->GetRecords("DtsGnEmpre", "", company2).Rows.size(), 1u);
}

TEST_F(QueryCacheTest, AnswersAreTheSameWithAndWithoutEachCache) {
    const std::vector<std::pair<bool, bool>> settings = {{true, true}, {true, false}, {false, true}, {false, false}};
    std::vector<std::string> answers;
    for (auto [statements, results] : settings) {
        TQueryRunner runner(store_, Caches(statements, results));
        std::string all;
        // Six calls per setting. In the first round the two employees miss and the repeated one
        // hits; in the second all three hit. That makes 1 + 3 = 4 cached answers with the result
        // cache on and 0 with it off, whatever the statement cache does.
        for (int round = 0; round < 2; ++round)
            for (double e : {employee_, employee_ + 1, employee_})
                all += Text(runner.Run("T", kDetail, Params(e)));
        answers.push_back(all);
        EXPECT_EQ(runner.Counters().CachedAnswers, results ? 4 : 0);
    }
    for (const std::string& a : answers) EXPECT_EQ(a, answers.front());
}

TEST_F(QueryCacheTest, BoundValuesOfDifferentTypesAreDifferentKeys) {
    TQueryRunner runner(store_);
    const char* sql = "SELECT typeof(:V) AS T, :V AS V FROM GN_EMPRE WHERE COD_EMPR = 1";
    // Integer, real and text forms of one, then null, then the next double above 1.0. The last
    // differs from 1.0 only in its lowest bit, so a key built from a number rounded to 15 digits
    // would confuse the two.
    const std::vector<rtl::Variant> values = {rtl::Variant(1), rtl::Variant(1.0), rtl::Variant(std::string("1")),
                                              rtl::Variant::Null(), rtl::Variant(1.0000000000000002)};
    std::vector<std::string> got;
    for (const rtl::Variant& v : values) got.push_back(Text(runner.Run("T", sql, {{"V", v}})));
    // The SQL text is the same in all five runs, so a single hit would mean that two values had
    // shared a key.
    EXPECT_EQ(runner.Counters().CachedAnswers, 0);
    EXPECT_NE(got[0], got[2]);
    EXPECT_NE(got[1], got[3]);
}

// Keys hold a number for the statement's text; the numbers start again
// once many texts have been seen, and no answer of an earlier text may then
// stand for a later one.
TEST_F(QueryCacheTest, EachStatementKeepsItsOwnAnswersPastManyTexts) {
    TQueryRunner runner(store_);
    // The number is part of the text, so every n is a statement of its own, and the answer itself
    // tells which statement produced it.
    const auto text = [](int n) { return "SELECT " + std::to_string(n) + " AS N FROM GN_EMPRE WHERE COD_EMPR = :E"; };
    const std::vector<TPacketParam> company = {{"E", rtl::Variant(1)}};
    // A failed ASSERT leaves only this lambda; the loops that call it go on with the next number.
    const auto check = [&](int n) {
        const TDataPacket p = runner.Run("T", text(n), company);
        ASSERT_EQ(p.Rows.size(), 1u);
        EXPECT_EQ(p.Rows[0][0].AsInteger(), n);
    };
    // No text occurs twice in this loop, so it adds nothing to the count of cached answers.
    for (int n = 0; n < 5000; ++n) check(n);
    // The latest texts are still answered from the cache; the first ones
    // again from the store, each with its own answer.
    for (int n = 4999; n >= 4990; --n) check(n);
    // Exactly the ten texts from 4999 down to 4990 were hits. The loop after this one checks
    // values only, since what matters for the oldest texts is that none receives the answer of a
    // later one.
    EXPECT_EQ(runner.Counters().CachedAnswers, 10);
    for (int n = 0; n < 10; ++n) check(n);
}

TEST_F(QueryCacheTest, StatementsOfTheClockOrOfChanceAreNeverAnsweredFromTheCache) {
    TQueryRunner runner(store_);
    for (const char* sql : {"SELECT random() AS R FROM GN_EMPRE WHERE COD_EMPR = 1",
                            "SELECT CURRENT_TIMESTAMP AS T FROM GN_EMPRE WHERE COD_EMPR = 1",
                            "SELECT strftime('%s', 'now') AS S FROM GN_EMPRE WHERE COD_EMPR = 1"})
        for (int i = 0; i < 2; ++i) runner.Run("T", sql, {});
    // Each statement ran twice with the same text and no parameters, so the second run would have
    // counted here if its answer had been kept.
    EXPECT_EQ(runner.Counters().CachedAnswers, 0);
    // Calling a function is not in itself a reason to skip the cache: abs gives the same result
    // for the same argument, and its second run is a hit.
    runner.Run("T", "SELECT abs(-1) AS A FROM GN_EMPRE WHERE COD_EMPR = 1", {});
    runner.Run("T", "SELECT abs(-1) AS A FROM GN_EMPRE WHERE COD_EMPR = 1", {});
    EXPECT_EQ(runner.Counters().CachedAnswers, 1);
}

TEST_F(QueryCacheTest, TheScriptReplaysEveryStatementWithItsValues) {
    const std::string script = folder_.File("statements.sql");
    TQueryRunnerOptions options;
    options.ScriptPath = script;
    std::string direct;
    {
        // The inner block ends the runner's life before the script is read, so the test does not
        // depend on when the runner flushes its file.
        TQueryRunner runner(store_, options);
        for (int round = 0; round < 2; ++round) direct += Text(runner.Run("DtsPDetalle", kDetail, Params(employee_)));
        // A refused statement is not written.
        EXPECT_THROW(runner.Run("DtsPDetalle", "DELETE FROM NM_ACUMU", {}), rtl::EDatabaseError);
    }
    const std::vector<std::string> lines = test_appserver::Lines(test_appserver::ReadFile(script));
    // Two runs with two lines each, a heading comment and the statement. The refused DELETE adds
    // nothing.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("-- DtsPDetalle ", 0), 0u);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 7), " cached");
    EXPECT_NE(lines[1].find("A.FEC_ACUM >= '2000-01-01 00:00:00'"), std::string::npos) << lines[1];

    // The shell prints, twice, what the statement bound by hand prints.
    std::string byHand = kDetail;
    // Replaces the first occurrence only, which is enough because each parameter stands once in
    // kDetail. A name that is not found makes replace throw.
    auto bind = [&](const std::string& name, const std::string& literal) {
        byHand.replace(byHand.find(name), name.size(), literal);
    };
    bind(":P_COD_EMPR", "1");
    bind(":P_COD_EMPL", std::to_string(employee_));
    bind(":FEC_INIC", "'2000-01-01 00:00:00'");
    const std::vector<std::string> printed =
        test_appserver::Lines(test_appserver::Sqlite3(store_, test_appserver::ReadFile(script)));
    const std::vector<std::string> expected = test_appserver::Lines(test_appserver::Sqlite3(store_, byHand + ";\n"));
    // One row per replayed statement: the headings are comments to the shell, and the grouping
    // leaves a single row for the one employee.
    ASSERT_EQ(printed.size(), 2u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(printed[0], expected[0]);
    EXPECT_EQ(printed[1], expected[0]);
    EXPECT_FALSE(direct.empty());
}

TEST_F(QueryCacheTest, TheScriptWritesLiteralsWhereTheParametersStand) {
    const std::string script = folder_.File("literals.sql");
    TQueryRunnerOptions options;
    options.ScriptPath = script;
    {
        TQueryRunner runner(store_, options);
        // The name :E stands in a quoted text, in a block comment, in a line comment and once as a
        // real parameter; only the last may be replaced. The time 18:30 also holds a colon
        // followed by characters that could pass for a name. :TEXTO is used twice with one value,
        // and the values are listed in another order than the statement uses them.
        runner.Run("T",
                   "SELECT 'hora 18:30 :E' AS H, /* :E */ :TEXTO AS T, :TEXTO || 'x' AS U, :N AS N, :R AS R\n"
                   "-- :E\nFROM GN_EMPRE WHERE COD_EMPR = :E",
                   {{"TEXTO", rtl::Variant(std::string("O'Brien"))},
                    {"E", rtl::Variant(1)},
                    {"N", rtl::Variant::Null()},
                    {"R", rtl::Variant(0.1)}});
    }
    const std::string text = test_appserver::ReadFile(script);
    EXPECT_NE(text.find("'hora 18:30 :E'"), std::string::npos) << text;
    EXPECT_NE(text.find("/* :E */ 'O''Brien' AS T"), std::string::npos) << text;
    EXPECT_NE(text.find("COD_EMPR = 1;"), std::string::npos) << text;
    // The shell prints the null as nothing, hence the two bars in a row. The doubled quote reads
    // back as a single one, and 0.1 comes back unchanged.
    EXPECT_EQ(test_appserver::Sqlite3(store_, text), "hora 18:30 :E|O'Brien|O'Brienx||0.1\n");
}

} // namespace

namespace {

// Runs sql in the sqlite3 shell, a process of its own, writing the store.
void WriteInAnotherProcess(const std::string& store, const std::string& sql) {
    // The SQL stands between double quotes for the command shell, so callers pass statements
    // without double quotes, dollar signs or backquotes. Error output is joined to the normal
    // output to appear in the failure message.
    const std::string command = "sqlite3 -batch '" + store + "' \"" + sql + "\" 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    // Waiting for the process to end means that its commit is complete when this function returns.
    ASSERT_EQ(::pclose(p), 0) << output;
}

} // namespace

TEST_F(QueryCacheTest, ACommitOfAnotherProcessIsSeenAtOnce) {
    TQueryRunner runner(store_);
    const std::string before = Text(runner.Run("T", kDetail, Params(employee_)));
    EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), before);
    // The first run had to read the store; only the second could rest on the file's header.
    EXPECT_EQ(runner.Counters().HeaderProofs, 1);

    // to_string writes a double with six decimals, so 12 becomes 12.000000. SQLite compares
    // numbers by value, and the row is still found.
    const std::string raise = "UPDATE NM_ACUMU SET VAL_ACUM = VAL_ACUM + 7 WHERE COD_EMPR = 1 AND COD_EMPL = " +
                              std::to_string(employee_);
    std::string last = before;
    for (int round = 0; round < 3; ++round) {
        WriteInAnotherProcess(store_, raise);
        const std::string after = Text(runner.Run("T", kDetail, Params(employee_)));
        EXPECT_NE(after, last) << round;
        EXPECT_EQ(after, Text(TQueryRunner(store_, Caches(false, false)).Run("T", kDetail, Params(employee_))));
        // Unchanged since: the header proves it again.
        const long long proofs = runner.Counters().HeaderProofs;
        EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), after);
        EXPECT_EQ(runner.Counters().HeaderProofs, proofs + 1);
        last = after;
    }
}

TEST_F(QueryCacheTest, AChangeNotYetCommittedLeavesTheKeptAnswerGoodAndItsCommitIsSeenAtOnce) {
    TQueryRunner runner(store_);
    const std::string before = Text(runner.Run("T", kDetail, Params(employee_)));
    TStore writer(store_);
    // BEGIN IMMEDIATE takes the write lock at once but still lets others read. Until the COMMIT
    // below, other connections see the old rows, so the earlier answer is still the right one.
    writer.Db().Exec("BEGIN IMMEDIATE; UPDATE NM_ACUMU SET VAL_ACUM = VAL_ACUM + 1000 WHERE COD_EMPR = 1 AND "
                     "COD_EMPL = " + std::to_string(employee_));
    EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), before);
    writer.Db().Exec("COMMIT");
    const std::string after = Text(runner.Run("T", kDetail, Params(employee_)));
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Text(TQueryRunner(store_, Caches(false, false)).Run("T", kDetail, Params(employee_))));
}

TEST_F(QueryCacheTest, AStoreInWalModeAlwaysTakesTheReadTransaction) {
    // The journal mode is stored in the database file, so it holds for the runner opened
    // afterwards.
    WriteInAnotherProcess(store_, "PRAGMA journal_mode = WAL");
    TQueryRunner runner(store_);
    const std::string before = Text(runner.Run("T", kDetail, Params(employee_)));
    EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), before);
    EXPECT_EQ(runner.Counters().CachedAnswers, 1);
    // The second run was a cached answer, yet not one proved by the header: in this mode the two
    // counters part.
    EXPECT_EQ(runner.Counters().HeaderProofs, 0);

    // A WAL commit leaves the header's counter alone; the data version sees it.
    WriteInAnotherProcess(store_, "UPDATE NM_ACUMU SET VAL_ACUM = VAL_ACUM + 7 WHERE COD_EMPR = 1 AND COD_EMPL = " +
                                      std::to_string(employee_));
    const std::string after = Text(runner.Run("T", kDetail, Params(employee_)));
    EXPECT_NE(after, before);
    EXPECT_EQ(runner.Counters().HeaderProofs, 0);
}

TEST_F(QueryCacheTest, AStoreTurnedToWalModeIsNoLongerProvedByItsHeader) {
    TQueryRunner runner(store_);
    const std::string before = Text(runner.Run("T", kDetail, Params(employee_)));
    // Here the mode changes after the runner has kept an answer. The rows are the same, so the
    // next run must give the same text, but from now on the header may not be used as proof.
    WriteInAnotherProcess(store_, "PRAGMA journal_mode = WAL");
    EXPECT_EQ(Text(runner.Run("T", kDetail, Params(employee_))), before);
    WriteInAnotherProcess(store_, "UPDATE NM_ACUMU SET VAL_ACUM = VAL_ACUM + 7 WHERE COD_EMPR = 1 AND COD_EMPL = " +
                                      std::to_string(employee_));
    EXPECT_NE(Text(runner.Run("T", kDetail, Params(employee_))), before);
    // Covers all three runs of this runner, including the first one after the switch.
    EXPECT_EQ(runner.Counters().HeaderProofs, 0);
}
