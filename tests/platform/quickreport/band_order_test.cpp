// The order in which a run calls the report's and the bands' handlers:
// headers outermost first, footers innermost first and on the last row of
// their group, a new page per group, page frame on every page, summary
// after the last row.
#include <gtest/gtest.h>

#include "qr_fixture.h"

using namespace qrtest;
using V = rtl::Variant;
using Log = std::vector<std::string>;

namespace {

// The cell types follow the columns that SetRows declares: a 16-bit integer for the SmallInt TIPO,
// an int for EMPL and a double for VALOR.
std::vector<V> Row(int tipo, int empl, double valor = 1) { return {V(std::int16_t(tipo)), V(empl), V(valor)}; }

// Report() pastes this text among the properties of Rep, ahead of the bands, so each line carries
// the four-space indent and its own line end.
const std::string kSettings = "    Options = [FirstPageHeader, LastPageFooter]\n    PrintIfEmpty = False\n";

} // namespace

// The rows form two types and three employees. Both rows of employee 10 fall into one GE group, so
// DT runs twice between GE 10 and FE 10. At the change to type 2 both groups close, FE before FT,
// and then both open again, GT before GE.
TEST(QuickReportBandOrder, GroupsChangeFootersInnermostFirstHeadersOutermostFirstAndATypeStartsAPage) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10), Row(1, 10), Row(1, 11), Row(2, 20)});
    host.Load(Report(kSettings, TypeAndEmployeeBands()));
    host.Rep->Prepare();

    // BandBefore logs the EMPL of the row that is current at that moment. A footer therefore shows
    // the last row of the group it closes, FE 10 and not FE 11, while the headers show the first
    // row of the group they open. The first GT stays on page 1 although it has ForceNewPage.
    const Log expected = {
        "report",
        "p1 PH 10", "p1 CH 10", "p1 GT 10", "p1 GE 10", "p1 DT 10", "p1 DT 10", "p1 FE 10",
        "p1 GE 11", "p1 DT 11", "p1 FE 11", "p1 FT 11",
        // The second type starts a page: the frame sees the row it continues with.
        "p1 PF 20", "p2 PH 20", "p2 CH 20", "p2 GT 20", "p2 GE 20", "p2 DT 20", "p2 FE 20", "p2 FT 20",
        "p2 SM 20", "p2 PF 20"};
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(host.Rep->PageCount(), 2);
    // The count covers the whole run, both pages together, and takes each of the four rows once.
    EXPECT_EQ(host.Rep->DetailCount(), 4);
}

TEST(QuickReportBandOrder, WithoutForceNewPageTheGroupsGoOnOnTheSamePage) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10), Row(2, 20)});
    host.Load(Report(kSettings, TypeAndEmployeeBands("ForceNewPage = False\n")));
    host.Rep->Prepare();
    // FT 10 is followed directly by GT 20: no PF, PH or CH comes between them, and the page frame
    // appears once for the whole run.
    const Log expected = {"report",   "p1 PH 10", "p1 CH 10", "p1 GT 10", "p1 GE 10", "p1 DT 10", "p1 FE 10",
                          "p1 FT 10", "p1 GT 20", "p1 GE 20", "p1 DT 20", "p1 FE 20", "p1 FT 20", "p1 SM 20",
                          "p1 PF 20"};
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(host.Rep->PageCount(), 1);
}

TEST(QuickReportBandOrder, ASuppressedBandTakesNoRoomWhileTheGroupLogicGoesOn) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10), Row(1, 11)});
    // BandBefore writes its log entry before it looks at this set, so GE and DT still appear in
    // host.log. Only the AfterPrint records and the prepared page show that they did not print.
    host.suppress = {"GE", "DT"};
    host.Load(Report(kSettings, TypeAndEmployeeBands()));
    Log turns;
    // The entries have the same form as those BandAfter writes, so the two lists can be compared
    // as a whole: the event must fire once per turn, in the same order and with the same flag.
    host.Rep->OnBandTurn = [&](TQRCustomBand* band, bool printed) {
        turns.push_back(band->Name() + (printed ? " 1" : " 0"));
    };
    host.Rep->Prepare();

    const Log expected = {"report",   "p1 PH 10", "p1 CH 10", "p1 GT 10", "p1 GE 10", "p1 DT 10", "p1 FE 10",
                          "p1 GE 11", "p1 DT 11", "p1 FE 11", "p1 FT 11", "p1 SM 11", "p1 PF 11"};
    EXPECT_EQ(host.log, expected);
    // AfterPrint follows every turn and tells whether the band printed.
    EXPECT_EQ(host.printed, (Log{"PH 1", "CH 1", "GT 1", "GE 0", "DT 0", "FE 1", "GE 0", "DT 0", "FE 1", "FT 1",
                                  "SM 1", "PF 1"}));
    EXPECT_EQ(turns, host.printed);
    // The employee footers follow the type header directly: 10 mm margin,
    // 20 mm page header, 10 mm column header, 6 mm type header.
    const auto& page = host.Rep->PreparedPages().Pages.at(0);
    std::vector<double> tops;
    for (const auto& o : page.Objects)
        if (auto* t = std::get_if<pages::TPageText>(&o); t && t->Name == "FELbl") tops.push_back(t->Top);
    ASSERT_EQ(tops.size(), 2u);
    // The 0.5 mm is the label's own Top within the band, as Band() sets it. The first label lies
    // at 46.5 mm and the second at 51.5 mm, one FE height of 5 mm lower. Had GE or DT taken room,
    // both would lie deeper.
    EXPECT_NEAR(tops[0], pages::MillimetresToUnits(10 + 20 + 10 + 6 + 0.5), 1e-6);
    EXPECT_NEAR(tops[1], pages::MillimetresToUnits(10 + 20 + 10 + 6 + 5 + 0.5), 1e-6);
    for (const auto& o : page.Objects)
        if (auto* t = std::get_if<pages::TPageText>(&o)) { EXPECT_NE(t->Name, "GELbl"); }
}

TEST(QuickReportBandOrder, ABandThatDoesNotFitGoesToANewPageWithTheFrameOnTheRowItContinuesWith) {
    TQRTestHost host(nullptr);
    // 279.4 mm paper less 20 mm margins, 20 mm header, 10 mm column header
    // and 10 mm footer leave 219.4 mm: a 6 mm type header and 53 details of
    // 4 mm fit (218 mm), the 54th does not.
    std::vector<std::vector<V>> rows;
    // Each row has its own EMPL, so a log entry such as "p1 DT 54" names exactly one turn. The
    // single TIPO keeps group GT open over all 60 rows, and no footer falls between the details.
    for (int i = 1; i <= 60; ++i) rows.push_back(Row(1, i));
    host.SetRows(rows);
    std::string bands = Band("PH", "rbPageHeader", 20) + Band("CH", "rbColumnHeader", 10) +
                        Group("GT", "Qry.TIPO", "FT", 6) + Band("DT", "rbDetail", 4) + Band("FT", "rbGroupFooter", 8) +
                        Band("SM", "rbSummary", 7) + Band("PF", "rbPageFooter", 10);
    host.Load(Report(kSettings, bands));
    host.Rep->Prepare();

    ASSERT_EQ(host.Rep->PageCount(), 2);
    // An entry that was not logged gives log.size(). If both entries of a comparison are missing,
    // the added 1 still makes it fail, so two missing entries cannot pass as neighbours.
    auto at = [&](const std::string& entry) {
        return std::find(host.log.begin(), host.log.end(), entry) - host.log.begin();
    };
    // Detail 54 calls its handler, finds no room, and the page changes
    // before it prints: the new page's frame sees row 54.
    EXPECT_EQ(at("p1 DT 54") + 1, at("p1 PF 54"));
    EXPECT_EQ(at("p1 PF 54") + 1, at("p2 PH 54"));
    EXPECT_EQ(at("p2 PH 54") + 1, at("p2 CH 54"));
    // DT 55 comes right after the column header, because the handler of detail 54 already ran on
    // page 1 and is not called again when the band prints on page 2.
    EXPECT_EQ(at("p2 CH 54") + 1, at("p2 DT 55"));
    const auto& page2 = host.Rep->PreparedPages().Pages.at(1);
    int details = 0;
    double firstTop = 1e9;
    for (const auto& o : page2.Objects)
        if (auto* t = std::get_if<pages::TPageText>(&o); t && t->Name == "DTLbl") {
            ++details;
            firstTop = std::min(firstTop, t->Top);
        }
    // Details 54 to 60 are on the second page. Detail 54 counts here although its log entry says
    // p1.
    EXPECT_EQ(details, 7);
    // The type header is not repeated, since GT does not ask for it, so the first detail follows
    // the 10 mm margin and the two headers directly: 40 mm plus the label's 0.5 mm.
    EXPECT_NEAR(firstTop, pages::MillimetresToUnits(10 + 20 + 10 + 0.5), 1e-6);
    // The page footer sits at the foot of every page.
    for (const auto& page : host.Rep->PreparedPages().Pages)
        for (const auto& o : page.Objects)
            if (auto* t = std::get_if<pages::TPageText>(&o); t && t->Name == "PFLbl") {
                // The footer is placed from the bottom up: paper length less the 10 mm margin and
                // its own height of 10 mm, whatever room the bands above leave free. This matters
                // on page 2, which is only partly filled.
                EXPECT_NEAR(t->Top, pages::MillimetresToUnits(279.4 - 10 - 10 + 0.5), 1e-6);
            }
}

TEST(QuickReportBandOrder, FirstPageHeaderAndLastPageFooterDecideTheFrameOfTheFirstAndLastPage) {
    struct Case {
        std::string options;
        Log frame;  // the page headers and footers, in order
    };
    const std::vector<Case> cases = {
        {"[FirstPageHeader, LastPageFooter]", {"p1 PH", "p1 PF", "p2 PH", "p2 PF"}},
        {"[FirstPageHeader]", {"p1 PH", "p1 PF", "p2 PH"}},
        {"[LastPageFooter]", {"p1 PF", "p2 PH", "p2 PF"}},
        {"[]", {"p1 PF", "p2 PH"}},
    };
    for (const Case& c : cases) {
        TQRTestHost host(nullptr);
        // Two types with ForceNewPage give exactly two pages, so one is the first and the other
        // the last, and each option affects just one of them.
        host.SetRows({Row(1, 10), Row(2, 20)});
        host.Load(Report("    Options = " + c.options + "\n", TypeAndEmployeeBands()));
        host.Rep->Prepare();
        Log frame;
        // An entry reads "p1 PH 10". The spaces around the band name keep "report" out, and
        // cutting at the last space drops the row, which leaves "p1 PH".
        for (const std::string& e : host.log)
            if (e.find(" PH ") != std::string::npos || e.find(" PF ") != std::string::npos)
                frame.push_back(e.substr(0, e.rfind(' ')));
        EXPECT_EQ(frame, c.frame) << c.options;
        // The column header prints on every page whatever the options.
        EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(),
                                [](const std::string& e) { return e.find(" CH ") != std::string::npos; }),
                  2)
            << c.options;
    }
}

TEST(QuickReportBandOrder, AnEmptyDatasetPrintsNothingUnlessPrintIfEmpty) {
    for (bool printIfEmpty : {false, true}) {
        TQRTestHost host(nullptr);
        // The packet still declares its three columns and only has no rows. Row() then gives "-",
        // which is what the entries below show.
        host.SetRows({});
        host.Load(Report("    Options = [FirstPageHeader, LastPageFooter]\n    PrintIfEmpty = " +
                             std::string(printIfEmpty ? "True" : "False") + "\n",
                         TypeAndEmployeeBands()));
        host.Rep->Prepare();
        if (printIfEmpty) {
            // With PrintIfEmpty the page frame, column header and summary print once, while
            // groups, their footers and the detail get no turn because there is no row to open
            // them. The report's own handler runs in both cases.
            EXPECT_EQ(host.log, (Log{"report", "p1 PH -", "p1 CH -", "p1 SM -", "p1 PF -"}));
            EXPECT_EQ(host.Rep->PageCount(), 1);
        } else {
            EXPECT_EQ(host.log, (Log{"report"}));
            EXPECT_EQ(host.Rep->PageCount(), 0);
        }
    }
}

TEST(QuickReportBandOrder, TheReportsBeforePrintCanCancelTheRun) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10)});
    // ReportBefore passes this value on through its var parameter, after logging "report".
    host.printReport = false;
    host.Load(Report(kSettings, TypeAndEmployeeBands()));
    host.Rep->Prepare();
    EXPECT_EQ(host.log, (Log{"report"}));
    EXPECT_EQ(host.Rep->PageCount(), 0);
    EXPECT_THROW(host.Rep->ShowPreparedReport(), quickreport::EQuickReportError);
    // The two calls differ on a run without pages: ShowPreparedReport throws, while Preview must
    // return quietly and must not call this handler.
    host.Rep->OnPreview = [](const pages::TPreparedPages&) { ADD_FAILURE() << "an empty run was shown"; };
    host.Rep->Preview();
}

TEST(QuickReportBandOrder, AHandlerMayAskForANewPageAndReprintedHeadersComeBackOnIt) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10), Row(1, 11), Row(1, 12)});
    host.onBefore = [&](TQRCustomBand& band) {
        // The test on the row limits the request to the first employee footer; without it FE 11
        // and FE 12 would ask for a page too. BandBefore has logged "p1 FE 10" by then, so that
        // entry comes before the page change.
        if (band.Name() == "FE" && host.Row() == "10") host.Rep->NewPage();
    };
    // The helper indents only the first line of this text, so the second property brings its own
    // six spaces.
    host.Load(Report(kSettings, TypeAndEmployeeBands("ForceNewPage = True\n      ReprintOnNewPage = True\n")));
    host.Rep->Prepare();
    // GT comes back on page 2 with row 10 still current, since the page changed within the footer
    // of that row. GE has no ReprintOnNewPage and does not return until employee 11 opens a new
    // group.
    const Log expected = {"report",   "p1 PH 10", "p1 CH 10", "p1 GT 10", "p1 GE 10", "p1 DT 10", "p1 FE 10",
                          "p1 PF 10", "p2 PH 10", "p2 CH 10", "p2 GT 10", "p2 GE 11", "p2 DT 11", "p2 FE 11",
                          "p2 GE 12", "p2 DT 12", "p2 FE 12", "p2 FT 12", "p2 SM 12", "p2 PF 12"};
    EXPECT_EQ(host.log, expected);
}

TEST(QuickReportBandOrder, ANewPageOutsideTheBodyIsRefused) {
    TQRTestHost host(nullptr);
    host.SetRows({Row(1, 10)});
    host.onBefore = [&](TQRCustomBand& band) {
        if (band.Name() == "PH") host.Rep->NewPage();
    };
    host.Load(Report(kSettings, TypeAndEmployeeBands()));
    // The error raised by NewPage inside the handler passes out through Prepare, and the run must
    // still clean up after itself: no pages are kept and Running() is false again.
    EXPECT_THROW(host.Rep->Prepare(), quickreport::EQuickReportError);
    EXPECT_EQ(host.Rep->PageCount(), 0);  // the pages of a failed run are dropped
    EXPECT_FALSE(host.Rep->Running());
    // With no run in progress there is no page to end, so the call is refused here too.
    EXPECT_THROW(host.Rep->NewPage(), quickreport::EQuickReportError);
}

TEST(QuickReportBandOrder, BandsFillTheColumnsOfAPageOneAfterTheOther) {
    TQRTestHost host(nullptr);
    std::vector<std::vector<V>> rows;
    for (int i = 1; i <= 30; ++i) rows.push_back(Row(1, i));
    host.SetRows(rows);
    // Two columns of 92.95 mm; 279.4 - 20 - 20 (header) = 239.4 mm hold 23
    // details of 10 mm per column.
    host.Load(Report(kSettings + "    Page.Columns = 2\n    Page.ColumnSpace = 10\n",
                     Band("PH", "rbPageHeader", 20) + Band("DT", "rbDetail", 10)));
    host.Rep->Prepare();
    ASSERT_EQ(host.Rep->PageCount(), 1);
    std::vector<double> lefts;
    for (const auto& o : host.Rep->PreparedPages().Pages[0].Objects)
        if (auto* t = std::get_if<pages::TPageText>(&o); t && t->Name == "DTLbl") lefts.push_back(t->Left);
    ASSERT_EQ(lefts.size(), 30u);
    // The labels were collected in print order, so index 22 is the last detail of the first column
    // and index 23 the first of the second. The added 1 mm is the label's Left within its band.
    EXPECT_NEAR(lefts[22], pages::MillimetresToUnits(10 + 1), 1e-6);
    EXPECT_NEAR(lefts[23], pages::MillimetresToUnits(10 + 92.95 + 10 + 1), 1e-6);
}
