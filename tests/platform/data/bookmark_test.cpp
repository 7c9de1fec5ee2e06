// Bookmarks: returning to a remembered record.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

TEST(Bookmarks, ReturnToTheRememberedRecordAcrossInsertsAndDeletes) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.SetRecNo(3);  // group 12
    TBookmark mark = ds.GetBookmark();
    ASSERT_TRUE(mark);
    ds.First();
    ds.Insert();  // before the first row: the remembered row moves down
    ds.FieldByName("COD_GRUC")->SetAsInteger(1);
    ds.Post();
    ds.Last();
    ds.Delete();
    int scrolls = 0;
    ds.AfterScroll = [&](TDataSet*) { ++scrolls; };
    ds.GotoBookmark(mark);
    EXPECT_EQ(ds.FieldByName("COD_GRUC")->AsInteger(), 12);
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(scrolls, 1);
    ds.FreeBookmark(mark);
    EXPECT_FALSE(mark);
    ds.GotoBookmark(mark);  // an empty bookmark does nothing
    EXPECT_EQ(scrolls, 1);
}

TEST(Bookmarks, AGoneOrHiddenRecordIsNotFound) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    ds.SetRecNo(2);
    TBookmark deleted = ds.GetBookmark();
    ds.Delete();
    try {
        ds.GotoBookmark(deleted);
        ADD_FAILURE() << "went to a deleted record";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Qry: Record not found");
    }
    ds.Last();
    TBookmark hidden = ds.GetBookmark();
    ds.SetFilter("COD_TGRU = 1");
    ds.SetFiltered(true);
    EXPECT_THROW(ds.GotoBookmark(hidden), rtl::EDatabaseError);
    ds.SetFiltered(false);
    ds.GotoBookmark(hidden);
    EXPECT_EQ(ds.RecNo(), 4);
    // Reopening makes earlier bookmarks stale.
    ds.SetDataPacket(GroupedRows());
    EXPECT_THROW(ds.GotoBookmark(hidden), rtl::EDatabaseError);
    // Closed or empty datasets give empty bookmarks.
    ds.Close();
    EXPECT_FALSE(ds.GetBookmark());
}

// The text export's walk: suspend the controls, remember, walk, come back.
TEST(Bookmarks, AnExportWalkLeavesTheGridWhereItWas) {
    TOpenDataSet f(GroupedRows());
    TClientDataSet& ds = *f.ds;
    TDataSource source(nullptr);
    source.SetDataSet(&ds);
    int changes = 0;
    source.OnDataChange = [&](rtl::TObject*, TField*) { ++changes; };
    ds.SetRecNo(4);
    changes = 0;
    ds.DisableControls();
    TBookmark mark = ds.GetBookmark();
    std::vector<std::string> lines;
    try {
        for (ds.First(); !ds.Eof(); ds.Next()) {
            std::string line;
            bool first = true;
            for (TField* field : ds.Fields()) {
                if (!first) line += '\t';
                first = false;
                line += field->AsString();
            }
            lines.push_back(line);
        }
    } catch (...) {
        ADD_FAILURE() << "the walk failed";
    }
    ds.GotoBookmark(mark);
    ds.FreeBookmark(mark);
    ds.EnableControls();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "1004\t9\t3\tE\t\t30");
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(changes, 1);  // one change when the controls come back
}
