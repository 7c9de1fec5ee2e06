// Appending, inserting, editing, posting, cancelling and deleting records.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

TEST(Editing, InsertGoesBeforeTheCurrentRowAppendAtTheEnd) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    std::vector<std::string> events;
    ds.BeforeInsert = [&](TDataSet*) { events.push_back("BeforeInsert"); };
    ds.OnNewRecord = [&](TDataSet* d) {
        events.push_back("OnNewRecord");
        d->FieldByName("TIP_CONC")->SetAsString("N");
    };
    ds.AfterInsert = [&](TDataSet*) { events.push_back("AfterInsert"); };
    ds.AfterScroll = [&](TDataSet*) { events.push_back("AfterScroll"); };
    ds.BeforePost = [&](TDataSet*) { events.push_back("BeforePost"); };
    ds.AfterPost = [&](TDataSet*) { events.push_back("AfterPost"); };
    ds.SetRecNo(2);
    events.clear();
    ds.Insert();
    EXPECT_EQ(ds.FieldByName("TIP_CONC")->AsString(), "N");
    EXPECT_TRUE(ds.FieldByName("COD_GRUC")->IsNull());
    ds.FieldByName("COD_GRUC")->SetAsInteger(50);
    EXPECT_EQ(ds.RecordCount(), 5);  // not counted before the post
    ds.Post();
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeInsert", "OnNewRecord", "AfterInsert", "AfterScroll",
                                                "BeforePost", "AfterPost"}));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.RecordCount(), 6);
    ds.Append();
    ds.FieldByName("COD_GRUC")->SetAsInteger(60);
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 7);
    EXPECT_EQ(Column(ds, "COD_GRUC"), (std::vector<std::string>{"3", "50", "7", "12", "3", "9", "60"}));
}

TEST(Editing, CancelRestoresAndDeleteRemoves) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.Edit();
    ds.FieldByName("TOT_VALO")->SetAsFloat(999);
    ds.Cancel();
    EXPECT_DOUBLE_EQ(ds.FieldByName("TOT_VALO")->AsFloat(), 150.5);
    EXPECT_FALSE(ds.Modified());
    ds.Append();
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 5);
    ds.Last();
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.RecNo(), 4);  // the new last row
    ds.First();
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("COD_GRUC")->AsInteger(), 7);
    while (!ds.IsEmpty()) ds.Delete();
    try {
        ds.Delete();
        ADD_FAILURE() << "deleted from an empty dataset";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Qry: Cannot perform this operation on an empty dataset");
    }
    // Edit on an empty dataset inserts.
    ds.Edit();
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
}

TEST(Editing, AFailingPostLeavesTheRowAndTheStateAsTheyWere) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.FieldByName("COD_GRUC")->Required = true;
    ds.Edit();
    ds.FieldByName("COD_GRUC")->Clear();
    EXPECT_THROW(ds.Post(), rtl::EDatabaseError);
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("COD_GRUC")->AsInteger(), 3);
    ds.BeforePost = [](TDataSet*) { throw rtl::Exception("no"); };
    ds.Append();
    ds.FieldByName("COD_GRUC")->SetAsInteger(1);
    EXPECT_THROW(ds.Post(), rtl::Exception);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST(Editing, ALocalTableStartsEmptyFromItsFieldsAndCannotReopen) {
    TClientDataSet cds(nullptr);
    cds.SetName("CdsTitulos");
    auto* titulo = new TStringField(&cds);
    titulo->SetFieldName("Titulo");
    titulo->SetSize(999);
    titulo->SetDataSet(&cds);
    cds.CreateDataSet();
    EXPECT_TRUE(cds.Active());
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_EQ(cds.FieldDefs().Count(), 1);
    for (const char* t : {"Reporte de enero", "Reporte de febrero"}) {
        cds.Append();
        titulo->SetAsString(t);
        cds.Post();
    }
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(titulo->AsString(), "Reporte de febrero");  // the appended row is current
    EXPECT_THROW(cds.CreateDataSet(), rtl::EDatabaseError);  // already open
    cds.Close();
    EXPECT_THROW(cds.Open(), rtl::EDatabaseError);  // no provider to fetch from
    TClientDataSet bare(nullptr);
    EXPECT_THROW(bare.CreateDataSet(), rtl::EDatabaseError);
}

TEST(CalculatedFields, GetTheirValuesFromOnCalcFieldsPerRecord) {
    TClientDataSet ds(nullptr);
    for (const char* name : {"COD_EMPL", "TOT_VALO"}) {
        auto* f = new TFloatField(&ds);
        f->SetFieldName(name);
        f->SetDataSet(&ds);
    }
    auto* doble = new TFloatField(&ds);
    doble->SetFieldName("DOBLE");
    doble->SetFieldKind(TFieldKind::fkCalculated);
    doble->SetDataSet(&ds);
    int runs = 0;
    ds.OnCalcFields = [&](TDataSet* d) {
        ++runs;
        EXPECT_EQ(d->State(), TDataSetState::dsCalcFields);
        d->FieldByName("DOBLE")->SetAsFloat(d->FieldByName("TOT_VALO")->AsFloat() * 2);
    };
    ds.SetDataPacket(GroupedRows());
    EXPECT_DOUBLE_EQ(doble->AsFloat(), 301);
    EXPECT_DOUBLE_EQ(doble->AsFloat(), 301);
    EXPECT_EQ(runs, 1);  // once per record
    ds.Next();
    EXPECT_DOUBLE_EQ(doble->AsFloat(), 40);
    ds.Edit();
    ds.FieldByName("TOT_VALO")->SetAsFloat(1);
    EXPECT_DOUBLE_EQ(doble->AsFloat(), 2);
    EXPECT_THROW(doble->SetAsFloat(5), rtl::EDatabaseError);  // only OnCalcFields sets it
    ds.Cancel();
    EXPECT_EQ(doble->FieldKind(), TFieldKind::fkCalculated);
}
