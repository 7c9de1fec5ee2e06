// A whole request tells the driver how far its long work has come: the
// grouped statement, the walks of the preview and of its spreadsheet twin,
// the .xls and the PDF.
#include "module_fixture.h"

#include <algorithm>

#include "platform/render/render.h"
#include "platform/vcl/user_actions.h"
#include "request_steps.h"

namespace {

class ProgressTest : public ModuleTest {};

// The steps of one task, in order.
std::vector<vcl::TProgressStep> StepsOf(const std::vector<vcl::TProgressStep>& all, const std::string& task) {
    std::vector<vcl::TProgressStep> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const auto& s) { return s.Task == task; });
    return out;
}

// A task's steps run from 0 to its end in order, at most one per hundredth.
void ExpectWholeTask(const std::vector<vcl::TProgressStep>& steps, const std::string& unit, long long total) {
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LE(steps.size(), 102u);
    EXPECT_EQ(steps.front().Done, 0);
    EXPECT_EQ(steps.front().Unit, unit);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_FALSE(steps[i].Finished);
    EXPECT_TRUE(steps.back().Finished);
    EXPECT_EQ(steps.back().Done, total);
}

TEST_F(ProgressTest, TheRequestReportsItsStatementsWalksAndFiles) {
    const std::uintptr_t handle = module_->Load(Args());
    host::TRequestChoices request = RequestFrom2000({"Salario", "Auxilios"});
    request.Excel = true;
    ASSERT_TRUE(host::ActRequest(handle, driver_, request));
    const std::size_t before = driver_.ProgressRecord().size();
    host::PressPreview(vcl::user::Form(handle));
    for (const auto& r : driver_.RecordOf(vcl::TUiInteraction::Error)) ADD_FAILURE() << r.Describe();
    ASSERT_NE(driver_.LastPreview(), nullptr);
    const std::string pdf = (dir_ / "preview.pdf").string();
    render::RenderPdf(*driver_.LastPreview(), pdf);
    const std::vector<vcl::TProgressStep> steps(driver_.ProgressRecord().begin() + before,
                                                driver_.ProgressRecord().end());

    const auto grouped = StepsOf(steps, "statement QryAgrupado");
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0].Total, -1);
    EXPECT_TRUE(grouped[1].Finished);
    const long long rows = grouped[1].Done;
    ASSERT_GT(rows, 0);
    ExpectWholeTask(StepsOf(steps, "report frxRptNmDORVA QryAgrupado"), "rows", rows);
    ExpectWholeTask(StepsOf(steps, "report frxRptNmDORVAExcel QryAgrupado"), "rows", rows);
    const std::string xls = (dir_ / "docs" / "Tolvane" / "Morvex" / "MNmDorva" / "RptNmDORVA.xls").string();
    ExpectWholeTask(StepsOf(steps, "xls " + xls), "steps", 3);
    ExpectWholeTask(StepsOf(steps, "pdf " + pdf), "pages",
                    static_cast<long long>(driver_.LastPreview()->Pages.size()));

    // The statements opened for every row of a walk belong to the walk: none
    // reports between the walk's start and its end.
    const auto walkStart = std::find_if(steps.begin(), steps.end(),
                                        [](const auto& s) { return s.Task == "report frxRptNmDORVA QryAgrupado"; });
    const auto walkEnd = std::find_if(walkStart, steps.end(), [](const auto& s) { return s.Finished; });
    ASSERT_NE(walkEnd, steps.end());
    for (auto s = walkStart; s != walkEnd; ++s) EXPECT_EQ(s->Task, "report frxRptNmDORVA QryAgrupado");
    module_->Unload();
}

} // namespace
