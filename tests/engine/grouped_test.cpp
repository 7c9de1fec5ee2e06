// The grouped statements of a request on a generated store: the grouped
// rows equal an independent SQL computation, the group-type table holds the
// selected groups per type with the TOTAL slot, and the row detail gives
// each type its titles from the request's own source.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "module_session.h"
#include "module_statements.h"
#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"
#include "host/request_actor.h"
#include "platform/vcl/scripted_driver.h"
#include "platform/vcl/user_actions.h"
#include "entry/MNmDORVA.h"

namespace {

using Key = std::tuple<int, double, int, std::string, int>;  // type, employee, group, kind, cost centre
using Sums = std::map<Key, std::pair<double, double>>;       // value, quantity

class GroupedTest : public ModuleSession {
protected:
    std::uint64_t Seed() const override { return 3; }

    vcl::TCustomForm& Form() { return vcl::user::Form(handle_); }

    void Prepare(const std::vector<std::string>& groups, bool prenomina = false) {
        host::TRequestChoices request;
        request.From = rtl::EncodeDate(2000, 1, 1);
        request.PrePayroll = prenomina;
        request.Groups = groups;
        request.Preview = false;
        ASSERT_TRUE(host::ActRequest(Form(), driver_, request));
        UMNmRTiCo::FrmNmRTiCo->IniciarVariables();
        DMNmRTiCo::DtmNmRTiCo->ActualizarFuente();
    }

    // The same grouping, written independently of the module's statements.
    Sums Expected(const std::string& table) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(store_.StorePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const std::string sql =
            "SELECT g.COD_TGRU, a.COD_EMPL, g.COD_GRUC, k.TIP_CONC, a.COD_CCOS, SUM(a.VAL_ACUM), SUM(a.CAN_ACUM) "
            "FROM " + table + " a JOIN NM_AGRUC m ON m.COD_EMPR = a.COD_EMPR AND m.COD_CONC = a.COD_CONC "
            "JOIN NM_GRUCO g ON g.COD_EMPR = a.COD_EMPR AND g.COD_GRUC = m.COD_GRUC "
            "JOIN NM_CONCE k ON k.COD_EMPR = a.COD_EMPR AND k.COD_CONC = a.COD_CONC "
            "WHERE a.COD_EMPR = 1 GROUP BY 1, 2, 3, 4, 5";
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        Sums out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out[{sqlite3_column_int(st, 0), sqlite3_column_double(st, 1), sqlite3_column_int(st, 2),
                 reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), sqlite3_column_int(st, 4)}] = {
                sqlite3_column_double(st, 5), sqlite3_column_double(st, 6)};
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    Sums Walked() {
        Sums out;
        data::TDataSet* q = DMNmRTiCo::DtmNmRTiCo->QryAgrupado;
        for (q->First(); !q->Eof(); q->Next())
            out[{q->FieldByName("COD_TGRU")->AsInteger(), q->FieldByName("COD_EMPL")->AsFloat(),
                 q->FieldByName("COD_GRUC")->AsInteger(), q->FieldByName("TIP_CONC")->AsString(),
                 q->FieldByName("COD_CCOS")->AsInteger()}] = {q->FieldByName("TOT_VALO")->AsFloat(),
                                                              q->FieldByName("TOT_CANT")->AsFloat()};
        return out;
    }

};

void ExpectSame(const Sums& walked, const Sums& expected) {
    ASSERT_EQ(walked.size(), expected.size());
    for (const auto& [key, sums] : expected) {
        auto it = walked.find(key);
        ASSERT_NE(it, walked.end());
        EXPECT_NEAR(it->second.first, sums.first, 0.005);
        EXPECT_NEAR(it->second.second, sums.second, 0.005);
    }
}

} // namespace

TEST_F(GroupedTest, GroupedRowsEqualAnIndependentSum) {
    Prepare({"Salario", "Auxilios", "Seguridad social"});
    ExpectSame(Walked(), Expected("NM_ACUMU"));
    for (const auto& r : driver_.RecordOf(vcl::TUiInteraction::Error)) ADD_FAILURE() << r.Describe();
}

TEST_F(GroupedTest, PrePayrollSourceGroupsItsOwnRows) {
    Prepare({"Salario"}, true);
    EXPECT_EQ(DMNmRTiCo::gStTablaFuente, "NM_PRENO");
    ExpectSame(Walked(), Expected("NM_PRENO"));
}

TEST_F(GroupedTest, GroupTypeTableHoldsTheSelectedGroupsAndTheTotalSlot) {
    Prepare({"Salario", "Auxilios", "Seguridad social"});
    const auto& t = DMNmRTiCo::gArGrupoTipos;
    // Type 1 (earnings) with two selected groups, type 2 (deductions) with one.
    const DMNmRTiCo::TGrupoTipos* devengados = nullptr;
    const DMNmRTiCo::TGrupoTipos* deducciones = nullptr;
    for (const auto& e : t) {
        if (e.Cod_Tipo == 1) devengados = &e;
        if (e.Cod_Tipo == 2) deducciones = &e;
    }
    ASSERT_NE(devengados, nullptr);
    ASSERT_NE(deducciones, nullptr);
    EXPECT_EQ(devengados->Can_Grupos, 2);
    EXPECT_EQ(devengados->Grupos[0].Nom_Grupo, "Salario");
    EXPECT_EQ(devengados->Grupos[1].Nom_Grupo, "Auxilios");
    EXPECT_EQ(devengados->Grupos[2].Nom_Grupo, "TOTAL");
    EXPECT_EQ(devengados->Grupos[2].Cod_Grupo, 0);
    EXPECT_EQ(devengados->Grupos[3].Cod_Grupo, -1);
    EXPECT_EQ(deducciones->Can_Grupos, 1);
    EXPECT_EQ(deducciones->Grupos[1].Nom_Grupo, "TOTAL");
    const std::string filtro = DMNmRTiCo::DtmNmRTiCo->QryAgrupado->Filter();
    EXPECT_NE(filtro.find("COD_TGRU = 1"), std::string::npos) << filtro;
    EXPECT_NE(filtro.find(" OR COD_TGRU = 2"), std::string::npos) << filtro;
}

TEST_F(GroupedTest, TitlesComeFromTheRequestsOwnSource) {
    Prepare({"Salario", "Auxilios"});
    // The first row of the walk starts a type: its titles are the selected
    // groups with figures in the accumulated payroll, then TOTAL.
    DMNmRTiCo::gStTipoAnt = "-1000";
    DMNmRTiCo::DtmNmRTiCo->QryAgrupado->First();
    EXPECT_TRUE(DMNmRTiCo::gBoMuestra);
    // The titles' field is a fixed-width text of 40: names come blank-padded.
    EXPECT_EQ(DMNmRTiCo::gStTitulo1, "Salario" + std::string(33, ' '));
    EXPECT_EQ(rtl::TrimRight(DMNmRTiCo::gStTitulo2), "Auxilios");
    EXPECT_EQ(DMNmRTiCo::gStTitulo3, "TOTAL");
    EXPECT_EQ(DMNmRTiCo::gInNumColum, 2);
    // The next row of the same type clears them.
    DMNmRTiCo::DtmNmRTiCo->QryAgrupado->Next();
    if (!DMNmRTiCo::DtmNmRTiCo->QryAgrupado->Eof() &&
        DMNmRTiCo::DtmNmRTiCo->QryAgrupado->FieldByName("COD_TGRU")->AsString() == DMNmRTiCo::gStTipoAnt) {
        EXPECT_FALSE(DMNmRTiCo::gBoMuestra);
        EXPECT_EQ(DMNmRTiCo::gStTitulo1, "");
        EXPECT_EQ(DMNmRTiCo::gInNumColum, 0);
    }
}

TEST_F(GroupedTest, TitlesOfAnAccumulatedReportDoNotNeedPrePayrollRows) {
    // A period with accumulated payroll and no pre-payroll at all.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store_.StorePath.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM NM_PRENO", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Prepare({"Salario", "Auxilios"});
    DMNmRTiCo::gStTipoAnt = "-1000";
    DMNmRTiCo::DtmNmRTiCo->QryAgrupado->First();
    EXPECT_EQ(rtl::TrimRight(DMNmRTiCo::gStTitulo1), "Salario");
    EXPECT_EQ(rtl::TrimRight(DMNmRTiCo::gStTitulo2), "Auxilios");
    EXPECT_EQ(DMNmRTiCo::gStTitulo3, "TOTAL");
    EXPECT_EQ(DMNmRTiCo::gInNumColum, 2);
}

// The provider tests run the module's statements from a copy of their text:
// the copy is the text the module builds, for every choice of measures.
TEST_F(GroupedTest, StatementsAreTheOnesTheProviderTestsRun) {
    namespace ms = module_statements;
    Prepare({"Salario", "Auxilios"});
    DMNmRTiCo::TDtmNmRTiCo* dm = DMNmRTiCo::DtmNmRTiCo;
    EXPECT_EQ(dm->QryNmFuente->CommandText(), ms::Join(ms::SourceLines()) + ms::kCompany);
    for (bool quantity : {false, true}) {
        for (bool value : {false, true}) {
            DMNmRTiCo::gBoCant = quantity;
            DMNmRTiCo::gBoValor = value;
            dm->ActualizarFuente();
            EXPECT_EQ(dm->QryAgrupado->CommandText(), ms::Grouped("NM_ACUMU", quantity, value));
            EXPECT_EQ(dm->QryAgrupado2->CommandText(), ms::Detail("NM_ACUMU", quantity, value));
        }
    }
    EXPECT_EQ(dm->QryCodGrupos->CommandText(), ms::CodeGroups("NM_ACUMU"));
    EXPECT_EQ(dm->QryTiposG->CommandText(), ms::GroupTypes("NM_ACUMU"));
    DMNmRTiCo::gStTipoAnt = "-1000";
    dm->QryAgrupado->First();
    EXPECT_EQ(dm->QryArGrupos->CommandText(), ms::Titles("NM_ACUMU", "1,3"));
}
