// Progress of long work through the driver: the steps a task reports, how
// often, and what a task nested in another reports.
#include <gtest/gtest.h>

#include <stdexcept>

#include "vcl_fixture.h"

using namespace vcltest;

namespace {

using ProgressTest = TVclTest;

// Reduces the record to its counts, so that a whole run can be compared in one expectation.
std::vector<long long> DoneCounts(const std::vector<vcl::TProgressStep>& steps) {
    std::vector<long long> done;
    for (const auto& s : steps) done.push_back(s.Done);
    return done;
}

TEST_F(ProgressTest, AKnownTotalReportsEachHundredthOnceAndTheEnd) {
    struct TCase {
        long long total;
        // With 250 rows a hundredth is 2.5 rows: steps 1 and 2 report nothing, step 3 reports the
        // first. With 3 rows each step crosses a new hundredth (33, 66, 100), which gives 3
        // reports. With 0 rows the loop never runs.
        std::size_t steps;  // the start, each hundredth reached, the end
    } cases[] = {{100000, 1 + 100 + 1}, {250, 1 + 100 + 1}, {3, 1 + 3 + 1}, {0, 1 + 1}};
    for (const TCase& c : cases) {
        // The record builds up across tasks, so it is emptied before each case is counted.
        driver.Reset();
        {
            vcl::TProgressTask task("report frxRpt", "rows", c.total);
            for (long long done = 1; done <= c.total; ++done) task.Step(done);
            task.Finish();
        }
        const auto& steps = driver.ProgressRecord();
        ASSERT_EQ(steps.size(), c.steps) << c.total;
        EXPECT_EQ(steps.front().Task, "report frxRpt");
        EXPECT_EQ(steps.front().Unit, "rows");
        EXPECT_EQ(steps.front().Done, 0);
        EXPECT_EQ(steps.front().Total, c.total);
        EXPECT_FALSE(steps.front().Finished);
        EXPECT_TRUE(steps.back().Finished);
        EXPECT_EQ(steps.back().Done, c.total);
        // Equal neighbours are allowed: the last hundredth and the end both carry the full total.
        for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].Done, steps[i - 1].Done);
    }
}

TEST_F(ProgressTest, AnUnknownTotalReportsEveryNUnits) {
    {
        // A total of -1 stands for unknown, and the last argument is the reporting interval. Rows
        // 21 to 25 don't fill another ten, so the 25 comes from Finish.
        vcl::TProgressTask task("statement DtsAgrupado", "rows", -1, 10);
        for (long long done = 1; done <= 25; ++done) task.Step(done);
        task.Finish(25);
    }
    EXPECT_EQ(DoneCounts(driver.ProgressRecord()), (std::vector<long long>{0, 10, 20, 25}));
    EXPECT_EQ(driver.ProgressRecord().front().Total, -1);
}

TEST_F(ProgressTest, FailedWorkStillEndsItsTaskAndNestedWorkReportsNothing) {
    try {
        vcl::TProgressTask walk("report frxRpt", "rows", 4);
        walk.Step(1);
        EXPECT_TRUE(vcl::TProgressTask::Active());
        {
            // While walk is active this task reports neither its start nor its end, and its count
            // of 7 doesn't leak into the outer one.
            vcl::TProgressTask detail("statement DtsDetalle", "rows", -1);
            detail.Finish(7);
        }
        walk.Step(2);
        throw std::runtime_error("the walk failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(vcl::TProgressTask::Active());
    const auto& steps = driver.ProgressRecord();
    ASSERT_EQ(steps.size(), 4u);
    for (const auto& s : steps) EXPECT_EQ(s.Task, "report frxRpt");
    // The start, two steps (25 and 50 per cent of 4), then the end. The exception skips Finish, so
    // the end is reported while walk is being destroyed, with the last count it had reached, 2.
    EXPECT_EQ(DoneCounts(steps), (std::vector<long long>{0, 1, 2, 2}));
    EXPECT_TRUE(steps.back().Finished);
    // Interactions and progress are kept apart.
    EXPECT_TRUE(driver.Record().empty());
}

TEST_F(ProgressTest, TheDefaultDriverInterfaceIgnoresProgress) {
    // Only the interactions are overridden. That this struct can be created at all shows that
    // progress reporting has a default body.
    struct TSilent : vcl::TUiDriver {
        vcl::TModalResult MessageBox(vcl::TMsgDlgType, const std::string&, const std::string&,
                                     vcl::TMsgDlgButtons) override { return vcl::mrOk; }
        bool ExecuteDialog(const std::string&, nlohmann::json&) override { return false; }
        void Preview(const std::string&, const pages::TPreparedPages&) override {}
        void ShowError(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    } silent;
    // Takes the place of the fixture's driver until the test ends. The order of declaration
    // matters: task is destroyed first, then scope, and silent outlives both.
    vcl::TUiDriverScope scope(silent);
    vcl::TProgressTask task("pdf a.pdf", "pages", 2);
    task.Finish();
    EXPECT_TRUE(driver.ProgressRecord().empty());
}

} // namespace
