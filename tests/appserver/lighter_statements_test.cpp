// The lighter forms of statements: which statements lose which GROUP BY and
// ORDER BY terms, which put unread tables in an EXISTS, and that the
// runner's answers, statement script and figures stay those of the
// statements the module sends.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>

#include "appserver/demo.h"
#include "appserver/lighter_statements.h"
#include "appserver/query_runner.h"
#include "module_statements.h"
#include "server_fixture.h"

using namespace appserver;
using remote::TDataPacket;
using remote::TPacketParam;

namespace {

// The columns of a few tables as a store declares them, a view over a
// column of mixed types, and a column of another collation.
sqlite3* Declarations() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        // The odd columns are what several refusals below rest on: NOMBRE and NOM_CORT compare
        // without regard to case, LIBRE has no declared type, DATOS is a BLOB, and MEZCLA.CLAVE is
        // a text from one half of its UNION ALL and a number from the other.
        sqlite3_exec(d, R"(
            CREATE TABLE NM_ACUMU (COD_EMPR SMALLINT, COD_EMPL FLOAT, COD_CONC SMALLINT, COD_CCOS SMALLINT,
                                   FEC_ACUM DATETIME, CAN_ACUM FLOAT, VAL_ACUM FLOAT);
            CREATE TABLE NM_AGRUC (COD_EMPR SMALLINT, COD_GRUC SMALLINT, COD_CONC SMALLINT);
            CREATE TABLE NM_GRUCO (COD_EMPR SMALLINT, COD_GRUC SMALLINT, NOM_GRUC VARCHAR(40), COD_TGRU SMALLINT,
                                   NOM_CORT VARCHAR(10) COLLATE NOCASE, LIBRE);
            CREATE TABLE NM_CONCE (COD_EMPR SMALLINT, COD_CONC SMALLINT, TIP_CONC CHAR(1));
            CREATE TABLE TABLA (CODIGO INTEGER, CLASE CHAR(1), OTRO INTEGER, NOMBRE VARCHAR(40) COLLATE NOCASE,
                                LIBRE, DATOS BLOB);
            CREATE VIEW MEZCLA AS SELECT COD_CONC, NOM_GRUC AS CLAVE FROM NM_CONCE, NM_GRUCO
                                  UNION ALL SELECT COD_CONC, COD_GRUC FROM NM_AGRUC;
        )",
                     nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// Answers the rewriting functions from Declarations, in place of a real store. An empty optional
// means that the column cannot be placed. SQLite reports an error for an unknown column such as
// T.FALTA and also for a column of a view such as M.CLAVE, so both end up here.
std::optional<TColumnFacts> Lookup(const std::string& table, const std::string& column) {
    const char* type = nullptr;
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(Declarations(), "main", table.c_str(), column.c_str(), &type, &collation,
                                      nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    // A column declared without a type, such as LIBRE, has a null type pointer, which must become
    // an empty text before it can fill a string. A collation that was not declared comes back as
    // BINARY, not as empty.
    return TColumnFacts{type ? type : "", collation ? collation : ""};
}

// The detail statement of the report, as the module sends it.
const std::string kDetail = module_statements::Detail("NM_ACUMU", true, true);

// Changes the first occurrence and needs it to be there: with no match find gives npos and replace
// throws std::out_of_range, so a change in the module's text stops the test instead of leaving an
// expectation half edited.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// One statement and what a rewriting function must return for it. An empty Expected means that the
// function declines, which is different from returning the same text.
struct TCase {
    const char* Name;
    std::string Sql;
    std::optional<std::string> Expected;
};

const std::string kT = "SELECT T.CODIGO, T.CLASE, COUNT(*) FROM TABLA T WHERE ";

// A column that WHERE holds equal to one literal or parameter has the same value in all rows left,
// so grouping or sorting by it splits and moves nothing. With T.CODIGO = -3, GROUP BY T.CODIGO,
// T.CLASE makes the same groups as GROUP BY T.CLASE. The texts are compared whole, so blanks,
// comments and a closing semicolon must survive as they were.
TEST(LighterStatementsTest, TermsHeldToOneValueGoAndNothingElseChanges) {
    // Some refusals guard the answer itself. Under a top-level OR a row with CLASE 'a' may have
    // another CODIGO; NOMBRE = 'a' also lets 'A' through. When all GROUP BY terms are fixed one
    // must stay, since an aggregate without GROUP BY gives a row even for no input. Ordering by
    // T.OTRO alone would leave groups that differ in T.CLASE tied, their order up to the query
    // plan.
    const std::vector<TCase> cases = {
        {"the report's detail statement", kDetail,
         Replaced(Replaced(kDetail, "GROUP BY C.COD_TGRU,A.COD_EMPL, B.COD_GRUC, D.TIP_CONC, A.COD_CCOS",
                           "GROUP BY B.COD_GRUC"),
                  "ORDER BY C.COD_TGRU, A.COD_CCOS, A.COD_EMPL, B.COD_GRUC", "ORDER BY B.COD_GRUC")},
        {"the grouped statement keeps its terms", module_statements::Grouped("NM_ACUMU", true, true), std::nullopt},
        {"literals either way round, signed, with ==",
         kT + "5 = T.CODIGO AND T.CLASE == 'x' GROUP BY T.CODIGO, T.CLASE, T.OTRO ORDER BY T.CLASE DESC, T.OTRO",
         kT + "5 = T.CODIGO AND T.CLASE == 'x' GROUP BY T.OTRO ORDER BY T.OTRO"},
        {"an order that leaves kept groups tied",
         kT + "T.CODIGO = 2 GROUP BY T.OTRO, T.CLASE, T.CODIGO ORDER BY T.CODIGO, T.CODIGO DESC, T.OTRO", std::nullopt},
        {"a negative number", kT + "T.CODIGO = -3 GROUP BY T.CODIGO, T.CLASE",
         kT + "T.CODIGO = -3 GROUP BY T.CLASE"},
        {"every GROUP BY term fixed keeps the first", kT + "T.CODIGO = 1 AND T.CLASE = 'a' GROUP BY T.CLASE, T.CODIGO",
         kT + "T.CODIGO = 1 AND T.CLASE = 'a' GROUP BY T.CLASE"},
        {"one GROUP BY term, fixed", kT + "T.CODIGO = 1 GROUP BY T.CODIGO", std::nullopt},
        {"every ORDER BY term fixed: the rows' order is the grouping's",
         kT + "T.CODIGO = 1 GROUP BY T.CODIGO, T.CLASE ORDER BY T.CODIGO DESC, T.CODIGO", std::nullopt},
        {"an OR inside parentheses", kT + "(T.CLASE = 'a' OR T.CLASE = 'b') AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE",
         kT + "(T.CLASE = 'a' OR T.CLASE = 'b') AND T.CODIGO = 2 GROUP BY T.CLASE"},
        {"words inside texts and comments",
         kT + "T.CLASE = ' OR GROUP BY x' AND /* OR */ T.CODIGO = 2 -- UNION\nGROUP BY T.CODIGO, T.CLASE",
         kT + "T.CLASE = ' OR GROUP BY x' AND /* OR */ T.CODIGO = 2 -- UNION\nGROUP BY T.CODIGO"},
        {"a top-level OR", kT + "T.CODIGO = 2 OR T.CLASE = 'a' GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"BETWEEN", kT + "T.CODIGO = 2 AND T.OTRO BETWEEN 1 AND 3 GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"CASE", kT + "T.CODIGO = 2 AND CASE WHEN T.OTRO = 1 AND T.CLASE = 'a' THEN 1 END GROUP BY T.CODIGO, T.CLASE",
         std::nullopt},
        {"a column held by another column", kT + "T.CODIGO = T.OTRO GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a column held by an expression", kT + "T.CODIGO = 1 + 1 GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a column held by NULL", kT + "T.CODIGO = NULL GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a NOCASE column", "SELECT T.NOMBRE, T.CLASE FROM TABLA T WHERE T.NOMBRE = 'a' GROUP BY T.NOMBRE, T.CLASE",
         std::nullopt},
        {"a column without type", "SELECT T.LIBRE, T.CLASE FROM TABLA T WHERE T.LIBRE = 1 GROUP BY T.LIBRE, T.CLASE",
         std::nullopt},
        {"a BLOB column", "SELECT T.DATOS, T.CLASE FROM TABLA T WHERE T.DATOS = 1 GROUP BY T.DATOS, T.CLASE",
         std::nullopt},
        {"an alias not in FROM", kT + "U.CODIGO = 2 GROUP BY U.CODIGO, T.CLASE", std::nullopt},
        {"an unqualified term", kT + "T.CODIGO = 2 GROUP BY CODIGO, T.CLASE", std::nullopt},
        {"a term that is an expression", kT + "T.CODIGO = 2 GROUP BY T.CODIGO + 0, T.CLASE", std::nullopt},
        {"a subquery", kT + "T.CODIGO = 2 AND T.OTRO IN (SELECT 1) GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"DISTINCT", "SELECT DISTINCT T.CODIGO, T.CLASE FROM TABLA T WHERE T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE",
         std::nullopt},
        {"HAVING", kT + "T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE HAVING COUNT(*) > 1", std::nullopt},
        {"LIMIT", kT + "T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE LIMIT 3", std::nullopt},
        {"a JOIN", "SELECT T.CODIGO FROM TABLA T JOIN OTRA O ON O.C = T.CODIGO WHERE T.CODIGO = 2 "
                   "GROUP BY T.CODIGO, T.CLASE",
         std::nullopt},
        {"COLLATE", kT + "T.CLASE = 'a' COLLATE NOCASE AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a second statement", kT + "T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE; SELECT 1", std::nullopt},
        {"an open literal", kT + "T.CODIGO = 2 AND T.CLASE = 'a GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"no WHERE", "SELECT T.CODIGO FROM TABLA T GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"keywords between placed columns",
         kT + "T.CODIGO = 2 AND T.CLASE IS NOT NULL AND T.OTRO NOT IN (1, 2) GROUP BY T.CODIGO, T.CLASE",
         kT + "T.CODIGO = 2 AND T.CLASE IS NOT NULL AND T.OTRO NOT IN (1, 2) GROUP BY T.CLASE"},
        {"a quoted name", kT + "\"OTRO\" = 2 AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a quoted column after its alias", kT + "T.[OTRO] = 2 AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE",
         std::nullopt},
        {"a bare name", kT + "OTRO = 2 AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a keyword SQLite may read as a name", kT + "T.OTRO = FIRST AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE",
         std::nullopt},
        {"a column its table lacks", kT + "T.FALTA = 2 AND T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE", std::nullopt},
        {"a kept NOCASE grouping", "SELECT T.NOMBRE, COUNT(*) FROM TABLA T WHERE T.CODIGO = 1 GROUP BY T.CODIGO, T.NOMBRE",
         std::nullopt},
        {"a view's column", "SELECT M.CLAVE, COUNT(*) FROM TABLA T, MEZCLA M WHERE T.CODIGO = 1 AND M.CLAVE = T.CLASE "
                            "GROUP BY T.CODIGO, M.CLAVE",
         std::nullopt},
        {"AS in FROM and a closing semicolon", "SELECT T.CODIGO FROM TABLA AS T WHERE T.CODIGO = 2 GROUP BY T.CODIGO, T.CLASE;",
         "SELECT T.CODIGO FROM TABLA AS T WHERE T.CODIGO = 2 GROUP BY T.CLASE;"},
    };
    for (const TCase& c : cases) {
        const std::optional<std::string> got = WithoutFixedTerms(c.Sql, Lookup);
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
    // SQLite reads a text up to a NUL: such a text is left as it is.
    std::string nul = kT + "T.CODIGO = 2 AND TRUE";
    // The NUL is appended as a char because a C string literal would end at it. SQLite would run
    // the text up to AND TRUE, with no GROUP BY, while a scan of the whole std::string would find
    // terms to drop behind it.
    nul += '\0';
    nul += " AND T.CLASE = 'a' GROUP BY T.CODIGO, T.CLASE";
    EXPECT_EQ(WithoutFixedTerms(nul, Lookup), std::nullopt);
    EXPECT_EQ(WithExistsForUnreadTables(nul, Lookup), std::nullopt);
}

// A table that the select list does not read just multiplies the joined rows, and the grouping
// folds the copies again, so asking whether a match exists gives the same groups. If a code group
// matches 500 rows of A, the join builds 500 rows for one result, while an EXISTS can stop at the
// first match.
TEST(LighterStatementsTest, TablesAGroupingReadsNothingFromGoInAnExists) {
    const std::string kCodes = "SELECT B.COD_GRUC, C.COD_TGRU FROM NM_ACUMU A, NM_AGRUC B, NM_GRUCO C ";
    // The first two conditions name A and go with it into the EXISTS. The third names B and C
    // alone and stays in the outer WHERE, as the case with parentheses shows.
    const std::string kWhere = "WHERE A.COD_CONC = B.COD_CONC AND A.FEC_ACUM >= :FEC_INIC AND C.COD_GRUC = B.COD_GRUC ";
    // ORDER BY repeats the GROUP BY terms, so no two result rows tie and their order cannot depend
    // on how the tables are joined. The cases that shorten or drop ORDER BY lose this and are
    // declined.
    const std::string kOrder = "GROUP BY C.COD_TGRU, B.COD_GRUC ORDER BY C.COD_TGRU, B.COD_GRUC";
    // In the first case c.cod_gruc = b.cod_gruc stays outside, as both tables are read; in the
    // second B is unread too, so the same condition moves inside and refers out to C. An aggregate
    // is declined because COUNT(*) counts joined rows: a B row with three matches in A counts 3 in
    // the join and 1 behind an EXISTS. A bare COD_EMPL does not say which table it belongs to, so
    // its condition has no certain place.
    const std::vector<TCase> cases = {
        {"the groups of each type",
         module_statements::CodeGroups("NM_ACUMU"),
         "SELECT B.COD_GRUC, C.COD_TGRU\r\n FROM NM_AGRUC B, NM_GRUCO C WHERE c.cod_gruc = b.cod_gruc AND "
         "EXISTS (SELECT 1 FROM NM_ACUMU A WHERE A.COD_CONC = B.COD_CONC AND A.COD_EMPR = B.COD_EMPR AND "
         "A.COD_EMPR = 1 AND a.fec_acum >= :FEC_INIC AND a.fec_acum <= :FEC_FINA AND a.cod_empr = 1 AND "
         "a.cod_empr = c.cod_empr) GROUP BY C.COD_TGRU, B.COD_GRUC\r\n ORDER BY C.COD_TGRU, B.COD_GRUC"},
        {"the types: two tables read from nothing", module_statements::GroupTypes("NM_ACUMU"),
         "SELECT C.COD_TGRU\r\n FROM NM_GRUCO C WHERE EXISTS (SELECT 1 FROM NM_ACUMU A, NM_AGRUC B WHERE "
         "A.COD_CONC = B.COD_CONC AND A.COD_EMPR = B.COD_EMPR AND A.COD_EMPR = 1 AND a.fec_acum >= :FEC_INIC AND "
         "a.fec_acum <= :FEC_FINA AND a.cod_empr = 1 AND a.cod_empr = c.cod_empr AND c.cod_gruc = b.cod_gruc) "
         "GROUP BY C.COD_TGRU\r\n ORDER BY C.COD_TGRU"},
        {"conditions in parentheses move whole",
         kCodes + kWhere + "AND (A.VAL_ACUM > 0 OR B.COD_CONC IN (1, 2)) " + kOrder,
         "SELECT B.COD_GRUC, C.COD_TGRU FROM NM_AGRUC B, NM_GRUCO C WHERE C.COD_GRUC = B.COD_GRUC AND EXISTS "
         "(SELECT 1 FROM NM_ACUMU A WHERE A.COD_CONC = B.COD_CONC AND A.FEC_ACUM >= :FEC_INIC AND "
         "(A.VAL_ACUM > 0 OR B.COD_CONC IN (1, 2))) " + kOrder},
        {"an aggregate", "SELECT B.COD_GRUC, COUNT(*) FROM NM_ACUMU A, NM_AGRUC B " + kWhere + kOrder, std::nullopt},
        {"a column read from the table", "SELECT B.COD_GRUC, A.COD_EMPL FROM NM_ACUMU A, NM_AGRUC B " + kWhere + kOrder,
         std::nullopt},
        {"a column read that is not grouped", "SELECT B.COD_GRUC, C.NOM_GRUC FROM NM_ACUMU A, NM_AGRUC B, NM_GRUCO C " +
                                                  kWhere + kOrder,
         std::nullopt},
        {"an order that is not the grouping's", kCodes + kWhere + "GROUP BY C.COD_TGRU, B.COD_GRUC ORDER BY C.COD_TGRU",
         std::nullopt},
        {"no ORDER BY", kCodes + kWhere + "GROUP BY C.COD_TGRU, B.COD_GRUC", std::nullopt},
        {"a column without its alias", kCodes + kWhere + "AND COD_EMPL = 3 " + kOrder, std::nullopt},
        {"a function", kCodes + kWhere + "AND ABS(A.VAL_ACUM) > 1 " + kOrder, std::nullopt},
        {"an alias not in FROM", kCodes + kWhere + "AND X.Y = 1 " + kOrder, std::nullopt},
        {"every table read", "SELECT B.COD_GRUC, C.COD_TGRU FROM NM_AGRUC B, NM_GRUCO C WHERE C.COD_GRUC = B.COD_GRUC " +
                                 kOrder,
         std::nullopt},
        {"a top-level OR", kCodes + kWhere + "OR B.COD_GRUC = 1 " + kOrder, std::nullopt},
        // SQLite reads "COD_CCOS" as A's column here, and as a text beside
        // B alone.
        {"a quoted name", "SELECT B.COD_GRUC FROM NM_ACUMU A, NM_AGRUC B WHERE A.COD_CONC = B.COD_CONC AND "
                          "A.COD_EMPR = B.COD_EMPR AND A.COD_EMPR = :P_COD_EMPR AND \"COD_CCOS\" = 10 "
                          "GROUP BY B.COD_GRUC ORDER BY B.COD_GRUC",
         std::nullopt},
        {"a quoted column after its alias", kCodes + kWhere + "AND A.`COD_CCOS` = 10 " + kOrder, std::nullopt},
        {"a grouping on a NOCASE column",
         "SELECT C.NOM_CORT FROM NM_ACUMU A, NM_GRUCO C WHERE A.COD_EMPR = C.COD_EMPR GROUP BY C.NOM_CORT "
         "ORDER BY C.NOM_CORT",
         std::nullopt},
        {"a grouping on a column without type",
         "SELECT C.LIBRE FROM NM_ACUMU A, NM_GRUCO C WHERE A.COD_EMPR = C.COD_EMPR GROUP BY C.LIBRE ORDER BY C.LIBRE",
         std::nullopt},
        {"a compared NOCASE column", kCodes + kWhere + "AND C.NOM_CORT = 'x' " + kOrder, std::nullopt},
        {"a view of mixed types", "SELECT B.COD_GRUC FROM NM_AGRUC B, MEZCLA M WHERE M.COD_CONC = B.COD_CONC AND "
                                  "M.CLAVE = B.COD_GRUC GROUP BY B.COD_GRUC ORDER BY B.COD_GRUC",
         std::nullopt},
    };
    for (const TCase& c : cases) EXPECT_EQ(WithExistsForUnreadTables(c.Sql, Lookup), c.Expected) << c.Name;
}

// Runs the module's statements on a real store through two runners, so that the rewriting is
// judged by rows and not by text. SetUp picks parameter values that occur in the data, and Answers
// turns all results into one string by which two runners can be compared.
class LighterStatementsRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = CreateDemoStore(folder_.File("store.db"), "small", 3).StorePath;
        TSqliteDb db(store_, TSqliteDb::TMode::ReadOnly);
        // Counts the joined rows for each combination of the four columns and takes the six
        // largest, so the detail statement is run with values that have figures behind them. The
        // numbers in GROUP BY and ORDER BY are positions in the select list; 5 is the COUNT(*).
        TSqliteStmt q(db, R"(SELECT A.COD_EMPL, A.COD_CCOS, D.TIP_CONC, C.COD_TGRU, COUNT(*)
            FROM NM_ACUMU A, NM_AGRUC B, NM_GRUCO C, NM_CONCE D
            WHERE A.COD_EMPR = 1 AND B.COD_EMPR = 1 AND C.COD_EMPR = 1 AND D.COD_EMPR = 1
              AND B.COD_CONC = A.COD_CONC AND C.COD_GRUC = B.COD_GRUC AND D.COD_CONC = A.COD_CONC
            GROUP BY 1, 2, 3, 4 ORDER BY 5 DESC LIMIT 6)");
        // One parameter list per combination, with COD_EMPL as a real and the two numeric codes as
        // small integers. FEC_INIC has to stay first, because Answers overwrites element 0.
        while (q.Step())
            rows_.push_back({{"FEC_INIC", rtl::Variant::FromDate(rtl::EncodeDate(2000, 1, 1))},
                             {"FEC_FINA", rtl::Variant::FromDate(rtl::EncodeDate(2030, 1, 1))},
                             {"P_COD_EMPL", rtl::Variant(q.Real(0))},
                             {"P_COD_CCOS", rtl::Variant(static_cast<std::int16_t>(q.Int(1)))},
                             {"P_TIP_CONC", rtl::Variant(q.Text(2))},
                             {"P_COD_TGRU", rtl::Variant(static_cast<std::int16_t>(q.Int(3)))}});
        // Without combinations the loops in Answers would run nothing, and two empty strings would
        // compare equal.
        ASSERT_FALSE(rows_.empty());
    }

    // The statements of a request, row by row, value by value, with exact
    // figures: the group codes and types, each row's detail and its type's
    // titles, over a period that holds figures and one that holds none.
    std::string Answers(TQueryRunner& runner) {
        std::string all;
        const auto add = [&](const TDataPacket& p) {
            all += std::to_string(p.Rows.size()) + " rows\n";
            for (const auto& row : p.Rows) {
                for (const auto& v : row) {
                    char exact[64];
                    // Hexadecimal floating point shows all bits of the double, so sums that differ
                    // in the last place, say from adding in another order, give different strings;
                    // a decimal format with few digits could hide that.
                    if (v.IsNumeric()) std::snprintf(exact, sizeof exact, "%a", v.AsDouble());
                    all += (v.IsNumeric() ? std::string(exact) : v.AsString()) + "|";
                }
                all += "\n";
            }
        };
        // The lists end at 2030-01-01, so a start in 2040 makes an empty period. An EXISTS and a
        // join have to agree there as well.
        for (int year : {2000, 2040}) {
            // Taken by value: the start date is overwritten and a parameter is added below, and
            // rows_ must stay as it was for the next year and the next runner.
            for (auto params : rows_) {
                params[0].Value = rtl::Variant::FromDate(rtl::EncodeDate(year, 1, 1));
                add(runner.Run("DtsPCodGrupos", module_statements::CodeGroups("NM_ACUMU"), params));
                add(runner.Run("DtsPTiposG", module_statements::GroupTypes("NM_ACUMU"), params));
                add(runner.Run("DtsPAgrupado2", kDetail, params));
                params.push_back({"P_COD_EMPR", rtl::Variant(static_cast<std::int16_t>(1))});
                add(runner.Run("DtsPArGrupos", module_statements::Titles("NM_ACUMU", "1,2,3,4,5,6"), params));
            }
        }
        return all;
    }

    test_appserver::TScratchFolder folder_;
    std::string store_;
    std::vector<std::vector<TPacketParam>> rows_;
};

TEST_F(LighterStatementsRunnerTest, TheLighterStatementsGiveTheSameRowsAndTheScriptKeepsTheOnesSent) {
    TQueryRunnerOptions sent;
    sent.LighterStatements = false;
    TQueryRunner plain(store_, sent);
    const std::string expected = Answers(plain);
    EXPECT_EQ(plain.Counters().Lightened, 0);
    EXPECT_NE(expected.find("rows\n"), std::string::npos);

    TQueryRunnerOptions lighter;
    lighter.ScriptPath = folder_.File("statements.sql");
    {
        // The inner block ends the runner before its script is read, so nothing it may hold back
        // until its end is missed.
        TQueryRunner runner(store_, lighter);
        EXPECT_EQ(Answers(runner), expected);
        // Answers sends four different texts and repeats them for two periods and each parameter
        // list, at least eight runs. A figure of 4 therefore fits one count per text, not one per
        // run.
        EXPECT_EQ(runner.Counters().Lightened, 4);
    }
    // What the script replays is the statements as the module sent them.
    const std::string script = test_appserver::ReadFile(lighter.ScriptPath);
    EXPECT_NE(script.find("GROUP BY C.COD_TGRU,A.COD_EMPL, B.COD_GRUC, D.TIP_CONC, A.COD_CCOS"), std::string::npos);
    EXPECT_EQ(script.find("GROUP BY B.COD_GRUC"), std::string::npos);
    EXPECT_EQ(script.find("EXISTS"), std::string::npos);
}

// A quoted name is A's column in the statement as sent, and would be a
// text beside B alone.
TEST_F(LighterStatementsRunnerTest, AStatementWithANameItCannotPlaceRunsAsSent) {
    // If A moved into an EXISTS and the quoted condition stayed outside, the text 'COD_CCOS' would
    // be compared with a number, match nothing and empty the answer. The row counts below would
    // show that.
    const std::vector<std::string> statements = {
        "SELECT B.COD_GRUC FROM NM_ACUMU A, NM_AGRUC B WHERE A.COD_CONC = B.COD_CONC AND A.COD_EMPR = B.COD_EMPR "
        "AND A.COD_EMPR = :P_COD_EMPR AND \"COD_CCOS\" = :P_COD_CCOS GROUP BY B.COD_GRUC ORDER BY B.COD_GRUC",
    };
    std::vector<TPacketParam> params = rows_.front();
    params.push_back({"P_COD_EMPR", rtl::Variant(static_cast<std::int16_t>(1))});
    TQueryRunnerOptions sent;
    sent.LighterStatements = false;
    // The second runner has default options, which rewrite where they can, as the count of 4 in
    // the test above shows; here the quoted name has to hold it back.
    TQueryRunner plain(store_, sent), runner(store_);
    for (const std::string& sql : statements) {
        const TDataPacket expected = plain.Run("Dts", sql, params);
        const TDataPacket got = runner.Run("Dts", sql, params);
        EXPECT_FALSE(expected.Rows.empty()) << sql;
        EXPECT_EQ(got.Rows.size(), expected.Rows.size()) << sql;
    }
    // Shows that the statement was left alone, and not rewritten into something that happened to
    // give as many rows.
    EXPECT_EQ(runner.Counters().Lightened, 0);
}

} // namespace
