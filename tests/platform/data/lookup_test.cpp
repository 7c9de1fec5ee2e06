// Locate, Lookup and lookup fields.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

remote::TDataPacket CostCentres() {
    using T = TPacketType;
    // Code 20 appears twice, under COD_EMPR 1 and 2. A search by COD_CCOS alone meets "Planta"
    // first; "Planta B" is reached only with both keys.
    return Packet({{"COD_CCOS", T::SmallInt}, {"NOM_CCOS", T::FixedString, 12}, {"COD_EMPR", T::SmallInt}},
                  {{Variant(std::int16_t(10)), Variant("Ventas"), Variant(std::int16_t(1))},
                   {Variant(std::int16_t(20)), Variant("Planta"), Variant(std::int16_t(1))},
                   {Variant(std::int16_t(20)), Variant("Planta B"), Variant(std::int16_t(2))}});
}

} // namespace

TEST(Locate, FindsTheFirstEqualRowOrLeavesTheCursor) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.Last();
    struct Case { const char* fields; Variant key; int recNo; };
    const Case cases[] = {
        {"COD_GRUC", Variant(12), 3},
        {"cod_gruc", Variant("12"), 3},       // a code kept as text finds the number
        {"COD_EMPL", Variant(1002), 2},       // the first of two
        {"COD_EMPL", Variant(1002.0), 2},
        {"TIP_CONC", Variant("E"), 2},
        {"TIP_CONC", Variant("e"), -1},       // no options: letter case counts
        {"TOT_VALO", Variant::Null(), 5},     // Null finds a null
        {"COD_EMPL;TIP_CONC", Variant::ArrayOf({Variant(1002), Variant("I")}), 3},
        {"COD_GRUC", Variant(99), -1},
    };
    for (const auto& c : cases) {
        // Row 4 is not the answer to any case, so a cursor still on 4 shows that a failed search
        // left it alone, and another number shows a real move.
        ds.SetRecNo(4);
        bool found = ds.Locate(c.fields, c.key);
        EXPECT_EQ(found, c.recNo > 0) << c.fields;
        EXPECT_EQ(ds.RecNo(), c.recNo > 0 ? c.recNo : 4) << c.fields;
    }
    // The same key "e" failed in the table above; the option alone makes it match "E".
    EXPECT_TRUE(ds.Locate("TIP_CONC", Variant("e"), TLocateOption::loCaseInsensitive));
    EXPECT_THROW(ds.Locate("NO_HAY", Variant(1)), rtl::EDatabaseError);
    // Two key fields need an array of two values. A single value raises an error instead of being
    // matched against the first field.
    EXPECT_THROW(ds.Locate("COD_EMPL;TIP_CONC", Variant(1)), rtl::EDatabaseError);
}

TEST(Lookup, GivesTheResultWithoutMovingOrFiring) {
    TOpenDataSet f(CostCentres());
    int scrolls = 0;
    f.ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
    f.ds->Last();
    // Last has just fired a scroll, so the count restarts here and covers the lookups alone.
    scrolls = 0;
    // NOM_CCOS is a fixed column of 12, so "Planta" comes back with six trailing blanks. Of the
    // two rows with code 20, the first one answers.
    EXPECT_EQ(f.ds->Lookup("COD_CCOS", Variant(20), "NOM_CCOS").AsString(), "Planta      ");
    // A key that is not found gives Null, not an error.
    EXPECT_TRUE(f.ds->Lookup("COD_CCOS", Variant(99), "NOM_CCOS").IsNull());
    // With several result fields the answer is an array in the order they are named: [0] is
    // NOM_CCOS and [1] is COD_EMPR.
    Variant both = f.ds->Lookup("COD_CCOS;COD_EMPR", Variant::ArrayOf({Variant(20), Variant(2)}), "NOM_CCOS;COD_EMPR");
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both[0].AsString(), "Planta B    ");
    EXPECT_EQ(both[1].AsInteger(), 2);
    EXPECT_EQ(f.ds->RecNo(), 3);
    EXPECT_EQ(scrolls, 0);
}

TEST(LookupField, TakesItsValueFromTheLookupDataSet) {
    classes::TComponent owner(nullptr);
    auto* ccost = new TClientDataSet(&owner);
    ccost->SetName("QryGnCcost");
    auto* agrupado = new TClientDataSet(&owner);
    agrupado->SetName("QryAgrupado");
    for (const char* name : {"COD_EMPL", "COD_CCOS"}) {
        // The fifth letter picks the class: 'E' in COD_EMPL gives a float field, 'C' in COD_CCOS a
        // smallint one. The cast gives both arms of the conditional a common pointer type.
        TField* f = name[4] == 'E' ? static_cast<TField*>(new TFloatField(&owner)) : new TSmallintField(&owner);
        f->SetFieldName(name);
        f->SetDataSet(agrupado);
    }
    auto* nombre = new TStringField(&owner);
    nombre->SetFieldName("DtfNmbCcost");
    nombre->SetFieldKind(TFieldKind::fkLookup);
    // This is shorter than the 12 of NOM_CCOS, so the padded "Ventas" is cut to six letters and
    // two blanks.
    nombre->SetSize(8);
    nombre->SetLookupDataSet(ccost);
    nombre->SetLookupKeyFields("COD_CCOS");
    nombre->SetLookupResultField("NOM_CCOS");
    // KeyFields names the column in agrupado whose value is searched for; LookupKeyFields names
    // the column in ccost it is compared with. Here both happen to be COD_CCOS.
    nombre->SetKeyFields("COD_CCOS");
    nombre->SetDataSet(agrupado);

    // agrupado opens first on purpose: a closed lookup dataset must give a null value and must not
    // stop the open.
    agrupado->SetDataPacket(GroupedRows());
    EXPECT_TRUE(nombre->IsNull());  // the lookup dataset is closed
    ccost->SetDataPacket(CostCentres());
    EXPECT_EQ(Column(*agrupado, "DtfNmbCcost"),
              (std::vector<std::string>{"Ventas  ", "Ventas  ", "Planta  ", "Planta  ", ""}));  // cut at its size
    EXPECT_EQ(nombre->FieldKind(), TFieldKind::fkLookup);
    EXPECT_EQ(ccost->RecNo(), 1);  // the lookup dataset did not move
    // A lookup field cannot be set and is not a data field of the rows.
    agrupado->Edit();
    EXPECT_THROW(nombre->SetAsString("x"), rtl::EDatabaseError);
    agrupado->Cancel();
    // A lookup field has no column in the packet, so its number is 0.
    EXPECT_EQ(nombre->FieldNo(), 0);
}

TEST(LookupField, IncompleteSettingsStopTheOpen) {
    TClientDataSet ds(nullptr);
    ds.SetName("QryCapturar");
    auto* key = new TSmallintField(&ds);
    key->SetFieldName("COD_CCOS");
    key->SetDataSet(&ds);
    auto* nombre = new TStringField(&ds);
    nombre->SetFieldName("Nombre");
    nombre->SetDisplayLabel("Nombre del grupo");
    // The key field is set, but the lookup dataset, its key and the result field are not, so the
    // open must fail. The display label differs from the field name to show which of the two the
    // message uses.
    nombre->SetLookup(true);
    nombre->SetKeyFields("COD_CCOS");
    nombre->SetDataSet(&ds);
    try {
        ds.SetDataPacket(GroupedRows());
        ADD_FAILURE() << "opened";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "QryCapturar: Lookup information for field 'Nombre del grupo' is incomplete");
    }
    EXPECT_FALSE(ds.Active());
}
