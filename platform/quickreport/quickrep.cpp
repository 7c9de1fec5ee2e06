/*
 * Holds the report component: its paper and stored settings, how they are read from a resource,
 * and the calls that prepare and show it. Stated page sizes are only noted while reading and are
 * applied or checked in Loaded, once paper and orientation are known. Prepare hands the work to a
 * TQRRun and keeps its pages if it succeeds; Preview and ShowPreparedReport pass those pages on.
 * The pointer to the current run tells PageNumber and NewPage whether a run is going on.
 */
#include "platform/quickreport/quickrep.h"

#include <cmath>

#include "platform/quickreport/qrnesting.h"
#include "platform/quickreport/qrrun.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/resource_values.h"

namespace quickreport {

namespace {

struct TPaperDims {
    TQRPaperSize size;
    const char* name;
    double width, length;  // upright, millimetres
};
// The zeros of Custom are never used as a size: its entry serves only to give PaperName a name,
// and SetPaperSize passes over it.
constexpr TPaperDims kPapers[] = {
    {Letter, "Letter", 215.9, 279.4}, {Legal, "Legal", 215.9, 355.6}, {A4, "A4", 210.0, 297.0}, {Custom, "Custom", 0, 0}};

const char* PaperName(TQRPaperSize size) {
    for (const TPaperDims& p : kPapers)
        if (p.size == size) return p.name;
    return "?";
}

// Stated sizes are read from decimals of a tenth of a millimetre.
constexpr double kSizeTolerance = 0.05;

} // namespace

// ------------------------------------------------------------------ page

TQRPage::TQRPage() = default;

void TQRPage::SetPaperSize(TQRPaperSize size) {
    paperSize_ = size;
    for (const TPaperDims& p : kPapers)
        if (p.size == size && size != Custom) {
            paperWidth_ = p.width;
            paperLength_ = p.length;
        }
}

// The stored sheet is always upright and is turned only when asked for, so a change of Orientation
// takes effect at once. Legal in landscape gives a Width of 355.6 and a Length of 215.9.
double TQRPage::Width() const { return Orientation == vcl::poLandscape ? paperLength_ : paperWidth_; }
double TQRPage::Length() const { return Orientation == vcl::poLandscape ? paperWidth_ : paperLength_; }

// Takes the page as it prints and turns it back to the upright sheet, the reverse of Width and
// Length. In landscape, 300 x 200 is stored as width 200 and length 300. Orientation must be set
// first, since changing it afterwards swaps the two.
void TQRPage::SetCustomSize(double width, double length) {
    paperSize_ = Custom;
    paperWidth_ = Orientation == vcl::poLandscape ? length : width;
    paperLength_ = Orientation == vcl::poLandscape ? width : length;
}

// Width and Length do not touch the sheet when read; they wait in the stated fields for
// TQuickRep::Loaded. PaperSize and Orientation clear these fields, so only sizes that come after
// them in the resource count.
void TQRPage::DescribeClass(classes::TClassBuilder<TQRPage>& b) {
    using T = TQRPage;
    using classes::TReader;
    using classes::TResValue;
    b.Setter("PaperSize",
             [](T& p, const TResValue& v, TReader&) {
                 p.SetPaperSize(vcl::EnumValue<TQRPaperSize>(
                     v, {{"Letter", Letter}, {"Legal", Legal}, {"A4", A4}, {"Custom", Custom}}, "PaperSize"));
                 // A sheet stated anew (a descendant's resource changing its
                 // ancestor's) is measured by the sizes stated after it.
                 p.statedWidth_ = p.statedLength_ = -1;
             })
        .Setter("Orientation",
                [](T& p, const TResValue& v, TReader&) {
                    p.Orientation = vcl::EnumValue<vcl::TPrinterOrientation>(
                        v, {{"poPortrait", vcl::poPortrait}, {"poLandscape", vcl::poLandscape}}, "Orientation");
                    p.statedWidth_ = p.statedLength_ = -1;
                })
        .Setter("Width", [](T& p, const TResValue& v, TReader&) { p.statedWidth_ = v.AsFloat(); })
        .Setter("Length", [](T& p, const TResValue& v, TReader&) { p.statedLength_ = v.AsFloat(); })
        .Prop("TopMargin", &T::TopMargin)
        .Prop("BottomMargin", &T::BottomMargin)
        .Prop("LeftMargin", &T::LeftMargin)
        .Prop("RightMargin", &T::RightMargin)
        .Prop("Columns", &T::Columns)
        .Prop("ColumnSpace", &T::ColumnSpace)
        .Prop("Continuous", &T::Continuous)
        .Prop("Ruler", &T::Ruler);
}

// OutputBin is kept as the identifier's text and is not matched against a list of known bins here.
void TQRPrinterSettings::DescribeClass(classes::TClassBuilder<TQRPrinterSettings>& b) {
    using T = TQRPrinterSettings;
    b.Prop("Copies", &T::Copies)
        .Setter("OutputBin", [](T& s, const classes::TResValue& v, classes::TReader&) { s.OutputBin = v.AsIdent(); })
        .Prop("Duplex", &T::Duplex)
        .Prop("FirstPage", &T::FirstPage)
        .Prop("LastPage", &T::LastPage)
        .Prop("UseStandardprinter", &T::UseStandardprinter)
        .Prop("UseCustomBinCode", &T::UseCustomBinCode)
        .Prop("CustomBinCode", &T::CustomBinCode)
        .Prop("ExtendedDuplex", &T::ExtendedDuplex)
        .Prop("UseCustomPaperCode", &T::UseCustomPaperCode)
        .Prop("CustomPaperCode", &T::CustomPaperCode)
        .Prop("PrintMetaFile", &T::PrintMetaFile)
        .Prop("PrintQuality", &T::PrintQuality)
        .Prop("Collate", &T::Collate)
        .Prop("ColorOption", &T::ColorOption);
}

void TQRFunctions::DescribeClass(classes::TClassBuilder<TQRFunctions>& b) {
    b.Strings("Strings", [](TQRFunctions& f) -> rtl::TStrings& { return f.Strings; })
        .Strings("DATA", [](TQRFunctions& f) -> rtl::TStrings& { return f.DATA; });
}

// ------------------------------------------------------------------ report

TQuickRep::TQuickRep(classes::TComponent* owner) : classes::TComponent(owner) {
    Font.SetName("Arial");
    Font.SetSize(10);
}

TQuickRep::~TQuickRep() = default;

std::vector<TQRCustomBand*> TQuickRep::Bands() const {
    return NestedIn<TQRCustomBand>(this, [](const TQRCustomBand& b) { return b.ParentReport(); });
}

// Settles the page sizes once the resource has been read. A negative stated size means that none
// was given, and with neither given the sheet stays as it is. Custom takes what was stated and
// keeps the present measure for the other side; a named paper is never resized, only compared.
void TQuickRep::Loaded() {
    classes::TComponent::Loaded();
    TQRPage& p = Page;
    if (p.statedWidth_ < 0 && p.statedLength_ < 0) return;
    if (p.PaperSize() == Custom) {
        p.SetCustomSize(p.statedWidth_ < 0 ? p.Width() : p.statedWidth_, p.statedLength_ < 0 ? p.Length() : p.statedLength_);
    } else {
        // For Legal in landscape a stated width of 355.6 passes, while 356 is 0.4 mm off and
        // raises the error.
        bool widthOk = p.statedWidth_ < 0 || std::fabs(p.statedWidth_ - p.Width()) <= kSizeTolerance;
        bool lengthOk = p.statedLength_ < 0 || std::fabs(p.statedLength_ - p.Length()) <= kSizeTolerance;
        if (!widthOk || !lengthOk)
            throw rtl::EReadError("Page of " + Name() + ": " + std::string(PaperName(p.PaperSize())) + " in " +
                                  vcl::OrientationName(p.Orientation) + " is " + rtl::FloatToStr(p.Width()) + " x " +
                                  rtl::FloatToStr(p.Length()) + " mm, not " + rtl::FloatToStr(p.statedWidth_) + " x " +
                                  rtl::FloatToStr(p.statedLength_));
    }
    // Cleared so that a later call does not apply or check the same sizes again.
    p.statedWidth_ = p.statedLength_ = -1;
}

// The pages grow in a local object and reach prepared_ only when the run has succeeded. The old
// pages are dropped first, so after a failure the report has none. A run that BeforePrint cancels
// returns normally: it leaves no pages, yet AfterPrint is still called.
void TQuickRep::Prepare() {
    if (run_) throw EQuickReportError(Name() + " is being prepared already");
    pages::TPreparedPages pages;
    prepared_ = pages::TPreparedPages{};
    detailCount_ = 0;
    TQRRun run(*this, pages);
    // Points to a local object, so it must be reset on every way out, exceptions included. Left
    // set, it would dangle and make each later Prepare fail as already running.
    run_ = &run;
    try {
        run.Execute();
    } catch (...) {
        run_ = nullptr;
        throw;
    }
    // Reset before AfterPrint is called, so that its handler sees a finished report: PageNumber
    // gives the page total, and the handler may prepare the report again.
    run_ = nullptr;
    // The title as the run left it (page headers may compose it).
    pages.Title = ReportTitle.empty() ? Name() : ReportTitle;
    prepared_ = std::move(pages);
    AfterPrint(this);
}

void TQuickRep::Preview() {
    Prepare();
    // A run that its BeforePrint cancelled, or an empty one without
    // PrintIfEmpty, has nothing to show.
    if (!prepared_.Pages.empty()) ShowPreparedReport();
}

void TQuickRep::ShowPreparedReport() {
    if (prepared_.Pages.empty()) throw EQuickReportError(Name() + " has no prepared pages to show");
    if (OnPreview) OnPreview(prepared_);
    else vcl::ShowPreviewWindow(prepared_.Title, prepared_);
}

// During a run this is 0 until the first page has started, for instance in the report's
// BeforePrint.
int TQuickRep::PageNumber() const { return run_ ? run_->PageNumber() : PageCount(); }

// Only records the request; the run breaks the page after the current band's turn. Several calls
// within one turn give a single new page.
void TQuickRep::NewPage() {
    if (!run_) throw EQuickReportError("A new page can only be started while " + Name() + " is prepared");
    run_->RequestNewPage();
}

void TQuickRep::DescribeClass(classes::TClassBuilder<TQuickRep>& b) {
    using T = TQuickRep;
    using classes::TReader;
    using classes::TResValue;
    b.Nested("Page", [](T& r) -> rtl::TObject* { return &r.Page; })
        .Nested("PrinterSettings", [](T& r) -> rtl::TObject* { return &r.PrinterSettings; })
        .Nested("Functions", [](T& r) -> rtl::TObject* { return &r.Functions; })
        .Nested("Font", [](T& r) -> rtl::TObject* { return &r.Font; })
        .Setter("Options",
                [](T& r, const TResValue& v, TReader&) {
                    // The setter replaces the whole set, so options absent from the resource's
                    // list are off afterwards.
                    r.Options = vcl::SetValue<TQROption>(
                        v, {{"FirstPageHeader", FirstPageHeader}, {"LastPageFooter", LastPageFooter}, {"Compression", Compression}});
                })
        .Prop("PrintIfEmpty", &T::PrintIfEmpty)
        .Prop("ReportTitle", &T::ReportTitle)
        .Setter("Units",
                [](T& r, const TResValue& v, TReader&) {
                    r.Units = vcl::EnumValue<TQRUnit>(
                        v, {{"MM", MM}, {"Inches", Inches}, {"Pixels", Pixels}, {"Characters", Characters}, {"Native", Native}},
                        "Units");
                })
        .Prop("Zoom", &T::Zoom)
        .Prop("SnapToGrid", &T::SnapToGrid)
        .Setter("PrevFormStyle", [](T& r, const TResValue& v, TReader&) { r.PrevFormStyle = v.AsIdent(); })
        .Setter("PreviewInitialState", [](T& r, const TResValue& v, TReader&) { r.PreviewInitialState = v.AsIdent(); })
        .Prop("PreviewWidth", &T::PreviewWidth)
        .Prop("PreviewHeight", &T::PreviewHeight)
        .Prop("PreviewLeft", &T::PreviewLeft)
        .Prop("PreviewTop", &T::PreviewTop)
        .Setter("PrevInitialZoom", [](T& r, const TResValue& v, TReader&) { r.PrevInitialZoom = v.AsIdent(); })
        .Setter("PreviewDefaultSaveType", [](T& r, const TResValue& v, TReader&) { r.PreviewDefaultSaveType = v.AsIdent(); })
        .Ref<data::TDataSet>("DataSet", std::function<void(T&, data::TDataSet*)>([](T& r, data::TDataSet* d) { r.SetDataSet(d); }))
        .Event("BeforePrint", &T::BeforePrint)
        .Event("AfterPrint", &T::AfterPrint)
        .Event("OnStartPage", &T::OnStartPage)
        .Event("OnEndPage", &T::OnEndPage);
}

MORVEX_REGISTER_CLASS(TQRPage, classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TQRPrinterSettings, classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TQRFunctions, classes::TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TQuickRep, classes::TComponent, nullptr)

} // namespace quickreport
