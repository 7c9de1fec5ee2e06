// Datasets, fields, parameters and data sources declared in a form resource.
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "platform/classes/reader.h"

using namespace data;
using namespace datatest;

namespace datatest {
// Registration lets the resource below create a TFakeServer by its class name. It has no resource
// of its own, hence the null.
MORVEX_REGISTER_CLASS(TFakeServer, data::TCustomRemoteServer, nullptr)
}

namespace {

class TTestModule : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    // These pointers start null and are filled when the resource is read, by the names given in
    // DescribeClass.
    TClientDataSet* QryAgrupado = nullptr;
    TClientDataSet* QryGnCcost = nullptr;
    TClientDataSet* CdsTitulos = nullptr;
    TFakeServer* Servidor = nullptr;
    TDataSource* DtsAgrupado = nullptr;
    TFloatField* QryAgrupadoCOD_EMPL = nullptr;
    TStringField* CdsTitulosTitulo = nullptr;
    std::vector<std::string> calls;

    void QryAgrupadoAfterScroll(TDataSet* ds) { calls.push_back("scroll " + ds->FieldByName("COD_EMPL")->AsString()); }
    // A value is refused by throwing; the test below relies on the field then keeping its old
    // value.
    void QryAgrupadoCOD_EMPLValidate(TField* f) {
        if (f->AsFloat() < 0) throw rtl::Exception("negativo");
    }
    // The field is null when the whole record may have changed, which is logged as "data"; a
    // change to one field is logged with its name.
    void DtsAgrupadoDataChange(rtl::TObject*, TField* f) { calls.push_back(f ? "change " + f->FieldName() : "data"); }

    // The strings must equal the object and handler names used in the resource, since that is how
    // the two are joined. Fields without a member here, such as QryAgrupadoTIP_CONC, are created
    // all the same and reached through the dataset.
    static void DescribeClass(classes::TClassBuilder<TTestModule>& b) {
        b.Field("QryAgrupado", &TTestModule::QryAgrupado)
            .Field("QryGnCcost", &TTestModule::QryGnCcost)
            .Field("CdsTitulos", &TTestModule::CdsTitulos)
            .Field("Servidor", &TTestModule::Servidor)
            .Field("DtsAgrupado", &TTestModule::DtsAgrupado)
            .Field("QryAgrupadoCOD_EMPL", &TTestModule::QryAgrupadoCOD_EMPL)
            .Field("CdsTitulosTitulo", &TTestModule::CdsTitulosTitulo)
            .Method("QryAgrupadoAfterScroll", &TTestModule::QryAgrupadoAfterScroll)
            .Method("QryAgrupadoCOD_EMPLValidate", &TTestModule::QryAgrupadoCOD_EMPLValidate)
            .Method("DtsAgrupadoDataChange", &TTestModule::DtsAgrupadoDataChange);
    }
};

// QryAgrupado names Servidor and QryGnCcost before they are declared, so references have to be
// settled once the objects exist. CdsTitulos is Active with neither provider nor packet, so its
// columns come from its persistent field.
const char kModule[] = R"(object DtmPrueba: TTestModule
  object QryAgrupado: TClientDataSet
    Params = <
      item
        DataType = ftDateTime
        Name = 'FEC_INIC'
        ParamType = ptInput
      end
      item
        DataType = ftSmallint
        Name = 'P_COD_EMPR'
        ParamType = ptInput
        Value = 3
      end>
    ProviderName = 'DtsPAgrupado'
    RemoteServer = Servidor
    Filter = 'cod_empl > 1001'
    Filtered = True
    AfterScroll = QryAgrupadoAfterScroll
    object QryAgrupadoCOD_EMPL: TFloatField
      DisplayLabel = 'Identificaci'#243'n'
      FieldName = 'COD_EMPL'
      Required = True
      OnValidate = QryAgrupadoCOD_EMPLValidate
    end
    object QryAgrupadoTIP_CONC: TStringField
      FieldName = 'TIP_CONC'
      FixedChar = True
      Size = 1
    end
    object QryAgrupadoCOD_CCOS: TSmallintField
      FieldName = 'COD_CCOS'
    end
    object QryAgrupadoDtfNmbCcost: TStringField
      FieldKind = fkLookup
      FieldName = 'DtfNmbCcost'
      LookupDataSet = QryGnCcost
      LookupKeyFields = 'COD_CCOS'
      LookupResultField = 'NOM_CCOS'
      KeyFields = 'COD_CCOS'
      Lookup = True
      Size = 40
    end
  end
  object QryGnCcost: TClientDataSet
  end
  object Servidor: TFakeServer
  end
  object CdsTitulos: TClientDataSet
    Active = True
    object CdsTitulosTitulo: TStringField
      FieldName = 'Titulo'
      Size = 999
    end
  end
  object DtsAgrupado: TDataSource
    DataSet = QryAgrupado
    OnDataChange = DtsAgrupadoDataChange
  end
end
)";

// The size leaves out the terminating zero of the string literal, so the reader gets the text
// alone. The entry of nulls ends the table.
const rtl::ResourceEntry kTable[] = {
    {"TTestModule", "dfm", reinterpret_cast<const unsigned char*>(kModule), sizeof kModule - 1},
    {nullptr, nullptr, nullptr, 0}};
const rtl::TResourceModule kResources(kTable);

} // namespace

// This stands after kResources because it takes its address; that is how InitInheritedComponent
// finds the text for the class.
MORVEX_REGISTER_CLASS(TTestModule, classes::TComponent, &kResources)

TEST(Resources, PersistentFieldsParamsEventsAndDataSources) {
    TTestModule m(nullptr);
    // Nothing below works without the loaded objects, so a failure here ends the test before a
    // null member is used.
    ASSERT_TRUE(classes::InitInheritedComponent(&m));
    TClientDataSet& ds = *m.QryAgrupado;
    ASSERT_NE(m.QryAgrupadoCOD_EMPL, nullptr);
    EXPECT_EQ(m.QryAgrupadoCOD_EMPL->DataSet(), &ds);
    EXPECT_EQ(m.QryAgrupadoCOD_EMPL->Owner(), &m);  // fields belong to the module
    EXPECT_EQ(m.QryAgrupadoCOD_EMPL->DisplayLabel(), "Identificación");
    EXPECT_TRUE(m.QryAgrupadoCOD_EMPL->Required);
    EXPECT_FALSE(ds.Active());
    // Persistent fields exist while the dataset is closed, unlike default fields, which come with
    // the open and go with the close.
    EXPECT_EQ(ds.FieldCount(), 4);
    EXPECT_EQ(ds.ProviderName(), "DtsPAgrupado");
    EXPECT_EQ(ds.RemoteServer(), m.Servidor);
    EXPECT_EQ(ds.Params().Count(), 2);
    EXPECT_EQ(ds.Params().ParamByName("p_cod_empr").AsInteger(), 3);
    EXPECT_EQ(ds.Params().ParamByName("FEC_INIC").DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(m.DtsAgrupado->DataSet(), &ds);
    EXPECT_TRUE(ds.Filtered());

    // The local title table is open and empty and takes appended rows.
    ASSERT_TRUE(m.CdsTitulos->Active());
    EXPECT_EQ(m.CdsTitulos->RecordCount(), 0);
    m.CdsTitulos->Append();
    m.CdsTitulosTitulo->SetAsString(std::string(1200, 'x'));
    m.CdsTitulos->Post();
    EXPECT_EQ(m.CdsTitulos->RecordCount(), 1);
    // The text of 1200 letters is cut to the field's Size of 999 without an error.
    EXPECT_EQ(m.CdsTitulosTitulo->AsString().size(), 999u);

    // NOM_CCOS is a plain String here and not a fixed one, so the lookup below gives "Planta"
    // without trailing blanks.
    m.QryGnCcost->SetDataPacket(Packet({{"COD_CCOS", TPacketType::SmallInt}, {"NOM_CCOS", TPacketType::String, 90}},
                                       {{Variant(20), Variant("Planta")}}));
    m.Servidor->answer = GroupedRows();
    ds.Params().ParamByName("FEC_INIC").SetAsDateTime(rtl::EncodeDate(2024, 1, 1));
    ds.Open();
    // The data source hears of the new data before the dataset's own scroll event fires. The first
    // row is 1002 because the filter, which names the column in lower case, hides 1001.
    EXPECT_EQ(m.calls, (std::vector<std::string>{"data", "scroll 1002"}));
    EXPECT_EQ(m.Servidor->params.size(), 2u);
    // Columns without a persistent field are not exposed.
    EXPECT_EQ(ds.FindField("TOT_VALO"), nullptr);
    EXPECT_EQ(ds.RecordCount(), 4);  // the resource's filter is on
    EXPECT_EQ(ds.FieldByName("TIP_CONC")->AsString(), "E");
    // The second visible row is row 3 of the packet, whose cost centre is 20, the one code
    // QryGnCcost holds.
    ds.Next();
    EXPECT_EQ(ds.FieldByName("DtfNmbCcost")->AsString(), "Planta");
    m.calls.clear();
    ds.Edit();
    // Validation comes before the change: the field still reads 1002 afterwards, and the refused
    // value leaves no "change" line in the log.
    EXPECT_THROW(m.QryAgrupadoCOD_EMPL->SetAsFloat(-1), rtl::Exception);
    EXPECT_DOUBLE_EQ(m.QryAgrupadoCOD_EMPL->AsFloat(), 1002);
    m.QryAgrupadoCOD_EMPL->SetAsFloat(5);
    ds.Cancel();
    // Clearing the log before Edit limits it to this edit. The one "change COD_EMPL" belongs to
    // the accepted 5, and the last "data" to Cancel, which brings the old record back.
    EXPECT_EQ(m.calls, (std::vector<std::string>{"data", "change COD_EMPL", "data"}));
}

TEST(Resources, APersistentFieldWithoutItsColumnStopsTheOpen) {
    TTestModule m(nullptr);
    ASSERT_TRUE(classes::InitInheritedComponent(&m));
    // The packet has COD_EMPL and TIP_CONC but not COD_CCOS, so the open gets past the first two
    // fields and stops at the third.
    m.Servidor->answer = Packet({{"COD_EMPL", TPacketType::Float}, {"TIP_CONC", TPacketType::String, 1}}, {});
    try {
        m.QryAgrupado->Open();
        ADD_FAILURE() << "opened without COD_CCOS";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "QryAgrupado: Field 'COD_CCOS' not found");
    }
    EXPECT_FALSE(m.QryAgrupado->Active());
    // A failed open must not remove the declared fields, or a later open with the right columns
    // would lack them.
    EXPECT_EQ(m.QryAgrupado->FieldCount(), 4);  // the persistent fields stay
}

TEST(Resources, MistakesInDataDeclarationsAreLoadErrors) {
    struct Case { const char* body; const char* mention; };
    const Case cases[] = {
        {"object F: TFloatField\n Colour = 1\n end", "Property Colour does not exist"},
        {"object F: TStringField\n FieldKind = fkMagic\n end", "Invalid property value fkMagic for FieldKind"},
        {"object F: TClientDataSet\n Params = <\n item\n DataType = ftNada\n Name = 'X'\n end>\n end",
         "Invalid property value ftNada for DataType"},
        {"object F: TClientDataSet\n Params = <\n item\n Nombre = 'X'\n end>\n end", "Property Nombre does not exist"},
        {"object F: TClientDataSet\n AfterScroll = NoExiste\n end", "Method 'NoExiste'"},
        {"object F: TDataSource\n DataSet = Nadie\n end", "Invalid reference Nadie"},
        {"object F: TClientDataSet\n RemoteServer = G\n end\n object G: TDataSource\n end", "G is a TDataSource"},
    };
    for (const auto& c : cases) {
        // A new module for each case keeps objects from a failed read out of the next one.
        TTestModule m(nullptr);
        try {
            classes::TReader r(&m, "TEST");
            r.Read(classes::ParseResource(std::string("object M: TTestModule\n") + c.body + "\nend", "TEST"));
            // Finish is inside the try as well, because a reference can name an object declared
            // later, as RemoteServer = G does, and so cannot be judged while the text is still
            // being read.
            r.Finish();
            ADD_FAILURE() << "no error for: " << c.body;
        } catch (const rtl::EReadError& e) {
            // Only part of the message is compared, so the reader may add other details around it.
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
        }
    }
}

TEST(Resources, FieldDefsDeclareALocalTable) {
    TTestModule m(nullptr);
    classes::TReader r(&m, "TEST");
    r.Read(classes::ParseResource(R"(object M: TTestModule
  object Cds: TClientDataSet
    FieldDefs = <
      item
        Name = 'CODIGO'
        DataType = ftSmallint
        Attributes = [faRequired]
      end
      item
        Name = 'NOMBRE'
        DataType = ftString
        Size = 30
      end>
    StoreDefs = True
    Active = True
  end
end
)", "TEST"));
    r.Finish();
    // TTestModule has no member for Cds, so the component is looked up by its name.
    auto* cds = dynamic_cast<TClientDataSet*>(m.FindComponent("Cds"));
    ASSERT_NE(cds, nullptr);
    ASSERT_TRUE(cds->Active());
    // No field objects are declared inside Cds, so the open builds them from FieldDefs, with the
    // declared size of 30 for NOMBRE.
    EXPECT_TRUE(cds->DefaultFields());
    EXPECT_EQ(cds->FieldByName("NOMBRE")->Size(), 30);
    cds->Append();
    // CODIGO is left without a value on purpose, so that the first Post fails on faRequired.
    cds->FieldByName("NOMBRE")->SetAsString("sin código");
    try {
        cds->Post();
        ADD_FAILURE() << "posted without the required code";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'CODIGO' must have a value");
    }
    // The refused Post leaves the new record in edit with its NOMBRE. Filling in the code and
    // posting again completes that same record, so the count is 1 and not 2.
    cds->FieldByName("CODIGO")->SetAsInteger(1);
    cds->Post();
    EXPECT_EQ(cds->RecordCount(), 1);
}
