#pragma once
// The workbook's own rules for its texts, which it stores as UTF-16 (or as
// their Latin-1 subset, see FitsLatin1).  Plain conversions are
// rtl::Utf8ToUtf16 and rtl::Utf16ToUtf8; a workbook refuses text that is not
// UTF-8 rather than store replacement characters.
#include <string>
#include <string_view>

namespace xls {

// UTF-16 of text that must be valid UTF-8 (see rtl::IsValidUtf8); throws
// std::invalid_argument naming the byte offset of the first bad sequence.
std::u16string StrictUtf8ToUtf16(std::string_view utf8);

// Upper-cases the ASCII and Latin-1 letters, which is how sheet names and
// compound document names compare without regard to case in practice.
std::u16string UpperCased(std::u16string_view text);

// True when every code unit is at most U+00FF, so the string can be stored
// one byte per character ("compressed" in the file format's words).
bool FitsLatin1(std::u16string_view text);

} // namespace xls
