// Whole requests through the real module library, as a person makes them:
// the three reports on a generated store, every total checked against an
// independent SQL computation in the spreadsheet (read with xlrd) and in the
// preview (rendered to PDF and read with pdftotext).
#include "module_fixture.h"

#include <sqlite3.h>

#include <array>
#include <map>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/maker/components.h"
#include "platform/render/render.h"
#include "platform/rtl/numfmt.h"
#include "platform/vcl/user_actions.h"
#include "request_steps.h"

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

    // The first row of a statement on the store, its columns as numbers;
    // the one text given is bound to the statement's parameter.
    std::vector<double> StoreRow(const std::string& sql, const std::string* text = nullptr) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(store_.StorePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (text) sqlite3_bind_text(st, 1, text->c_str(), -1, SQLITE_TRANSIENT);
        std::vector<double> row;
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) row.push_back(sqlite3_column_double(st, c));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return row;
    }

    TGroupSums Sum(const std::string& group) {
        const std::vector<double> row = StoreRow(
            "SELECT COALESCE(SUM(a.VAL_ACUM),0), COALESCE(SUM(a.CAN_ACUM),0) FROM NM_ACUMU a "
            "JOIN NM_AGRUC m ON m.COD_EMPR = a.COD_EMPR AND m.COD_CONC = a.COD_CONC "
            "JOIN NM_GRUCO g ON g.COD_EMPR = a.COD_EMPR AND g.COD_GRUC = m.COD_GRUC "
            "WHERE a.COD_EMPR = 1 AND g.NOM_GRUC = ?",
            &group);
        return row.size() == 2 ? TGroupSums{row[0], row[1]} : TGroupSums{};
    }

    // Makes the request: dates from 2000 to today, every record, the groups,
    // the options; returns the pages of the preview.
    const pages::TPreparedPages& Request(bool value, bool quantity, bool summary, bool excel) {
        host::TRequestChoices c = Choices();
        c.Value = value;
        c.Quantity = quantity;
        c.Summary = summary;
        c.Excel = excel;
        return Request(c);
    }

    // These tests' request: dates from 2000 to today (as the form starts),
    // every record, three groups, both measures and the spreadsheet.
    static host::TRequestChoices Choices() {
        host::TRequestChoices c;
        c.From = rtl::EncodeDate(2000, 1, 1);
        c.Groups = {"Salario", "Auxilios", "Seguridad social"};
        c.Excel = true;
        return c;
    }

    const pages::TPreparedPages& Request(const host::TRequestChoices& request) {
        host::ActRequest(handle_, driver_, request);
        for (const auto& r : driver_.RecordOf(vcl::TUiInteraction::Error)) ADD_FAILURE() << r.Describe();
        const pages::TPreparedPages* pages = driver_.LastPreview();
        if (!pages) throw std::runtime_error("no preview");
        return *pages;
    }

    // The grouped rows (type, employee, group, kind, cost centre) of company
    // 1 in the given types: what the detail count counts when they show.
    int GroupedRows(const std::vector<int>& types) {
        if (types.empty()) return 0;
        std::string list;
        for (int t : types) list += (list.empty() ? "" : ",") + std::to_string(t);
        const std::vector<double> row = StoreRow(
            "SELECT COUNT(*) FROM (SELECT 1 FROM NM_ACUMU a "
            "JOIN NM_AGRUC b ON b.COD_EMPR = a.COD_EMPR AND b.COD_CONC = a.COD_CONC "
            "JOIN NM_GRUCO c ON c.COD_EMPR = a.COD_EMPR AND c.COD_GRUC = b.COD_GRUC "
            "JOIN NM_CONCE d ON d.COD_EMPR = a.COD_EMPR AND d.COD_CONC = a.COD_CONC "
            "WHERE a.COD_EMPR = 1 AND c.COD_TGRU IN (" + list + ") "
            "GROUP BY c.COD_TGRU, a.COD_EMPL, b.COD_GRUC, d.TIP_CONC, a.COD_CCOS)");
        return row.empty() ? -1 : static_cast<int>(row[0]);
    }

    std::string Spreadsheet(const char* name) const {
        return (dir_ / "docs" / "Tolvane" / "Morvex" / "MNmDorva" / name).string();
    }

    std::string PdfText(const pages::TPreparedPages& pages) {
        std::string pdf = (dir_ / "preview.pdf").string();
        render::RenderPdf(pages, pdf);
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
    host::TRequestChoices request;
    request.Value = request.Quantity = false;
    host::TickOptions(form, request);
    host::PressPreview(form);
    auto errors = driver_.RecordOf(vcl::TUiInteraction::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "No Ha Seleccionado Alguna Opción Del Reporte. Valor ó Cantidad.");
    EXPECT_EQ(errors[0].Kind, "X");
    // After a confirmed change of source the source records must be chosen again.
    request.Value = true;
    host::TickOptions(form, request);
    host::ChoosePrePayroll(form, driver_);
    host::PressPreview(form);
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

TEST_F(RequestTest, ATypeOfOtherKindsTotalsZeroNotThePreviousTypesFigures) {
    // Provisions ("P") are neither earnings nor deductions: their figures
    // are not written, and their type footer shows zero, as their lines do,
    // not the deductions' totals printed just before.
    const TGroupSums seguridad = Sum("Seguridad social");
    ASSERT_GT(Sum("Prestaciones sociales").value, 0);
    host::TRequestChoices c = Choices();
    c.Groups = {"Salario", "Seguridad social", "Prestaciones sociales"};
    const pages::TPreparedPages& pages = Request(c);
    auto totals = NumbersOf(ReadXls(Spreadsheet("RptNmDORVA.xls")), "Total  por Tipo");
    ASSERT_EQ(totals.size(), 3u);
    ExpectNumbers(totals[1], {-seguridad.value, -seguridad.quantity, -seguridad.value, -seguridad.quantity});
    ExpectNumbers(totals[2], {0, 0, 0, 0});

    // The provisions type starts the last page; its type footer line.
    ASSERT_GE(pages.Pages.size(), 3u);
    std::string pdf = (dir_ / "preview.pdf").string();
    render::RenderPdf(pages, pdf);
    const std::string last = Capture("pdftotext -layout -f " + std::to_string(pages.Pages.size()) + " '" + pdf + "' -");
    ASSERT_NE(last.find("Provisiones"), std::string::npos);
    EXPECT_EQ(last.find(Neg(seguridad.value)), std::string::npos);
    std::smatch footer;
    ASSERT_TRUE(std::regex_search(last, footer, std::regex("Total +por Tipo :([^\\n]*)")));
    EXPECT_TRUE(std::regex_match(footer[1].str(), std::regex("( +0\\.00){4} *"))) << footer[1];
}

TEST_F(RequestTest, TheWidestFiguresStandWholeAndApartInThePreview) {
    // Amounts a million times the demo's: type totals of 13 whole digits,
    // the most a sheet still holds exactly, in cells made for far less.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store_.StorePath.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE NM_ACUMU SET VAL_ACUM = VAL_ACUM * 1000000, CAN_ACUM = CAN_ACUM * 1000000",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const TGroupSums salario = Sum("Salario"), auxilios = Sum("Auxilios"), seguridad = Sum("Seguridad social");
    ASSERT_GE(salario.value + auxilios.value, 1e12);
    const std::string text = PdfText(Request(true, true, false, false));
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.insert(w);
    for (const std::string& figure :
         {Fig(salario.value), Fig(salario.quantity), Fig(auxilios.value), Fig(auxilios.quantity),
          Fig(salario.value + auxilios.value), Fig(salario.quantity + auxilios.quantity), Neg(seguridad.value),
          Neg(seguridad.quantity)})
        EXPECT_TRUE(words.count(figure)) << figure << " is not a word of the preview:\n" << text;

    // No word of a line runs into the next one (pdftotext's word boxes).
    const std::string boxes = Capture("pdftotext -bbox '" + (dir_ / "preview.pdf").string() + "' -");
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    struct TWord {
        double Left, Right;
        std::string Text;
    };
    std::map<std::pair<int, long>, std::vector<TWord>> lines;  // (page, top) -> words
    int page = 0;
    for (std::size_t at = 0; at < boxes.size();) {
        const std::size_t nextPage = boxes.find("<page ", at), nextWord = boxes.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        std::smatch m;
        const std::string rest = boxes.substr(nextWord, boxes.find("</word>", nextWord) + 7 - nextWord);
        ASSERT_TRUE(std::regex_search(rest, m, word)) << rest;
        lines[{page, std::lround(std::stod(m[2]) * 10)}].push_back({std::stod(m[1]), std::stod(m[3]), m[4]});
        at = nextWord + rest.size();
    }
    ASSERT_FALSE(lines.empty());
    for (auto& [where, line] : lines) {
        std::sort(line.begin(), line.end(), [](const TWord& a, const TWord& b) { return a.Left < b.Left; });
        for (std::size_t i = 1; i < line.size(); ++i)
            EXPECT_LE(line[i - 1].Right, line[i].Left + 0.01)
                << "\"" << line[i - 1].Text << "\" runs into \"" << line[i].Text << "\" on page " << where.first
                << ": " << line[i - 1].Right << " > " << line[i].Left;
    }
}

namespace {

// Requests whose report shows no type at first, or none at all: the templates
// still open every dataset they list, the title query's among them.
struct TEdgeRequest {
    const char* Name;
    std::vector<std::string> Groups;
    bool EmptyPeriod;
    std::vector<int> ShownTypes;  // types with data and a selected group
};

struct TReportChoice {
    const char* Name;
    bool Value, Quantity, Summary;
    const char* File;
};

void PrintTo(const TEdgeRequest& r, std::ostream* os) { *os << r.Name; }
void PrintTo(const TReportChoice& r, std::ostream* os) { *os << r.Name; }

const TEdgeRequest kEdgeRequests[] = {
    {"PeriodWithoutData", {"Salario", "Auxilios", "Seguridad social"}, true, {}},
    {"NoGroupChosen", {}, false, {}},
    {"GroupsOnlyOfALaterType", {"Seguridad social"}, false, {2}},
    {"Normal", {"Salario", "Seguridad social"}, false, {1, 2}},
};

const TReportChoice kReports[] = {
    {"ValueAndQuantity", true, true, false, "RptNmDORVA.xls"},
    {"ValueOnly", true, false, false, "RptNmRTiCo.xls"},
    {"Summary", true, true, true, "RptNmRTCREE.xls"},
};

class EdgeRequestTest : public RequestTest,
                        public ::testing::WithParamInterface<std::tuple<TEdgeRequest, TReportChoice>> {};

TEST_P(EdgeRequestTest, PreviewsAndExportsWithoutError) {
    const auto& [request, report] = GetParam();
    host::TRequestChoices c = Choices();
    c.Groups = request.Groups;
    c.Value = report.Value;
    c.Quantity = report.Quantity;
    c.Summary = report.Summary;
    if (request.EmptyPeriod) {
        c.From = rtl::EncodeDate(1990, 1, 1);
        c.To = rtl::EncodeDate(1990, 12, 31);
    }
    const pages::TPreparedPages& pages = Request(c);  // fails on any error shown

    // The page header, the detail count and the page footer; one page when
    // no type shows, else one page at least per type shown.
    const std::string text = PdfText(pages);
    if (request.ShownTypes.empty()) {
        EXPECT_EQ(pages.Pages.size(), 1u);
    }
    EXPECT_GE(pages.Pages.size(), request.ShownTypes.size());
    EXPECT_NE(text.find("NOMINA - Grupos de Conceptos"), std::string::npos);
    EXPECT_NE(text.find("Número de Registros de Detalle: " + std::to_string(GroupedRows(request.ShownTypes))),
              std::string::npos);
    EXPECT_NE(text.find("MorveX: "), std::string::npos);
    EXPECT_NE(text.find("Tolvane"), std::string::npos);
    // The chosen groups title their columns (every one of them is of a type shown).
    if (!request.ShownTypes.empty()) {
        for (const std::string& group : request.Groups) EXPECT_NE(text.find(group), std::string::npos) << group;
    }

    // The spreadsheet: the title above the first grouped row (none in an
    // empty period), and one type total per type shown whose first figure is
    // the type's first selected group (deductions negative).
    ASSERT_TRUE(std::filesystem::exists(Spreadsheet(report.File)));
    const nlohmann::json rows = ReadXls(Spreadsheet(report.File));
    EXPECT_EQ(rows.dump().find("NOMINA - Grupos de Conceptos") != std::string::npos, !request.EmptyPeriod);
    const auto totals = NumbersOf(rows, "Total  por Tipo");
    ASSERT_EQ(totals.size(), request.ShownTypes.size());
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const int type = request.ShownTypes[i];
        const double first = type == 1 ? Sum("Salario").value : -Sum("Seguridad social").value;
        ASSERT_FALSE(totals[i].empty());
        EXPECT_NEAR(totals[i][0], first, 0.005) << "type " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, EdgeRequestTest,
                         ::testing::Combine(::testing::ValuesIn(kEdgeRequests), ::testing::ValuesIn(kReports)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

// The server keeps prepared statements and small answers between calls, and
// runs a statement without the terms its WHERE clause fixes; the report must
// not depend on any of it.  The spreadsheet of one request is compared byte
// for byte with everything on, each one off, and all off.
TEST_F(RequestTest, TheSpreadsheetIsTheSameWithAndWithoutEachServerCache) {
    struct TSetting {
        const char* Statements;
        const char* Results;
        const char* FixedTerms;
    };
    const TSetting settings[] = {{"1", "1", "1"}, {"0", "1", "1"}, {"1", "0", "1"}, {"1", "1", "0"}, {"0", "0", "0"}};
    std::vector<std::string> files;
    for (const TSetting& s : settings) {
        ::setenv("MORVEX_STATEMENT_CACHE", s.Statements, 1);
        ::setenv("MORVEX_RESULT_CACHE", s.Results, 1);
        ::setenv("MORVEX_LIGHTER_STATEMENTS", s.FixedTerms, 1);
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
    ::unsetenv("MORVEX_LIGHTER_STATEMENTS");
    ASSERT_GT(files.front().size(), 512u);
    for (std::size_t i = 1; i < files.size(); ++i)
        EXPECT_TRUE(files[i] == files.front())
            << "settings " << settings[i].Statements << settings[i].Results << settings[i].FixedTerms;
}

} // namespace
