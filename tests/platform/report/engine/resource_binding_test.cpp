// A data module resource declares its reports with the templates they
// load, the report datasets they may use and their value callbacks, and
// its export filters with their file names; the report's own template
// objects stay inside the report, so two reports may use the same names.
#include <gtest/gtest.h>

#include "memory_dataset.h"
#include "page_reading.h"
#include "platform/classes/reader.h"
#include "platform/report/engine/report.h"
#include "platform/vcl/scripted_driver.h"

namespace {

// A report dataset component, as the data module holds them.
class TTestReportDataSet : public classes::TComponent, public report::IReportDataSet {
public:
    using classes::TComponent::TComponent;
    // Filled from the UserName property in the resource text. Reports know the dataset by this
    // name, which is why UserName() returns it and not the name Rows was built with.
    std::string User;
    // One row with one field. The interface methods below pass straight through to it, so the
    // component adds only a name and a place in the data module.
    TMemoryDataSet Rows{"", {"TITULO"}, {{"Fuente Información : ACUMULADOS."}}};

    std::string UserName() const override { return User; }
    void First() override { Rows.First(); }
    void Next() override { Rows.Next(); }
    bool Eof() const override { return Rows.Eof(); }
    int RecordCount() const override { return Rows.RecordCount(); }
    rtl::Variant Value(const std::string& f) const override { return Rows.Value(f); }
    bool PeekNextValue(const std::string& f, rtl::Variant& v) const override { return Rows.PeekNextValue(f, v); }

    static void DescribeClass(classes::TClassBuilder<TTestReportDataSet>& b) {
        // Ties the property name in the resource to the User field; without it the loader would
        // have nowhere to put 'CdsTitulos'.
        b.Prop("UserName", &TTestReportDataSet::User);
    }
};

// Stands in for a real export: it writes no file and notes the page count of each call, so a test
// can tell both how often it was called and with how much.
class TTestExport : public report::TReportExportFilter {
public:
    using report::TReportExportFilter::TReportExportFilter;
    std::vector<std::size_t> exported;  // page counts handed over
    void Export(const pages::TPreparedPages& pages) override { exported.push_back(pages.Pages.size()); }
    // Nothing of its own to declare. The FileName that the resource sets belongs to the base
    // filter.
    static void DescribeClass(classes::TClassBuilder<TTestExport>&) {}
};

// The root component of the resource below. Its pointers start null and are filled while the
// resource is read, by matching component names with the names given in DescribeClass.
class TTestDataModule : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    report::TReport* frxRptA = nullptr;
    report::TReport* frxRptB = nullptr;
    TTestExport* frxXLSExport1 = nullptr;
    std::vector<std::string> asked;

    void frxRptAGetValue(const std::string& name, rtl::Variant& value) {
        // Each request is noted before it is answered, so names that get no value are recorded
        // too.
        asked.push_back(name);
        if (name == "gStNomProg") value = rtl::Variant("MNmDorva");
    }

    // These strings are the link between resource and class: they must equal the component names
    // and the OnGetValue name written in kDataModule, or the pointers stay null and the callback
    // is not found.
    static void DescribeClass(classes::TClassBuilder<TTestDataModule>& b) {
        b.Field("frxRptA", &TTestDataModule::frxRptA)
            .Field("frxRptB", &TTestDataModule::frxRptB)
            .Field("frxXLSExport1", &TTestDataModule::frxXLSExport1)
            .Method("frxRptAGetValue", &TTestDataModule::frxRptAGetValue);
    }
};

// Both reports load the template frxRptA, but only the first has a dataset and a callback. The
// second therefore loads without trouble and fails only when it is run.
const char kDataModule[] = R"(object DtmTest: TTestDataModule
  object frxDBCdsTitulos: TTestReportDataSet
    UserName = 'CdsTitulos'
  end
  object frxRptA: TfrxReport
    Template = 'frxRptA'
    Datasets = <
      item
        DataSet = frxDBCdsTitulos
        DataSetName = 'CdsTitulos'
      end>
    OnGetValue = frxRptAGetValue
  end
  object frxRptB: TfrxReport
    Template = 'frxRptA'
  end
  object frxXLSExport1: TTestExport
    FileName = 'RptNmRTiCo.xls'
  end
end
)";

const char kTemplateA[] = R"(object frxRptA: TfrxReport
  object Page1: TfrxReportPage
    object PageHeader1: TfrxPageHeader
      Height = 20
      object CdsTitulosTitulo: TfrxMemoView
        Width = 488
        Height = 15.12
        Text = '[CdsTitulos."TITULO"]'
      end
    end
    object PageFooter1: TfrxPageFooter
      Height = 15.12
      object Memo3: TfrxMemoView
        Width = 151.18
        Height = 15.12
        Text = 'MorveX: [<gStNomProg>]'
      end
    end
  end
end
)";

// The sizes leave out the closing zero of each literal, so the resource holds just the text. The
// row of nulls ends the table.
const rtl::ResourceEntry kTable[] = {
    {"TTestDataModule", "dfm", reinterpret_cast<const unsigned char*>(kDataModule), sizeof kDataModule - 1},
    {"frxRptA", "frx", reinterpret_cast<const unsigned char*>(kTemplateA), sizeof kTemplateA - 1},
    {nullptr, nullptr, nullptr, 0}};
// Handed to the registration of TTestDataModule below, which is how loading that class finds both
// its own "dfm" text and the "frx" template its reports name.
const rtl::TResourceModule kResources(kTable);

} // namespace

// The resource names its classes as text, so each must be registered before a component of it can
// be created. Only the data module brings resources; the other two pass nullptr.
MORVEX_REGISTER_CLASS(TTestReportDataSet, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TTestExport, report::TReportExportFilter, nullptr)
MORVEX_REGISTER_CLASS(TTestDataModule, classes::TComponent, &kResources)

TEST(ReportResource, ADataModuleDeclaresReportsWithTemplatesDatasetsCallbacksAndExports) {
    TTestDataModule dm(nullptr);
    // Reads the resource registered for the class and fills the module's pointers. The assertion
    // after it guards every later use of them.
    ASSERT_TRUE(classes::InitInheritedComponent(&dm));
    ASSERT_TRUE(dm.frxRptA && dm.frxRptB && dm.frxXLSExport1);
    // Each report owns its own copy of the template's objects.
    EXPECT_NE(dm.frxRptA->FindObject("Memo3"), nullptr);
    EXPECT_NE(dm.frxRptB->FindObject("Memo3"), dm.frxRptA->FindObject("Memo3"));
    // Template objects are owned by their report, so a search in the data module does not see
    // them. This is what lets two reports each hold a Memo3.
    EXPECT_EQ(dm.FindComponent("Memo3"), nullptr);
    ASSERT_EQ(dm.frxRptA->DataSets().size(), 1u);
    EXPECT_EQ(dm.frxRptA->OnGetValue.MethodName(), "frxRptAGetValue");

    ASSERT_TRUE(dm.frxRptA->PrepareReport(true));
    const auto& page = dm.frxRptA->PreparedPages().Pages.at(0);
    EXPECT_EQ(TextNamed(page, "CdsTitulosTitulo")->Text, "Fuente Información : ACUMULADOS.");
    EXPECT_EQ(TextNamed(page, "Memo3")->Text, "MorveX: MNmDorva");
    // One page means one footer, and so one request. The field [CdsTitulos."TITULO"] is answered
    // by the dataset and never reaches the callback.
    EXPECT_EQ(dm.asked, std::vector<std::string>{"gStNomProg"});

    EXPECT_EQ(dm.frxXLSExport1->FileName, "RptNmRTiCo.xls");
    ASSERT_TRUE(dm.frxRptA->Export(*dm.frxXLSExport1));
    EXPECT_EQ(dm.frxXLSExport1->exported, std::vector<std::size_t>{1});

    // The second report has no datasets: it cannot run.
    EXPECT_THROW(dm.frxRptB->PrepareReport(true), report::EReportError);
    // A dataset component that goes is dropped from the reports using it.
    delete dm.FindComponent("frxDBCdsTitulos");
    // The report must not keep a pointer to the deleted component. With its list empty, the same
    // template that ran above now fails its run instead of reading a dead dataset.
    EXPECT_TRUE(dm.frxRptA->DataSets().empty());
    EXPECT_THROW(dm.frxRptA->PrepareReport(true), report::EReportError);
}

TEST(ReportResource, BadDeclarationsAreLoadErrors) {
    struct Case { const char* report; const char* mention; };
    // Each entry gives one faulty line for the report and a piece of the message it must cause,
    // enough to show that the error names the culprit.
    const Case cases[] = {
        {"Template = 'frxRptMissing'", "Report template frxRptMissing not found"},
        {"Datasets = <item DataSet = NoSuchComponent end>", "Invalid reference NoSuchComponent"},
        {"Datasets = <item DataSet = frxRpt end>", "frxRpt is no report dataset"},
        {"Datasets = <item DataSet = frxDBCdsTitulos DataSetName = 'Otra' end>", "has the user name CdsTitulos, not Otra"},
        {"Datasets = <item Name = 'x' end>", "unknown item property Name"},
        {"OnGetValue = NoSuchCallback", "Method 'NoSuchCallback'"},
    };
    for (const auto& c : cases) {
        // The dataset is always declared, with the user name CdsTitulos. That makes 'Otra' a
        // contradiction and frxRpt, which exists but is a report, a reference of the wrong kind.
        std::string text = std::string("object DtmTest: TTestDataModule\n object frxDBCdsTitulos: TTestReportDataSet\n"
                                       "  UserName = 'CdsTitulos'\n end\n object frxRpt: TfrxReport\n  ") +
                           c.report + "\n end\nend\n";
        // A fresh module for each case, so components left by a load that broke off cannot affect
        // the next.
        TTestDataModule dm(nullptr);
        try {
            classes::TReader reader(&dm, "TTestDataModule");
            reader.Read(classes::ParseResource(text, "TTestDataModule"));
            // Finish stands inside the try as well, so a fault counts whether it is raised while
            // parsing, reading or finishing.
            reader.Finish();
            ADD_FAILURE() << "no error for " << c.report;
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
        }
    }
}

TEST(ReportOutput, ShowReportHandsThePagesToThePreviewAndExportNeedsAPreparedReport) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kTemplateA, "A");
    TMemoryDataSet titulos("CdsTitulos", {"TITULO"}, {{"uno"}});
    rpt.AddDataSet(&titulos);
    rpt.OnGetValue = [](const std::string&, rtl::Variant& v) { v = rtl::Variant("x"); };

    TTestExport filter(nullptr);
    // Refused before the filter is called: the last check of this test finds one entry in
    // exported, not two.
    EXPECT_THROW(rpt.Export(filter), report::EReportError);
    {
        // With no preview connected the class library's preview window
        // shows the pages, through the user-interface driver.
        vcl::TScriptedDriver driver;
        // The driver serves user-interface calls while the scope lives. The second block has a
        // driver of its own, so its null LastPreview says nothing was shown there.
        vcl::TUiDriverScope scope(driver);
        ASSERT_TRUE(rpt.ShowReport(true));
        ASSERT_NE(driver.LastPreview(), nullptr);
        EXPECT_EQ(driver.LastPreview()->Pages.size(), 1u);
        // The window keeps the very pages shown, not a copy, and a later run
        // of the report leaves them as they were.
        const pages::TPreparedPages* shown = driver.LastPreview();
        EXPECT_EQ(shown, &rpt.PreparedPages());
        // With false the pages of the earlier run are kept and the new one is added, 1 + 1 = 2.
        // The window still holds one page, so the report must go on in another page set and not
        // append to the one on show.
        ASSERT_TRUE(rpt.PrepareReport(false));
        EXPECT_EQ(rpt.PreparedPages().Pages.size(), 2u);
        EXPECT_EQ(driver.LastPreview(), shown);
        EXPECT_EQ(shown->Pages.size(), 1u);
    }

    {
        // The report's own OnPreview takes the pages instead of the driver.
        vcl::TScriptedDriver driver;
        vcl::TUiDriverScope scope(driver);
        std::vector<std::string> shown;
        rpt.OnPreview = [&](const pages::TPreparedPages& p) { shown.push_back("own " + std::to_string(p.Pages.size())); };
        ASSERT_TRUE(rpt.ShowReport(true));
        EXPECT_EQ(shown, (std::vector<std::string>{"own 1"}));
        EXPECT_EQ(driver.LastPreview(), nullptr);
    }
    ASSERT_TRUE(rpt.Export(filter));
    // The last ShowReport(true) started afresh, so one page is exported and not the two from the
    // run before it.
    EXPECT_EQ(filter.exported, std::vector<std::size_t>{1});
}
