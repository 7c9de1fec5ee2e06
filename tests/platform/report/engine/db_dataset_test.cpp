// The report dataset over a dataset of the data-access layer: the walk
// moves the dataset's own cursor once per row (its scroll events fire once
// per row, none for the look at the next row), footers see the group's last
// record, and the dataset is opened for the run and closed after it when
// asked.
#include <gtest/gtest.h>

#include "page_reading.h"
#include "platform/classes/reader.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/report/engine/db_dataset.h"
#include "platform/report/engine/report.h"

namespace {

// A dataset whose rows are given in code.
class TRowsDataSet : public data::TDataSet {
public:
    using data::TDataSet::TDataSet;
    std::vector<data::TFieldDef> Columns;
    std::vector<std::vector<rtl::Variant>> Rows;

protected:
    void OpenCursor(data::TRecordStore& store) override {
        store = data::TRecordStore(Columns);
        for (const auto& row : Rows) {
            int r = store.AppendRow();
            for (std::size_t c = 0; c < row.size(); ++c) store.Set(r, static_cast<int>(c), row[c]);
        }
    }
};

class TDbHost : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    static void DescribeClass(classes::TClassBuilder<TDbHost>&) {}
};

const char kTemplate[] = R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    object GroupHeader1: TfrxGroupHeader
      Height = 10
      Condition = 'QryAgrupado."COD_TGRU"'
    end
    object MasterData1: TfrxMasterData
      DataSetName = 'QryAgrupado'
    end
    object GroupFooter1: TfrxGroupFooter
      Height = 16
      OnBeforePrint = 'GroupFooter1OnBeforePrint'
      object Last: TfrxMemoView
        Width = 200
        Height = 16
        Text = '[QryAgrupado."COD_TGRU"]: [QryAgrupado."COD_EMPL"]'
      end
    end
    object ReportSummary1: TfrxReportSummary
      Height = 16
      object Count: TfrxMemoView
        Width = 200
        Height = 16
        Text = '[COUNT(MasterData1)]'
      end
    end
  end
end
)";

class DbDataSet : public ::testing::Test {
protected:
    void SetUp() override {
        agrupado = new TRowsDataSet(&host);
        agrupado->SetName("QryAgrupado");
        agrupado->Columns = {{"COD_TGRU", data::TFieldType::ftSmallint}, {"COD_EMPL", data::TFieldType::ftString, 10}};
        agrupado->Rows = {{1, "1001"}, {1, "1002"}, {3, "1001"}, {3, "1003"}, {3, "1004"}};
        agrupado->AfterScroll = [this](data::TDataSet*) { ++scrolls; };
        // Declared as a data module resource declares it.
        classes::TReader reader(&host, "HOST");
        reader.Read(classes::ParseResource("object Host: TDbHost\n object frxDBQryAgrupado: TfrxDBDataset\n"
                                           "  UserName = 'QryAgrupado'\n  DataSet = QryAgrupado\n end\nend\n",
                                           "HOST"));
        reader.Finish();
        frx = dynamic_cast<report::TfrxDBDataset*>(host.FindComponent("frxDBQryAgrupado"));
        ASSERT_NE(frx, nullptr);
        rpt.LoadFromText(kTemplate, "T");
        rpt.AddDataSet(frx);
        rpt.Script().Bind("GroupFooter1OnBeforePrint", [this](report::TBand&) { footerRecNos.push_back(agrupado->RecNo()); });
    }

    TDbHost host{nullptr};
    TRowsDataSet* agrupado = nullptr;
    report::TfrxDBDataset* frx = nullptr;
    report::TReport rpt{nullptr};
    int scrolls = 0;
    std::vector<int> footerRecNos;
};

} // namespace

MORVEX_REGISTER_CLASS(TDbHost, classes::TComponent, nullptr)

TEST_F(DbDataSet, TheWalkMovesTheDatasetOncePerRowAndFootersSeeTheGroupsLastRecord) {
    EXPECT_EQ(frx->UserName(), "QryAgrupado");
    EXPECT_EQ(frx->ClassName(), "TfrxDBDataset");
    ASSERT_FALSE(agrupado->Active());
    ASSERT_TRUE(rpt.PrepareReport(true));
    EXPECT_TRUE(agrupado->Active());  // opened for the run and left open
    EXPECT_EQ(footerRecNos, (std::vector<int>{2, 5}));
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "Last"), (std::vector<std::string>{"1: 1002", "3: 1004"}));
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "Count"), std::vector<std::string>{"5"});
    // The open lands on row 1, First again on row 1, then four moves.
    EXPECT_EQ(scrolls, 1 + 1 + 4);
}

TEST_F(DbDataSet, ADatasetCanBeClosedWhenTheRunEnds) {
    frx->CloseDataSource = true;
    ASSERT_TRUE(rpt.PrepareReport(true));
    EXPECT_FALSE(agrupado->Active());
    frx->OpenDataSource = false;
    // Not opened for the run: nothing to walk, but the summary prints.
    ASSERT_TRUE(rpt.PrepareReport(true));
    EXPECT_EQ(TextsNamed(rpt.PreparedPages(), "Count"), std::vector<std::string>{"0"});
}

TEST_F(DbDataSet, AnUnknownFieldIsTheDataLayersError) {
    rpt.Object<report::TMemoView>("Last").Text = "[QryAgrupado.\"NO_SUCH\"]";
    try {
        rpt.PrepareReport(true);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("NO_SUCH"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("Last"), std::string::npos) << e.Message();
    }
    delete agrupado;
    EXPECT_THROW(frx->First(), report::EReportError);  // the reference emptied itself
}
