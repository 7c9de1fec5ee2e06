// The band events of the six templates as the grouped rows are walked:
// group type, cost centre and employee open outermost first and close
// innermost first, the detail band runs after the main data, and the page
// header's procedure runs on every page of the one template that names it.
#include <gtest/gtest.h>

#include <algorithm>

#include "template_bench.h"

using templates::TTemplateBench;

namespace {

// The calls a template should make, put together break by break.
class TExpectedCalls {
public:
    explicit TExpectedCalls(const templates::TTemplateInfo& info) : info_(info) {}

    // A page starts: its header's procedure, in the template that names one.
    TExpectedCalls& Page() {
        if (info_.headerHandler) Add({"PageHeader1OnBeforePrint"});
        return *this;
    }
    // Groups open from `level` (1 type, 2 cost centre, 3 employee) inwards;
    // the type's header asks for a new page before it prints.
    TExpectedCalls& Open(int level, bool newPage = false) {
        if (level <= 1) {
            Add({"GroupHeader1OnBeforePrint"});
            if (newPage) Page();
            Add({"GroupHeader1OnAfterPrint"});
        }
        if (level <= 2) Add({"GroupHeader2OnBeforePrint", "GroupHeader2OnAfterPrint"});
        return Add({"GroupHeader3OnBeforePrint"});
    }
    TExpectedCalls& Row() { return Add({"MasterData1OnBeforePrint", "MasterData1OnAfterPrint"}); }
    // Groups close from the employee outwards to `level`.
    TExpectedCalls& Close(int level) {
        Add({"GroupFooter3OnBeforePrint", "GroupFooter3OnAfterPrint"});
        if (level <= 2) Add({"GroupFooter2OnBeforePrint", "GroupFooter2OnAfterPrint"});
        if (level <= 1) Add({"GroupFooter1OnBeforePrint", "GroupFooter1OnAfterPrint"});
        return *this;
    }
    TExpectedCalls& DetailRows(int n) {
        for (int i = 0; i < n; ++i) Add({"MasterData2OnAfterPrint"});
        return *this;
    }
    TExpectedCalls& End() {
        if (info_.summary) Add({"ReportSummary1OnBeforePrint"});
        return *this;
    }

    const std::vector<std::string>& Calls() const { return calls_; }

private:
    TExpectedCalls& Add(std::initializer_list<const char*> names) {
        calls_.insert(calls_.end(), names.begin(), names.end());
        return *this;
    }
    const templates::TTemplateInfo& info_;
    std::vector<std::string> calls_;
};

} // namespace

TEST(TemplateWalk, EveryGroupBreakRunsItsHeadersAndFootersInOrder) {
    for (const templates::TTemplateInfo& info : templates::AllTemplates()) {
        SCOPED_TRACE(info.name);
        TTemplateBench bench(info.name);
        const pages::TPreparedPages& pages = bench.Prepare();

        TExpectedCalls expected(info);
        expected.Page();
        expected.Open(1).Row();                 // 1001, group 1
        expected.Row().Close(3);                // 1001, group 2: the employee ends
        expected.Open(3).Row().Close(2);        // 1002 ends the first cost centre
        expected.Open(2).Row().Close(1);        // 1003 ends the first type
        expected.Open(1, true).Row().Close(2);  // the deductions start a page
        expected.Open(2).Row().Close(1);
        expected.DetailRows(1).End();           // the last row's one detail row
        EXPECT_EQ(bench.calls, expected.Calls());
        EXPECT_EQ(pages.Pages.size(), 2u);
    }
}

TEST(TemplateWalk, WithoutGroupedRowsOnlyThePageFrameAndTheSummaryRun) {
    for (const templates::TTemplateInfo& info : templates::AllTemplates()) {
        SCOPED_TRACE(info.name);
        TTemplateBench bench(info.name, {});
        const pages::TPreparedPages& pages = bench.Prepare();
        EXPECT_EQ(bench.calls, TExpectedCalls(info).Page().End().Calls());
        ASSERT_EQ(pages.Pages.size(), 1u);
        EXPECT_FALSE(templates::AnyTextContains(pages, "Total  por"));
        if (!info.preview) continue;
        const pages::TPreparedPage& page = pages.Pages[0];
        EXPECT_EQ(templates::PageTexts(page, "Memo1"), std::vector<std::string>{"NOMINA - Grupos de Conceptos"});
        EXPECT_EQ(templates::PageTexts(page, info.countMemo),
                  std::vector<std::string>{"Número de Registros de Detalle: 0"});
        EXPECT_EQ(templates::PageTexts(page, "Memo4"), std::vector<std::string>{"Usuario: ADMIN"});
    }
}

TEST(TemplateWalk, ATypeWhoseBandsAreHiddenIsNotCountedAsDetail) {
    // As the script hides a type without selected groups: its bands print
    // nothing, its procedures still run, its rows are not counted.
    for (const char* name : {"frxRptNmDORVA", "frxRptNmRTiCo", "frxRptNmRTCRE"}) {
        SCOPED_TRACE(name);
        TTemplateBench bench(name);
        bench.also["GroupHeader1OnBeforePrint"] = [&bench](report::TBand&) {
            const bool show = bench.agrupado.Value("COD_TGRU").AsInteger() == 1;
            for (const char* band : {"GroupHeader1", "GroupHeader2", "GroupHeader3", "MasterData1", "GroupFooter1",
                                     "GroupFooter2", "GroupFooter3"})
                bench.rpt.Object<report::TBand>(band).Visible = show;
        };
        const pages::TPreparedPages& pages = bench.Prepare();
        EXPECT_EQ(std::count(bench.calls.begin(), bench.calls.end(), "GroupFooter3OnBeforePrint"), 5);
        EXPECT_EQ(TextsNamed(pages, bench.info.countMemo),
                  std::vector<std::string>{"Número de Registros de Detalle: 4"});
        EXPECT_EQ(TextsNamed(pages, "Memo18").size(), 1u);  // the one visible type footer
    }
}
