// Pages: bands that do not fit go to a new page with the page footer and
// header repeated, handlers can ask for a new page, hidden bands take no
// room while their handlers still run, and page numbers count on.
#include <gtest/gtest.h>

#include "memory_dataset.h"
#include "page_reading.h"
#include "platform/report/engine/report.h"

using report::TBand;

namespace {

// A 100 x 100 mm page with 10 mm margins: 302.36 units of printable
// height; page header 30 and footer 20 leave 252.36 for the body.
const char kPagedTemplate[] = R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    PaperWidth = 100
    PaperHeight = 100
    object PageHeader1: TfrxPageHeader
      Height = 30
      object Head: TfrxMemoView
        Width = 200
        Height = 30
        Text = 'Listado'
      end
    end
    object GroupHeader1: TfrxGroupHeader
      Height = 40
      Condition = 'Q."TIPO"'
      OnBeforePrint = 'GroupHeader1OnBeforePrint'
      OnAfterPrint = 'GroupHeader1OnAfterPrint'
      object TypeTitle: TfrxMemoView
        Width = 200
        Height = 40
        Text = 'Tipo [Q."TIPO"]'
      end
    end
    object MasterData1: TfrxMasterData
      Height = 20
      DataSetName = 'Q'
      OnBeforePrint = 'MasterData1OnBeforePrint'
      object Row: TfrxMemoView
        Width = 200
        Height = 20
        Text = '[Q."N"]'
      end
    end
    object GroupFooter1: TfrxGroupFooter
      Height = 20
      OnBeforePrint = 'GroupFooter1OnBeforePrint'
      object TypeTotal: TfrxMemoView
        Width = 200
        Height = 20
        Text = '[COUNT(MasterData1)] filas de [Q."TIPO"]'
      end
    end
    object ReportSummary1: TfrxReportSummary
      Height = 20
      object Total: TfrxMemoView
        Width = 200
        Height = 20
        Text = 'Filas: [COUNT(MasterData1)]'
      end
    end
    object PageFooter1: TfrxPageFooter
      Height = 20
      object Foot: TfrxSysMemoView
        Width = 200
        Height = 20
        Text = 'P'#225'gina [Page#], [COUNT(MasterData1)] filas'
      end
    end
  end
end
)";

std::vector<TMemoryDataSet::TRow> Rows(const std::vector<std::pair<std::string, int>>& types) {
    std::vector<TMemoryDataSet::TRow> rows;
    int n = 0;
    for (const auto& [type, count] : types)
        for (int i = 0; i < count; ++i) rows.push_back({type, ++n});
    return rows;
}

class Pagination : public ::testing::Test {
protected:
    void SetUp() override {
        rpt.LoadFromText(kPagedTemplate, "PAGED");
        rpt.AddDataSet(&q);
        for (const char* h : {"GroupHeader1OnBeforePrint", "GroupHeader1OnAfterPrint", "MasterData1OnBeforePrint",
                              "GroupFooter1OnBeforePrint"})
            rpt.Script().Bind(h, [](TBand&) {});
    }

    const pages::TPreparedPages& Pages() const { return rpt.PreparedPages(); }

    report::TReport rpt{nullptr};
    TMemoryDataSet q{"Q", {"TIPO", "N"}};
    const double top = pages::MillimetresToUnits(10);
    const double bottom = pages::MillimetresToUnits(90);
};

} // namespace

TEST_F(Pagination, BandsThatDoNotFitContinueOnANewPageWithHeaderAndFooter) {
    // One type of 25 rows: 40 + 25 * 20 + 20 + 20 = 580 units of body.
    q.SetRows(Rows({{"A", 25}}));
    ASSERT_TRUE(rpt.PrepareReport(true));
    ASSERT_EQ(Pages().Pages.size(), 3u);
    for (std::size_t i = 0; i < Pages().Pages.size(); ++i) {
        const auto& page = Pages().Pages[i];
        EXPECT_NEAR(page.Width, pages::MillimetresToUnits(100), 1e-9);
        const auto* head = TextNamed(page, "Head");
        const auto* foot = TextNamed(page, "Foot");
        ASSERT_TRUE(head && foot) << "page " << i + 1;
        EXPECT_DOUBLE_EQ(head->Top, top);
        EXPECT_DOUBLE_EQ(foot->Top, bottom - 20);
        // Nothing of the body reaches into the footer's room.
        for (auto* t : TextsOf(page)) {
            if (t == foot) continue;
            EXPECT_LE(t->Top + t->Height, bottom - 20 + 1e-9) << t->Name << " on page " << i + 1;
        }
        // The first body band of every page starts right below the header.
        const auto* first = TextsOf(page)[1];
        EXPECT_DOUBLE_EQ(first->Top, top + 30) << first->Name;
    }
    // 252.36 units take the type header and 10 rows, then 12 rows a page.
    EXPECT_EQ(TextsNamed(Pages().Pages[0], "Row").size(), 10u);
    EXPECT_EQ(TextsNamed(Pages().Pages[1], "Row").size(), 12u);
    EXPECT_EQ(TextsNamed(Pages(), "Foot"),
              (std::vector<std::string>{"Página 1, 10 filas", "Página 2, 12 filas", "Página 3, 3 filas"}));
    EXPECT_EQ(TextsNamed(Pages(), "TypeTotal"), std::vector<std::string>{"25 filas de A"});
    EXPECT_EQ(TextsNamed(Pages(), "Total"), std::vector<std::string>{"Filas: 25"});
}

TEST_F(Pagination, AHandlerCanAskForANewPageBeforeItsBandPrints) {
    // As a type header does for every shown type after the first.
    q.SetRows(Rows({{"A", 2}, {"B", 1}, {"C", 1}}));
    int typesPrinted = 0;
    rpt.Script().Bind("GroupHeader1OnBeforePrint", [&](TBand&) {
        if (typesPrinted > 0) rpt.NewPage();
        EXPECT_EQ(rpt.PageNo(), std::max(1, typesPrinted));  // the new page starts once the handler returns
    });
    rpt.Script().Bind("GroupFooter1OnBeforePrint", [&](TBand&) { ++typesPrinted; });
    ASSERT_TRUE(rpt.PrepareReport(true));
    ASSERT_EQ(Pages().Pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* title = TextNamed(Pages().Pages[i], "TypeTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Text, std::string("Tipo ") + "ABC"[i]);
        EXPECT_DOUBLE_EQ(title->Top, top + 30);  // at the top, below the page header
        EXPECT_NE(TextNamed(Pages().Pages[i], "Foot"), nullptr);
    }
    EXPECT_EQ(TextsNamed(Pages(), "Foot"),
              (std::vector<std::string>{"Página 1, 2 filas", "Página 2, 1 filas", "Página 3, 1 filas"}));
}

TEST_F(Pagination, HiddenBandsTakeNoRoomAndAreNotCountedButTheirHandlersRun) {
    // Type B is not shown: its header hides the type's bands, as a script
    // does from a show flag.
    q.SetRows(Rows({{"A", 1}, {"B", 2}, {"C", 1}}));
    std::vector<std::string> ran;
    auto& header = rpt.Object<report::TGroupHeader>("GroupHeader1");
    auto& data = rpt.Object<report::TMasterData>("MasterData1");
    auto& footer = rpt.Object<report::TGroupFooter>("GroupFooter1");
    rpt.Script().Bind("GroupHeader1OnBeforePrint", [&](TBand& b) {
        bool shown = q.Value("TIPO").AsString() != "B";
        for (TBand* band : std::initializer_list<TBand*>{&header, &data, &footer}) band->Visible = shown;
        ran.push_back(b.Name() + " before " + q.Value("TIPO").AsString());
    });
    rpt.Script().Bind("GroupHeader1OnAfterPrint", [&](TBand& b) { ran.push_back(b.Name() + " after"); });
    rpt.Script().Bind("MasterData1OnBeforePrint", [&](TBand& b) { ran.push_back(b.Name()); });
    rpt.Script().Bind("GroupFooter1OnBeforePrint", [&](TBand& b) { ran.push_back(b.Name() + " " + (b.Visible ? "shown" : "hidden")); });
    ASSERT_TRUE(rpt.PrepareReport(true));

    EXPECT_EQ(ran, (std::vector<std::string>{
                       "GroupHeader1 before A", "GroupHeader1 after", "MasterData1", "GroupFooter1 shown",
                       "GroupHeader1 before B", "GroupHeader1 after", "MasterData1", "MasterData1", "GroupFooter1 hidden",
                       "GroupHeader1 before C", "GroupHeader1 after", "MasterData1", "GroupFooter1 shown"}));
    ASSERT_EQ(Pages().Pages.size(), 1u);
    EXPECT_EQ(TextsNamed(Pages(), "TypeTitle"), (std::vector<std::string>{"Tipo A", "Tipo C"}));
    EXPECT_EQ(TextsNamed(Pages(), "Row"), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(TextsNamed(Pages(), "Total"), std::vector<std::string>{"Filas: 2"});
    // Type C follows type A's footer directly: B left no gap.
    const auto& page = Pages().Pages[0];
    auto titles = TextsNamed(page, "TypeTitle");
    auto totals = TextsNamed(page, "TypeTotal");
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_DOUBLE_EQ(titles[1]->Top, totals[0]->Top + 20);
}

TEST_F(Pagination, NewPageOutsideARunOrFromThePageHeaderIsRefused) {
    EXPECT_THROW(rpt.NewPage(), report::EReportError);
    EXPECT_EQ(rpt.PageNo(), 0);
    q.SetRows(Rows({{"A", 1}}));
    rpt.Object<report::TPageHeader>("PageHeader1").OnBeforePrint = "PageHeader1OnBeforePrint";
    rpt.Script().Bind("PageHeader1OnBeforePrint", [&](TBand&) { rpt.NewPage(); });
    try {
        rpt.PrepareReport(true);
        ADD_FAILURE() << "no error";
    } catch (const report::EReportError& e) {
        EXPECT_NE(e.Message().find("page header or footer"), std::string::npos) << e.Message();
    }
}

TEST_F(Pagination, APreparationThatKeepsTheLastReportAddsItsPagesAfterIt) {
    q.SetRows(Rows({{"A", 1}}));
    ASSERT_TRUE(rpt.PrepareReport(true));
    ASSERT_TRUE(rpt.PrepareReport(false));
    EXPECT_EQ(TextsNamed(Pages(), "Foot"), (std::vector<std::string>{"Página 1, 1 filas", "Página 2, 1 filas"}));
    ASSERT_TRUE(rpt.PrepareReport(true));
    EXPECT_EQ(Pages().Pages.size(), 1u);
    EXPECT_EQ(Pages().Title, "Rpt");
}

TEST(ReportPages, EachPageOfATemplateStartsOnAFreshSheetOfItsOwnPaper) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    PaperWidth = 215.9
    PaperHeight = 279.4
    object ReportSummary1: TfrxReportSummary
      Height = 20
      object First: TfrxMemoView
        Width = 100
        Height = 20
        Text = 'uno [Page#]'
      end
    end
  end
  object Page2: TfrxReportPage
    PaperWidth = 355.6
    PaperHeight = 215.9
    Orientation = poLandscape
    object PageHeader2: TfrxPageHeader
      Height = 20
      object Second: TfrxMemoView
        Width = 100
        Height = 20
        Text = 'dos [Page#]'
      end
    end
  end
end
)",
                     "TWO");
    ASSERT_TRUE(rpt.PrepareReport(true));
    const auto& pages = rpt.PreparedPages().Pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].Width, 816.0, 1e-9);   // Letter, portrait
    EXPECT_NEAR(pages[1].Width, 1344.0, 1e-9);  // Legal, landscape
    EXPECT_NEAR(pages[1].Height, 816.0, 1e-9);
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "First"), std::vector<std::string>{"uno 1"});
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "Second"), std::vector<std::string>{"dos 2"});
}
