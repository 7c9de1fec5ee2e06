// The base printed-report form: its components as the resource lays them
// out, its creation step on the shared printer, its page frame when its
// report is prepared (with and without a session), and the page-setup item
// that opens the value-and-quantity layout's printer set-up.
#include <gtest/gtest.h>

#include "layouts/RNmDORVA.h"
#include "layouts/UGNREP50.h"
#include "module_session.h"
#include "platform/render/render.h"
#include "platform/vcl/printers.h"
#include "platform/vcl/user_actions.h"
#include "poppler_tools.h"
#include "page_reading.h"
#include "text_order.h"
#include "scratch_folder.h"

using UGNREP50::TFrmFormaReporte50;
using namespace quickreport;

namespace {

// Owns a form for the length of a test. The forms are made with no owner, so nothing else would
// free them, and because the release sits in the destructor it also happens when an ASSERT leaves
// the test early.
struct TFormPtr {
    explicit TFormPtr(TFrmFormaReporte50* f) : form(f) {}
    ~TFormPtr() { classes::TComponent::Free(form); }
    TFrmFormaReporte50* operator->() const { return form; }
    // Public because a test passes the bare pointer on, as the sender in its own call of
    // FormCreate.
    TFrmFormaReporte50* form;
};

// The null owner leaves the new form to the caller, so wrap the result in a TFormPtr at once.
TFrmFormaReporte50* NewBaseForm() { return vcl::Create<TFrmFormaReporte50>(nullptr); }

// Rows for the base form's report to walk.
data::TClientDataSet* Rows(classes::TComponent& owner, int count) {
    // The data set belongs to the owner passed in, so callers keep that owner alive while the
    // report uses the rows and never delete the result themselves.
    auto* ds = new data::TClientDataSet(&owner);
    ds->SetName("QryFilas");
    remote::TDataPacket p;
    // One integer column holding 1 to count: a count of 3 gives the rows 1, 2 and 3, and a count
    // of 0 gives none. No database text of the base form is bound to N, so what matters to the
    // report is how many rows there are.
    p.Columns = {{"N", remote::TPacketType::Integer}};
    for (int i = 1; i <= count; ++i) p.Rows.push_back({rtl::Variant(i)});
    ds->SetDataPacket(std::move(p));
    return ds;
}

// Gives a font as one comparable string, such as "Times New Roman 9 bold". Bold comes before
// italic, so a font with both ends in " bold italic". Other styles leave no trace in the string,
// and a comparison through it does not notice them.
std::string FontOf(const vcl::TFont& f) {
    std::string s = f.Name() + " " + std::to_string(f.Size());
    if (f.Style().Contains(vcl::fsBold)) s += " bold";
    if (f.Style().Contains(vcl::fsItalic)) s += " italic";
    return s;
}

} // namespace

TEST(BasePrintedForm, TheResourceGivesTheReportItsPageAndSettings) {
    TFormPtr f(NewBaseForm());
    EXPECT_EQ(f->Caption(), "FrmFormaReporte50");
    EXPECT_FALSE(f->Visible());
    const TQuickRep& r = *f->QCKReporte;
    EXPECT_EQ(r.Page.PaperSize(), Letter);
    EXPECT_EQ(r.Page.Orientation, vcl::poPortrait);
    EXPECT_DOUBLE_EQ(r.Page.Width(), 215.9);
    EXPECT_DOUBLE_EQ(r.Page.Length(), 279.4);
    for (double m : {r.Page.TopMargin, r.Page.BottomMargin, r.Page.LeftMargin, r.Page.RightMargin}) EXPECT_EQ(m, 10);
    EXPECT_EQ(r.Page.Columns, 1);
    EXPECT_EQ(r.Page.ColumnSpace, 0);
    EXPECT_FALSE(r.Page.Continuous);
    EXPECT_EQ(r.Units, MM);
    EXPECT_EQ(r.Zoom, 100);
    EXPECT_TRUE(r.SnapToGrid);
    EXPECT_TRUE(r.Options.Contains(FirstPageHeader));
    EXPECT_TRUE(r.Options.Contains(LastPageFooter));
    EXPECT_FALSE(r.PrintIfEmpty);
    EXPECT_EQ(r.PrinterSettings.Copies, 1);
    EXPECT_EQ(r.PrinterSettings.OutputBin, "First");
    EXPECT_EQ(r.PrinterSettings.FirstPage, 0);
    EXPECT_EQ(r.PrinterSettings.LastPage, 0);
    EXPECT_FALSE(r.PrinterSettings.Duplex);
    EXPECT_EQ(r.PrevInitialZoom, "qrZoomToFit");
    EXPECT_EQ(r.PreviewDefaultSaveType, "stQRP");
    EXPECT_EQ(r.PreviewWidth, 500);
    EXPECT_EQ(FontOf(r.Font), "Arial 10");
    EXPECT_EQ(r.Functions.Strings.Items(), (std::vector<std::string>{"PAGENUMBER", "COLUMNNUMBER", "REPORTTITLE"}));
    // These values go with the names above by position: PAGENUMBER, the first name, starts at "0".
    // A change to one list needs the same change in the other.
    EXPECT_EQ(r.Functions.DATA.Items(), (std::vector<std::string>{"0", "0", "''"}));
    // Compares the name of the bound handler without running it, which shows that the resource
    // tied the event to the right method.
    EXPECT_EQ(r.BeforePrint.MethodName(), "QCKReporteBeforePrint");
    EXPECT_EQ(f->OnCreate.MethodName(), "FormCreate");
    // The form comes without rows of its own, which is why the tests that prepare the report give
    // it a data set first.
    EXPECT_EQ(r.DataSet(), nullptr);
    EXPECT_EQ(r.ReportTitle, "");

    struct Band {
        TQRBand* band;
        TQRBandType type;
        double height;
    };
    // The expected width of 195.8 is written out and not worked out from the page: 215.9 less the
    // two margins of 10 would give 195.9.
    for (const Band& b : {Band{f->PageHeaderBand1, rbPageHeader, 24.6}, Band{f->ColumnHeaderBand1, rbColumnHeader, 13.2},
                          Band{f->DetailBand1, rbDetail, 6.1}, Band{f->SummaryBand1, rbSummary, 7.7},
                          Band{f->PageFooterBand1, rbPageFooter, 10.8}}) {
        // Has to be an ASSERT, since the lines after it read through the pointer.
        ASSERT_NE(b.band, nullptr);
        EXPECT_EQ(b.band->BandType, b.type) << b.band->Name();
        EXPECT_DOUBLE_EQ(b.band->Height, b.height) << b.band->Name();
        EXPECT_DOUBLE_EQ(b.band->Width, 195.8) << b.band->Name();
        EXPECT_EQ(b.band->ParentReport(), f->QCKReporte);
    }
    // The loop can only vouch for the bands it lists; this count fails if a sixth band is added to
    // the form.
    EXPECT_EQ(r.Bands().size(), 5u);
}

TEST(BasePrintedForm, EveryTextOfThePageFrameHasItsPlaceSizeAndFont) {
    TFormPtr f(NewBaseForm());
    struct Case {
        TQRPrintable* p;
        TQRBand* band;
        std::string text;  // caption, field or system data
        double left, top, width, height;  // -1: not fixed by the design
        std::string font;
    };
    // What the third column means depends on the component: the caption of a label, the field name
    // of a database text, or the kind of a system value written as a string. Blanks count, so the
    // four at the end of "Descripcion Informe    " are part of the expected caption.
    const std::vector<Case> cases = {
        {f->QRDBTxtNOM_EMPR, f->PageHeaderBand1, "NOM_EMPR", 21.2, 4.0, 24.3, 4.8, "Times New Roman 11 bold"},
        {f->QRSysDatReportTitle, f->PageHeaderBand1, "qrsReportTitle", 21.2, 9.3, 18.3, 4.2, "Times New Roman 9 bold"},
        {f->QRLblDescripcion, f->PageHeaderBand1, "Descripcion Informe    ", 22.0, 13.8, 31.5, 3.7, "Times New Roman 8 bold"},
        {f->QRLblNIT, f->PageHeaderBand1, "NIT:", 116.7, 4.8, 6.1, 3.7, "Times New Roman 8 bold"},
        {f->QRDBTxtNIT_EMPR, f->PageHeaderBand1, "NIT_EMPR", 124.4, 4.8, 14.8, 3.7, "Times New Roman 8 bold"},
        {f->QRLblPagina, f->PageHeaderBand1, "Página:", 174.9, 1.3, -1, -1, "Arial 7"},
        {f->QRSysDatPagina, f->PageHeaderBand1, "qrsPageNumber", 183.9, 1.3, -1, -1, "Arial 7"},
        {f->QRLblFecha, f->PageHeaderBand1, "Fecha:", 174.9, 5.3, -1, -1, "Arial 7"},
        {f->QRSysDatFecha, f->PageHeaderBand1, "qrsDate", 183.9, 5.3, -1, -1, "Arial 7"},
        {f->QRLblHora, f->PageHeaderBand1, "Hora:", 174.9, 9.3, -1, -1, "Arial 7"},
        {f->QRSysDatHora, f->PageHeaderBand1, "qrsTime", 183.9, 9.3, -1, -1, "Arial 7"},
        {f->QRLblACT_USUA, f->ColumnHeaderBand1, "Usuario", 136.5, 3.7, -1, -1, "MS Sans Serif 8"},
        {f->QRLblACT_HORA, f->ColumnHeaderBand1, "Hora", 156.4, 3.7, -1, -1, "MS Sans Serif 8"},
        {f->QRLblACT_ESTA, f->ColumnHeaderBand1, "Op.", 190.2, 3.7, -1, -1, "MS Sans Serif 8"},
        {f->QRDBTxtACT_USUA, f->DetailBand1, "", 136.0, 0.3, 19.6, -1, "Arial 10"},
        {f->QRDBTxtACT_HORA, f->DetailBand1, "", 155.8, 0.3, 34.4, -1, "Arial 10"},
        {f->QRDBTxtACT_ESTA, f->DetailBand1, "", 190.2, 0.3, 5.0, -1, "Arial 10"},
        {f->QRLblRegistros, f->SummaryBand1, "Número de Registros de Detalle:", 113.8, 1.3, -1, -1, "Arial 10"},
        {f->QRSysDatRegistros, f->SummaryBand1, "qrsDetailCount", 166.2, 1.3, -1, -1, "Arial 10"},
        {f->QRLblMorvex, f->PageFooterBand1, "MorveX:", 3.2, 1.9, -1, -1, "Courier New 8"},
        {f->QRLblNomProg, f->PageFooterBand1, "Programa ", 17.5, 1.9, -1, -1, "Courier New 8"},
        {f->QRLblUsuario, f->PageFooterBand1, "Usuario:", 40.5, 1.9, -1, -1, "Courier New 8"},
        {f->QRLblNomUsua, f->PageFooterBand1, "Nombre Usuario", 56.6, 1.9, -1, -1, "Courier New 8"},
        {f->QRLblFFecha, f->PageFooterBand1, "Formato Fecha:", 95.2, 1.9, -1, -1, "Courier New 8"},
        {f->QRLblForFecha, f->PageFooterBand1, "Formato Fecha", 123.0, 1.9, -1, -1, "Courier New 8"},
        {f->QRTolvane, f->PageFooterBand1, "Tolvane", 163.2, 1.9, -1, -1, "Courier New 8 italic"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.p, nullptr);
        SCOPED_TRACE(c.p->Name());
        EXPECT_EQ(c.p->ParentBand(), c.band);
        EXPECT_DOUBLE_EQ(c.p->Left, c.left);
        EXPECT_DOUBLE_EQ(c.p->Top, c.top);
        if (c.width >= 0) { EXPECT_DOUBLE_EQ(c.p->Width, c.width); }
        if (c.height >= 0) { EXPECT_DOUBLE_EQ(c.p->Height, c.height); }
        EXPECT_EQ(FontOf(c.p->Font), c.font);
        EXPECT_EQ(c.p->Alignment, vcl::taLeftJustify);
        EXPECT_EQ(c.p->Color, vcl::clWhite);
        EXPECT_FALSE(c.p->Transparent);
        // The run-time type of the component decides what its text is compared with. A component
        // that is none of the three types would pass with its text unchecked, so a new kind in the
        // table needs a branch here.
        if (auto* l = dynamic_cast<TQRLabel*>(c.p)) { EXPECT_EQ(l->Caption(), c.text); }
        if (auto* d = dynamic_cast<TQRDBText*>(c.p)) {
            EXPECT_EQ(d->DataField, c.text);
            // A text with no field must have no data set either: NOM_EMPR expects QryEmpresa,
            // while the three audit texts expect null.
            EXPECT_EQ(d->DataSet.get(), c.text.empty() ? nullptr : static_cast<data::TDataSet*>(f->QryEmpresa));
        }
        if (auto* s = dynamic_cast<TQRSysData*>(c.p)) {
            static const std::map<std::string, TQRSysDataType> kinds = {
                {"qrsReportTitle", qrsReportTitle}, {"qrsPageNumber", qrsPageNumber}, {"qrsDate", qrsDate},
                {"qrsTime", qrsTime}, {"qrsDetailCount", qrsDetailCount}};
            // at() throws for a name that is not in the map, so a misspelt kind in the table fails
            // the test and cannot slip through.
            EXPECT_EQ(s->Data, kinds.at(c.text));
        }
    }
    // The audit texts of the detail have a fixed size.
    for (TQRDBText* t : {f->QRDBTxtACT_USUA, f->QRDBTxtACT_HORA, f->QRDBTxtACT_ESTA}) EXPECT_FALSE(t->AutoSize);
    // The logo and the two rules.
    EXPECT_EQ(f->QRDBImgBMP_REPO->ParentBand(), f->PageHeaderBand1);
    EXPECT_EQ(f->QRDBImgBMP_REPO->DataField, "BMP_REPO");
    EXPECT_EQ(f->QRDBImgBMP_REPO->DataSet.get(), f->QryEmpresa);
    EXPECT_DOUBLE_EQ(f->QRDBImgBMP_REPO->Left, 0.5);
    EXPECT_DOUBLE_EQ(f->QRDBImgBMP_REPO->Top, 0.3);
    EXPECT_DOUBLE_EQ(f->QRDBImgBMP_REPO->Width, 19.8);
    EXPECT_DOUBLE_EQ(f->QRDBImgBMP_REPO->Height, 22.8);
    // Both rules sit in the same 13.2 high band, one near its top and one at 9.5. Their width of
    // 198.4 is 2.6 more than that of the band, so it must not be replaced by the band's width.
    for (auto [shape, top] : {std::pair{f->QRShpLineaSuperior, 0.3}, std::pair{f->QRShpLineaInferior, 9.5}}) {
        EXPECT_EQ(shape->ParentBand(), f->ColumnHeaderBand1);
        EXPECT_EQ(shape->Shape, qrsHorLine);
        EXPECT_EQ(shape->Pen.Width, 3);
        EXPECT_DOUBLE_EQ(shape->Width, 198.4);
        EXPECT_DOUBLE_EQ(shape->Left, 0);
        EXPECT_DOUBLE_EQ(shape->Top, top);
    }
}

TEST(BasePrintedForm, TheNonVisualComponentsKeepTheirSettings) {
    TFormPtr f(NewBaseForm());
    // The blanks at both ends are part of the text. It is compared whole twice, as the command
    // text and as the single line of SQL.
    const std::string statement = " SELECT * FROM GN_EMPRE WHERE COD_EMPR = :P_COD_EMPR ";
    EXPECT_EQ(f->QryEmpresa->CommandText(), statement);
    EXPECT_EQ(f->QryEmpresa->SQL.Items(), (std::vector<std::string>{statement}));
    EXPECT_EQ(f->QryEmpresa->Params().ParamByName("P_COD_EMPR").DataType(), data::TFieldType::ftSmallint);
    EXPECT_EQ(f->QryEmpresa->ProviderName(), "");
    EXPECT_EQ(f->QryEmpresa->RemoteServer(), nullptr);
    // Loading the form must not open the query; that waits until the report is prepared.
    EXPECT_FALSE(f->QryEmpresa->Active());
    EXPECT_EQ(f->QryTemp->CommandText(), "");
    EXPECT_NE(f->PrinterSetupDialog1, nullptr);
    EXPECT_EQ(f->QRTextFilter1->TextEncoding, DefaultEncoding);
    EXPECT_FALSE(f->QRHTMLFilter1->MultiPage);
    EXPECT_EQ(f->QRHTMLFilter1->ConcatCount, 1);
    EXPECT_EQ(f->QRHTMLFilter1->FinalPage, 0);
    EXPECT_EQ(FontOf(f->QRHTMLFilter1->LinkFont), "Arial 12");
    EXPECT_EQ(f->QRHTMLFilter1->TextEncoding, AnsiEncoding);
    EXPECT_EQ(f->QRCSVFilter1->Separator, ",");
    EXPECT_EQ(f->QRCSVFilter1->TextEncoding, DefaultEncoding);
}

TEST(BasePrintedForm, FormCreateCopiesThePagesOrientationAndTheCopiesToTheSharedPrinter) {
    // Both values differ from the form's own, so the checks after creation can hold only if
    // creation wrote to the printer.
    vcl::Printer().Orientation = vcl::poLandscape;
    vcl::Printer().Copies = 4;
    TFormPtr f(NewBaseForm());  // the base form's own settings: portrait, one copy
    EXPECT_EQ(vcl::Printer().Orientation, vcl::poPortrait);
    EXPECT_EQ(vcl::Printer().Copies, 1);

    f->QCKReporte->Page.Orientation = vcl::poLandscape;
    f->QCKReporte->PrinterSettings.Copies = 2;
    // Called by hand because creation has already passed and the new settings would not reach the
    // printer by themselves. Landscape and 2 differ from the portrait and 1 left there, so the
    // second copy shows too.
    f->FormCreate(f.form);
    EXPECT_EQ(vcl::Printer().Orientation, vcl::poLandscape);
    EXPECT_EQ(vcl::Printer().Copies, 2);
    // The printer is shared by the whole process and outlives the form, so it is put back for the
    // tests that follow.
    vcl::Printer().Orientation = vcl::poPortrait;
    vcl::Printer().Copies = 1;
}

TEST(BasePrintedForm, WithoutASessionThePageFramePrintsWithoutTheCompany) {
    vcl::TScriptedDriver driver;
    // Declared after the driver, so it is destroyed first and never refers to a driver that is
    // gone.
    vcl::TUiDriverScope scope(driver);
    TFormPtr f(NewBaseForm());
    classes::TComponent owner(nullptr);
    f->QCKReporte->SetDataSet(Rows(owner, 3));
    f->QCKReporte->ReportTitle = "Titulo";
    f->QCKReporte->Prepare();
    const pages::TPreparedPages& pp = f->QCKReporte->PreparedPages();
    ASSERT_EQ(pp.Pages.size(), 1u);
    EXPECT_FALSE(f->QryEmpresa->Active());
    // With the query closed the company name has no value, and no text object is made for it,
    // while the labels and system values still print.
    EXPECT_TRUE(TextsNamed(pp, "QRDBTxtNOM_EMPR").empty());
    EXPECT_EQ(TextsNamed(pp, "QRSysDatReportTitle"), (std::vector<std::string>{"Titulo"}));
    EXPECT_EQ(TextsNamed(pp, "QRSysDatPagina"), (std::vector<std::string>{"1"}));
    // The detail count follows the three rows given above.
    EXPECT_EQ(TextsNamed(pp, "QRSysDatRegistros"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(TextsNamed(pp, "QRLblDescripcion"), (std::vector<std::string>{"Descripcion Informe    "}));
    EXPECT_EQ(TextsNamed(pp, "QRTolvane"), (std::vector<std::string>{"Tolvane"}));
    // The base form's BeforePrint lets the report run.
    bool printReport = true;
    // The flag goes in by reference as true, so this checks that the handler does not clear it and
    // thereby cancel the run.
    f->QCKReporteBeforePrint(f->QCKReporte, printReport);
    EXPECT_TRUE(printReport);
}

// Adds nothing to the session fixture but a suite name. The name must differ from BasePrintedForm,
// because googletest does not allow TEST and TEST_F in one suite.
class BasePrintedFormSession : public ModuleSession {};

TEST_F(BasePrintedFormSession, PreparingTheReportReadsTheCurrentCompanyForThePageHeader) {
    // Nothing runs a layout by itself: the company record stays closed.
    EXPECT_FALSE(RNmDORVA::RptNmDORVA->QryEmpresa->Active());
    EXPECT_EQ(RNmDORVA::RptNmDORVA->QRLblMorvex->Caption(), "MorveX:");

    TFormPtr f(NewBaseForm());
    classes::TComponent owner(nullptr);
    f->QCKReporte->SetDataSet(Rows(owner, 2));
    f->QCKReporte->Prepare();
    // The field can be read only from an open query, so the test stops here if preparing did not
    // open it.
    ASSERT_TRUE(f->QryEmpresa->Active());
    // The application's Tag carries the code of the current company, and the query must have
    // fetched that same record.
    EXPECT_EQ(f->QryEmpresa->FieldByName("COD_EMPR")->AsInteger(), vcl::Application().Tag);

    const pages::TPreparedPages& pp = f->QCKReporte->PreparedPages();
    ASSERT_EQ(pp.Pages.size(), 1u);
    // The expected name and tax number come from the module form's own company data set, so the
    // test does not depend on what the store holds.
    const std::string name = form_->CdsGnEmpreNOM_EMPR->DisplayText();
    // An empty name would make the comparison below say nothing about the header.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(TextsNamed(pp, "QRDBTxtNOM_EMPR"), (std::vector<std::string>{name}));
    EXPECT_EQ(TextsNamed(pp, "QRDBTxtNIT_EMPR"), (std::vector<std::string>{form_->CdsGnEmpreNIT_EMPR->DisplayText()}));
    int pictures = 0;
    for (const auto& o : pp.Pages[0].Objects)
        if (auto* p = std::get_if<pages::TPagePicture>(&o)) {
            ++pictures;
            EXPECT_EQ(p->Name, "QRDBImgBMP_REPO");
            rtl::TBytes logo = form_->CdsGnEmpreBMP_REPO->AsBytes();
            EXPECT_EQ(p->Data, std::vector<std::uint8_t>(logo.begin(), logo.end()));
        }
    // The checks in the loop run only when a picture is found; without this count a page with no
    // logo would pass.
    EXPECT_EQ(pictures, 1);

    // Read back from the PDF by a reader we did not write.
    TScratchFolder folder;
    const std::string pdf = folder.File("base.pdf");
    render::RenderPdf(pp, pdf);
    const std::string text = PdfText(pdf);
    // The name loses its trailing blanks before the search, so padding in the record plays no part
    // in the match. The "1" is the page number and the "2" the count of the two rows.
    EXPECT_TRUE(HoldsInOrder(text, {"Página:", "1", rtl::TrimRight(name), "NIT:", "Usuario",
                                    "Número de Registros de Detalle:", "2", "MorveX:", "Tolvane"}));
}

TEST_F(BasePrintedFormSession, ThePageSetupItemOpensThePrinterSetupOfTheValueAndQuantityLayout) {
    driver_.Reset();
    // The answer must be in place before the click, because the dialog opens and is answered while
    // the click is being handled.
    driver_.AnswerDialog("printersetup", true, {{"Orientation", "poPortrait"}, {"Copies", 2}});
    vcl::user::ClickMenuItem(*form_->PrepararPgina1);
    auto dialogs = driver_.RecordOf(vcl::TUiInteraction::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Kind, "printersetup");
    EXPECT_TRUE(dialogs[0].Accepted);
    // The dialog set the shared printer; its result is not used further.
    EXPECT_EQ(vcl::Printer().Orientation, vcl::poPortrait);
    EXPECT_EQ(vcl::Printer().Copies, 2);
    // Puts the shared printer back to one copy; the portrait orientation is already what the
    // earlier test leaves.
    vcl::Printer().Copies = 1;
}
