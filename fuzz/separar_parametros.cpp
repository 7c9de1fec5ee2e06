// The eighth launch argument's tokeniser: any text ends as empty or as a
// token that begins with "AND" (letters in any case), and the list holds
// only trimmed tokens.
#include "entry/MNmDORVA.h"
#include "fuzz_input.h"
#include "platform/rtl/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    std::string argument(input);
    MNmDORVA::SepararParametros(argument);
    if (!argument.empty() && rtl::UpperCase(argument.substr(0, 3)) != "AND")
        fuzz::Broken("the argument keeps a token that does not begin with AND", input);
    if (MNmDORVA::gLsParametros)
        for (const std::string& token : MNmDORVA::gLsParametros->Items())
            if (token != rtl::Trim(token)) fuzz::Broken("a token of the list is not trimmed", input);
    return 0;
}
