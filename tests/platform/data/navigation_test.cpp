// States, cursor moves and the timing of the scroll events.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

// Records every dataset event by name, with the current record's employee.
struct TEventLog {
    std::vector<std::string> lines;
    void Watch(TDataSet& ds) {
        // The handlers keep a pointer to this log, so it must stay in place and outlive the
        // dataset. The tests declare the log before the dataset, which makes it the later of the
        // two to be destroyed. Only the pointer of name is copied, which is enough because the
        // names are literals.
        auto tag = [this](const char* name) {
            return [this, name](TDataSet* d) {
                // The order of the tests matters: a closed dataset is not asked whether it is
                // empty, and a field is read only when there is a current row. Otherwise the line
                // ends in "-".
                std::string where = d->Active() && !d->IsEmpty() ? d->FieldByName("COD_EMPL")->AsString() : "-";
                lines.push_back(std::string(name) + " " + where);
            };
        };
        ds.BeforeOpen = tag("BeforeOpen");
        ds.AfterOpen = tag("AfterOpen");
        ds.BeforeClose = tag("BeforeClose");
        ds.AfterClose = tag("AfterClose");
        ds.AfterScroll = tag("AfterScroll");
    }
    // Hands over the collected lines and leaves the list empty, so each check sees just the events
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

} // namespace

TEST(DataSetStates, OpenBrowseEditInsertAndClose) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(ds.Active());
    ds.Edit();
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    ds.Cancel();
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    ds.Append();
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    // The appended record has no number until it is posted.
    EXPECT_EQ(ds.RecNo(), -1);
    // Closing straight from the insert state needs no Post or Cancel before it.
    ds.Close();
    EXPECT_EQ(ds.State(), TDataSetState::dsInactive);
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), -1);
    // The default fields went with the close.
    EXPECT_EQ(ds.FieldCount(), 0);
}

TEST(DataSetStates, ClosedDatasetRefusesCursorWorkButReadsNull) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.Close();
    auto* persistent = new TFloatField(&f.owner);
    persistent->SetFieldName("TOT_VALO");
    // The field is attached after the close, so it has no row behind it. Reading it must give
    // null, while the cursor operations below raise.
    persistent->SetDataSet(&ds);
    EXPECT_TRUE(persistent->IsNull());
    const std::string closed = "Qry: Cannot perform this operation on a closed dataset";
    struct Case { const char* what; std::function<void()> op; };
    const Case cases[] = {
        {"First", [&] { ds.First(); }},
        {"Next", [&] { ds.Next(); }},
        {"RecordCount", [&] { (void)ds.RecordCount(); }},
        {"Locate", [&] { ds.Locate("TOT_VALO", Variant(1.0)); }},
        {"Edit", [&] { ds.Edit(); }},
        {"Append", [&] { ds.Append(); }},
    };
    for (const auto& c : cases) {
        try {
            // ADD_FAILURE does not throw, so an operation that fails to raise is reported by name
            // and the loop goes on to the next case.
            c.op();
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), closed) << c.what;
        }
    }
}

TEST(DataSetNavigation, WalksForwardAndBackWithEofAndBof) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    // Column walks the dataset to its end and leaves it there; the Eof checks that follow depend
    // on that.
    EXPECT_EQ(Column(ds, "COD_EMPL"), (std::vector<std::string>{"1001", "1002", "1002", "1003", "1004"}));
    // Past the end the last row stays current.
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 5);
    EXPECT_EQ(ds.FieldByName("COD_GRUC")->AsInteger(), 9);
    // Row 5 is still current at Eof, so one step back lands on row 4 and not on row 5 again.
    ds.Prior();
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 4);
    ds.First();
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 5);
    // MoveBy returns the distance really covered: from row 5 a request for -10 stops at row 1,
    // which is -4.
    EXPECT_EQ(ds.MoveBy(-10), -4);
    EXPECT_TRUE(ds.Bof());
    ds.SetRecNo(3);
    EXPECT_EQ(ds.FieldByName("COD_GRUC")->AsInteger(), 12);
    ds.SetRecNo(99);  // ignored
    EXPECT_EQ(ds.RecNo(), 3);
}

TEST(DataSetNavigation, EmptyResultIsAtBothEnds) {
    TOpenDataSet f(Packet({{"COD_EMPL", TPacketType::Float}}, {}));
    TClientDataSet& ds = *f.ds;
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(ds.RecNo(), -1);
    // On an open but empty dataset the moves do nothing and raise nothing, and Locate just answers
    // false. A closed dataset would raise for the same calls.
    ds.Next();
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.FieldByName("COD_EMPL")->IsNull());
    EXPECT_FALSE(ds.Locate("COD_EMPL", Variant(1.0)));
}

TEST(AfterScroll, FiresOnOpenWithRowsAndOnEveryMoveToARow) {
    TEventLog log;
    TClientDataSet ds(nullptr);
    log.Watch(ds);
    ds.SetDataPacket(GroupedRows());
    // BeforeOpen still sees a closed dataset, hence "-". By AfterOpen the first row is current,
    // and the scroll comes last.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"BeforeOpen -", "AfterOpen 1001", "AfterScroll 1001"}));
    ds.Next();
    ds.Next();
    // Rows 2 and 3 both belong to 1002, so the two equal lines are two separate moves.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"AfterScroll 1002", "AfterScroll 1002"}));
    ds.Last();
    ds.Next();  // already on the last row: only Eof changes
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"AfterScroll 1004"}));
    ds.Prior();
    ds.First();
    ds.First();  // First always lands, even where it stands
    ds.Prior();  // at the first row: nothing
    // Prior from row 5 gives 1003, and the two calls of First give 1001 twice. The last Prior adds
    // no line.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"AfterScroll 1003", "AfterScroll 1001", "AfterScroll 1001"}));
    EXPECT_TRUE(ds.Locate("COD_GRUC", Variant(12)));
    EXPECT_FALSE(ds.Locate("COD_GRUC", Variant(99)));
    // The search that succeeds lands on row 3 and logs one scroll; the one that fails logs none.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"AfterScroll 1002"}));
    // Controls disabled: the dataset's own events still fire.
    ds.DisableControls();
    ds.First();
    ds.EnableControls();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"AfterScroll 1001"}));
    ds.Close();
    // BeforeClose can still read the current row; by AfterClose it is gone.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"BeforeClose 1001", "AfterClose -"}));
}

TEST(AfterScroll, DoesNotFireOnOpeningAnEmptyResult) {
    TEventLog log;
    TClientDataSet ds(nullptr);
    log.Watch(ds);
    ds.SetDataPacket(Packet({{"COD_EMPL", TPacketType::Float}}, {}));
    ds.First();
    ds.Next();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"BeforeOpen -", "AfterOpen -"}));
}

TEST(AfterScroll, AHandlerThatReopensAnotherDatasetSeesTheNewRow) {
    // The row handler of a grouped walk reopens a detail dataset per row.
    TOpenDataSet master(GroupedRows(), "Master");
    TOpenDataSet detail(GroupedRows(), "Detail");
    std::vector<double> seen;
    // Attached after the master opened, so the first entry comes from First in the loop and not
    // from the open. Five rows give five entries.
    master.ds->AfterScroll = [&](TDataSet* d) {
        detail.ds->Close();
        // Filter and Filtered are set while the detail is closed and take effect when the packet
        // opens it, so its first visible row is already a matching one.
        detail.ds->SetFilter("COD_EMPL = " + d->FieldByName("COD_EMPL")->AsString());
        detail.ds->SetFiltered(true);
        detail.ds->SetDataPacket(GroupedRows());
        seen.push_back(detail.ds->FieldByName("TOT_VALO")->AsFloat() + detail.ds->RecordCount());
    };
    // The body is empty because the AfterScroll handler does the work on each move.
    for (master.ds->First(); !master.ds->Eof(); master.ds->Next()) {
    }
    // Each entry is the first matching TOT_VALO plus the number of matching rows. 1002 has two
    // rows and is visited twice, so 20.0 + 2 appears twice. The last row's total is null and reads
    // as 0, which leaves 1.0.
    EXPECT_EQ(seen, (std::vector<double>{151.5, 22.0, 22.0, -4.25, 1.0}));
}

TEST(DataSetNavigation, MovingWhileEditingPostsOrCancels) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.Edit();
    ds.Next();  // unmodified: cancelled
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    // The cursor is on row 2 here. First posts the change and goes to row 1, so the later Next
    // returns to row 2 to read what was stored.
    ds.Edit();
    ds.FieldByName("TOT_VALO")->SetAsFloat(1.5);
    EXPECT_TRUE(ds.Modified());
    ds.First();  // modified: posted
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    ds.Next();
    EXPECT_DOUBLE_EQ(ds.FieldByName("TOT_VALO")->AsFloat(), 1.5);
}
