/*
 * Loads a report template, checks it against the datasets and script bound to it, and runs it into
 * prepared pages. Loading creates components owned by the report, and Loaded then checks band
 * order and expression syntax. PrepareReport repeats that check together with the bindings, points
 * run_ at a TReportRun while it executes and stores the result in prepared_, which preview and
 * export read. While run_ is set, clearing or loading the template and starting a second run are
 * refused.
 */
#include "platform/report/engine/report.h"

#include <algorithm>

#include "platform/classes/reader.h"
#include "platform/report/engine/band_layout.h"
#include "platform/report/engine/page_plan.h"
#include "platform/vcl/dialogs.h"
#include "platform/report/engine/report_run.h"
#include "platform/rtl/strings.h"

namespace report {

struct TReport::TDataSetEntry {
    IReportDataSet* dataSet = nullptr;
    // Set for a dataset that is a component: empties itself when it goes.
    std::unique_ptr<classes::TRef<classes::TComponent>> component;

    // A dataset that is no component has no reference to watch, so it never counts as gone and
    // must outlive its use by the report.
    bool Gone() const { return component && !*component; }
};

TReport::TReport(classes::TComponent* owner) : classes::TComponent(owner) {}

TReport::~TReport() {
    // The template's objects refer to the report while they go, so they go
    // before the report's own members do.
    FreeTemplate();
}

std::string TReport::ClassName() const { return RegisteredClassName(*this); }

// ---------------------------------------------------------------- template

void TReport::ClearTemplate() {
    // LoadFromText comes through here too, so a script procedure cannot free the bands that the
    // run is walking.
    if (run_) throw EReportError("The template of " + Name() + " cannot change while it runs");
    FreeTemplate();
}

void TReport::FreeTemplate() {
    // A copy of the list, so that deleting components does not disturb the walk. The last created
    // go first, and owned components that are not template objects stay.
    std::vector<classes::TComponent*> owned = ComponentList();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (dynamic_cast<TReportComponent*>(*it)) delete *it;
}

void TReport::LoadFromText(std::string_view text, std::string_view resourceName) {
    ClearTemplate();
    std::string name(resourceName);
    try {
        classes::TResObject res = classes::ParseResource(text, name);
        // A report declared in a data module keeps its own name whatever
        // the template calls itself; one made in code takes the template's.
        if (Name().empty() && !res.name.empty()) SetName(res.name);
        res.name.clear();
        classes::TReader reader(this, name);
        reader.Read(res);
        reader.Finish();  // Loaded() checks the template
    } catch (const rtl::EReadError&) {
        // A half-read template is not kept. A read error passes on unchanged, while other rtl
        // exceptions, caught below, become read errors that carry the resource name.
        ClearTemplate();
        throw;
    } catch (const rtl::Exception& e) {
        ClearTemplate();
        throw rtl::EReadError("Error reading " + name + ": " + e.Message());
    }
}

void TReport::LoadFromResource(const rtl::TResourceModule& module, std::string_view name) {
    const rtl::ResourceEntry* e = module.Find(name, "frx");
    if (!e) throw rtl::EResNotFound("Resource " + std::string(name) + " not found");
    LoadFromText(std::string_view(reinterpret_cast<const char*>(e->Data), e->Size), e->Name);
}

void TReport::LoadTemplateNamed(classes::TComponent* readingRoot, const std::string& name) {
    // While a template is read the report itself is the root. Without this test a Template
    // property inside a template would clear the report in the middle of its own reading.
    if (readingRoot == this) throw rtl::EReadError("A report template cannot name another template");
    // The template is a resource of the module that holds the resource
    // being read: the one registered with the root's class or its bases.
    for (const classes::TClassInfo* c = classes::ClassInfoOf(readingRoot); c; c = c->Parent)
        if (c->Resources && c->Resources->Find(name, "frx")) {
            LoadFromResource(*c->Resources, name);
            return;
        }
    throw rtl::EReadError("Report template " + name + " not found");
}

std::vector<TReportPage*> TReport::Pages() const {
    std::vector<TReportPage*> out;
    for (classes::TComponent* c : ComponentList())
        if (auto* p = dynamic_cast<TReportPage*>(c)) out.push_back(p);
    return out;
}

std::size_t TReport::TNameHash::operator()(std::string_view s) const {
    std::size_t h = 14695981039346656037ull;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        // Names that TNameEqual finds equal must hash alike, so small letters are folded to
        // capitals: Memo1 and MEMO1 give the same hash.
        if (u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 32);
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

bool TReport::TNameEqual::operator()(std::string_view a, std::string_view b) const { return rtl::SameText(a, b); }

// Answers from found_ while the entry is valid, and otherwise searches the components and stores
// what it finds. A name that is not found is not stored, so an object added under it later is
// seen.
TReportComponent* TReport::FindObject(std::string_view name) const {
    if (auto it = found_.find(name); it != found_.end()) {
        classes::TComponent* c = it->second->Object.get();
        // A freed object gives null here, and one that was renamed or changed owner fails the
        // other tests; each case falls through to a new search.
        if (c && c->Owner() == this && rtl::SameText(c->Name(), name)) return it->second->Typed;
    }
    classes::TComponent* c = FindComponent(name);
    auto* typed = dynamic_cast<TReportComponent*>(c);
    if (c) {
        // Reuses a stale entry of the same name. A component that is no template object is stored
        // with a null Typed, so the next call returns null without searching.
        auto& found = found_[std::string(name)];
        if (!found) found = std::make_unique<TFound>();
        found->Object.Set(c);
        found->Typed = typed;
    }
    return typed;
}

void TReport::Loaded() {
    classes::TComponent::Loaded();
    CheckTemplate();
}

std::vector<TPagePlan> TReport::CheckTemplate() const {
    std::vector<TPagePlan> plans;
    for (TReportPage* page : Pages()) {
        TPagePlan plan = TPagePlan::Build(*page);
        // Conditions and memo texts are parsed here for the errors they raise, and the results are
        // dropped. A memo without AllowExpressions is not parsed, so brackets in it raise nothing.
        for (const TDataSection& s : plan.sections)
            for (TGroupHeader* g : s.groups) GroupCondition(*g, *s.master);
        for (TBand* band : page->Bands())
            for (TReportView* view : band->Objects())
                if (auto* memo = dynamic_cast<TMemoView*>(view); memo && memo->AllowExpressions) ParseMemoText(*memo);
        plans.push_back(std::move(plan));
    }
    return plans;
}

// ---------------------------------------------------------------- datasets

void TReport::PruneDataSets() const {
    std::erase_if(datasets_, [](const std::unique_ptr<TDataSetEntry>& e) { return e->Gone(); });
}

void TReport::AddDataSet(IReportDataSet* dataSet) {
    if (!dataSet) throw EReportError("No dataset given to " + Name());
    // Must come before the search for duplicates: a new dataset may lie at the address of a freed
    // one, and the dead entry would then pass for it and keep it out.
    PruneDataSets();
    for (const auto& e : datasets_)
        if (e->dataSet == dataSet) return;
    auto entry = std::make_unique<TDataSetEntry>();
    entry->dataSet = dataSet;
    if (auto* c = dynamic_cast<classes::TComponent*>(dataSet))
        entry->component = std::make_unique<classes::TRef<classes::TComponent>>(c);
    datasets_.push_back(std::move(entry));
}

std::vector<IReportDataSet*> TReport::DataSets() const {
    PruneDataSets();
    std::vector<IReportDataSet*> out;
    for (const auto& e : datasets_) out.push_back(e->dataSet);
    return out;
}

IReportDataSet* TReport::FindDataSet(std::string_view userName) const {
    // A missing name must not match a dataset whose own user name is empty.
    if (userName.empty()) return nullptr;
    // This search does not prune, so Gone is tested before the pointer is used.
    for (const auto& e : datasets_)
        if (!e->Gone() && rtl::SameText(e->dataSet->UserName(), userName)) return e->dataSet;
    return nullptr;
}

IReportDataSet& TReport::DataSet(std::string_view userName) const {
    IReportDataSet* ds = FindDataSet(userName);
    if (!ds) throw EReportError("Dataset " + std::string(userName) + " is not available to " + Name());
    return *ds;
}

// ---------------------------------------------------------------- variables

rtl::Variant TReport::Variable(const std::string& name) const {
    rtl::Variant value;
    OnGetValue(name, value);
    if (value.IsEmpty()) throw EReportError("Unknown variable '" + name + "' in " + Name());
    return value;
}

// ---------------------------------------------------------------- runs

void TReport::Check() const { CheckedPlans(); }

// Check drops the plans and PrepareReport runs them, so a run works from the very plans that
// passed the checks.
std::vector<TPagePlan> TReport::CheckedPlans() const {
    std::vector<TPagePlan> plans = CheckTemplate();
    if (plans.empty()) throw EReportError("Report " + Name() + " has no pages");

    std::vector<IReportDataSet*> sets = DataSets();
    // FindDataSet returns the first match and would hide a second dataset of the same name, so
    // each pair is compared once, without regard to case.
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (std::size_t j = i + 1; j < sets.size(); ++j)
            if (rtl::SameText(sets[i]->UserName(), sets[j]->UserName()))
                throw EReportError("Two datasets of " + Name() + " have the user name " + sets[i]->UserName());

    auto needDataSet = [&](const std::string& who, const std::string& userName) {
        if (!FindDataSet(userName))
            throw EReportError(who + ": dataset " + userName + " is not available to " + Name());
    };
    for (const TPagePlan& plan : plans) {
        for (const TDataSection& s : plan.sections) needDataSet(s.master->Name(), s.master->DataSetName);
        for (TBand* band : plan.page->Bands()) {
            for (const std::string* handler : {&band->OnBeforePrint, &band->OnAfterPrint})
                if (!handler->empty() && !script_.Has(*handler))
                    throw EReportError(band->Name() + ": script procedure " + *handler + " is not defined in " + Name());
            for (TReportView* view : band->Objects()) {
                if (auto* picture = dynamic_cast<TPictureView*>(view)) {
                    if (picture->DataField.empty()) throw EReportError(picture->Name() + ": no DataField given");
                    needDataSet(picture->Name(), picture->DataSetName);
                }
                auto* memo = dynamic_cast<TMemoView*>(view);
                if (!memo || !memo->AllowExpressions) continue;
                for (const TExprReference& r : ParseMemoText(*memo).References()) {
                    if (r.kind == TExprReference::Kind::Field) needDataSet(memo->Name(), r.name);
                    // COUNT takes the name of a band, not of a dataset. An unknown name gives null
                    // from FindObject, which fails the cast as a wrong class does.
                    if (r.kind == TExprReference::Kind::Count && !dynamic_cast<TMasterData*>(FindObject(r.name)))
                        throw EReportError(memo->Name() + ": COUNT(" + r.name + ") names no master data band");
                }
            }
        }
    }
    return plans;
}

bool TReport::PrepareReport(bool clearLastReport) {
    if (run_) throw EReportError("Report " + Name() + " is already being prepared");
    // The checks come before prepared_ is touched, so a template that fails them leaves the
    // earlier pages in place.
    std::vector<TPagePlan> plans = CheckedPlans();
    // The run writes to a local object. When appending, it starts as a copy of the earlier pages,
    // so a failed run leaves prepared_ as it was; when clearing, a failed run leaves prepared_
    // empty.
    pages::TPreparedPages pages;
    if (clearLastReport) prepared_ = std::make_shared<pages::TPreparedPages>();
    else pages = *prepared_;
    pages.Title = Title.empty() ? Name() : Title;

    // One list serves both BeginRun and EndRun, so a dataset added during the run gets neither
    // call.
    std::vector<IReportDataSet*> sets = DataSets();
    TReportRun run(*this, std::move(plans), pages);
    run_ = &run;
    try {
        for (IReportDataSet* ds : sets) ds->BeginRun();
        run.Execute();
    } catch (...) {
        // run_ points at a local object and must not outlast it. EndRun then goes to the whole
        // list even if a BeginRun failed part way, so a dataset has to accept EndRun without a
        // BeginRun.
        run_ = nullptr;
        for (IReportDataSet* ds : sets) {
            try {
                ds->EndRun();
            } catch (...) {
                // The run's own error is the one to report.
            }
        }
        throw;
    }
    // Cleared before EndRun, so code reached from there sees no run: PageNo gives 0 and NewPage
    // raises.
    run_ = nullptr;
    for (IReportDataSet* ds : sets) ds->EndRun();
    prepared_ = std::make_shared<pages::TPreparedPages>(std::move(pages));
    return true;
}

bool TReport::ShowReport(bool clearLastReport) {
    PrepareReport(clearLastReport);
    ShowPreparedReport();
    return true;
}

void TReport::ShowPreparedReport() {
    // Having no pages counts as not prepared, even after a run that yielded none.
    if (prepared_->Pages.empty()) throw EReportError("Report " + Name() + " has not been prepared");
    if (OnPreview) OnPreview(*prepared_);
    // The class library's own preview window: modal, through the
    // user-interface driver.
    else vcl::ShowPreviewWindow(prepared_->Title.empty() ? Name() : prepared_->Title, prepared_);
}

bool TReport::Export(TReportExportFilter& filter) {
    if (prepared_->Pages.empty()) throw EReportError("Report " + Name() + " has not been prepared");
    filter.Export(*prepared_);
    return true;
}

bool TReport::Export(TReportExportFilter* filter) {
    if (!filter) throw EReportError("No export filter given to " + Name());
    return Export(*filter);
}

void TReport::NewPage() {
    if (!run_) throw EReportError("A new page can only be started while " + Name() + " is being prepared");
    run_->RequestNewPage();
}

int TReport::PageNo() const { return run_ ? run_->PageNo() : 0; }

// ---------------------------------------------------------------- resource

void TReport::DescribeClass(classes::TClassBuilder<TReport>& b) {
    b.Prop("Title", &TReport::Title)
        .Setter("Template",
                [](TReport& r, const classes::TResValue& v, classes::TReader& reader) {
                    // Loads the template at once, in the middle of reading the outer resource,
                    // whose root decides which modules are searched.
                    r.LoadTemplateNamed(reader.Root(), v.AsString());
                })
        .Setter("Datasets",
                [](TReport& r, const classes::TResValue& v, classes::TReader& reader) {
                    if (v.kind != classes::TResValue::Kind::Collection)
                        throw rtl::EReadError("Datasets: a collection of items expected, not " + v.Describe());
                    for (const classes::TResProps& item : v.items) {
                        std::string reference, userName;
                        for (const auto& [prop, value] : item) {
                            if (rtl::SameText(prop, "DataSet")) reference = value.AsIdent();
                            else if (rtl::SameText(prop, "DataSetName")) userName = value.AsString();
                            else throw rtl::EReadError("Datasets: unknown item property " + prop);
                        }
                        if (reference.empty()) throw rtl::EReadError("Datasets: an item without DataSet");
                        // The dataset may be declared after the report, so it is bound through a
                        // fixup. The strings are captured by value because they end with this pass
                        // of the loop; the report is held by reference and must still exist when
                        // the fixup runs.
                        reader.AddFixup(reference, [&r, reference, userName](classes::TComponent* c) {
                            auto* ds = dynamic_cast<IReportDataSet*>(c);
                            if (!ds) throw rtl::EReadError("Datasets: " + reference + " is no report dataset");
                            // DataSetName is a cross-check and renames nothing: when given, it
                            // must match the dataset's own user name, apart from case.
                            if (!userName.empty() && !rtl::SameText(ds->UserName(), userName))
                                throw rtl::EReadError("Datasets: " + reference + " has the user name " +
                                                      ds->UserName() + ", not " + userName);
                            r.AddDataSet(ds);
                        });
                    }
                })
        .Event("OnGetValue", &TReport::OnGetValue);
}

MORVEX_REGISTER_CLASS_NAMED(TReport, "TfrxReport", classes::TComponent, nullptr)

} // namespace report
