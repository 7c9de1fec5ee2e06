// Every band handler of the three layouts is bound by name in its resource,
// to the layout's own published method.
#include "layout_session.h"

#include "layouts/RNmDORVA.h"
#include "layouts/RNmRTCRE.h"
#include "layouts/RNmRTiCo.h"

namespace {

using LayoutHandlersTest = LayoutSession;

// Compares the event bindings, titles and paper of the three layouts with fixed tables, without
// making a request or preparing a report. One row here stands for one band: its component name and
// the method names its two events must carry, where an empty string means the event must have no
// method name. ExpectEnlaces takes a layout with its rows, and the layout pointers must be set
// before a test body dereferences them.
struct TEnlace {
    const char* banda;
    const char* antes;    // BeforePrint
    const char* despues;  // AfterPrint
};

// Band order is not compared: the number of bands must match and each row's name must be found, so
// adding or removing a band means changing its row too. A failed ASSERT returns from this function
// only, so the test still goes on to the next layout.
void ExpectEnlaces(UGNREP50::TFrmFormaReporte50& layout, const std::vector<TEnlace>& enlaces) {
    SCOPED_TRACE(layout.Name());
    EXPECT_EQ(layout.QCKReporte->BeforePrint.MethodName(), "QCKReporteBeforePrint");
    // Data is the object the handler is called on. It must be this very layout, since a method
    // name alone does not tell one instance from another.
    EXPECT_EQ(layout.QCKReporte->BeforePrint.Data(), &layout);
    std::vector<std::string> bandas;
    for (quickreport::TQRCustomBand* b : layout.QCKReporte->Bands()) bandas.push_back(b->Name());
    ASSERT_EQ(bandas.size(), enlaces.size());
    for (const TEnlace& e : enlaces) {
        // A missing name and a component that is not a band both end as null after the cast, and
        // the ASSERT below stops before the pointer is used.
        auto* b = dynamic_cast<quickreport::TQRCustomBand*>(layout.FindComponent(e.banda));
        ASSERT_NE(b, nullptr) << e.banda;
        EXPECT_EQ(b->BeforePrint.MethodName(), e.antes) << e.banda;
        EXPECT_EQ(b->AfterPrint.MethodName(), e.despues) << e.banda;
        // An event with no method, as on PageFooterBand1, has no target to compare.
        if (*e.antes) {
            EXPECT_EQ(b->BeforePrint.Data(), &layout) << e.banda;
        }
    }
}

} // namespace

TEST_F(LayoutHandlersTest, EveryBandHandlerIsBoundByName) {
    ExpectEnlaces(*RNmDORVA::RptNmDORVA,
                  {{"PageHeaderBand1", "PageHeaderBand1BeforePrint", ""},
                   {"ColumnHeaderBand1", "ColumnHeaderBand1BeforePrint", ""},
                   {"DetailBand1", "DetailBand1BeforePrint", ""},
                   {"SummaryBand1", "SummaryBand1BeforePrint", "SummaryBand1AfterPrint"},
                   {"PageFooterBand1", "", ""},
                   {"QRBndIniTipo", "QRBndIniTipoBeforePrint", ""},
                   {"QRBndCCOS", "QRBndCCOSBeforePrint", "QRBndCCOSAfterPrint"},
                   {"QRGroup1", "QRGroup1BeforePrint", ""},
                   {"QRBndFoo_Grp_Empl", "QRBndFoo_Grp_EmplBeforePrint", ""},
                   {"QRBndFooCcost", "QRBndFooCcostBeforePrint", ""},
                   {"QRBndFinTipo", "QRBndFinTipoBeforePrint", "QRBndFinTipoAfterPrint"}});
    ExpectEnlaces(*RNmRTiCo::RptNmRTiCo,
                  {{"PageHeaderBand1", "PageHeaderBand1BeforePrint", ""},
                   {"ColumnHeaderBand1", "ColumnHeaderBand1BeforePrint", ""},
                   {"DetailBand1", "DetailBand1BeforePrint", ""},
                   {"SummaryBand1", "SummaryBand1BeforePrint", "SummaryBand1AfterPrint"},
                   {"PageFooterBand1", "", ""},
                   {"QRGrpCod_Empl", "QRGrpCod_EmplBeforePrint", ""},
                   {"QRGrpTipo", "QRGrpTipoBeforePrint", "QRGrpTipoAfterPrint"},
                   {"QRGroup1", "QRGroup1BeforePrint", ""},
                   {"QRBndFoo_Gru_Empl", "QRBndFoo_Gru_EmplBeforePrint", "QRBndFoo_Gru_EmplAfterPrint"},
                   {"QRBndFoo_Gru_Cco", "QRBndFoo_Gru_CcoBeforePrint", ""},
                   {"QRBndFoo_Grup_Tip", "QRBndFoo_Grup_TipBeforePrint", "QRBndFoo_Grup_TipAfterPrint"}});
    // Nine rows against eleven for the other two layouts: there is no employee level here, so the
    // bands that open and close an employee are absent.
    ExpectEnlaces(*RNmRTCRE::RptNmRTCRE,
                  {{"PageHeaderBand1", "PageHeaderBand1BeforePrint", ""},
                   {"ColumnHeaderBand1", "ColumnHeaderBand1BeforePrint", ""},
                   {"DetailBand1", "DetailBand1BeforePrint", ""},
                   {"SummaryBand1", "SummaryBand1BeforePrint", "SummaryBand1AfterPrint"},
                   {"PageFooterBand1", "", ""},
                   {"QRBndIniTipo", "QRBndIniTipoBeforePrint", ""},
                   {"QRBndCCOS", "QRBndCCOSBeforePrint", "QRBndCCOSAfterPrint"},
                   {"QRBndFooCcost", "QRBndFooCcostBeforePrint", ""},
                   {"QRBndFinTipo", "QRBndFinTipoBeforePrint", "QRBndFinTipoAfterPrint"}});
}

TEST_F(LayoutHandlersTest, CreationTitlesDescriptionsAndPaper) {
    const struct {
        UGNREP50::TFrmFormaReporte50* layout;
        const char* caption;
        const char* descripcion;
    } casos[] = {
        {RNmDORVA::RptNmDORVA, "RptNmDORVA", "NOMINA - Grupos de Conceptos por Cantidad y Valor"},
        {RNmRTiCo::RptNmRTiCo, "RptNmRTiCo", "NOMINA - Grupos de Conceptos"},
        {RNmRTCRE::RptNmRTCRE, "RptNmRTCRE", "NOMINA - Grupos de Conceptos por Cantidad y Valor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.layout->Caption(), c.caption);
        // The report title is the same for all three layouts, while the description label differs
        // for RptNmRTiCo.
        EXPECT_EQ(c.layout->QCKReporte->ReportTitle, "NOMINA - Grupos de Conceptos");
        EXPECT_EQ(c.layout->QRLblDescripcion->Caption(), c.descripcion);
        EXPECT_EQ(c.layout->QCKReporte->DataSet(), DMNmRTiCo::DtmNmRTiCo->QryAgrupado);  // FormCreate sets it
        EXPECT_EQ(c.layout->QCKReporte->Page.PaperSize(), quickreport::Legal);
        EXPECT_EQ(c.layout->QCKReporte->Page.Orientation, vcl::poLandscape);
        // Legal paper is 14 inches long, or 355.6 mm. Laid in landscape, a printable width of
        // 335.6 leaves 20 mm for the two side margins together.
        EXPECT_DOUBLE_EQ(c.layout->QCKReporte->Page.PrintableWidth(), 335.6);
    }
}
