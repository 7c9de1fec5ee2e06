// The figures a report prints as "#,##0.00" or "(#,##0.00)" and nothing else.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/xls/figure_parser.h"
#include "platform/rtl/numfmt.h"

using namespace xls;

namespace {

struct TFigureCase {
    std::string Text;
    std::optional<double> Expected;
    char Thousands = ',';
    char Decimal = '.';
    const char* Format = FigureNumberFormat;
};

constexpr const char* kMinus = MinusFigureNumberFormat;
constexpr const char* kDeduction = DeductionFigureNumberFormat;

void PrintTo(const TFigureCase& c, std::ostream* os) {
    *os << '"' << c.Text << '"' << " with '" << c.Thousands << "' '" << c.Decimal << "'";
}

// A case's name in the test list: its text with the signs spelt out, and the
// separators when they are not the default ones ("1,234.50" is
// 1_comma_234_dot_50, "1.234,50" read with '.' and ',' is
// 1_dot_234_comma_50_grouping_dot_decimal_comma).
std::string SignName(char ch) {
    switch (ch) {
        case ',': return "comma";
        case '.': return "dot";
        case '-': return "minus";
        case '+': return "plus";
        case '(': return "open";
        case ')': return "close";
        case ' ': return "space";
        case '/': return "slash";
        case '$': return "dollar";
        case '%': return "percent";
        default: return "x" + std::to_string(static_cast<unsigned char>(ch));
    }
}

std::string CaseName(const ::testing::TestParamInfo<TFigureCase>& info) {
    const TFigureCase& c = info.param;
    std::string name;
    auto add_word = [&name](const std::string& word) {
        if (!name.empty() && name.back() != '_') name += '_';
        name += word + '_';
    };
    for (char ch : c.Text) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
        else
            add_word(SignName(ch));
    }
    if (c.Text.empty()) name = "empty";
    // A name of digits alone would read as the case's number.
    if (name.find_first_not_of("0123456789") == std::string::npos) name = "digits_" + name;
    if (c.Thousands != ',' || c.Decimal != '.') {
        add_word("grouping");
        add_word(SignName(c.Thousands));
        add_word("decimal");
        add_word(SignName(c.Decimal));
    }
    if (name.back() == '_') name.pop_back();
    return name;
}

class FigureParserTest : public ::testing::TestWithParam<TFigureCase> {};

TEST_P(FigureParserTest, ReadsExactlyTheFigurePatterns) {
    const TFigureCase& c = GetParam();
    const std::optional<TFigure> figure = ParseFigure(c.Text, c.Thousands, c.Decimal);
    ASSERT_EQ(figure.has_value(), c.Expected.has_value());
    if (figure) {
        // Whole cents divided once give the double nearest to the decimal
        // figure, the same one the compiler makes of the literal.
        EXPECT_EQ(figure->Value, *c.Expected);
        EXPECT_STREQ(figure->NumberFormat, c.Format);
        // The format's section for the value's sign prints the text again
        // (the run-time library reads the sections as Excel does).
        rtl::TFormatSettings fs = rtl::FormatSettings();
        fs.ThousandSeparator = c.Thousands;
        fs.DecimalSeparator = c.Decimal;
        EXPECT_EQ(rtl::FormatFloat(figure->NumberFormat, figure->Value, fs), c.Text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigureParserTest,
    ::testing::Values(
        // Figures.
        TFigureCase{"0.00", 0.0}, TFigureCase{"0.05", 0.05}, TFigureCase{"12.34", 12.34},
        TFigureCase{"999.99", 999.99}, TFigureCase{"1,234.50", 1234.5}, TFigureCase{"1,234,567.89", 1234567.89},
        TFigureCase{"-3.00", -3.0, ',', '.', kMinus}, TFigureCase{"-0.05", -0.05, ',', '.', kMinus},
        TFigureCase{"-1,000.01", -1000.01, ',', '.', kMinus}, TFigureCase{"(130.00)", -130.0},
        TFigureCase{"(0.50)", -0.5}, TFigureCase{"(12,345.67)", -12345.67},
        // The deduction pattern of a zero and of a negative amount: the
        // opposite amount, so that deductions count against earnings.
        TFigureCase{"(0.00)", 0.0, ',', '.', kDeduction}, TFigureCase{"-(3.00)", 3.0, ',', '.', kDeduction},
        TFigureCase{"-(1,234.50)", 1234.5, ',', '.', kDeduction},
        TFigureCase{"(0,00)", 0.0, '.', ',', kDeduction},
        TFigureCase{"9,999,999,999,999.99", 9999999999999.99},  // 15 digits: the most a sheet shows exactly
        // Other separators, as a Spanish locale prints them.
        TFigureCase{"1.234,50", 1234.5, '.', ','}, TFigureCase{"(130,00)", -130.0, '.', ','},
        TFigureCase{"-1.234,50", -1234.5, '.', ',', kMinus}, TFigureCase{"1 234.50", 1234.5, ' ', '.'},
        // Not figures: they stay text.
        TFigureCase{"", std::nullopt}, TFigureCase{"TOTAL", std::nullopt}, TFigureCase{"0012", std::nullopt},
        TFigureCase{"2024-01-31", std::nullopt}, TFigureCase{"31/01/2024", std::nullopt},
        TFigureCase{"1234.50", std::nullopt},  // not grouped
        TFigureCase{"1,234", std::nullopt}, TFigureCase{"12.5", std::nullopt}, TFigureCase{"12.345", std::nullopt},
        TFigureCase{"12.", std::nullopt}, TFigureCase{".50", std::nullopt}, TFigureCase{"1,23.00", std::nullopt},
        TFigureCase{"1,2345.00", std::nullopt}, TFigureCase{"1,,234.00", std::nullopt},
        TFigureCase{",123.00", std::nullopt}, TFigureCase{"1,234.", std::nullopt},
        TFigureCase{"01.00", std::nullopt}, TFigureCase{"00.00", std::nullopt},
        TFigureCase{"0,123.00", std::nullopt}, TFigureCase{"+3.00", std::nullopt},
        TFigureCase{"--3.00", std::nullopt}, TFigureCase{"(-3.00)", std::nullopt},
        TFigureCase{"-(3.00", std::nullopt}, TFigureCase{"(3.00", std::nullopt},
        TFigureCase{"3.00)", std::nullopt}, TFigureCase{"()", std::nullopt}, TFigureCase{" 3.00", std::nullopt},
        TFigureCase{"3.00 ", std::nullopt}, TFigureCase{"$3.00", std::nullopt}, TFigureCase{"3.00%", std::nullopt},
        TFigureCase{"1e3", std::nullopt},
        TFigureCase{"-0.00", std::nullopt},                  // no format shows it from a zero
        TFigureCase{"-(0.00)", std::nullopt},                // likewise
        TFigureCase{"(-(3.00))", std::nullopt},
        TFigureCase{"99,999,999,999,999.99", std::nullopt},  // 16 digits
        TFigureCase{"1,234.50", std::nullopt, '.', ','}),    // the other locale's figure
    CaseName);

TEST(FigureParser, RefusesEqualSeparators) {
    EXPECT_THROW(ParseFigure("1,234,50", ',', ','), std::invalid_argument);
}

} // namespace
