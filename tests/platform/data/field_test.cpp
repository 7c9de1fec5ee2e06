// Field values: types, conversions, texts, sizes, validation and change.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

// One row of every column type the module reads.
remote::TDataPacket AllTypes() {
    using T = TPacketType;
    return Packet({{"SMALL", T::SmallInt}, {"INTEG", T::Integer}, {"LARGE", T::LargeInt}, {"REAL", T::Float},
                   {"FECHA", T::DateTime}, {"TEXTO", T::String, 8}, {"FIJO", T::FixedString, 6}, {"LOGO", T::Blob},
                   {"ACTIVO", T::Boolean}},
                  {{Variant(std::int16_t(-7)), Variant(70000), Variant(5000000000LL), Variant(1234.5),
                    Variant::FromDate(rtl::EncodeDate(2024, 3, 9)), Variant("Nómina"), Variant("AB"),
                    Variant::FromBytes({0x42, 0x4D}), Variant(true)}});
}

} // namespace

TEST(FieldValues, DefaultFieldsTakeTheClassAndTypeOfTheirColumn) {
    TOpenDataSet f(AllTypes());
    struct Case { const char* name; TFieldType type; rtl::TVarType var; const char* text; };
    const Case cases[] = {
        {"SMALL", TFieldType::ftSmallint, rtl::TVarType::SmallInt, "-7"},
        {"INTEG", TFieldType::ftInteger, rtl::TVarType::Integer, "70000"},
        {"LARGE", TFieldType::ftLargeint, rtl::TVarType::Int64, "5000000000"},
        {"REAL", TFieldType::ftFloat, rtl::TVarType::Double, "1234.5"},
        {"FECHA", TFieldType::ftDateTime, rtl::TVarType::Date, "09/03/2024"},
        {"TEXTO", TFieldType::ftString, rtl::TVarType::String, "Nómina"},
        {"FIJO", TFieldType::ftFixedChar, rtl::TVarType::String, "AB    "},
        {"LOGO", TFieldType::ftBlob, rtl::TVarType::Blob, "BM"},
        {"ACTIVO", TFieldType::ftBoolean, rtl::TVarType::Boolean, "True"},
    };
    for (const auto& c : cases) {
        TField* field = f.ds->FieldByName(c.name);
        EXPECT_EQ(field->DataType(), c.type) << c.name;
        EXPECT_EQ(field->Value().VarType(), c.var) << c.name;
        EXPECT_EQ(field->AsString(), c.text) << c.name;
        EXPECT_FALSE(field->IsNull()) << c.name;
    }
    EXPECT_TRUE(rtl::Is<TIntegerField>(f.ds->FieldByName("SMALL")));  // a smallint field is an integer field
    EXPECT_EQ(f.ds->FieldByName("TEXTO")->Size(), 8);
    EXPECT_EQ(f.ds->FieldByName("LOGO")->DisplayText(), "(BLOB)");
    EXPECT_DOUBLE_EQ(f.ds->FieldByName("FECHA")->AsDateTime(), rtl::EncodeDate(2024, 3, 9));
    EXPECT_EQ(f.ds->FieldByName("REAL")->AsInteger(), 1234);  // rounds half to even
}

TEST(FieldValues, NullReadsAsZeroEmptyAndFalse) {
    TOpenDataSet f(Packet({{"N", TPacketType::Float}, {"S", TPacketType::String, 5}, {"D", TPacketType::DateTime}},
                          {{Variant::Null(), Variant::Null(), Variant::Null()}}));
    for (const char* name : {"N", "S", "D"}) {
        TField* field = f.ds->FieldByName(name);
        EXPECT_TRUE(field->IsNull());
        EXPECT_TRUE(field->Value().IsNull());
        EXPECT_EQ(field->AsString(), "");
        EXPECT_EQ(field->DisplayText(), "");
        EXPECT_EQ(field->AsInteger(), 0);
        EXPECT_EQ(field->AsFloat(), 0.0);
        EXPECT_FALSE(field->AsBoolean());
    }
}

TEST(FieldValues, SettingTextsConvertsOrRaises) {
    TOpenDataSet f(AllTypes());
    TClientDataSet& ds = *f.ds;
    ds.Edit();
    struct Case { const char* field; const char* text; const char* read; };
    const Case ok[] = {
        {"SMALL", " 12 ", "12"},         {"INTEG", "-40", "-40"},      {"REAL", "2.75", "2.75"},
        {"FECHA", "31/12/2023", "31/12/2023"}, {"TEXTO", "abcdefghijk", "abcdefgh"},  // cut at Size
        {"FIJO", "XYZ", "XYZ   "},       {"ACTIVO", "false", "False"}, {"SMALL", "", ""},  // empty clears
    };
    for (const auto& c : ok) {
        ds.FieldByName(c.field)->SetAsString(c.text);
        EXPECT_EQ(ds.FieldByName(c.field)->AsString(), c.read) << c.field << " <- " << c.text;
    }
    EXPECT_TRUE(ds.FieldByName("SMALL")->IsNull());
    EXPECT_THROW(ds.FieldByName("INTEG")->SetAsString("doce"), rtl::EConvertError);
    EXPECT_THROW(ds.FieldByName("REAL")->SetAsString("1,2,3"), rtl::EConvertError);
    EXPECT_THROW(ds.FieldByName("FECHA")->SetAsString("32/13/2023"), rtl::EConvertError);
    try {
        ds.FieldByName("SMALL")->SetAsInteger(40000);
        ADD_FAILURE() << "no range error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "40000 is not a valid value for field 'SMALL'. The allowed range is -32768 to 32767");
    }
    ds.Post();
    EXPECT_EQ(ds.FieldByName("TEXTO")->AsString(), "abcdefgh");
    EXPECT_EQ(ds.FieldByName("FIJO")->AsString(), "XYZ   ");
}

TEST(FieldValues, WritingOutsideEditOrInsertIsRefused) {
    TOpenDataSet f(AllTypes());
    try {
        f.ds->FieldByName("REAL")->SetAsFloat(1);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Qry: Dataset not in edit or insert mode");
    }
    auto* lonely = new TFloatField(&f.owner);
    lonely->SetFieldName("SUELTO");
    EXPECT_THROW((void)lonely->Value(), rtl::EDatabaseError);
}

TEST(FieldValues, DisplayLabelIsTheFieldNameUntilSet) {
    TFloatField field(nullptr);
    field.SetFieldName("COD_EMPL");
    EXPECT_EQ(field.DisplayLabel(), "COD_EMPL");
    field.SetDisplayLabel("Identificación");
    EXPECT_EQ(field.DisplayLabel(), "Identificación");
    field.SetFieldName("OTRO");
    EXPECT_EQ(field.DisplayLabel(), "Identificación");
    field.SetDisplayLabel("");
    EXPECT_EQ(field.DisplayLabel(), "OTRO");
}

TEST(FieldValues, DisplayFormatsShapeTheShownText) {
    TOpenDataSet f(AllTypes());
    auto* real = dynamic_cast<TFloatField*>(f.ds->FieldByName("REAL"));
    auto* fecha = dynamic_cast<TDateTimeField*>(f.ds->FieldByName("FECHA"));
    ASSERT_TRUE(real && fecha);
    real->DisplayFormat = "#,##0.00";
    fecha->DisplayFormat = "yyyy-mm-dd";
    EXPECT_EQ(real->DisplayText(), "1,234.50");
    EXPECT_EQ(real->AsString(), "1234.5");  // the plain text ignores the format
    EXPECT_EQ(fecha->DisplayText(), "2024-03-09");
    EXPECT_EQ(fecha->Text(), "09/03/2024");
}

// The capture record's date checks: the new value is readable while the
// check runs; a refusal keeps the old value.
TEST(FieldValidation, RefusedValueKeepsTheOldOneAndNotifiesNothing) {
    using T = TPacketType;
    TOpenDataSet f(Packet({{"fec_inic", T::DateTime}, {"fec_fina", T::DateTime}}, {}));
    TClientDataSet& ds = *f.ds;
    TField* inicio = ds.FieldByName("fec_inic");
    TField* fin = ds.FieldByName("fec_fina");
    std::vector<std::string> calls;
    auto check = [&](TField* sender) {
        calls.push_back("validate " + sender->FieldName() + " " + sender->AsString());
        if (fin->IsNull() || inicio->IsNull()) return;
        if (inicio->AsDateTime() > fin->AsDateTime()) throw rtl::Exception("Error En El Rango de Fechas");
    };
    inicio->OnValidate = check;
    fin->OnValidate = check;
    inicio->OnChange = [&](TField* s) { calls.push_back("change " + s->FieldName()); };
    TDataSource source(nullptr);
    source.SetDataSet(&ds);
    int dataChanges = 0;
    source.OnDataChange = [&](rtl::TObject*, TField* field) {
        if (field) ++dataChanges;
    };

    ds.Insert();
    const rtl::TDateTime day = rtl::EncodeDate(2024, 5, 10);
    inicio->SetAsDateTime(day);  // the other date empty: accepted
    fin->SetAsDateTime(day);     // the same day: accepted
    EXPECT_EQ(calls, (std::vector<std::string>{"validate fec_inic 10/05/2024", "change fec_inic",
                                               "validate fec_fina 10/05/2024"}));
    calls.clear();
    EXPECT_EQ(dataChanges, 2);

    try {
        inicio->SetAsDateTime(day + 1);
        ADD_FAILURE() << "accepted a start after the end";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Error En El Rango de Fechas");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"validate fec_inic 11/05/2024"}));  // saw the new value
    EXPECT_DOUBLE_EQ(inicio->AsDateTime(), day);                                     // kept the old one
    EXPECT_EQ(dataChanges, 2);
    EXPECT_THROW(fin->SetAsDateTime(day - 1), rtl::Exception);
    EXPECT_DOUBLE_EQ(fin->AsDateTime(), day);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
}

TEST(FieldConversion, AFieldClassReadsAColumnOfAnotherType) {
    // A float field over a 16-bit column, as on Oracle.
    TClientDataSet ds(nullptr);
    auto* tipo = new TFloatField(&ds);
    tipo->SetFieldName("COD_TGRU");
    tipo->SetDataSet(&ds);
    auto* ccos = new TSmallintField(&ds);
    ccos->SetFieldName("COD_CCOS");
    ccos->SetDataSet(&ds);
    ds.SetDataPacket(GroupedRows());
    EXPECT_EQ(tipo->Value().VarType(), rtl::TVarType::Double);
    EXPECT_DOUBLE_EQ(tipo->AsFloat(), 1.0);
    EXPECT_EQ(ccos->AsInteger(), 10);
    EXPECT_EQ(ds.FieldCount(), 2);  // persistent fields only
    EXPECT_EQ(ds.FindField("COD_EMPL"), nullptr);
}
