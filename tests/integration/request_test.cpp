// Whole requests through the real module library, as a person makes them:
// the three reports on a generated store, every total checked against an
// independent SQL computation in the spreadsheet (read with xlrd) and in the
// preview (rendered to PDF and read with pdftotext).
#include "module_fixture.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/maker/components.h"
#include "platform/report/render/render.h"
#include "platform/rtl/numfmt.h"
#include "platform/vcl/user_actions.h"

namespace {

struct TGroupSums {
    double value = 0, quantity = 0;
};

std::string Capture(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    return out;
}

// Rows of the first sheet as JSON arrays of cell values (numbers as numbers).
nlohmann::json ReadXls(const std::string& path) {
    const std::string script =
        "import json,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1])\n"
        "rows=[]\n"
        "for s in b.sheets():\n"
        "  for r in range(s.nrows): rows.append([c.value for c in s.row(r) if c.ctype!=xlrd.XL_CELL_EMPTY])\n"
        "print(json.dumps(rows))\n";
    std::string file = path + ".py";
    std::ofstream(file) << script;
    return nlohmann::json::parse(Capture("/usr/bin/python3 '" + file + "' '" + path + "'"));
}

class RequestTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        handle_ = module_->Load(Args());
    }
    void TearDown() override {
        module_->Unload();
        ModuleTest::TearDown();
    }

    TGroupSums Sum(const std::string& group) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(store_.StorePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const std::string sql =
            "SELECT COALESCE(SUM(a.VAL_ACUM),0), COALESCE(SUM(a.CAN_ACUM),0) FROM NM_ACUMU a "
            "JOIN NM_AGRUC m ON m.COD_EMPR = a.COD_EMPR AND m.COD_CONC = a.COD_CONC "
            "JOIN NM_GRUCO g ON g.COD_EMPR = a.COD_EMPR AND g.COD_GRUC = m.COD_GRUC "
            "WHERE a.COD_EMPR = 1 AND g.NOM_GRUC = ?";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, group.c_str(), -1, SQLITE_TRANSIENT);
        TGroupSums s;
        if (sqlite3_step(st) == SQLITE_ROW) s = {sqlite3_column_double(st, 0), sqlite3_column_double(st, 1)};
        sqlite3_finalize(st);
        sqlite3_close(db);
        return s;
    }

    // Makes the request: dates from 2000 to today, every record, the groups,
    // the options; returns the pages of the preview.
    const pages::TPreparedPages& Request(bool value, bool quantity, bool summary, bool excel) {
        vcl::TCustomForm& form = vcl::user::Form(handle_);
        vcl::user::TypeText(vcl::user::Find<vcl::TWinControl>(form, "DBEdtfec_inic"), rtl::DateToStr(rtl::EncodeDate(2000, 1, 1)));
        vcl::user::Focus(vcl::user::Find<vcl::TWinControl>(form, "EdtTitulo"));
        driver_.AnswerDialog("qbe", true, {{"conditions", nlohmann::json::array()}});
        vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "DBQbe1"));
        vcl::user::SelectListItemsByText(vcl::user::Find<vcl::TCustomListBox>(form, "ListBox1"),
                                         {"Salario", "Auxilios", "Seguridad social"});
        vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBValor"), value);
        vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBCant"), quantity);
        vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "ChkBxResumido"), summary);
        vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "ChkExportarAExcel"), excel);
        vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "BitBtnPrelimin"));
        for (const auto& r : driver_.RecordOf(vcl::TUiInteraction::Error)) ADD_FAILURE() << r.Describe();
        const pages::TPreparedPages* pages = driver_.LastPreview();
        if (!pages) throw std::runtime_error("no preview");
        return *pages;
    }

    std::string Spreadsheet(const char* name) const {
        return (dir_ / "docs" / "Tolvane" / "Morvex" / "MNmDorva" / name).string();
    }

    std::string PdfText(const pages::TPreparedPages& pages) {
        std::string pdf = (dir_ / "preview.pdf").string();
        report::render::RenderPdf(pages, pdf);
        return Capture("pdftotext -layout '" + pdf + "' -");
    }

    // The numbers of the rows whose first cell starts with the label.
    static std::vector<std::vector<double>> NumbersOf(const nlohmann::json& rows, const std::string& label) {
        std::vector<std::vector<double>> out;
        for (const auto& row : rows) {
            if (row.empty() || !row[0].is_string() || row[0].get<std::string>().rfind(label, 0) != 0) continue;
            std::vector<double> numbers;
            for (const auto& cell : row)
                if (cell.is_number()) numbers.push_back(cell.get<double>());
            out.push_back(numbers);
        }
        return out;
    }

    static void ExpectNumbers(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.005) << "cell " << i;
    }

    static std::string Fig(double v) { return rtl::FormatFloat("#,##0.00", v); }
    static std::string Neg(double v) { return rtl::FormatFloat("(#,##0.00)", v); }

    std::uintptr_t handle_ = 0;
};

} // namespace

TEST_F(RequestTest, ValueAndQuantityReportTotalsEqualTheStore) {
    const TGroupSums salario = Sum("Salario"), auxilios = Sum("Auxilios"), seguridad = Sum("Seguridad social");
    ASSERT_GT(salario.value, 0);
    const pages::TPreparedPages& pages = Request(true, true, false, true);
    // The type totals, earnings plain and deductions in parentheses
    // (negative numbers in the sheet); the TOTAL column after the groups.
    auto totals = NumbersOf(ReadXls(Spreadsheet("RptNmDORVA.xls")), "Total  por Tipo");
    ASSERT_EQ(totals.size(), 2u);
    ExpectNumbers(totals[0], {salario.value, salario.quantity, auxilios.value, auxilios.quantity,
                              salario.value + auxilios.value, salario.quantity + auxilios.quantity});
    ExpectNumbers(totals[1], {-seguridad.value, -seguridad.quantity, -seguridad.value, -seguridad.quantity});
    const std::string text = PdfText(pages);
    EXPECT_NE(text.find("NOMINA - Grupos de Conceptos"), std::string::npos);
    EXPECT_NE(text.find(Fig(salario.value + auxilios.value)), std::string::npos);
    EXPECT_NE(text.find(Neg(seguridad.value)), std::string::npos);
    EXPECT_NE(text.find("Fuente Información : ACUMULADOS."), std::string::npos);
}

TEST_F(RequestTest, ValueOnlyReportNetsTheGrandTotals) {
    const TGroupSums salario = Sum("Salario"), auxilios = Sum("Auxilios"), seguridad = Sum("Seguridad social");
    const pages::TPreparedPages& pages = Request(true, false, false, true);
    const nlohmann::json rows = ReadXls(Spreadsheet("RptNmRTiCo.xls"));
    auto totals = NumbersOf(rows, "Total  por Tipo");
    ASSERT_EQ(totals.size(), 2u);
    ExpectNumbers(totals[0], {salario.value, auxilios.value, salario.value + auxilios.value});
    ExpectNumbers(totals[1], {-seguridad.value, -seguridad.value});
    // Grand totals: earnings added, deductions subtracted, per column; the
    // sum of the columns after the widest type's last column.
    const double g1 = salario.value - seguridad.value, g2 = auxilios.value;
    auto grand = NumbersOf(rows, "Total");
    ASSERT_FALSE(grand.empty());
    ExpectNumbers(grand.back(), {g1, g2, g1 + g2});
    const std::string text = PdfText(pages);
    EXPECT_NE(text.find(g1 >= 0 ? Fig(g1) : Neg(-g1)), std::string::npos);
}

TEST_F(RequestTest, SummaryReportHasNoEmployeeLines) {
    const TGroupSums salario = Sum("Salario"), auxilios = Sum("Auxilios");
    Request(true, true, true, true);
    const nlohmann::json rows = ReadXls(Spreadsheet("RptNmRTCREE.xls"));
    auto totals = NumbersOf(rows, "Total  por Tipo");
    ASSERT_EQ(totals.size(), 2u);
    ExpectNumbers(totals[0], {salario.value, salario.quantity, auxilios.value, auxilios.quantity,
                              salario.value + auxilios.value, salario.quantity + auxilios.quantity});
    EXPECT_FALSE(std::filesystem::exists(Spreadsheet("RptNmDORVA.xls")));
}

TEST_F(RequestTest, RefusalsStopTheRequestWithTheirMessage) {
    vcl::TCustomForm& form = vcl::user::Form(handle_);
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBValor"), false);
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBCant"), false);
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "BitBtnPrelimin"));
    auto errors = driver_.RecordOf(vcl::TUiInteraction::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "No Ha Seleccionado Alguna Opción Del Reporte. Valor ó Cantidad.");
    EXPECT_EQ(errors[0].Kind, "X");
    // After a confirmed change of source the source records must be chosen again.
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBValor"), true);
    driver_.AnswerMessage(vcl::mrYes);
    vcl::user::RadioItem(vcl::user::Find<vcl::TCustomRadioGroup>(form, "RBFuente"), 1);
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "BitBtnPrelimin"));
    errors = driver_.RecordOf(vcl::TUiInteraction::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].Text, "No Ha Seleccionado Registros de Acumulados");
    EXPECT_EQ(driver_.LastPreview(), nullptr);
}

TEST_F(RequestTest, EachColumnTakesItsOwnGroupsFiguresWhenAnEmployeeLacksAGroup) {
    // One employee of company 1 without any salary row: his other groups
    // must stay under their own titles.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store_.StorePath.c_str(), &db), SQLITE_OK);
    const char* sql =
        "DELETE FROM NM_ACUMU WHERE COD_EMPR = 1 AND COD_EMPL = (SELECT MIN(COD_EMPL) FROM NM_ACUMU WHERE COD_EMPR = 1) "
        "AND COD_CONC IN (SELECT m.COD_CONC FROM NM_AGRUC m JOIN NM_GRUCO g ON g.COD_EMPR = m.COD_EMPR "
        "AND g.COD_GRUC = m.COD_GRUC WHERE m.COD_EMPR = 1 AND g.NOM_GRUC = 'Salario')";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const TGroupSums salario = Sum("Salario"), auxilios = Sum("Auxilios");
    Request(true, false, false, true);
    auto totals = NumbersOf(ReadXls(Spreadsheet("RptNmRTiCo.xls")), "Total  por Tipo");
    ASSERT_EQ(totals.size(), 2u);
    ExpectNumbers(totals[0], {salario.value, auxilios.value, salario.value + auxilios.value});
}

namespace {

// The server keeps prepared statements and small answers between calls; the
// report must not depend on it.  The spreadsheet of one request is compared
// byte for byte with the caches on, each one off, and both off.
TEST_F(RequestTest, TheSpreadsheetIsTheSameWithAndWithoutEachServerCache) {
    struct TSetting {
        const char* Statements;
        const char* Results;
    };
    const TSetting settings[] = {{"1", "1"}, {"0", "1"}, {"1", "0"}, {"0", "0"}};
    std::vector<std::string> files;
    for (const TSetting& s : settings) {
        ::setenv("MORVEX_STATEMENT_CACHE", s.Statements, 1);
        ::setenv("MORVEX_RESULT_CACHE", s.Results, 1);
        module_->Unload();
        driver_.Reset();
        handle_ = module_->Load(Args());
        Request(true, true, false, true);
        std::ifstream in(Spreadsheet("RptNmDORVA.xls"), std::ios::binary);
        files.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
        std::filesystem::remove(Spreadsheet("RptNmDORVA.xls"));
    }
    ::unsetenv("MORVEX_STATEMENT_CACHE");
    ::unsetenv("MORVEX_RESULT_CACHE");
    ASSERT_GT(files.front().size(), 512u);
    for (std::size_t i = 1; i < files.size(); ++i)
        EXPECT_TRUE(files[i] == files.front()) << "caches " << settings[i].Statements << settings[i].Results;
}

} // namespace
