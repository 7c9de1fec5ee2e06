/*
 * Reads a printed figure in one pass from left to right. The minus sign and parentheses are
 * stripped first, then the digits are gathered into a whole number of cents, and the marks found
 * at the start choose the sign of the value and its number format. Text that departs from the
 * pattern ends the pass with no figure.
 */
#include "platform/xls/figure_parser.h"

#include <cstdint>
#include <stdexcept>

namespace xls {
namespace {

// The count includes the two decimals. Fifteen digits stay below 2^53, so the cents convert to
// double exactly.
constexpr int MaxDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<TFigure> ParseFigure(std::string_view text, char thousands, char decimal) {
    if (thousands == decimal)
        throw std::invalid_argument("the thousands and decimal separators must be different characters");
    bool minus = false;
    if (!text.empty() && text.front() == '-') {
        minus = true;
        text.remove_prefix(1);
    }
    bool parentheses = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        parentheses = true;
        text = text.substr(1, text.size() - 2);
    }

    // Whole part: a first group of one to three digits, then groups of three.
    std::size_t pos = 0;
    std::int64_t cents = 0;
    int digits = 0;
    // On failure the position and the cents stay advanced, which does not matter because both
    // callers then return nothing.
    const auto take = [&](std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            if (pos >= text.size() || !IsDigit(text[pos])) return false;
            cents = cents * 10 + (text[pos++] - '0');
            if (++digits > MaxDigits) return false;
        }
        return true;
    };
    const std::size_t groupStart = pos;
    // Stopping at three digits enforces the grouping: in "1234.50" the 4 is neither separator, so
    // the text is refused below.
    while (pos < text.size() && IsDigit(text[pos]) && pos - groupStart < 3) {
        cents = cents * 10 + (text[pos++] - '0');
        ++digits;
    }
    const std::size_t firstGroup = pos - groupStart;
    if (firstGroup == 0 || (text[groupStart] == '0' && firstGroup > 1)) return std::nullopt;
    const bool wholeIsZero = firstGroup == 1 && text[groupStart] == '0';
    while (pos < text.size() && text[pos] == thousands) {
        if (wholeIsZero) return std::nullopt;
        ++pos;
        if (!take(3)) return std::nullopt;
    }
    if (pos >= text.size() || text[pos] != decimal) return std::nullopt;
    ++pos;
    if (!take(2) || pos != text.size()) return std::nullopt;

    // Whole cents divided once: the nearest double to the decimal figure.
    const double amount = static_cast<double>(cents) / 100.0;
    if (minus && cents == 0) return std::nullopt;
    if (minus && parentheses) return TFigure{amount, DeductionFigureNumberFormat};
    if (minus) return TFigure{-amount, MinusFigureNumberFormat};
    // Negating a zero amount would give -0.0, hence the literal.
    if (parentheses && cents == 0) return TFigure{0.0, DeductionFigureNumberFormat};
    if (parentheses) return TFigure{-amount, FigureNumberFormat};
    return TFigure{amount, FigureNumberFormat};
}

} // namespace xls
