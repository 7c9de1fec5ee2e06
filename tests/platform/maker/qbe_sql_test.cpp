/*
 * Checks the statement text BuildQbeStatement makes from a base SELECT, a field list, conditions,
 * orderings and an extra condition. The first tests go through Build, which fixes the base, the
 * fields and the date format, and compare whole strings or expect an rtl::Exception. The last test
 * goes through Selected instead, which runs the statement in an in-memory SQLite database, because
 * how an operator treats letter case shows in the rows and not in the text.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "platform/maker/qbe_sql.h"
#include "platform/rtl/exceptions.h"

using namespace maker;
using data::TFieldType;

namespace {

// The base already has a WHERE, so conditions are appended with AND. Its columns carry the alias
// A, which the expected conditions repeat although the names in kFields have none.
const std::string kBase =
    "SELECT A.COD_EMPR, A.COD_EMPL, A.NOM_X, A.FEC_ACUM, A.VAL_ACUM\r\nFROM NM_ACUMU A, NM_AGRUC B\r\n"
    "WHERE A.COD_CONC = B.COD_CONC";
const std::vector<TQbeField> kFields = {{"COD_EMPR", "Empresa", TFieldType::ftSmallint},
                                        {"COD_EMPL", "Identificación", TFieldType::ftFloat},
                                        {"NOM_X", "Nombre", TFieldType::ftString},
                                        {"FEC_ACUM", "Fecha", TFieldType::ftDateTime},
                                        {"VAL_ACUM", "Valor", TFieldType::ftFloat}};

// With this date format 01/07/2019 is the first of July, which the statement writes as '2019-07-01
// 00:00:00'.
std::string Build(std::vector<TQbeCondition> c, std::vector<TQbeOrdering> o = {}, std::string extra = {}) {
    return BuildQbeStatement(kBase, kFields, {std::move(c), std::move(o)}, extra, true, "dd/mm/yyyy");
}

} // namespace

TEST(QbeSql, WritesConditionsAfterTheBaseStatement) {
    struct Case { TQbeCondition cond; std::string sql; };
    // Values are trimmed for numbers (" 3 " gives 3) and quoted for texts, with inner quotes
    // doubled. The length in SUBSTR counts the characters typed, before doubling: O'Ne% is 5,
    // though its literal holds 6.
    const Case cases[] = {
        {{"cod_empl", "=", {"1020"}}, " AND A.COD_EMPL = 1020"},
        {{"COD_EMPR", "<>", {" 3 "}}, " AND A.COD_EMPR <> 3"},
        {{"VAL_ACUM", ">=", {"1500.5"}}, " AND A.VAL_ACUM >= 1500.5"},
        {{"FEC_ACUM", "between", {"01/07/2019", "31/07/2019"}},
         " AND A.FEC_ACUM BETWEEN '2019-07-01 00:00:00' AND '2019-07-31 00:00:00'"},
        {{"COD_EMPR", "in", {"1", "2"}}, " AND A.COD_EMPR IN (1, 2)"},
        {{"NOM_X", "starts with", {"O'Ne%"}}, " AND SUBSTR(A.NOM_X, 1, 5) = 'O''Ne%'"},
        {{"NOM_X", "is empty", {}}, " AND (A.NOM_X IS NULL OR A.NOM_X = '')"},
        {{"NOM_X", "=", {"x' OR '1'='1"}}, " AND A.NOM_X = 'x'' OR ''1''=''1'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Build({c.cond}), kBase + c.sql) << c.cond.Operator;
}

TEST(QbeSql, OrderingsAndTheExtraConditionGoWhereTheyBelong) {
    // The extra condition must come before ORDER BY. Its own trailing blank is kept, hence the two
    // blanks in the expected text.
    EXPECT_EQ(Build({{"COD_EMPR", "=", {"1"}}}, {{"COD_EMPL", true}, {"NOM_X", false}}, " AND 1=0 "),
              kBase + " AND A.COD_EMPR = 1 AND 1=0  ORDER BY A.COD_EMPL DESC, A.NOM_X");
    // A base without WHERE turns the leading AND of the extra condition into WHERE.
    EXPECT_EQ(BuildQbeStatement("SELECT X FROM T", {{"X", "X", TFieldType::ftInteger}}, {}, " AND 1=0 ", false, ""),
              "SELECT X FROM T WHERE 1=0 ");
}

TEST(QbeSql, RefusesWhatCouldChangeTheStatement) {
    // Each entry breaks one rule: an unknown field, an unknown operator, text or a fraction where
    // the type takes none, month 13, one bound for between, a text operator on a number, and an
    // empty list.
    const std::vector<TQbeCondition> hostile = {
        {"COD_EMPL; DROP TABLE NM_ACUMU", "=", {"1"}},
        {"COD_EMPL", "= 1 OR 1=1 --", {"1"}},
        {"COD_EMPL", "=", {"1 OR 1=1"}},
        {"COD_EMPR", "=", {"1.5"}},
        {"FEC_ACUM", "=", {"2019-13-45"}},
        {"COD_EMPL", "between", {"1"}},
        {"COD_EMPL", "starts with", {"1"}},
        {"COD_EMPL", "in", {}},
    };
    for (const auto& c : hostile) EXPECT_THROW(Build({c}), rtl::Exception) << c.Field << " " << c.Operator;
    EXPECT_THROW(Build({}, {{"NO_SUCH", false}}), rtl::Exception);
}

TEST(QbeSql, RefusesNumbersThatAreNotFinite) {
    // The usual C and C++ number parsers accept the words for infinity and NaN, and 1e999 is
    // beyond the range of a double, so a successful parse alone is not enough.
    for (const char* v : {"inf", "-inf", "+inf", "INF", "nan", "NaN", "-nan", "infinity", "-Infinity", "1e999"}) {
        EXPECT_THROW(Build({{"VAL_ACUM", ">", {v}}}), rtl::Exception) << v;
        // The bad value comes second here and in the list below, so checking just the first value
        // would not pass.
        EXPECT_THROW(Build({{"VAL_ACUM", "between", {"0", v}}}), rtl::Exception) << v;
        EXPECT_THROW(Build({{"COD_EMPL", "in", {"1", v}}}), rtl::Exception) << v;
    }
    EXPECT_EQ(Build({{"VAL_ACUM", ">", {"-1e300"}}}), kBase + " AND A.VAL_ACUM > -1e+300");
}

namespace {

// The rows of T whose TIP_SALA the condition selects, run by SQLite.
std::vector<std::string> Selected(const TQbeCondition& condition, bool upperCase) {
    // EXPECT is used throughout because a fatal ASSERT cannot return from a function that has a
    // result. If the prepare fails, st stays null and the loop below is skipped.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE T (TIP_SALA VARCHAR(4));"
                           "INSERT INTO T VALUES ('B'), ('b'), ('Ba'), ('ba'), ('bA'), ('a'), ('b%'), ('ñb'), ('Ñb');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string sql = BuildQbeStatement("SELECT A.TIP_SALA FROM T A", {{"TIP_SALA", "Salario", TFieldType::ftString}},
                                              {{condition}, {}}, "", upperCase, "");
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    while (st && sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Sorting is by bytes, so capitals precede small letters and the UTF-8 letters Ñ and ñ come
    // last. The expected lists must be written in that order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

TEST(QbeSql, EveryOperatorTellsLetterCaseAsEqualsDoes) {
    struct Case { TQbeCondition cond; std::vector<std::string> rows; };
    // LIKE would fail here, since in SQLite it ignores ASCII case and reads % and _ as wildcards:
    // "b" would also bring B and Ba, and "_" every row. The ñ case needs a length in characters:
    // it is one character but two bytes, and a length of 2 would compare 'ñb' with 'ñ'.
    const Case cases[] = {
        {{"TIP_SALA", "=", {"b"}}, {"b"}},
        {{"TIP_SALA", "in", {"b", "ba"}}, {"b", "ba"}},
        {{"TIP_SALA", "between", {"b", "bz"}}, {"b", "b%", "bA", "ba"}},
        {{"TIP_SALA", "starts with", {"b"}}, {"b", "b%", "bA", "ba"}},
        {{"TIP_SALA", "starts with", {"B"}}, {"B", "Ba"}},
        {{"TIP_SALA", "starts with", {"ba"}}, {"ba"}},
        {{"TIP_SALA", "starts with", {"b%"}}, {"b%"}},
        {{"TIP_SALA", "starts with", {"_"}}, {}},
        {{"TIP_SALA", "starts with", {"ñ"}}, {"ñb"}},
        {{"TIP_SALA", "starts with", {""}}, {"B", "Ba", "a", "b", "b%", "bA", "ba", "Ñb", "ñb"}},
    };
    for (bool upperCase : {false, true})
        for (const auto& c : cases)
            EXPECT_EQ(Selected(c.cond, upperCase), c.rows) << c.cond.Operator << " " << c.cond.Values.at(0) << " "
                                                           << upperCase;
}
