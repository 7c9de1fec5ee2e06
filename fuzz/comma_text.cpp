// Comma text and delimited text of string lists: any text reads into a
// list, and the text written from a list reads back into the same list.
#include "fuzz_input.h"
#include "platform/rtl/stringlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input = fuzz::Text(data, size);
    rtl::TStringList list;
    // The first byte chooses the settings, as the class library's callers do.
    const std::uint8_t choice = data[0];
    if (choice & 1) list.StrictDelimiter = true;
    if (choice & 2) list.Delimiter = ';';
    if (choice & 4) list.QuoteChar = '\'';
    const std::string_view text = input.substr(1);
    if (choice & 8) list.SetCommaText(text);
    else list.SetDelimitedText(text);

    const std::vector<std::string> first = list.Items();
    const std::string written = (choice & 8) ? list.CommaText() : list.DelimitedText();
    rtl::TStringList again;
    again.StrictDelimiter = list.StrictDelimiter;
    again.Delimiter = list.Delimiter;
    again.QuoteChar = list.QuoteChar;
    if (choice & 8) again.SetCommaText(written);
    else again.SetDelimitedText(written);
    if (again.Items() != first) fuzz::Broken("the written text reads back as another list", input);
    return 0;
}
