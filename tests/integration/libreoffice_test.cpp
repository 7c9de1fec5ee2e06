// The three reports' spreadsheets, opened by LibreOffice (converted to CSV
// headless, cells as shown): every figure of the report is in the sheet, in
// the order the report prints it.
#include "module_fixture.h"

#include <algorithm>
#include <regex>

#include "libreoffice.h"
#include "platform/vcl/user_actions.h"
#include "request_steps.h"

namespace {

// Makes three previews on one loaded form, each with its spreadsheet, and compares the figures of
// the two. ReportFigures takes them from the prepared pages and SheetFigures from the CSV rows,
// both through kFigure, so the two lists can be compared element by element. The previews come
// first, and the files they leave are converted together after the module is unloaded.
class LibreOfficeTest : public ModuleTest {};

const std::regex kFigure(R"(\(?-?\d{1,3}(,\d{3})*\.\d\d\)?)");

// The report's figures ("1,234.50", "(12.00)") in reading order: page by
// page, line by line, left to right.
std::vector<std::string> ReportFigures(const pages::TPreparedPages& prepared) {
    std::vector<std::string> figures;
    for (const pages::TPreparedPage& page : prepared.Pages) {
        std::vector<const pages::TPageText*> texts;
        for (const auto& object : page.Objects)
            if (const auto* t = std::get_if<pages::TPageText>(&object))
                if (std::regex_match(t->Text, kFigure)) texts.push_back(t);
        // Tops up to 0.5 apart count as one line: texts at 100.0 and 100.4 are ordered by Left,
        // while one at 100.6 follows one at 100.0.
        std::stable_sort(texts.begin(), texts.end(), [](const auto* a, const auto* b) {
            return a->Top + 0.5 < b->Top || (std::abs(a->Top - b->Top) <= 0.5 && a->Left < b->Left);
        });
        for (const auto* t : texts) figures.push_back(t->Text);
    }
    return figures;
}

// Labels and empty cells drop out, so a figure's column does not matter, but a lost, added or
// reordered figure changes the list.
std::vector<std::string> SheetFigures(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> figures;
    for (const auto& row : rows)
        for (const std::string& cell : row)
            if (std::regex_match(cell, kFigure)) figures.push_back(cell);
    return figures;
}

TEST_F(LibreOfficeTest, EachReportsSpreadsheetHoldsTheReportsFigures) {
    ASSERT_TRUE(LibreOfficeInstalled()) << "LibreOffice (soffice) is missing: run scripts/install-deps.sh";
    struct TReportCase {
        bool value, quantity, summary;
        const char* file;
    } cases[] = {{true, true, false, "RptNmDORVA.xls"},
                 {true, false, false, "RptNmRTiCo.xls"},
                 {true, true, true, "RptNmRTCREE.xls"}};
    const std::uintptr_t handle = module_->Load(Args());
    host::TRequestChoices request =
        RequestFrom2000({"Salario", "Horas extra y recargos", "Auxilios", "Seguridad social"});
    request.Excel = true;
    // RequestFrom2000 turns Preview off, so this only prepares the form; the loop presses the
    // preview for each report.
    ASSERT_TRUE(host::ActRequest(handle, driver_, request));
    vcl::TCustomForm& form = vcl::user::Form(handle);

    std::vector<std::vector<std::string>> reported;
    std::vector<std::string> files;
    for (const TReportCase& c : cases) {
        request.Value = c.value;
        request.Quantity = c.quantity;
        request.Summary = c.summary;
        host::TickOptions(form, request);
        host::PressPreview(form);
        // The driver's record accumulates, so an error from one report is listed again for the
        // reports after it.
        for (const auto& r : driver_.RecordOf(vcl::TUiInteraction::Error)) ADD_FAILURE() << r.Describe();
        ASSERT_NE(driver_.LastPreview(), nullptr) << c.file;
        // The figures are copied as strings here, so they do not depend on the preview once the
        // next one replaces it.
        reported.push_back(ReportFigures(*driver_.LastPreview()));
        files.push_back((dir_ / "docs" / "Tolvane" / "Morvex" / "MNmDorva" / c.file).string());
    }
    module_->Unload();

    const std::vector<std::string> csv = ConvertToCsv(files, dir_.string());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        // Two empty lists would compare equal, so a report without figures must fail here first.
        EXPECT_GT(reported[i].size(), 10u);
        EXPECT_EQ(SheetFigures(ReadCsv(csv[i])), reported[i]);
    }
}

} // namespace
