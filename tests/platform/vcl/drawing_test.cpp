// Owner-drawn lists and what their canvas keeps, bitmaps loaded by resource
// name, and colours written as names.
#include <gtest/gtest.h>

#include "platform/vcl/graphics.h"
#include "platform/vcl/user_actions.h"
#include "vcl_fixture.h"

using namespace vcltest;

using DrawingTest = TVclTest;

namespace {
std::vector<std::string> Texts(const vcl::TCanvas& canvas) {
    std::vector<std::string> out;
    for (const auto& op : canvas.Operations()) out.push_back(op.Text);
    return out;
}
} // namespace

TEST_F(DrawingTest, OwnerDrawnListDrawsItsVisibleItemsThroughTheHandler) {
    TTestForm& f = CreateTestForm();
    vcl::TCanvas& canvas = f.List1->Canvas();
    canvas.ClearOperations();
    f.List1->Repaint();
    // 46 pixels high, 2 of border on each side, 14 per item: three items show.
    EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"Salario", "Horas extra", "Bonos"}));
    const vcl::TCanvasOp& second = canvas.Operations()[1];
    EXPECT_EQ(second.Kind, vcl::TCanvasOp::TextRect);
    EXPECT_EQ(second.Rect, vcl::Bounds(0, 14, 196, 14));
    EXPECT_EQ(second.X, 3);
    EXPECT_EQ(second.Y, 14);
    EXPECT_EQ(second.BrushColor, vcl::clWindow);
    EXPECT_EQ(second.FontColor, f.List1->Font.Color());
}

TEST_F(DrawingTest, SelectingItemsRedrawsThemWithTheSelectionColours) {
    TTestForm& f = CreateTestForm();
    vcl::TCanvas& canvas = f.List1->Canvas();
    canvas.ClearOperations();
    vcl::user::SelectListItems(*f.List1, {1, 3});
    EXPECT_TRUE(f.List1->Selected(1));
    EXPECT_TRUE(f.List1->Selected(3));
    EXPECT_EQ(f.List1->SelCount(), 2);
    ASSERT_EQ(Texts(canvas), (std::vector<std::string>{"* Horas extra", "* Descuentos"}));
    EXPECT_EQ(canvas.Operations()[0].BrushColor, vcl::clHighlight);
    EXPECT_EQ(canvas.Operations()[0].FontColor, vcl::clHighlightText);
    // A new selection replaces the old one; with Ctrl held it adds to it.
    canvas.ClearOperations();
    vcl::user::SelectListItemsByText(*f.List1, {"Salario"});
    EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"* Salario", "Horas extra", "Descuentos"}));
    vcl::user::SelectListItemsByText(*f.List1, {"Bonos"}, true);
    EXPECT_EQ(f.List1->SelCount(), 2);
    // Refilling the list ends the selection; inserting moves it along.
    f.List1->Items.Insert(0, "Primero");
    EXPECT_TRUE(f.List1->Selected(1));
    EXPECT_TRUE(f.List1->Selected(3));
    f.List1->Items.Delete(0);
    EXPECT_TRUE(f.List1->Selected(0));
    f.List1->Items.Clear();
    f.List1->Items.Add("Nuevo");
    EXPECT_EQ(f.List1->SelCount(), 0);
}

TEST_F(DrawingTest, AFailingDrawHandlerIsReportedAndTheOtherItemsStillDraw) {
    TTestForm& f = CreateTestForm();
    std::vector<std::string> errors;
    vcl::Application().OnException = [&](rtl::TObject*, rtl::Exception* e) { errors.push_back(e->Message()); };
    f.List1->OnDrawItem = [&](vcl::TWinControl*, int index, vcl::TRect rect, vcl::TOwnerDrawState) {
        if (index == 1) throw rtl::Exception("sin grupo");
        f.List1->Canvas().TextRect(rect, rect.Left, rect.Top, f.List1->Items.Get(index));
    };
    f.List1->Canvas().ClearOperations();
    f.List1->Repaint();
    EXPECT_EQ(Texts(f.List1->Canvas()), (std::vector<std::string>{"Salario", "Bonos"}));
    EXPECT_EQ(errors, std::vector<std::string>{"sin grupo"});
}

TEST_F(DrawingTest, AListWithoutOwnerDrawingWritesItsItems) {
    TTestForm& f = CreateTestForm();
    f.List1->Style = vcl::lbStandard;
    f.List1->Canvas().ClearOperations();
    f.List1->DrawItem(0);
    ASSERT_EQ(f.List1->Canvas().Operations().size(), 2u);
    EXPECT_EQ(f.List1->Canvas().Operations()[0].Kind, vcl::TCanvasOp::FillRect);
    EXPECT_EQ(f.List1->Canvas().Operations()[1].Text, "Salario");
}

TEST_F(DrawingTest, BitmapsByResourceNameWithoutRegardToCase) {
    for (const char* name : {"Fecha", "FECHA", "fecha"}) {
        vcl::TBitmap b;
        b.LoadFromResourceName(TestResources(), name);
        EXPECT_EQ(b.Width(), 50) << name;
        EXPECT_EQ(b.Height(), 25);
        EXPECT_EQ(b.PixelFormat(), vcl::pf8bit);
    }
    vcl::TBitmap logo;
    logo.LoadFromResourceName(TestResources(), "logo");
    EXPECT_EQ(logo.PixelFormat(), vcl::pf24bit);
    vcl::TBitmap copy;
    copy.Assign(logo);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Data(), logo.Data());
    try {
        logo.LoadFromResourceName(TestResources(), "NOTASB");
        FAIL() << "no error for a missing resource";
    } catch (const rtl::EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource NOTASB not found");
    }
    EXPECT_EQ(logo.Width(), 3) << "a failed load leaves the bitmap as it was";
    vcl::TBitmap bad;
    EXPECT_THROW(bad.LoadFromBytes({'P', 'K', 3, 4}), vcl::EInvalidGraphic);
    vcl::TPicture picture;
    picture.LoadFromResourceName(TestResources(), "LOGO");
    EXPECT_EQ(picture.Graphic()->Format(), "bmp");
    EXPECT_EQ(picture.Height(), 2);
}

TEST_F(DrawingTest, ResourcesNamePicturesOfTheFormsModule) {
    TTestForm& f = CreateTestForm();
    EXPECT_EQ(f.Fecha1->Glyph.Width(), 50);
    EXPECT_EQ(f.Fecha1->Glyph.ResourceName(), "FECHA");
    EXPECT_EQ(f.Fecha1->NumGlyphs, 2);
    EXPECT_TRUE(f.Fecha1->Flat);
    EXPECT_EQ(f.Logo->Picture.Width(), 3);
    EXPECT_TRUE(f.Logo->Stretch);
    // A glyph replaced in code keeps its own copy.
    vcl::TBitmap other;
    other.LoadFromResourceName(TestResources(), "logo");
    f.Fecha1->Glyph.Assign(other);
    other.SetSize(9, 9);
    EXPECT_EQ(f.Fecha1->Glyph.Width(), 3);
}

TEST_F(DrawingTest, ColoursAsTheirNames) {
    struct Case {
        vcl::TColor color;
        const char* text;
    };
    const Case cases[] = {
        {vcl::clWhite, "clWhite"},        {vcl::clBlue, "clBlue"},         {vcl::clBtnFace, "clBtnFace"},
        {vcl::clInfoBk, "clInfoBk"},      {vcl::clLtGray, "clSilver"},     {vcl::RGB(255, 255, 6), "$0006FFFF"},
        {vcl::RGB(0, 128, 0), "clGreen"}, {0x00C0DCC1, "$00C0DCC1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcl::ColorToString(c.color), c.text);
        EXPECT_EQ(vcl::StringToColor(c.text), c.color) << c.text;
    }
    EXPECT_EQ(vcl::StringToColor("clbtnface"), vcl::clBtnFace);
    EXPECT_EQ(vcl::StringToColor("clDkGray"), vcl::clGray);
    EXPECT_THROW(vcl::StringToColor("clMagenta"), rtl::EConvertError);
    EXPECT_EQ(vcl::ColorToRgb24(vcl::clBtnFace), 0xF0F0F0u);
    EXPECT_EQ(vcl::ColorToRgb24(vcl::clRed), 0xFF0000u);
}

TEST_F(DrawingTest, FontHeightAndSize) {
    vcl::TFont font;
    font.SetHeight(-11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    // A control stops following its parent's font once its own changes.
    TTestForm& f = CreateTestForm();
    EXPECT_TRUE(f.Edit1->ParentFont());
    f.Font.SetName("Arial");
    EXPECT_EQ(f.Edit1->Font.Name(), "Arial");
    f.Edit1->Font.SetStyle({vcl::fsBold});
    EXPECT_FALSE(f.Edit1->ParentFont());
    f.Font.SetName("Courier New");
    EXPECT_EQ(f.Edit1->Font.Name(), "Arial");
    EXPECT_EQ(f.Panel1->Font.Name(), "Courier New");
}
