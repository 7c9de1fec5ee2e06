// Reading templates: the page, band and object classes with their
// properties, and the faults that stop a template from loading or running.
#include <gtest/gtest.h>

#include "memory_dataset.h"
#include "platform/report/engine/report.h"

namespace {

// Covers the ways a value can be written: numbers, quoted and bare names, enumerations, sets,
// colour names and hexadecimal colours. The other tests reuse it, so its two dataset names and
// three handler names recur below in what they supply or leave out.
const char kTemplate[] = R"(object frxRpt: TfrxReport
  Title = 'Grupos de conceptos'
  object Page1: TfrxReportPage
    PaperWidth = 279.4
    PaperHeight = 215.9
    Orientation = poLandscape
    LeftMargin = 10
    RightMargin = 12
    TopMargin = 8
    BottomMargin = 9
    object PageHeader1: TfrxPageHeader
      Height = 112
      Stretched = True
      OnBeforePrint = 'PageHeader1OnBeforePrint'
      object Picture1: TfrxPictureView
        Width = 151.18
        Height = 94.49
        DataSetName = 'QryGnEmpre'
        DataField = 'BMP_REPO'
        Center = True
      end
      object SysMemo1: TfrxSysMemoView
        Left = 642.52
        Top = 30.24
        Width = 98.27
        Height = 15.12
        Font.Name = 'Arial'
        Font.Size = 6
        Font.Style = [fsBold]
        Font.Color = clWindowText
        VAlign = vaCenter
        Text = 'P'#225'gina: [Page#]'
      end
      object Memo1: TfrxMemoView
        Left = 151.18
        Top = 62.24
        Width = 261.54
        Height = 15.12
        ShiftMode = smWhenOverlapped
        StretchMode = smMaxHeight
        HAlign = haRight
        WordWrap = False
        Font.Style = [fsBold, fsItalic]
        Font.Color = $0000FF
        Text = 'NOMINA - Grupos de Conceptos'
      end
    end
    object GroupHeader1: TfrxGroupHeader
      Height = 92
      Condition = 'QryAgrupado."COD_TGRU"'
      OnBeforePrint = GroupHeader1OnBeforePrint
      OnAfterPrint = 'GroupHeader1OnAfterPrint'
      object Line1: TfrxLineView
        Width = 980
        Frame.Width = 2
        Frame.Color = clNavy
      end
    end
    object MasterData1: TfrxMasterData
      DataSetName = 'QryAgrupado'
    end
    object GroupFooter1: TfrxGroupFooter
      Height = 16
      Visible = False
    end
  end
end
)";

} // namespace

TEST(Template, ReadsPagesBandsObjectsAndTheirProperties) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kTemplate, "FRXRPT");
    EXPECT_EQ(rpt.Name(), "frxRpt");
    EXPECT_EQ(rpt.ClassName(), "TfrxReport");
    EXPECT_EQ(rpt.Title, "Grupos de conceptos");
    ASSERT_EQ(rpt.Pages().size(), 1u);

    auto& page = rpt.Object<report::TReportPage>("Page1");
    EXPECT_EQ(page.Orientation, report::TPageOrientation::Landscape);
    // Paper sizes are in millimetres and page units are 96 to the inch: 279.4 / 25.4 * 96 = 1056,
    // and 215.9 / 25.4 * 96 = 816.
    EXPECT_NEAR(page.PageWidth(), 1056.0, 1e-9);  // 11 inches across
    EXPECT_NEAR(page.PageHeight(), 816.0, 1e-9);
    // The 22 is the left margin of 10 plus the right margin of 12, which leaves 257.4 mm to print
    // on.
    EXPECT_NEAR(page.PrintableWidth(), pages::MillimetresToUnits(279.4 - 22), 1e-9);
    // Measured from the top of the sheet, so only the bottom margin is taken off; the top margin
    // of 8 plays no part.
    EXPECT_NEAR(page.BottomEdge(), 816.0 - pages::MillimetresToUnits(9), 1e-9);
    ASSERT_EQ(page.Bands().size(), 4u);
    // Bands keep the order of the template. Group headers and footers are matched with data bands
    // by that order, so it is more than a matter of looks.
    EXPECT_EQ(page.Bands()[1]->Name(), "GroupHeader1");

    auto& header = rpt.Object<report::TPageHeader>("PageHeader1");
    EXPECT_TRUE(header.Stretched);
    EXPECT_EQ(header.OnBeforePrint, "PageHeader1OnBeforePrint");
    EXPECT_EQ(header.Objects().size(), 3u);
    // Each object points back to the band that holds it, not to the page or the report.
    EXPECT_EQ(header.Objects()[0]->Parent(), &header);

    auto& sys = rpt.Object<report::TSysMemoView>("SysMemo1");
    EXPECT_EQ(sys.ClassName(), "TfrxSysMemoView");
    EXPECT_DOUBLE_EQ(sys.Left, 642.52);
    EXPECT_DOUBLE_EQ(sys.Font.Size, 6);
    EXPECT_TRUE(sys.Font.Bold);
    EXPECT_FALSE(sys.Font.Italic);
    EXPECT_EQ(sys.VAlign, pages::TVAlign::Center);
    // The template writes the accented letter as the character code #225 between two quoted
    // pieces; the reader joins them into one string.
    EXPECT_EQ(sys.Text, "Página: [Page#]");

    auto& memo = rpt.Object<report::TMemoView>("Memo1");
    EXPECT_EQ(memo.ShiftMode, report::TShiftMode::WhenOverlapped);
    EXPECT_EQ(memo.StretchMode, report::TStretchMode::MaxHeight);
    EXPECT_EQ(memo.HAlign, pages::THAlign::Right);
    EXPECT_FALSE(memo.WordWrap);
    EXPECT_TRUE(memo.Font.Bold && memo.Font.Italic);
    EXPECT_EQ(memo.Font.Color, 0xFF0000u);  // $0000FF is red in the class library's order

    auto& picture = rpt.Object<report::TPictureView>("Picture1");
    EXPECT_EQ(picture.DataField, "BMP_REPO");
    EXPECT_TRUE(picture.Center);

    auto& group = rpt.Object<report::TGroupHeader>("GroupHeader1");
    EXPECT_EQ(group.Condition, "QryAgrupado.\"COD_TGRU\"");
    EXPECT_EQ(group.OnBeforePrint, "GroupHeader1OnBeforePrint");  // a bare name reads the same
    auto& line = rpt.Object<report::TLineView>("Line1");
    EXPECT_DOUBLE_EQ(line.Frame.Width, 2);
    // Named colours end in the page's order of red, green, blue as well: navy is half blue, so the
    // value sits in the lowest byte.
    EXPECT_EQ(line.Frame.Color, 0x000080u);
    EXPECT_FALSE(rpt.Object<report::TGroupFooter>("GroupFooter1").Visible);

    // FindObject ignores letter case and returns null for an unknown name. Object<T> throws
    // instead, both when the name is missing and when the object is of another class, as Line1 is
    // for a memo.
    EXPECT_EQ(rpt.FindObject("memo1"), &memo);
    EXPECT_EQ(rpt.FindObject("Memo99"), nullptr);
    EXPECT_THROW(rpt.Object<report::TMemoView>("Memo99"), report::EReportError);
    EXPECT_THROW(rpt.Object<report::TMemoView>("Line1"), report::EReportError);
}

// Every step changes a name or the report's contents after the object has already been found, so
// an answer remembered from an earlier search would be wrong.
TEST(Template, AnObjectFoundOnceIsFoundAgainOnlyWhileItBearsItsNameInTheReport) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kTemplate, "FRXRPT");
    auto* memo = rpt.FindObject("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(rpt.FindObject("MEMO1"), memo);

    // After the renaming the old name must give null and the new one the same object, though the
    // object itself has neither moved nor been replaced.
    memo->SetName("Memo7");
    EXPECT_EQ(rpt.FindObject("Memo1"), nullptr);
    EXPECT_EQ(rpt.FindObject("memo7"), memo);

    // Removing takes the object out of the report without destroying it. The pointer stays good,
    // and inserting it again makes it findable under the name it now bears.
    rpt.RemoveComponent(memo);
    EXPECT_EQ(rpt.FindObject("Memo7"), nullptr);
    rpt.InsertComponent(memo);
    EXPECT_EQ(rpt.FindObject("Memo7"), memo);

    // Looks Line1 up once before clearing, so the null expected afterwards also covers an object
    // that had been found.
    ASSERT_NE(rpt.FindObject("Line1"), nullptr);
    // The template's objects leave the report here, so memo is not used again in this test.
    rpt.ClearTemplate();
    EXPECT_EQ(rpt.FindObject("Memo7"), nullptr);
    EXPECT_EQ(rpt.FindObject("Line1"), nullptr);

    // A template read again: the objects of the new one.
    rpt.LoadFromText(kTemplate, "FRXRPT");
    // FindComponent serves as the measure: the names must lead to the objects of the second load.
    // The last check keeps two nulls from passing as equal.
    EXPECT_EQ(rpt.FindObject("Line1"), rpt.FindComponent("Line1"));
    EXPECT_EQ(rpt.FindObject("Memo1"), rpt.FindComponent("Memo1"));
    EXPECT_NE(rpt.FindObject("Memo1"), nullptr);
}

// All these faults must come out of LoadFromText as EReadError, even those that concern the
// template as a whole, such as a group header with no data band after it or an expression that
// does not parse. None waits for a run.
TEST(Template, FaultsInATemplateAreLoadErrorsAndLeaveTheReportEmpty) {
    struct Case { const char* body; const char* mention; };
    // Each body is placed inside Page1, and mention is a piece of the expected message. The
    // entries go from unknown classes and properties through bad values to misplaced objects and
    // bands that lack a partner or a required property. An empty mention marks a body that must
    // load.
    const Case cases[] = {
        {"object B: TfrxNoSuchBand\n end", "Class TfrxNoSuchBand not found"},
        {"object B: TfrxMasterData\n DataSetName = 'Q'\n Colour = 1\n end", "Property Colour does not exist"},
        {"object B: TfrxMasterData\n DataSetName = 'Q'\n object M: TfrxMemoView\n HAlign = haSideways\n end\n end",
         "haSideways"},
        {"object B: TfrxMasterData\n DataSetName = 'Q'\n object M: TfrxMemoView\n Font.Style = [fsShadow]\n end\n end",
         "fsShadow"},
        {"object B: TfrxMasterData\n DataSetName = 'Q'\n object M: TfrxMemoView\n Font.Color = clPlaid\n end\n end",
         "clPlaid"},
        {"object M: TfrxMemoView\n end", "cannot be placed on Page1"},
        {"object B: TfrxMasterData\n DataSetName = 'Q'\n object B2: TfrxMasterData\n end\n end", "cannot be placed on B"},
        {"object F: TfrxGroupFooter\n end", "no group header left for this footer"},
        {"object G: TfrxGroupHeader\n Condition = 'Q.\"A\"'\n end", "no master data band follows"},
        {"object G: TfrxGroupHeader\n end\n object D: TfrxMasterData\n DataSetName = 'Q'\n end", "needs a condition"},
        {"object D: TfrxMasterData\n end", "needs a DataSetName"},
        {"object H: TfrxPageHeader\n end\n object H2: TfrxPageHeader\n end", "only one page header"},
        {"object D: TfrxMasterData\n DataSetName = 'Q'\n object M: TfrxMemoView\n Text = 'P'#225'gina [Page#'\n end\n end",
         "M: Expression error"},
        {"object D: TfrxMasterData\n DataSetName = 'Q'\n end\n object D2: TfrxMasterData\n DataSetName = 'Q'\n end", ""},
    };
    for (const auto& c : cases) {
        // The wrapper closes the page and the report, so a body has to close only the objects it
        // opens itself.
        std::string text = std::string("object R: TfrxReport\n object Page1: TfrxReportPage\n") + c.body + "\n end\nend\n";
        // A new report each time, so the emptiness checked below comes from the failed load and
        // not from an earlier case.
        report::TReport rpt(nullptr);
        // Tests the first character: an empty string begins with its closing zero.
        if (!*c.mention) {  // the last case is fine: two data sections on one page
            EXPECT_NO_THROW(rpt.LoadFromText(text, "T"));
            continue;
        }
        try {
            rpt.LoadFromText(text, "T");
            ADD_FAILURE() << "no error for:\n" << text;
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
        }
        // Loading is all or nothing. Where the memo M has a bad value, the page and band B were
        // already open when the fault was met, yet neither may remain.
        EXPECT_TRUE(rpt.Pages().empty());
        EXPECT_EQ(rpt.ComponentCount(), 0);
    }
}

// Colour names are the class library's (any letter case); the system colours
// take the standard desktop scheme.  The page has no "no colour".
TEST(Template, ColourNamesBecomeThePagesColours) {
    // refused defaults to false, so only the names that must be rejected need to set it.
    struct Case { const char* name; pages::TRgb rgb; bool refused = false; };
    // The values are in red, green, blue order. clwhite covers the rule on letter case. The 0
    // beside clNone and clDefault is never compared, because the refused branch leaves the pass
    // first.
    const Case cases[] = {
        {"clWindowText", 0x000000}, {"clNavy", 0x000080}, {"clRed", 0xFF0000}, {"clwhite", 0xFFFFFF},
        {"clLtGray", 0xC0C0C0},    {"clBtnFace", 0xF0F0F0}, {"clGrayText", 0x6D6D6D}, {"clHighlight", 0x0078D7},
        {"clInfoBk", 0xFFFFE1},    {"clNone", 0, true},     {"clDefault", 0, true},
    };
    for (const auto& c : cases) {
        std::string text = std::string("object R: TfrxReport\n object Page1: TfrxReportPage\n"
                                        " object B: TfrxMasterData\n DataSetName = 'Q'\n"
                                        " object M: TfrxMemoView\n Font.Color = ") +
                           c.name + "\n end\n end\n end\nend\n";
        report::TReport rpt(nullptr);
        // A refused name has to appear in the message, so that the line of the template can be
        // found from it.
        if (c.refused) {
            try {
                rpt.LoadFromText(text, "T");
                ADD_FAILURE() << c.name << " was taken";
            } catch (const rtl::EReadError& e) {
                EXPECT_NE(e.Message().find(std::string("Invalid colour ") + c.name), std::string::npos) << e.Message();
            }
            continue;
        }
        rpt.LoadFromText(text, "T");
        EXPECT_EQ(rpt.Object<report::TMemoView>("M").Font.Color, c.rgb) << c.name;
    }
}

TEST(Template, ATemplateThatNamesAnUnknownHandlerCannotRun) {
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kTemplate, "FRXRPT");
    // Both datasets the template names are supplied, and two of its three handlers are bound.
    // GroupHeader1OnAfterPrint is then the only thing that can stop the run.
    TMemoryDataSet agrupado("QryAgrupado", {"COD_TGRU"}, {{1}});
    TMemoryDataSet empresa("QryGnEmpre", {"BMP_REPO"}, {{rtl::Variant::Null()}});
    rpt.AddDataSet(&agrupado);
    rpt.AddDataSet(&empresa);
    rpt.Script().Bind("PageHeader1OnBeforePrint", [](report::TBand&) {});
    rpt.Script().Bind("GroupHeader1OnBeforePrint", [](report::TBand&) {});
    try {
        rpt.PrepareReport(true);
        ADD_FAILURE() << "no error";
    } catch (const report::EReportError& e) {
        EXPECT_NE(e.Message().find("GroupHeader1OnAfterPrint"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("GroupHeader1"), std::string::npos) << e.Message();
    }
    // The handler belongs to an event that comes after printing, yet no page may exist: names are
    // resolved before the first band prints.
    EXPECT_TRUE(rpt.PreparedPages().Pages.empty());
    // Handler names are script identifiers: letter case does not matter.
    rpt.Script().Bind("groupheader1onafterprint", [](report::TBand&) {});
    // The same report runs once the handler is there, so a refused run leaves nothing behind that
    // blocks the next.
    EXPECT_NO_THROW(rpt.PrepareReport(true));
}

TEST(Template, TheChecksNameWhatIsMissingBeforeAnythingRuns) {
    struct Case { const char* memoText; const char* mention; };
    // Line1 exists but is no band, and NoBand does not exist at all; COUNT treats both alike. The
    // first entry must also name the memo whose text is at fault.
    const Case cases[] = {
        {"[QryOtra.\"X\"]", "Memo1: dataset QryOtra is not available"},
        {"[COUNT(Line1)]", "COUNT(Line1) names no master data band"},
        {"[COUNT(NoBand)]", "COUNT(NoBand) names no master data band"},
    };
    for (const auto& c : cases) {
        report::TReport rpt(nullptr);
        rpt.LoadFromText(kTemplate, "FRXRPT");
        TMemoryDataSet agrupado("QryAgrupado", {"COD_TGRU"}, {{1}});
        TMemoryDataSet empresa("QryGnEmpre", {"BMP_REPO"}, {{rtl::Variant::Null()}});
        rpt.AddDataSet(&agrupado);
        rpt.AddDataSet(&empresa);
        for (const char* h : {"PageHeader1OnBeforePrint", "GroupHeader1OnBeforePrint", "GroupHeader1OnAfterPrint"})
            rpt.Script().Bind(h, [](report::TBand&) {});
        // The report must pass untouched first. The error expected below can then come only from
        // the text put into Memo1.
        EXPECT_NO_THROW(rpt.Check());
        // Set after loading, so the checks made on reading the template have not seen this text;
        // Check has to look at the memo as it is now.
        rpt.Object<report::TMemoView>("Memo1").Text = c.memoText;
        try {
            rpt.Check();
            ADD_FAILURE() << "no error for " << c.memoText;
        } catch (const report::EReportError& e) {
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
        }
    }
    // A report without pages, or with a dataset missing, cannot run either.
    report::TReport empty(nullptr);
    // An empty report is an error, not a run that yields no pages.
    EXPECT_THROW(empty.PrepareReport(true), report::EReportError);
    report::TReport rpt(nullptr);
    rpt.LoadFromText(kTemplate, "FRXRPT");
    try {
        // No dataset is added and no handler is bound here. Among all that is missing, the message
        // must name the band and the dataset it lacks.
        rpt.Check();
        ADD_FAILURE();
    } catch (const report::EReportError& e) {
        EXPECT_NE(e.Message().find("MasterData1: dataset QryAgrupado is not available"), std::string::npos) << e.Message();
    }
}
