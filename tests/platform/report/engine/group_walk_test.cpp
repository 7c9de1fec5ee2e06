// The walk over grouped data: headers before the first row of each run of
// equal condition values, footers innermost first while the dataset still
// stands on the group's last row, the dataset entered once per row, and a
// second master data walked after the first.
#include <gtest/gtest.h>

#include "memory_dataset.h"
#include "page_reading.h"
#include "platform/report/engine/report.h"

using report::TBand;

namespace {

const char kGroupedTemplate[] = R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    object PageHeader1: TfrxPageHeader
      Height = 20
      OnBeforePrint = 'PageHeader1OnBeforePrint'
    end
    object GroupHeader1: TfrxGroupHeader
      Height = 10
      Condition = 'Q."TIPO"'
      OnBeforePrint = 'GroupHeader1OnBeforePrint'
    end
    object GroupHeader2: TfrxGroupHeader
      Height = 10
      Condition = 'Q."CC"'
      OnBeforePrint = 'GroupHeader2OnBeforePrint'
    end
    object GroupHeader3: TfrxGroupHeader
      Condition = '<Q."EMP">'
      OnBeforePrint = 'GroupHeader3OnBeforePrint'
    end
    object MasterData1: TfrxMasterData
      DataSetName = 'Q'
      OnBeforePrint = 'MasterData1OnBeforePrint'
    end
    object GroupFooter3: TfrxGroupFooter
      Height = 12
      OnBeforePrint = 'GroupFooter3OnBeforePrint'
      object EmpLine: TfrxMemoView
        Width = 300
        Height = 12
        Text = '[Q."EMP"] [Det."VAL"]'
      end
    end
    object GroupFooter2: TfrxGroupFooter
      Height = 12
      OnBeforePrint = 'GroupFooter2OnBeforePrint'
      object CcLine: TfrxMemoView
        Width = 300
        Height = 12
        Text = 'Total [Q."CC"]'
      end
    end
    object GroupFooter1: TfrxGroupFooter
      Height = 12
      OnBeforePrint = 'GroupFooter1OnBeforePrint'
    end
    object MasterData2: TfrxMasterData
      DataSetName = 'Det'
      OnAfterPrint = 'MasterData2OnAfterPrint'
    end
    object ReportSummary1: TfrxReportSummary
      Height = 16
      OnBeforePrint = 'ReportSummary1OnBeforePrint'
    end
    object PageFooter1: TfrxPageFooter
      Height = 10
      OnBeforePrint = 'PageFooter1OnBeforePrint'
    end
  end
end
)";

// Rows ordered by type, cost centre and employee.  Row 3 keeps the
// employee of row 2 under a new cost centre and row 4 keeps both under a
// new type: an inner value that stays equal across an outer break must
// still close and reopen its group.
std::vector<TMemoryDataSet::TRow> GroupedRows() {
    return {{"T1", "C1", "E1"}, {"T1", "C1", "E1"}, {"T1", "C1", "E2"},
            {"T1", "C2", "E2"}, {"T2", "C2", "E2"}, {"T2", "C2", "E3"}};
}

// Detail rows per employee, as a data module reopens them on every move of
// the grouped dataset.
std::vector<TMemoryDataSet::TRow> DetailFor(const std::string& emp) {
    if (emp == "E1") return {{"E1", "10"}, {"E1", "11"}};
    if (emp == "E2") return {{"E2", "20"}};
    return {{"E3", "30"}, {"E3", "31"}};
}

class GroupWalk : public ::testing::Test {
protected:
    void SetUp() override {
        rpt.LoadFromText(kGroupedTemplate, "GROUPED");
        rpt.AddDataSet(&q);
        rpt.AddDataSet(&det);
        q.AfterScroll = [this] {
            rtl::Variant emp = q.Value("EMP");
            det.SetRows(emp.IsNull() ? std::vector<TMemoryDataSet::TRow>{} : DetailFor(emp.AsString()));
            det.First();
        };
        for (const char* band : {"PageHeader1", "GroupHeader1", "GroupHeader2", "GroupHeader3", "MasterData1",
                                 "GroupFooter3", "GroupFooter2", "GroupFooter1", "ReportSummary1", "PageFooter1"})
            rpt.Script().Bind(std::string(band) + "OnBeforePrint", [this](TBand& b) { Log(b, q); });
        rpt.Script().Bind("MasterData2OnAfterPrint", [this](TBand& b) { Log(b, det); });
    }

    void Log(TBand& band, const TMemoryDataSet& ds) {
        log.push_back(band.Name() + "@" + std::to_string(ds.RecNo()));
    }

    // True when the row after the current one starts another group at
    // `level` (0 = type, 1 = cost centre, 2 = employee) or there is none.
    bool GroupEndsHere(int level) const {
        static const char* fields[] = {"TIPO", "CC", "EMP"};
        for (int i = 0; i <= level; ++i) {
            rtl::Variant next;
            if (!q.PeekNextValue(fields[i], next)) return true;
            if (!next.Equals(q.Value(fields[i]))) return true;
        }
        return false;
    }

    report::TReport rpt{nullptr};
    TMemoryDataSet q{"Q", {"TIPO", "CC", "EMP"}, GroupedRows()};
    TMemoryDataSet det{"Det", {"EMP", "VAL"}};
    std::vector<std::string> log;
};

} // namespace

TEST_F(GroupWalk, HeadersNestOutermostFirstAndFootersCloseInnermostFirstOnTheGroupsLastRow) {
    for (int level = 0; level < 3; ++level) {
        std::string footer = "GroupFooter" + std::to_string(3 - level);
        rpt.Script().Bind(footer + "OnBeforePrint", [this, level](TBand& b) {
            Log(b, q);
            EXPECT_TRUE(GroupEndsHere(2 - level)) << b.Name() << " runs on row " << q.RecNo()
                                                  << ", which is not the last of its group";
            // What follows the grouped row was reopened for this row, and
            // the engine has not moved it.
            EXPECT_EQ(det.Value("EMP").AsString(), q.Value("EMP").AsString());
            EXPECT_EQ(det.RecNo(), 0);
        });
    }
    ASSERT_TRUE(rpt.PrepareReport(true));

    const std::vector<std::string> expected = {
        "PageHeader1@0",
        "GroupHeader1@0", "GroupHeader2@0", "GroupHeader3@0", "MasterData1@0", "MasterData1@1", "GroupFooter3@1",
        "GroupHeader3@2", "MasterData1@2", "GroupFooter3@2", "GroupFooter2@2",
        "GroupHeader2@3", "GroupHeader3@3", "MasterData1@3", "GroupFooter3@3", "GroupFooter2@3", "GroupFooter1@3",
        "GroupHeader1@4", "GroupHeader2@4", "GroupHeader3@4", "MasterData1@4", "GroupFooter3@4",
        "GroupHeader3@5", "MasterData1@5", "GroupFooter3@5", "GroupFooter2@5", "GroupFooter1@5",
        "MasterData2@0", "MasterData2@1",  // the detail rows of the last grouped row
        "ReportSummary1@5", "PageFooter1@5"};
    EXPECT_EQ(log, expected);
    // Each grouped row was entered exactly once: no moving back and forth
    // to look ahead.
    EXPECT_EQ(q.moves, static_cast<int>(GroupedRows().size()));

    // The footers' own expressions read the closing group's last row.
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "EmpLine"),
              (std::vector<std::string>{"E1 10", "E2 20", "E2 20", "E2 20", "E3 30"}));
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "CcLine"), (std::vector<std::string>{"Total C1", "Total C2", "Total C2"}));
}

TEST_F(GroupWalk, BandsFollowEachOtherDownThePage) {
    ASSERT_TRUE(rpt.PrepareReport(true));
    ASSERT_EQ(rpt.PreparedPages().Pages.size(), 1u);
    const auto& page = rpt.PreparedPages().Pages[0];
    const double top = pages::MillimetresToUnits(10), left = pages::MillimetresToUnits(10);
    // Page header 20; then type 10, centre 10, employee 0, rows 0, employee footer 12.
    auto lines = TextsNamed(page, "EmpLine");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_DOUBLE_EQ(lines[0]->Top, top + 20 + 10 + 10);
    EXPECT_DOUBLE_EQ(lines[0]->Left, left);
    EXPECT_DOUBLE_EQ(lines[1]->Top, lines[0]->Top + 12);  // the next employee prints no header room
    auto cc = TextsNamed(page, "CcLine");
    ASSERT_EQ(cc.size(), 3u);
    EXPECT_DOUBLE_EQ(cc[0]->Top, lines[1]->Top + 12);
}

TEST_F(GroupWalk, AGroupConditionWithAnotherDatasetOrNoFieldIsRefused) {
    struct Case { const char* condition; const char* mention; };
    const Case cases[] = {
        {"Det.\"EMP\"", "may refer only to fields of Q"},
        {"<gStTitulo1>", "may refer only to fields of Q"},
        {"'constant'", "refers to no field of Q"},
        {"Q.\"TIPO", "closing \" expected"},
    };
    for (const auto& c : cases) {
        std::string text = kGroupedTemplate;
        std::string quoted = rtl::StringReplaceAll(c.condition, "'", "''");
        text.replace(text.find("'Q.\"CC\"'"), 8, "'" + quoted + "'");
        report::TReport other(nullptr);
        try {
            other.LoadFromText(text, "BAD");
            ADD_FAILURE() << "no error for " << c.condition;
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("GroupHeader2"), std::string::npos) << e.Message();
        }
        EXPECT_TRUE(other.Pages().empty());
    }
}

TEST_F(GroupWalk, AnEmptyDatasetGivesOnePageWithHeaderSummaryAndFooter) {
    q.SetRows({});
    det.SetRows({});
    auto& summary = rpt.Object<report::TReportSummary>("ReportSummary1");
    auto* count = new report::TMemoView(&rpt);
    count->SetName("Count");
    count->Width = 200;
    count->Height = 16;
    count->Text = "Registros: [COUNT(MasterData1)]";
    count->SetParent(&summary);

    ASSERT_TRUE(rpt.PrepareReport(true));
    EXPECT_EQ(log, (std::vector<std::string>{"PageHeader1@0", "ReportSummary1@0", "PageFooter1@0"}));
    ASSERT_EQ(rpt.PreparedPages().Pages.size(), 1u);
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "Count"), std::vector<std::string>{"Registros: 0"});
    EXPECT_TRUE(TextsNamed(rpt.PreparedPages(), "EmpLine").empty());
}

TEST_F(GroupWalk, AHandlerErrorEndsTheRunAndLeavesNoPages) {
    ASSERT_TRUE(rpt.PrepareReport(true));
    ASSERT_FALSE(rpt.PreparedPages().Pages.empty());
    rpt.Script().Bind("GroupFooter2OnBeforePrint", [](TBand&) { throw rtl::EDatabaseError("connection lost"); });
    EXPECT_THROW(rpt.PrepareReport(true), rtl::EDatabaseError);
    EXPECT_TRUE(rpt.PreparedPages().Pages.empty());
    EXPECT_FALSE(rpt.Running());
    // Every dataset heard both runs start and end, the failed one too.
    for (const TMemoryDataSet* ds : {&q, &det}) {
        EXPECT_EQ(ds->runsBegun, 2);
        EXPECT_EQ(ds->runsEnded, 2);
    }
}
