// Data sources and the data links of controls.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

class TRecordingLink : public TDataLink {
public:
    std::vector<std::string> log;

protected:
    void ActiveChanged() override { log.push_back(Active() ? "active" : "inactive"); }
    void EditingChanged() override { log.push_back(Editing() ? "editing" : "browsing"); }
    void DataSetChanged() override { log.push_back("dataset"); }
    void DataSetScrolled(int distance) override { log.push_back("scroll " + std::to_string(distance)); }
    void LayoutChanged() override { log.push_back("layout"); }
    void RecordChanged(TField* field) override { log.push_back("record " + (field ? field->FieldName() : "-")); }
    void UpdateData() override { log.push_back("update"); }
};

} // namespace

TEST(DataLinks, HearOpenScrollEditAndClose) {
    TClientDataSet ds(nullptr);
    TDataSource source(nullptr);
    std::vector<std::string> states;
    source.OnStateChange = [&](rtl::TObject*) { states.push_back(std::to_string(static_cast<int>(source.State()))); };
    source.SetDataSet(&ds);
    TRecordingLink link;
    link.SetDataSource(&source);
    EXPECT_FALSE(link.Active());
    ds.SetDataPacket(GroupedRows());
    ds.Next();
    ds.MoveBy(2);
    ds.Edit();
    ds.FieldByName("TOT_VALO")->SetAsFloat(3);
    ds.Post();
    ds.Close();
    EXPECT_EQ(link.log, (std::vector<std::string>{"active", "scroll 1", "scroll 2", "editing", "record -",
                                                  "record TOT_VALO", "update", "browsing", "dataset", "inactive"}));
    EXPECT_EQ(states, (std::vector<std::string>{"1", "2", "1", "0"}));
}

TEST(DataLinks, DisabledSourcesAndDisabledControlsHearNothingUntilBack) {
    TOpenDataSet f(GroupedRows());
    TDataSource source(nullptr);
    source.SetDataSet(f.ds);
    TRecordingLink link;
    link.SetDataSource(&source);
    link.log.clear();
    f.ds->DisableControls();
    f.ds->DisableControls();
    f.ds->Next();
    f.ds->Edit();
    f.ds->Cancel();
    f.ds->EnableControls();
    EXPECT_TRUE(link.log.empty());
    f.ds->EnableControls();
    EXPECT_EQ(link.log, (std::vector<std::string>{"dataset"}));
    link.log.clear();
    source.SetEnabled(false);
    f.ds->Next();
    EXPECT_EQ(link.log, (std::vector<std::string>{"inactive"}));
    source.SetEnabled(true);
    EXPECT_EQ(link.log, (std::vector<std::string>{"inactive", "active"}));
}

TEST(DataLinks, OnDataChangeTellsTheFieldAndFiresWhenTheDatasetOpens) {
    TClientDataSet ds(nullptr);
    TDataSource source(nullptr);
    source.SetDataSet(&ds);
    std::vector<std::string> seen;
    source.OnDataChange = [&](rtl::TObject* sender, TField* field) {
        EXPECT_EQ(sender, &source);
        seen.push_back(field ? field->FieldName() : "-" + std::to_string(ds.RecordCount()));
    };
    ds.SetDataPacket(GroupedRows());
    ds.Edit();
    ds.FieldByName("TIP_CONC")->SetAsString("X");
    ds.Close();  // a closing dataset tells no data change
    EXPECT_EQ(seen, (std::vector<std::string>{"-5", "-5", "TIP_CONC"}));
}

TEST(DataLinks, FreeingEitherSideUnlinksTheOther) {
    TRecordingLink link;
    auto* source = new TDataSource(nullptr);
    {
        TClientDataSet ds(nullptr);
        source->SetDataSet(&ds);
        link.SetDataSource(source);
        ds.SetDataPacket(GroupedRows());
        link.log.clear();
    }
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(link.log, (std::vector<std::string>{"inactive"}));
    delete source;
    EXPECT_EQ(link.DataSource(), nullptr);
}

TEST(FieldDataLinks, FollowTheirFieldAndWritePendingEdits) {
    TOpenDataSet f(GroupedRows());
    TDataSource source(nullptr);
    source.SetDataSet(f.ds);
    TFieldDataLink link;
    std::string shown, typed;
    link.OnDataChange = [&] { shown = link.Field() ? link.Field()->DisplayText() : "?"; };
    link.OnUpdateData = [&] { link.Field()->SetAsString(typed); };
    link.SetDataSource(&source);
    link.SetFieldName("tip_conc");
    ASSERT_NE(link.Field(), nullptr);
    EXPECT_EQ(shown, "I");
    f.ds->Next();
    EXPECT_EQ(shown, "E");
    // The control edits: it asks for edit state, takes the typing, and the
    // post writes it through the link.
    EXPECT_TRUE(link.Edit());
    typed = "Z";
    link.Modify();
    f.ds->Post();
    EXPECT_EQ(f.ds->FieldByName("TIP_CONC")->AsString(), "Z");
    EXPECT_FALSE(link.Modified());
    f.ds->Close();
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_EQ(shown, "?");
}
