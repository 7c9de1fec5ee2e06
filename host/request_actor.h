#pragma once
// A report request as a person makes it on the module's parameter form:
// the company, the dates (typed in the order that keeps the range valid),
// the subtitle, the source (answering its confirmation), the
// query-by-example selection, the concept groups, the options and the
// preview button.  The host's `run` and `demo`, the benchmark and the tests
// all make their requests through here, so that only this unit knows the
// form's controls.  Each step can also be taken alone, for a request that
// needs an unusual order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/rtl/datetime.h"
#include "platform/vcl/scripted_driver.h"

namespace vcl {
class TCustomForm;
}

namespace host {

struct TRequestChoices {
    int Company = 0;                // 0: the company the session started with
    rtl::TDateTime From = 0;        // 0: as the form has it
    rtl::TDateTime To = 0;          // 0: as the form has it (today)
    std::string Subtitle;           // empty: none typed
    bool PrePayroll = false;        // the pre-payroll source instead of the accumulations
    // The query-by-example answer: {"conditions": [{"field", ...}], "orderings": [...]}.
    nlohmann::json Selection = {{"conditions", nlohmann::json::array()}, {"orderings", nlohmann::json::array()}};
    std::vector<std::string> Groups;  // by name; every item of the list bearing one
    bool Value = true, Quantity = true, Summary = false, Excel = false;
    bool Preview = true;            // press the preview button at the end
};

// What the person is doing, told before each step ("Company 1", "Dates
// 2000-01-01 to 2024-12-31", "Preview"); the host prints it.
using TStepTold = std::function<void(const std::string&)>;

// Acts the choices on the loaded form and returns false as soon as the
// module refused a step (showed an error display or an error message);
// nothing more is done then.  A company the form does not offer, a group
// name the list lacks or a selection naming a field the dialog does not
// offer raise std::runtime_error naming what the form offers.
// `companyExists` tells a company missing from the store from one the user
// may not choose (without it, both are told alike).
bool ActRequest(vcl::TCustomForm& form, vcl::TScriptedDriver& driver, const TRequestChoices& choices,
                const TStepTold& told = {}, const std::function<bool(int)>& companyExists = {});
bool ActRequest(std::uintptr_t formHandle, vcl::TScriptedDriver& driver, const TRequestChoices& choices,
                const TStepTold& told = {}, const std::function<bool(int)>& companyExists = {});

// The steps, each as ActRequest takes it.
void ChooseCompany(vcl::TCustomForm& form, int company, const std::function<bool(int)>& companyExists = {});
void TypeDates(vcl::TCustomForm& form, rtl::TDateTime from, rtl::TDateTime to, const std::string& subtitle = {});
void ChoosePrePayroll(vcl::TCustomForm& form, vcl::TScriptedDriver& driver);
void SelectRecords(vcl::TCustomForm& form, vcl::TScriptedDriver& driver, const nlohmann::json& selection);
void ChooseGroups(vcl::TCustomForm& form, const std::vector<std::string>& groups);
void TickOptions(vcl::TCustomForm& form, const TRequestChoices& choices);
void PressPreview(vcl::TCustomForm& form);

// The companies the form offers, "1 Empresa Demo, 2 Otra" (code and name).
std::string OfferedCompanies(vcl::TCustomForm& form);

// The rows the module grouped for the last request the driver recorded,
// or -1 when it recorded none.
long long GroupedRows(const vcl::TScriptedDriver& driver);
// The source records the last selection left, or -1 when none was recorded.
long long SourceRecords(const vcl::TScriptedDriver& driver);
// Why a request's report has no rows, in the person's words.
std::string EmptyReportReason(const TRequestChoices& choices, long long sourceRecords);

} // namespace host
