/*
 * Carries out a report request on the module's form, finding the controls by name and acting on
 * them through vcl::user. ActRequest runs the steps in a fixed order, from the company to the
 * preview, and stops once the driver's record shows a new refusal. A company, group or field that
 * the form does not offer raises an exception instead. Afterwards the row counts are read back
 * from the driver's progress record.
 */
#include "host/request_actor.h"

#include <stdexcept>

#include "host/console_driver.h"
#include "host/form_choices.h"
#include "platform/maker/components.h"
#include "platform/vcl/user_actions.h"

namespace host {

namespace {

// Dates in the host's own words take the form its options take.
std::string IsoText(rtl::TDateTime date) { return rtl::FormatDateTime("yyyy'-'mm'-'dd", date); }

// What the module showed as refusals so far: error displays and error
// message boxes.
std::size_t Refusals(const vcl::TScriptedDriver& driver) {
    std::size_t n = 0;
    for (const vcl::TUiRecord& r : driver.Record())
        n += r.Interaction == vcl::TUiInteraction::Error ||
             (r.Interaction == vcl::TUiInteraction::Message && r.Kind == "error");
    return n;
}

// The rows of the last finished statement of a dataset, or -1.
long long LastStatementRows(const vcl::TScriptedDriver& driver, const std::string& dataset) {
    // Read from the newest step back, so that the latest finished statement wins over those of
    // earlier requests.
    const std::vector<vcl::TProgressStep>& steps = driver.ProgressRecord();
    for (auto s = steps.rbegin(); s != steps.rend(); ++s)
        if (s->Finished && s->Task == "statement " + dataset) return s->Done;
    // -1 keeps "none finished" apart from 0, a statement that finished with no rows.
    return -1;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

} // namespace

std::string OfferedCompanies(vcl::TCustomForm& form) {
    auto& empresa = vcl::user::Find<maker::TMsCmbCodigo>(form, "cmbEmpresa");
    std::vector<std::string> offered;
    // A code without a matching item text is listed alone: codes 1 and 2 with the single item
    // "Demo" give "1 Demo, 2".
    for (int i = 0; i < empresa.Codigos.Count(); ++i)
        offered.push_back(empresa.Codigos[i] + (i < empresa.Items.Count() ? " " + empresa.Items[i] : ""));
    return Joined(offered);
}

void ChooseCompany(vcl::TCustomForm& form, int company, const std::function<bool(int)>& companyExists) {
    auto& empresa = vcl::user::Find<maker::TMsCmbCodigo>(form, "cmbEmpresa");
    // The position found among the codes is used below as the item to select, so Codigos and Items
    // must run in the same order.
    const int pos = empresa.Codigos.IndexOf(std::to_string(company));
    if (pos >= 0) {
        vcl::user::SelectItem(empresa, pos);
        return;
    }
    const std::string code = std::to_string(company);
    const std::string offered = OfferedCompanies(form);
    const std::string choices = offered.empty() ? "the user may work with no company"
                                                : "the companies the user may choose are " + offered;
    if (companyExists && !companyExists(company))
        throw std::runtime_error("the store has no company " + code + "; " + choices);
    throw std::runtime_error("the user may not work with company " + code + "; " + choices);
}

void TypeDates(vcl::TCustomForm& form, rtl::TDateTime from, rtl::TDateTime to, const std::string& subtitle) {
    auto& desde = vcl::user::Find<vcl::TWinControl>(form, "DBEdtfec_inic");
    auto& hasta = vcl::user::Find<vcl::TWinControl>(form, "DBEdtfec_fina");
    auto& titulo = vcl::user::Find<vcl::TWinControl>(form, "EdtTitulo");
    // The capture record refuses a start after the end: the end goes first
    // when the start moves past today (where the end starts).
    const bool endFirst = from != 0 && from > rtl::Date();
    // With a start after today endFirst is true: pass 0 compares true with true and types the end,
    // pass 1 compares false with true and types the start. With an earlier or zero start the two
    // passes swap.
    for (int i = 0; i < 2; ++i) {
        const bool typingEnd = (i == 0) == endFirst;
        const rtl::TDateTime date = typingEnd ? to : from;
        if (date == 0) continue;
        vcl::user::TypeText(typingEnd ? hasta : desde, rtl::DateToStr(date));
        // Moving the focus to the title makes the form leave this date field before the other one
        // is typed.
        vcl::user::Focus(titulo);
    }
    if (!subtitle.empty()) vcl::user::TypeText(titulo, subtitle);
}

void ChoosePrePayroll(vcl::TCustomForm& form, vcl::TScriptedDriver& driver) {
    // The answer is set up before the click, since the confirmation comes up while the radio item
    // is being chosen.
    driver.AnswerMessage(vcl::mrYes);
    vcl::user::RadioItem(vcl::user::Find<vcl::TCustomRadioGroup>(form, "RBFuente"), 1);
}

void SelectRecords(vcl::TCustomForm& form, vcl::TScriptedDriver& driver, const nlohmann::json& selection) {
    // The host's driver checks the selection's fields against those the
    // dialog offers; any other driver takes the selection as it is.
    auto* console = dynamic_cast<TConsoleDriver*>(&driver);
    // The answer must be in place before the button is clicked, because the click opens the
    // dialog. For the same reason SelectionRefusal is read only after it.
    if (console) console->AnswerSelection(selection);
    else driver.AnswerDialog("qbe", true, selection);
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "DBQbe1"));
    if (console && !console->SelectionRefusal().empty()) throw std::runtime_error(console->SelectionRefusal());
}

void ChooseGroups(vcl::TCustomForm& form, const std::vector<std::string>& groups) {
    auto& list = vcl::user::Find<vcl::TCustomListBox>(form, "ListBox1");
    // GroupItemIndexes raises on an unknown name before SelectListItems runs, so the list then
    // keeps the selection it had.
    vcl::user::SelectListItems(list, GroupItemIndexes(list.Items.Items(), groups));
}

void TickOptions(vcl::TCustomForm& form, const TRequestChoices& c) {
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBValor"), c.Value);
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "CBCant"), c.Quantity);
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "ChkBxResumido"), c.Summary);
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "ChkExportarAExcel"), c.Excel);
}

void PressPreview(vcl::TCustomForm& form) { vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "BitBtnPrelimin")); }

bool ActRequest(vcl::TCustomForm& form, vcl::TScriptedDriver& driver, const TRequestChoices& c, const TStepTold& told,
                const std::function<bool(int)>& companyExists) {
    const auto tell = [&](const std::string& what) {
        if (told) told(what);
    };
    // Refusals already on record are the baseline: with 2 before the request, refused() is false
    // at 2 and true at 3, so an old error does not stop a new request.
    const std::size_t before = Refusals(driver);
    const auto refused = [&] { return Refusals(driver) != before; };

    if (c.Company != 0) {
        tell("Company " + std::to_string(c.Company));
        ChooseCompany(form, c.Company, companyExists);
        if (refused()) return false;
    }
    if (c.From != 0 || c.To != 0) {
        // With only an end date this reads "Dates as the form has them to 2024-12-31"; with only a
        // start the " to" part is left out.
        tell("Dates " + (c.From != 0 ? IsoText(c.From) : std::string("as the form has them")) +
             (c.To != 0 ? " to " + IsoText(c.To) : ""));
    }
    // Called even when both dates are zero, because it also types the subtitle.
    TypeDates(form, c.From, c.To, c.Subtitle);
    if (refused()) return false;

    if (c.PrePayroll) {
        tell("Source: pre-payroll (prenomina)");
        ChoosePrePayroll(form, driver);
        if (refused()) return false;
    }

    // A selection without "conditions" is told as 0, and the step still runs, so the dialog is
    // answered then too.
    tell("Record selection: " + std::to_string(c.Selection.value("conditions", nlohmann::json::array()).size()) +
         " condition(s)");
    SelectRecords(form, driver, c.Selection);
    if (refused()) return false;

    if (!c.Groups.empty()) {
        tell("Concept groups: " + Joined(c.Groups));
        ChooseGroups(form, c.Groups);
    }
    TickOptions(form, c);
    // This one check covers both the group choice and the options.
    if (refused()) return false;
    if (!c.Preview) return true;

    tell("Preview");
    PressPreview(form);
    return !refused();
}

bool ActRequest(std::uintptr_t formHandle, vcl::TScriptedDriver& driver, const TRequestChoices& choices,
                const TStepTold& told, const std::function<bool(int)>& companyExists) {
    return ActRequest(vcl::user::Form(formHandle), driver, choices, told, companyExists);
}

long long GroupedRows(const vcl::TScriptedDriver& driver) { return LastStatementRows(driver, "QryAgrupado"); }

long long SourceRecords(const vcl::TScriptedDriver& driver) { return LastStatementRows(driver, "QryNmFuente"); }

std::string EmptyReportReason(const TRequestChoices& c, long long sourceRecords) {
    if (c.Groups.empty()) return "no concept group was chosen";
    const bool conditions = !c.Selection.value("conditions", nlohmann::json::array()).empty();
    // A sourceRecords of -1, no count recorded, is not taken for an empty selection: with
    // conditions and -1 the answer falls through to the text about the period.
    if (conditions && sourceRecords == 0) return "the record selection matches no source record";
    return "the chosen groups have no " + std::string(c.PrePayroll ? "pre-payroll records" : "accumulations") +
           " in the period";
}

} // namespace host
