#pragma once
// Recognises the figures that a report prints with the pattern "#,##0.00"
// or "(#,##0.00)", so that the spreadsheet can hold them as numbers shown
// exactly as the report printed them.
#include <optional>
#include <string_view>

namespace xls {

// Number formats (Excel's codes, which do not depend on the locale) that show
// a figure as the report wrote it: negatives in parentheses, or with a minus.
inline constexpr const char* FigureNumberFormat = "#,##0.00;(#,##0.00)";
inline constexpr const char* MinusFigureNumberFormat = "#,##0.00";
// The deduction pattern "(#,##0.00)" of an amount, held as the amount's
// opposite: a zero deduction "(0.00)" and a negative one "-(3.00)" (the
// minus that the pattern puts before a negative amount).
inline constexpr const char* DeductionFigureNumberFormat = "-(#,##0.00);(#,##0.00);(0.00)";

struct TFigure {
    double Value = 0;
    // FigureNumberFormat; MinusFigureNumberFormat for a figure written with
    // a minus sign; DeductionFigureNumberFormat for "(0.00)" and "-(x)".
    const char* NumberFormat = FigureNumberFormat;
};

// The figure a text is exactly: an optional minus sign, the whole part
// grouped in threes by the thousands separator ("0" when under one, no
// leading zeros), the decimal separator and two decimals; or the same
// inside parentheses, meaning the opposite amount, with an optional minus
// sign before them.  Examples with ',' and '.': "1,234.50", "0.00", "-3.00",
// "(130.00)" -> -130, "(0.00)" -> 0, "-(3.00)" -> 3.  So a column sums what
// its figures mean: deductions count against earnings.
// Anything else gives nothing, and so do
//   - figures of more than 15 digits, which a spreadsheet cannot show exactly;
//   - "-0.00" and "-(0.00)", which no number format shows from a zero (the
//     report's formats never write them).
// Throws std::invalid_argument when both separators are the same character.
std::optional<TFigure> ParseFigure(std::string_view text, char thousands = ',', char decimal = '.');

} // namespace xls
