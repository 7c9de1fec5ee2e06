// Comma text of string lists: any text reads into a list, and the text
// written from a list reads back into the same list.
#include "fuzz_input.h"
#include "platform/rtl/stringlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    rtl::TStringList list;
    list.SetCommaText(input);
    const std::vector<std::string> first = list.Items();
    rtl::TStringList again;
    again.SetCommaText(list.CommaText());
    if (again.Items() != first) fuzz::Broken("the written text reads back as another list", input);
    return 0;
}
