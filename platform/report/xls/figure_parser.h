#pragma once
// Recognises the figures that a report prints with the pattern "#,##0.00"
// or "(#,##0.00)", so that the spreadsheet can hold them as numbers shown
// exactly as the report printed them.
#include <optional>
#include <string_view>

namespace report::xls {

// Number formats (Excel's codes, which do not depend on the locale) that show
// a figure as the report wrote it: negatives in parentheses, or with a minus.
inline constexpr const char* FigureNumberFormat = "#,##0.00;(#,##0.00)";
inline constexpr const char* MinusFigureNumberFormat = "#,##0.00";

struct TFigure {
    double Value = 0;
    // FigureNumberFormat, or MinusFigureNumberFormat for a figure written
    // with a minus sign.
    const char* NumberFormat = FigureNumberFormat;
};

// The figure a text is exactly: an optional minus sign, the whole part
// grouped in threes by the thousands separator ("0" when under one, no
// leading zeros), the decimal separator and two decimals; or the same
// without sign inside parentheses, meaning a negative amount.  Examples with
// ',' and '.': "1,234.50", "0.00", "-3.00", "(130.00)" -> -130.
// Anything else gives nothing, and so do
//   - figures of more than 15 digits, which a spreadsheet cannot show exactly;
//   - a negative zero ("-0.00", "(0.00)"), which a spreadsheet shows as "0.00".
// Throws std::invalid_argument when both separators are the same character.
std::optional<TFigure> ParseFigure(std::string_view text, char thousands = ',', char decimal = '.');

} // namespace report::xls
