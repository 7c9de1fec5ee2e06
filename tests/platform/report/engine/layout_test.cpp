// How a band's objects land on the page: margins, stretching to the text,
// shifting below what grew, reaching to the band's bottom, lines and
// pictures from blob fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "memory_dataset.h"
#include "page_reading.h"
#include "platform/report/engine/report.h"

namespace {

// A page header laid out like a company heading: the name may run to
// several lines, the line under it shifts down when the name overlaps it.
const char kHeadingTemplate[] = R"(object Rpt: TfrxReport
  object Page1: TfrxReportPage
    LeftMargin = 20
    TopMargin = 5
    object PageHeader1: TfrxPageHeader
      Height = 60
      Stretched = True
      object Picture1: TfrxPictureView
        Width = 40
        Height = 40
        DataSetName = 'Empresa'
        DataField = 'LOGO'
        Center = True
      end
      object Name: TfrxMemoView
        Left = 50
        Width = 120
        Height = 20
        StretchMode = smActualHeight
        Font.Size = 10
        Font.Style = [fsBold]
        Text = '[Empresa."NOMBRE"]'
      end
      object Nit: TfrxMemoView
        Left = 50
        Top = 24
        Width = 120
        Height = 14
        ShiftMode = smWhenOverlapped
        Text = 'NIT: [Empresa."NIT"]'
      end
      object Side: TfrxMemoView
        Left = 200
        Top = 24
        Width = 80
        Height = 14
        Text = 'at the side'
      end
      object Rule: TfrxLineView
        Left = 0
        Top = 44
        Width = 300
        Frame.Width = 2
      end
      object Edge: TfrxLineView
        Left = 300
        Width = 0
        Height = 10
        StretchMode = smMaxHeight
      end
      object Hidden: TfrxMemoView
        Width = 10
        Height = 10
        Visible = False
        Text = 'never shown'
      end
    end
    object MasterData1: TfrxMasterData
      Height = 10
      DataSetName = 'Empresa'
      object After: TfrxMemoView
        Width = 100
        Height = 10
        Text = 'row'
      end
    end
  end
end
)";

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        rpt.LoadFromText(kHeadingTemplate, "HEADING");
        rpt.AddDataSet(&empresa);
    }
    void Run(const rtl::Variant& name, const rtl::Variant& logo) {
        empresa.SetRows({{name, rtl::Variant("900.123.456-7"), logo}});
        ASSERT_TRUE(rpt.PrepareReport(true));
        ASSERT_EQ(rpt.PreparedPages().Pages.size(), 1u);
        page = &rpt.PreparedPages().Pages[0];
    }
    const pages::TPageLine* LineAt(std::size_t k) const {
        std::size_t seen = 0;
        for (const auto& o : page->Objects)
            if (auto* l = std::get_if<pages::TPageLine>(&o))
                if (seen++ == k) return l;
        return nullptr;
    }

    report::TReport rpt{nullptr};
    TMemoryDataSet empresa{"Empresa", {"NOMBRE", "NIT", "LOGO"}};
    const pages::TPreparedPage* page = nullptr;
    const double left = pages::MillimetresToUnits(20), top = pages::MillimetresToUnits(5);
};

} // namespace

TEST_F(Layout, ABandKeepsItsDesignWhenItsTextFits) {
    Run(rtl::Variant("ACME"), rtl::Variant::Null());
    const auto* name = TextNamed(*page, "Name");
    const auto* nit = TextNamed(*page, "Nit");
    ASSERT_TRUE(name && nit);
    EXPECT_EQ(name->Text, "ACME");
    EXPECT_TRUE(name->Font.Bold);
    EXPECT_DOUBLE_EQ(name->Left, left + 50);
    EXPECT_DOUBLE_EQ(name->Top, top);
    EXPECT_LT(name->Height, 20);  // as tall as one line of its text
    EXPECT_DOUBLE_EQ(nit->Top, top + 24);
    EXPECT_EQ(nit->Text, "NIT: 900.123.456-7");
    EXPECT_EQ(TextNamed(*page, "Hidden"), nullptr);
    EXPECT_DOUBLE_EQ(TextNamed(*page, "After")->Top, top + 60);
    // A picture field without bytes prints nothing.
    for (const auto& o : page->Objects) EXPECT_FALSE(std::holds_alternative<pages::TPagePicture>(o));
    const auto* rule = LineAt(0);
    ASSERT_NE(rule, nullptr);
    EXPECT_DOUBLE_EQ(rule->X1, left);
    EXPECT_DOUBLE_EQ(rule->X2, left + 300);
    EXPECT_DOUBLE_EQ(rule->Y1, top + 44);
    EXPECT_DOUBLE_EQ(rule->Y2, top + 44);
    EXPECT_DOUBLE_EQ(rule->Width, 2);
    const auto* edge = LineAt(1);
    ASSERT_NE(edge, nullptr);
    EXPECT_DOUBLE_EQ(edge->Y2 - edge->Y1, 60);  // down to the band's bottom
}

TEST_F(Layout, AStretchedBandGrowsWithItsTextAndShiftsWhatItOverlaps) {
    Run(rtl::Variant("Compañía de Servicios Generales y Suministros Industriales del Occidente"),
        rtl::Variant::Null());
    const auto* name = TextNamed(*page, "Name");
    const auto* nit = TextNamed(*page, "Nit");
    const auto* side = TextNamed(*page, "Side");
    ASSERT_TRUE(name && nit && side);
    ASSERT_GT(name->Height, 40) << "the long name should wrap to three lines or more in 120 units";
    // The NIT clears the grown name; the memo beside it stays; the rule
    // below moves with the growth.
    EXPECT_DOUBLE_EQ(nit->Top, name->Top + name->Height);
    EXPECT_DOUBLE_EQ(side->Top, top + 24);
    const double grownBy = name->Height - 20;
    EXPECT_DOUBLE_EQ(LineAt(0)->Y1, top + 44 + grownBy);
    // The band is as tall as its lowest object, and what reaches to its
    // bottom reaches there.
    const double bandBottom = TextNamed(*page, "After")->Top;
    EXPECT_DOUBLE_EQ(bandBottom, std::max({top + 60, nit->Top + nit->Height, LineAt(0)->Y1}));
    EXPECT_GT(bandBottom, top + 60);
    EXPECT_DOUBLE_EQ(LineAt(1)->Y2, bandBottom);
}

TEST_F(Layout, APictureComesFromTheBytesOfABlobField) {
    rtl::TBytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
    Run(rtl::Variant("ACME"), rtl::Variant::FromBytes(png));
    const pages::TPagePicture* picture = nullptr;
    for (const auto& o : page->Objects)
        if (auto* p = std::get_if<pages::TPagePicture>(&o)) picture = p;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Data, png);
    EXPECT_TRUE(picture->Center);
    EXPECT_EQ(picture->Name, "Picture1");
    EXPECT_DOUBLE_EQ(picture->Left, left);
    EXPECT_DOUBLE_EQ(picture->Width, 40);
}
