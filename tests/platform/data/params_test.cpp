// Parameters: typed values, lookups by name, markers of statements set at
// run time and what a provider receives.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

TEST(Params, MarkersOfAStatementInOrderOnceEach) {
    struct Case { const char* statement; std::vector<std::string> names; };
    const Case cases[] = {
        {"SELECT * FROM NM_GRUCO WHERE COD_EMPR = :CODEMPR", {"CODEMPR"}},
        {" AND A.FEC_ACUM >= :FEC_INIC  AND A.FEC_ACUM <= :FEC_FINA AND A.COD_EMPR = :P_COD_EMPR ",
         {"FEC_INIC", "FEC_FINA", "P_COD_EMPR"}},
        {"WHERE a = :X OR b = :x OR c = :Y", {"X", "Y"}},              // names ignore case
        {"WHERE NOM = ':NO' AND T = \"A:B\" AND K = :SI", {"SI"}},      // not inside literals
        {"WHERE NOM = 'it''s :NO' AND K = :SI", {"SI"}},                // doubled quote inside a literal
        {"SELECT '10:30' AS H, X::TEXT FROM T WHERE Y = :P1", {"P1"}},  // "::" is a plain colon
        {"-- :COMENTARIO\nSELECT :A /* :B */ FROM T", {"A"}},
        {"WHERE X = :\"Nombre Largo\"", {"Nombre Largo"}},
        {"SELECT 1", {}},
    };
    // Names come back as first written, without the colon or the quotes: ":X ... :x" gives one
    // "X", and a quoted marker may hold blanks.
    for (const auto& c : cases) EXPECT_EQ(StatementParamNames(c.statement), c.names) << c.statement;
}

TEST(Params, AssigningAStatementKeepsTheParametersThatStay) {
    TClientDataSet ds(nullptr);
    ds.SetName("QryArGrupos");
    // CreateParam returns the new parameter, so its value can be set in the same statement. The
    // three cover a value that stays, a type without a value, and P_COD_GRUC, which the statement
    // below does not mention and so must go.
    ds.Params().CreateParam(TFieldType::ftSmallint, "P_COD_EMPR", TParamType::ptInput).SetAsSmallInt(3);
    ds.Params().CreateParam(TFieldType::ftSmallint, "P_COD_TGRU", TParamType::ptInput);
    ds.Params().CreateParam(TFieldType::ftSmallint, "P_COD_GRUC", TParamType::ptInput).SetAsSmallInt(9);
    ds.SetCommandText(" SELECT B.COD_GRUC FROM NM_PRENO A WHERE A.FEC_ACUM >= :FEC_INIC AND A.FEC_ACUM <= :FEC_FINA "
                      " AND A.COD_EMPR = :p_cod_empr AND C.COD_TGRU = :P_COD_TGRU ");
    std::vector<std::string> names;
    for (const TParam& p : ds.Params()) names.push_back(p.Name());
    // The list takes its order and its spelling from the statement: the old P_COD_EMPR is now
    // "p_cod_empr", in third place.
    EXPECT_EQ(names, (std::vector<std::string>{"FEC_INIC", "FEC_FINA", "p_cod_empr", "P_COD_TGRU"}));
    // The match with the old parameter ignores case, so the value 3 and its type survive the new
    // spelling.
    EXPECT_EQ(ds.Params().ParamByName("P_COD_EMPR").AsSmallInt(), 3);
    EXPECT_EQ(ds.Params().ParamByName("P_COD_EMPR").DataType(), TFieldType::ftSmallint);
    // A marker with no earlier parameter starts as an input of unknown type.
    EXPECT_EQ(ds.Params().ParamByName("FEC_INIC").DataType(), TFieldType::ftUnknown);
    EXPECT_EQ(ds.Params().ParamByName("FEC_INIC").ParamType(), TParamType::ptInput);
    EXPECT_EQ(ds.Params().FindParam("P_COD_GRUC"), nullptr);
    try {
        ds.Params().ParamByName("P_COD_GRUC");
        ADD_FAILURE() << "found a parameter that went";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "QryArGrupos: Parameter 'P_COD_GRUC' not found");
    }
    // Without ParamCheck the list is left alone.
    ds.ParamCheck = false;
    ds.SetCommandText("SELECT :OTRO");
    // The four parameters from the earlier statement remain, and :OTRO is not added.
    EXPECT_EQ(ds.Params().Count(), 4);
}

TEST(Params, SettersGiveTheTypeAndTheProviderGetsTypedValues) {
    classes::TComponent owner(nullptr);
    auto* server = new TFakeServer(&owner);
    // The fake server gives back this packet and records the provider, command and parameters it
    // was called with, which the checks below read.
    server->answer = GroupedRows();
    auto* ds = new TClientDataSet(&owner);
    ds->SetProviderName("DtsPAgrupado2");
    ds->SetRemoteServer(server);
    ds->SetCommandText("SELECT ... WHERE A.COD_EMPL = :P_COD_EMPL AND A.COD_CCOS = :P_COD_CCOS "
                       "AND D.TIP_CONC = :P_TIP_CONC AND A.FEC_ACUM >= :FEC_INIC AND X = :SIN_VALOR AND Y = :ENTERO");
    const rtl::TDateTime day = rtl::EncodeDate(2024, 1, 31);
    ds->Params().ParamByName("p_cod_empl").SetAsFloat(1002);
    ds->Params().ParamByName("P_COD_CCOS").SetAsSmallInt(10);
    ds->Params().ParamByName("P_TIP_CONC").SetAsString("I");
    ds->Params().ParamByName("FEC_INIC").SetAsDateTime(day);
    TParam& entero = ds->Params().ParamByName("ENTERO");
    // The type is fixed before the value, so the double 4.0 is sent as the smallint 4. The setters
    // above work the other way round: there the setter decides the type.
    entero.SetDataType(TFieldType::ftSmallint);
    entero.SetValue(Variant(4.0));  // a typed parameter keeps its type
    ds->Open();
    EXPECT_EQ(server->calls, 1);
    EXPECT_EQ(server->provider, "DtsPAgrupado2");
    EXPECT_EQ(server->command, ds->CommandText());
    // This must stop the test on a mismatch, because the loop below uses the size of params to
    // index the six expected entries.
    ASSERT_EQ(server->params.size(), 6u);
    struct Expect { const char* name; rtl::TVarType type; const char* text; };
    const Expect expected[] = {
        {"P_COD_EMPL", rtl::TVarType::Double, "1002"}, {"P_COD_CCOS", rtl::TVarType::SmallInt, "10"},
        {"P_TIP_CONC", rtl::TVarType::String, "I"},   {"FEC_INIC", rtl::TVarType::Date, "31/01/2024"},
        {"SIN_VALOR", rtl::TVarType::Null, ""},       {"ENTERO", rtl::TVarType::SmallInt, "4"},
    };
    for (std::size_t i = 0; i < server->params.size(); ++i) {
        EXPECT_EQ(server->params[i].Name, expected[i].name);
        EXPECT_EQ(server->params[i].Value.VarType(), expected[i].type) << expected[i].name;
        // SIN_VALOR is Null, so its type is checked but not its text.
        if (!server->params[i].Value.IsNull()) {
            EXPECT_EQ(server->params[i].Value.AsString(), expected[i].text);
        }
    }
    EXPECT_EQ(ds->RecordCount(), 5);
}

TEST(Params, OpeningWithoutAProviderOrServerSaysWhy) {
    TClientDataSet local(nullptr);
    local.SetName("CdsTitulos");
    try {
        local.Open();
        ADD_FAILURE() << "opened without data";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "CdsTitulos: Missing data provider or data packet");
    }
    // With a provider name set, the open gets past the first error and meets the next one, the
    // lack of a server.
    local.SetProviderName("DtsGnEmpre");
    try {
        local.Open();
        ADD_FAILURE() << "opened without server";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "CdsTitulos: No remote server for the provider 'DtsGnEmpre'");
    }
    EXPECT_FALSE(local.Active());
}

TEST(Params, APacketThatDoesNotFitItsColumnsIsRefused) {
    TClientDataSet ds(nullptr);
    ds.SetName("QryX");
    using T = TPacketType;
    struct Case { remote::TDataPacket packet; const char* message; };
    // The array is not const because the loop moves each packet out of it.
    Case cases[] = {
        {Packet({{"A", T::SmallInt}, {"B", T::String, 4}}, {{Variant(1), Variant("x")}, {Variant(2)}}),
         "QryX: Row 2 of the data packet holds 1 values for 2 columns"},
        {Packet({{"A", T::SmallInt}}, {{Variant("uno")}}),
         "QryX: The value uno of row 1 does not fit the Smallint column A"},
        {Packet({{"A", T::SmallInt}, {"a", T::Float}}, {}), "QryX: Duplicate field name 'a'"},
    };
    for (auto& c : cases) {
        try {
            ds.SetDataPacket(std::move(c.packet));
            ADD_FAILURE() << "accepted";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // One dataset serves the three cases, so a refused packet must leave it closed and ready
        // for the next.
        EXPECT_FALSE(ds.Active());
    }
}
