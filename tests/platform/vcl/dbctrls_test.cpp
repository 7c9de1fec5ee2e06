// Data-aware controls on a small in-memory dataset: what they show, and the
// typed text written into the field when the focus leaves or Enter is
// pressed.
#include <gtest/gtest.h>

#include "platform/data/client_dataset.h"
#include "platform/data/dataset.h"
#include "platform/data/field_classes.h"
#include "platform/rtl/datetime.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/user_actions.h"
#include "vcl_fixture.h"

using namespace vcltest;
namespace user = vcl::user;

class DbControlTest : public TVclTest {
protected:
    void SetUp() override {
        TVclTest::SetUp();
        form = vcl::Create<vcl::TForm>(nullptr);
        form->SetName("Captura");
        data = new data::TClientDataSet(form);
        data->FieldDefs().Add("NOMBRE", data::TFieldType::ftString, 20);
        data->FieldDefs().Add("FECHA", data::TFieldType::ftDate);
        data->CreateDataSet();
        for (const char* name : {"Ana", "Luis"}) {
            data->Append();
            data->FieldByName("NOMBRE")->SetAsString(name);
            data->FieldByName("FECHA")->SetAsDateTime(rtl::EncodeDate(2019, 7, 5));
            data->Post();
        }
        data->First();
        source = new data::TDataSource(form);
        source->SetDataSet(data);
        nombre = Add<vcl::TDBEdit>();
        nombre->SetDataField("NOMBRE");
        nombre->SetDataSource(source);
        other = Add<vcl::TEdit>();
        form->Show();
    }
    void TearDown() override {
        delete form;
        TVclTest::TearDown();
    }
    template <class T>
    T* Add() {
        auto* c = new T(form);
        c->SetParent(form);
        return c;
    }

    vcl::TForm* form = nullptr;
    data::TClientDataSet* data = nullptr;
    data::TDataSource* source = nullptr;
    vcl::TDBEdit* nombre = nullptr;
    vcl::TEdit* other = nullptr;
};

TEST_F(DbControlTest, EditShowsTheCurrentRecordsField) {
    EXPECT_EQ(nombre->Text(), "Ana");
    data->Next();
    EXPECT_EQ(nombre->Text(), "Luis");
    source->SetEnabled(false);
    EXPECT_EQ(nombre->Text(), "");
    source->SetEnabled(true);
    EXPECT_EQ(nombre->Text(), "Luis");
    data->Close();
    EXPECT_EQ(nombre->Text(), "");
}

TEST_F(DbControlTest, TypedTextIsWrittenWhenTheFocusLeaves) {
    user::TypeText(*nombre, "Marta");
    EXPECT_EQ(data->State(), data::TDataSetState::dsEdit);
    EXPECT_EQ(data->FieldByName("NOMBRE")->AsString(), "Ana") << "nothing is written while typing";
    user::Focus(*other);
    EXPECT_EQ(data->FieldByName("NOMBRE")->AsString(), "Marta");
    data->Post();
    data->Next();
    data->Prior();
    EXPECT_EQ(nombre->Text(), "Marta");
}

TEST_F(DbControlTest, EnterWritesAndEscPutsTheFieldBack) {
    user::TypeText(*nombre, "Pedro");
    user::PressKey(*form, u'\x1b');
    EXPECT_EQ(nombre->Text(), "Ana");
    user::TypeText(*nombre, "Rosa");
    user::PressKey(*form, u'\r');
    EXPECT_EQ(data->FieldByName("NOMBRE")->AsString(), "Rosa");
    EXPECT_TRUE(nombre->Focused());
}

TEST_F(DbControlTest, AReadOnlyFieldTakesNoKeys) {
    data->FieldByName("NOMBRE")->ReadOnly = true;
    user::TypeText(*nombre, "Otro");
    EXPECT_EQ(nombre->Text(), "Ana");
    EXPECT_EQ(data->State(), data::TDataSetState::dsBrowse);
}

TEST_F(DbControlTest, ABadValueKeepsTheFocusAndReachesTheExceptionHandler) {
    auto* fecha = Add<vcl::TDBEdit>();
    fecha->SetDataField("FECHA");
    fecha->SetDataSource(source);
    std::vector<std::string> errors;
    vcl::Application().OnException = [&](rtl::TObject*, rtl::Exception* e) { errors.push_back(e->ClassName()); };
    user::TypeText(*fecha, "31/02/2019");
    user::Focus(*other);
    EXPECT_TRUE(fecha->Focused());
    EXPECT_EQ(errors, std::vector<std::string>{"EConvertError"});
    EXPECT_EQ(data->FieldByName("FECHA")->AsDateTime(), rtl::EncodeDate(2019, 7, 5));
}

TEST_F(DbControlTest, DBTextFollowsTheRecord) {
    auto* text = Add<vcl::TDBText>();
    text->SetDataSource(source);
    text->SetDataField("NOMBRE");
    EXPECT_EQ(text->Caption(), "Ana");
    data->Last();
    EXPECT_EQ(text->Caption(), "Luis");
    delete source;
    EXPECT_EQ(text->Caption(), "");
    EXPECT_EQ(nombre->DataSource(), nullptr);
}

TEST_F(DbControlTest, GridColumnsAndTheCurrentRow) {
    auto* grid = Add<vcl::TDBGrid>();
    grid->SetDataSource(source);
    // Without columns of its own the grid shows one per field.
    ASSERT_EQ(grid->Columns.Count(), 2);
    EXPECT_EQ(grid->Columns.State(), vcl::TDBGridColumns::csDefault);
    EXPECT_EQ(grid->Columns[1].TitleCaption(), "FECHA");
    vcl::TColumn& extra = grid->Columns.Add();
    extra.SetFieldName("NOMBRE");
    EXPECT_EQ(grid->Columns.State(), vcl::TDBGridColumns::csCustomized);
    EXPECT_EQ(extra.Field(), data->FieldByName("NOMBRE"));
    std::vector<std::string> cells;
    grid->DefaultDrawing = false;
    grid->OnDrawColumnCell = [&](rtl::TObject*, const vcl::TRect&, int col, vcl::TColumn* c, vcl::TGridDrawState) {
        cells.push_back(std::to_string(col) + ":" + c->Field()->DisplayText());
    };
    data->Next();
    grid->DrawCurrentRow();
    EXPECT_EQ(cells, (std::vector<std::string>{"0:Luis", "1:" + data->FieldByName("FECHA")->DisplayText(), "2:Luis"}));
    EXPECT_GT(grid->DataChanges(), 0);
    EXPECT_THROW(grid->Columns[3], rtl::EListError);
}
