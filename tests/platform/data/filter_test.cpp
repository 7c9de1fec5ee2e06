// The filter language, when filters apply and what they hide.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

remote::TDataPacket Groups() {
    using T = TPacketType;
    auto row = [](int gruc, int tgru, const char* name, double valor, const char* fecha, const char* fijo) {
        rtl::TDateTime d = 0;
        rtl::TryIsoToDateTime(fecha, d);
        return std::vector<Variant>{Variant(std::int16_t(gruc)), Variant(std::int16_t(tgru)),
                                    name ? Variant(name) : Variant::Null(), Variant(valor), Variant::FromDate(d),
                                    Variant(fijo)};
    };
    return Packet({{"COD_GRUC", T::SmallInt}, {"COD_TGRU", T::SmallInt}, {"NOM_GRUC", T::String, 40},
                   {"VALOR", T::Float}, {"FEC_ACUM", T::DateTime}, {"NOM_CCOS", T::FixedString, 10}},
                  {row(3, 1, "Salario", 100, "2024-01-31", "Ventas"),
                   row(7, 1, "Horas extra", -20.5, "2024-02-29", "Planta"),
                   row(12, 2, "Aportes", 0, "2024-03-31", "Ventas"),
                   row(15, 3, nullptr, 7.25, "2024-04-30", "Admon"),
                   row(18, 3, "salario integral", 1e6, "2024-05-31", "Planta")});
}

} // namespace

TEST(Filter, TextsSelectTheRowsTheySay) {
    TOpenDataSet f(Groups());
    TClientDataSet& ds = *f.ds;
    ds.SetFiltered(true);
    struct Case { const char* filter; std::vector<std::string> codes; };
    const Case cases[] = {
        {"COD_TGRU = 1", {"3", "7"}},
        {"cod_tgru = 1 OR COD_TGRU = 3", {"3", "7", "15", "18"}},
        {"COD_TGRU = 1 OR COD_TGRU = 3 AND VALOR > 10", {"3", "7", "18"}},  // AND binds tighter
        {"(COD_TGRU = 1 OR COD_TGRU = 3) AND VALOR > 10", {"3", "18"}},
        {"NOT COD_TGRU = 3", {"3", "7", "12"}},
        {"not (cod_gruc < 10) and not cod_gruc >= 18", {"12", "15"}},
        {"COD_GRUC <> 7", {"3", "12", "15", "18"}},
        {"COD_GRUC != 7", {"3", "12", "15", "18"}},
        {"COD_GRUC <= 7", {"3", "7"}},
        {"12 <= COD_GRUC", {"12", "15", "18"}},  // the value may come first
        {"VALOR >= -20.5", {"3", "7", "12", "15", "18"}},
        {"VALOR > 1.5e3", {"18"}},
        {"VALOR = 0", {"12"}},
        {"NOM_GRUC = 'Salario'", {"3"}},                   // exact, letter case counts
        {"NOM_GRUC = 'Sal*'", {"3"}},                      // prefix
        {"NOM_GRUC <> 'Sal*'", {"7", "12", "18"}},         // a null name satisfies no comparison
        {"NOM_GRUC > 'H'", {"3", "7", "18"}},
        {"NOM_GRUC IS NULL", {"15"}},
        {"NOM_GRUC IS NOT NULL AND COD_TGRU = 3", {"18"}},
        {"[NOM_GRUC] = 'Horas extra'", {"7"}},
        {"NOM_CCOS = 'Ventas'", {"3", "12"}},             // fixed-width padding does not count
        {"FEC_ACUM >= '29/02/2024' AND FEC_ACUM < '2024-04-30'", {"7", "12"}},
        {"COD_GRUC = '12'", {"12"}},                       // a numeric text compares as a number
        {"COD_GRUC = 99", {}},
        {"  ", {"3", "7", "12", "15", "18"}},              // blank: no filter
    };
    for (const auto& c : cases) {
        ds.SetFilter(c.filter);
        EXPECT_EQ(Column(ds, "COD_GRUC"), c.codes) << c.filter;
        EXPECT_EQ(ds.RecordCount(), static_cast<int>(c.codes.size())) << c.filter;
    }
}

TEST(Filter, BadTextsRaiseWhenApplied) {
    TOpenDataSet f(Groups());
    TClientDataSet& ds = *f.ds;
    ds.SetFilter("COD_TGRU = 1");
    ds.SetFiltered(true);
    struct Case { const char* filter; const char* message; };
    const Case cases[] = {
        {"COD_TGRU =", "Qry: Invalid filter 'COD_TGRU =': a field name or a value expected at position 11"},
        {"COD_TGRU 1", "Qry: Invalid filter 'COD_TGRU 1': a comparison operator expected at position 10"},
        {"(COD_TGRU = 1", "Qry: Invalid filter '(COD_TGRU = 1': ')' expected at position 14"},
        {"COD_TGRU = 1)", "Qry: Invalid filter 'COD_TGRU = 1)': AND, OR or the end expected at position 13"},
        {"NOM_GRUC = 'abc", "Qry: Invalid filter 'NOM_GRUC = 'abc': unterminated text at position 12"},
        {"NOM_GRUC = 5", "Qry: Invalid filter 'NOM_GRUC = 5': type mismatch with field NOM_GRUC at position 12"},
        {"COD_TGRU = 'uno'",
         "Qry: Invalid filter 'COD_TGRU = 'uno'': type mismatch with field COD_TGRU at position 12"},
        {"FEC_ACUM > 'ayer'", "Qry: Invalid filter 'FEC_ACUM > 'ayer'': 'ayer' is not a valid date at position 12"},
        {"1 = 1", "Qry: Invalid filter '1 = 1': a comparison needs a field at position 1"},
        {"COD_TGRU == 1", "Qry: Invalid filter 'COD_TGRU == 1': unknown operator == at position 10"},
        {"COD_TGRU = 1 AND", "Qry: Invalid filter 'COD_TGRU = 1 AND': a field name or a value expected at position 17"},
        {"COD_TGRU ; 1", "Qry: Invalid filter 'COD_TGRU ; 1': unexpected character ';' at position 10"},
        {"NO_EXISTE = 1", "Qry: Field 'NO_EXISTE' not found"},
    };
    for (const auto& c : cases) {
        try {
            ds.SetFilter(c.filter);
            ADD_FAILURE() << "accepted: " << c.filter;
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // The filter in force stays.
        EXPECT_EQ(ds.Filter(), "COD_TGRU = 1");
        EXPECT_EQ(ds.RecordCount(), 2) << c.filter;
    }
}

TEST(Filter, AppliesOnlyWhileFilteredIsOn) {
    TClientDataSet ds(nullptr);
    ds.SetName("QryCodGrupos");
    ds.SetFilter("cod_tgru = 3");  // stored while closed and unfiltered
    ds.SetDataPacket(Groups());
    EXPECT_EQ(ds.RecordCount(), 5);
    ds.SetFilter("cod_tgru = 1");  // not filtered: taken, not applied
    EXPECT_EQ(ds.RecordCount(), 5);
    ds.Last();
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.RecNo(), 1);  // a new filter starts at the first row
    EXPECT_EQ(ds.FieldByName("COD_GRUC")->AsInteger(), 3);
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 5);

    // A bad text waits until it is applied: opening fails and leaves the dataset closed.
    ds.Close();
    ds.SetFilter("cod_tgru = ");
    ds.SetFiltered(true);
    EXPECT_THROW(ds.SetDataPacket(Groups()), rtl::EDatabaseError);
    EXPECT_FALSE(ds.Active());
}

TEST(Filter, OnFilterRecordJoinsTheTextAndSeesEachRow) {
    TOpenDataSet f(Groups());
    TClientDataSet& ds = *f.ds;
    std::vector<TDataSetState> states;
    ds.OnFilterRecord = [&](TDataSet* d, bool& accept) {
        states.push_back(d->State());
        accept = d->FieldByName("COD_GRUC")->AsInteger() % 2 == 1;
    };
    ds.SetFilter("COD_TGRU <> 2");
    ds.SetFiltered(true);
    EXPECT_EQ(Column(ds, "COD_GRUC"), (std::vector<std::string>{"3", "7", "15"}));
    EXPECT_EQ(states.size(), 4u);  // only rows the text let through reach the handler
    EXPECT_EQ(states.front(), TDataSetState::dsFilter);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
}

TEST(Filter, HidesRowsFromLocateAndPostedRowsThatNoLongerPass) {
    TOpenDataSet f(Groups());
    TClientDataSet& ds = *f.ds;
    ds.SetFilter("COD_TGRU = 1");
    ds.SetFiltered(true);
    EXPECT_FALSE(ds.Locate("COD_GRUC", Variant(12)));
    EXPECT_TRUE(ds.Locate("COD_GRUC", Variant(7)));
    ds.Edit();
    ds.FieldByName("COD_TGRU")->SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.Append();
    ds.FieldByName("COD_GRUC")->SetAsInteger(40);
    ds.FieldByName("COD_TGRU")->SetAsInteger(1);
    ds.Post();
    EXPECT_EQ(Column(ds, "COD_GRUC"), (std::vector<std::string>{"3", "40"}));
    ds.SetFiltered(false);
    EXPECT_EQ(Column(ds, "COD_GRUC"), (std::vector<std::string>{"3", "7", "12", "15", "18", "40"}));
}

TEST(Filter, NestingHasALimitInsteadOfExhaustingTheStack) {
    TOpenDataSet f(Groups());
    TClientDataSet& ds = *f.ds;
    ds.SetFiltered(true);
    auto nested = [](int levels, const std::string& open, const std::string& close) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open;
        s += "COD_TGRU = 1";
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    };
    struct Case { std::string filter; bool accepted; };
    const Case cases[] = {
        {nested(100, "(", ")"), true},
        {nested(100, "NOT ", ""), true},
        {nested(50, "NOT (", ")"), true},
        {nested(101, "(", ")"), false},
        {nested(101, "NOT ", ""), false},
        {nested(200000, "(", ")"), false},
        {nested(200000, "NOT ", ""), false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            ds.SetFilter(c.filter);
            EXPECT_EQ(Column(ds, "COD_GRUC"), (std::vector<std::string>{"3", "7"})) << c.filter.size();
            continue;
        }
        try {
            ds.SetFilter(c.filter);
            ADD_FAILURE() << "accepted " << c.filter.size() << " characters";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_NE(e.Message().find("more than 100 nested NOTs and parentheses"), std::string::npos) << e.Message();
        }
    }
}
