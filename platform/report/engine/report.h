#pragma once
// A banded report run from a template: pages of bands holding memos, lines
// and pictures (see page.h, bands.h, views.h), report datasets walked by
// the master data bands, a script of C++ procedures bound to band events by
// name, and report variables answered by the OnGetValue callback.
//
// A template is a resource in the form-file syntax:
//
//   object frxRpt: TfrxReport
//     object Page1: TfrxReportPage
//       PaperWidth = 279.4  PaperHeight = 215.9  Orientation = poLandscape
//       object GroupHeader1: TfrxGroupHeader
//         Height = 20
//         Condition = 'QryAgrupado."COD_TGRU"'
//         OnBeforePrint = 'GroupHeader1OnBeforePrint'
//         object Memo1: TfrxMemoView
//           Left = 0  Top = 0  Width = 200  Height = 16
//           Text = 'Tipo [QryAgrupado."COD_TGRU"]'
//         end
//       end
//       object MasterData1: TfrxMasterData
//         DataSetName = 'QryAgrupado'
//       end
//       ...
//
// A data module resource declares the report with the template it loads,
// the report datasets it may use and its value callback:
//
//   object frxRptX: TfrxReport
//     Template = 'frxRptX'                       (resource frxRptX.frx of the
//     Datasets = <                                data module's own module)
//       item DataSet = frxDBQryAgrupado end>
//     OnGetValue = frxRptXGetValue
//   end
//
// PrepareReport walks the data and yields prepared pages; ShowReport
// prepares and hands the pages to the preview; Export hands them to an
// export filter.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/report/engine/bands.h"
#include "platform/report/engine/dataset.h"
#include "platform/report/engine/export_filter.h"
#include "platform/report/engine/frx_names.h"
#include "platform/report/engine/page.h"
#include "platform/report/engine/report_error.h"
#include "platform/report/engine/script.h"
#include "platform/report/engine/views.h"
#include "platform/pages/pages.h"
#include "platform/rtl/resources.h"
#include "platform/rtl/variant.h"

namespace report {

class TReportRun;
struct TPagePlan;

class TReport : public classes::TComponent {
public:
    explicit TReport(classes::TComponent* owner);
    ~TReport() override;

    std::string ClassName() const override;

    // ------------------------------------------------------------ template

    // The title of the prepared pages; the report's name when empty.
    std::string Title;

    // Replaces the template with one read from text.  Raises EReadError
    // naming the resource and line for unknown classes and properties and
    // for bands or objects out of place; the report is then left empty.
    void LoadFromText(std::string_view text, std::string_view resourceName = "template");
    // The resource `name` of kind "frx".
    void LoadFromResource(const rtl::TResourceModule& module, std::string_view name);
    // Frees every page, band and object.
    void ClearTemplate();

    std::vector<TReportPage*> Pages() const;
    // A page, band or object of the template by name (without regard to
    // case), or null.
    TReportComponent* FindObject(std::string_view name) const;
    // The same, typed; raises EReportError when absent or of another class.
    template <class T>
    T& Object(std::string_view name) const;

    // ------------------------------------------------------------ datasets

    // Makes a dataset available to the template under its user name.  A
    // dataset that is a component is dropped by itself when it is freed.
    void AddDataSet(IReportDataSet* dataSet);
    std::vector<IReportDataSet*> DataSets() const;
    // By user name (without regard to case), or null.
    IReportDataSet* FindDataSet(std::string_view userName) const;
    // The same; raises EReportError when absent.
    IReportDataSet& DataSet(std::string_view userName) const;

    // ------------------------------------------------- script and variables

    TReportScript& Script() { return script_; }
    const TReportScript& Script() const { return script_; }

    // Asked for every report variable a template or script reads; the name
    // is passed exactly as written, Value comes in Empty.
    classes::TEvent<const std::string&, rtl::Variant&> OnGetValue;
    // The value of a report variable through OnGetValue; raises
    // EReportError when the callback leaves it Empty (no such variable).
    rtl::Variant Variable(const std::string& name) const;

    // --------------------------------------------------------------- runs

    // Checks that the template can run: its bands in order, every dataset,
    // band and field an expression names known, every handler name bound
    // in the script.  Raises EReportError naming the first fault.
    void Check() const;

    // Runs the template: the script's main block, then every page's bands
    // over the data.  With clearLastReport the previous pages are dropped
    // first, otherwise the new pages follow them (page numbers continue).
    // Errors of the data, the script or the template end the run and
    // propagate; the pages of a failed run are discarded.
    bool PrepareReport(bool clearLastReport = true);
    // PrepareReport, then the preview; returns when the preview is closed.
    bool ShowReport(bool clearLastReport = true);
    // Hands the prepared pages to OnPreview, or else to the class library's
    // preview window (through the user-interface driver); raises
    // EReportError when the report has not been prepared.
    void ShowPreparedReport();
    // Hands the prepared pages to the filter; raises EReportError when the
    // report has not been prepared.
    bool Export(TReportExportFilter& filter);
    bool Export(TReportExportFilter* filter);

    const pages::TPreparedPages& PreparedPages() const { return *prepared_; }

    classes::TEvent<const pages::TPreparedPages&> OnPreview;

    // While a run goes on (from script procedures): ends the page after the
    // current band's handler returns and starts a new one, with page footer
    // and header.  Raises EReportError outside a run and while the page
    // header or footer prints.
    void NewPage();
    // The number of the page being printed, 0 outside a run.
    int PageNo() const;
    bool Running() const { return run_ != nullptr; }

    void Loaded() override;

    static void DescribeClass(classes::TClassBuilder<TReport>& b);

private:
    friend class TReportRun;
    struct TDataSetEntry;

    // The band order of every page and the syntax of every expression,
    // which a template must get right whatever it is run with.
    std::vector<TPagePlan> CheckTemplate() const;
    // CheckTemplate and what the bindings must provide, for Check.
    std::vector<TPagePlan> CheckedPlans() const;
    void LoadTemplateNamed(classes::TComponent* readingRoot, const std::string& name);
    void FreeTemplate();
    void PruneDataSets() const;

    TReportScript script_;
    mutable std::vector<std::unique_ptr<TDataSetEntry>> datasets_;
    // The objects found by name, so that a walk asking for the same objects
    // on every row does not search the whole template each time.  An entry
    // answers only while its object is still this report's and still bears
    // the name (names are unique within the report); its reference empties
    // when the object is freed.
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const;
    };
    struct TNameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct TFound {
        classes::TRef<classes::TComponent> Object;
        TReportComponent* Typed = nullptr;  // the same object as a template object
    };
    mutable std::unordered_map<std::string, std::unique_ptr<TFound>, TNameHash, TNameEqual> found_;
    // Shared with a preview window that keeps the pages it was shown; each
    // run makes new ones.
    std::shared_ptr<pages::TPreparedPages> prepared_ = std::make_shared<pages::TPreparedPages>();
    TReportRun* run_ = nullptr;
};

template <class T>
T& TReport::Object(std::string_view name) const {
    TReportComponent* c = FindObject(name);
    if (!c) throw EReportError("Object " + std::string(name) + " not found in " + Name());
    T* typed = dynamic_cast<T*>(c);
    if (!typed) throw EReportError("Object " + c->Name() + " of " + Name() + " is a " + c->ClassName());
    return *typed;
}

} // namespace report
