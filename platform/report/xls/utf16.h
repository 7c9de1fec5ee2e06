#pragma once
// UTF-8 to UTF-16 conversion for the texts that go into a workbook, which
// stores every string as UTF-16 (or as its Latin-1 subset, see FitsLatin1).
#include <string>
#include <string_view>

namespace report::xls {

// Decodes UTF-8 strictly: overlong forms, surrogates, code points above
// U+10FFFF and truncated sequences throw std::invalid_argument naming the
// byte offset.  Code points above U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view utf8);

// The reverse, for texts made by Utf8ToUtf16 (unpaired surrogates, which it
// never makes, are written as they are).
std::string Utf16ToUtf8(std::u16string_view text);

// Upper-cases the ASCII and Latin-1 letters, which is how sheet names and
// compound document names compare without regard to case in practice.
std::u16string UpperCased(std::u16string_view text);

// True when every code unit is at most U+00FF, so the string can be stored
// one byte per character ("compressed" in the file format's words).
bool FitsLatin1(std::u16string_view text);

} // namespace report::xls
