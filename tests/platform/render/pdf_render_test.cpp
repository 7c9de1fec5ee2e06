// RenderPdf, judged by poppler's pdftotext, pdfinfo, pdffonts and pdfimages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/render/render.h"

#include "bmp_builder.h"
#include "ended_process.h"
#include "page_fixtures.h"
#include "poppler_tools.h"
#include "scratch_folder.h"

using pages::THAlign;
using render::RenderError;
using render::RenderPdf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A file that cannot be opened reads as "", so a comparison with expected contents fails without a
// separate check.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The line of text that contains needle, or "" when none does.
std::string LineWith(const std::string& text, const std::string& needle) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) return line;
    return "";
}

// The value pdfinfo prints after "key:", without the padding.
std::string InfoField(const std::string& info, const std::string& key) {
    std::istringstream in(info);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) {
            // The search starts after the key and its colon, so "Pages:      2" gives "2", and a
            // line with nothing but blanks gives "".
            const std::size_t value = line.find_first_not_of(' ', key.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    // A missing key gives a text that no test expects and that names the key in the failure
    // output, unlike a field that is merely empty.
    return "<no " + key + ">";
}

// Two pages of different paper, so that page breaks and sizes can be told apart, with accents and
// a dash that only come through if the text is encoded properly.
pages::TPreparedPages PayslipPages() {
    pages::TPreparedPages pages;
    pages.Title = "Nómina de enero";
    pages::TPreparedPage first = LetterLandscape();
    first.Objects.push_back(Text(48, 48, 400, 24, "Código 1042 – Nómina"));
    first.Objects.push_back(Text(48, 96, 200, 20, "Total a pagar"));
    // The figure's box starts where the label's does: only right alignment
    // moves it to the right edge, past the marker on the line below.
    first.Objects.push_back(Text(48, 96, 900, 20, "1.234.567,89", pages::THAlign::Right));
    // The marker starts at 700, between the left edge of the figure's box at 48 and its right edge
    // at 948. A figure drawn at the left would come before the marker, a right-aligned one ends
    // well past it.
    first.Objects.push_back(Text(700, 120, 200, 20, "Marca"));
    first.Objects.push_back(Text(48, 150, 600, 60, "Primera línea\nSegunda línea", pages::THAlign::Left));
    pages.Pages.push_back(first);

    pages::TPreparedPage second = A4Portrait();
    second.Objects.push_back(Text(48, 48, 400, 24, "Página dos"));
    pages.Pages.push_back(second);
    return pages;
}

TEST(RenderPdf, WritesRealTextPageByPage) {
    TScratchFolder folder;
    const std::string pdf = folder.File("nomina.pdf");
    RenderPdf(PayslipPages(), pdf);

    const std::string text = PdfText(pdf);
    // pdftotext ends each page with a form feed, so two pages give two of them, and the first one
    // splits the text into its pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
    const std::string firstPage = text.substr(0, text.find('\f'));
    EXPECT_THAT(firstPage, HasSubstr("Código 1042 – Nómina"));
    EXPECT_THAT(text.substr(text.find('\f')), HasSubstr("Página dos"));

    // "\n" starts a new line.
    const std::string firstLine = LineWith(firstPage, "Primera línea");
    EXPECT_THAT(firstLine, testing::Not(HasSubstr("Segunda")));
    EXPECT_THAT(firstPage, HasSubstr("Segunda línea"));

    const std::string totalLine = LineWith(firstPage, "Total a pagar");
    const std::size_t label = totalLine.find("Total a pagar");
    const std::size_t figure = totalLine.find("1.234.567,89");
    // Must be an ASSERT: npos is the largest value of its type, so a figure that was not found
    // would pass the "greater than" checks below.
    ASSERT_NE(figure, std::string::npos) << "label and figure are not on one line:\n" << firstPage;
    EXPECT_GT(figure, label + std::string("Total a pagar").size()) << totalLine;
    const std::size_t marker = LineWith(firstPage, "Marca").find("Marca");
    EXPECT_GT(figure, marker) << firstPage;
}

// One figure line of the payroll preview: the value and quantity cells of the
// six column slots, as they stand on the report (boxes that touch, and one
// pair that overlaps by a unit), 7 pt, right-aligned but for the fifth
// quantity.  Each cell holds a figure as wide as a sheet still shows
// exactly, distinct from the others.
pages::TPreparedPage FigureLine(bool wrap) {
    struct TCell {
        double Left, Width;
    };
    // The first value box runs from 228 to 318 and its quantity box from 319 to 359, one unit into
    // the next value box at 358. There is thus no room beside a box for a figure that spills over.
    const TCell values[] = {{228, 90}, {358, 90}, {489, 90}, {621, 90}, {753, 90}, {882, 58}};
    const TCell quantities[] = {{319, 40}, {448, 40}, {580, 40}, {712, 40}, {842, 40}, {939, 40}};
    pages::TPreparedPage page = LetterLandscape();
    for (int k = 0; k < 6; ++k)
        for (bool quantity : {false, true}) {
            const TCell& c = quantity ? quantities[k] : values[k];
            const char digit = static_cast<char>('1' + k);
            // The first slot gives 1,999,999,999,999.91 and, as a quantity, the same in
            // parentheses. The slot's digit stands at both ends, so a figure cut on either side
            // matches no other. The chain has to begin with a std::string, since adding a char to
            // a literal would move a pointer instead of joining text.
            const std::string figure = std::string(quantity ? "(" : "") + digit + ",999,999,999,999.9" + digit +
                                       (quantity ? ")" : "");
            pages::TPageText t = Text(c.Left, 100, c.Width, 12, figure,
                                      quantity && k == 4 ? THAlign::Left : THAlign::Right);
            // At this size the figures are still wider than the narrow quantity boxes, so the
            // renderer has to fit them in.
            t.Font.Size = 7;
            t.WordWrap = wrap;
            page.Objects.push_back(t);
        }
    return page;
}

TEST(RenderPdf, FitsAFigureWiderThanItsBoxWithoutCuttingOrOverlapping) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "word wrap" : "no word wrap");
        pages::TPreparedPages pages;
        pages.Pages.push_back(FigureLine(wrap));
        TScratchFolder folder;
        const std::string pdf = folder.File("cifras.pdf");
        RenderPdf(pages, pdf);
        // The expected words are taken from the page itself, so they cannot drift from what
        // FigureLine puts there.
        std::vector<std::string> expected;
        for (const auto& object : pages.Pages[0].Objects) expected.push_back(std::get<pages::TPageText>(object).Text);
        // Word by word, in both of pdftotext's readings: every figure whole,
        // with its parentheses, and apart from its neighbours.
        for (const std::string& text :
             {PdfText(pdf), CommandOutput("pdftotext -enc UTF-8 " + Quoted(pdf) + " - 2>&1")}) {
            std::istringstream words(text);
            std::vector<std::string> got;
            for (std::string w; words >> w;) got.push_back(w);
            // Both lists are sorted because the two readings may give the words in different
            // orders. Figures that ran together would count as one word and cut ones would read
            // differently, so either fault shows up as a difference.
            std::vector<std::string> sortedGot = got, sortedExpected = expected;
            std::sort(sortedGot.begin(), sortedGot.end());
            std::sort(sortedExpected.begin(), sortedExpected.end());
            EXPECT_EQ(sortedGot, sortedExpected) << text;
        }
        // And each one inside its own box.
        const std::string boxes = CommandOutput("pdftotext -bbox " + Quoted(pdf) + " - 2>&1");
        for (const auto& object : pages.Pages[0].Objects) {
            const auto& t = std::get<pages::TPageText>(object);
            const std::string tag = ">" + t.Text + "</word>";
            // The tag matches the whole word up to its closing mark; searching back from there for
            // the nearest "<word" gives the element that carries its coordinates.
            const std::size_t at = boxes.find(tag);
            ASSERT_NE(at, std::string::npos) << t.Text;
            const std::size_t open = boxes.rfind("<word", at);
            const std::string word = boxes.substr(open, at - open);
            auto attribute = [&](const char* name) {
                const std::size_t p = word.find(std::string(name) + "=\"");
                // Skips the name and the two characters =" after it; stod then stops by itself at
                // the closing quote.
                return std::stod(word.substr(p + std::string(name).size() + 2));
            };
            // A page unit is 1/96 inch and a PDF point 1/72, so 72/96 = 0.75. The first value box,
            // 228 to 318 units, is therefore 171 to 238.5 points.
            constexpr double pointsPerUnit = 0.75;
            // The small allowance covers the rounding of the printed coordinates and no visible
            // overhang.
            EXPECT_GE(attribute("xMin") / pointsPerUnit, t.Left - 0.01) << t.Text;
            EXPECT_LE(attribute("xMax") / pointsPerUnit, t.Left + t.Width + 0.01) << t.Text;
        }
    }
}

// The <word> lines of pdftotext's boxes: each word with its position.
std::vector<std::string> WordBoxes(const std::string& pdf) {
    std::istringstream in(CommandOutput("pdftotext -bbox " + Quoted(pdf) + " - 2>&1"));
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (line.find("<word") != std::string::npos) words.push_back(line);
    return words;
}

double Attribute(const std::string& word, const std::string& name) {
    const std::size_t at = word.find(name + "=\"");
    // NaN compares false with everything, itself included, so a missing attribute fails the
    // equality and order checks instead of slipping through.
    return at == std::string::npos ? NAN : std::stod(word.substr(at + name.size() + 2));
}

// Renders the text alone on a page and returns its words with their coordinates. Two results are
// equal only if the words and their printed positions agree, which lets a test compare whole
// drawings.
std::vector<std::string> RenderedWords(const pages::TPageText& text) {
    pages::TPreparedPages pages;
    pages.Pages.push_back(LetterLandscape());
    pages.Pages[0].Objects.push_back(text);
    TScratchFolder folder;
    const std::string pdf = folder.File("texto.pdf");
    RenderPdf(pages, pdf);
    return WordBoxes(pdf);
}

// A text that may wrap but fits on one line is drawn exactly as the same
// text that may not, however close its width comes to the box's; one a
// little wider than its box breaks at the blank.
TEST(RenderPdf, WrapsALineOnlyWhenItIsWiderThanItsBox) {
    pages::TPageText probe = Text(100, 100, 600, 40, "Horas extra", THAlign::Left, pages::TVAlign::Center);
    probe.Font.Size = 11;
    // Measured without wrapping in a box of 600 units, far wider than the words need, so the
    // result is the natural width of the line.
    probe.WordWrap = false;
    const std::vector<std::string> natural = RenderedWords(probe);
    ASSERT_EQ(natural.size(), 2u);
    constexpr double pointsPerUnit = 0.75;
    // From the left edge of the first word to the right edge of the second, blank included, and
    // turned back into page units to be comparable with box widths.
    const double width = (Attribute(natural[1], "xMax") - Attribute(natural[0], "xMin")) / pointsPerUnit;

    struct TCase {
        const char* Name;
        double Slack;  // box width less the line's
        THAlign Align;
    };
    for (const TCase& c : {TCase{"well inside", 30, THAlign::Left}, TCase{"well inside, right", 30, THAlign::Right},
                           TCase{"a unit to spare", 1, THAlign::Center}, TCase{"half a unit to spare", 0.5, THAlign::Left},
                           TCase{"a hair to spare", 0.05, THAlign::Right}}) {
        SCOPED_TRACE(c.Name);
        pages::TPageText t = probe;
        t.Width = width + c.Slack;
        t.HAlign = c.Align;
        // The reference is drawn in the same box with the same alignment, as the copy of the probe
        // still has wrapping off. The only difference from the second drawing is the flag itself.
        const std::vector<std::string> unwrapped = RenderedWords(t);
        t.WordWrap = true;
        EXPECT_EQ(RenderedWords(t), unwrapped);
        ASSERT_EQ(unwrapped.size(), 2u);
        // Equal tops show that both words stand on one line; without this, two drawings that were
        // both broken would pass as equal.
        EXPECT_EQ(Attribute(unwrapped[0], "yMin"), Attribute(unwrapped[1], "yMin"));
    }

    pages::TPageText tooWide = probe;
    // Half a unit less than the line needs is enough to force the break, just as half a unit more
    // was enough to avoid it above.
    tooWide.Width = width - 0.5;
    tooWide.WordWrap = true;
    const std::vector<std::string> wrapped = RenderedWords(tooWide);
    ASSERT_EQ(wrapped.size(), 2u);
    // The second word must begin about where the first one ends, one line further down. The point
    // of leeway allows for the boxes of neighbouring lines overlapping slightly.
    EXPECT_GT(Attribute(wrapped[1], "yMin"), Attribute(wrapped[0], "yMax") - 1);
}

TEST(RenderPdf, GivesEachPageItsPaperSizeAndTheDocumentItsTitle) {
    TScratchFolder folder;
    const std::string pdf = folder.File("nomina.pdf");
    RenderPdf(PayslipPages(), pdf);

    const std::string info = PdfInfo(pdf);
    EXPECT_EQ(InfoField(info, "Title"), "Nómina de enero");
    EXPECT_EQ(InfoField(info, "Pages"), "2");
    // Letter on its side is 11 by 8.5 inches, at 72 points each 792 by 612; A4 is 210 by 297 mm,
    // which gives 595.276 by 841.89. The blanks inside the keys are pdfinfo's own padding and must
    // match exactly.
    EXPECT_EQ(InfoField(info, "Page    1 size"), "792 x 612 pts (letter)");
    EXPECT_EQ(InfoField(info, "Page    2 size"), "595.276 x 841.89 pts (A4)");
}

TEST(RenderPdf, ServesReportFontsWithTheLiberationFamilies) {
    struct TCase {
        pages::TFontSpec Font;
        // The blank at the end is part of the match: without it "LiberationSans" would also be
        // found in the bold and the narrow fonts, and the case would prove nothing.
        const char* Embedded;
    };
    const TCase cases[] = {
        {{"Arial", 10, false, false, false, 0}, "LiberationSans "},
        {{"arial", 10, true, false, false, 0}, "LiberationSans-Bold "},
        {{"Times New Roman", 12, false, true, false, 0}, "LiberationSerif-Italic "},
        {{"Courier New", 9, true, true, true, 0x0000FF}, "LiberationMono-BoldItalic "},
        {{"Liberation Sans Narrow", 10, false, false, false, 0}, "LiberationSansNarrow "},
    };
    pages::TPreparedPages pages;
    pages::TPreparedPage page = LetterLandscape();
    double top = 40;
    for (const TCase& c : cases) {
        pages::TPageText t = Text(40, top, 500, 30, "Sueldo base");
        t.Font = c.Font;
        page.Objects.push_back(t);
        // Steps of 40 keep the boxes, 30 high, clear of each other.
        top += 40;
    }
    pages.Pages.push_back(page);
    TScratchFolder folder;
    const std::string pdf = folder.File("fonts.pdf");
    RenderPdf(pages, pdf);

    const std::string fonts = PdfFonts(pdf);
    // An embedded subset is listed with a tag and a plus sign before the font name, so the "+"
    // shows that the font travels in the document and is not just referred to.
    for (const TCase& c : cases) EXPECT_THAT(fonts, HasSubstr(std::string("+") + c.Embedded)) << c.Font.Name;
}

TEST(RenderPdf, EmbedsPicturesAndSkipsUndecodableOnes) {
    pages::TPreparedPages pages;
    pages::TPreparedPage page = LetterLandscape();
    page.Objects.push_back(Picture(40, 40, 200, 200, SolidBmp(30, 20, 0xFF0000)));
    page.Objects.push_back(Picture(300, 40, 200, 200, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}));
    std::vector<std::uint8_t> truncated = SolidBmp(30, 20, 0);
    // A row of 30 pixels takes 92 bytes, so 20 rows need 1840. Sixty bytes leave the 54 of the
    // headers and 6 of pixels: a picture that looks valid until its data is read.
    truncated.resize(60);
    page.Objects.push_back(Picture(300, 300, 200, 200, truncated));
    // Added after the pictures, so its presence shows that the page goes on past the ones that
    // were skipped.
    page.Objects.push_back(Text(40, 600, 400, 30, "Firma del empleado"));
    pages.Pages.push_back(page);
    TScratchFolder folder;
    const std::string pdf = folder.File("pictures.pdf");
    RenderPdf(pages, pdf);

    // pdfimages lists a heading, a rule and one row per image: width and
    // height are its fourth and fifth columns.
    std::istringstream rows(PdfImages(pdf));
    std::vector<std::string> sizes;
    std::string row;
    // The two reads drop the heading and the rule; what remains is one line per image.
    std::getline(rows, row);
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::istringstream cols(row);
        std::string page, num, type, width, height;
        cols >> page >> num >> type >> width >> height;
        sizes.push_back(width + "x" + height);
    }
    // Exactly one image of the right size: neither the bytes that are no picture nor the truncated
    // bitmap may leave an entry.
    EXPECT_THAT(sizes, ElementsAre("30x20"));
    EXPECT_THAT(PdfText(pdf), HasSubstr("Firma del empleado"));
}

TEST(RenderPdf, RaisesRenderErrorNamingTheFileWhenItCannotBeWritten) {
    TScratchFolder folder;
    // The folder "missing" does not exist, and the renderer must report that and not create it, as
    // the last check of this test confirms.
    const std::string pdf = folder.File("missing/nomina.pdf");
    try {
        RenderPdf(PayslipPages(), pdf);
        FAIL() << "no error";
    } catch (const RenderError& e) {
        EXPECT_EQ(e.Path(), pdf);
        EXPECT_THAT(e.what(), HasSubstr(pdf));
        EXPECT_THAT(e.what(), HasSubstr("No such file or directory"));
    }
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(RenderPdf, TheDocumentIsPrivateAndAKilledRunsTemporaryGoes) {
    TScratchFolder folder;
    const std::string pdf = folder.File("preview.pdf");
    // The number of a process that has already ended, so a temporary file carrying it can belong
    // to no running writer.
    const std::string ended = std::to_string(RunInProcessThatEnds());
    // This leftover bears the name of the document about to be written and must go; the next one
    // belongs to another document and must stay, although its process has ended too.
    std::ofstream(folder.File(".preview.pdf.tmp-" + ended + "-0-0")) << "half";
    std::ofstream(folder.File(".other.pdf.tmp-" + ended + "-0-0")) << "half";
    // Under this mask an ordinarily created file would be readable by everyone, so a mode of 0600
    // below can only come from the renderer. The mask belongs to the whole process and is put back
    // right after.
    const mode_t old = ::umask(022);
    RenderPdf(PayslipPages(), pdf);
    ::umask(old);
    EXPECT_THAT(folder.Entries(), ElementsAre(".other.pdf.tmp-" + ended + "-0-0", "preview.pdf"));
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(RenderPdf, LeavesNoTemporaryFileWhenTheFinalRenameFails) {
    TScratchFolder folder;
    const std::string pdf = folder.File("taken");
    // A file cannot be renamed over a folder, so the failure comes at the very last step, when the
    // temporary file has already been written and has to be removed.
    std::filesystem::create_directory(pdf);  // a folder where the file should go
    EXPECT_THROW(RenderPdf(PayslipPages(), pdf), RenderError);
    EXPECT_THAT(folder.Entries(), ElementsAre("taken"));
}

TEST(RenderPdf, RejectsReportsItCannotPrintAndKeepsThePreviousFile) {
    TScratchFolder folder;
    const std::string pdf = folder.File("nomina.pdf");
    std::ofstream(pdf) << "previous run";

    pages::TPreparedPages noPages;
    pages::TPreparedPages noPaper = PayslipPages();
    // Only the second page is spoiled; the message counts pages from 1, hence "page 2" for index
    // 1.
    noPaper.Pages[1].Height = 0;
    struct TCase {
        const char* Name;
        // A reference, so the reports declared above must outlive the cases.
        const pages::TPreparedPages& Pages;
        const char* Reason;
    };
    for (const TCase& c : {TCase{"no pages", noPages, "the report has no pages"},
                           TCase{"page without paper size", noPaper, "page 2 has no valid paper size"}}) {
        SCOPED_TRACE(c.Name);
        try {
            RenderPdf(c.Pages, pdf);
            ADD_FAILURE() << "no error";
        } catch (const RenderError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.Reason));
        }
        // The old document must survive a refused report, so the checks have to come before
        // anything replaces the file.
        EXPECT_EQ(ReadFile(pdf), "previous run");
        EXPECT_THAT(folder.Entries(), ElementsAre("nomina.pdf"));
    }
}

} // namespace

namespace {

// A row of the report whose sum overflowed: the label and the figure.
pages::TPreparedPages RowWithFigure(const std::string& figure) {
    // The leading :: is needed to reach the helper with three arguments, because this function of
    // the same name hides it from plain lookup.
    return ::RowWithFigure("Total por Tipo :", "TotTipo1", figure);
}

TEST(NonFiniteFigures, AreRefusedNamingTheRowAndNothingIsWritten) {
    // The spellings vary the sign, the parentheses, the decimal mark and the presence of decimals
    // around "inf" and "nan", as different number formats would print them.
    for (const char* figure : {"inf.00", "(inf.00)", "-inf.00", "-nan.00", "nan", "-(inf,00)"}) {
        SCOPED_TRACE(figure);
        TScratchFolder folder;
        const std::string pdf = folder.File("r.pdf");
        try {
            render::RenderPdf(RowWithFigure(figure), pdf);
            ADD_FAILURE() << "written";
        } catch (const render::RenderError& e) {
            // The whole message is compared: besides the file it must give the page, the label of
            // the row and the name of the figure, which is what leads a user to the sum at fault.
            EXPECT_EQ(std::string(e.what()), "cannot write \"" + pdf + "\": page 1, the row \"Total por Tipo :\": TotTipo1 is \"" +
                                                 figure + "\", a sum that is not a finite number");
        }
        // The PNG output goes to the same folder, so the check for emptiness after it covers both
        // renderers.
        EXPECT_THROW(render::RenderPng(RowWithFigure(figure), folder.Path(), "p"), render::RenderError);
        EXPECT_TRUE(folder.Entries().empty());
    }
    // Words and figures that only look alike are printed.
    for (const char* text : {"Info.00", "inf.x", "(inf.00", "1,234.50", "nano", "NAN", "Inf", "INF.00", "infinity"}) {
        TScratchFolder folder;
        // The match is on the whole text and minds letter case: "(inf.00" lacks its closing
        // parenthesis, "inf.x" has no digits after the mark, and "INF.00" is in capitals, so all
        // of them count as ordinary text.
        EXPECT_NO_THROW(render::RenderPdf(RowWithFigure(text), folder.File("r.pdf"))) << text;
    }
}

} // namespace
