#pragma once
// Text routines of the run-time library.  Text is UTF-8 inside the module
// and the platform; UTF-16 exists only at the boundaries (see bstr.h).
// Where the module counts characters or positions, it counts code points:
// positions are 1-based code-point positions, as the module's routines
// expect, and 0 means "not found".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// UTF-8 <-> UTF-16.  Invalid UTF-8 bytes become U+FFFD; lone surrogates in
// UTF-16 become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);
std::string Utf16ToUtf8(const char16_t* zeroTerminated);  // null gives ""
// True when s is well-formed UTF-8: no stray or missing continuation bytes,
// overlong forms, surrogates or code points above U+10FFFF.  Otherwise
// *invalidAt, when given, gets the byte offset of the first bad sequence.
bool IsValidUtf8(std::string_view s, std::size_t* invalidAt = nullptr);

// Code points.
std::vector<char32_t> CodePoints(std::string_view s);
std::string CodePointToUtf8(char32_t cp);
std::size_t Length(std::string_view s);                      // in code points
// Copy(S, Index, Count): Index 1-based, in code points, clamped like the RTL.
std::string Copy(std::string_view s, long index, long count);
// Code point at 1-based position, or 0 when out of range.
char32_t CharAt(std::string_view s, long index);
// 1-based code-point position of the first occurrence, 0 when absent.
long Pos(std::string_view needle, std::string_view haystack);

// Trim: removes characters with codes 0 to 32 from both ends (only ASCII
// control characters and the blank).
std::string Trim(std::string_view s);
std::string TrimRight(std::string_view s);

// Letter case of a to z only, as the RTL's UpperCase and LowerCase.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case-insensitive comparison on a to z (the RTL's SameText).
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);

std::string IntToStr(long long v);
// Decimal integer text (optional blanks around, sign, digits, or $hex);
// raises EConvertError "'x' is not a valid integer value" otherwise.
int StrToInt(std::string_view s);
long long StrToInt64(std::string_view s);
bool TryStrToInt(std::string_view s, int& out);
int StrToIntDef(std::string_view s, int def);

// Floating-point text with the format settings' decimal separator.
double StrToFloat(std::string_view s);
bool TryStrToFloat(std::string_view s, double& out);
// Shortest text that reads back as the same number (the RTL's FloatToStr
// uses 15 significant digits).
std::string FloatToStr(double v);

std::string StringReplaceAll(std::string s, std::string_view from, std::string_view to);
bool StartsText(std::string_view prefix, std::string_view s);  // case-insensitive a-z
bool StartsStr(std::string_view prefix, std::string_view s);

} // namespace rtl
