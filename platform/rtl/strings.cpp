/*
 * Converts, measures, searches and folds UTF-8 text, and turns numbers into text and back.
 * Positions are found by walking the text with the decoder: ByteOffset maps a code-point position
 * to a byte for Copy and CharAt, while Pos goes the other way by counting with Length. Case
 * folding touches ASCII letters alone, so the bytes of multi-byte characters pass unchanged. The
 * number parsers report failure as false, which StrToInt, StrToInt64 and StrToFloat turn into
 * EConvertError.
 */
#include "platform/rtl/strings.h"

#include <array>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"

namespace rtl {

namespace {

// Stands for a malformed sequence: above every code point, so it cannot be
// mistaken for a U+FFFD that the text really holds.
constexpr char32_t Malformed = 0xFFFFFFFF;

// Decodes one code point starting at s[i]; advances i.  A malformed
// sequence (bad lead or continuation byte, truncated, overlong, a
// surrogate, above U+10FFFF) gives Malformed.
char32_t DecodeUtf8Strict(std::string_view s, std::size_t& i) {
    // The caller must keep i below s.size(). Each path moves i by at least one byte, so decoding
    // loops come to an end.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) { ++i; return c; }
    int extra = 0;
    char32_t cp = 0;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. For
    // E2 82 AC, extra is 2 and cp goes 0x2, 0x82, 0x20AC.
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { ++i; return Malformed; }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size()) { ++i; return Malformed; }
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // possible start: C3 41 gives Malformed, then 'A'.
        if ((cc & 0xC0) != 0x80) { ++i; return Malformed; }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // The bit patterns alone would let overlong forms through: C0 80 decodes to 0, below the
    // two-byte minimum of 0x80. Here i is already past the whole sequence, so it counts as one
    // malformed unit.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Malformed;
    return cp;
}

// The same with U+FFFD for a malformed sequence.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const char32_t cp = DecodeUtf8Strict(s, i);
    return cp == Malformed ? 0xFFFD : cp;
}

// Writes the shortest form for cp. Surrogates and values above U+10FFFF are not tested here;
// keeping them out is up to the caller.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Without the cast, bytes from 0x80 up would be negative where char is signed, and parts of
// multi-byte characters would be trimmed.
bool IsTrimmable(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

bool IsValidUtf8(std::string_view s, std::size_t* invalidAt) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        if (DecodeUtf8Strict(s, i) == Malformed) {
            if (invalidAt) *invalidAt = start;
            return false;
        }
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes, so this one reservation is enough.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = DecodeUtf8(s, i);
        if (cp >= 0x10000) {
            // Above U+FFFF the offset is split into two halves of ten bits: U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Only a high surrogate directly followed by a low one forms a pair, and both units are
        // consumed. Any other surrogate falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* z) {
    if (!z) return {};
    std::size_t n = 0;
    while (z[n]) ++n;
    return Utf16ToUtf8(std::u16string_view(z, n));
}

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(DecodeUtf8(s, i));
    return out;
}

std::string CodePointToUtf8(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    // Counts the bytes that are not continuation bytes, which in well-formed text is one for each
    // code point, without decoding.
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Byte offset of the 1-based code-point position (or s.size() past the end).
static std::size_t ByteOffset(std::string_view s, long index) {
    std::size_t i = 0;
    long cp = 1;
    // In "aéb" position 3 is reached after steps of one and two bytes, at offset 3. An index of 1
    // or less gives offset 0.
    while (i < s.size() && cp < index) {
        DecodeUtf8(s, i);
        ++cp;
    }
    return i;
}

std::string Copy(std::string_view s, long index, long count) {
    // An index below 1 is moved to the start without shortening count: Copy("abc", -1, 2) gives
    // "ab".
    if (index < 1) index = 1;
    if (count <= 0) return {};
    std::size_t from = ByteOffset(s, index);
    std::size_t to = from;
    for (long k = 0; k < count && to < s.size(); ++k) DecodeUtf8(s, to);
    return std::string(s.substr(from, to - from));
}

char32_t CharAt(std::string_view s, long index) {
    // ByteOffset would give 0 for such an index, and the first character would be returned instead
    // of 0.
    if (index < 1) return 0;
    std::size_t i = ByteOffset(s, index);
    if (i >= s.size()) return 0;
    return DecodeUtf8(s, i);
}

long Pos(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    auto at = haystack.find(needle);
    if (at == std::string_view::npos) return 0;
    // find returns a byte offset, so the code points before it are counted: "b" in "ééb" is at
    // byte 4 but position 3.
    return static_cast<long>(Length(haystack.substr(0, at))) + 1;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsTrimmable(s[b])) ++b;
    while (e > b && IsTrimmable(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimRight(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && IsTrimmable(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {

// Each byte with ASCII letters in upper case: names are looked up by text
// many times a row, and one table read per byte is the cheapest fold.
constexpr std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return t;
}();

} // namespace

// Gives -1, 0 or 1. Letters compare as upper case, and a text that begins the other comes first:
// "ab" before "ABC".
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = kUpper[static_cast<unsigned char>(a[i])], y = kUpper[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    // Folding works byte for byte and keeps the length, so texts of different sizes cannot match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && kUpper[static_cast<unsigned char>(a[i])] != kUpper[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

std::string IntToStr(long long v) { return std::to_string(v); }

// Takes an optional sign, then decimal digits, or hex digits after $ or 0x. out is written only on
// success.
static bool ParseInt64(std::string_view s, long long& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (t[i] == '+' || t[i] == '-') { neg = t[i] == '-'; ++i; }
    int base = 10;
    if (i < t.size() && t[i] == '$') { base = 16; ++i; }
    else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) { base = 16; i += 2; }
    if (i >= t.size()) return false;
    // The magnitude is read unsigned because that of the lowest long long does not fit the signed
    // type. Unsigned from_chars accepts no minus, so a second sign as in "--5" fails.
    unsigned long long v = 0;
    auto r = std::from_chars(t.data() + i, t.data() + t.size(), v, base);
    // from_chars stops at the first character it cannot use; the pointer test is what rejects
    // "12x".
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    if (!neg && v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    if (neg && v > static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1ULL) return false;
    // Negating in unsigned arithmetic avoids signed overflow for the lowest value.
    out = neg ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
    return true;
}

bool TryStrToInt(std::string_view s, int& out) {
    long long v;
    // A value that fits 64 bits but not int fails rather than being cut: "3000000000" gives false.
    if (!ParseInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError(msg::InvalidInteger(std::string(s)));
    return v;
}

long long StrToInt64(std::string_view s) {
    long long v;
    if (!ParseInt64(s, v)) throw EConvertError(msg::InvalidInteger(std::string(s)));
    return v;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    char dec = FormatSettings().DecimalSeparator;
    for (char& c : t) {
        // from_chars knows only '.' as decimal point. With ',' as the separator, "1,5" is read as
        // 1.5 and "1.5" is refused.
        if (c == dec) c = '.';
        else if (c == '.' && dec != '.') return false;
    }
    const char* b = t.data();
    // from_chars accepts a leading minus but no plus.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

double StrToFloat(std::string_view s) {
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError(msg::InvalidFloat(std::string(s)));
    return v;
}

std::string FloatToStr(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    // Fifteen digits hide binary rounding: the sum 0.1 + 0.2 is shown as 0.3.
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s = buf;
    // %G may give exponent form; keep it but use the RTL's "E+" style.
    char dec = FormatSettings().DecimalSeparator;
    if (dec != '.')
        for (char& c : s)
            if (c == '.') c = dec;
    return s;
}

std::string StringReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty from would match without moving i, and the loop would never end.
    if (from.empty()) return s;
    std::string out;
    std::size_t i = 0;
    while (true) {
        auto at = s.find(from, i);
        if (at == std::string::npos) break;
        out.append(s, i, at - i);
        out.append(to);
        // The search resumes behind the match in the source, so inserted text is not replaced
        // again: "a" to "aa" turns "aba" into "aabaa".
        i = at + from.size();
    }
    out.append(s, i, std::string::npos);
    return out;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

// substr stops at the end of s, so an s shorter than the prefix compares unequal.
bool StartsStr(std::string_view prefix, std::string_view s) { return s.substr(0, prefix.size()) == prefix; }

} // namespace rtl
