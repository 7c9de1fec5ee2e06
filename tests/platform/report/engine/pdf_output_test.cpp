// A prepared report read back by a reader we did not write: the pages go
// through the PDF renderer and pdftotext must find the texts in reading
// order, page by page.
#include <gtest/gtest.h>

#include "memory_dataset.h"
#include "platform/report/engine/report.h"
#include "platform/render/render.h"
#include "poppler_tools.h"
#include "scratch_folder.h"

namespace {

// Each COD_TGRU value opens a group. MasterData1 holds no objects, so a detail row shows only
// through the group header, the group footer and the count in the summary. The footer prints one
// employee line per group, however many rows the group has.
const char kStatement[] = R"(object frxRptNmRTiCo: TfrxReport
  Title = 'Grupos de conceptos'
  object Page1: TfrxReportPage
    PaperWidth = 279.4
    PaperHeight = 215.9
    Orientation = poLandscape
    object PageHeader1: TfrxPageHeader
      Height = 40
      object Memo1: TfrxMemoView
        Width = 400
        Height = 20
        Font.Size = 10
        Font.Style = [fsBold]
        Text = 'NOMINA - Grupos de Conceptos'
      end
    end
    object GroupHeader1: TfrxGroupHeader
      Height = 24
      Condition = 'QryAgrupado."COD_TGRU"'
      OnBeforePrint = 'GroupHeader1OnBeforePrint'
      object Memo7: TfrxMemoView
        Width = 600
        Height = 20
        Font.Style = [fsBold]
        Text = 'Tipo de Grupo [QryAgrupado."COD_TGRU"]'
      end
    end
    object MasterData1: TfrxMasterData
      DataSetName = 'QryAgrupado'
    end
    object GroupFooter1: TfrxGroupFooter
      Height = 20
      object QryAgrupadoCOD_EMPL: TfrxMemoView
        Width = 400
        Height = 16
        Font.Size = 8
        Text = '[QryAgrupado."COD_EMPL"] [Trim(<QryAgrupado."NOM_EMPL">)]'
      end
    end
    object ReportSummary1: TfrxReportSummary
      Height = 20
      object Memo2: TfrxMemoView
        Left = 436
        Width = 544
        Height = 16
        HAlign = haRight
        Text = 'N'#250'mero de Registros de Detalle: [COUNT(MasterData1)]'
      end
    end
    object PageFooter1: TfrxPageFooter
      Height = 15.12
      object Memo6: TfrxMemoView
        Width = 200
        Height = 15.12
        Font.Style = [fsItalic]
        Text = 'P'#225'gina [Page#]'
      end
    end
  end
end
)";

} // namespace

TEST(PdfOutput, TheRenderedReportReadsInTheOrderTheEnginePrintedIt) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kStatement, "STATEMENT");
    // Three rows make two groups. The repeated third row lets the count (3) differ from the number
    // of employee lines (2), and the blanks around the first name show that Trim ran.
    TMemoryDataSet q("QryAgrupado", {"COD_TGRU", "COD_EMPL", "NOM_EMPL"},
                     {{"01", "1001", "  Ana Pérez "}, {"02", "1002", "Luis Gómez"}, {"02", "1002", "Luis Gómez"}});
    rpt.AddDataSet(&q);
    int types = 0;
    // Group "01" finds types at 0 and stays on the first page; group "02" finds it at 1 and starts
    // a new one. The handler holds types by reference, so types has to live until PrepareReport
    // returns.
    rpt.Script().Bind("GroupHeader1OnBeforePrint", [&](report::TBand&) {
        if (types++ > 0) rpt.NewPage();
    });
    ASSERT_TRUE(rpt.PrepareReport(true));

    TScratchFolder folder;
    const std::string pdf = folder.File("statement.pdf");
    render::RenderPdf(rpt.PreparedPages(), pdf);
    const std::string text = PdfText(pdf);

    // pdftotext ends each page with a form feed, so "\f" in this list fixes which page a text
    // belongs to.
    const std::vector<std::string> expected = {
        "NOMINA - Grupos de Conceptos", "Tipo de Grupo 01", "1001 Ana Pérez", "Página 1", "\f",
        "NOMINA - Grupos de Conceptos", "Tipo de Grupo 02", "1002 Luis Gómez",
        "Número de Registros de Detalle: 3", "Página 2", "\f"};
    // The search position only moves forward. The page header expected on page 2 therefore cannot
    // be satisfied by the one already matched on page 1.
    std::size_t at = 0;
    for (const std::string& line : expected) {
        std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' missing after position " << at << " in:\n" << text;
        at = found + line.size();
    }
    EXPECT_EQ(text.find("\f", at), std::string::npos) << "more than two pages:\n" << text;
    // The title reaches the document information, not the page text. Its small "c" in "conceptos"
    // tells it from the header memo's "Conceptos".
    EXPECT_NE(PdfInfo(pdf).find("Grupos de conceptos"), std::string::npos);
}
