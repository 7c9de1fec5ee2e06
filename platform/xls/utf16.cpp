/*
 * Checks and converts the workbook's texts, working on single UTF-16 code units.
 */
#include "platform/xls/utf16.h"

#include <algorithm>
#include <stdexcept>

#include "platform/rtl/strings.h"

namespace xls {

std::u16string StrictUtf8ToUtf16(std::string_view utf8) {
    std::size_t invalidAt = 0;
    if (!rtl::IsValidUtf8(utf8, &invalidAt))
        throw std::invalid_argument("the text is not valid UTF-8 (at byte " + std::to_string(invalidAt) + ")");
    return rtl::Utf8ToUtf16(utf8);
}

std::u16string UpperCased(std::u16string_view text) {
    std::u16string out(text);
    // These letters lie 32 above their capitals. U+00F7 is the division sign, and U+00DF and
    // U+00FF have no capital at that distance, so they stay unchanged.
    for (char16_t& c : out)
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 32);
    return out;
}

bool FitsLatin1(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

} // namespace xls
