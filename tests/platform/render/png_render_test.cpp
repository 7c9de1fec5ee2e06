// RenderPng, judged by reading the images back with cairo.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/render/render.h"

#include "bmp_builder.h"
#include "ended_process.h"
#include "page_fixtures.h"
#include "png_image.h"
#include "scratch_folder.h"

using pages::THAlign;
using pages::TVAlign;
using render::RenderError;
using render::RenderPng;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A small page keeps the images, and so the tests, quick.
pages::TPreparedPage SmallPage(double width = 400, double height = 300) {
    pages::TPreparedPage page;
    // Sizes are in units of 1/96 inch: a 400-wide page comes back 400 pixels wide when no
    // resolution is passed, so the tests below read page coordinates as pixel coordinates.
    page.Width = width;
    page.Height = height;
    return page;
}

// The image is read into memory before this returns, so it does not depend on the file afterwards.
// The caller supplies the folder and has to keep it alive until then.
TPngImage RenderOne(const pages::TPreparedPage& page, const TScratchFolder& folder) {
    pages::TPreparedPages pages;
    pages.Pages.push_back(page);
    const std::vector<std::string> paths = RenderPng(pages, folder.Path(), "page");
    EXPECT_EQ(paths.size(), 1u);
    // EXPECT_EQ records a failure and goes on, so at() is what stops an empty result here, by
    // throwing std::out_of_range.
    return TPngImage(paths.at(0));
}

TEST(RenderPng, WritesOneImagePerPageSizedByThePaperAndResolution) {
    pages::TPreparedPages pages;
    pages.Pages = {LetterLandscape(), A4Portrait()};
    struct TCase {
        double Dpi;
        // Indexed by page, not by case: Width holds the widths of the Letter and the A4 page,
        // Height their heights.
        int Width[2], Height[2];
    };
    // Halving the resolution must halve the paper size before rounding, not the rounded pixels. A4
    // is 297 mm high: 1122.5 pixels at 96 dpi, rounded to 1123, but 561.26 at 48 dpi, rounded to
    // 561, where half of 1123 would round to 562.
    for (const TCase& c : {TCase{96, {1056, 794}, {816, 1123}}, TCase{48, {528, 397}, {408, 561}}}) {
        SCOPED_TRACE(c.Dpi);
        TScratchFolder folder;
        const std::vector<std::string> paths = RenderPng(pages, folder.Path(), "nomina", c.Dpi);
        EXPECT_THAT(paths, ElementsAre(folder.File("nomina-001.png"), folder.File("nomina-002.png")));
        EXPECT_THAT(folder.Entries(), ElementsAre("nomina-001.png", "nomina-002.png"));
        for (int i = 0; i < 2; ++i) {
            const TPngImage image(paths.at(i));
            EXPECT_EQ(image.Width(), c.Width[i]);
            EXPECT_EQ(image.Height(), c.Height[i]);
            EXPECT_TRUE(image.Ink().Empty()) << "the background is not white";
        }
    }
}

TEST(RenderPng, PaintsLinesWithTheirWidthAndColour) {
    pages::TPreparedPage page = SmallPage();
    page.Objects.push_back(Line(50, 50, 350, 50, 2));
    page.Objects.push_back(Line(50, 150, 350, 150, 6, 0xFF0000));
    page.Objects.push_back(Line(200, 200, 200, 280, 4));
    TScratchFolder folder;
    const TPngImage image = RenderOne(page, folder);

    // A line is centred on its coordinate. Width 2 at y = 50 spans 49 to 51, which fills pixel
    // rows 49 and 50 exactly, with no grey edge rows.
    EXPECT_TRUE(image.IsDark(200, 49) && image.IsDark(200, 50));
    // The window stays 50 pixels clear of both line ends, so what is measured is the thickness and
    // not the shape of the ends.
    const TInkBox thin = image.Ink(100, 30, 300, 70);
    EXPECT_EQ(thin.Top, 49);
    EXPECT_EQ(thin.Height(), 2);

    // Width 6 at y = 150 spans 147 to 153, that is rows 147 to 152.
    EXPECT_TRUE(image.IsRed(200, 150));
    EXPECT_EQ(image.Ink(100, 130, 300, 170).Height(), 6);

    // Width 4 at x = 200 fills columns 198 to 201, whose centre is (198 + 201) / 2 = 199.5. The
    // window starts at row 190, well below the red line.
    const TInkBox vertical = image.Ink(150, 190, 250, 295);
    EXPECT_EQ(vertical.Width(), 4);
    EXPECT_EQ(vertical.CentreX(), 199.5);
}

// One text in 14 pt on a small page.
TPngImage RenderText(pages::TPageText text, bool wrap, const TScratchFolder& folder) {
    // The text was taken by value, so setting size and wrap here leaves the caller's object as it
    // was.
    text.Font.Size = 14;
    text.WordWrap = wrap;
    pages::TPreparedPage page = SmallPage();
    page.Objects.push_back(text);
    return RenderOne(page, folder);
}

TEST(RenderPng, PaintsTextInItsColourAndClipsItToTheBox) {
    // Lines below the box's height are cut off at its bottom.
    pages::TPageText text = Text(100, 100, 150, 30, "MMMMMMM\nMMMMMMM\nMMMMMMM\nMMMMMMM");
    text.Font.Color = 0xFF0000;
    TScratchFolder folder;
    const TPngImage image = RenderText(text, false, folder);

    const TInkBox ink = image.Ink();
    // An empty box has Right = -1 and would make the bounds below meaningless, so the test stops
    // here.
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.Left, 100);
    EXPECT_LE(ink.Right, 249);
    EXPECT_GE(ink.Top, 100);
    // The box covers rows 100 to 129. At 14 pt, about 18.7 pixels, the second line crosses the
    // lower edge, so ink in row 129 and none below shows that a line is cut through rather than
    // dropped whole.
    EXPECT_EQ(ink.Bottom, 129) << "the second line should run down to the bottom of the box";
    // Edge pixels blended with the white page can fail IsRed, so the test asks for a minimum of
    // red pixels instead of an exact count.
    int red = 0;
    for (int y = ink.Top; y <= ink.Bottom; ++y)
        for (int x = ink.Left; x <= ink.Right; ++x) red += image.IsRed(x, y);
    EXPECT_GT(red, 100);
}

TEST(RenderPng, ShrinksALineWiderThanItsBoxToFitIt) {
    // A deduction figure in a quantity cell, right-aligned, and a word that
    // cannot wrap, left-aligned: each is drawn whole inside its box, as wide
    // as the box less its small margins.
    struct TCase {
        const char* Text;
        THAlign Align;
        bool Wrap;
    };
    // The box covers columns 100 to 179. The same figure runs with and without wrap, since having
    // no blank to break at must lead to the same shrinking.
    for (const TCase& c : {TCase{"(154,182,278.27)", THAlign::Right, false},
                           TCase{"(154,182,278.27)", THAlign::Right, true},
                           TCase{"Supercalifragilístico", THAlign::Left, true}}) {
        SCOPED_TRACE(c.Text);
        TScratchFolder folder;
        const TPngImage image = RenderText(Text(100, 100, 80, 24, c.Text, c.Align), c.Wrap, folder);
        const TInkBox ink = image.Ink();
        ASSERT_FALSE(ink.Empty());
        EXPECT_GT(ink.Width(), 70) << "shrunk more than it needs";
        // Two lines of text would be taller than this, so the limit also catches a word that was
        // broken instead of shrunk.
        EXPECT_LT(ink.Height(), 14) << "a single line";
        // The edge opposite the alignment is where an overlong line would be cut. Ink that touches
        // column 100 when right-aligned, or column 179 when left-aligned, would mean lost glyphs;
        // the other edge checks that the text still sits against its own side.
        if (c.Align == THAlign::Right) {
            EXPECT_GT(ink.Left, 100) << "cut at the left edge";
            EXPECT_GE(ink.Right, 177);
        } else {
            EXPECT_LE(ink.Left, 102);
            EXPECT_LT(ink.Right, 179) << "cut at the right edge";
        }
    }
}

// Every combination of horizontal and vertical alignment, with and without
// word wrap, each in a box of its own: the ink must sit in the matching
// third of the box.
TEST(RenderPng, AlignsTextInItsBox) {
    const pages::THAlign hAligns[] = {pages::THAlign::Left, pages::THAlign::Center, pages::THAlign::Right};
    const pages::TVAlign vAligns[] = {pages::TVAlign::Top, pages::TVAlign::Center, pages::TVAlign::Bottom};
    const double boxW = 300, boxH = 200;
    // Boxes start at x = 30, 370 and 710 and the last ends at 1010, inside the 1056 of the page.
    // The tops are 30, 290 and 550, ending at 750 of 816. The gaps of 40 and 60 keep the boxes
    // from sharing ink.
    auto boxLeft = [](int col) { return 30 + col * 340.0; };
    auto boxTop = [](int row) { return 30 + row * 260.0; };

    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "word wrap" : "no word wrap");
        pages::TPreparedPage page = LetterLandscape();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                pages::TPageText t = Text(boxLeft(col), boxTop(row), boxW, boxH, "Hd", hAligns[col], vAligns[row]);
                t.Font.Size = 20;
                t.WordWrap = wrap;
                page.Objects.push_back(t);
            }
        TScratchFolder folder;
        const TPngImage image = RenderOne(page, folder);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SCOPED_TRACE("column " + std::to_string(col) + ", row " + std::to_string(row));
                const int left = static_cast<int>(boxLeft(col)), top = static_cast<int>(boxTop(row));
                const TInkBox ink = image.Ink(left, top, left + static_cast<int>(boxW), top + static_cast<int>(boxH));
                ASSERT_FALSE(ink.Empty());
                // Dividing the centre's offset by a third of the box and truncating gives the
                // index of the third. Centred text has its middle near 150, and 150 / 100 = 1.5
                // gives column 1; an offset of 280 gives 2. The ink window is the box itself, so
                // the offset cannot be negative.
                EXPECT_EQ(static_cast<int>((ink.CentreX() - left) / (boxW / 3)), col);
                EXPECT_EQ(static_cast<int>((ink.CentreY() - top) / (boxH / 3)), row);
            }
    }
}

TEST(RenderPng, JustifiesEveryWrappedLineButTheLast) {
    const std::string words = "uno dos tres cuatro cinco seis siete ocho nueve diez once doce";
    pages::TPreparedPage page = SmallPage();
    for (pages::THAlign align : {pages::THAlign::Left, pages::THAlign::Justify}) {
        // Both paragraphs go on one page, 140 apart: the left-aligned one in rows 20 to 139, the
        // justified one in rows 160 to 279. Equal boxes and words make them comparable line by
        // line.
        pages::TPageText t = Text(20, align == pages::THAlign::Left ? 20 : 160, 203, 120, words, align);
        t.Font.Size = 12;
        page.Objects.push_back(t);
    }
    TScratchFolder folder;
    const TPngImage image = RenderOne(page, folder);

    // 12 pt is 16 pixels at 96 dpi, so a window of 16 rows from the top of each box takes in the
    // first line.
    const TInkBox leftFirst = image.Ink(20, 20, 223, 36);
    const TInkBox justifiedFirst = image.Ink(20, 160, 223, 176);
    EXPECT_GE(justifiedFirst.Right, 220);
    // The left-aligned line must end clearly short of the justified one. If the words happened to
    // fill the width by themselves, reaching the right edge would prove nothing about justifying.
    EXPECT_LT(leftFirst.Right, justifiedFirst.Right - 3);
    EXPECT_EQ(leftFirst.Left, justifiedFirst.Left);

    const int lines = image.InkBands(20, 160, 223, 280);
    // With fewer lines the first could also be the last, which is not stretched.
    ASSERT_GE(lines, 3);
    // Taking off each box's top makes the two bottoms comparable. Justifying may widen blanks but
    // must not change where lines break.
    EXPECT_EQ(image.Ink(20, 20, 223, 140).Bottom - 20, image.Ink(20, 160, 223, 280).Bottom - 160)
        << "both paragraphs break into the same lines";
}

TEST(RenderPng, BreaksLinesAtBlanksWhenWrappingAndAtLineFeedsAlways) {
    struct TCase {
        const char* Name;
        const char* Text;
        bool Wrap;
        double Width;
        int Lines;
    };
    // A box 30 wide has room for one "Hd" but not two, so three words give three lines. In the
    // last case the line feed splits off the first "Hd" and wrapping splits the remaining two,
    // again three.
    const TCase cases[] = {
        {"wrapped in a narrow box", "Hd Hd Hd", true, 30, 3},
        {"wrapped in a wide box", "Hd Hd Hd", true, 300, 1},
        {"not wrapped in a narrow box", "Hd Hd Hd", false, 30, 1},
        {"line feed without wrap", "Hd\nHd", false, 300, 2},
        {"line feed and wrap", "Hd\nHd Hd", true, 30, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        pages::TPreparedPage page = SmallPage();
        pages::TPageText t = Text(20, 20, c.Width, 250, c.Text);
        t.Font.Size = 12;
        t.WordWrap = c.Wrap;
        page.Objects.push_back(t);
        TScratchFolder folder;
        const TPngImage image = RenderOne(page, folder);
        // The bands are counted over the whole image, so a line painted outside the box would be
        // counted too. "Hd" has no descenders, which helps to leave blank rows between lines.
        EXPECT_EQ(image.InkBands(0, 0, image.Width(), image.Height()), c.Lines);
    }
}

// Pictures in a 100 x 100 box at (50, 50); each case names points that must
// be red (the picture) and points that must stay white.
TEST(RenderPng, PlacesPicturesInTheirBox) {
    struct TPoint {
        int X, Y;
    };
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Data;
        bool Center, Stretch, KeepAspect;
        // Red points lie at or just inside the picture's corners, white ones just outside its
        // edges. For scaled pictures they keep a small distance from the edge, where colours may
        // blend.
        std::vector<TPoint> Red, White;
    };
    // Centred at natural size, 10 pixels start at 50 + (100 - 10) / 2 = 95 and end at 104. A 200 x
    // 100 bitmap is scaled by 0.5 to 100 x 50, in rows 75 to 124, even without Stretch. Stretching
    // 10 x 20 in proportion gives 50 x 100, in columns 75 to 124.
    const TCase cases[] = {
        {"small bitmap, natural size, centred", SolidBmp(10, 10, 0xFF0000), true, false, true,
         {{95, 95}, {104, 104}}, {{94, 100}, {105, 100}, {100, 94}, {100, 105}}},
        {"small PNG, natural size, centred", SolidPng(10, 10, 0xFF0000), true, false, true,
         {{95, 95}, {104, 104}}, {{94, 100}, {105, 100}, {100, 94}, {100, 105}}},
        {"small bitmap at the top-left corner", SolidBmp(10, 10, 0xFF0000), false, false, true,
         {{50, 50}, {59, 59}}, {{60, 55}, {55, 60}, {100, 100}}},
        {"large bitmap scaled down keeping proportions", SolidBmp(200, 100, 0xFF0000), true, false, true,
         {{51, 76}, {148, 123}}, {{100, 73}, {100, 126}, {45, 100}, {155, 100}}},
        {"large bitmap, stretch without proportions", SolidBmp(200, 100, 0xFF0000), true, true, false,
         {{51, 51}, {148, 148}}, {{45, 100}, {155, 100}, {100, 45}, {100, 155}}},
        {"small bitmap stretched keeping proportions", SolidBmp(10, 20, 0xFF0000), true, true, true,
         {{76, 51}, {123, 148}}, {{73, 100}, {126, 100}}},
        {"small bitmap stretched to the box", SolidBmp(10, 20, 0xFF0000), true, true, false,
         {{51, 51}, {148, 148}}, {{45, 100}, {155, 100}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The margin of 50 around the box leaves white space where a picture that spills over
        // would show.
        pages::TPreparedPage page = SmallPage(200, 200);
        pages::TPagePicture p = Picture(50, 50, 100, 100, c.Data);
        p.Center = c.Center;
        p.Stretch = c.Stretch;
        p.KeepAspect = c.KeepAspect;
        page.Objects.push_back(p);
        TScratchFolder folder;
        const TPngImage image = RenderOne(page, folder);
        for (const TPoint& pt : c.Red) EXPECT_TRUE(image.IsRed(pt.X, pt.Y)) << pt.X << "," << pt.Y;
        for (const TPoint& pt : c.White) EXPECT_TRUE(image.IsWhite(pt.X, pt.Y)) << pt.X << "," << pt.Y;
    }
}

TEST(RenderPng, SkipsUndecodablePicturesAndPaintsTheRest) {
    // Half a file still begins with a valid signature, so the format is recognised and the failure
    // comes later, while reading the rest. The bitmap and the PNG each exercise their own decoder
    // this way.
    std::vector<std::uint8_t> truncated = SolidBmp(40, 40, 0xFF0000);
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> truncatedPng = SolidPng(40, 40, 0xFF0000);
    truncatedPng.resize(truncatedPng.size() / 2);

    pages::TPreparedPage page = SmallPage();
    page.Objects.push_back(Picture(10, 10, 80, 80, truncated));
    page.Objects.push_back(Picture(110, 10, 80, 80, truncatedPng));
    // This is a GIF signature with nothing after it; the next picture has no bytes at all.
    page.Objects.push_back(Picture(210, 10, 80, 80, {'G', 'I', 'F', '8', '9', 'a'}));
    page.Objects.push_back(Picture(310, 10, 80, 80, {}));
    // Added after the pictures, so its ink shows that painting went on past each of them.
    page.Objects.push_back(Line(10, 200, 390, 200, 4));
    TScratchFolder folder;
    const TPngImage image = RenderOne(page, folder);

    EXPECT_TRUE(image.Ink(0, 0, 400, 100).Empty());
    EXPECT_TRUE(image.IsDark(200, 200));
}

TEST(RenderPng, RaisesRenderErrorAndWritesNoPageWhenOneFails) {
    pages::TPreparedPages pages;
    pages.Pages = {SmallPage(), SmallPage()};
    pages::TPreparedPages secondBroken = pages;
    // Comparisons with NaN are false, so a check written as "width <= 0" would let it through. The
    // first page stays valid, which puts the failure on page 2.
    secondBroken.Pages[1].Width = std::nan("");

    TScratchFolder folder;
    struct TCase {
        const char* Name;
        // A reference, so both page sets have to outlive the table; they are declared before it.
        const pages::TPreparedPages& Pages;
        std::string Folder, BaseName;
        double Dpi;
        std::string Path, Reason;
    };
    // The path expected is that of the page at fault: page-002.png for the broken second page, and
    // the first page's for faults that concern the whole run. At 20000 dpi a 400-wide page would
    // need 400 / 96 * 20000 = 83333 pixels, beyond cairo's limit of 32767.
    const TCase cases[] = {
        {"missing folder", pages, folder.File("missing"), "page", 96, folder.File("missing/page-001.png"),
         "No such file or directory"},
        {"second page without paper size", secondBroken, folder.Path(), "page", 96, folder.File("page-002.png"),
         "page 2 has no valid paper size"},
        {"base name with a folder", pages, folder.Path(), "sub/page", 96, folder.File("sub/page-001.png"),
         "without folders"},
        {"empty base name", pages, folder.Path(), "", 96, folder.File("-001.png"), "without folders"},
        {"resolution of zero", pages, folder.Path(), "page", 0, folder.File("page-001.png"), "resolution"},
        {"image too large", pages, folder.Path(), "page", 20000, folder.File("page-001.png"),
         "outside the image size limits"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            RenderPng(c.Pages, c.Folder, c.BaseName, c.Dpi);
            ADD_FAILURE() << "no error";
        } catch (const RenderError& e) {
            EXPECT_EQ(e.Path(), c.Path);
            EXPECT_THAT(e.what(), HasSubstr(c.Path));
            EXPECT_THAT(e.what(), HasSubstr(c.Reason));
        }
        // The cases share one folder, so anything left behind would also fail the cases after it.
        // For the broken second page this means that the good first page must not remain either,
        // not even under a temporary name.
        EXPECT_TRUE(folder.Entries().empty());
    }
}

TEST(RenderPng, PagesArePrivateAndTheHalfWrittenPagesOfEndedRunsGo) {
    TScratchFolder folder;
    const std::string ended = std::to_string(RunInProcessThatEnds());
    // Page numbers 5 and 1234 are beyond the two pages rendered below, so leftovers have to be
    // found by the pattern of their names and not by the pages of the present run.
    const std::string gone[] = {".pagina-005.png.tmp-" + ended + "-3-0", ".pagina-001.png.tmp-" + ended + "-0-0",
                                ".pagina-1234.png.tmp-" + ended + "-9-1"};
    // Each name misses the pattern in one respect: a process still alive (the parent of this one),
    // another base name, a page that is not a number, a number of fewer than three digits, another
    // extension.
    std::vector<std::string> kept = {
        ".pagina-002.png.tmp-" + std::to_string(::getppid()) + "-3-0",  // a run still going
        ".informe-001.png.tmp-" + ended + "-0-0",                         // another report's pages
        ".pagina-x.png.tmp-" + ended + "-0-0",
        ".pagina-01.png.tmp-" + ended + "-0-0",
        ".pagina-001.pdf.tmp-" + ended + "-0-0",
    };
    for (const auto& names : {std::vector<std::string>(std::begin(gone), std::end(gone)), kept})
        for (const std::string& name : names) std::ofstream(folder.File(name)) << "x";

    // Under this mask a file created with the usual 0666 would end up as 0644, so 0600 below must
    // come from the renderer. The mask belongs to the whole process and is put back after the
    // call.
    const mode_t old = ::umask(022);
    pages::TPreparedPages pages;
    pages.Pages = {SmallPage(), SmallPage()};
    const std::vector<std::string> paths = RenderPng(pages, folder.Path(), "pagina");
    ::umask(old);

    kept.insert(kept.end(), {"pagina-001.png", "pagina-002.png"});
    // Entries() is compared as an ordered list, so the expected names need the same order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.Entries(), kept);
    for (const std::string& path : paths) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type bits from st_mode and keeps the permissions with the set-id
        // and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
    }
}

TEST(RenderPng, AShorterReportRemovesTheEarlierPagesOfItsBaseNameOnly) {
    TScratchFolder folder;
    // Near misses that must survive: another base name, no page number, another extension, and a
    // number of two digits.
    std::vector<std::string> others = {"informe-002.png", "pagina-notas.png", "pagina-007.txt", "pagina-02.png"};
    for (int n = 1; n <= 6; ++n) std::ofstream(folder.File("pagina-00" + std::to_string(n) + ".png")) << "earlier";
    // A four-digit number counts as a page even with a leading zero, so this file must go as well.
    std::ofstream(folder.File("pagina-0004.png")) << "earlier";
    for (const std::string& name : others) std::ofstream(folder.File(name)) << "another file";

    // A failed run leaves the earlier report whole.
    pages::TPreparedPages bad;
    // The first page is valid and the second has no size, so the run fails on a later page than
    // the first.
    bad.Pages = {SmallPage(), SmallPage(0, 0)};
    EXPECT_THROW(RenderPng(bad, folder.Path(), "pagina"), RenderError);
    // Six three-digit pages and the four-digit one make 7, plus the 4 other files: 11 entries,
    // with no temporary file added.
    EXPECT_EQ(folder.Entries().size(), 7 + others.size());

    pages::TPreparedPages one;
    one.Pages = {SmallPage()};
    EXPECT_THAT(RenderPng(one, folder.Path(), "pagina"), ElementsAre(folder.File("pagina-001.png")));
    others.push_back("pagina-001.png");
    std::sort(others.begin(), others.end());
    EXPECT_EQ(folder.Entries(), others);
    // The earlier file of this name held plain text, which the PNG reader would reject by
    // throwing. Reading a width of 400 shows that it was replaced.
    EXPECT_EQ(TPngImage(folder.File("pagina-001.png")).Width(), 400);
}

TEST(RenderPng, WritesNothingForAReportWithoutPages) {
    TScratchFolder folder;
    // A report without pages is no error: the call returns an empty list instead of raising
    // RenderError.
    EXPECT_TRUE(RenderPng({}, folder.Path(), "page").empty());
    EXPECT_TRUE(folder.Entries().empty());
}

} // namespace
