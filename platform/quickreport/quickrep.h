#pragma once
// The banded printed report: a report component with its page settings and
// master dataset, the bands nested in it (qrbands.h) and the printable
// components of the bands (qrprintables.h).  Preparing it walks the dataset
// and prints the bands onto prepared pages (platform/pages), the same pages
// the report templates yield, so the preview, the PDF and PNG renderers and
// the exports take them as they are.
//
//   object QCKReporte: TQuickRep
//     Page.PaperSize = Legal                  Letter, Legal, A4 or Custom
//     Page.Orientation = poLandscape
//     Page.Width = 355.6  Page.Length = 215.9 the page as it prints, millimetres
//     Page.TopMargin = 10  ... Page.Columns = 1  Page.ColumnSpace = 0
//     Options = [FirstPageHeader, LastPageFooter]
//     PrintIfEmpty = False
//     PrinterSettings.Copies = 1
//     ReportTitle = 'NOMINA'
//     DataSet = QryAgrupado
//     BeforePrint = QCKReporteBeforePrint
//     Functions.Strings = ('PAGENUMBER' 'COLUMNNUMBER' 'REPORTTITLE')
//     Functions.DATA = ('0' '0' '''''')
//     object PageHeaderBand1: TQRBand ... end
//   end
//
// Sizes in a resource are millimetres.  For a paper other than Custom the
// page's width and length follow from the paper and the orientation; a
// resource that states them after the paper and orientation must agree with
// them (a descendant's resource that changes the paper or the orientation
// need not state them again).
//
// A run (Prepare):
//   1. OnPrepare, then the report's BeforePrint (PrintReport False ends the
//      run with no pages);
//      with no rows and PrintIfEmpty False the run ends there with no pages.
//   2. every page starts with the page header (on the first page only with
//      FirstPageHeader), then the title band on the first page, then the
//      column header, then the headers of the groups that go on across the
//      page with ReprintOnNewPage; the dataset stands on the row the page
//      continues with.
//   3. for every row: the headers of the groups that begin on it, outermost
//      first (all of them on the first row), then the detail band.  Before
//      the dataset leaves the row, the group expressions are compared with
//      the next row's values, read without moving; the groups that end there
//      (all of them after the last row) close innermost first with their
//      footers, which so see the last row of their group.  A band with
//      ForceNewPage (a group header, typically) starts a new page before
//      its handler runs, unless the page holds nothing below its column
//      header yet.
//   4. after the last row's footers, the summary.
//   5. every page ends with the page footer at its foot (on the last page
//      only with LastPageFooter).
// Every band calls BeforePrint first; a band it suppresses takes no room and
// prints nothing, and the run goes on.  AfterPrint follows the band's turn in
// either case.  A band that does not fit below what the page holds goes to a
// new page (with page footer, header and column header) and prints there.
// The detail count counts the rows walked so far, whether their detail band
// prints or not.  With several columns the bands below the column header
// fill the columns one after the other.  The report opens its dataset when it
// is closed; OnPrepare runs before anything else, BeforePrint before the
// dataset is opened and put on its first row.
// What a handler or the data raises ends the run and propagates; the pages
// of a failed run are discarded.
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/data/dataset.h"
#include "platform/pages/pages.h"
#include "platform/quickreport/qrbands.h"
#include "platform/quickreport/qrfilters.h"
#include "platform/quickreport/qrprintables.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "platform/vcl/font.h"
#include "platform/vcl/printers.h"
#include "platform/vcl/set.h"

namespace quickreport {

class TQRRun;

// Bands that do not fit together, an expression the facility cannot read,
// calls made at the wrong moment (a new page outside a run, a preview of
// nothing prepared).
class EQuickReportError : public rtl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "EQuickReportError"; }
};

enum TQRPaperSize { Letter, Legal, A4, Custom };

class TQRPage : public classes::TPersistent {
public:
    TQRPage();

    TQRPaperSize PaperSize() const { return paperSize_; }
    // The paper's own size (Custom keeps the size it has).
    void SetPaperSize(TQRPaperSize size);
    vcl::TPrinterOrientation Orientation = vcl::poPortrait;

    // The page as it prints, millimetres: the paper turned by the orientation.
    double Width() const;
    double Length() const;
    // Makes the paper Custom with this size as it prints now.
    void SetCustomSize(double width, double length);

    double TopMargin = 0, BottomMargin = 0, LeftMargin = 0, RightMargin = 0;  // millimetres
    int Columns = 1;
    double ColumnSpace = 0;  // millimetres between columns
    bool Continuous = false;
    bool Ruler = true;

    // The width inside the margins, millimetres.
    double PrintableWidth() const { return Width() - LeftMargin - RightMargin; }

    static void DescribeClass(classes::TClassBuilder<TQRPage>& b);

private:
    friend class TQuickRep;
    TQRPaperSize paperSize_ = Letter;
    double paperWidth_ = 215.9, paperLength_ = 279.4;  // the sheet upright
    double statedWidth_ = -1, statedLength_ = -1;      // as a resource gives them
};

class TQRPrinterSettings : public classes::TPersistent {
public:
    int Copies = 1;
    std::string OutputBin = "First";
    bool Duplex = false;
    int FirstPage = 0;  // 0: from the first page
    int LastPage = 0;   // 0: to the last page
    bool UseStandardprinter = false;
    bool UseCustomBinCode = false;
    int CustomBinCode = 0;
    bool ExtendedDuplex = false;
    bool UseCustomPaperCode = false;
    int CustomPaperCode = 0;
    bool PrintMetaFile = false;
    int PrintQuality = 0;
    int Collate = 0;
    int ColorOption = 0;

    static void DescribeClass(classes::TClassBuilder<TQRPrinterSettings>& b);
};

// The report's expression functions with their initial values, as stored.
class TQRFunctions : public classes::TPersistent {
public:
    rtl::TStringList Strings;  // names
    rtl::TStringList DATA;     // initial values, by the same index
    static void DescribeClass(classes::TClassBuilder<TQRFunctions>& b);
};

enum TQROption { FirstPageHeader, LastPageFooter, Compression };
using TQROptions = vcl::TSet<TQROption>;

enum TQRUnit { MM, Inches, Pixels, Characters, Native };

class TQuickRep : public classes::TComponent {
public:
    explicit TQuickRep(classes::TComponent* owner);
    ~TQuickRep() override;

    TQRPage Page;
    TQRPrinterSettings PrinterSettings;
    TQRFunctions Functions;
    TQROptions Options;
    bool PrintIfEmpty = true;
    std::string ReportTitle;
    TQRUnit Units = MM;
    int Zoom = 100;
    bool SnapToGrid = true;
    vcl::TFont Font;  // Arial 10

    // Preview window settings, as stored.
    std::string PrevFormStyle = "fsNormal";
    std::string PreviewInitialState = "wsNormal";
    int PreviewWidth = 500, PreviewHeight = 500, PreviewLeft = 0, PreviewTop = 0;
    std::string PrevInitialZoom = "qrZoomToFit";
    std::string PreviewDefaultSaveType = "stQRP";

    data::TDataSet* DataSet() const { return dataSet_.get(); }
    void SetDataSet(data::TDataSet* ds) { dataSet_ = ds; }

    // Once when a run starts; PrintReport False ends the run before any page.
    classes::TEvent<TCustomQuickRep*, bool&> BeforePrint;
    // Once when a run has prepared its pages.
    classes::TNotifyEvent AfterPrint;
    classes::TEvent<TCustomQuickRep*> OnStartPage;
    classes::TEvent<TCustomQuickRep*> OnEndPage;
    // Code only: first of all when a run is prepared, before BeforePrint
    // (the form that hosts the report readies what its bands show).
    classes::TEvent<TCustomQuickRep*> OnPrepare;
    // Code only: after every band's turn in a run (frame bands included),
    // with whether it printed: the sequence of a run, for whoever watches it.
    classes::TEvent<TQRCustomBand*, bool> OnBandTurn;
    // Code only: where Preview hands the pages; the class library's preview
    // window (through the user-interface driver) when unassigned.
    classes::TEvent<const pages::TPreparedPages&> OnPreview;

    // The bands nested in the report, in the order they were created.
    std::vector<TQRCustomBand*> Bands() const;

    // Runs the report (see the top of this file); the previous pages are
    // dropped first.  Raises EQuickReportError for bands that do not fit
    // together (a group without its footer, two page headers, ...) or an
    // expression it cannot read.
    void Prepare();
    // Prepare, then the preview; returns when the preview is closed.  A run
    // that prepared no page shows nothing.
    void Preview();
    // Hands the prepared pages to OnPreview or else to the preview window;
    // raises EQuickReportError when nothing was prepared.
    void ShowPreparedReport();

    const pages::TPreparedPages& PreparedPages() const { return prepared_; }
    int PageCount() const { return static_cast<int>(prepared_.Pages.size()); }

    // While a run goes on: the page being printed; afterwards the pages printed.
    int PageNumber() const;
    // Rows walked so far in the run (or in the last run).
    long DetailCount() const { return detailCount_; }
    bool Running() const { return run_ != nullptr; }
    // From a band's handler: ends the page once the band's turn is over.
    // Raises EQuickReportError outside a run.
    void NewPage();

    void Loaded() override;

    static void DescribeClass(classes::TClassBuilder<TQuickRep>& b);

private:
    friend class TQRRun;
    classes::TRef<data::TDataSet> dataSet_;
    pages::TPreparedPages prepared_;
    TQRRun* run_ = nullptr;
    long detailCount_ = 0;
};

} // namespace quickreport
