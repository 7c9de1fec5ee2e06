/*
 * Drives an application server through its client interface and checks what a provider accepts,
 * how its answers are typed and who may ask. The fixture builds a small store in a scratch folder,
 * starts a server on it and logs in, since GetRecords is refused before a login. The tests then
 * send a provider name, a statement and named parameters; an empty statement asks the provider for
 * its own. Refusals arrive as EDatabaseError and are compared by message. Row counts and the
 * grouped figures are also read through the sqlite3 shell, so that the server does not vouch for
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "appserver/server.h"
#include "platform/render/bmp_decoder.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "module_statements.h"
#include "server_fixture.h"

using namespace appserver;
using remote::TDataPacket;
using remote::TPacketParam;
using remote::TPacketType;

namespace {

TPacketParam P(std::string name, rtl::Variant value) { return {std::move(name), std::move(value)}; }
rtl::Variant Small(int v) { return rtl::Variant(static_cast<std::int16_t>(v)); }
// The start of the given day. As an upper bound it still takes in rows stored at midnight of that
// day, which is how the demo rows are dated.
rtl::Variant Day(int y, int m, int d) { return rtl::Variant::FromDate(rtl::EncodeDate(y, m, d)); }

// The module's statements for company 1; tests/engine checks that the
// module builds these very texts.
using module_statements::Join;
using module_statements::SourceLines;
const std::string kGrouped = module_statements::Grouped("NM_ACUMU", true, true);
const std::string kDetail = module_statements::Detail("NM_ACUMU", false, true);

std::vector<std::string> Names(const TDataPacket& p) {
    std::vector<std::string> names;
    for (const auto& c : p.Columns) names.push_back(c.Name);
    return names;
}

// A tiny demo store with the demo user logged in for company 1.
class ProvidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo_ = CreateDemoStore(folder_.File("tiny.db"), "tiny", 11);
        std::string secret = test_appserver::ReadFile(demo_.SecretPath);
        // Drops the character that ends the file after the secret; left in, it would be sent as
        // part of the secret.
        secret.pop_back();
        server_ = CreateAppServer(demo_.StorePath);
        // The session stays in this server object and the later GetRecords calls rely on it.
        // Result 0 means that the login was accepted.
        ASSERT_EQ(test_appserver::CallLogin(*server_, test_appserver::LoginInput("DEMO", secret, 1)).Result, 0);
    }

    TDataPacket Get(const std::string& provider, const std::string& sql, std::vector<TPacketParam> params = {}) {
        return server_->GetRecords(provider, sql, params);
    }

    // Hands back the message so that a test can compare the whole text. The fixed answer
    // "(accepted)" makes a statement that got through fail the comparison readably; an exception
    // of another type is not caught here and fails the test.
    std::string Refusal(const std::string& provider, const std::string& sql, std::vector<TPacketParam> params = {}) {
        try {
            Get(provider, sql, std::move(params));
        } catch (const rtl::EDatabaseError& e) {
            return e.Message();
        }
        return "(accepted)";
    }

    // Goes through the sqlite3 shell, not through the server under test. The result stays a text,
    // trimmed of the line end the shell prints.
    std::string Count(const std::string& table) {
        return rtl::Trim(test_appserver::Sqlite3(demo_.StorePath, "SELECT COUNT(*) FROM " + table + ";"));
    }

    test_appserver::TScratchFolder folder_;
    TDemoStore demo_;
    // Declared after folder_, so it is destroyed first and the server is gone when the folder's
    // destructor runs.
    std::unique_ptr<remote::IAppServer> server_;
};

} // namespace

TEST_F(ProvidersTest, OnlyOneReadOnlySelectIsAccepted) {
    const std::string before = Count("NM_ACUMU");
    const std::string attached = folder_.File("other.db");
    const std::string statements[] = {
        "INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR) VALUES (9, 'X', 'X', 1)",
        "UPDATE NM_ACUMU SET VAL_ACUM = 0",
        "DELETE FROM NM_ACUMU",
        "DROP TABLE NM_ACUMU",
        "CREATE TABLE X (A INTEGER)",
        "CREATE TEMP TABLE T AS SELECT 1",
        "SELECT 1 AS A; DELETE FROM NM_ACUMU",
        "SELECT 1 AS A; SELECT 2 AS B",
        "SELECT 1 AS A; -- fine so far\n SELECT 2 AS B",
        "PRAGMA user_version",
        "PRAGMA writable_schema = 1",
        "SELECT * FROM pragma_table_info('GN_EMPRE')",
        "ATTACH DATABASE '" + attached + "' AS X",
        "SELECT * FROM SV_USUARIOS",
        "SELECT HAS_CLAV FROM sv_usuarios WHERE COD_USUA = 'DEMO'",
        "SELECT COD_EMPR FROM GN_EMPRE WHERE EXISTS (SELECT 1 FROM SV_AJUSTES)",
        "BEGIN",
        "EXPLAIN SELECT 1",
        "WITH X AS (SELECT 1) DELETE FROM NM_ACUMU",
        "SELECT load_extension('libz')",
        "VACUUM",
        "ANALYZE",
        "REINDEX",
    };
    for (const std::string& sql : statements) {
        std::string message = Refusal("DtsPNmFuente", sql);
        EXPECT_EQ(message.rfind("DtsPNmFuente: only one read-only SELECT statement is accepted", 0), 0u)
            << sql << " -> " << message;
    }
    // The messages alone would not show that a statement was refused before it ran, so the row
    // counts and the missing attached file are checked too. The INSERT of company 9 would have
    // made the 2 a 3.
    EXPECT_EQ(Count("NM_ACUMU"), before);
    EXPECT_EQ(Count("GN_EMPRE"), "2");
    EXPECT_FALSE(std::filesystem::exists(attached));

    // Not refusals: a statement that is only a comment, and SQL errors, say so.
    EXPECT_EQ(Refusal("DtsPNmFuente", " -- nothing\n"), "DtsPNmFuente: the statement is empty");
    EXPECT_EQ(Refusal("DtsPNmFuente", "SELECT NO_EXISTE FROM GN_EMPRE"), "DtsPNmFuente: no such column: NO_EXISTE");
    // A trailing semicolon and comments are fine.
    EXPECT_EQ(Get("DtsPNmFuente", "SELECT COD_EMPR FROM GN_EMPRE; -- all\n").Rows.size(), 2u);
}

TEST_F(ProvidersTest, ParametersAreBoundByName) {
    const std::string groups = "SELECT *\nFROM NM_GRUCO\nWHERE COD_EMPR = :CODEMPR";
    // Names match without regard to case; parameters the statement does not name are ignored.
    EXPECT_EQ(Get("DtsPGrupoConc", groups, {P("codempr", Small(1)), P("P_COD_GRUC", Small(4))}).Rows.size(), 8u);
    EXPECT_EQ(Get("DtsPGrupoConc", groups, {P("CODEMPR", Small(2))}).Rows[0][0].AsInteger(), 2);

    EXPECT_EQ(Refusal("DtsPAgrupado", kGrouped, {P("FEC_INIC", Day(2024, 1, 1))}),
              "DtsPAgrupado: missing parameter FEC_FINA");
    EXPECT_EQ(Refusal("DtsPGrupoConc", groups, {}), "DtsPGrupoConc: missing parameter CODEMPR");
    // Refused even though a value is supplied: values are matched by name and a bare ? has none.
    EXPECT_EQ(Refusal("DtsPGrupoConc", "SELECT * FROM NM_GRUCO WHERE COD_EMPR = ?", {P("CODEMPR", Small(1))}),
              "DtsPGrupoConc: parameters are written :NAME; unnamed parameters are not accepted");

    // Dates bound as dates compare with the stored dates, the end day included.
    auto between = [&](rtl::Variant from, rtl::Variant to) {
        return Get("DtsPNmFuente",
                   "SELECT COUNT(*) AS N FROM NM_ACUMU WHERE COD_EMPR = 1 AND FEC_ACUM >= :D1 AND FEC_ACUM <= :D2",
                   {P("D1", from), P("D2", to)})
            .Rows[0][0]
            .AsInteger();
    };
    // A month has 24 rows, 4 employees with 6 concepts each, so three months give 72. The rows are
    // dated on the last day of the month, so a range ending on 28 February 2024 finds none and one
    // ending on the 29th finds 24; with equal bounds the day still counts.
    EXPECT_EQ(between(Day(2024, 1, 1), Day(2024, 3, 31)), 72);
    EXPECT_EQ(between(Day(2024, 2, 1), Day(2024, 2, 29)), 24);
    EXPECT_EQ(between(Day(2024, 2, 1), Day(2024, 2, 28)), 0);
    EXPECT_EQ(between(Day(2024, 3, 31), Day(2024, 3, 31)), 24);
}

TEST_F(ProvidersTest, ColumnsComeBackTyped) {
    TDataPacket company = Get("DtsGnEmpre", "", {P("PSM_COD_EMPR", Small(1))});
    struct TExpected {
        const char* Name;
        TPacketType Type;
        int Size;
        bool Required;
    } expected[] = {
        {"COD_EMPR", TPacketType::SmallInt, 0, true},     {"INI_EMPR", TPacketType::FixedString, 10, true},
        {"NOM_EMPR", TPacketType::FixedString, 80, true}, {"BMP_REPO", TPacketType::Blob, 0, false},
        {"NIT_EMPR", TPacketType::Float, 0, true},        {"PAI_EMPR", TPacketType::SmallInt, 0, false},
    };
    // Has to stop the test on a mismatch, because the loop uses the packet's column count to index
    // expected.
    ASSERT_EQ(company.Columns.size(), std::size(expected));
    for (std::size_t i = 0; i < company.Columns.size(); ++i) {
        EXPECT_EQ(company.Columns[i].Name, expected[i].Name);
        EXPECT_EQ(company.Columns[i].Type, expected[i].Type) << expected[i].Name;
        EXPECT_EQ(company.Columns[i].Size, expected[i].Size) << expected[i].Name;
        EXPECT_EQ(company.Columns[i].Required, expected[i].Required) << expected[i].Name;
    }
    ASSERT_EQ(company.Rows.size(), 1u);
    const auto& row = company.Rows[0];
    EXPECT_EQ(row[0].VarType(), rtl::TVarType::SmallInt);
    EXPECT_EQ(row[1].AsString(), "CANDINA");
    EXPECT_EQ(row[2].AsString(), "Comercial Andina S.A.S.");
    EXPECT_EQ(row[4].VarType(), rtl::TVarType::Double);
    EXPECT_EQ(row[4].AsDouble(), 900123456.0);
    EXPECT_EQ(render::DecodeBmp(row[3].AsBytes()).Width, 120);

    // Dates come back as dates.
    TDataPacket type = Get("DtsPNmTgruc", "", {P("P_COD_EMPR", Small(1)), P("P_COD_TGRU", Small(2))});
    ASSERT_EQ(type.Rows.size(), 1u);
    EXPECT_EQ(Names(type), (std::vector<std::string>{"COD_EMPR", "COD_TGRU", "NOM_TGRU", "ACT_USUA", "ACT_HORA", "ACT_ESTA"}));
    EXPECT_EQ(type.Columns[4].Type, TPacketType::DateTime);
    EXPECT_EQ(type.Rows[0][4].VarType(), rtl::TVarType::Date);
    EXPECT_DOUBLE_EQ(type.Rows[0][4].AsDateTime(), rtl::EncodeDate(2024, 1, 2) + rtl::EncodeTime(8, 0, 0, 0));
    EXPECT_EQ(type.Rows[0][2].AsString(), "Deducciones");

    // Expressions: numbers are Float, texts are String sized to the widest value.
    TDataPacket sums = Get("DtsPAgrupado",
                           "SELECT COD_CONC, SUM(VAL_ACUM) AS S, COUNT(*) AS N, 0.00 AS Z, 'Conc ' || COD_CONC AS T "
                           "FROM NM_ACUMU WHERE COD_EMPR = :CODEMPR GROUP BY COD_CONC ORDER BY COD_CONC",
                           {P("CODEMPR", Small(1))});
    ASSERT_EQ(sums.Rows.size(), 6u);
    EXPECT_EQ(sums.Columns[0].Type, TPacketType::SmallInt);
    // COUNT(*) is an integer to SQLite and still comes back as Float, like the sum and the
    // constant, since an expression has no declared type to go by.
    for (int c : {1, 2, 3}) EXPECT_EQ(sums.Columns[c].Type, TPacketType::Float) << sums.Columns[c].Name;
    EXPECT_EQ(sums.Rows[0][2].VarType(), rtl::TVarType::Double);
    EXPECT_EQ(sums.Rows[0][2].AsDouble(), 12.0);  // 4 employees, 3 months
    EXPECT_EQ(sums.Columns[4].Type, TPacketType::String);
    // 'Conc ' has five characters and the concept codes here have one digit, so the widest value
    // has 6.
    EXPECT_EQ(sums.Columns[4].Size, 6);
    // An aggregate without GROUP BY gives one row even when WHERE lets nothing through, and its
    // SUM is NULL. The column must still be Float, though no value shows that it is a number.
    TDataPacket none = Get("DtsPAgrupado", "SELECT SUM(VAL_ACUM) AS S FROM NM_ACUMU WHERE 1 = 0");
    ASSERT_EQ(none.Rows.size(), 1u);
    EXPECT_EQ(none.Columns[0].Type, TPacketType::Float);
    EXPECT_TRUE(none.Rows[0][0].IsNull());
}

// The grouped statement of the report gives, through the provider, exactly
// what the sqlite3 shell gives for the same text and parameters.
TEST_F(ProvidersTest, GroupedStatementMatchesTheSqliteShell) {
    TDataPacket grouped =
        Get("DtsPAgrupado", kGrouped, {P("FEC_INIC", Day(2024, 2, 1)), P("FEC_FINA", Day(2024, 3, 31))});
    EXPECT_EQ(Names(grouped),
              (std::vector<std::string>{"COD_EMPL", "COD_GRUC", "COD_TGRU", "COD_CCOS", "TIP_CONC", "TOT_CANT", "TOT_VALO"}));
    // The first five columns keep the types of the store's columns through GROUP BY; the two
    // totals are Float.
    const TPacketType types[] = {TPacketType::Float,      TPacketType::SmallInt, TPacketType::SmallInt,
                                 TPacketType::SmallInt,   TPacketType::FixedString, TPacketType::Float,
                                 TPacketType::Float};
    for (std::size_t c = 0; c < std::size(types); ++c) EXPECT_EQ(grouped.Columns[c].Type, types[c]) << c;

    // The dates are set as quoted texts in full date and time form because the shell has no date
    // type. The semicolon is added because the shell runs a statement once it is ended.
    std::string shell = test_appserver::Sqlite3(demo_.StorePath, ".parameter init\n"
                                                                 ".parameter set :FEC_INIC \"'2024-02-01 00:00:00'\"\n"
                                                                 ".parameter set :FEC_FINA \"'2024-03-31 00:00:00'\"\n" +
                                                                     kGrouped + ";\n");
    std::vector<std::string> lines = test_appserver::Lines(shell);
    ASSERT_GT(lines.size(), 10u);
    ASSERT_EQ(grouped.Rows.size(), lines.size());
    for (std::size_t r = 0; r < lines.size(); ++r) {
        // The shell separates the columns with '|'.
        std::vector<std::string> fields;
        std::istringstream line(lines[r]);
        for (std::string field; std::getline(line, field, '|');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 7u) << lines[r];
        for (int c = 0; c < 7; ++c) {
            const rtl::Variant& v = grouped.Rows[r][static_cast<std::size_t>(c)];
            // Field 4, TIP_CONC, is a text. The others are compared as numbers within 1e-6,
            // because the shell prints decimals, which need not give back the exact double.
            if (c == 4) EXPECT_EQ(v.AsString(), fields[static_cast<std::size_t>(c)]) << lines[r];
            else EXPECT_NEAR(v.AsDouble(), rtl::StrToFloat(fields[static_cast<std::size_t>(c)]), 1e-6) << lines[r] << " column " << c;
        }
    }

    // The per-row detail of the first grouped row sums the same values.
    const auto& first = grouped.Rows[0];
    // The first grouped row supplies the parameters, from columns 0, 3, 4 and 2. Its group code,
    // column 1, is not among them, so the detail may give several rows; the first must be the same
    // group, with the same value in column 6.
    TDataPacket detail = Get("DtsPAgrupado2", kDetail,
                             {P("FEC_INIC", Day(2024, 2, 1)), P("FEC_FINA", Day(2024, 3, 31)),
                              P("P_COD_EMPL", rtl::Variant(first[0].AsDouble())), P("P_COD_CCOS", Small(first[3].AsInteger())),
                              P("P_TIP_CONC", first[4].AsString()), P("P_COD_TGRU", Small(first[2].AsInteger()))});
    ASSERT_GE(detail.Rows.size(), 1u);
    EXPECT_EQ(detail.Rows[0][1].AsInteger(), first[1].AsInteger());
    EXPECT_DOUBLE_EQ(detail.Rows[0][6].AsDouble(), first[6].AsDouble());
    EXPECT_EQ(detail.Rows[0][5].AsDouble(), 0.0);
}

TEST_F(ProvidersTest, ReportStatementsRunUnchanged) {
    const std::vector<TPacketParam> range = {P("FEC_INIC", Day(2024, 1, 1)), P("FEC_FINA", Day(2024, 3, 31))};
    TDataPacket codes = Get("DtsPCodGrupos", module_statements::CodeGroups("NM_ACUMU"), range);
    std::vector<std::string> pairs;
    // Column 1 comes first in the pair, so 2:5 is group 5 of type 2. The order of the list is
    // checked too: by type, then by group.
    for (const auto& r : codes.Rows) pairs.push_back(r[1].AsString() + ":" + r[0].AsString());
    EXPECT_EQ(pairs, (std::vector<std::string>{"1:1", "1:2", "1:3", "2:5", "3:8"}));

    TDataPacket types = Get("DtsPTiposG", module_statements::GroupTypes("NM_ACUMU"), range);
    ASSERT_EQ(types.Rows.size(), 3u);
    EXPECT_EQ(types.Columns[0].Type, TPacketType::SmallInt);

    // Titles: the selected groups of a type with pre-payroll rows, by code.
    std::vector<TPacketParam> titleParams = range;
    titleParams.push_back(P("P_COD_EMPR", Small(1)));
    titleParams.push_back(P("P_COD_TGRU", Small(1)));
    // The list 3,1,4 goes into the text of the statement and not into a parameter. Three codes are
    // asked for and two rows come back, so a listed code need not have a title.
    TDataPacket titles = Get("DtsPArGrupos", module_statements::Titles("NM_PRENO", "3,1,4"), titleParams);
    ASSERT_EQ(titles.Rows.size(), 2u);
    EXPECT_EQ(titles.Rows[0][2].AsString(), "Salario");
    EXPECT_EQ(titles.Rows[1][2].AsString(), "Auxilios");

    // The source statement with the condition the company change adds: no
    // rows, but every column typed.
    std::vector<std::string> source = SourceLines();
    source.push_back(" AND 1=0 ");
    TDataPacket empty = Get("DtsPNmFuente", Join(source));
    EXPECT_TRUE(empty.Rows.empty());
    ASSERT_EQ(empty.Columns.size(), 35u);
    EXPECT_EQ(empty.Columns[1].Name, "COD_EMPL");
    EXPECT_EQ(empty.Columns[1].Type, TPacketType::Float);
    EXPECT_EQ(empty.Columns[2].Type, TPacketType::String);
    // With no rows there is no widest value to measure, so this 12 has to come from the column
    // itself.
    EXPECT_EQ(empty.Columns[2].Size, 12);
    EXPECT_EQ(empty.Columns[13].Type, TPacketType::DateTime);
    EXPECT_EQ(empty.Columns[24].Type, TPacketType::Integer);
    EXPECT_EQ(empty.Columns[31].Name, "COD_GRUC");
    EXPECT_EQ(Get("DtsPNmFuente", Join(SourceLines())).Rows.size(), 144u);  // each concept in one group
}

TEST_F(ProvidersTest, ProvidersWithStatementsOfTheirOwn) {
    TDataPacket employees = Get("DtsPEmpleados",
                                "SELECT COD_EMPR, COD_EMPL, TIP_DOCU, NOM_EMPL, APE_EMPL\nFROM BI_EMPLE\n"
                                "WHERE COD_EMPR = :CODEMPR",
                                {P("CODEMPR", Small(1))});
    ASSERT_EQ(employees.Rows.size(), 4u);
    const double employee = employees.Rows[2][1].AsDouble();

    TDataPacket one = Get("DtsPBiEmple", "", {P("P_COD_EMPR", Small(1)), P("P_COD_EMPL", rtl::Variant(employee))});
    ASSERT_EQ(one.Rows.size(), 1u);
    EXPECT_EQ(Names(one), (std::vector<std::string>{"TIP_DOCU", "COD_EMPL", "COD_INTE", "APE_EMPL", "NOM_EMPL"}));
    EXPECT_EQ(one.Rows[0][1].AsDouble(), employee);

    TDataPacket group = Get("DtsPNmGruco2", "", {P("P_COD_EMPR", Small(1)), P("P_COD_GRUC", Small(5))});
    ASSERT_EQ(group.Rows.size(), 1u);
    EXPECT_EQ(group.Rows[0][2].AsString(), "Seguridad social");
    // The titles' provider, before the client has sent its statement: the
    // group its parameters name, and nothing while they are unset.
    TDataPacket title =
        Get("DtsPArGrupos", "", {P("P_COD_EMPR", Small(1)), P("P_COD_TGRU", Small(2)), P("P_COD_GRUC", Small(5))});
    ASSERT_EQ(title.Rows.size(), 1u);
    EXPECT_EQ(Names(title), (std::vector<std::string>{"NOM_GRUC", "COD_GRUC", "COD_TGRU"}));
    EXPECT_EQ(title.Rows[0][0].AsString(), "Seguridad social");
    // Group 5 belongs to type 2, so asking for it under type 1 finds nothing: both conditions have
    // to hold.
    EXPECT_TRUE(Get("DtsPArGrupos", "", {P("P_COD_EMPR", Small(1)), P("P_COD_TGRU", Small(1)), P("P_COD_GRUC", Small(5))})
                    .Rows.empty());
    // A null parameter counts as given, so nothing is reported missing; a comparison with NULL is
    // not true for any row, so the answer is empty.
    EXPECT_TRUE(Get("DtsPArGrupos", "",
                    {P("P_COD_EMPR", rtl::Variant::Null()), P("P_COD_TGRU", rtl::Variant::Null()),
                     P("P_COD_GRUC", rtl::Variant::Null())})
                    .Rows.empty());
    EXPECT_EQ(Get("DtsGnEmpre", "", {P("PSM_COD_EMPR", Small(2))}).Rows[0][1].AsString(), "TEXVALLE");
    EXPECT_EQ(Get("DtsPGnUempr", "", {P("P_COD_USUA", "DEMO")}).Rows.size(), 2u);
    // A statement sent to such a provider replaces its own.
    EXPECT_EQ(Get("DtsGnEmpre", "SELECT INI_EMPR FROM GN_EMPRE ORDER BY COD_EMPR").Rows.size(), 2u);

    // Blanks count as no statement. For DtsGnEmpre an empty text runs the provider's own; this
    // provider has none to fall back on.
    EXPECT_EQ(Refusal("DtsPAgrupado", "  "),
              "The provider DtsPAgrupado has no statement of its own; the client must send one");
    EXPECT_EQ(Refusal("DtsNoExiste", "SELECT 1 AS A"), "Unknown provider: DtsNoExiste");
    EXPECT_EQ(Refusal("DtsPNmTgruc", "", {P("P_COD_EMPR", Small(1))}), "DtsPNmTgruc: missing parameter P_COD_TGRU");
}

TEST_F(ProvidersTest, CallsNeedASessionAndAPermittedCompany) {
    SaveUser(demo_.StorePath, {.Code = "ANA", .Secret = "clave-de-ana", .TypeText = "DSNNNS",
                               .Companies = std::vector<int>{1}});
    // A second server on the same store: the demo user's login on server_ does not carry over, so
    // the first call here must be refused.
    auto other = CreateAppServer(demo_.StorePath);
    try {
        other->GetRecords("DtsGnEmpre", "", {P("PSM_COD_EMPR", Small(1))});
        ADD_FAILURE() << "no session needed";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "No hay una sesión iniciada en el servidor de aplicaciones");
    }
    ASSERT_EQ(test_appserver::CallLogin(*other, test_appserver::LoginInput("ANA", "clave-de-ana", 1)).Result, 0);
    EXPECT_EQ(other->GetRecords("DtsGnEmpre", "", {P("PSM_COD_EMPR", Small(1))}).Rows.size(), 1u);
    // Each of these names is taken as the company, without regard to case. The statement is built
    // with the same name so that the parameter is really used, and company 2 exists in the store,
    // so the refusal comes from ANA's permissions and not from a missing company.
    for (const char* name : {"PSM_COD_EMPR", "CODEMPR", "p_cod_empr"}) {
        try {
            other->GetRecords("DtsGnEmpre", "SELECT * FROM GN_EMPRE WHERE COD_EMPR = :" + std::string(name),
                              {P(name, Small(2))});
            ADD_FAILURE() << name;
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "El usuario ANA no tiene permisos para la empresa 2");
        }
    }
}
