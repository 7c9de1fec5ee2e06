// The figures of the spreadsheet export: any text is a figure or nothing,
// and a figure is exactly the text the report's format writes for it.
#include "fuzz_input.h"
#include "platform/xls/figure_parser.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numfmt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view input = fuzz::Text(data, size);
    // The first byte picks the separators: the usual pairs, or any two.
    char thousands = ',', decimal = '.';
    if (data[0] & 1) std::swap(thousands, decimal);
    if ((data[0] & 6) == 6 && size >= 3) {
        thousands = static_cast<char>(data[1]);
        decimal = static_cast<char>(data[2]);
    }
    // Separators that are digits or signs make texts ambiguous: no report
    // uses them.
    for (char c : {thousands, decimal})
        if ((c >= '0' && c <= '9') || c == '-' || c == '(' || c == ')') return 0;
    if (thousands == decimal) return 0;
    const std::string_view text = input.substr(1);
    const auto figure = xls::ParseFigure(text, thousands, decimal);
    if (!figure) return 0;
    rtl::TFormatSettings fs;
    fs.ThousandSeparator = thousands;
    fs.DecimalSeparator = decimal;
    const std::string written = rtl::FormatFloat(figure->NumberFormat, figure->Value, fs);
    if (written != text) fuzz::Broken("a figure reads from a text its format does not write", input);
    return 0;
}
